#pragma once

#include "engine/core/GameObject.h"

namespace quembry::Home {

// Gives every input field of the tree whose template names a placeholderWordKey the word of that
// key as its placeholder text.
void FillPlaceholderWords(Engine::GameObject& root);

}  // namespace quembry::Home
