#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace testsupport {

// An HTTP server on 127.0.0.1 and a free port, on its own thread; set the handlers before start().
// The server stops (and its handlers finish) when it is destroyed, so declare it after everything its
// handlers read: a handler still running after the test body must never read a variable that is gone.
class LoopbackServer {
public:
    httplib::Server server;
    int port = 0;
    std::thread thread;

    void start() {
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0) << "no free port on 127.0.0.1 for the loopback server";
        thread = std::thread([this] { server.listen_after_bind(); });
        // listen_after_bind sets is_running at once; a loaded machine may take a while to schedule it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!server.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(server.is_running()) << "the loopback server on port " << port << " did not start";
    }
    // Stops the server and waits for its thread, and with it for every handler still running.
    void stop() {
        server.stop();
        if (thread.joinable()) thread.join();
    }
    ~LoopbackServer() { stop(); }
    // "http://127.0.0.1:<port>" followed by path.
    std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
};

}  // namespace testsupport
