#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class Toggle;

// Keeps at most one of its toggles on; without allowSwitchOff, the one that is on cannot be
// switched off by a tap.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    const std::vector<Toggle*>& Toggles() const { return _toggles; }
    bool AnyTogglesOn() const;
    Toggle* FirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Called by a toggle that just turned on: the others turn off.
    void NotifyToggleOn(Toggle& toggle, bool notify);

    std::vector<Toggle*> _toggles;
};

}  // namespace Engine
