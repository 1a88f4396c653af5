#pragma once

#include "engine/device/FrameSource.h"

#include <opencv2/videoio.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

// Plays a file as a camera: a still image gives the same frame again and again, a video file plays
// its frames and starts over at the end, a folder plays its images in name order and starts over.
class FileSource : public FrameSource {
public:
    explicit FileSource(std::string path);

    bool Open(std::string& error) override;
    bool Read(cv::Mat& rgba, std::string& error) override;
    bool NeedsPacing() const override { return true; }

    // The folder's image files in play order (empty for a single file).
    const std::vector<std::string>& Files() const { return _files; }

private:
    bool ReadVideo(cv::Mat& rgba, std::string& error);
    bool ReadFolder(cv::Mat& rgba, std::string& error);

    std::string _path;
    cv::Mat _image;
    cv::VideoCapture _video;
    std::vector<std::string> _files;
    std::size_t _next = 0;
};

// A BGR, grey or BGRA picture as read by OpenCV, as RGBA; an empty matrix for anything else.
cv::Mat ToRgba(const cv::Mat& picture);

}  // namespace Engine
