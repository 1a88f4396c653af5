/*
 * Walks the UI tree depth first and turns the enabled components of active nodes into quads, fans
 * and texts on the Painter. Opacity goes down the recursion as `alpha`, while tints are collected
 * in `_tints` as selectables are met and looked up when a graphic is drawn. Drawing helpers work
 * in a Frame, a box with y down whose matrix leads to the canvas, so they need no knowledge of
 * rotation or scale. Expanded drop-downs are queued during the walk and drawn after it, and then
 * both caches are told that the frame has ended.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Utf8.h"

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kInputPadding = 12;
const Color kAccent{0.16f, 0.45f, 0.85f, 1};

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// One bullet per code point of the password, so a caret position counted in code points cuts the
// masked text at the same place.
std::string Bullets(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "\u2022";
    return out;
}

// Counts code points rather than bytes, so a multi-byte character is not split; a count beyond the
// end gives the whole text.
std::string Prefix(std::string_view utf8, int codePoints) {
    std::u32string all = Utf8::Decode(utf8);
    return Utf8::Encode(std::u32string_view(all).substr(0, std::clamp<std::size_t>(codePoints, 0, all.size())));
}

}  // namespace

// `_options` is declared before the other members and so is filled first; `_text` and `_textures`
// read their folders from it, not from the moved-from parameter.
Renderer::Renderer(SDL_Renderer* renderer, Options options)
    : _options(std::move(options)),
      _painter(renderer),
      _text(renderer, _options.fontDir),
      _textures(renderer, _options.resourcesDir) {}

void Renderer::Draw(const GameObject& root) {
    // Both lists hold raw pointers into the tree of the previous frame, so they must be emptied
    // before the new walk.
    _tints.clear();
    _openLists.clear();
    _painter.Begin(_options.background);
    // The root's own components are not drawn; it serves as a switch and a holder for its
    // children.
    if (root.ActiveSelf())
        for (auto& child : root.Children()) DrawNode(*child, 1);
    // Open drop-down lists lie over everything else.
    for (auto& [dropdown, alpha] : _openLists) DrawDropdownList(*dropdown, alpha);
    // Comes after the drop-down lists, because their texts also have to count as used in this
    // frame.
    _text.EndFrame();
    _textures.EndFrame();
}

void Renderer::DrawNode(const GameObject& node, float alpha) {
    if (!node.ActiveSelf()) return;
    // If a node has several enabled components of one kind, the last one found is drawn.
    // Components are collected before drawing, so the paint order below does not depend on their
    // order, and a CanvasGroup fades its own node's graphics too: a group of 0.5 under a parent of
    // 0.5 gives 0.25, or 0.5 if it ignores its parents.
    const RectTransform* transform = nullptr;
    const Image* image = nullptr;
    const RawImage* raw = nullptr;
    const Label* label = nullptr;
    const InputField* input = nullptr;
    const Slider* slider = nullptr;
    const Toggle* toggle = nullptr;
    const Dropdown* dropdown = nullptr;
    bool clips = false;
    for (auto& component : node.Components()) {
        const Component* c = component.get();
        if (c->IsDestroying() || !c->Enabled()) continue;
        if (auto* t = dynamic_cast<const RectTransform*>(c)) transform = t;
        else if (auto* i = dynamic_cast<const Image*>(c)) image = i;
        else if (auto* r = dynamic_cast<const RawImage*>(c)) raw = r;
        else if (auto* l = dynamic_cast<const Label*>(c)) label = l;
        else if (auto* g = dynamic_cast<const CanvasGroup*>(c)) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        // Only masks clip, as they do for taps: what is seen is what can be tapped.
        else if (dynamic_cast<const RectMask2D*>(c)) clips = true;
        // Stands apart from the chain above because a selectable adds a tint besides being a
        // widget. The tint reaches graphics drawn after this point, which means on this node or
        // later in the walk.
        if (auto* s = dynamic_cast<const Selectable*>(c)) {
            if (auto* target = s->targetGraphic.Get()) _tints.push_back({target, s->CurrentTint()});
            if (auto* f = dynamic_cast<const InputField*>(s)) input = f;
            else if (auto* d = dynamic_cast<const Slider*>(s)) slider = d;
            else if (auto* t = dynamic_cast<const Toggle*>(s)) toggle = t;
            else if (auto* o = dynamic_cast<const Dropdown*>(s)) dropdown = o;
        }
    }
    bool clipped = false;
    if (transform) {
        Rect r = transform->rect();
        // Local space has y up and its origin at the pivot; the second matrix moves the origin to
        // the top-left corner and turns y down. For a rect at (-50, -20) of 100 x 40, box point
        // (0, 0) becomes (-50, 20) and (100, 40) becomes (50, -20).
        Frame frame{{0, 0, r.width, r.height}, transform->LocalToCanvas() * Affine2D{1, 0, 0, -1, r.x, r.yMax()}};
        // A fully faded node skips its own graphics but still visits its children, since a group
        // further down may ignore its parents and be visible.
        if (alpha > 0) {
            if (image) DrawImage(*image, frame, alpha);
            if (raw) {
                SDL_Texture* texture = _textures.Upload(raw->texture);
                // New pixels in the same texture leave corners and colour as they were, so the
                // version has to enter the signature for the change to be noticed.
                if (raw->texture) _painter.Note(raw->texture->version);
                FillBox(frame, frame.box, Faded(Times(raw->color, TintOf(*raw)), alpha), texture,
                        texture ? raw->uvRect : Rect{0, 0, 1, 1});
            }
            if (label) {
                TextStyle style{label->fontSize, label->bold, label->alignment, label->wrap, label->richText};
                _text.Draw(_painter, label->text, Faded(Times(label->color, TintOf(*label)), alpha), style, frame.box,
                           frame.toCanvas);
            }
            if (input) DrawInput(*input, frame, transform->CanvasRect(), alpha);
            if (slider) DrawSlider(*slider, frame, alpha);
            if (toggle && !toggle->graphic) DrawToggleBox(*toggle, frame, alpha);
            if (dropdown) DrawDropdown(*dropdown, frame, alpha);
        }
        // The clip starts after the node's own graphics, so it limits the children alone. With
        // nothing visible the subtree is skipped, but the clip still has to be popped to keep the
        // stack balanced.
        if (clips) {
            clipped = true;
            if (!_painter.PushClip(transform->CanvasRect())) {
                _painter.PopClip();
                return;
            }
        }
    }
    for (auto& child : node.Children()) DrawNode(*child, alpha);
    if (clipped) _painter.PopClip();
}

// The first tint recorded for a graphic wins. White is the neutral factor for Times, so an
// untinted graphic keeps its colour.
Color Renderer::TintOf(const Graphic& graphic) const {
    for (auto& [target, tint] : _tints)
        if (target == &graphic) return tint;
    return Color::White();
}

// Maps the four corners one by one, so a rotated or scaled node comes out right. Empty or negative
// parts are dropped, which lets callers subtract insets without checking the size.
void Renderer::FillBox(const Frame& frame, Rect part, Color color, SDL_Texture* texture, Rect uv) {
    if (part.width <= 0 || part.height <= 0) return;
    const Affine2D& m = frame.toCanvas;
    Vector2 corners[4] = {m.Apply({part.x, part.y}), m.Apply({part.xMax(), part.y}),
                          m.Apply({part.xMax(), part.yMax()}), m.Apply({part.x, part.yMax()})};
    _painter.Quad(corners, color, texture, uv);
}

void Renderer::DrawImage(const Image& image, const Frame& frame, float alpha) {
    Color color = Faded(Times(image.color, TintOf(image)), alpha);
    SDL_Texture* texture = image.sprite.empty() ? nullptr : _textures.Sprite(image.sprite);
    Rect box = frame.box;
    // Fits the picture inside the box and centres it. A 50 x 50 texture in a 200 x 100 box gets
    // scale min(4, 2) = 2 and fills {50, 0, 100, 100}.
    if (texture && image.preserveAspect) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        float scale = std::min(box.width / static_cast<float>(w), box.height / static_cast<float>(h));
        float fw = static_cast<float>(w) * scale, fh = static_cast<float>(h) * scale;
        box = {(box.width - fw) / 2, (box.height - fh) / 2, fw, fh};
    }
    float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.type == Image::Type::Simple || amount >= 1) {
        FillBox(frame, box, color, texture);
        return;
    }
    if (amount <= 0) return;
    float w = box.width, h = box.height;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            // The texture part shrinks along with the box, so the picture is uncovered rather than
            // squeezed. With amount 0.25 and width 200, origin 1 covers x 150 to 200 and shows the
            // texture from 0.75 to 1.
            if (image.fillOrigin == 1)
                FillBox(frame, {box.x + w * (1 - amount), box.y, w * amount, h}, color, texture, {1 - amount, 0, amount, 1});
            else
                FillBox(frame, {box.x, box.y, w * amount, h}, color, texture, {0, 0, amount, 1});
            break;
        case Image::FillMethod::Vertical:
            // Origin 1 fills from the top, as y points down here; other origins fill from the
            // bottom, so amount 0.25 of height 100 covers y 75 to 100.
            if (image.fillOrigin == 1)
                FillBox(frame, {box.x, box.y, w, h * amount}, color, texture, {0, 0, 1, amount});
            else
                FillBox(frame, {box.x, box.y + h * (1 - amount), w, h * amount}, color, texture, {0, 1 - amount, 1, amount});
            break;
        case Image::FillMethod::Radial360:
            DrawRadial(image, {box, frame.toCanvas}, color, texture);
            break;
    }
}

// Builds a pie slice cut off by the rectangle: the centre, then points on the box's edge in order
// of angle. Texture coordinates follow from the position in the box, so the picture stays still
// while the slice grows.
void Renderer::DrawRadial(const Image& image, const Frame& frame, Color color, SDL_Texture* texture) {
    // Angles in the box's space (y down): 90 degrees points at the bottom edge, and growing
    // angles turn clockwise on screen.
    static constexpr float kStarts[4] = {90, 0, 270, 180};
    // Origins 0 to 3 start at the middle of the bottom, right, top and left edge; other values are
    // clamped into that range.
    float start = kStarts[std::clamp(image.fillOrigin, 0, 3)];
    float sign = image.fillClockwise ? 1.0f : -1.0f;
    float sweep = std::clamp(image.fillAmount, 0.0f, 1.0f) * 360;
    Rect box = frame.box;
    if (box.width <= 0 || box.height <= 0) return;
    Vector2 centre = box.center();
    std::vector<float> offsets;
    // Steps of at most 6 degrees: a sweep of 90 gives 15 steps and 16 points.
    int steps = std::max(2, static_cast<int>(std::ceil(sweep / 6)));
    for (int i = 0; i <= steps; ++i) offsets.push_back(sweep * static_cast<float>(i) / static_cast<float>(steps));
    for (Vector2 corner : {Vector2{box.x, box.y}, Vector2{box.xMax(), box.y}, Vector2{box.xMax(), box.yMax()},
                           Vector2{box.x, box.yMax()}}) {
        float angle = std::atan2(corner.y - centre.y, corner.x - centre.x) * 180 / kPi;
        // Degrees from the start to this corner in the direction of filling; 720 keeps the value
        // positive for fmod. In a square box filled clockwise from 90, the bottom-left corner at
        // 135 has offset 45, and counter-clockwise it has 315. Corners inside the sweep become
        // points of their own, otherwise the slice would cut them off.
        float offset = std::fmod((angle - start) * sign + 720, 360.0f);
        if (offset > 0 && offset < sweep) offsets.push_back(offset);
    }
    std::sort(offsets.begin(), offsets.end());
    std::vector<Painter::Vertex> fan;
    auto vertex = [&](Vector2 p) {
        return Painter::Vertex{frame.toCanvas.Apply(p), {(p.x - box.x) / box.width, (p.y - box.y) / box.height}};
    };
    // The centre has to come first: the fan's triangles all start there, which keeps slices of
    // more than 180 degrees correct although they are not convex.
    fan.push_back(vertex(centre));
    for (float offset : offsets) {
        float radians = (start + sign * offset) * kPi / 180;
        float dx = std::cos(radians), dy = std::sin(radians);
        // Distance along the ray to the nearer pair of sides; 1e9 stands for a pair the ray runs
        // parallel to. In a 200 x 100 box at 45 degrees, min(141.4, 70.7) puts the point 50 right
        // of and 50 below the centre, on the bottom edge.
        float reach = std::min(std::abs(dx) > 1e-6f ? box.width / 2 / std::abs(dx) : 1e9f,
                               std::abs(dy) > 1e-6f ? box.height / 2 / std::abs(dy) : 1e9f);
        fan.push_back(vertex({centre.x + dx * reach, centre.y + dy * reach}));
    }
    _painter.Fan(fan, color, texture);
}

// A polygon of 24 points, 15 degrees apart. It is convex, so the fan can start at a rim point and
// needs no centre.
void Renderer::Disc(const Frame& frame, Vector2 centre, float radius, Color color) {
    std::vector<Painter::Vertex> fan;
    for (int i = 0; i < 24; ++i) {
        float radians = static_cast<float>(i) * 2 * kPi / 24;
        fan.push_back({frame.toCanvas.Apply(centre + Vector2{std::cos(radians), std::sin(radians)} * radius), {0, 0}});
    }
    _painter.Fan(fan, color);
}

void Renderer::DrawInput(const InputField& input, const Frame& frame, Rect canvasRect, float alpha) {
    bool placeholder = input.ShowsPlaceholder();
    std::string shown = placeholder ? input.placeholder
                        : input.contentType == InputField::ContentType::Password ? Bullets(Utf8::Length(input.text()))
                                                                                 : input.text();
    TextStyle style{input.fontSize, false, input.multiLine ? TextAnchor::UpperLeft : TextAnchor::MiddleLeft,
                    input.multiLine, false};
    Rect area{kInputPadding, input.multiLine ? kInputPadding : 0, frame.box.width - 2 * kInputPadding,
              frame.box.height - (input.multiLine ? 2 * kInputPadding : 0)};
    // The caret stays in view: a long line slides left.
    std::string beforeCaret = placeholder ? std::string() : Prefix(shown, input.caretPosition());
    // Without a line break rfind gives npos, and npos + 1 wraps to 0, which keeps the whole text.
    if (input.multiLine) beforeCaret = beforeCaret.substr(beforeCaret.rfind('\n') + 1);
    float caretX = _text.Width(beforeCaret, input.fontSize, false);
    // With an area 300 wide and the caret at 400, the text slides by 102, so the caret, 2 wide,
    // covers 298 to 300 and ends exactly at the edge.
    float slide = input.multiLine ? 0 : std::max(0.0f, caretX - area.width + 2);
    Rect textBox = area;
    textBox.x -= slide;
    if (!input.multiLine) textBox.width = std::max(area.width, _text.Width(shown, input.fontSize, false) + 4);
    // Slid text reaches beyond the field and must be cut at its edges. The pop below also runs
    // when nothing is visible.
    bool visible = _painter.PushClip(canvasRect);
    if (visible) {
        _text.Draw(_painter, shown, Faded(placeholder ? input.placeholderColor : input.textColor, alpha), style,
                   textBox, frame.toCanvas);
        if (input.isFocused()) {
            float lineHeight = _text.LineHeight(input.fontSize, false);
            int line = placeholder ? 0 : static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
            float top = input.multiLine ? area.y + lineHeight * static_cast<float>(line)
                                        : (frame.box.height - lineHeight) / 2;
            FillBox(frame, {textBox.x + caretX, top, 2, lineHeight}, Faded(input.textColor, alpha));
        }
    }
    _painter.PopClip();
}

void Renderer::DrawSlider(const Slider& slider, const Frame& frame, float alpha) {
    float n = std::clamp(slider.NormalizedValue(), 0.0f, 1.0f);
    float w = frame.box.width, h = frame.box.height;
    Rect fill;
    Vector2 knob;
    switch (slider.direction) {
        case Slider::Direction::LeftToRight: fill = {0, 0, w * n, h}; knob = {w * n, h / 2}; break;
        case Slider::Direction::RightToLeft: fill = {w * (1 - n), 0, w * n, h}; knob = {w * (1 - n), h / 2}; break;
        case Slider::Direction::BottomToTop: fill = {0, h * (1 - n), w, h * n}; knob = {w / 2, h * (1 - n)}; break;
        case Slider::Direction::TopToBottom: fill = {0, 0, w, h * n}; knob = {w / 2, h * n}; break;
    }
    FillBox(frame, fill, Faded(Times(kAccent, slider.CurrentTint()), alpha));
    // Based on the thinner side, so the knob stands out from the bar: a bar 20 high gets a radius
    // of 18. The grey disc goes first and is 2 larger, which leaves a rim around the white one.
    float radius = std::min(w, h) * 0.9f;
    Disc(frame, knob, radius + 2, Faded({0.55f, 0.55f, 0.6f, 1}, alpha));
    Disc(frame, knob, radius, Faded(Color::White(), alpha));
}

void Renderer::DrawToggleBox(const Toggle& toggle, const Frame& frame, float alpha) {
    float side = std::min(frame.box.height, frame.box.width) * 0.7f;
    // The height sets both margins, so in a wide node the box sits at the left: 200 x 40 gives
    // side 28 at (6, 6). Border, white inside and mark are painted over one another, and the mark
    // is then 14 wide.
    Rect box{(frame.box.height - side) / 2, (frame.box.height - side) / 2, side, side};
    FillBox(frame, box, Faded({0.45f, 0.45f, 0.5f, 1}, alpha));
    FillBox(frame, {box.x + 3, box.y + 3, side - 6, side - 6}, Faded(Color::White(), alpha));
    if (toggle.isOn) FillBox(frame, {box.x + 7, box.y + 7, side - 14, side - 14}, Faded(kAccent, alpha));
}

void Renderer::DrawDropdown(const Dropdown& dropdown, const Frame& frame, float alpha) {
    // Caption and arrow meet without overlapping: at width 300 the caption covers 12 to 256 and
    // the arrow 256 to 288.
    Rect caption{kInputPadding, 0, frame.box.width - 2 * kInputPadding - 32, frame.box.height};
    TextStyle style{28, false, TextAnchor::MiddleLeft, false, false};
    _text.Draw(_painter, dropdown.CaptionText(), Faded(Color::Black(), alpha), style, caption, frame.toCanvas);
    Rect arrow{frame.box.width - kInputPadding - 32, 0, 32, frame.box.height};
    style.alignment = TextAnchor::MiddleCenter;
    _text.Draw(_painter, dropdown.expanded ? "\u25B2" : "\u25BC", Faded({0.3f, 0.3f, 0.35f, 1}, alpha), style, arrow,
               frame.toCanvas);
    // The alpha is stored too, as the opacity inherited from the parents is known only during the
    // walk.
    if (dropdown.expanded) _openLists.push_back({&dropdown, alpha});
}

// Runs when the walk has popped its clips, so a mask around the drop-down does not cut the list.
// Item rectangles are already in canvas units, so the frame merely shifts.
void Renderer::DrawDropdownList(const Dropdown& dropdown, float alpha) {
    TextStyle style{28, false, TextAnchor::MiddleLeft, false, false};
    for (int i = 0; i < static_cast<int>(dropdown.options.size()); ++i) {
        Rect r = dropdown.ItemCanvasRect(i);
        Frame frame{{0, 0, r.width, r.height}, Affine2D{1, 0, 0, 1, r.x, r.y}};
        FillBox(frame, frame.box, Faded({0.7f, 0.72f, 0.76f, 1}, alpha));
        Color fill = i == dropdown.value() ? Color{0.86f, 0.91f, 0.98f, 1} : Color::White();
        FillBox(frame, {1, i == 0 ? 1.0f : 0.0f, r.width - 2, r.height - 1 - (i == 0 ? 1.0f : 0.0f)}, Faded(fill, alpha));
        _text.Draw(_painter, dropdown.options[static_cast<std::size_t>(i)].text, Faded(Color::Black(), alpha), style,
                   {kInputPadding, 0, r.width - 2 * kInputPadding, r.height}, frame.toCanvas);
    }
}

}  // namespace Engine
