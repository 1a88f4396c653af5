#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

void LayoutRebuilder::Rebuild(GameObject& root) {
    if (!root.ActiveSelf() || root.IsDestroying()) return;
    for (std::size_t i = 0; i < root.Children().size(); ++i) Rebuild(*root.Children()[i]);
    // A fitter sizes the node from its rows; then the group places the rows in that size.
    if (auto* fitter = root.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) fitter->SetLayout();
    if (auto* group = root.GetComponent<LayoutGroup>(); group && group->Enabled()) group->SetLayout();
}

void LayoutRebuilder::OnPhase(FramePhase phase) {
    if (phase != FramePhase::EndOfFrame) return;
    if (Runtime* runtime = Runtime::Current()) Rebuild(runtime->Scene());
}

}  // namespace Engine
