#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/ui/Models.h"

namespace Engine {

// Draws coloured and textured shapes on an SDL renderer whose pixels are canvas units, under
// a stack of axis-aligned clip rectangles. It keeps a signature of everything drawn since
// Begin, so the frame loop can tell a frame that looks exactly like the one before.
class Painter {
public:
    struct Vertex {
        Vector2 position;
        Vector2 uv;
    };

    explicit Painter(SDL_Renderer* renderer) : _renderer(renderer) {}

    SDL_Renderer* Sdl() const { return _renderer; }

    void Begin(Color background);
    // Corners in canvas coordinates: top-left, top-right, bottom-right, bottom-left.
    // `uv` picks the part of the texture shown (y from the top row).
    void Quad(const Vector2 (&corners)[4], Color color, SDL_Texture* texture = nullptr, Rect uv = {0, 0, 1, 1});
    // A convex polygon drawn as a fan around its first vertex.
    void Fan(const std::vector<Vertex>& vertices, Color color, SDL_Texture* texture = nullptr);

    // Clips to the intersection of `canvasRect` with the current clip; false when nothing of
    // it is visible (the caller still pops).
    bool PushClip(Rect canvasRect);
    void PopClip();

    std::uint64_t Signature() const { return _signature; }
    // Adds something that changes the picture without showing in the shapes (a texture's version).
    void Note(std::uint64_t value) { Mix(value); }

private:
    void Mix(const void* data, std::size_t size);
    template <class T>
    void Mix(const T& value) {
        Mix(&value, sizeof value);
    }
    void ApplyClip();
    void Geometry(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, SDL_Texture* texture);

    SDL_Renderer* _renderer;
    std::vector<SDL_Rect> _clips;
    std::uint64_t _signature = 0;
};

// A colour as SDL's bytes, channels clamped to 0..1.
SDL_Color ToSdl(Color color);

}  // namespace Engine
