#pragma once

#include "config/Themes.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace quembry::AppConfigs {

Engine::Color ToEngine(Color c);

// Colours its image and label with a role of the institution's theme when created. Without
// targets named on the template it colours the image and the label of its own node.
template <class Role>
class ThemedObject : public Engine::Component {
public:
    Engine::Handle<Engine::Image> primaryImage;
    Engine::Handle<Engine::Label> txt;
    Color color = Color::White();
    Role themeColor{};

    void Awake() override;
};

using ThemeObject = ThemedObject<ThemeColor>;
using AppThemeObject = ThemedObject<AppThemeColor>;

}  // namespace quembry::AppConfigs
