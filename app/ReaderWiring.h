#pragma once

#include <string>

#include "engine/core/Runtime.h"

namespace quembry {

// Places the two form readers in the start scene, hidden until the reader screen shows them,
// connected to the template store, the service client and the notifications. `camera` is the
// --camera option: a device number or a picture, video or folder played as a camera.
void AddFormReaders(Engine::Runtime& runtime, const std::string& camera);

}  // namespace quembry
