#pragma once

#include <memory>
#include <vector>

#include "engine/async/Awaiters.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace Engine {

// Runs coroutines started on components. A coroutine ends with its component: once the
// component is destroyed its frame is destroyed too and it never resumes.
class Coroutines : public RuntimeService {
public:
    using Id = long;

    // Runs `task` at once up to its first suspension, then resumes it from the frame loop.
    static Id Start(Component& owner, Task<> task);
    static void Stop(Id id);
    static void StopAll(const Component& owner);
    static bool IsRunning(Id id);

    void OnPhase(FramePhase phase) override;
    ~Coroutines() override;

private:
    struct Running {
        Id id;
        std::weak_ptr<void> owner;
        const Component* ownerPtr;
        std::coroutine_handle<> top;
        std::shared_ptr<TaskRoot> root;
        bool cancelled = false;
    };
    static Coroutines* Current();
    void Resume(Running& r);
    void Drop(std::size_t index);

    std::vector<Running> _running;
    Id _nextId = 1;
    Id _resuming = 0;
};

}  // namespace Engine
