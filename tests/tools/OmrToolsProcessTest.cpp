/*
 * Runs the programs named by SHEET_EXE and OMR_EXE as child processes and judges them by exit
 * code, JSON output and written files. The first test is a chain: the sheet program writes a page
 * and a photo, and the scan of that photo must report the same marks. The second test feeds both
 * programs wrong arguments.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    // Stays -1 when the program could not be started or did not exit normally, which matches none
    // of the exit codes the tests expect.
    int status = -1;
    std::string out;
};

// Runs a program with its arguments (no shell) and returns its exit code and standard output.
Outcome Spawn(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must be a path to the program.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, otherwise read() would not see end of file after the
    // child exits and the loop would hang. The output is drained before waitpid because a child
    // blocked on a full pipe would not exit.
    close(fds[1]);
    Outcome run;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) run.out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    if (spawned != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Expects one JSON document per line; parse throws on anything else, including a blank line, and
// that fails the test.
std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(OmrTools, APrintedSheetIsPhotographedAndReadBackByTheCommandLine) {
    const auto dir = std::filesystem::temp_directory_path() / ("quembry-omr-tools-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string templates = std::string(QUEMBRY_RESOURCES_DIR) + "/FMT";
    const std::string qr = "0010400000012300000001012010";
    {
        // The inner scope closes and flushes the file before the sheet program reads it.
        std::ofstream cells(dir / "cells.json");
        cells << R"({"cells": [[2, 0], [3, 1], [12, 2]]})";
    }
    const Outcome sheet = Spawn({SHEET_EXE, "fmt", "--template", templates + "/101.txt", "--qr", qr, "--cells",
                                 (dir / "cells.json").string(), "--answers", "ABCDE", "--out",
                                 (dir / "page.png").string(), "--photo", (dir / "frame.png").string(), "--seed", "4"});
    ASSERT_EQ(sheet.status, 0);
    ASSERT_TRUE(std::filesystem::exists(dir / "page.png"));

    // The key differs from the marked answers in its last letter (ABCDA against ABCDE), so a scan
    // that echoed the key would fail below.
    const Outcome scan = Spawn({OMR_EXE, "scan", (dir / "frame.png").string(), "--templates", templates, "--key",
                                "ABCDA", "--out", (dir / "marked").string()});
    EXPECT_EQ(scan.status, 0);
    const auto lines = Lines(scan.out);
    ASSERT_EQ(lines.size(), 1u);
    const auto& line = lines[0];
    EXPECT_EQ(line["found"], true) << line.dump();
    EXPECT_EQ(line["family"], "FMT");
    EXPECT_EQ(line["qr"], qr);
    EXPECT_EQ(line["template"], "101");
    EXPECT_EQ(line["panels"]["STUDENTNUMBER"], "12");
    EXPECT_EQ(line["panels"]["BOOKLET"], "C");
    EXPECT_EQ(line["panels"]["SEANCETYPE"], "");
    EXPECT_EQ(line["exams"]["EXAM1"], "ABCDE") << "the key has 5 answers, so EXAM1 reads 5 questions";
    EXPECT_EQ(line["answers"], "ABCDE");
    EXPECT_TRUE(line["ms"].contains("locate"));
    EXPECT_TRUE(line["review"].empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "marked" / "frame.png"));

    // One unreadable file sets the exit code to 1 but does not stop the run: the second picture
    // still gets its own line, in argument order.
    const Outcome missing = Spawn({OMR_EXE, "scan", (dir / "nothing.png").string(), (dir / "page.png").string()});
    EXPECT_EQ(missing.status, 1) << "a file that cannot be read";
    const auto both = Lines(missing.out);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]["found"], false);
    EXPECT_EQ(both[0]["reason"], "cannot read the picture file");
    EXPECT_EQ(both[1]["found"], true) << "the page itself, scaled down to a frame";
    EXPECT_EQ(both[1]["panels"]["STUDENTNUMBER"], "12");
    std::filesystem::remove_all(dir);
}

TEST(OmrTools, BadUsageExitsWithTwo) {
    // Covers a missing or unknown command, missing required options, a dpi that is not a number, a
    // seed with no photo, a scan without pictures, an option without its value and an unknown
    // option.
    const std::vector<std::vector<std::string>> cases = {
        {SHEET_EXE},
        {SHEET_EXE, "nope"},
        {SHEET_EXE, "fmt", "--qr", "1"},
        {SHEET_EXE, "fmt", "--template", "a", "--qr", "1", "--out", "b", "--dpi", "ten"},
        {SHEET_EXE, "fmt", "--template", "a", "--qr", "1", "--out", "b", "--seed", "3"},
        {OMR_EXE},
        {OMR_EXE, "scan"},
        {OMR_EXE, "scan", "a.png", "--key"},
        {OMR_EXE, "scan", "a.png", "--what", "x"},
    };
    for (const auto& args : cases) {
        EXPECT_EQ(Spawn(args).status, 2) << args.size() << " " << args.back();
    }
}

}  // namespace
