#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/render/Painter.h"
#include "engine/ui/Label.h"
#include "engine/ui/Models.h"

namespace Engine {

struct TextStyle {
    int fontSize = 28;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleLeft;
    bool wrap = true;
    bool richText = true;
};

// Lays out and draws texts with DejaVu Sans (regular and bold). Both the pictures of text
// pieces and the layouts of whole texts are cached, so a frame that shows the same texts
// as the one before renders no glyph; entries unused for a while are dropped.
class TextRenderer {
public:
    // `fontDir` holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontDir);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Empty when the fonts opened; otherwise what went wrong.
    const std::string& Error() const { return _error; }

    // Draws `text` inside `box` (canvas units, before `toCanvas`; y down, origin at the box's
    // top-left) mapped to the canvas by `toCanvas`.
    void Draw(Painter& painter, std::string_view text, Color color, const TextStyle& style, Rect box,
              const Affine2D& toCanvas);
    // The advance of a one-line text.
    float Width(std::string_view text, int fontSize, bool bold);
    float LineHeight(int fontSize, bool bold);
    // Drops cached pictures and layouts that were not used for `frames` calls of EndFrame.
    void EndFrame(int frames = 300);

private:
    struct Piece {
        std::string text;
        Color color;
        bool bold = false;
        float x = 0;
        float y = 0;
    };
    struct Layout {
        std::vector<Piece> pieces;
        long lastUsed = 0;
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };
    using PictureKey = std::tuple<int, bool, std::string>;

    TTF_Font* Font(int fontSize, bool bold);
    Picture* PictureOf(const std::string& text, int fontSize, bool bold);
    Layout Compose(std::string_view text, Color color, const TextStyle& style, Rect box);

    SDL_Renderer* _renderer;
    std::filesystem::path _fontDir;
    std::string _error;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    std::map<PictureKey, Picture> _pictures;
    std::map<std::string, Layout, std::less<>> _layouts;
    long _frame = 0;
};

}  // namespace Engine
