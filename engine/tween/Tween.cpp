/*
 * Holds the clock and life cycle shared by all tweens. Step adds frame time and waits out the
 * delay, then Goto turns the time into a loop and a progress, which pass through Curve to Apply.
 * OnStart runs once, before the first Apply. A kill is final, but a completed tween becomes active
 * again when Goto places it earlier.
 */
#include "engine/tween/Tween.h"

#include <cmath>

namespace Engine {

namespace {
// Absorbs rounding in summed frame times when testing for the end.
constexpr double epsilon = 1e-9;
}

std::shared_ptr<Tween> Tween::SetTarget(const GameObject& target) {
    _hasTarget = true;
    _target = target.LifeToken();
    _targetId = &target;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetEase(Ease ease) {
    _ease = ease;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetDelay(double seconds) {
    _delay = seconds;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetLoops(int loops) {
    _loops = loops == 0 ? 1 : loops;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetUpdate(bool ignoreTimeScale) {
    _ignoreTimeScale = ignoreTimeScale;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return shared_from_this();
}

double Tween::TotalDuration() const { return _duration * (_loops < 0 ? 1 : _loops); }

bool Tween::TargetGoneOrGoing() const {
    if (!_hasTarget) return false;
    if (_target.expired()) return true;
    // The raw pointer may be followed only after the expiry test above.
    return static_cast<const GameObject*>(_targetId)->IsDestroying();
}

void Tween::Complete() {
    _completed = true;
    if (_onComplete) {
        // Runs a copy, because the callback may replace _onComplete.
        auto callback = _onComplete;
        callback();
    }
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete && !TargetGoneOrGoing()) {
        if (!_started) {
            _started = true;
            OnStart();
        }
        // Jumps straight to the end value, skipping any loops left.
        Apply(Curve(1));
        Complete();
        return;
    }
    _killed = true;
}

void Tween::Goto(double time) {
    if (_killed) return;
    if (TargetGoneOrGoing()) {
        _killed = true;
        return;
    }
    if (!_started) {
        _started = true;
        OnStart();
    }
    // Lets a looping sequence rewind a finished part; its OnComplete runs again at the next
    // finish.
    if (_completed && time < TotalDuration() - epsilon) _completed = false;
    if (_completed) return;
    if (_duration <= 0 || (_loops >= 0 && time >= TotalDuration() - epsilon)) {
        Apply(Curve(1));
        Complete();
        return;
    }
    // With duration 2 and time 5, loop is 2 and progress is (5 - 4) / 2 = 0.5.
    int loop = static_cast<int>(std::floor(time / _duration));
    if (loop != _loopIndex) {
        _loopIndex = loop;
        OnLoopStart();
    }
    Apply(Curve((time - loop * _duration) / _duration));
}

bool Tween::Step(double dt) {
    if (!IsActive()) return false;
    if (TargetGoneOrGoing()) {
        _killed = true;
        return false;
    }
    _elapsed += dt;
    if (_elapsed < _delay) return true;
    // Time beyond the delay is kept: delay 1 and elapsed 1.25 start at 0.25.
    Goto(_elapsed - _delay);
    return IsActive();
}

}  // namespace Engine
