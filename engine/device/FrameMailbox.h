#pragma once

#include <opencv2/core.hpp>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace Engine {

// Hands the newest frame from a capture thread to the main thread. The producer replaces a frame
// the main thread has not taken yet (only the newest one matters), so a slow frame never queues up.
class FrameMailbox {
public:
    // Any thread. `frame` is RGBA (8UC4); the mailbox keeps it until taken or replaced.
    void Post(cv::Mat frame);
    // Any thread: the source failed; the main thread reads the text once.
    void PostError(std::string error);

    // Main thread: true and the frame when one arrived since the last Take.
    bool Take(cv::Mat& frame);
    // Main thread: the error posted since the last call, or empty.
    std::string TakeError();
    // Drops an untaken frame (a frame from before a pause is stale).
    void Clear();

    // Waits until a frame or an error is waiting, at most `bound`; true when one is.
    bool WaitForFrame(std::chrono::milliseconds bound);

private:
    std::mutex _mutex;
    std::condition_variable _arrived;
    cv::Mat _frame;
    bool _fresh = false;
    std::string _error;
};

}  // namespace Engine
