#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "E2E.h"
#include "support/LoopbackServer.h"

namespace {

bool has_line(const nlohmann::json& state, const std::string& text) {
    for (const auto& line : state["log"])
        if (line.get<std::string>() == text) return true;
    return false;
}

// The first start of the game asks the game service for a device number and keeps it; the next start
// asks nothing.
TEST(E2EDeviceNumber, FirstStartStoresTheIssuedNumberAndTheNextStartSendsNothing) {
    std::atomic<int> requests{0};
    std::mutex m;
    std::vector<std::string> bodies;
    testsupport::LoopbackServer srv;
    srv.server.Post("/api/device_id", [&](const httplib::Request& req, httplib::Response& res) {
        ++requests;
        {
            std::lock_guard<std::mutex> lock(m);
            bodies.push_back(req.body);
        }
        // A reply slower than the whole run: the run waits for it instead of ending without it.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        res.set_content(R"({"is_success":true,"data":"NDI="})", "application/json");
    });
    srv.start();

    e2e::TempDir d("device-number");
    d.write("settings.json", "{\"server_url\": \"" + srv.url() + "\"}");
    // Headless runs race through simulated time while the reply arrives in real time; a run that reaches its
    // end with the request in flight waits for the answer, so even a one-second run takes it in.
    const std::string args = "--headless --data-dir " + d.path.string() + " --scene Level0-1 --seconds 1";

    e2e::RunResult r = e2e::run_game(args + " --state-out " + d.file("first.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    nlohmann::json first = e2e::read_json(d.file("first.json"));
    ASSERT_FALSE(first.is_discarded());
    ASSERT_TRUE(first["prefs"].contains("DEVICE_ID")) << r.output;
    EXPECT_EQ(first["prefs"]["DEVICE_ID"]["value"], 42);
    EXPECT_TRUE(has_line(first, "BEGIN request_device_id SYNC"));
    EXPECT_TRUE(has_line(first, srv.url("/api/device_id")));
    EXPECT_EQ(requests, 1);
    {
        std::lock_guard<std::mutex> lock(m);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_NE(bodies[0].find("&device_id=MA%3D%3D&game_id_bundle=com.velmora.brackenrush&os_id=1"),
                  std::string::npos)
            << bodies[0];
    }

    r = e2e::run_game(args + " --state-out " + d.file("second.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    nlohmann::json second = e2e::read_json(d.file("second.json"));
    ASSERT_FALSE(second.is_discarded());
    EXPECT_EQ(second["prefs"]["DEVICE_ID"]["value"], 42);
    EXPECT_TRUE(has_line(second, "DEVICE ID done"));
    EXPECT_FALSE(has_line(second, "BEGIN request_device_id SYNC"));
    EXPECT_EQ(requests, 1) << "a stored number is never asked for again";
}

}  // namespace
