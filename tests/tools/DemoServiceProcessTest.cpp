/*
 * Runs the demo service as a real child process and checks its start line, its answer over HTTP
 * and its exit codes. Process spawns the executable with a pipe on its standard output; a test
 * reads from it and then calls Stop to collect the wait status.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Starts the executable with the given arguments; its standard output comes back through a pipe.
struct Process {
    pid_t pid = -1;
    FILE* out = nullptr;

    // If the pipe or the spawn fails, `pid` stays or becomes -1, which the tests check first.
    explicit Process(std::vector<std::string> args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        args.insert(args.begin(), DEMO_SERVICE_EXE);
        // Pointers are taken only after the insert above, which may move the strings.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, DEMO_SERVICE_EXE, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its write end, or reading would not see the end of output when the
        // child exits.
        close(fds[1]);
        out = fdopen(fds[0], "r");
    }
    std::string ReadLine() {
        char line[256] = {};
        return out && fgets(line, sizeof line, out) ? std::string(line) : std::string();
    }
    // Signal 0 sends nothing and just waits for the child to exit by itself. Clearing `pid` keeps
    // the destructor from signalling or reaping it again.
    int Stop(int signal) {
        int status = -1;
        if (pid > 0) {
            if (signal != 0) kill(pid, signal);
            waitpid(pid, &status, 0);
            pid = -1;
        }
        return status;
    }
    ~Process() {
        Stop(SIGKILL);
        if (out) fclose(out);
    }
};

TEST(DemoServiceProcess, PortZeroPrintsThePortAndServes) {
    Process p({"--port", "0", "--data", QUEMBRY_DEMO_DATA_DIR});
    ASSERT_GT(p.pid, 0);
    const std::string line = p.ReadLine();
    ASSERT_TRUE(line.starts_with("listening on 127.0.0.1:")) << line;
    const int port = std::stoi(line.substr(std::string("listening on 127.0.0.1:").size()));
    httplib::Client client("127.0.0.1", port);
    auto res = client.Head("/kutuphanenetkontrol.html");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    const int status = p.Stop(SIGTERM);
    // WIFEXITED is false for a process killed by the signal, so this demands an orderly exit on
    // SIGTERM.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(DemoServiceProcess, BadArgumentsAreRefused) {
    const std::vector<std::vector<std::string>> cases = {{}, {"--port"}, {"--port", "abc"}, {"--port", "70000"},
                                                         {"--port", "0", "--data", "/nonexistent"}, {"--verbose"}};
    for (const auto& args : cases) {
        Process p(args);
        ASSERT_GT(p.pid, 0);
        const int status = p.Stop(0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    }
}

}  // namespace
