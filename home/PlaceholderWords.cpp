/*
 * Fills in the placeholder text of the input fields found under a root object by looking up their
 * word keys; fields without a key keep their text.
 */
#include "home/PlaceholderWords.h"

#include "config/localization/LanguageManager.h"
#include "engine/ui/InputField.h"

namespace quembry::Home {

void FillPlaceholderWords(Engine::GameObject& root) {
    for (Engine::InputField* field : root.GetComponentsInChildren<Engine::InputField>(true))
        if (!field->placeholderWordKey.empty())
            field->placeholder = Localizations::LanguageManager::Text(field->placeholderWordKey);
}

}  // namespace quembry::Home
