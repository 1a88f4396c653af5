#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Clips the node's descendants to its rectangle, for drawing and for taps alike
// (the viewport of a scroll view).
class RectMask2D : public Component {};

}  // namespace Engine
