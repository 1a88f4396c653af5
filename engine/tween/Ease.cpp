/*
 * Computes eased progress with one closed formula per curve and keeps no state.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr double back = 1.70158;
constexpr double backInOut = back * 1.525;
}  // namespace

double Evaluate(Ease ease, double t) {
    // Clamping returns exact end values, so rounding in sin, cos or the polynomials cannot leave a
    // tween just short of its target.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // Both halves meet at t = 0.5: 2 * 0.25 = 0.5 and -1 + 3 * 0.5 = 0.5.
        case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            double u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5) return 4 * t * t * t;
            double u = 2 * t - 2;
            return 0.5 * u * u * u + 1;
        }
        case Ease::InSine: return 1 - std::cos(t * std::numbers::pi / 2);
        case Ease::OutSine: return std::sin(t * std::numbers::pi / 2);
        case Ease::InOutSine: return -0.5 * (std::cos(std::numbers::pi * t) - 1);
        // Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
        case Ease::InBack: return t * t * ((back + 1) * t - back);
        case Ease::OutBack: {
            double u = t - 1;
            return u * u * ((back + 1) * u + back) + 1;
        }
        case Ease::InOutBack: {
            double u = 2 * t;
            if (u < 1) return 0.5 * (u * u * ((backInOut + 1) * u - backInOut));
            // Shifts u from [1, 2) to [-1, 0) for the second half.
            u -= 2;
            return 0.5 * (u * u * ((backInOut + 1) * u + backInOut) + 2);
        }
    }
    return t;
}

}  // namespace Engine
