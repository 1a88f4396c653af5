#pragma once

#include "engine/device/Texture.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Engine {

// Decodes a picture file held in memory (PNG, JPEG, ... as OpenCV reads them) into an RGBA
// texture, top row first. Empty for bytes that are no picture.
std::optional<Texture> DecodeTexture(std::span<const std::uint8_t> bytes);

}  // namespace Engine
