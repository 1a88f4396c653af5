#pragma once

#include <opencv2/core.hpp>

#include <string>

namespace Engine {

// Where a camera's frames come from. Runs on the capture thread only.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // False with `error` set when the source cannot deliver frames.
    virtual bool Open(std::string& error) = 0;
    // The next frame, RGBA (8UC4). False with `error` set when no frame can be had any more.
    virtual bool Read(cv::Mat& rgba, std::string& error) = 0;
    // True for sources that return at once (files): the capture thread paces them to the frame
    // rate. A live camera blocks in Read until its next frame.
    virtual bool NeedsPacing() const = 0;
};

}  // namespace Engine
