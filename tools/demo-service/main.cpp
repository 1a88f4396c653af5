// quembry-demo-service --port N --data DIR: the demo institution on 127.0.0.1.
#include "tools/demo-service/DemoService.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace {

int Usage(const std::string& problem) {
    std::cerr << "quembry-demo-service: " << problem << "\n"
              << "usage: quembry-demo-service --port N --data DIR   (port 0 picks a free one)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Minus one stands for "not given", because 0 is a real value that asks for a free port.
    int port = -1;
    std::string dataDir = QUEMBRY_DEMO_DATA_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Tested before either branch, so both can step to argv[++i] without running past the end.
        if ((arg == "--port" || arg == "--data") && i + 1 >= argc) {
            return Usage(arg + " needs a value");
        }
        if (arg == "--port") {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            // strtol stops at the first character it cannot use, so "80x" leaves `end` on the x
            // and is refused; "70000" parses whole but fails the range.
            if (*end != '\0' || value < 0 || value > 65535) {
                return Usage(std::string("not a port: ") + argv[i]);
            }
            port = static_cast<int>(value);
        } else if (arg == "--data") {
            dataDir = argv[++i];
        } else {
            return Usage("unknown argument " + arg);
        }
    }
    if (port < 0) {
        return Usage("--port is required");
    }

    DemoService::DemoService service(dataDir, [](const std::string& line) { std::cerr << line << std::endl; });
    std::string error;
    if (!service.Load(error)) {
        std::cerr << "quembry-demo-service: " << error << "\n";
        return 1;
    }

    // Signals are taken by sigwait on the main thread, so the server threads never see them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Has to come before the server thread starts, because a new thread inherits the signal mask
    // of the one that creates it; sigwait also needs its signals blocked beforehand.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    httplib::Server server;
    service.Install(server);
    // The two calls answer differently, one with the port it chose and one with a bool, so both
    // are brought to one form: the port in use, or a negative number.
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound < 0) {
        std::cerr << "quembry-demo-service: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    // Prints the port really bound, which for --port 0 is known only now; std::endl flushes it at
    // once to a program reading the output through a pipe.
    std::cout << "listening on 127.0.0.1:" << bound << std::endl;
    std::thread loop([&] { server.listen_after_bind(); });
    int received = 0;
    sigwait(&signals, &received);
    // Makes listen_after_bind return, which lets the join finish; destroying a thread still
    // joinable would end the process with std::terminate.
    server.stop();
    loop.join();
    return 0;
}
