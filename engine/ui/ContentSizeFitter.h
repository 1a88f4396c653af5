#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Resizes its node to what the layout group on the same node needs (list contents grow
// with their rows).
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();
};

}  // namespace Engine
