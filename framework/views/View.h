#pragma once

#include "framework/views/AbsView.h"

namespace Pleko::Views {

// A view: OnRegister when created, RemoveDispatches then OnRemove when hidden or destroyed.
// Showing it again does not register again.
class View : public AbsView {
public:
    virtual void OnRegister() {}
    virtual void OnRemove() {}

    // Drops the view's listeners when autoRemoveDispatches is on and it has any.
    void RemoveDispatches();
    // Drops them regardless of the switch.
    void RemoveAllDispatches();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Pleko::Views
