#pragma once

#include <memory>

#include "engine/device/Texture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// Shows a texture (camera preview, a read sheet) as it is; uvRect picks the part shown,
// in texture units 0..1 with y from the top row.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace Engine
