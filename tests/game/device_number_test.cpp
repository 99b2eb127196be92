#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/flow/FlowContent.h"
#include "content/ui/PopupContent.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "game/core/helper.h"
#include "game/core/pref_keys.h"
#include "game/flow/game_controller.h"
#include "game/services/device.h"
#include "game/services/server_v1.h"
#include "support/LoopbackServer.h"
#include "tests/game/services_fixture.h"

namespace {

namespace prefs = game::prefs;

using engine::GameObject;
using engine::Log;
using engine::Preferences;
using game::device;
using game::server_response;
using game::server_v1;

// What the loopback game service answers; the test thread sets it, the server thread reads it.
struct ScriptedReply {
    std::mutex m;
    int status = 200;
    std::string body;
    bool hang = false;  // answer only once the test lets go (or after three seconds)
    std::atomic<bool> let_go{false};
    std::atomic<int> requests{0};
    std::vector<std::string> bodies;  // every request's form body, in order
};

class DeviceNumberTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_popup_templates();
        content::register_flow_templates();
        srv.server.Post(R"(/api/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            ++reply.requests;
            bool hang;
            {
                std::lock_guard<std::mutex> lock(reply.m);
                reply.bodies.push_back(req.body);
                res.status = reply.status;
                res.set_content(reply.body, "application/json");
                hang = reply.hang;
            }
            for (int i = 0; hang && i < 300 && !reply.let_go; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        srv.start();
        engine::Settings::set(engine::Settings::kServerUrl, srv.url());
    }
    void TearDown() override {
        reply.let_go = true;
        server_v1::timeout_seconds = engine::HttpClient::kDefaultTimeoutSeconds;
        ServicesFixture::TearDown();
        engine::Settings::reload();
    }

    void answer(int status, const std::string& body, bool hang = false) {
        std::lock_guard<std::mutex> lock(reply.m);
        reply.status = status;
        reply.body = body;
        reply.hang = hang;
    }

    // Runs frames until done() holds; thirty seconds of real time only end a run that would hang.
    bool run_until(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < until) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // The game starts: the kept controller is placed and started, as a race scene does.
    game::game_controller* start_game() {
        game::game_controller* gc = content::place_game_controller();
        step(1);
        return gc;
    }

    static bool asking(game::game_controller* gc) { return gc->get_component<device>() != nullptr; }

    std::vector<std::string> bodies() {
        std::lock_guard<std::mutex> lock(reply.m);
        return reply.bodies;
    }

    ScriptedReply reply;  // outlives the server, whose handler reads it
    testsupport::LoopbackServer srv;
};

// Log lines that begin with prefix.
int lines_starting(const std::string& prefix) {
    int n = 0;
    for (const std::string& line : Log::lines()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// The first start of the game asks for a number with a form of the four identifying fields; once a
// number is stored, requests carry it.
TEST_F(DeviceNumberTest, RequestFormCarriesTheCallersFieldsThenTheFourIdentifyingFields) {
    answer(200, R"({"is_success":true,"data":"NDI="})");
    game::game_controller* gc = start_game();
    ASSERT_TRUE(asking(gc));
    ASSERT_TRUE(run_until([&] { return !asking(gc); }));
    EXPECT_EQ(device::ID(), 42);
    EXPECT_EQ(Preferences::get_int(prefs::device_id.name, 0), 42);
    EXPECT_TRUE(Log::contains("BEGIN request_device_id SYNC"));
    EXPECT_TRUE(Log::contains(srv.url("/api/device_id")));

    const std::string id = engine::Application::device_unique_identifier();
    ASSERT_EQ(id.size(), 32u);
    ASSERT_EQ(bodies().size(), 1u);
    EXPECT_EQ(bodies()[0], "device_unique_identifier=" + id +
                               "&device_id=MA%3D%3D&game_id_bundle=com.velmora.brackenrush&os_id=1");

    // Another request of the game, with a field of its own: it comes first, and the stored number goes
    // with the identifying fields.
    std::optional<server_response> got;
    gc->start_routine(
        server_v1::request("api/score", {{"score", "1 200"}}, [&](const server_response& r) { got = r; }));
    ASSERT_TRUE(run_until([&] { return got.has_value(); }));
    EXPECT_TRUE(got->success);
    EXPECT_EQ(got->data, R"({"is_success":true,"data":"NDI="})");
    ASSERT_EQ(bodies().size(), 2u);
    EXPECT_EQ(bodies()[1], "score=1%20200&device_unique_identifier=" + id +
                               "&device_id=NDI%3D&game_id_bundle=com.velmora.brackenrush&os_id=1");
}

// Every reply ends the asking: a number the service issued is stored, anything else stores nothing
// and the game goes on.
TEST_F(DeviceNumberTest, EveryReplyRemovesTheComponentAndOnlyAGoodNumberIsStored) {
    server_v1::timeout_seconds = 0.3;
    struct Case {
        const char* what;
        int status;
        std::string body;
        bool hang;
        int stored;
        std::string line;     // the one line the outcome writes ("" for none but the request's own)
        std::string warning;  // the one warning of a failed request ("" for none)
    };
    const Case cases[] = {
        {"issued", 200, R"({"is_success":true,"data":"NDI="})", false, 42, "", ""},
        {"refused", 200, R"({"is_success":false})", false, 0, "DATA FAILURE", ""},
        {"not JSON", 200, "<html>busy</html>", false, 0, "device number reply not used: malformed JSON", ""},
        {"success not a boolean", 200, R"({"is_success":"yes","data":"NDI="})", false, 0,
         "device number reply not used: \"is_success\" is not a boolean", ""},
        {"data not Base64", 200, R"({"is_success":true,"data":"@@@"})", false, 0,
         "device number reply not used: \"data\" is not Base64", ""},
        {"data not a number", 200, R"({"is_success":true,"data":"YWJj"})", false, 0,
         "device number reply not used: \"data\" is not a decimal number", ""},
        {"number too large", 200, R"({"is_success":true,"data":"OTk5OTk5OTk5OTk="})", false, 0,
         "device number reply not used: the number 99999999999 is outside 1 to 2147483647", ""},
        {"negative number", 200, R"({"is_success":true,"data":"LTU="})", false, 0,
         "device number reply not used: the number -5 is outside 1 to 2147483647", ""},
        {"nested too deep", 200, std::string(900 * 1024, '['), false, 0,
         "device number reply not used: JSON reply nested deeper than 64 levels", ""},
        {"server error", 500, R"({"is_success":true,"data":"NDI="})", false, 0, "",
         "game service request api/device_id failed: HTTP 500"},
        {"not found", 404, "secret body", false, 0, "", "game service request api/device_id failed: HTTP 404"},
        {"oversize reply", 200, std::string(1100 * 1024, 'x'), false, 0, "",
         "game service request api/device_id failed: reply larger than 1 MiB"},
        {"no answer", 200, R"({"is_success":true,"data":"NDI="})", true, 0, "",
         "game service request api/device_id failed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences::delete_key(prefs::device_id.name);
        Log::clear();
        answer(c.status, c.body, c.hang);
        const int before = reply.requests;

        game::game_controller* gc = start_game();
        ASSERT_TRUE(asking(gc));
        ASSERT_TRUE(run_until([&] { return !asking(gc); }));
        EXPECT_EQ(reply.requests, before + 1);
        EXPECT_EQ(Preferences::get_int(prefs::device_id.name, -1), c.stored == 0 ? -1 : c.stored)
            << "nothing is written unless a number was issued";
        EXPECT_EQ(lines_starting("API request: "), 1);
        if (!c.line.empty()) {
            EXPECT_EQ(Log::count(c.line), 1);
        }
        EXPECT_EQ(lines_starting("device number reply not used"), c.line.rfind("device", 0) == 0 ? 1 : 0);
        EXPECT_EQ(Log::count("DATA FAILURE"), c.line == "DATA FAILURE" ? 1 : 0);
        EXPECT_EQ(lines_starting("game service request"), c.warning.empty() ? 0 : 1);
        if (!c.warning.empty()) {
            EXPECT_EQ(lines_starting(c.warning), 1);
        }
        for (const std::string& l : Log::lines()) EXPECT_EQ(l.find("secret body"), std::string::npos) << l;

        // The game goes on: frames run and the controller is still there.
        step(3);
        EXPECT_EQ(game::game_controller::instance(), gc);
        engine::destroy(gc->game_object());
        step(1);
    }
}

TEST_F(DeviceNumberTest, AStoredNumberAsksNothing) {
    Preferences::set_int(prefs::device_id.name, 7);
    game::game_controller* gc = start_game();
    step(10);
    EXPECT_FALSE(asking(gc));
    EXPECT_TRUE(Log::contains("DEVICE ID done"));
    EXPECT_FALSE(Log::contains("BEGIN request_device_id SYNC"));
    EXPECT_EQ(reply.requests, 0);
    EXPECT_EQ(device::ID(), 7);
}

// A build that names no game service fails the request at once and sends nothing.
TEST_F(DeviceNumberTest, NoServiceAddressFailsWithoutTouchingTheNetwork) {
    engine::Settings::set(engine::Settings::kServerUrl, "");
    game::game_controller* gc = start_game();
    ASSERT_TRUE(run_until([&] { return !asking(gc); }));
    EXPECT_EQ(Preferences::get_int(prefs::device_id.name, -1), -1);
    EXPECT_EQ(reply.requests, 0);
    EXPECT_EQ(engine::HttpClient::current()->pending(), 0u);
    // Nothing is logged about a request that was never sent.
    for (const std::string& l : Log::lines()) {
        EXPECT_EQ(l.find("API request"), std::string::npos) << l;
        EXPECT_EQ(l.find("request_device_id"), std::string::npos) << l;
        EXPECT_EQ(l.find("game service"), std::string::npos) << l;
    }
}

// The component that asked goes away before the reply: the request is dropped with it.
TEST_F(DeviceNumberTest, ARequestDiesWithItsOwner) {
    answer(200, R"({"is_success":true,"data":"NDI="})", /*hang=*/true);
    GameObject* owner = GameObject::create("owner");
    auto* holder = owner->add_component<game::helper>();
    bool called = false;
    holder->start_routine(
        server_v1::request("api/device_id", {}, [&](const server_response&) { called = true; }));
    ASSERT_TRUE(run_until([&] { return reply.requests == 1; }));
    EXPECT_EQ(engine::HttpClient::current()->pending(), 1u);
    engine::destroy(owner);
    step(1);
    EXPECT_EQ(engine::HttpClient::current()->pending(), 0u);
    reply.let_go = true;
    step(5);
    EXPECT_FALSE(called);
}

TEST_F(DeviceNumberTest, RequestTimeIsLoggedWithTwoDecimals) {
    struct Case {
        double seconds;
        const char* line;
    };
    const Case cases[] = {
        {0.25, "API request: 0.25s"}, {0, "API request: 0.00s"}, {12.5, "API request: 12.50s"}};
    for (const Case& c : cases) {
        engine::Clock::set_fixed(engine::DateTime::from_parts(2024, 3, 5, 18, 0, 0));
        server_response r(false, "");
        r.mark_start();
        engine::Clock::advance(engine::TimeSpan::from_seconds(c.seconds));
        r.mark_end();
        EXPECT_TRUE(Log::contains(c.line)) << c.line;
        EXPECT_EQ((r.end_time - r.start_time).total_seconds(), c.seconds);
    }
    engine::Clock::reset();
}

}  // namespace
