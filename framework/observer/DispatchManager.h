#pragma once

#include <any>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/command/CommandBinder.h"
#include "framework/core/Singleton.h"
#include "framework/observer/IObserver.h"

namespace Pleko::Observer {

// The process-wide dispatcher: a dispatch runs the commands bound to the key, then calls every
// listener of the key in registration order, synchronously.
class DispatchManager : public Core::Singleton<DispatchManager> {
public:
    struct Entry {
        Callback callBack;
        IObserver* observer;
    };
    using Table = std::vector<Entry>;
    using List = std::unordered_map<DispatchKey, Table, DispatchKeyHash>;

    void AddListener(IObserver& obj, const DispatchKey& dispatchKey, const Callback& callBack);
    void RemoveListener(IObserver& obj, const DispatchKey& dispatchKey, const Callback& callback);
    void RemoveAllListeners(IObserver& obj);

    void Dispatch(const DispatchKey& dispatchKey);
    void Dispatch(const DispatchKey& dispatchKey, std::any dispatchParam);
    void Dispatch(const DispatchKey& dispatchKey, std::any dispatchParam, std::any dispatchMsg);
    void SendNotifyToObject(const ObserverParam& notify);

    const List& DispatchList() const { return _dispatchList; }
    Command::CommandBinder& CommandMap() { return *_commandMap; }

private:
    static void DropKey(IObserver& obj, const DispatchKey& key);
    bool IsRegistered(const DispatchKey& key, const Entry& entry) const;

    List _dispatchList;
    // Made with the object rather than at Start: the application context dispatches from its own
    // Start, which may run before the dispatcher's.
    std::unique_ptr<Command::CommandBinder> _commandMap = std::make_unique<Command::CommandBinder>();
};

}  // namespace Pleko::Observer
