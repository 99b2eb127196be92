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

namespace prefs = game::prefs;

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

    e2e::Session s;
    s.settings("{\"server_url\": \"" + srv.url() + "\"}");
    // Headless runs race through simulated time while the reply arrives in real time; a run that reaches its
    // end with the request in flight waits for the answer, so even a one-second run takes it in.
    const e2e::Run first = s.scene("Level0-1").seconds(1).run();
    ASSERT_EQ(first.exit_code, 0) << first.output;
    ASSERT_TRUE(first.wrote_state());
    ASSERT_TRUE(first.has_pref(prefs::device_id)) << first.output;
    EXPECT_EQ(first.pref(prefs::device_id), 42);
    EXPECT_TRUE(first.logged("BEGIN request_device_id SYNC"));
    EXPECT_TRUE(first.logged(srv.url("/api/device_id")));
    EXPECT_EQ(requests, 1);
    {
        std::lock_guard<std::mutex> lock(m);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_NE(bodies[0].find("&device_id=MA%3D%3D&game_id_bundle=com.velmora.brackenrush&os_id=1"),
                  std::string::npos)
            << bodies[0];
    }

    const e2e::Run second = s.scene("Level0-1").seconds(1).run();
    ASSERT_EQ(second.exit_code, 0) << second.output;
    ASSERT_TRUE(second.wrote_state());
    EXPECT_EQ(second.pref(prefs::device_id), 42);
    EXPECT_TRUE(second.logged("DEVICE ID done"));
    EXPECT_FALSE(second.logged("BEGIN request_device_id SYNC"));
    EXPECT_EQ(requests, 1) << "a stored number is never asked for again";
}

}  // namespace
