/*
 * Checks the camera base class from choosing a device to delivering turned frames to a subclass.
 * The free functions are tested with tables; the component runs in an engine runtime with virtual
 * cameras whose frames the test pushes by hand. Initialize starts a wait that later ticks carry on
 * until a first frame, an error or a refused permission ends it. Camera list, permission and
 * logger are global state, so the fixture sets them up and puts them back around each test.
 */
#include "omr/detect/AbsDetect.h"
#include "omr/detect/AbsDetectUI.h"

#include "engine/core/Runtime.h"
#include "engine/device/CameraPermission.h"
#include "engine/device/TestFeed.h"
#include "framework/utils/AppLogger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quembry::Detect {
namespace {

using Engine::Camera;
using Engine::CameraDevice;
using Engine::TestFeed;
using Pleko::Utils::AppLogger;

CameraDevice Device(std::string name, bool front = false, bool depth = false) {
    CameraDevice device;
    device.name = std::move(name);
    device.isFrontFacing = front;
    device.isColorAndDepth = depth;
    return device;
}

TEST(ChooseDevice, RequestedDeviceThenFacingThenFirst) {
    // The depth camera comes first on purpose: choosing by facing must pass over it, so the plain
    // back camera wins although "depth" is not front-facing either.
    const std::vector<CameraDevice> devices = {Device("depth", false, true), Device("back"), Device("front", true)};
    struct Case {
        std::string requested;
        bool front;
        std::string chosen;
        bool notFound;
    };
    // A request may be an index or a name. "1" gives "back" even when the front is asked for, and
    // " 2 " is read as index 2 despite the spaces. "7", "-1" and "nope" match nothing, so notFound
    // is set and the facing decides.
    const std::vector<Case> cases = {
        {"", false, "back", false},       {"", true, "front", false},    {"1", true, "back", false},
        {"0", false, "depth", false},     {"7", false, "back", true},    {"-1", true, "front", true},
        {"front", false, "front", false}, {"nope", true, "front", true}, {" 2 ", false, "front", false},
    };
    for (const Case& c : cases) {
        bool notFound = false;
        const auto chosen = ChooseDevice(devices, c.requested, c.front, notFound);
        ASSERT_TRUE(chosen.has_value()) << c.requested;
        EXPECT_EQ(chosen->name, c.chosen) << "'" << c.requested << "'";
        EXPECT_EQ(notFound, c.notFound) << "'" << c.requested << "'";
    }
    bool notFound = false;
    // With no plain camera to match, the first device is taken even though it is a depth camera.
    // Just an empty list gives no result.
    EXPECT_EQ(ChooseDevice({Device("depth", false, true)}, "", true, notFound)->name, "depth") << "the first of all";
    EXPECT_FALSE(ChooseDevice({}, "", false, notFound).has_value());
}

TEST(FlipFrame, CorrectsFrontCamerasAndTurnedFramesThenAddsTheAskedFlips) {
    // 2 x 2 picture: 1 2 / 3 4 in the first channel.
    const auto picture = [] {
        cv::Mat m(2, 2, CV_8UC4, cv::Scalar::all(0));
        m.at<cv::Vec4b>(0, 0)[0] = 1;
        m.at<cv::Vec4b>(0, 1)[0] = 2;
        m.at<cv::Vec4b>(1, 0)[0] = 3;
        m.at<cv::Vec4b>(1, 1)[0] = 4;
        return m;
    };
    struct Case {
        bool front;
        int rotation;
        bool vertical, horizontal;
        // One corner is enough to tell the four outcomes apart, since the four pixels hold
        // different values.
        int topLeft;  // 1 unchanged, 2 mirrored left-right, 3 upside down, 4 both
    };
    // A back camera needs correction at 180 and 270 degrees, where both axes are turned. A front
    // camera is mirrored at 0 and 270 and turned upside down at 90 and 180. Requested flips come
    // on top: front at 0 with a horizontal flip is mirrored twice and ends unchanged.
    const std::vector<Case> cases = {
        {false, 0, false, false, 1},   {false, 90, false, false, 1}, {false, 180, false, false, 4},
        {false, 270, false, false, 4}, {true, 0, false, false, 2},   {true, 90, false, false, 3},
        {true, 180, false, false, 3},  {true, 270, false, false, 2}, {false, 0, true, false, 3},
        {false, 0, false, true, 2},    {false, 0, true, true, 4},    {true, 0, false, true, 1},
    };
    for (const Case& c : cases) {
        cv::Mat m = picture();
        Flip(m, c.front, c.rotation, c.rotation, c.vertical, c.horizontal);
        EXPECT_EQ(m.at<cv::Vec4b>(0, 0)[0], c.topLeft)
            << "front " << c.front << " rotation " << c.rotation << " v " << c.vertical << " h " << c.horizontal;
    }
}

TEST(FitOrthographicSize, ShowsTheWholeSurface) {
    // The screen allows 720 / 640 = 1.125 across and 1280 / 480 = 2.67 down. The smaller scale
    // decides, so the half height is 640 * 1280 / 720 / 2, about 568.9. In the second case the
    // height is the tighter side, giving 640 / 2 = 320.
    EXPECT_DOUBLE_EQ(FitOrthographicSize(640, 480, 720, 1280), 640.0 * 1280 / 720 * 0.5);  // narrow screen
    EXPECT_DOUBLE_EQ(FitOrthographicSize(480, 640, 1280, 720), 320.0);                     // wide screen
}

// Minimal subclass that counts render calls and remembers the brightness of the first pixel, which
// tells the test which pushed frame was rendered.
class Reader : public AbsDetect {
public:
    void UpdateRender() override {
        ++frames;
        lastLevel = rgbaMat.at<cv::Vec4b>(0, 0)[0];
    }
    int frames = 0;
    // Starts at -1, a value no 8-bit pixel can have, so it means that nothing was rendered yet.
    int lastLevel = -1;
};

class AbsDetectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Hides the machine's own cameras, so the device list holds just what a test adds.
        Camera::SetListSystemDevices(false);
        Camera::ClearVirtualDevices();
        AppLogger::SetEnabled(true);
        // The sink captures this fixture and writes into log, so it has to be removed before the
        // fixture is destroyed.
        AppLogger::SetSink([this](Pleko::Utils::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        Camera::ClearVirtualDevices();
        Camera::SetListSystemDevices(true);
        // The denial is global and would otherwise carry over into the next test.
        Engine::CameraPermission::SetDenied(false);
        AppLogger::SetSink({});
        AppLogger::SetEnabled(false);
    }
    // Searches for a piece of text, so tests do not depend on the rest of a log line.
    bool Logged(const std::string& text) const {
        for (const auto& line : log) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // The matrix takes rows before columns, so 48 and 64 give a picture 64 wide and 48 high.
    static cv::Mat FrameOf(int level) { return cv::Mat(48, 64, CV_8UC4, cv::Scalar(level, level, level, 255)); }

    // Members are destroyed in reverse order, so the runtime and its components go last. By then
    // TearDown has already detached the sink from log.
    Engine::Runtime rt;
    std::vector<std::string> log;
    TestFeed back{"back"};
    TestFeed front{"front", true};
};

// Follows one reader through its life: waiting, first frame, idle ticks, pause, resume and
// disposal.
TEST_F(AbsDetectTest, StartsOnTheFirstFrameAndRendersOnlyDeliveredFrames) {
    Camera::AddVirtualDevice(back.Device());
    Reader& reader = rt.CreateObject("reader").AddComponent<Reader>();
    reader.Initialize();
    EXPECT_TRUE(reader.IsInitWaiting());
    rt.Tick(1.0 / 30);
    EXPECT_TRUE(reader.IsInitWaiting()) << "no frame yet";

    back.Push(FrameOf(80));
    // The first frame both completes the start-up and is rendered in the same tick, hence the
    // count of 1 below.
    rt.Tick(1.0 / 30);
    ASSERT_TRUE(reader.HasInitDone());
    EXPECT_FALSE(reader.IsInitWaiting());
    EXPECT_TRUE(reader.CaptureIsRun());
    EXPECT_EQ(reader.RgbaMat().size(), cv::Size(64, 48));
    EXPECT_EQ(reader.CamTexture().width, 64);
    EXPECT_EQ(reader.Preview().scaleX, 64);
    EXPECT_EQ(reader.frames, 1);
    EXPECT_EQ(reader.lastLevel, 80);
    EXPECT_TRUE(Logged("name: back"));

    // A tick without a new frame must not render the old one again.
    rt.Tick(1.0 / 30);
    EXPECT_EQ(reader.frames, 1) << "no new frame, no render";
    back.Push(FrameOf(90));
    rt.Tick(1.0 / 30);
    EXPECT_EQ(reader.frames, 2);
    EXPECT_EQ(reader.lastLevel, 90);
    EXPECT_EQ(reader.CamTexture().pixels[0], 90);

    // The frame pushed during the pause is not rendered. After PlayCapture the next pushed frame
    // comes through, with level 110.
    reader.PauseCapture();
    back.Push(FrameOf(100));
    rt.Tick(1.0 / 30);
    EXPECT_EQ(reader.frames, 2) << "paused";
    reader.PlayCapture();
    back.Push(FrameOf(110));
    rt.Tick(1.0 / 30);
    EXPECT_EQ(reader.lastLevel, 110);

    reader.Dispose();
    EXPECT_FALSE(reader.HasInitDone());
    EXPECT_FALSE(reader.CaptureIsRun());
    EXPECT_TRUE(reader.RgbaMat().empty());
}

TEST_F(AbsDetectTest, FrontCameraStartsAtFifteenFramesAndKeepsTheRequest) {
    Camera::AddVirtualDevice(back.Device());
    Camera::AddVirtualDevice(front.Device());
    Reader& reader = rt.CreateObject("reader").AddComponent<Reader>();
    reader.requestedIsFrontFacing = true;
    reader.Initialize();
    ASSERT_NE(reader.GetCameraTexture(), nullptr);
    EXPECT_EQ(reader.GetCameraTexture()->Device().name, "front");
    // The camera is asked for 15 frames, while the public requestedFPS keeps its 30. A later
    // switch to another camera can therefore still use the caller's value.
    EXPECT_EQ(reader.GetCameraTexture()->RequestedFPS(), 15);
    EXPECT_EQ(reader.requestedFPS, 30);
}

TEST_F(AbsDetectTest, MissingRequestedDeviceIsLoggedAndAnotherIsTaken) {
    Camera::AddVirtualDevice(back.Device());
    Camera::AddVirtualDevice(front.Device());
    Reader& reader = rt.CreateObject("reader").AddComponent<Reader>();
    // Read as an index, 7 lies beyond the two devices. The reader logs this and goes on with the
    // default facing, the back camera.
    reader.requestedDeviceName = "7";
    reader.Initialize();
    EXPECT_TRUE(Logged("Cannot find camera device 7."));
    ASSERT_NE(reader.GetCameraTexture(), nullptr);
    EXPECT_EQ(reader.GetCameraTexture()->Device().name, "back");
}

TEST_F(AbsDetectTest, NoDeviceEndsTheStartUp) {
    Reader& reader = rt.CreateObject("reader").AddComponent<Reader>();
    reader.Initialize();
    // The wait must end here as well, or the reader would stay in its start-up with no camera to
    // deliver a frame.
    EXPECT_FALSE(reader.IsInitWaiting());
    EXPECT_EQ(reader.GetCameraTexture(), nullptr);
    EXPECT_TRUE(Logged("Camera device does not exist."));
}

TEST_F(AbsDetectTest, DeniedPermissionEndsTheStartUpSilentlyAfterAQuarterSecond) {
    Camera::AddVirtualDevice(back.Device());
    Engine::CameraPermission::SetDenied(true);
    Reader& reader = rt.CreateObject("reader").AddComponent<Reader>();
    reader.Initialize();
    EXPECT_TRUE(reader.IsUserRequestingPermission());
    // Three ticks leave 0.2 s on the wait, below the quarter second. Two more carry it past the
    // limit, and the start-up ends without a camera.
    for (int i = 0; i < 3; ++i) {
        rt.Tick(0.1);
    }
    EXPECT_TRUE(reader.IsInitWaiting()) << "0.2 s waited";
    rt.Tick(0.1);
    rt.Tick(0.1);
    EXPECT_FALSE(reader.IsInitWaiting());
    EXPECT_FALSE(reader.IsUserRequestingPermission());
    EXPECT_EQ(reader.GetCameraTexture(), nullptr);
}

TEST_F(AbsDetectTest, RegainedFocusEndsThePermissionWait) {
    Camera::AddVirtualDevice(back.Device());
    Engine::CameraPermission::SetDenied(true);
    Reader& reader = rt.CreateObject("reader").AddComponent<Reader>();
    reader.Initialize();
    // The permission has to change before the focus returns, because the regained focus is what
    // ends the wait and lets the start-up go on.
    Engine::CameraPermission::SetDenied(false);  // the user said yes
    reader.OnApplicationFocus(true);
    rt.Tick(0.01);
    ASSERT_NE(reader.GetCameraTexture(), nullptr);
    EXPECT_TRUE(reader.IsInitWaiting()) << "now waiting for the first frame";
}

TEST_F(AbsDetectTest, UnreadableCameraFileEndsTheStartUp) {
    Camera::AddVirtualDevice(Engine::FileCameraDevice("/nonexistent/missing.png"));
    Reader& reader = rt.CreateObject("reader").AddComponent<Reader>();
    reader.Initialize();
    ASSERT_NE(reader.GetCameraTexture(), nullptr);
    // The wait also returns true when the file cannot be read, so the following tick can pick up
    // the error. The camera object exists, but the start-up ends without success.
    ASSERT_TRUE(reader.GetCameraTexture()->WaitForFrame(std::chrono::seconds(10)));
    rt.Tick(0.01);
    EXPECT_FALSE(reader.IsInitWaiting());
    EXPECT_FALSE(reader.HasInitDone());
    EXPECT_TRUE(Logged("does not exist"));
}

TEST_F(AbsDetectTest, UserInterfaceVariantRestartsAndLaysOutItsElement) {
    Camera::AddVirtualDevice(back.Device());
    AbsDetectUI& reader = rt.CreateObject("reader").AddComponent<AbsDetectUI>();
    reader.Initialize();
    reader.Initialize();  // cancels the waiting start-up and begins again
    EXPECT_TRUE(reader.IsInitWaiting());
    back.Push(FrameOf(10));
    rt.Tick(0.01);
    ASSERT_TRUE(reader.HasInitDone());
    // The 64 x 48 picture is enlarged to a height of 640, so the width is 64 * 640 / 48 = 853.3,
    // kept as 853.
    EXPECT_EQ(reader.Preview().scaleX, 853);
    EXPECT_EQ(reader.Preview().scaleY, 640);
}

}  // namespace
}  // namespace quembry::Detect
