#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Label.h"
#include "framework/views/View.h"

namespace Localizations {

// Puts the word of `wordKey` into the label of its node when the node is created.
class LocalizationText : public Pleko::Views::View {
public:
    Engine::Handle<Engine::Label> txt;
    std::string wordKey;
    std::string WordValue;

    void OnRegister() override;
    void SetText(const std::string& val);
};

}  // namespace Localizations
