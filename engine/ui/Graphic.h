#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Models.h"

namespace Engine {

// Something drawn in a node's rectangle. Only graphics with raycastTarget set catch taps,
// whatever their alpha: a transparent background still blocks what lies below it.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace Engine
