#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Models.h"

namespace Engine {

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Places the active children of its node one after the other from the top-left corner
// (vertical: downwards; horizontal: to the right). With childControlWidth/Height the group
// sets the children's size across its axis to the inner size of the node.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;

    virtual bool IsVertical() const = 0;
    void Awake() override;
    // Places the children now.
    void SetLayout();
    // The size the children need along and across the axis, padding included.
    Vector2 PreferredSize() const;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    bool IsVertical() const override { return true; }
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    bool IsVertical() const override { return false; }
};

}  // namespace Engine
