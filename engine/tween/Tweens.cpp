/*
 * Keeps the played tweens of the current runtime and steps them once per frame. Play only queues
 * into _pending; PreUpdate moves the queue to _running, and AfterUpdate steps that list and
 * removes what is over. Without a live runtime, the static calls do nothing and the counts are 0.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Engine {

namespace {
// Waits its duration and completes; its OnComplete is the call.
class Interval : public Tween {
public:
    explicit Interval(double seconds) : Tween(seconds) {}

protected:
    void Apply(double) override {}
};
}  // namespace

Tweens* Tweens::Current() {
    Runtime* runtime = Runtime::Current();
    if (!runtime || runtime->IsShutDown()) return nullptr;
    return &runtime->Service<Tweens>();
}

std::shared_ptr<Tween> Tweens::Play(std::shared_ptr<Tween> tween) {
    // The tween is returned even when it was not queued, so chained setters still work.
    if (Tweens* tweens = Current()) tweens->_pending.push_back(tween);
    return tween;
}

int Tweens::Kill(const GameObject& target, bool complete) {
    Tweens* tweens = Current();
    if (!tweens) return 0;
    int count = 0;
    for (auto* list : {&tweens->_running, &tweens->_pending}) {
        // Completing a tween runs its callback, which may call Play and grow _pending, so a copy
        // is walked. _pending is copied after _running is done, so tweens for this target queued
        // by those callbacks are killed too.
        auto copy = *list;
        for (auto& t : copy)
            if (t->IsActive() && t->TargetId() == &target) {
                t->Kill(complete);
                ++count;
            }
    }
    return count;
}

int Tweens::KillAll() {
    Tweens* tweens = Current();
    if (!tweens) return 0;
    int count = 0;
    for (auto* list : {&tweens->_running, &tweens->_pending}) {
        auto copy = *list;
        for (auto& t : copy)
            if (t->IsActive()) {
                // Kills without completing, so no OnComplete runs.
                t->Kill();
                ++count;
            }
    }
    return count;
}

// A sequence counts as one, and waiting delayed calls count too.
int Tweens::ActiveCount() {
    Tweens* tweens = Current();
    if (!tweens) return 0;
    auto active = [](auto& t) { return t->IsActive(); };
    return static_cast<int>(std::count_if(tweens->_running.begin(), tweens->_running.end(), active) +
                            std::count_if(tweens->_pending.begin(), tweens->_pending.end(), active));
}

void Tweens::OnPhase(FramePhase phase) {
    if (phase == FramePhase::PreUpdate) {
        _running.insert(_running.end(), _pending.begin(), _pending.end());
        _pending.clear();
        return;
    }
    if (phase != FramePhase::AfterUpdate) return;
    // Index loop: a completion may start or kill tweens; new ones wait in _pending.
    for (std::size_t i = 0; i < _running.size(); ++i) {
        auto tween = _running[i];
        tween->Step(tween->IgnoresTimeScale() ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    // Erasing after the loop keeps its indexes valid and also catches tweens killed by a later
    // one.
    std::erase_if(_running, [](auto& t) { return !t->IsActive(); });
}

// Even with 0 seconds the callback waits for the runner's step. The call is bound to no node, so
// it outlives the caller's object unless SetTarget is used or it is killed.
std::shared_ptr<Tween> DelayedCall(double seconds, std::function<void()> callback, bool ignoreTimeScale) {
    auto call = std::make_shared<Interval>(seconds);
    call->SetUpdate(ignoreTimeScale);
    call->OnComplete(std::move(callback));
    return Tweens::Play(call);
}

}  // namespace Engine
