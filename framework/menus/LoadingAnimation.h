#pragma once

#include "engine/core/Component.h"
#include "engine/ui/TemplateProperties.h"

namespace Pleko::Extensions::MenuSystem {

// Turns its node while it is shown, on unscaled time so it keeps turning while paused.
class LoadingAnimation : public Engine::Component {
public:
    float degreesPerSecond = 270;

    void Update() override;
    static void Configure(LoadingAnimation& anim, Engine::TemplateProperties& p);
};

}  // namespace Pleko::Extensions::MenuSystem
