/*
 * Reads frames from image files, folders and a video made on the spot, and checks that each
 * arrives as RGBA and in the expected order. Every test writes its material into its own folder,
 * opens a source on it and then reads frame by frame. Pictures have a single grey level, so the
 * sequence of levels shows which frame was delivered. Errors are split between Open and Read,
 * depending on when the problem can be noticed.
 */
#include "engine/device/FileSource.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Engine::FileSource;

namespace {

class FileSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::path(QUEMBRY_BINARY_DIR) / "tmp" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an interrupted run may have left, since extra files would change the folder
        // tests.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // A small picture of one grey level, written as BGR; the level tells the frames apart.
    std::string WriteImage(const std::string& name, int level) {
        const std::string path = (_dir / name).string();
        cv::imwrite(path, cv::Mat(6, 8, CV_8UC3, cv::Scalar(level, level, level)));
        return path;
    }

    // Takes the red byte, which equals the grey level because all three colours are the same.
    static int Level(const cv::Mat& rgba) { return rgba.at<cv::Vec4b>(0, 0)[0]; }

    std::vector<int> Play(FileSource& source, int frames) {
        std::vector<int> levels;
        for (int i = 0; i < frames; ++i) {
            cv::Mat frame;
            std::string error;
            EXPECT_TRUE(source.Read(frame, error)) << error;
            EXPECT_EQ(frame.type(), CV_8UC4);
            // An empty frame is noted as -1, as reading a pixel from it would be invalid.
            levels.push_back(frame.empty() ? -1 : Level(frame));
        }
        return levels;
    }

    fs::path _dir;
};

TEST_F(FileSourceTest, ImageGivesTheSameRgbaFrameEveryTime) {
    const std::string path = (_dir / "red.png").string();
    cv::imwrite(path, cv::Mat(4, 5, CV_8UC3, cv::Scalar(0, 0, 255)));  // BGR red
    FileSource source(path);
    std::string error;
    ASSERT_TRUE(source.Open(error)) << error;
    for (int i = 0; i < 3; ++i) {
        cv::Mat frame;
        ASSERT_TRUE(source.Read(frame, error));
        // cv::Size gives the width first, while the matrix above was made with 4 rows and 5
        // columns.
        ASSERT_EQ(frame.size(), cv::Size(5, 4));
        // Red has moved from the third byte to the first and an opaque alpha was added.
        EXPECT_EQ(frame.at<cv::Vec4b>(2, 3), cv::Vec4b(255, 0, 0, 255));
    }
}

TEST_F(FileSourceTest, FolderPlaysImagesInNameOrderAndLoops) {
    WriteImage("b.png", 20);
    WriteImage("a.png", 10);
    WriteImage("c.jpg", 30);
    std::ofstream(_dir / "notes.txt") << "not a picture";
    std::ofstream(_dir / "broken.png") << "not a png either";
    FileSource source(_dir.string());
    std::string error;
    ASSERT_TRUE(source.Open(error)) << error;
    // Three good pictures and broken.png count, the text file does not. Opening a folder therefore
    // does not sort out pictures that cannot be decoded.
    EXPECT_EQ(source.Files().size(), 4u);
    const std::vector<int> levels = Play(source, 5);
    // broken.png sorts between b and c and is passed over.
    EXPECT_EQ(levels[0], 10);
    EXPECT_EQ(levels[1], 20);
    // JPEG is lossy, so its level may be off slightly; the PNG levels must match exactly.
    EXPECT_NEAR(levels[2], 30, 2);
    // The fourth read is back at a.png, so the loop has three pictures and not four.
    EXPECT_EQ(levels[3], 10);
    EXPECT_EQ(levels[4], 20);
}

TEST_F(FileSourceTest, VideoPlaysItsFramesAndStartsOver) {
    const std::string path = (_dir / "clip.avi").string();
    cv::VideoWriter writer(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 10, cv::Size(16, 16));
    ASSERT_TRUE(writer.isOpened());
    for (int level : {40, 120, 200}) {
        writer.write(cv::Mat(16, 16, CV_8UC3, cv::Scalar(level, level, level)));
    }
    // Finishes the file; before this it may be incomplete on disk.
    writer.release();
    FileSource source(path);
    std::string error;
    ASSERT_TRUE(source.Open(error)) << error;
    // One read more than there are frames, so the last must be the first frame again.
    const std::vector<int> levels = Play(source, 4);
    const std::vector<int> expected = {40, 120, 200, 40};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Motion JPEG is lossy too. The levels lie 80 apart, so a tolerance of 8 cannot confuse
        // two frames.
        EXPECT_NEAR(levels[i], expected[i], 8) << "frame " << i;
    }
}

TEST_F(FileSourceTest, UnusableFilesAreRefusedWithAReason) {
    std::ofstream(_dir / "fake.png") << "garbage";
    std::ofstream(_dir / "fake.mp4") << "garbage";
    fs::create_directories(_dir / "empty");
    std::ofstream(_dir / "empty" / "readme.txt") << "text";
    struct Case {
        std::string path;
        std::string reason;
    };
    // Both fakes hold the same garbage, yet the reasons differ: the .png is reported as an
    // unreadable image, the .mp4 as neither kind. The folder does contain a file, just no image.
    const std::vector<Case> cases = {
        {(_dir / "missing.png").string(), "does not exist"},
        {(_dir / "fake.png").string(), "cannot be read"},
        {(_dir / "fake.mp4").string(), "neither an image nor a video"},
        {(_dir / "empty").string(), "no images"},
    };
    for (const auto& c : cases) {
        FileSource source(c.path);
        std::string error;
        EXPECT_FALSE(source.Open(error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The message must also name the path, so that a user can tell which file was meant.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
}

TEST_F(FileSourceTest, FolderOfOnlyBrokenImagesFailsOnRead) {
    std::ofstream(_dir / "a.png") << "garbage";
    FileSource source(_dir.string());
    std::string error;
    ASSERT_TRUE(source.Open(error));
    cv::Mat frame;
    // Every picture is passed over here, so Read has to give up after going through the folder
    // instead of looping on.
    EXPECT_FALSE(source.Read(frame, error));
    EXPECT_NE(error.find("no readable image"), std::string::npos) << error;
}

}  // namespace
