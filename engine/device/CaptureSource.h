/*
 * Declares the live camera source. Read waits for the device itself, so NeedsPacing is false and
 * the capture thread adds no delay of its own between frames.
 */
#pragma once

#include "engine/device/FrameSource.h"

#include <opencv2/videoio.hpp>

namespace Engine {

// A camera of the operating system, through OpenCV.
class CaptureSource : public FrameSource {
public:
    CaptureSource(int index, int requestedWidth, int requestedHeight, int requestedFPS);

    bool Open(std::string& error) override;
    bool Read(cv::Mat& rgba, std::string& error) override;
    bool NeedsPacing() const override { return false; }

private:
    int _index;
    int _width;
    int _height;
    int _fps;
    cv::VideoCapture _capture;
    cv::Mat _frame;
};

}  // namespace Engine
