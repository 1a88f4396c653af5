#pragma once

#include "engine/core/Runtime.h"

namespace Engine {

// Runs the layout groups and size fitters of a tree, children before parents. The
// EventSystem runs it before hit-testing and the renderer before drawing; the frame loop
// runs it over the scene at the end of every frame once a layout component exists.
class LayoutRebuilder : public RuntimeService {
public:
    static void Rebuild(GameObject& root);
    void OnPhase(FramePhase phase) override;
};

}  // namespace Engine
