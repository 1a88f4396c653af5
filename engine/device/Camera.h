#pragma once

#include "engine/device/CameraDevice.h"
#include "engine/device/Texture.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

class FrameMailbox;
class FrameSource;

// A running camera. Frames are captured on a thread of the camera's own and the newest one is taken
// over by `Update`, which the frame loop calls once per frame on the main thread; everything else
// is main-thread only. A test-feed device has no thread: its pushed frames arrive at `Update`.
class Camera {
public:
    // The device list: the virtual devices (a `--camera FILE`, test feeds) first, then the cameras
    // the system offers.
    static std::vector<CameraDevice> Devices();
    static void AddVirtualDevice(CameraDevice device);
    static void ClearVirtualDevices();
    // Tests switch the system cameras off so that the list is the same on every machine.
    static void SetListSystemDevices(bool list);
    // The list holds `device` and nothing else: how the offline readers and the tests drive a reader.
    static void UseOnly(CameraDevice device);

    Camera(CameraDevice device, int requestedWidth, int requestedHeight, int requestedFPS);
    ~Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // Starts capture, or resumes it after Pause. A stale frame from before a pause is dropped.
    void Play();
    // Holds capture where it is (a video resumes at the same place); no frames arrive.
    void Pause();
    // Ends capture; a later Play starts the source from its beginning.
    void Stop();

    // Main thread, once per frame: takes the newest frame into `Frame()` and sets the new-frame flag.
    void Update();

    bool IsPlaying() const { return _state == State::Playing; }
    // True when a new frame was taken by this frame's Update.
    bool DidUpdateThisFrame() const { return _didUpdateThisFrame; }
    // The frame size, known from the first frame on (0 before).
    int Width() const { return _frame.width; }
    int Height() const { return _frame.height; }
    int RequestedWidth() const { return _requestedWidth; }
    int RequestedHeight() const { return _requestedHeight; }
    int RequestedFPS() const { return _requestedFPS; }
    int VideoRotationAngle() const { return _device.videoRotationAngle; }
    bool VideoVerticallyMirrored() const { return _device.videoVerticallyMirrored; }
    const CameraDevice& Device() const { return _device; }
    // The newest frame, RGBA, rows top first.
    const Texture& Frame() const { return _frame; }
    // Why capture ended, when it ended by itself (a file that cannot be read, a device that stopped).
    const std::string& Error() const { return _error; }

    // Blocks until a frame (or an error) is waiting for Update, at most `bound`. For tools and
    // tests that drive frames faster than real time.
    bool WaitForFrame(std::chrono::milliseconds bound);

private:
    enum class State { Stopped, Playing, Paused };

    std::unique_ptr<FrameSource> MakeSource() const;
    void StartThread();
    void StopThread();
    void Run(FrameSource& source);
    bool WaitWhilePaused();

    CameraDevice _device;
    int _requestedWidth;
    int _requestedHeight;
    int _requestedFPS;
    State _state = State::Stopped;
    bool _didUpdateThisFrame = false;
    Texture _frame;
    std::string _error;
    std::shared_ptr<FrameMailbox> _mailbox;

    // Shared with the capture thread.
    std::thread _thread;
    std::mutex _controlMutex;
    std::condition_variable _control;
    bool _paused = false;
    bool _stopping = false;
};

}  // namespace Engine
