/*
 * Turns a path into an endless run of RGBA frames. Open picks one of three modes and fills the
 * matching member: _files for a folder, _image for a picture, _video for the rest. Read chooses by
 * which of them is filled, so Open must succeed first. Pictures and video frames both go through
 * ToRgba, whose empty result means failure.
 */
#include "engine/device/FileSource.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Engine {

namespace {

bool IsImageName(const std::filesystem::path& path) {
    static const std::array<std::string, 8> kinds = {".png", ".jpg", ".jpeg", ".bmp", ".tif", ".tiff", ".webp", ".pgm"};
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::find(kinds.begin(), kinds.end(), ext) != kinds.end();
}

cv::Mat ReadImage(const std::string& path) {
    // IMREAD_UNCHANGED keeps the stored depth, so a 16-bit picture is turned away by ToRgba and
    // counts as unreadable.
    return ToRgba(cv::imread(path, cv::IMREAD_UNCHANGED));
}

}  // namespace

cv::Mat ToRgba(const cv::Mat& picture) {
    if (picture.empty() || picture.depth() != CV_8U) {
        return {};
    }
    cv::Mat rgba;
    switch (picture.channels()) {
    case 1: cv::cvtColor(picture, rgba, cv::COLOR_GRAY2RGBA); break;
    case 3: cv::cvtColor(picture, rgba, cv::COLOR_BGR2RGBA); break;
    case 4: cv::cvtColor(picture, rgba, cv::COLOR_BGRA2RGBA); break;
    default: return {};
    }
    return rgba;
}

FileSource::FileSource(std::string path) : _path(std::move(path)) {}

bool FileSource::Open(std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Read goes by what is filled, so anything left from an earlier Open could win over the new
    // mode.
    _image.release();
    _video.release();
    _files.clear();
    _next = 0;
    if (!fs::exists(_path, ec)) {
        error = "Camera file does not exist: " + _path;
        return false;
    }
    if (fs::is_directory(_path, ec)) {
        for (const auto& entry : fs::directory_iterator(_path, ec)) {
            if (entry.is_regular_file(ec) && IsImageName(entry.path())) {
                _files.push_back(entry.path().string());
            }
        }
        // Plain string order: "10.png" plays before "2.png" unless the numbers are padded with
        // zeros.
        std::sort(_files.begin(), _files.end());
        if (_files.empty()) {
            error = "Camera folder holds no images: " + _path;
            return false;
        }
        return true;
    }
    if (IsImageName(_path)) {
        _image = ReadImage(_path);
        if (_image.empty()) {
            error = "Camera image cannot be read: " + _path;
            return false;
        }
        return true;
    }
    if (_video.open(_path, cv::CAP_FFMPEG) && _video.isOpened()) {
        return true;
    }
    error = "Camera file is neither an image nor a video: " + _path;
    return false;
}

bool FileSource::Read(cv::Mat& rgba, std::string& error) {
    if (!_image.empty()) {
        // Shares the pixels of _image instead of copying them, so whoever receives the frame must
        // not write into it.
        rgba = _image;
        return true;
    }
    if (_video.isOpened()) {
        return ReadVideo(rgba, error);
    }
    if (!_files.empty()) {
        return ReadFolder(rgba, error);
    }
    error = "Camera file is not open: " + _path;
    return false;
}

bool FileSource::ReadVideo(cv::Mat& rgba, std::string& error) {
    cv::Mat frame;
    if (!_video.read(frame)) {
        // A failed read is taken as the end of the video: go back to frame 0 and try once more. A
        // second failure is an error.
        _video.set(cv::CAP_PROP_POS_FRAMES, 0);
        if (!_video.read(frame)) {
            error = "Camera video gives no frames: " + _path;
            return false;
        }
    }
    rgba = ToRgba(frame);
    if (rgba.empty()) {
        error = "Camera video gives frames of an unknown kind: " + _path;
        return false;
    }
    return true;
}

bool FileSource::ReadFolder(cv::Mat& rgba, std::string& error) {
    // An unreadable file is passed over, so one bad picture does not stop the others.
    for (std::size_t tried = 0; tried < _files.size(); ++tried) {
        const std::string& file = _files[_next];
        // Moved on before the file is read, so a bad file is not retried straight away. With three
        // files and _next at 2, the loop tries 2, 0, 1.
        _next = (_next + 1) % _files.size();
        rgba = ReadImage(file);
        if (!rgba.empty()) {
            return true;
        }
    }
    error = "Camera folder holds no readable image: " + _path;
    return false;
}

}  // namespace Engine
