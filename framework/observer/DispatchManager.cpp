/*
 * Keeps a table of listeners per key and delivers each dispatch to them after the key's commands
 * have run. Two records must agree: the tables here and the key list inside each observer, which
 * RemoveAllListeners uses to find its tables. Entries hold bare observer pointers, so an observer
 * must remove its listeners before it is destroyed. A key whose last entry is removed loses its
 * table.
 */
#include "framework/observer/DispatchManager.h"

#include <algorithm>

namespace Pleko::Observer {

void DispatchManager::AddListener(IObserver& obj, const DispatchKey& dispatchKey, const Callback& callBack) {
    auto& keys = obj.DispatchKeys();
    if (std::find(keys.begin(), keys.end(), dispatchKey) == keys.end()) keys.push_back(dispatchKey);
    Table& table = _dispatchList[dispatchKey];
    // One entry per callback: registering the same callback again keeps the first entry.
    bool present = std::any_of(table.begin(), table.end(), [&](const Entry& e) { return e.callBack == callBack; });
    if (!present) table.push_back({callBack, &obj});
}

void DispatchManager::RemoveListener(IObserver& obj, const DispatchKey& dispatchKey, const Callback& callback) {
    // Once the application is quitting, removal leaves the tables and the observer's key list as
    // they are.
    if (IsApplicationQuit()) return;
    auto it = _dispatchList.find(dispatchKey);
    if (it == _dispatchList.end()) return;
    Table& table = it->second;
    std::erase_if(table, [&](const Entry& e) { return e.callBack == callback && e.observer == &obj; });
    // Worked out before the erase below, which would leave table dangling. An observer with a
    // second callback under this key keeps the key in its list.
    bool stillListening = std::any_of(table.begin(), table.end(), [&](const Entry& e) { return e.observer == &obj; });
    if (table.empty()) _dispatchList.erase(it);
    if (!stillListening) DropKey(obj, dispatchKey);
}

void DispatchManager::RemoveAllListeners(IObserver& obj) {
    if (IsApplicationQuit()) return;
    for (const DispatchKey& key : obj.DispatchKeys()) {
        auto it = _dispatchList.find(key);
        if (it == _dispatchList.end()) continue;
        std::erase_if(it->second, [&](const Entry& e) { return e.observer == &obj; });
        if (it->second.empty()) _dispatchList.erase(it);
    }
    // Cleared only after the loop, which walks this same list.
    obj.DispatchKeys().clear();
}

void DispatchManager::DropKey(IObserver& obj, const DispatchKey& key) {
    auto& keys = obj.DispatchKeys();
    keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
}

void DispatchManager::Dispatch(const DispatchKey& dispatchKey) { Dispatch(dispatchKey, {}, {}); }

void DispatchManager::Dispatch(const DispatchKey& dispatchKey, std::any dispatchParam) {
    Dispatch(dispatchKey, std::move(dispatchParam), {});
}

void DispatchManager::Dispatch(const DispatchKey& dispatchKey, std::any dispatchParam, std::any dispatchMsg) {
    ObserverParam notify{dispatchKey, std::move(dispatchParam), std::move(dispatchMsg)};
    // Commands come first, and the listener table is looked up afterwards, so a listener added by
    // a command already receives this dispatch.
    _commandMap->ExecuteCommand(notify);
    SendNotifyToObject(notify);
}

bool DispatchManager::IsRegistered(const DispatchKey& key, const Entry& entry) const {
    // Looks the key up afresh each time, because a handler may have erased the whole table since
    // the last call.
    auto it = _dispatchList.find(key);
    if (it == _dispatchList.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const Entry& e) { return e.observer == entry.observer && e.callBack == entry.callBack; });
}

void DispatchManager::SendNotifyToObject(const ObserverParam& notify) {
    if (!notify.Key) return;
    auto it = _dispatchList.find(*notify.Key);
    if (it == _dispatchList.end()) return;
    // Handlers may add or remove listeners while we deliver: walk a copy, and skip an entry that
    // was removed before its turn came. Listeners added meanwhile wait for the next dispatch.
    Table snapshot = it->second;
    for (const Entry& entry : snapshot) {
        // If A, B and C listen and A removes B, B is skipped and C is still called. The check
        // compares B's pointer without following it, so B may already be destroyed.
        if (!IsRegistered(*notify.Key, entry)) continue;
        entry.observer->OnHandlerObserver(notify, entry.callBack);
    }
}

}  // namespace Pleko::Observer
