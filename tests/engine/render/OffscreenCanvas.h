/*
 * Gives render tests a canvas without a window that they can inspect pixel by pixel. The
 * constructor stacks a software SDL renderer on a surface and the engine's renderer on that. Draw
 * renders a scene and copies the result into a byte buffer; At and Patch read that buffer and not
 * the surface, so Draw has to come first.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/render/Renderer.h"
#include "engine/ui/Models.h"

namespace Engine::RenderTests {

// A canvas-sized software surface with a renderer on it, read back as RGBA.
class OffscreenCanvas {
public:
    OffscreenCanvas() {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Canvas::width), static_cast<int>(Canvas::height),
                                                  32, SDL_PIXELFORMAT_ARGB8888);
        _sdl = SDL_CreateSoftwareRenderer(_surface);
        renderer = std::make_unique<Renderer>(_sdl, Renderer::Options{.resourcesDir = QUEMBRY_FIXTURES_DIR});
    }
    ~OffscreenCanvas() {
        // The engine renderer was built on _sdl, so it goes first, then the SDL renderer, then the
        // surface under it.
        renderer.reset();
        SDL_DestroyRenderer(_sdl);
        SDL_FreeSurface(_surface);
    }

    void Draw(const GameObject& root) {
        renderer->Draw(root);
        // Sized before the read, since SDL writes straight into this memory.
        pixels.assign(static_cast<std::size_t>(Canvas::width * Canvas::height * 4), 0);
        SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), static_cast<int>(Canvas::width) * 4);
    }
    std::array<int, 3> At(int x, int y) const {
        // Rows are packed without padding: on a 720-wide canvas (110, 120) starts at byte (120 *
        // 720 + 110) * 4 = 346040.
        auto* p = pixels.data() + (static_cast<std::size_t>(y) * static_cast<int>(Canvas::width) + x) * 4;
        return {p[0], p[1], p[2]};
    }
    // The pixels of a canvas rectangle, row by row.
    std::vector<std::uint8_t> Patch(int x, int y, int w, int h) const {
        std::vector<std::uint8_t> out;
        for (int row = y; row < y + h; ++row) {
            auto* p = pixels.data() + (static_cast<std::size_t>(row) * static_cast<int>(Canvas::width) + x) * 4;
            out.insert(out.end(), p, p + w * 4);
        }
        return out;
    }

    std::unique_ptr<Renderer> renderer;
    std::vector<std::uint8_t> pixels;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdl = nullptr;
};

}  // namespace Engine::RenderTests
