/*
 * Reads a system camera through OpenCV's V4L2 backend and hands out RGBA frames. Open must succeed
 * before Read, and both put the device index in their error text so that the failing camera can be
 * told apart.
 */
#include "engine/device/CaptureSource.h"

#include "engine/device/FileSource.h"

#include <string>

namespace Engine {

CaptureSource::CaptureSource(int index, int requestedWidth, int requestedHeight, int requestedFPS)
    : _index(index), _width(requestedWidth), _height(requestedHeight), _fps(requestedFPS) {}

bool CaptureSource::Open(std::string& error) {
    if (!_capture.open(_index, cv::CAP_V4L2) || !_capture.isOpened()) {
        error = "Camera device cannot be opened: " + std::to_string(_index);
        return false;
    }
    // The device picks the nearest size and rate it offers; the frames tell what it chose.
    _capture.set(cv::CAP_PROP_FRAME_WIDTH, _width);
    _capture.set(cv::CAP_PROP_FRAME_HEIGHT, _height);
    _capture.set(cv::CAP_PROP_FPS, _fps);
    return true;
}

bool CaptureSource::Read(cv::Mat& rgba, std::string& error) {
    if (!_capture.read(_frame)) {
        error = "Camera device stopped giving frames: " + std::to_string(_index);
        return false;
    }
    // ToRgba fills a new matrix, so the next read can overwrite _frame while the main thread still
    // holds this one.
    rgba = ToRgba(_frame);
    if (rgba.empty()) {
        error = "Camera device gives frames of an unknown kind: " + std::to_string(_index);
        return false;
    }
    return true;
}

}  // namespace Engine
