/*
 * Checks the command line at two levels: ParseOptions is called directly for accepted values and
 * error texts, and the built program is run once to see its exit code and printed usage. The build
 * has to define QUEMBRY_FIXTURES_DIR and QUEMBRY_BINARY_DIR, and the last test needs the program
 * to be built already.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace quembry {
namespace {

TEST(AppOptionsTest, ReadsEveryOption) {
    // The parser looks for the script on disk, so this must be a real file; a made-up path gives
    // the "no such file" error tested below.
    std::string script = std::string(QUEMBRY_FIXTURES_DIR) + "/app/Menus/LoginMenu.json";
    ParsedOptions p = ParseOptions({"--data-dir", "/tmp/q", "--domain", "http://127.0.0.1:8080", "--template-service",
                                    "https://t.example", "--camera", "0", "--headless", "--script", script,
                                    "--screenshot-dir", "shots", "--size", "720x1280", "--log"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->dataDir, "/tmp/q");
    EXPECT_EQ(p.options->domain, "http://127.0.0.1:8080");
    EXPECT_EQ(p.options->templateService, "https://t.example");
    EXPECT_EQ(p.options->camera, "0");
    EXPECT_TRUE(p.options->headless);
    EXPECT_EQ(p.options->script, script);
    EXPECT_EQ(p.options->screenshotDir, "shots");
    EXPECT_EQ(p.options->width, 720);
    EXPECT_EQ(p.options->height, 1280);
    EXPECT_TRUE(p.options->log);
}

TEST(AppOptionsTest, BadCommandLinesAreClearErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The size cases cover a missing height, a well-formed size that is refused (10x10) and extra
    // text behind a valid size.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--script", "/no/such/script.json"}, "--script: no such file '/no/such/script.json'"},
        {{"--camera", "/no/such/video.mp4"}, "--camera: no camera device or file"},
        {{"--size", "720"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "720x1280px"}, "--size needs WIDTHxHEIGHT"},
        {{"--domain", "ftp://x"}, "--domain needs an http:// or https:// address"},
    };
    for (const Case& c : cases) {
        ParsedOptions p = ParseOptions(c.args);
        EXPECT_FALSE(p.options) << c.args[0];
        EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
    }
    EXPECT_TRUE(ParseOptions({"--headless", "--help"}).help);
}

TEST(AppOptionsTest, ProgramExitsWithTwoAndTheUsageOnABadCommandLine) {
    std::string out = std::string(QUEMBRY_BINARY_DIR) + "/app-options-test.txt";
    // Both output streams go into the file, so the test does not depend on which one carries the
    // error and the usage.
    std::string command = std::string(QUEMBRY_BINARY_DIR) + "/app/quembry --headles > " + out + " 2>&1";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code; WEXITSTATUS has a meaning only once
    // WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("unknown option '--headles'"), std::string::npos) << text;
    EXPECT_NE(text.find("usage: quembry"), std::string::npos) << text;
}

}  // namespace
}  // namespace quembry
