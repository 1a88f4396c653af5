/*
 * Turns a text into positioned pieces and draws them as textured quads. Draw looks up a layout by
 * style, colour, box size and text, and on a miss Compose splits the text into tokens, measures
 * them and breaks the lines. PictureOf then supplies a white texture per piece, rendered with a
 * font that Font opens on first use. Layouts and pictures carry the number of the frame that last
 * used them, and EndFrame, meant to be called once a frame after drawing, advances that number and
 * drops old entries.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RichText.h"

namespace Engine {

namespace {

// The unit that Compose moves to the next line as a whole.
struct Token {
    std::string text;  // a word with the blanks that follow it
    Color color;
    bool bold = false;
    bool lineBreak = false;  // a '\n' ends the line after this token
};

// "ab  cd\n" gives "ab  " and then "cd" with a line break. Tokens do not span runs, so a line may
// also break where the colour changes inside a word.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (auto& run : runs) {
        std::string word;
        auto flush = [&](bool lineBreak) {
            // An empty word is kept if it ends a line, otherwise blank lines would vanish.
            if (!word.empty() || lineBreak) tokens.push_back({word, run.color, run.bold, lineBreak});
            word.clear();
        };
        // Going byte by byte is fine for UTF-8, as the bytes of multi-byte characters are never
        // equal to a blank or '\n'.
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            char ch = run.text[i];
            if (ch == '\n') {
                flush(true);
            } else if (ch == ' ') {
                word += ch;
                if (i + 1 < run.text.size() && run.text[i + 1] != ' ') flush(false);
            } else {
                word += ch;
            }
        }
        flush(false);
    }
    return tokens;
}

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

// Failures end up in `_error`, not in an exception. Without a font, Width gives 0 and no picture
// is made, so texts simply do not appear.
TextRenderer::TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontDir)
    : _renderer(renderer), _fontDir(std::move(fontDir)) {
    // SDL_ttf counts its starts and stops.
    if (TTF_Init() != 0) _error = std::string("SDL_ttf could not start: ") + TTF_GetError();
    else if (!Font(28, false) || !Font(28, true)) _error = "the fonts could not be opened in " + _fontDir.string();
}

// Fonts must be closed before SDL_ttf stops, and the renderer must still exist, because destroying
// it frees its textures as well.
TextRenderer::~TextRenderer() {
    for (auto& [key, picture] : _pictures) SDL_DestroyTexture(picture.texture);
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* TextRenderer::Font(int fontSize, bool bold) {
    fontSize = std::clamp(fontSize, 1, 400);
    auto& font = _fonts[{fontSize, bold}];
    // A font that failed to open stays null in the map and is tried again on the next call. Open
    // fonts are kept until the destructor.
    if (!font) {
        auto file = _fontDir / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        font = TTF_OpenFont(file.c_str(), fontSize);
    }
    return font;
}

// The copy into a string provides the terminating zero that SDL_ttf needs and a string_view does
// not promise.
float TextRenderer::Width(std::string_view text, int fontSize, bool bold) {
    TTF_Font* font = Font(fontSize, bold);
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

float TextRenderer::LineHeight(int fontSize, bool bold) {
    TTF_Font* font = Font(fontSize, bold);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(fontSize);
}

// A failed rendering is cached too, as an entry without texture, so it is not repeated each frame.
// The returned pointer stays valid while other entries are added, until EndFrame drops its own.
TextRenderer::Picture* TextRenderer::PictureOf(const std::string& text, int fontSize, bool bold) {
    PictureKey key{fontSize, bold, text};
    auto it = _pictures.find(key);
    if (it == _pictures.end()) {
        Picture picture;
        if (TTF_Font* font = Font(fontSize, bold)) {
            // White glyphs; the colour is applied when drawing, so one picture serves every colour.
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                picture.texture = SDL_CreateTextureFromSurface(_renderer, surface);
                picture.width = surface->w;
                picture.height = surface->h;
                SDL_FreeSurface(surface);
                if (picture.texture) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
            }
        }
        it = _pictures.emplace(std::move(key), picture).first;
    }
    it->second.lastUsed = _frame;
    return it->second.texture ? &it->second : nullptr;
}

TextRenderer::Layout TextRenderer::Compose(std::string_view text, Color color, const TextStyle& style, Rect box) {
    std::vector<TextRun> runs = style.richText ? SplitRichText(text, color, style.bold)
                                               : std::vector<TextRun>{{std::string(text), color, style.bold}};
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
    };
    std::vector<Line> lines(1);
    float x = 0;
    for (auto& token : Tokenize(runs)) {
        // `full` moves the pen, `ink` leaves out trailing blanks and decides on wrapping and
        // alignment. At x 50 in a box of 100, a word with ink 48 and full 55 still fits.
        float full = Width(token.text, style.fontSize, token.bold);
        float ink = Width(TrimRight(token.text), style.fontSize, token.bold);
        Line* line = &lines.back();
        // The test x > 0 keeps a word wider than the box on its line, where it overflows, instead
        // of putting an empty line before it.
        if (style.wrap && x > 0 && x + ink > box.width) {
            lines.emplace_back();
            line = &lines.back();
            x = 0;
        }
        if (!token.text.empty()) {
            // Neighbours of the same look join into one piece, which saves textures and quads.
            Piece* last = line->pieces.empty() ? nullptr : &line->pieces.back();
            if (last && last->color == token.color && last->bold == token.bold) last->text += token.text;
            else line->pieces.push_back({token.text, token.color, token.bold, x, 0});
            line->width = x + ink;
            x += full;
        }
        if (token.lineBreak) {
            lines.emplace_back();
            x = 0;
        }
    }
    float lineHeight = LineHeight(style.fontSize, style.bold);
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Alignments are numbered row by row in a grid of three: 5 gives column 2, right, and row 1,
    // middle. The order of TextAnchor must keep to this.
    int column = static_cast<int>(style.alignment) % 3;
    int row = static_cast<int>(style.alignment) / 3;
    // A block taller than the box gets a negative top: 60 in a centred box of 40 starts at -10.
    float top = row == 0 ? 0 : row == 1 ? (box.height - blockHeight) / 2 : box.height - blockHeight;
    Layout layout;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float left = column == 0 ? 0 : column == 1 ? (box.width - lines[i].width) / 2 : box.width - lines[i].width;
        for (auto& piece : lines[i].pieces) {
            // Whole units keep glyphs from being blurred between pixels.
            piece.x = std::round(piece.x + left);
            piece.y = std::round(top + lineHeight * static_cast<float>(i));
            layout.pieces.push_back(std::move(piece));
        }
    }
    return layout;
}

void TextRenderer::Draw(Painter& painter, std::string_view text, Color color, const TextStyle& style, Rect box,
                        const Affine2D& toCanvas) {
    if (text.empty() || color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    // Opacity and box position are left out of the key, since both are applied while drawing; a
    // fading or moving text keeps its layout. The text comes last, so a "|" in it cannot be
    // mistaken for a separator.
    std::string key = std::to_string(style.fontSize) + "|" + std::to_string(style.bold) + "|" +
                      std::to_string(static_cast<int>(style.alignment)) + "|" + std::to_string(style.wrap) + "|" +
                      std::to_string(style.richText) + "|" + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                      std::to_string(c.b) + "|" + std::to_string(std::lround(box.width)) + "x" +
                      std::to_string(std::lround(box.height)) + "|";
    key += text;
    auto it = _layouts.find(key);
    if (it == _layouts.end()) it = _layouts.emplace(key, Compose(text, {color.r, color.g, color.b, 1}, style, box)).first;
    it->second.lastUsed = _frame;
    for (auto& piece : it->second.pieces) {
        std::string shown = TrimRight(piece.text);
        if (shown.empty()) continue;
        Picture* picture = PictureOf(shown, style.fontSize, piece.bold);
        if (!picture) continue;
        float x = box.x + piece.x, y = box.y + piece.y;
        float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
        Vector2 corners[4] = {toCanvas.Apply({x, y}), toCanvas.Apply({x + w, y}), toCanvas.Apply({x + w, y + h}),
                              toCanvas.Apply({x, y + h})};
        Color pieceColor = piece.color;
        pieceColor.a *= color.a;
        painter.Quad(corners, pieceColor, picture->texture);
    }
}

void TextRenderer::EndFrame(int frames) {
    ++_frame;
    // With 300 frames, an entry last used in frame 10 goes when the counter reaches 311.
    std::erase_if(_layouts, [&](auto& entry) { return _frame - entry.second.lastUsed > frames; });
    // Pictures own their textures, which have to be destroyed before the entry is erased.
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        if (_frame - it->second.lastUsed > frames) {
            SDL_DestroyTexture(it->second.texture);
            it = _pictures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
