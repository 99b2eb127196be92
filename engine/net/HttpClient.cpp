#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {

// libcurl, opened on the first request rather than linked: with its TLS, directory and compression
// libraries it is a fifth of the game's start-up, and a game that names no service never needs it.
struct Curl {
    std::string error;  // empty once every entry point is found and the library is initialised
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;

    bool ready() const { return error.empty(); }
};

Curl open_curl() {
    Curl c;
    using shared_library::find;
    void* lib = shared_library::open("libcurl.so.4", "the HTTP library", c.error);
    if (!lib) return c;
    const bool all =
        find(lib, "curl_global_init", c.global_init) && find(lib, "curl_multi_init", c.multi_init) &&
        find(lib, "curl_multi_cleanup", c.multi_cleanup) &&
        find(lib, "curl_multi_add_handle", c.multi_add_handle) &&
        find(lib, "curl_multi_remove_handle", c.multi_remove_handle) &&
        find(lib, "curl_multi_perform", c.multi_perform) &&
        find(lib, "curl_multi_info_read", c.multi_info_read) && find(lib, "curl_easy_init", c.easy_init) &&
        find(lib, "curl_easy_cleanup", c.easy_cleanup) && find(lib, "curl_easy_setopt", c.easy_setopt) &&
        find(lib, "curl_easy_getinfo", c.easy_getinfo) && find(lib, "curl_easy_strerror", c.easy_strerror) &&
        find(lib, "curl_slist_append", c.slist_append) && find(lib, "curl_slist_free_all", c.slist_free_all);
    if (!all) {
        c.error = "the HTTP library lacks an entry point";
    } else if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        c.error = "the HTTP library could not start";
    }
    // Stays loaded for the life of the process: handles may outlive any one client.
    return c;
}

// Opened once per process, on first use, from whichever thread gets there first.
const Curl& curl() {
    static const Curl c = open_curl();
    return c;
}

}  // namespace

struct HttpClient::Request {
    int id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string response;
    char error_buffer[CURL_ERROR_SIZE] = {};
    HttpCallback callback;
    bool failed_to_start = false;
    std::string start_error;

    ~Request() {
        if (easy) curl().easy_cleanup(easy);
        if (headers) curl().slist_free_all(headers);
    }
};

namespace {

// Replies are small records; a body past this size is not one of ours and fails the request.
constexpr size_t kMaxReplyBytes = 1 << 20;

size_t write_body(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<std::string*>(user);
    const size_t n = size * count;
    if (out->size() + n > kMaxReplyBytes) return 0;  // curl ends the transfer with a write error
    out->append(data, n);
    return n;
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& [id, r] : requests_)
        if (r->easy && multi && !r->failed_to_start) curl().multi_remove_handle(multi, r->easy);
    requests_.clear();
    if (multi) curl().multi_cleanup(multi);
}

HttpClient* HttpClient::current() {
    return Engine::exists() ? Engine::instance().subsystem<HttpClient>() : nullptr;
}

int HttpClient::post_form(const std::string& url, const FormFields& fields, HttpCallback callback,
                          double timeout_seconds) {
    if (HttpClient* c = current()) return c->start_post(url, fields, std::move(callback), timeout_seconds);
    HttpResult r;
    r.error = "no network module";
    if (callback) callback(r);
    return 0;
}

std::string HttpClient::url_encode(const std::string& text) {
    // RFC 3986: only the unreserved characters stay as they are; everything else, bytes of UTF-8
    // included, becomes %XX (a blank too, never "+"), as curl_easy_escape writes it.
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == '_' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string HttpClient::encode_form(const FormFields& fields) {
    std::string body;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) body += '&';
        body += url_encode(fields[i].first);
        body += '=';
        body += url_encode(fields[i].second);
    }
    return body;
}

int HttpClient::start_post(const std::string& url, const FormFields& fields, HttpCallback callback,
                           double timeout_seconds) {
    auto r = std::make_unique<Request>();
    r->id = next_id_++;
    r->callback = std::move(callback);
    const Curl& api = curl();
    if (api.ready() && !multi_) multi_ = api.multi_init();
    auto* multi = static_cast<CURLM*>(multi_);
    if (api.ready()) r->easy = api.easy_init();
    if (!api.ready()) {
        r->failed_to_start = true;
        r->start_error = api.error;
    } else if (!r->easy || !multi) {
        r->failed_to_start = true;
        r->start_error = "could not start the request";
    } else {
        CURL* e = r->easy;
        const std::string body = encode_form(fields);
        r->headers = api.slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
        auto set = api.easy_setopt;
        set(e, CURLOPT_URL, url.c_str());
        set(e, CURLOPT_PROTOCOLS_STR, "http,https");
        set(e, CURLOPT_POST, 1L);
        set(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        set(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
        set(e, CURLOPT_HTTPHEADER, r->headers);
        set(e, CURLOPT_WRITEFUNCTION, write_body);
        set(e, CURLOPT_WRITEDATA, &r->response);
        set(e, CURLOPT_ERRORBUFFER, r->error_buffer);
        set(e, CURLOPT_NOSIGNAL, 1L);
        set(e, CURLOPT_SSL_VERIFYPEER, 1L);
        set(e, CURLOPT_SSL_VERIFYHOST, 2L);
        const double ms = std::max(1.0, std::round(timeout_seconds * 1000.0));
        set(e, CURLOPT_TIMEOUT_MS, static_cast<long>(ms));
        set(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::intptr_t>(r->id)));
        if (api.multi_add_handle(multi, e) != CURLM_OK) {
            r->failed_to_start = true;
            r->start_error = "could not start the request";
        }
    }
    int id = r->id;
    requests_[id] = std::move(r);
    return id;
}

void HttpClient::cancel(int id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    if (it->second->easy && !it->second->failed_to_start)
        curl().multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    requests_.erase(it);
}

void HttpClient::on_end_frame() {
    if (requests_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::pair<int, int>> done;  // id, curl code
    for (auto& [id, r] : requests_)
        if (r->failed_to_start) done.emplace_back(id, static_cast<int>(CURLE_FAILED_INIT));
    if (multi) {
        int running = 0;
        curl().multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl().multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            done.emplace_back(static_cast<int>(reinterpret_cast<std::intptr_t>(priv)),
                              static_cast<int>(msg->data.result));
        }
    }
    // Take every finished request out before any callback runs: a callback may start or cancel others.
    std::vector<std::pair<std::unique_ptr<Request>, int>> finished;
    for (auto [id, code] : done) {
        auto it = requests_.find(id);
        if (it == requests_.end()) continue;
        if (it->second->easy && !it->second->failed_to_start)
            curl().multi_remove_handle(multi, it->second->easy);
        finished.emplace_back(std::move(it->second), code);
        requests_.erase(it);
    }
    for (auto& [r, code] : finished) finish(*r, code);
}

void HttpClient::finish(Request& r, int curl_code) {
    HttpResult res;
    if (r.failed_to_start) {
        res.error = r.start_error;
    } else if (curl_code == CURLE_OK) {
        long status = 0;
        curl().easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
        res.status = status;
        res.body = std::move(r.response);
        res.ok = status >= 200 && status < 300;
        if (!res.ok) res.error = "HTTP " + std::to_string(status);
    } else if (curl_code == CURLE_WRITE_ERROR) {
        res.error = "reply larger than 1 MiB";
    } else {
        res.error = r.error_buffer[0] ? std::string(r.error_buffer)
                                      : std::string(curl().easy_strerror(static_cast<CURLcode>(curl_code)));
        if (res.error.empty()) res.error = "request failed";
    }
    if (r.callback) r.callback(res);
}

}  // namespace engine
