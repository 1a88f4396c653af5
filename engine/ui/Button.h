#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Button : public Selectable {
public:
    UIEvent<> onClick;

    // What a tap does: onClick when interactable.
    void Press();
};

}  // namespace Engine
