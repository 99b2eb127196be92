#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// What a request reports when it is done.
struct HttpResult {
    bool ok = false;    // a reply with a 2xx status
    long status = 0;    // the HTTP status, 0 when no reply came
    std::string body;   // the reply body (also kept for a non-2xx reply)
    std::string error;  // empty when ok; "HTTP <code>" for a non-2xx reply; else the transport's text
};

using HttpCallback = std::function<void(const HttpResult&)>;

// HTTP over libcurl's multi interface. Requests run inside libcurl without threads of ours; the
// engine polls them once a frame (end of frame) on the main thread, and every callback runs there.
class HttpClient : public Subsystem {
public:
    static constexpr double kDefaultTimeoutSeconds = 20.0;

    HttpClient();
    ~HttpClient() override;
    const char* name() const override { return "net"; }
    void on_end_frame() override;

    // The running engine's client, or null when the net module is not installed.
    static HttpClient* current();

    // POST application/x-www-form-urlencoded: every name and value URL-encoded, joined in order.
    // Certificates are verified; the timeout covers the whole request. Returns an id for cancel().
    // Without a net module the callback runs at once with a failure.
    static int post_form(const std::string& url, const FormFields& fields, HttpCallback callback,
                         double timeout_seconds = kDefaultTimeoutSeconds);
    int start_post(const std::string& url, const FormFields& fields, HttpCallback callback,
                   double timeout_seconds = kDefaultTimeoutSeconds);
    // Drops a request; its callback never runs.
    void cancel(int id);
    // Requests still running.
    size_t pending() const { return requests_.size(); }

    // "a=1&b=x%20y": the body of a form POST.
    static std::string encode_form(const FormFields& fields);
    static std::string url_encode(const std::string& text);

private:
    struct Request;
    void finish(Request& r, int curl_code);

    void* multi_ = nullptr;  // CURLM*
    int next_id_ = 1;
    std::map<int, std::unique_ptr<Request>> requests_;
};

}  // namespace engine
