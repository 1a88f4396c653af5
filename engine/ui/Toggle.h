#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class ToggleGroup;

// An on/off switch. `graphic` (the check mark node) is shown exactly while isOn.
class Toggle : public Selectable {
public:
    bool isOn = false;
    Handle<GameObject> graphic;
    UIEvent<bool> onValueChanged;

    ~Toggle() override;

    // Sets isOn; with notify, onValueChanged runs when the value changed.
    void SetIsOn(bool value, bool notify = true);
    void SetIsOnWithoutNotify(bool value) { SetIsOn(value, false); }
    // What a tap does: flips the switch, unless its group keeps one switch on.
    void Press();

    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowGraphic();
    Handle<ToggleGroup> _group;
};

}  // namespace Engine
