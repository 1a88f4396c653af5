/*
 * Cancels a start-up that is still in progress before it begins another, and fixes the preview's
 * size and turn from the camera.
 */
#include "omr/detect/AbsDetectUI.h"

namespace quembry::Detect {

void AbsDetectUI::Initialize() {
    if (_initRoutine != 0) {
        Engine::Coroutines::Stop(_initRoutine);
        _initRoutine = 0;
        isInitWaiting = false;
    }
    AbsDetect::Initialize();
}

void AbsDetectUI::OnInited() {
    videoRotationAngle = cameraTexture->VideoRotationAngle();
    preview.eulerZ = -videoRotationAngle;
    preview.scaleX = 853;
    preview.scaleY = 640;
}

}  // namespace quembry::Detect
