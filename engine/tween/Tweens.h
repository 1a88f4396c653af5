#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Runs the tweens of a runtime after every Update. A tween started during a frame first
// moves in the next frame, so every tween sees whole frames of time.
class Tweens : public RuntimeService {
public:
    // Starts `tween` on the current runtime (nothing happens without one).
    static std::shared_ptr<Tween> Play(std::shared_ptr<Tween> tween);
    // Kills every running tween bound to `target`; with complete, they jump to their end.
    static int Kill(const GameObject& target, bool complete = false);
    static int KillAll();
    static int ActiveCount();

    void OnPhase(FramePhase phase) override;

private:
    static Tweens* Current();
    std::vector<std::shared_ptr<Tween>> _running;
    std::vector<std::shared_ptr<Tween>> _pending;
};

// Calls `callback` after `seconds`; with ignoreTimeScale it runs on real time.
std::shared_ptr<Tween> DelayedCall(double seconds, std::function<void()> callback, bool ignoreTimeScale = false);

}  // namespace Engine
