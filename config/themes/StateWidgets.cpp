/*
 * Turns a state number into a look: it picks a colour, a sprite or one active object from a list
 * by index. A number outside the list is treated differently by kind: colours fall back to entry
 * 0, a picture is cleared, and the objects stay as they were.
 */
#include "config/themes/StateWidgets.h"

#include "engine/core/GameObject.h"

namespace Pleko::Utils {

namespace {
template <class Target>
void ApplyColour(int& state, int value, const std::vector<Engine::Color>& colors, Target& target) {
    // With three colours, 5 and -1 both become state 0. An empty list also gives 0, and the next
    // check then leaves the target's colour alone.
    state = value >= 0 && value < static_cast<int>(colors.size()) ? value : 0;
    if (target && state < static_cast<int>(colors.size())) target->color = colors[static_cast<std::size_t>(state)];
}
}  // namespace

void UIColorState::SetState(int value) { ApplyColour(state, value, colors, image); }

void UITextColorState::SetState(int value) { ApplyColour(state, value, colors, txt); }

void ImageStateItem::SetState(int value) {
    if (value >= 0 && value < static_cast<int>(imageStates.size())) {
        state = value;
        if (image) image->sprite = imageStates[static_cast<std::size_t>(value)];
    } else {
        state = -1;
        if (image) image->sprite.clear();
    }
}

void ObjectStateItem::SetState(int value) {
    if (value < 0 || value >= static_cast<int>(objects.size())) {
        state = -1;
        return;
    }
    state = value;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]) objects[i]->SetActive(static_cast<int>(i) == value);
}

void ObjectStateItem::Bind(Engine::TemplateBinding& binding) {
    objects.clear();
    // The entry for an empty path keeps later indexes, and so the state numbers, in line with
    // objectPaths.
    for (auto& path : objectPaths) objects.emplace_back(path.empty() ? nullptr : binding.Node(path));
}

}  // namespace Pleko::Utils
