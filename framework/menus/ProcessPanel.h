#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TemplateProperties.h"
#include "framework/views/View.h"

namespace Pleko::Extensions::MenuSystem {

// The progress panel of long work: a title, "done / total" and a filling bar.
class ProcessPanel : public Views::View {
public:
    Engine::Handle<Engine::Label> titleTxt;
    Engine::Handle<Engine::Label> processTxt;
    Engine::Handle<Engine::Image> processBar;
    float totalCount = 0;

    void OnEnable() override;
    void SetProcess(const std::string& message, float total);
    void UpdateProcess(float process);

    static void Configure(ProcessPanel& panel, Engine::TemplateProperties& p);
};

}  // namespace Pleko::Extensions::MenuSystem
