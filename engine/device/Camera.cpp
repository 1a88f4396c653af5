/*
 * Lists the cameras and carries frames from a capture thread to the main thread. Run opens a
 * FrameSource on that thread and posts its frames, or the error that ended it, to the mailbox;
 * Update takes them out and copies the pixels into _frame. Play, Pause and Stop steer the thread
 * through _paused and _stopping, which _controlMutex guards while it runs. A test feed brings its
 * own mailbox and starts no thread.
 */
#include "engine/device/Camera.h"

#include "engine/device/CaptureSource.h"
#include "engine/device/FileSource.h"
#include "engine/device/FrameMailbox.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace Engine {

namespace {

std::vector<CameraDevice>& VirtualDevices() {
    static std::vector<CameraDevice> devices;
    return devices;
}

bool& ListSystemDevices() {
    static bool list = true;
    return list;
}

// The name the driver gives a video node ("Integrated Camera"), or the node's path.
std::string NodeName(const std::filesystem::path& node) {
    std::ifstream file("/sys/class/video4linux/" + node.filename().string() + "/name");
    std::string name;
    if (std::getline(file, name) && !name.empty()) {
        return name;
    }
    return node.string();
}

// The video nodes of the system, by number; opening them is left to Play.
std::vector<CameraDevice> SystemDevices() {
    std::vector<CameraDevice> devices;
    std::error_code ec;
    // Passing ec makes a /dev that cannot be opened give an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
        const std::string name = entry.path().filename().string();
        // The size test turns away a bare "video": all_of holds for an empty range, and stoi would
        // throw on the empty rest.
        if (name.rfind("video", 0) != 0 || name.size() == 5 ||
            !std::all_of(name.begin() + 5, name.end(), [](unsigned char c) { return std::isdigit(c); })) {
            continue;
        }
        CameraDevice device;
        device.name = NodeName(entry.path());
        device.index = std::stoi(name.substr(5));
        devices.push_back(device);
    }
    // Directory order is unspecified. Sorting by number also puts video2 before video10, which
    // sorting by name would not.
    std::sort(devices.begin(), devices.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    return devices;
}

}  // namespace

std::vector<CameraDevice> Camera::Devices() {
    std::vector<CameraDevice> devices = VirtualDevices();
    if (ListSystemDevices()) {
        for (auto& device : SystemDevices()) {
            devices.push_back(std::move(device));
        }
    }
    return devices;
}

void Camera::AddVirtualDevice(CameraDevice device) { VirtualDevices().push_back(std::move(device)); }

void Camera::ClearVirtualDevices() { VirtualDevices().clear(); }

void Camera::SetListSystemDevices(bool list) { ListSystemDevices() = list; }

void Camera::UseOnly(CameraDevice device) {
    SetListSystemDevices(false);
    ClearVirtualDevices();
    AddVirtualDevice(std::move(device));
}

Camera::Camera(CameraDevice device, int requestedWidth, int requestedHeight, int requestedFPS)
    : _device(std::move(device)),
      _requestedWidth(requestedWidth),
      _requestedHeight(requestedHeight),
      _requestedFPS(requestedFPS) {}

// The thread uses this object's members, so it has to be joined before they are destroyed.
Camera::~Camera() { StopThread(); }

void Camera::Play() {
    if (_state == State::Playing) {
        return;
    }
    if (_state == State::Paused) {
        // Cleared before the thread is let go, so that the first frame after resuming is not the
        // one dropped.
        _mailbox->Clear();
        {
            std::lock_guard lock(_controlMutex);
            _paused = false;
        }
        _control.notify_all();
        _state = State::Playing;
        return;
    }
    _error.clear();
    if (_device.kind == CameraKind::TestFeed) {
        if (!_device.feed) {
            _error = "Camera test feed has no mailbox: " + _device.name;
            return;
        }
        _mailbox = _device.feed;
        _mailbox->Clear();
    } else {
        // A new mailbox for each start, so no frame or error of an earlier run turns up in this
        // one.
        _mailbox = std::make_shared<FrameMailbox>();
        StartThread();
    }
    _state = State::Playing;
}

void Camera::Pause() {
    if (_state != State::Playing) {
        return;
    }
    {
        std::lock_guard lock(_controlMutex);
        _paused = true;
    }
    _state = State::Paused;
    _didUpdateThisFrame = false;
}

void Camera::Stop() {
    StopThread();
    _state = State::Stopped;
    _didUpdateThisFrame = false;
}

void Camera::Update() {
    _didUpdateThisFrame = false;
    if (_state != State::Playing) {
        return;
    }
    cv::Mat frame;
    // Take empties the mailbox before the type is tested, so a frame that is not 8-bit with four
    // channels is dropped.
    if (_mailbox->Take(frame) && frame.type() == CV_8UC4) {
        if (_frame.width != frame.cols || _frame.height != frame.rows) {
            _frame.Resize(frame.cols, frame.rows);
        }
        const std::size_t rowBytes = static_cast<std::size_t>(frame.cols) * 4;
        for (int y = 0; y < frame.rows; ++y) {
            std::memcpy(_frame.Row(y), frame.ptr(y), rowBytes);
        }
        ++_frame.version;
        _didUpdateThisFrame = true;
    }
    // Looked at after the frame, so a last frame posted before the failure is still delivered.
    // Stop leaves _error alone, and it stays readable until the next start.
    std::string error = _mailbox->TakeError();
    if (!error.empty()) {
        _error = std::move(error);
        Stop();
    }
}

bool Camera::WaitForFrame(std::chrono::milliseconds bound) {
    return _mailbox && _mailbox->WaitForFrame(bound);
}

std::unique_ptr<FrameSource> Camera::MakeSource() const {
    if (_device.kind == CameraKind::File) {
        return std::make_unique<FileSource>(_device.path);
    }
    return std::make_unique<CaptureSource>(_device.index, _requestedWidth, _requestedHeight, _requestedFPS);
}

void Camera::StartThread() {
    // Reset before the thread exists, so no lock is needed. A _stopping left true by the last
    // StopThread would end the new thread at once.
    _paused = false;
    _stopping = false;
    _thread = std::thread([this, source = MakeSource()] { Run(*source); });
}

void Camera::StopThread() {
    if (!_thread.joinable()) {
        return;
    }
    {
        std::lock_guard lock(_controlMutex);
        _stopping = true;
    }
    _control.notify_all();
    // Joined with the mutex released, because the thread needs it to wake up and see _stopping.
    _thread.join();
}

// Capture thread. Talks to the main thread only through the mailbox and the control flags.
void Camera::Run(FrameSource& source) {
    std::string error;
    if (!source.Open(error)) {
        _mailbox->PostError(error);
        return;
    }
    // At 30 frames per second this is 1,000,000 / 30 = 33,333 microseconds. A rate of 0 or less
    // counts as 1, which avoids a division by zero.
    const auto period = std::chrono::microseconds(1'000'000 / std::max(1, _requestedFPS));
    auto next = std::chrono::steady_clock::now();
    while (true) {
        if (WaitWhilePaused()) {
            next = std::chrono::steady_clock::now();
        }
        {
            std::lock_guard lock(_controlMutex);
            if (_stopping) {
                return;
            }
        }
        cv::Mat frame;
        if (!source.Read(frame, error)) {
            _mailbox->PostError(error);
            return;
        }
        _mailbox->Post(std::move(frame));
        if (source.NeedsPacing()) {
            // Counted from the last deadline and not from now, so time spent in Read comes out of
            // the wait.
            next += period;
            std::unique_lock lock(_controlMutex);
            // Waiting on the condition variable lets StopThread cut the pause between frames
            // short.
            if (_control.wait_until(lock, next, [this] { return _stopping; })) {
                return;
            }
            // A frame step that fell far behind does not make the source race to catch up.
            next = std::max(next, std::chrono::steady_clock::now() - period);
        }
    }
}

// True when it really waited, which tells Run to restart its schedule. _stopping ends the wait
// too, so a paused camera can be stopped.
bool Camera::WaitWhilePaused() {
    std::unique_lock lock(_controlMutex);
    if (!_paused || _stopping) {
        return false;
    }
    _control.wait(lock, [this] { return !_paused || _stopping; });
    return true;
}

}  // namespace Engine
