/*
 * Supplies the blending and rounding for each value type and a tween that uses them to write
 * through a setter. The start value comes from the getter once, at the first move, so all loops
 * begin from the same value.
 */
#pragma once

#include <cmath>
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/ui/Models.h"

namespace Engine {

namespace detail {
// Does not clamp t, so back curves can pass the end: from 0 to 100 at 1.1 gives 110.
inline float Lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }
inline Vector2 Lerp(Vector2 a, Vector2 b, double t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vector3 Lerp(Vector3 a, Vector3 b, double t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
inline Color Lerp(Color a, Color b, double t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
inline float Snap(float v) { return std::round(v); }
inline Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
inline Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
// Needed because Apply names Snap for every T; colours stay unrounded.
inline Color Snap(Color v) { return v; }
}  // namespace detail

// Moves a value from where it is when the tween starts to `end`.
template <class T>
class ValueTween : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, double duration)
        : Tween(duration), _get(std::move(getter)), _set(std::move(setter)), _end(end) {}

    // Rounds every value set to whole units.
    void SetSnapping(bool snapping) { _snapping = snapping; }

protected:
    void OnStart() override { _start = _get(); }
    void Apply(double eased) override {
        T v = detail::Lerp(_start, _end, eased);
        // Only the written value is rounded, so rounding errors do not build up.
        _set(_snapping ? detail::Snap(v) : v);
    }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _start{};
    T _end;
    bool _snapping = false;
};

}  // namespace Engine
