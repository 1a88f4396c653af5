#pragma once

#include "engine/async/Coroutines.h"
#include "engine/core/Component.h"
#include "engine/device/Camera.h"
#include "engine/device/CameraDevice.h"
#include "engine/device/Texture.h"
#include "omr/detect/IDetect.h"

#include <opencv2/core.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quembry::Detect {

// How the preview surface shows the frame: its size, its turn about the view axis, and the
// orthographic size that fits it to the screen.
struct PreviewLayout {
    double scaleX = 0;
    double scaleY = 0;
    double eulerZ = 0;
    double orthographicSize = 0;
};

// The orthographic size that shows a `width` x `height` surface whole and centred on a screen.
double FitOrthographicSize(double width, double height, double screenWidth, double screenHeight);

// The device a capture starts on: the requested one (an index written as a number, or a name), else
// the first that is not a colour-and-depth camera and faces the requested way, else the first.
// `notFound` is set when a requested device was not there.
std::optional<Engine::CameraDevice> ChooseDevice(const std::vector<Engine::CameraDevice>& devices,
                                                 const std::string& requestedDeviceName, bool requestedIsFrontFacing,
                                                 bool& notFound);

// Mirroring correction of a frame for front cameras and turned frames, then the extra flips asked for.
void Flip(cv::Mat& rgbaMat, bool isFrontFacing, int cameraRotation, int storedRotation, bool flipVertical,
          bool flipHorizontal);

// The camera base of the paper readers: asks for the permission, chooses and starts a camera, turns
// every new frame into `rgbaMat` and `texture`, and calls UpdateRender for each frame the camera
// actually delivered.
class AbsDetect : public Engine::Component, public IDetect {
public:
    bool flipVertical = false;
    bool flipHorizontal = false;
    int videoRotationAngle = 0;
    std::string requestedDeviceName;
    int requestedWidth = 640;
    int requestedHeight = 480;
    int requestedFPS = 30;
    bool requestedIsFrontFacing = false;
    // The screen the preview is fitted to; the layout's reference resolution unless the shell says otherwise.
    double screenWidth = 720;
    double screenHeight = 1280;

    ~AbsDetect() override;

    void Initialize() override;
    void Dispose() override;
    virtual void OnInited();
    // The per-frame hook of the readers; called only for frames the camera delivered.
    virtual void UpdateRender() {}

    void StopCapture();
    void PlayCapture();
    void PauseCapture();
    void Flip();
    // The application regained focus: a permission question still open counts as answered.
    void OnApplicationFocus(bool hasFocus);

    const cv::Mat& RgbaMat() const { return rgbaMat; }
    Engine::Texture& CamTexture() { return texture; }
    Engine::Camera* GetCameraTexture() const { return cameraTexture.get(); }
    int RequestedWidth() const { return requestedWidth; }
    int RequestedHeight() const { return requestedHeight; }
    bool CaptureIsRun() const { return cameraTexture && cameraTexture->IsPlaying(); }
    bool IsInitWaiting() const { return isInitWaiting; }
    bool HasInitDone() const { return hasInitDone; }
    bool IsUserRequestingPermission() const { return isUserRequestingPermission; }
    const PreviewLayout& Preview() const { return preview; }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    Engine::Task<> _Initialize(int fps);
    void InitializeMat();
    // Lays the preview out for a straightened sheet of `width` x `height`, turned as the camera is.
    void UpdateFMTFormView(double width, double height);

    std::unique_ptr<Engine::Camera> cameraTexture;
    Engine::CameraDevice cameraDevice;
    cv::Mat rgbaMat;
    Engine::Texture texture;
    bool isInitWaiting = false;
    bool hasInitDone = false;
    bool isUserRequestingPermission = false;
    PreviewLayout preview;
    Engine::Coroutines::Id _initRoutine = 0;
};

}  // namespace quembry::Detect
