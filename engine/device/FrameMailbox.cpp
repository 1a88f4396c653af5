/*
 * Holds one frame and one error under a single mutex, with _fresh telling whether the frame is
 * still untaken. Post and PostError fill them and wake WaitForFrame after unlocking, so the woken
 * thread does not run into a held lock.
 */
#include "engine/device/FrameMailbox.h"

#include <utility>

namespace Engine {

void FrameMailbox::Post(cv::Mat frame) {
    {
        std::lock_guard lock(_mutex);
        _frame = std::move(frame);
        _fresh = true;
    }
    _arrived.notify_all();
}

void FrameMailbox::PostError(std::string error) {
    {
        std::lock_guard lock(_mutex);
        _error = std::move(error);
    }
    _arrived.notify_all();
}

bool FrameMailbox::Take(cv::Mat& frame) {
    std::lock_guard lock(_mutex);
    if (!_fresh) {
        return false;
    }
    frame = std::move(_frame);
    _frame = cv::Mat();
    _fresh = false;
    return true;
}

std::string FrameMailbox::TakeError() {
    std::lock_guard lock(_mutex);
    return std::exchange(_error, {});
}

// An error that is waiting stays, so Update still learns of it.
void FrameMailbox::Clear() {
    std::lock_guard lock(_mutex);
    _frame = cv::Mat();
    _fresh = false;
}

bool FrameMailbox::WaitForFrame(std::chrono::milliseconds bound) {
    std::unique_lock lock(_mutex);
    return _arrived.wait_for(lock, bound, [this] { return _fresh || !_error.empty(); });
}

}  // namespace Engine
