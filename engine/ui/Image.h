#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

// A rectangle of colour, optionally showing a sprite (a picture named by resource), and
// optionally only partly drawn: a filled image shows `fillAmount` (0..1) of itself.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
    using FillOrigin = int;

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    void SetFillAmount(float amount);
};

}  // namespace Engine
