#pragma once

#include <httplib.h>

#include <thread>

// An HTTP server on 127.0.0.1 and a free port, running on its own thread for one test.
class LoopbackPeer {
public:
    httplib::Server server;

    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { server.listen_after_bind(); });
        // stop() is ignored until the loop runs, so wait for it before handing the peer out.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~LoopbackPeer() {
        server.stop();
        if (_thread.joinable()) {
            _thread.join();
        }
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    int port = 0;

private:
    std::thread _thread;
};
