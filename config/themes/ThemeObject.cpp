/*
 * On Awake, fetches the colour of a theme role from the ConfigManager, or white without one, and
 * writes it to an image and a label.
 */
#include "config/themes/ThemeObject.h"

#include "config/ConfigManager.h"
#include "engine/core/GameObject.h"

namespace quembry::AppConfigs {

Engine::Color ToEngine(Color c) { return {c.r, c.g, c.b, c.a}; }

template <class Role>
void ThemedObject<Role>::Awake() {
    // One preset target is enough to skip this lookup.
    if (!primaryImage && !txt) {
        primaryImage = gameObject().GetComponent<Engine::Image>();
        txt = gameObject().GetComponent<Engine::Label>();
    }
    auto* config = ConfigManager::Instance();
    color = config ? config->GetColor(themeColor) : Color::White();
    if (primaryImage) primaryImage->color = ToEngine(color);
    if (txt) txt->color = ToEngine(color);
}

// The template body is visible only here, so other files link against these two instantiations.
template class ThemedObject<ThemeColor>;
template class ThemedObject<AppThemeColor>;

}  // namespace quembry::AppConfigs
