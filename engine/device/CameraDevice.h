#pragma once

#include <memory>
#include <string>

namespace Engine {

class FrameMailbox;

enum class CameraKind {
    Capture,   // a camera the operating system offers, opened through OpenCV by index
    File,      // an image, a video file or a folder of images, played as a camera
    TestFeed,  // frames pushed by a test
};

// One entry of the camera device list.
struct CameraDevice {
    std::string name;
    bool isFrontFacing = false;
    bool isColorAndDepth = false;
    CameraKind kind = CameraKind::Capture;
    int index = 0;                         // Capture: the OpenCV device index
    std::string path;                      // File: the image, video or folder
    std::shared_ptr<FrameMailbox> feed;    // TestFeed: where the test's frames arrive
    int videoRotationAngle = 0;            // degrees the frames are turned, as the device reports it
    bool videoVerticallyMirrored = false;
};

// The virtual device of `--camera FILE`: an image, a video file or a folder of images.
inline CameraDevice FileCameraDevice(const std::string& path) {
    CameraDevice device;
    device.name = path;
    device.kind = CameraKind::File;
    device.path = path;
    return device;
}

}  // namespace Engine
