/*
 * Keeps the list of toggles that form one group and switches the others off when one of them turns
 * on, with state kept only as pointers in registration order.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine {

void ToggleGroup::Register(Toggle& toggle) {
    // A toggle registered twice is still listed once.
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) _toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(_toggles, &toggle); }

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : _toggles)
        if (t->isOn) return t;
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // The loops run over a copy, so a toggle registering or unregistering during SetIsOn cannot
    // invalidate the iterators.
    auto toggles = _toggles;
    for (Toggle* t : toggles)
        if (t != &toggle && t->isOn) t->SetIsOn(false, notify);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    auto toggles = _toggles;
    for (Toggle* t : toggles) t->SetIsOn(false, notify);
    allowSwitchOff = keep;
}

}  // namespace Engine
