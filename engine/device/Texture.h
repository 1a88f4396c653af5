#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// An RGBA picture, 4 bytes a pixel, rows stored top row first (origin at the top-left).
// `version` grows on every change so that a renderer knows when to upload it again.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }

    void Resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
        ++version;
    }

    std::uint8_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
    const std::uint8_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
};

}  // namespace Engine
