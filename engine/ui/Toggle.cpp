/*
 * Switches a toggle on and off, keeping its check mark and its ToggleGroup in step. A tap goes
 * through SetIsOn, which updates the mark, then tells the group, then the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = _group.Get()) g->Unregister(*this);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
    _group = group;
    if (!group) return;
    group->Register(*this);
    if (isOn) group->NotifyToggleOn(*this, false);
}

void Toggle::SetIsOn(bool value, bool notify) {
    ToggleGroup* g = _group.Get();
    // In a group that must keep one switch on, the last one on stays on.
    if (!value && isOn && g && !g->allowSwitchOff) {
        // With A and B both on, A may go off; with A alone on, the call changes nothing.
        bool othersOn = false;
        for (Toggle* t : g->Toggles())
            if (t != this && t->isOn) othersOn = true;
        if (!othersOn) return;
    }
    if (value == isOn) {
        ShowGraphic();
        return;
    }
    // Set before the calls below, so the group and the listeners see the new value.
    isOn = value;
    ShowGraphic();
    if (isOn && g) g->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::Press() {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowGraphic() {
    if (GameObject* g = graphic.Get()) g->SetActive(isOn);
}

}  // namespace Engine
