/*
 * Shows the progress of long work and hides its own panel when the work is complete. OnEnable
 * wipes the texts and the bar, so SetProcess has to come after it or the title is lost;
 * UpdateProcess then measures each report against the stored total.
 */
#include "framework/menus/ProcessPanel.h"

#include <cstdio>

#include "engine/core/GameObject.h"

namespace Pleko::Extensions::MenuSystem {

namespace {
// Plain decimal text: 10 -> "10", 2.5 -> "2.5".
std::string Plain(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}
}  // namespace

void ProcessPanel::OnEnable() {
    View::OnEnable();
    if (titleTxt) titleTxt->text.clear();
    if (processTxt) processTxt->text.clear();
    if (processBar) processBar->SetFillAmount(0);
}

void ProcessPanel::SetProcess(const std::string& message, float total) {
    if (titleTxt) titleTxt->text = message;
    // OnEnable does not reset this, so the last total holds until the next call.
    totalCount = total;
}

void ProcessPanel::UpdateProcess(float process) {
    // With a total of 12, a report of 3 shows "3 / 12" and fills 0.25; a report of 12 fills 1 and
    // hides the panel.
    if (processTxt) processTxt->text = Plain(process) + " / " + Plain(totalCount);
    // A total of nothing counts as done once anything is reported, never as a division by zero.
    float fill = totalCount > 0 ? process / totalCount : (process > 0 ? 1.0f : 0.0f);
    if (processBar) processBar->SetFillAmount(fill);
    if (fill >= 1) gameObject().SetActive(false);
}

void ProcessPanel::Configure(ProcessPanel& panel, Engine::TemplateProperties& p) {
    p.Reference("titleTxt", panel.titleTxt);
    p.Reference("processTxt", panel.processTxt);
    p.Reference("processBar", panel.processBar);
}

}  // namespace Pleko::Extensions::MenuSystem
