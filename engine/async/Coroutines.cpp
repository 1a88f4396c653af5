/*
 * Starts coroutines on components and resumes them from the frame phases until they finish, are
 * stopped or lose their owner. Start registers a task and runs it to its first suspension, where
 * an awaiter stores the innermost handle and a condition in the shared TaskRoot. OnPhase then
 * polls that condition and hands ready entries to Resume. Finished and stopped entries leave
 * through Drop, which frees the outermost frame and, with it, the tasks it holds.
 */
#include "engine/async/Coroutines.h"

#include <algorithm>

namespace Engine {

Coroutines* Coroutines::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? &rt->Service<Coroutines>() : nullptr;
}

Coroutines::~Coroutines() {
    for (auto& r : _running) r.top.destroy();
}

Coroutines::Id Coroutines::Start(Component& owner, Task<> task) {
    Coroutines* self = Current();
    auto handle = task.Release();
    if (!self || !handle) {
        // Ids begin at 1, so 0 means nothing was started.
        if (handle) handle.destroy();
        return 0;
    }
    auto root = std::make_shared<TaskRoot>();
    handle.promise().root = root;
    Id id = self->_nextId++;
    root->leaf = handle;
    // Registered before the first resume because Resume looks the entry up by id afterwards. A
    // task that never suspends is already gone when Start returns.
    self->_running.push_back({id, owner.LifeToken(), &owner, handle, root});
    self->Resume(self->_running.back());
    return id;
}

void Coroutines::Resume(Running& r) {
    // Emptied while the code runs; the next awaiter fills it again through Park.
    auto leaf = std::exchange(r.root->leaf, {});
    r.root->ready = nullptr;
    Id id = r.id;
    // Saved and restored because a coroutine may start another one inside this call. Restoring it
    // before the lookup lets Drop destroy the entry.
    Id outer = std::exchange(_resuming, id);
    leaf.resume();
    _resuming = outer;
    // The resumed code may have started coroutines (reallocating _running): find ours again.
    auto it = std::find_if(_running.begin(), _running.end(), [id](auto& x) { return x.id == id; });
    if (it != _running.end() && (it->root->done || it->cancelled))
        Drop(static_cast<std::size_t>(it - _running.begin()));
}

void Coroutines::Drop(std::size_t index) {
    // A coroutine that stops itself is still on the stack: destroy it once it suspends.
    if (_running[index].id == _resuming) {
        _running[index].cancelled = true;
        return;
    }
    auto top = _running[index].top;
    // Erased before the frame is destroyed, since destructors of its locals may call back into
    // this class.
    _running.erase(_running.begin() + static_cast<long>(index));
    top.destroy();
}

void Coroutines::OnPhase(FramePhase phase) {
    if (phase == FramePhase::PreUpdate) return;
    bool endOfFrame = phase == FramePhase::EndOfFrame;
    // Works on a copy of the ids, so entries may come and go during the pass; a coroutine started
    // in it is not polled until the next phase.
    std::vector<Id> ids;
    for (auto& r : _running) ids.push_back(r.id);
    for (Id id : ids) {
        auto it = std::find_if(_running.begin(), _running.end(), [id](auto& x) { return x.id == id; });
        if (it == _running.end()) continue;
        // The token is tested first, so ownerPtr is read only while the owner exists.
        if (it->owner.expired() || it->ownerPtr->IsDestroying()) {
            Drop(static_cast<std::size_t>(it - _running.begin()));
            continue;
        }
        TaskRoot& root = *it->root;
        if (it->cancelled || !root.leaf || root.atEndOfFrame != endOfFrame || (root.ready && !root.ready())) continue;
        Resume(*it);
    }
}

void Coroutines::Stop(Id id) {
    Coroutines* self = Current();
    if (!self) return;
    auto it = std::find_if(self->_running.begin(), self->_running.end(), [id](auto& x) { return x.id == id; });
    if (it != self->_running.end()) self->Drop(static_cast<std::size_t>(it - self->_running.begin()));
}

void Coroutines::StopAll(const Component& owner) {
    Coroutines* self = Current();
    if (!self) return;
    // Goes backwards because an erase shifts only entries already visited.
    for (std::size_t i = self->_running.size(); i-- > 0;)
        if (self->_running[i].ownerPtr == &owner) self->Drop(i);
}

bool Coroutines::IsRunning(Id id) {
    Coroutines* self = Current();
    if (!self) return false;
    return std::any_of(self->_running.begin(), self->_running.end(), [id](auto& x) { return x.id == id; });
}

}  // namespace Engine
