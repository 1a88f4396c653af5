#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Models.h"

namespace Engine {

class Dropdown;
class Graphic;
class Image;
class InputField;
class Slider;
class Toggle;

// Draws a UI tree on an SDL renderer whose output is the canvas (720 x 1280 canvas units,
// one pixel each). It reads the widgets and never changes them: everything that moves on
// screen (a turning loading animation, a filling bar) is state of the tree.
class Renderer {
public:
    struct Options {
        std::filesystem::path fontDir = "/usr/share/fonts/truetype/dejavu";
        std::filesystem::path resourcesDir;
        Color background{0.93f, 0.94f, 0.96f, 1};
    };

    Renderer(SDL_Renderer* renderer, Options options);

    // Empty when the fonts opened; otherwise what went wrong.
    const std::string& Error() const { return _text.Error(); }

    // Draws the active part of the tree under `root`, children over their parent and later
    // siblings over earlier ones.
    void Draw(const GameObject& root);
    // Equal signatures of two frames mean equal pictures.
    std::uint64_t Signature() const { return _painter.Signature(); }

    TextRenderer& Text() { return _text; }

private:
    // A node's rectangle: `box` in a space with the origin at its top-left corner, y down,
    // mapped to the canvas by `toCanvas`.
    struct Frame {
        Rect box;
        Affine2D toCanvas;
    };

    void DrawNode(const GameObject& node, float alpha);
    void DrawImage(const Image& image, const Frame& frame, float alpha);
    void DrawRadial(const Image& image, const Frame& frame, Color color, SDL_Texture* texture);
    void DrawInput(const InputField& input, const Frame& frame, Rect canvasRect, float alpha);
    void DrawSlider(const Slider& slider, const Frame& frame, float alpha);
    void DrawToggleBox(const Toggle& toggle, const Frame& frame, float alpha);
    void DrawDropdown(const Dropdown& dropdown, const Frame& frame, float alpha);
    void DrawDropdownList(const Dropdown& dropdown, float alpha);
    void FillBox(const Frame& frame, Rect part, Color color, SDL_Texture* texture = nullptr, Rect uv = {0, 0, 1, 1});
    void Disc(const Frame& frame, Vector2 centre, float radius, Color color);
    Color TintOf(const Graphic& graphic) const;

    Options _options;
    Painter _painter;
    TextRenderer _text;
    TextureCache _textures;
    std::vector<std::pair<const Graphic*, Color>> _tints;
    std::vector<std::pair<const Dropdown*, float>> _openLists;
};

}  // namespace Engine
