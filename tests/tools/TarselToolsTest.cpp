/*
 * Checks the printing and scanning of tarsel sheets by running both programs through RunProgram.
 * The first test prints a page and a photo of it, scans both in one call and expects the same
 * reading from each. The second pairs refused arguments with their exit codes.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// Runs the program to its end; its standard output comes back line by line.
ProgramRun RunProgram(const char* exe, std::vector<std::string> args) {
    ProgramRun run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The program name becomes argv[0]. It must go in before the pointers are taken, since insert
    // moves the strings.
    args.insert(args.begin(), exe);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, exe, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    // fgets keeps the newline, which the JSON parser skips as white space, and cuts a line of more
    // than 4095 characters into several entries.
    char line[4096];
    while (out && fgets(line, sizeof line, out)) run.lines.emplace_back(line);
    if (out) fclose(out);
    int status = -1;
    // Only a child that started and exited normally changes exitCode; a failed start or a death by
    // signal leaves -1.
    if (started && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

TEST(TarselTools, APrintedAndAPhotographedSheetAreScannedBack) {
    const std::filesystem::path dir = std::filesystem::path(QUEMBRY_BINARY_DIR) / "tarsel-tools-test";
    // Clearing the folder first keeps pictures from an earlier run from satisfying the checks on
    // written files.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string page = (dir / "page.png").string();
    const std::string photo = (dir / "photo.png").string();
    // The student number has two marks in its second column and a blank third one. The answers are
    // five single marks, a blank and a double mark, so seven questions, as many as the key has
    // letters.
    const ProgramRun printed = RunProgram(SHEET_EXE, {"tarsel", "--layout", "19", "--exam-id", "100777", "--student", "0(12)-7",
                                               "--answers", "ABCDE-(BD)", "--out", page, "--photo", photo, "--seed", "2"});
    ASSERT_EQ(printed.exitCode, 0);

    const ProgramRun scanned = RunProgram(OMR_EXE, {"scan", "--family", "tarsel", "--key", "ABCDEAC", page, photo, "--out",
                                             (dir / "out").string()});
    ASSERT_EQ(scanned.exitCode, 0);
    ASSERT_EQ(scanned.lines.size(), 2U);
    for (const std::string& text : scanned.lines) {
        const auto line = nlohmann::json::parse(text);
        EXPECT_EQ(line["family"], "Tarsel");
        EXPECT_EQ(line["layout"].get<std::string>().substr(0, 4), "1000");
        EXPECT_EQ(line["examId"], 100777);
        EXPECT_TRUE(line["studentNumber"].is_null()) << "the second column has two marks";
        // The blank sixth question reads as O, and the seventh, marked B and D, is expected as D.
        EXPECT_EQ(line["answers"], "ABCDEOD");
        EXPECT_TRUE(line["ms"].is_number());
    }
    for (const char* name : {"page.marked.png", "page.result.png", "photo.marked.png", "photo.result.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / "out" / name)) << name;
    }
}

TEST(TarselTools, BadInputIsRefusedWithAnExitCode) {
    const std::string out = (std::filesystem::path(QUEMBRY_BINARY_DIR) / "tarsel-refused.png").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // Exit code 2 goes with layout 18, a missing or non-digit student number and a seed without a
    // photo; 1 goes with exam id 200000 and the answer E on layout 17.
    const std::vector<Case> cases = {
        {{"tarsel", "--layout", "18", "--exam-id", "100001", "--student", "1", "--out", out}, 2},
        {{"tarsel", "--layout", "17", "--exam-id", "100001", "--out", out}, 2},
        {{"tarsel", "--layout", "17", "--exam-id", "100001", "--student", "1x", "--out", out}, 2},
        {{"tarsel", "--layout", "17", "--exam-id", "200000", "--student", "1", "--out", out}, 1},
        {{"tarsel", "--layout", "17", "--exam-id", "100001", "--student", "1", "--answers", "E", "--out", out}, 1},
        {{"tarsel", "--layout", "17", "--exam-id", "100001", "--student", "1", "--seed", "3", "--out", out}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunProgram(SHEET_EXE, c.args).exitCode, c.exitCode) << c.args[2] << " " << c.args.back();
    }
    EXPECT_EQ(RunProgram(OMR_EXE, {"scan", "--family", "paper", "x.png"}).exitCode, 2);
    // An unreadable picture still produces its JSON line, even though the exit code is 1.
    const ProgramRun missing = RunProgram(OMR_EXE, {"scan", "--family", "tarsel", "/nonexistent/sheet.png"});
    EXPECT_EQ(missing.exitCode, 1);
    ASSERT_EQ(missing.lines.size(), 1U);
    EXPECT_EQ(nlohmann::json::parse(missing.lines[0])["found"], false);
}

}  // namespace
