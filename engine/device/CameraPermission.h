#pragma once

namespace Engine {

// The camera permission. A desktop grants it; a test can deny it to see how a reader copes.
class CameraPermission {
public:
    static bool IsGranted();
    // Asks the user. The desktop has no dialogue: the answer is the current setting.
    static void Request();
    static void SetDenied(bool denied);

private:
    static bool _denied;
};

}  // namespace Engine
