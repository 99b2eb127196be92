/*
 * Runs HttpClient against a small httplib server on the same machine, and checks its form encoding
 * without any network. A request test registers its handler, starts the server, posts a form and
 * then steps engine frames until the callback has filled an optional result. Handlers run on the
 * server's threads while callbacks arrive on the thread that steps the engine, so what a handler
 * stores is read only after the result is in. A failed transfer, a bad status and an unreadable
 * body are told apart by the fields of HttpResult and by a separate JSON step.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/JsonFields.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using namespace engine;

namespace {

using testsupport::LoopbackServer;

class NetHttp : public testsupport::EngineFixture {
protected:
    // Runs frames until the request reported or a real-time limit passed.
    bool run_until_done(const std::optional<HttpResult>& result, double limit_seconds = 30.0) {
        // The limit is counted on the real clock, because the network takes real time however far
        // the engine's own time moves per frame.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_seconds);
        // result is a reference to the caller's variable, which the callback fills during step().
        while (!result && std::chrono::steady_clock::now() < until) {
            step();
            // The pause leaves the other threads time to work and keeps the loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return result.has_value();
    }
};

TEST_F(NetHttp, PostsEveryFieldUrlEncodedInOrderAndReportsOnTheMainThread) {
    std::string body, content_type;
    std::vector<std::pair<std::string, std::string>> parsed;
    LoopbackServer srv;
    srv.server.Post("/api/device_id", [&](const httplib::Request& req, httplib::Response& res) {
        body = req.body;
        content_type = req.get_header_value("Content-Type");
        for (auto& [k, v] : req.params) parsed.emplace_back(k, v);
        res.set_content(R"({"is_success":true,"data":"NDI="})", "application/json");
    });
    srv.start();

    // The names are not in alphabetical order, so the body compared below also shows that the
    // order of the list is kept. The values cover a space, reserved characters, a non-ASCII letter
    // and an empty text.
    const FormFields fields = {
        {"zeta", "last name first"}, {"device_id", "MA=="}, {"a&b", "x+y/z?é%"}, {"empty", ""},
        {"alpha", "~keep-this_.9"},
    };
    std::optional<HttpResult> result;
    std::thread::id callback_thread;
    HttpClient::post_form(srv.url("/api/device_id"), fields, [&](const HttpResult& r) {
        // Noted inside the callback and compared later with the test's own thread.
        callback_thread = std::this_thread::get_id();
        result = r;
    });
    EXPECT_FALSE(result) << "the result comes with a later frame, never from inside the call";
    ASSERT_TRUE(run_until_done(result));

    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->error, "");
    EXPECT_EQ(result->body, R"({"is_success":true,"data":"NDI="})");
    EXPECT_EQ(callback_thread, std::this_thread::get_id());

    EXPECT_EQ(content_type, "application/x-www-form-urlencoded");
    // A space becomes %20 and a real plus sign %2B, so the two cannot be confused. The é is two
    // bytes in UTF-8 and gives %C3%A9. An empty value keeps its name and equals sign.
    EXPECT_EQ(
        body,
        "zeta=last%20name%20first&device_id=MA%3D%3D&a%26b=x%2By%2Fz%3F%C3%A9%25&empty=&alpha=~keep-this_.9");
    // A real form decoder gets every value back as it was sent.
    std::multimap<std::string, std::string> expected(fields.begin(), fields.end());
    // Multimaps sort by name, so this comparison ignores the order of the fields; the exact body
    // above has already checked that.
    std::multimap<std::string, std::string> got(parsed.begin(), parsed.end());
    EXPECT_EQ(got, expected);
}

TEST_F(NetHttp, StatusOutsideTwoHundredsIsAFailureNamedByItsCode) {
    LoopbackServer srv;
    srv.server.Post(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        // The wanted status is part of the path, so one handler serves all the cases.
        res.status = std::stoi(req.matches[1]);
        res.set_content("reply " + std::string(req.matches[1]), "text/plain");
    });
    srv.start();

    struct Case {
        int status;
        bool ok;
        const char* error;
    };
    // 299 is the last status that counts as success. A 302 is reported as a failure like 404 or
    // 500.
    const Case cases[] = {{200, true, ""},          {201, true, ""},          {299, true, ""},
                          {302, false, "HTTP 302"}, {404, false, "HTTP 404"}, {500, false, "HTTP 500"},
                          {503, false, "HTTP 503"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        std::optional<HttpResult> result;
        HttpClient::post_form(srv.url("/status/" + std::to_string(c.status)), {{"k", "v"}},
                              [&](const HttpResult& r) { result = r; });
        ASSERT_TRUE(run_until_done(result));
        EXPECT_EQ(result->ok, c.ok);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->error, c.error);
        // The body is handed over for failures too, so a caller can still read what the server
        // said.
        EXPECT_EQ(result->body, "reply " + std::to_string(c.status));
    }
}

TEST_F(NetHttp, ReplyBodiesAreCappedAtOneMebibyte) {
    LoopbackServer srv;
    srv.server.Post(R"(/size/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
    });
    srv.start();
    // The cap itself is allowed: 1 << 20 is 1048576 bytes and passes, one byte more fails.
    struct Case {
        size_t bytes;
        bool ok;
    } cases[] = {{1 << 20, true}, {(1 << 20) + 1, false}, {8 << 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::optional<HttpResult> result;
        HttpClient::post_form(srv.url("/size/" + std::to_string(c.bytes)), {},
                              [&](const HttpResult& r) { result = r; });
        ASSERT_TRUE(run_until_done(result));
        EXPECT_EQ(result->ok, c.ok);
        if (c.ok)
            EXPECT_EQ(result->body.size(), c.bytes);
        else
            EXPECT_EQ(result->error, "reply larger than 1 MiB");
    }
}

TEST_F(NetHttp, ASlowServerRunsIntoTheTimeout) {
    // Written by the test and read by the handler on a server thread, hence atomic.
    std::atomic<bool> release{false};
    LoopbackServer srv;  // stops, and lets the handler finish, before release goes
    srv.server.Post("/slow", [&](const httplib::Request&, httplib::Response& res) {
        // Waits at most 300 times 10 ms, 3 s in all, far beyond the 0.2 s the request is given.
        // Setting release ends the wait early, so that stopping the server does not have to sit it
        // out.
        for (int i = 0; i < 300 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("late", "text/plain");
    });
    srv.start();

    std::optional<HttpResult> result;
    HttpClient::post_form(
        srv.url("/slow"), {{"k", "v"}}, [&](const HttpResult& r) { result = r; }, 0.2);
    ASSERT_TRUE(run_until_done(result));
    release = true;
    EXPECT_FALSE(result->ok);
    // No reply arrived, so there is no HTTP status to give; 0 marks a failure of the transfer
    // itself.
    EXPECT_EQ(result->status, 0);
    EXPECT_EQ(result->body, "");
    EXPECT_NE(result->error.find("timed out"), std::string::npos) << result->error;
}

TEST_F(NetHttp, NoServerIsATransportFailureWithItsText) {
    LoopbackServer srv;
    srv.server.Post("/x", [](const httplib::Request&, httplib::Response&) {});
    srv.start();
    // The address is taken while the server runs and used after it has stopped, so it is well
    // formed but nobody answers there.
    const std::string url = srv.url("/x");
    srv.stop();

    std::optional<HttpResult> result;
    HttpClient::post_form(url, {}, [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(run_until_done(result));
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->status, 0);
    EXPECT_FALSE(result->error.empty());
}

TEST_F(NetHttp, CancelledRequestNeverReportsAndACallbackMayStartTheNextRequest) {
    std::atomic<int> hits{0};
    LoopbackServer srv;
    srv.server.Post("/n", [&](const httplib::Request& req, httplib::Response& res) {
        ++hits;
        res.set_content(req.body, "text/plain");
    });
    srv.start();

    auto* client = HttpClient::current();
    ASSERT_NE(client, nullptr);
    bool cancelled_called = false;
    // The returned id is what names this request to cancel().
    int id = HttpClient::post_form(srv.url("/n"), {{"n", "0"}},
                                   [&](const HttpResult&) { cancelled_called = true; });
    client->cancel(id);

    std::optional<HttpResult> second;
    // The second request is posted from inside the first one's callback, so the client must accept
    // new work while it is reporting. Only the inner callback fills second, which makes "n=2"
    // proof that both ran.
    HttpClient::post_form(srv.url("/n"), {{"n", "1"}}, [&](const HttpResult& first) {
        ASSERT_TRUE(first.ok);
        HttpClient::post_form(srv.url("/n"), {{"n", "2"}}, [&](const HttpResult& r) { second = r; });
    });
    ASSERT_TRUE(run_until_done(second));
    EXPECT_EQ(second->body, "n=2");
    // A few more frames, in which a late report of the cancelled request would show up.
    step(3);
    EXPECT_FALSE(cancelled_called);
    // The cancelled request must not stay counted as pending either.
    EXPECT_EQ(client->pending(), 0u);
}

TEST_F(NetHttp, MalformedJsonReplyIsAFailureAndNeverThrows) {
    LoopbackServer srv;
    srv.server.Post("/bad", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"is_success": tru)", "application/json");
    });
    srv.start();

    std::optional<HttpResult> result;
    HttpClient::post_form(srv.url("/bad"), {}, [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(run_until_done(result));
    // The transfer succeeded, so ok is true; that the body is broken only comes out when it is
    // read as JSON.
    ASSERT_TRUE(result->ok);

    struct ApiResult {
        bool is_success = false;
        std::string data = "unset";
    } rec;
    std::string error;
    // Starts as true, so the false expected below can only come from read() itself.
    bool read = true;
    EXPECT_NO_THROW(read = JsonFields::read(
                        result->body,
                        [&](JsonFields& f) {
                            f.field("is_success", rec.is_success);
                            f.field("data", rec.data);
                        },
                        &error));
    EXPECT_FALSE(read);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(rec.is_success);
    EXPECT_EQ(rec.data, "unset");
}

TEST(NetHttpEncoding, FormBodyEncodesEveryByteOutsideTheUnreservedSet) {
    EXPECT_EQ(HttpClient::encode_form({}), "");
    EXPECT_EQ(HttpClient::encode_form({{"a", "1"}}), "a=1");
    // Every byte here becomes a percent sign and two upper-case hex digits, for example a space
    // (0x20) gives %20.
    EXPECT_EQ(HttpClient::url_encode(" !\"#$&'()*+,/:;=?@[]"),
              "%20%21%22%23%24%26%27%28%29%2A%2B%2C%2F%3A%3B%3D%3F%40%5B%5D");
    // 0xff must be treated as an unsigned byte; a sign-extended char would not give the two digits
    // FF.
    EXPECT_EQ(HttpClient::url_encode(std::string("\n\x7f\xff", 3)), "%0A%7F%FF");
    EXPECT_EQ(HttpClient::url_encode("AZaz09-._~"), "AZaz09-._~");
}

}  // namespace
