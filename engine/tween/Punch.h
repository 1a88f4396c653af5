#pragma once

#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Models.h"

namespace Engine {

// A shake around the value the tween starts from: it swings to +punch, back past the start
// by a smaller amount (scaled by elasticity), and so on, dying away to rest exactly at the
// start. `vibrato` is the number of swings per second of duration.
template <class T>
class Punch : public Tween {
public:
    Punch(std::function<T()> getter, std::function<void(T)> setter, T punch, double duration, int vibrato,
          float elasticity)
        : Tween(duration), _get(std::move(getter)), _set(std::move(setter)), _punch(punch),
          _swings(vibrato * duration < 2 ? 2 : static_cast<int>(vibrato * duration)), _elasticity(elasticity) {}

    void SetSnapping(bool snapping) { _snapping = snapping; }

protected:
    void OnStart() override { _rest = _get(); }
    void OnLoopStart() override { _set(_rest); }
    double Curve(double p) const override { return p; }
    void Apply(double p) override {
        double position = p * _swings;
        int swing = static_cast<int>(position);
        if (swing >= _swings) {
            _set(_rest);
            return;
        }
        double from = Peak(swing - 1), to = Peak(swing);
        double local = position - swing;
        double eased = local < 0.5 ? 2 * local * local : 1 - 2 * (1 - local) * (1 - local);
        T v = _rest + _punch * static_cast<float>(from + (to - from) * eased);
        _set(_snapping ? detail::Snap(v) : v);
    }

private:
    // The offset, as a multiple of punch, reached at the end of swing k; before the first
    // swing and after the last it is 0.
    double Peak(int k) const {
        if (k < 0 || k >= _swings - 1) return 0;
        double decay = 1.0 - static_cast<double>(k) / _swings;
        return k % 2 == 0 ? decay : -decay * _elasticity;
    }

    std::function<T()> _get;
    std::function<void(T)> _set;
    T _punch;
    T _rest{};
    int _swings;
    float _elasticity;
    bool _snapping = false;
};

}  // namespace Engine
