/*
 * Runs a camera from the choice of a device to a pixel matrix and a texture that are refilled with
 * each new frame. Initialize starts a coroutine that asks for permission, picks a device, starts
 * it and waits for its first frame; only then is the matrix sized and hasInitDone set. From there
 * Update advances the camera, and LateUpdate copies a new frame and calls UpdateRender. Dispose
 * ends the coroutine and releases the camera and buffers, and it also runs before a repeated
 * initialisation.
 */
#include "omr/detect/AbsDetect.h"

#include "engine/core/Time.h"
#include "engine/device/CameraPermission.h"
#include "framework/utils/AppLogger.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <string_view>

namespace quembry::Detect {

using Pleko::Utils::AppLogger;

namespace {

// A device index written as a number, as an integer parse reads it: blanks around, an optional sign.
std::optional<int> ParseIndex(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but not a plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "2a" stops early and is then treated as a device name. A
    // number too large for int is refused as well.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool EitherIs(int a, int b, int angle) { return a == angle || b == angle; }

}  // namespace

// Returns half the view height at which the whole picture fits the screen. When the width is the
// tighter side, the height is scaled up to match: 1280 x 720 on a 1080 x 1920 screen has 0.84 <
// 2.67, so the result is 1280 * 1920 / 1080 * 0.5, about 1138. Otherwise it is half the picture's
// height. Width, height and screen width must not be zero.
double FitOrthographicSize(double width, double height, double screenWidth, double screenHeight) {
    if (screenWidth / width < screenHeight / height) {
        return width * screenHeight / screenWidth * 0.5;
    }
    return height * 0.5;
}

// Tries the requested device first, by list index if the text is a number and otherwise by exact
// name. A failed request sets notFound but still goes on to a default, so a device can be returned
// together with notFound.
std::optional<Engine::CameraDevice> ChooseDevice(const std::vector<Engine::CameraDevice>& devices,
                                                 const std::string& requestedDeviceName, bool requestedIsFrontFacing,
                                                 bool& notFound) {
    notFound = false;
    if (!requestedDeviceName.empty()) {
        if (const auto index = ParseIndex(requestedDeviceName)) {
            // A number outside the list is not tried as a name: with two devices, "5" goes
            // straight to notFound.
            if (*index >= 0 && *index < static_cast<int>(devices.size())) {
                return devices[static_cast<std::size_t>(*index)];
            }
        } else {
            for (const auto& device : devices) {
                if (device.name == requestedDeviceName) {
                    return device;
                }
            }
        }
        notFound = true;
    }
    for (const auto& device : devices) {
        if (!device.isColorAndDepth && device.isFrontFacing == requestedIsFrontFacing) {
            return device;
        }
    }
    if (devices.empty()) {
        return std::nullopt;
    }
    // Last resort: the first device, whichever way it faces and even if it is a colour-and-depth
    // one.
    return devices.front();
}

// OpenCV's flip code 1 mirrors left to right, 0 top to bottom, and -1 does both, which equals a
// half turn. An angle counts if either the camera's current rotation or the stored one has it.
void Flip(cv::Mat& rgbaMat, bool isFrontFacing, int cameraRotation, int storedRotation, bool flipVertical,
          bool flipHorizontal) {
    if (isFrontFacing) {
        if (EitherIs(cameraRotation, storedRotation, 0)) {
            cv::flip(rgbaMat, rgbaMat, 1);
        } else if (EitherIs(cameraRotation, storedRotation, 90)) {
            cv::flip(rgbaMat, rgbaMat, 0);
        }
        // Separate from the test above, so both can act when the two rotations differ: current 0
        // and stored 180 mirror left to right and then top to bottom.
        if (EitherIs(cameraRotation, storedRotation, 180)) {
            cv::flip(rgbaMat, rgbaMat, 0);
        } else if (EitherIs(cameraRotation, storedRotation, 270)) {
            cv::flip(rgbaMat, rgbaMat, 1);
        }
    } else if (EitherIs(cameraRotation, storedRotation, 180) || EitherIs(cameraRotation, storedRotation, 270)) {
        cv::flip(rgbaMat, rgbaMat, -1);
    }
    // The requested flips come on top of the correction and can cancel it: a front camera with
    // both rotations at 0 and flipHorizontal ends up as it was delivered.
    if (flipVertical && flipHorizontal) {
        cv::flip(rgbaMat, rgbaMat, -1);
    } else if (flipHorizontal) {
        cv::flip(rgbaMat, rgbaMat, 1);
    } else if (flipVertical) {
        cv::flip(rgbaMat, rgbaMat, 0);
    }
}

AbsDetect::~AbsDetect() {
    if (cameraTexture) {
        cameraTexture->Stop();
    }
}

void AbsDetect::Initialize() {
    // A call during a running start is ignored, while a call after a finished one restarts the
    // camera through _Initialize.
    if (isInitWaiting) {
        return;
    }
    // Front cameras start at 15 frames a second; the field keeps what was asked for.
    const int fps = requestedIsFrontFacing ? 15 : requestedFPS;
    _initRoutine = Engine::Coroutines::Start(*this, _Initialize(fps));
}

Engine::Task<> AbsDetect::_Initialize(int fps) {
    if (hasInitDone) {
        Dispose();
    }
    // Set after Dispose, because Dispose clears both flags.
    isInitWaiting = true;
    hasInitDone = false;

    if (!Engine::CameraPermission::IsGranted()) {
        isUserRequestingPermission = true;
        Engine::CameraPermission::Request();
        double elapsed = 0;
        // Waits until OnApplicationFocus clears the flag or just over a quarter of a second has
        // passed; at 0.1 s a frame it gives up after three frames. The permission is then checked
        // again, whichever ended the wait.
        while (isUserRequestingPermission) {
            if (elapsed > 0.25) {
                isUserRequestingPermission = false;
                break;
            }
            elapsed += Engine::Time::deltaTime;
            co_await Engine::NextFrame{};
        }
        if (!Engine::CameraPermission::IsGranted()) {
            // Each early exit has to clear this flag, otherwise later Initialize calls would
            // return at once.
            isInitWaiting = false;
            co_return;
        }
    }

    bool notFound = false;
    const auto device = ChooseDevice(Engine::Camera::Devices(), requestedDeviceName, requestedIsFrontFacing, notFound);
    // Only logged, since ChooseDevice may still have found a substitute.
    if (notFound) {
        std::string line = "Cannot find camera device ";
        line += requestedDeviceName;
        line += '.';
        AppLogger::Info(this, line);
    }
    if (!device) {
        AppLogger::Error(this, "Camera device does not exist.");
        isInitWaiting = false;
        co_return;
    }
    cameraDevice = *device;
    cameraTexture = std::make_unique<Engine::Camera>(cameraDevice, requestedWidth, requestedHeight, fps);
    cameraTexture->Play();

    // The size used for the matrix is read after this wait, from the camera itself and not from
    // the requested width and height.
    while (!cameraTexture->DidUpdateThisFrame()) {
        // A source that ended by itself (a file that cannot be read) will never deliver a frame.
        if (!cameraTexture->IsPlaying()) {
            AppLogger::Error(this, cameraTexture->Error());
            isInitWaiting = false;
            co_return;
        }
        co_await Engine::NextFrame{};
    }

    AppLogger::Info(this, "name:", cameraDevice.name, " width:", cameraTexture->Width(),
                    " height:", cameraTexture->Height(), " fps:", fps);
    AppLogger::Info(this, "videoRotationAngle:", cameraTexture->VideoRotationAngle(),
                    " videoVerticallyMirrored:", cameraTexture->VideoVerticallyMirrored(),
                    " isFrongFacing:", cameraDevice.isFrontFacing);
    // The matrix has to exist before hasInitDone lets LateUpdate copy into it.
    InitializeMat();
    isInitWaiting = false;
    hasInitDone = true;
    OnInited();
}

void AbsDetect::InitializeMat() {
    // cv::Mat takes rows before columns. The pixels are not initialised until the first frame is
    // copied in.
    rgbaMat = cv::Mat(cameraTexture->Height(), cameraTexture->Width(), CV_8UC4);
    texture.Resize(cameraTexture->Width(), cameraTexture->Height());
}

void AbsDetect::UpdateFMTFormView(double width, double height) {
    preview.scaleX = width;
    preview.scaleY = height;
    const int angle = cameraTexture ? cameraTexture->VideoRotationAngle() : 0;
    preview.eulerZ = angle == 90 || angle == 270 ? -angle : 0;
    // Flip compares this stored angle with the camera's current one.
    videoRotationAngle = angle;
    preview.orthographicSize = FitOrthographicSize(width, height, screenWidth, screenHeight);
}

// The coroutine is stopped first so that it cannot resume on a camera that is already gone.
// Calling this again is harmless, as each step copes with nothing being held.
void AbsDetect::Dispose() {
    if (_initRoutine != 0) {
        Engine::Coroutines::Stop(_initRoutine);
        _initRoutine = 0;
    }
    isInitWaiting = false;
    hasInitDone = false;
    if (cameraTexture) {
        cameraTexture->Stop();
        cameraTexture.reset();
    }
    rgbaMat.release();
    texture = Engine::Texture{};
}

// Uses the camera without a null check, because _Initialize calls it only after the first frame
// has arrived.
void AbsDetect::OnInited() {
    preview.scaleX = cameraTexture->Width();
    preview.scaleY = cameraTexture->Height();
    preview.eulerZ = 0;
    AppLogger::Info(this, "Screen.width ", screenWidth, " Screen.height ", screenHeight, " Screen.orientation ",
                    "Portrait");
    const int angle = cameraTexture->VideoRotationAngle();
    const bool sideways = angle == 90 || angle == 270;
    if (sideways) {
        preview.eulerZ = -angle;
    }
    videoRotationAngle = angle;
    // A sideways picture is fitted with its sides swapped: 1280 x 720 at 90 degrees counts as 720
    // x 1280, which on a 1080 x 1920 screen gives a size of 640.
    const double w = sideways ? preview.scaleY : preview.scaleX;
    const double h = sideways ? preview.scaleX : preview.scaleY;
    preview.orthographicSize = FitOrthographicSize(w, h, screenWidth, screenHeight);
}

// Stops the camera but keeps the object, the matrix and the texture; releasing them is left to
// Dispose.
void AbsDetect::StopCapture() {
    if (cameraTexture) {
        cameraTexture->Stop();
    }
}

void AbsDetect::PlayCapture() {
    if (cameraTexture) {
        cameraTexture->Play();
    }
}

void AbsDetect::PauseCapture() {
    if (cameraTexture) {
        cameraTexture->Pause();
    }
}

void AbsDetect::Flip() {
    if (rgbaMat.empty() || !cameraTexture) {
        return;
    }
    Detect::Flip(rgbaMat, cameraDevice.isFrontFacing, cameraTexture->VideoRotationAngle(), videoRotationAngle,
                 flipVertical, flipHorizontal);
}

// Regaining focus ends the permission wait in _Initialize early.
void AbsDetect::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && isUserRequestingPermission) {
        isUserRequestingPermission = false;
    }
}

void AbsDetect::Update() {
    if (cameraTexture) {
        cameraTexture->Update();
    }
}

// Frames arrive with their top row first, as the matrices expect: one copy each into the frame
// matrix and into the texture, with no flip.
void AbsDetect::LateUpdate() {
    // Without the last test the same frame would be copied and rendered again whenever the camera
    // is slower than the display.
    if (!hasInitDone || !cameraTexture || !cameraTexture->IsPlaying() || !cameraTexture->DidUpdateThisFrame()) {
        return;
    }
    const Engine::Texture& frame = cameraTexture->Frame();
    // The frame size can change while running. The buffers must follow before the copy, or the
    // rows would be written past the matrix's end.
    if (frame.width != rgbaMat.cols || frame.height != rgbaMat.rows) {
        InitializeMat();
    }
    // Four bytes a pixel, so a frame 1280 wide has rows of 5120 bytes.
    const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 4;
    for (int y = 0; y < frame.height; ++y) {
        std::memcpy(rgbaMat.ptr(y), frame.Row(y), rowBytes);
    }
    texture.pixels = frame.pixels;
    ++texture.version;
    // Called after both copies, so the matrix and the texture hold the same frame by then.
    UpdateRender();
}

void AbsDetect::OnDestroy() { Dispose(); }

}  // namespace quembry::Detect
