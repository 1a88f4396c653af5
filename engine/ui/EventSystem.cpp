/*
 * Routes taps, drags, wheel turns and keys to widgets in the tree under _root. Pointer input first
 * rebuilds the layout, then finds the topmost node under the point and walks up from it to a
 * widget that can take the input. A tap is offered to an open dropdown before the ordinary search.
 * Focus and drags carry state between calls: typing needs a field focused earlier, and DragTo
 * needs a BeginDrag that found a target. Both are kept in handles because event handlers may
 * remove widgets in between.
 */
#include "engine/ui/EventSystem.h"

#include <cstdio>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Engine {

namespace {

std::string PointText(Vector2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buffer;
}

// Graphics on one node share its rectangle, so the first enabled one that takes raycasts settles
// the answer.
bool IsRaycastTarget(const GameObject& node, Vector2 p) {
    auto* rt = RectTransform::Of(node);
    if (!rt) return false;
    for (auto& c : node.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->Enabled() && !g->IsDestroying() && g->raycastTarget) return rt->ContainsCanvasPoint(p);
    }
    return false;
}

// Visits parents before children and earlier siblings before later ones, and overwrites top at
// each hit, so the last match wins. If siblings A and B both cover the point and B comes second, B
// is the result.
void FindTop(const GameObject& node, Vector2 p, const GameObject*& top) {
    if (!node.ActiveSelf() || node.IsDestroying()) return;
    auto* group = node.GetComponent<CanvasGroup>();
    if (group && group->Enabled() && !group->blocksRaycasts) return;
    if (IsRaycastTarget(node, p)) top = &node;
    // The mask is tested after the node itself and cuts off only its children. Without a mask,
    // children that reach outside their parent's rectangle can still be hit there.
    if (auto* mask = node.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
        auto* rt = RectTransform::Of(node);
        if (rt && !rt->ContainsCanvasPoint(p)) return;
    }
    for (std::size_t i = 0; i < node.Children().size(); ++i) FindTop(*node.Children()[i], p, top);
}

// The widget a tap on `hit` acts on: the nearest one at or above it.
Selectable* ClickTarget(GameObject& hit) {
    for (GameObject* o = &hit; o; o = o->Parent())
        for (auto& c : o->Components()) {
            if (c->IsDestroying()) continue;
            Component* p = c.get();
            // The cast below relies on each type listed here deriving from Selectable; a type
            // added to the list has to do so too.
            if (dynamic_cast<Button*>(p) || dynamic_cast<Toggle*>(p) || dynamic_cast<InputField*>(p) ||
                dynamic_cast<Dropdown*>(p) || dynamic_cast<Slider*>(p))
                return static_cast<Selectable*>(p);
        }
    return nullptr;
}

}  // namespace

GameObject* EventSystem::Raycast(Vector2 canvasPoint) const {
    if (!_root->ActiveInHierarchy()) return nullptr;
    const GameObject* top = nullptr;
    FindTop(*_root, canvasPoint, top);
    return const_cast<GameObject*>(top);
}

// The old field's onEndEdit runs before the new field gets the focus, and a null field just ends
// editing. A field that already has the focus is not focused again, because InputField::Focus
// would move its caret to the end.
void EventSystem::Focus(InputField* field) {
    InputField* current = _focused.Get();
    if (current && current != field) current->EndEdit();
    _focused = field;
    if (field && !field->isFocused()) field->Focus();
}

// Returns true when a list was open, which means the tap is used up and must not reach what lies
// below.
bool EventSystem::TapOpenDropdown(Vector2 p, InputResult& result) {
    Dropdown* open = nullptr;
    for (Dropdown* d : _root->GetComponentsInChildren<Dropdown>())
        if (d->expanded) open = d;
    if (!open) return false;
    // An open list lies over everything; a tap anywhere else just closes it.
    int item = open->ItemAt(p);
    // ItemAt returns -1 for a closed list, so the item is looked up before this call. Hiding
    // before SetValue means that onValueChanged handlers see the list already closed.
    open->Hide();
    if (item >= 0 && open->IsInteractable()) open->SetValue(item);
    result = {true, item >= 0 ? "chose option " + std::to_string(item) : "closed the list", &open->gameObject()};
    return true;
}

InputResult EventSystem::TapAt(Vector2 canvasPoint) {
    // Hit testing reads rectangles, so pending layout changes have to be applied first.
    LayoutRebuilder::Rebuild(*_root);
    InputResult result;
    if (TapOpenDropdown(canvasPoint, result)) return result;
    GameObject* hit = Raycast(canvasPoint);
    if (!hit) {
        Focus(nullptr);
        return InputResult::Fail("nothing to tap at " + PointText(canvasPoint));
    }
    return Activate(*hit, canvasPoint);
}

InputResult EventSystem::Tap(const GameObject& root, std::string_view path) {
    GameObject* node = root.Find(path);
    std::string name(path);
    if (!node) return InputResult::Fail("no node '" + name + "'");
    if (!node->ActiveInHierarchy()) return InputResult::Fail("'" + name + "' is hidden");
    auto* rt = RectTransform::Of(*node);
    if (!rt) return InputResult::Fail("'" + name + "' has no rectangle to tap");
    LayoutRebuilder::Rebuild(*_root);
    Vector2 centre = rt->LocalToCanvas().Apply(rt->rect().center());
    InputResult result;
    if (TapOpenDropdown(centre, result)) return result;
    GameObject* hit = Raycast(centre);
    if (!hit) return InputResult::Fail("'" + name + "' does not catch taps");
    // A hit inside the node, such as a label within a button, counts as hitting it, and so does a
    // hit on one of its ancestors. Only a hit in another branch means that the node is covered.
    if (hit != node && !hit->IsDescendantOf(*node) && !node->IsDescendantOf(*hit))
        return InputResult::Fail("'" + name + "' is covered by '" + hit->Path() + "'");
    return Activate(*hit, centre);
}

InputResult EventSystem::Activate(GameObject& hit, Vector2 p) {
    Selectable* widget = ClickTarget(hit);
    if (!widget) {
        Focus(nullptr);
        return {true, "nothing to activate at '" + hit.Path() + "'", &hit};
    }
    GameObject& node = widget->gameObject();
    if (!widget->IsInteractable()) {
        Focus(nullptr);
        return {false, "'" + node.Path() + "' is not interactable", &node};
    }
    // Handled before the Focus(nullptr) below, so tapping the field being edited does not end its
    // editing.
    if (auto* field = dynamic_cast<InputField*>(widget)) {
        Focus(field);
        return {true, {}, &node};
    }
    // Ends text entry before the widget acts, so a field's onEndEdit runs ahead of, say, the click
    // handler of the button that was tapped.
    Focus(nullptr);
    if (auto* button = dynamic_cast<Button*>(widget)) {
        button->Press();
    } else if (auto* toggle = dynamic_cast<Toggle*>(widget)) {
        toggle->Press();
    } else if (auto* dropdown = dynamic_cast<Dropdown*>(widget)) {
        dropdown->Show();
    } else if (auto* slider = dynamic_cast<Slider*>(widget)) {
        // A handler may destroy the slider, so the handle is tested again before each further use.
        Handle<Slider> h(slider);
        slider->onPointerDown.Invoke();
        if (h) h->SetValueFromCanvasPoint(p);
        if (h) h->onPointerUp.Invoke();
    }
    return {true, {}, &node};
}

InputResult EventSystem::Type(std::string_view utf8) {
    InputField* field = _focused.Get();
    if (!field || !field->isFocused()) return InputResult::Fail("no input field has the focus");
    if (!field->IsInteractable()) return InputResult::Fail("'" + field->gameObject().Path() + "' is not interactable");
    field->Insert(utf8);
    return {true, {}, &field->gameObject()};
}

InputResult EventSystem::Backspace() {
    InputField* field = _focused.Get();
    if (!field || !field->isFocused()) return InputResult::Fail("no input field has the focus");
    if (!field->IsInteractable()) return InputResult::Fail("'" + field->gameObject().Path() + "' is not interactable");
    field->Backspace();
    return {true, {}, &field->gameObject()};
}

InputResult EventSystem::Submit() {
    InputField* field = _focused.Get();
    if (!field || !field->isFocused()) return InputResult::Fail("no input field has the focus");
    // The line break goes through Insert, so the character limit and the content type still apply.
    // A one-line field loses the focus instead, which raises onEndEdit.
    if (field->multiLine) {
        field->Insert("\n");
        return {true, {}, &field->gameObject()};
    }
    GameObject* node = &field->gameObject();
    Focus(nullptr);
    return {true, {}, node};
}

InputResult EventSystem::BeginDrag(Vector2 canvasPoint) {
    _dragSlider = nullptr;
    _dragScroll = nullptr;
    LayoutRebuilder::Rebuild(*_root);
    GameObject* hit = Raycast(canvasPoint);
    if (!hit) return InputResult::Fail("nothing to drag at " + PointText(canvasPoint));
    // The nearest slider or enabled scroll view wins, so a slider inside a scrolling list takes
    // the drag. A slider that is not interactable stops the search, and the drag does not pass on
    // to the list around it.
    for (GameObject* o = hit; o; o = o->Parent()) {
        if (auto* slider = o->GetComponent<Slider>()) {
            if (!slider->IsInteractable()) return {false, "'" + o->Path() + "' is not interactable", o};
            _dragSlider = slider;
            slider->pressed = true;
            slider->onPointerDown.Invoke();
            if (_dragSlider) _dragSlider->SetValueFromCanvasPoint(canvasPoint);
            return {true, {}, o};
        }
        if (auto* scroll = o->GetComponent<ScrollRect>(); scroll && scroll->Enabled()) {
            _dragScroll = scroll;
            _lastDrag = canvasPoint;
            return {true, {}, o};
        }
    }
    return InputResult::Fail("nothing to drag at " + PointText(canvasPoint));
}

InputResult EventSystem::DragTo(Vector2 canvasPoint) {
    if (Slider* slider = _dragSlider.Get()) {
        slider->SetValueFromCanvasPoint(canvasPoint);
        return {true, {}, &slider->gameObject()};
    }
    if (ScrollRect* scroll = _dragScroll.Get()) {
        // Scroll views receive the step since the last call, not the distance from the start. A
        // drag from (100, 200) through (100, 180) to (100, 150) passes (0, -20) and then (0, -30).
        scroll->Drag(canvasPoint - _lastDrag);
        _lastDrag = canvasPoint;
        return {true, {}, &scroll->gameObject()};
    }
    return InputResult::Fail("no drag in progress");
}

InputResult EventSystem::EndDrag(Vector2 canvasPoint) {
    // The final position is applied while the slider still counts as pressed; onPointerUp handlers
    // then see the final value and pressed already cleared.
    InputResult result = DragTo(canvasPoint);
    if (Slider* slider = _dragSlider.Get()) {
        slider->pressed = false;
        slider->onPointerUp.Invoke();
    }
    _dragSlider = nullptr;
    _dragScroll = nullptr;
    return result;
}

InputResult EventSystem::Wheel(Vector2 canvasPoint, float steps) {
    LayoutRebuilder::Rebuild(*_root);
    GameObject* hit = Raycast(canvasPoint);
    // A disabled scroll view is passed over, so the wheel reaches an enabled one further up. With
    // no hit the loop does not run and the call fails.
    for (GameObject* o = hit; o; o = o->Parent())
        if (auto* scroll = o->GetComponent<ScrollRect>(); scroll && scroll->Enabled()) {
            scroll->Wheel(steps);
            return {true, {}, o};
        }
    return InputResult::Fail("nothing to scroll at " + PointText(canvasPoint));
}

}  // namespace Engine
