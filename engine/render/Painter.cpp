/*
 * Draws quads, triangle fans and nested clips through an SDL renderer, while folding the drawing's
 * data into a running signature. A frame has to open with Begin, which restarts the signature,
 * forgets old clips and clears the target. Upright quads use SDL's rectangle calls; the other
 * shapes go through its triangle geometry.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

SDL_Color ToSdl(Color c) {
    // Clamping first keeps values outside 0 to 1 from wrapping around in the byte; 0.5 becomes
    // 127.5 and rounds to 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void Painter::Begin(Color background) {
    _signature = 1469598103934665603ull;
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_Color c = ToSdl(background);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
    Mix(c);
}

// Xor followed by multiplication makes the result depend on the order of the bytes as well as
// their values.
void Painter::Mix(const void* data, std::size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        _signature ^= bytes[i];
        _signature *= 1099511628211ull;
    }
}

void Painter::Quad(const Vector2 (&p)[4], Color color, SDL_Texture* texture, Rect uv) {
    SDL_Color c = ToSdl(color);
    // A fully transparent quad draws nothing, so it leaves the signature alone too.
    if (c.a == 0) return;
    Mix(p);
    Mix(c);
    Mix(texture);
    Mix(uv);
    // Corners run top left, top right, bottom right, bottom left. The strict comparisons send
    // mirrored and zero-sized quads to the geometry path along with rotated ones.
    bool axisAligned = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x &&
                       p[0].x < p[1].x && p[0].y < p[3].y;
    if (axisAligned) {
        // The common case takes the renderer's rectangle paths, far cheaper than geometry.
        SDL_FRect dst{p[0].x, p[0].y, p[1].x - p[0].x, p[3].y - p[0].y};
        if (!texture) {
            // Opaque fills are plain copies, several times cheaper than blending in software.
            SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(_renderer, &dst);
            return;
        }
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        // uv holds fractions of the texture: on one 200 pixels wide, x 0.25 and width 0.5 select
        // 100 pixels from column 50.
        SDL_Rect src{static_cast<int>(std::lround(uv.x * w)), static_cast<int>(std::lround(uv.y * h)),
                     static_cast<int>(std::lround(uv.width * w)), static_cast<int>(std::lround(uv.height * h))};
        // The modulation stays on the texture after the call, so it is set anew for each copy.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(_renderer, texture, &src, &dst);
        return;
    }
    Vector2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    std::vector<SDL_Vertex> v(4);
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, c, {uvs[i].x, uvs[i].y}};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    Geometry(v, {0, 1, 2, 0, 2, 3}, texture);
}

void Painter::Fan(const std::vector<Vertex>& vertices, Color color, SDL_Texture* texture) {
    SDL_Color c = ToSdl(color);
    if (c.a == 0 || vertices.size() < 3) return;
    std::vector<SDL_Vertex> v;
    std::vector<int> indices;
    for (auto& vertex : vertices) {
        v.push_back({{vertex.position.x, vertex.position.y}, c, {vertex.uv.x, vertex.uv.y}});
        Mix(vertex);
    }
    // Every triangle starts at vertex 0: five vertices give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
    // This fills the outline correctly when it is convex.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    Mix(c);
    Mix(texture);
    Geometry(v, indices, texture);
}

void Painter::Geometry(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                       SDL_Texture* texture) {
    // The tint is already in the vertices, so modulation left by an earlier Quad is reset to keep
    // it from counting as well.
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

bool Painter::PushClip(Rect r) {
    // Rounds outwards so that partly covered pixels stay inside: x from 10.4 to 20.2 becomes 10 to
    // 21, a width of 11.
    SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                  static_cast<int>(std::ceil(r.xMax()) - std::floor(r.x)),
                  static_cast<int>(std::ceil(r.yMax()) - std::floor(r.y))};
    if (!_clips.empty()) {
        SDL_Rect out;
        // Without overlap an empty clip is still pushed, so the caller owes a PopClip even when
        // this method returns false.
        if (!SDL_IntersectRect(&clip, &_clips.back(), &out)) out = {clip.x, clip.y, 0, 0};
        clip = out;
    }
    _clips.push_back(clip);
    Mix(clip);
    ApplyClip();
    return clip.w > 0 && clip.h > 0;
}

void Painter::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

void Painter::ApplyClip() {
    // Stored clips are already cut to those around them, so applying the last one is enough; null
    // turns clipping off.
    SDL_RenderSetClipRect(_renderer, _clips.empty() ? nullptr : &_clips.back());
}

}  // namespace Engine
