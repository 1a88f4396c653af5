/*
 * Shows the text for wordKey in the Label of the same game object once the component is
 * registered.
 */
#include "config/localization/LocalizationText.h"

#include "config/localization/LanguageManager.h"
#include "engine/core/GameObject.h"

namespace Localizations {

void LocalizationText::OnRegister() {
    txt = gameObject().GetComponent<Engine::Label>();
    if (txt) txt->text = LanguageManager::Text(wordKey);
}

// Changes the label only; wordKey stays as it was.
void LocalizationText::SetText(const std::string& val) {
    if (txt) txt->text = val;
}

}  // namespace Localizations
