#pragma once

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"

namespace Engine {

// An animation stepped by the frame loop. It may be bound to a node: once the node is
// destroyed the tween is killed without completing. Setters return the tween so they can be
// chained on the shared pointer the factories give: DOScale(...)->SetEase(...)->OnComplete(...).
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    std::shared_ptr<Tween> SetTarget(const GameObject& target);
    std::shared_ptr<Tween> SetEase(Ease ease);
    std::shared_ptr<Tween> SetDelay(double seconds);
    // -1 repeats forever; each loop restarts from the start values.
    std::shared_ptr<Tween> SetLoops(int loops);
    // Unscaled time keeps running while timeScale is 0.
    std::shared_ptr<Tween> SetUpdate(bool ignoreTimeScale);
    std::shared_ptr<Tween> OnComplete(std::function<void()> callback);

    // Stops the tween; with complete, it jumps to its end and runs OnComplete first.
    void Kill(bool complete = false);
    bool IsActive() const { return !_killed && !_completed; }
    bool IsComplete() const { return _completed; }
    bool IgnoresTimeScale() const { return _ignoreTimeScale; }
    bool HasTarget() const { return _hasTarget; }
    bool TargetAlive() const { return !_hasTarget || !_target.expired(); }
    const void* TargetId() const { return _targetId; }

    double Duration() const { return _duration; }
    // Duration times loops (one loop when it repeats forever).
    double TotalDuration() const;
    // Advances by dt seconds; false once the tween is over (completed, killed or orphaned).
    bool Step(double dt);
    // Places the tween at `time` seconds from its start (delay excluded), loops included,
    // without running OnComplete; a sequence drives its parts with it.
    void Goto(double time);

protected:
    explicit Tween(double duration) : _duration(duration) {}
    void SetDuration(double duration) { _duration = duration; }
    // Called once, when the tween first moves: the start values are read here.
    virtual void OnStart() {}
    // Applies the eased progress of the current loop.
    virtual void Apply(double eased) = 0;
    // The curve value for raw progress p (sequences and punches ignore the ease).
    virtual double Curve(double p) const { return Evaluate(_ease, p); }
    // A loop restarts: tweens read their start values again when they need to.
    virtual void OnLoopStart() {}

private:
    void Complete();
    bool TargetGoneOrGoing() const;

    double _duration;
    double _delay = 0;
    double _elapsed = 0;
    int _loops = 1;
    int _loopIndex = 0;
    Ease _ease = Ease::OutQuad;
    bool _ignoreTimeScale = false;
    bool _started = false;
    bool _killed = false;
    bool _completed = false;
    bool _hasTarget = false;
    std::weak_ptr<void> _target;
    const void* _targetId = nullptr;
    std::function<void()> _onComplete;
};

}  // namespace Engine
