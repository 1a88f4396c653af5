/*
 * Checks when a camera hands a new frame to its user, first with a feed that the test fills by
 * hand, then with a real capture thread reading a file. A frame passes from the source to the
 * camera and becomes visible when Update is called, so each check follows an Update. Play, Pause
 * and Stop decide which waiting frames still count. One test covers the device list, which is
 * shared static state.
 */
#include "engine/device/Camera.h"
#include "engine/device/TestFeed.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;
using Engine::Camera;
using Engine::CameraDevice;
using Engine::CameraKind;
using Engine::TestFeed;

namespace {

// All colour channels get the same level, so one byte is enough to tell frames apart. Note the
// order: cv::Mat takes the height first.
cv::Mat Frame(int level, int width = 8, int height = 6) {
    return cv::Mat(height, width, CV_8UC4, cv::Scalar(level, level, level, 255));
}

// Reads the first byte of the first pixel; at() throws if the camera has no frame yet.
int Level(const Camera& camera) { return camera.Frame().pixels.at(0); }

class FeedCameraTest : public ::testing::Test {
protected:
    // Must be declared before the camera, which is built from its device.
    TestFeed _feed{"feed"};
    Camera _camera{_feed.Device(), 640, 480, 30};
};

TEST_F(FeedCameraTest, NewFrameFlagIsSetOnlyInTheFrameStepThatTookAFrame) {
    _camera.Play();
    _camera.Update();
    EXPECT_FALSE(_camera.DidUpdateThisFrame());
    // The size comes from the frames received, not from the 640 by 480 asked for, so it is 0
    // before the first one and 10 by 4 below.
    EXPECT_EQ(_camera.Width(), 0);

    ASSERT_TRUE(_feed.Push(Frame(50, 10, 4)));
    _camera.Update();
    EXPECT_TRUE(_camera.DidUpdateThisFrame());
    EXPECT_EQ(_camera.Width(), 10);
    EXPECT_EQ(_camera.Height(), 4);
    EXPECT_EQ(Level(_camera), 50);

    _camera.Update();
    EXPECT_FALSE(_camera.DidUpdateThisFrame());
    EXPECT_EQ(Level(_camera), 50) << "the last frame stays readable";
}

TEST_F(FeedCameraTest, OnlyTheNewestOfSeveralFramesIsTaken) {
    _camera.Play();
    _feed.Push(Frame(10));
    _feed.Push(Frame(20));
    _feed.Push(Frame(30));
    // One Update takes level 30 and discards 10 and 20, so nothing is left over for the next
    // Update.
    _camera.Update();
    EXPECT_TRUE(_camera.DidUpdateThisFrame());
    EXPECT_EQ(Level(_camera), 30);
    _camera.Update();
    EXPECT_FALSE(_camera.DidUpdateThisFrame());
}

TEST_F(FeedCameraTest, PauseHoldsFramesBackAndPlayDropsTheStaleOne) {
    _feed.Push(Frame(5));
    _camera.Play();
    _camera.Update();
    EXPECT_FALSE(_camera.DidUpdateThisFrame()) << "a frame pushed before Play is stale";

    _camera.Pause();
    EXPECT_FALSE(_camera.IsPlaying());
    // Held back during the pause and not kept for later: after Play, the level must come from the
    // frame pushed next.
    _feed.Push(Frame(60));
    _camera.Update();
    EXPECT_FALSE(_camera.DidUpdateThisFrame());

    _camera.Play();
    _camera.Update();
    EXPECT_FALSE(_camera.DidUpdateThisFrame()) << "the frame from the pause is dropped";
    _feed.Push(Frame(70));
    _camera.Update();
    EXPECT_TRUE(_camera.DidUpdateThisFrame());
    EXPECT_EQ(Level(_camera), 70);
}

TEST_F(FeedCameraTest, StopEndsDeliveryUntilPlayedAgain) {
    _camera.Play();
    _feed.Push(Frame(40));
    // The frame pushed just before was never taken by an Update, and Stop keeps it from being
    // delivered.
    _camera.Stop();
    EXPECT_FALSE(_camera.IsPlaying());
    _camera.Update();
    EXPECT_FALSE(_camera.DidUpdateThisFrame());

    _camera.Play();
    EXPECT_TRUE(_camera.IsPlaying());
    _feed.Push(Frame(45));
    _camera.Update();
    EXPECT_TRUE(_camera.DidUpdateThisFrame());
    EXPECT_EQ(Level(_camera), 45);
}

TEST_F(FeedCameraTest, FeedRefusesFramesThatAreNotRgba) {
    // Three channels, an empty matrix and an empty texture are each turned down through the return
    // value.
    EXPECT_FALSE(_feed.Push(cv::Mat(4, 4, CV_8UC3)));
    EXPECT_FALSE(_feed.Push(cv::Mat()));
    EXPECT_FALSE(_feed.Push(Engine::Texture{}));
}

TEST(CameraDevicesTest, VirtualDevicesComeFirstInTheOrderAdded) {
    // Cameras attached to the machine would change the count expected below.
    Camera::SetListSystemDevices(false);
    // The list is static and may still hold devices from elsewhere in the same process.
    Camera::ClearVirtualDevices();
    CameraDevice file;
    file.name = "sheet.png";
    file.kind = CameraKind::File;
    file.path = "sheet.png";
    // The second argument marks the feed as front facing, which is checked on the listed device.
    TestFeed feed("front feed", true);
    Camera::AddVirtualDevice(file);
    Camera::AddVirtualDevice(feed.Device());
    const auto devices = Camera::Devices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, "sheet.png");
    EXPECT_EQ(devices[1].name, "front feed");
    EXPECT_TRUE(devices[1].isFrontFacing);
    Camera::ClearVirtualDevices();
    EXPECT_TRUE(Camera::Devices().empty());
}

class FileCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder a test: CTest runs the tests of this suite side by side.
        _dir = fs::path(QUEMBRY_BINARY_DIR) / "tmp" / "FileCameraTest" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    static CameraDevice FileDevice(const fs::path& path) { return Engine::FileCameraDevice(path.string()); }

    fs::path _dir;
};

// The capture thread is real here; the test waits for its frame on a condition with a bound.
TEST_F(FileCameraTest, ImageFileArrivesThroughTheCaptureThread) {
    const fs::path path = _dir / "frame.png";
    // Green, in OpenCV's BGR order, with 48 rows and 64 columns, hence width 64 and height 48
    // below.
    cv::imwrite(path.string(), cv::Mat(48, 64, CV_8UC3, cv::Scalar(0, 255, 0)));
    Camera camera(FileDevice(path), 640, 480, 30);
    camera.Play();
    ASSERT_TRUE(camera.WaitForFrame(std::chrono::seconds(10)));
    // Waiting only tells that something has arrived; Update is what makes it the current frame.
    camera.Update();
    EXPECT_TRUE(camera.DidUpdateThisFrame());
    EXPECT_EQ(camera.Width(), 64);
    EXPECT_EQ(camera.Height(), 48);
    // Index 1 is the green byte of the first RGBA pixel. PNG is lossless, so it is exactly 255.
    EXPECT_EQ(camera.Frame().pixels[1], 255);
    EXPECT_TRUE(camera.Error().empty());
    camera.Pause();
    camera.Play();
    camera.Stop();
    EXPECT_FALSE(camera.IsPlaying());
}

TEST_F(FileCameraTest, UnreadableFileStopsCaptureWithAReason) {
    Camera camera(FileDevice(_dir / "nothing-here.png"), 640, 480, 30);
    camera.Play();
    // The wait also ends with true when capture fails, so true alone does not mean a picture.
    // After Update, the error text and the playing flag tell the two apart.
    ASSERT_TRUE(camera.WaitForFrame(std::chrono::seconds(10)));
    camera.Update();
    EXPECT_FALSE(camera.DidUpdateThisFrame());
    EXPECT_FALSE(camera.IsPlaying());
    EXPECT_NE(camera.Error().find("does not exist"), std::string::npos) << camera.Error();
}

}  // namespace
