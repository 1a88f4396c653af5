/*
 * Keeps one process-wide flag that starts as not denied; Request leaves it unchanged.
 */
#include "engine/device/CameraPermission.h"

namespace Engine {

bool CameraPermission::_denied = false;

bool CameraPermission::IsGranted() { return !_denied; }

void CameraPermission::Request() {}

void CameraPermission::SetDenied(bool denied) { _denied = denied; }

}  // namespace Engine
