#pragma once

namespace Engine {

// Robert Penner's easing curves.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
};

// Eased progress for t in [0, 1]; 0 -> 0 and 1 -> 1 for every curve. The back curves leave
// [0, 1] on the way (OutBack overshoots the target before it settles).
double Evaluate(Ease ease, double t);

}  // namespace Engine
