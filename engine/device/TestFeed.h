#pragma once

#include "engine/device/CameraDevice.h"
#include "engine/device/Texture.h"

#include <opencv2/core.hpp>

#include <string>

namespace Engine {

// A camera whose frames a test pushes in. A camera opened on `Device()` receives each pushed frame
// at its next Update, exactly as a captured frame, without any thread.
class TestFeed {
public:
    explicit TestFeed(std::string name, bool isFrontFacing = false);

    const CameraDevice& Device() const { return _device; }

    // `rgba` is RGBA (8UC4); the feed keeps a copy. Anything else is refused with false.
    bool Push(const cv::Mat& rgba);
    bool Push(const Texture& texture);

private:
    CameraDevice _device;
};

}  // namespace Engine
