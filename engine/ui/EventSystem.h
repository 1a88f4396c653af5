#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Models.h"

namespace Engine {

class InputField;
class ScrollRect;
class Slider;

// What an input step did; status false carries what stood in the way.
struct InputResult {
    bool status = true;
    std::string message;
    // The node that received the input, when there was one.
    GameObject* target = nullptr;

    static InputResult Fail(std::string message) { return {false, std::move(message), nullptr}; }
};

// Turns pointer and key input on a UI tree into clicks, toggles, drags and text entry.
// Points are canvas coordinates (top-left origin, y down). The renderer's input and the
// tests go through the same calls.
class EventSystem {
public:
    // `root` is the tree searched for hits (usually the scene).
    explicit EventSystem(GameObject& root) : _root(&root) {}

    // The topmost raycast target under the point: later siblings and children lie on top;
    // inactive nodes, clipped parts and groups that let raycasts through are skipped.
    GameObject* Raycast(Vector2 canvasPoint) const;

    // A press and release at the point.
    InputResult TapAt(Vector2 canvasPoint);
    // A tap at the centre of the node at `path` under `root` ("LoginMenu/Panel/LoginBtn":
    // the first name is a child of root). Fails when the node is absent, hidden, or covered
    // by another node at that point.
    InputResult Tap(const GameObject& root, std::string_view path);
    InputResult Tap(std::string_view path) { return Tap(*_root, path); }

    // Keys go to the focused input field.
    InputField* Focused() const { return _focused.Get(); }
    void Focus(InputField* field);
    InputResult Type(std::string_view utf8);
    InputResult Backspace();
    // Enter: ends editing of a one-line field.
    InputResult Submit();

    // A drag goes to the slider or the scroll view under its start point.
    InputResult BeginDrag(Vector2 canvasPoint);
    InputResult DragTo(Vector2 canvasPoint);
    InputResult EndDrag(Vector2 canvasPoint);
    // A wheel turn over the point goes to the scroll view under it.
    InputResult Wheel(Vector2 canvasPoint, float steps);

private:
    InputResult Activate(GameObject& hit, Vector2 canvasPoint);
    bool TapOpenDropdown(Vector2 canvasPoint, InputResult& result);

    GameObject* _root;
    Handle<InputField> _focused;
    Handle<Slider> _dragSlider;
    Handle<ScrollRect> _dragScroll;
    Vector2 _lastDrag;
};

}  // namespace Engine
