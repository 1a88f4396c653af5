#pragma once

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// A choice among options. A tap opens the list below the widget (`expanded`); the renderer
// draws it from ItemCanvasRect, and a tap on an item chooses it.
class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::string sprite;
    };

    std::vector<OptionData> options;
    float itemHeight = 0;  // 0: the widget's own height
    bool expanded = false;
    UIEvent<int> onValueChanged;

    int value() const { return _value; }
    void SetValue(int index, bool notify = true);
    void SetValueWithoutNotify(int index) { SetValue(index, false); }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    const std::string& CaptionText() const;

    void Show() { expanded = !options.empty(); }
    void Hide() { expanded = false; }
    // The rectangle of item `index` of the open list, in canvas coordinates.
    Rect ItemCanvasRect(int index) const;
    // The item under a canvas point while the list is open; -1 when none.
    int ItemAt(Vector2 canvasPoint) const;

private:
    int _value = 0;
};

}  // namespace Engine
