/*
 * Answers the static Application calls from the one Application object reached through
 * Engine::instance(), so those that read or change its state need a running engine. Most only read
 * or set a field. The longer ones work out the language from the environment, hand web links to
 * the desktop, and load or create a device id that is cached after its first use.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SmallFile.h"

// Passed to posix_spawnp so that xdg-open inherits this process's environment, which it needs to
// find the desktop session.
extern char** environ;

namespace engine {

Application::Application(std::string data_dir, bool headless, bool editor)
    : data_dir_(std::move(data_dir)), headless_(headless), editor_(editor) {}

namespace {
Application& app() { return Engine::instance().application(); }
}  // namespace

const std::string& Application::persistent_data_path() { return app().data_dir_; }
RuntimePlatform Application::platform() { return app().platform_; }
void Application::set_platform(RuntimePlatform p) { app().platform_ = p; }
void Application::set_target_frame_rate(int fps) { app().target_frame_rate_ = fps; }
int Application::target_frame_rate() { return app().target_frame_rate_; }
bool Application::is_editor() { return app().editor_; }
bool Application::is_headless() { return app().headless_; }
const std::vector<std::string>& Application::opened_urls() { return app().opened_urls_; }
void Application::quit() { Engine::instance().request_quit(); }
void Application::set_system_language(const std::string& lang) { app().language_override_ = lang; }

std::string Application::system_language() {
    // A language set by set_system_language() wins and is returned as given, without a look in the
    // table below.
    if (!app().language_override_.empty()) return app().language_override_;
    // The first variable that is set and not empty decides; an empty one counts as unset.
    const char* lang = std::getenv("LANGUAGE");
    if (!lang || !*lang) lang = std::getenv("LC_ALL");
    if (!lang || !*lang) lang = std::getenv("LANG");
    // Only the first two characters matter: "de_DE.UTF-8" becomes "de" and so "German". A value
    // such as "C" matches no entry and ends as "English".
    std::string code = lang ? std::string(lang).substr(0, 2) : "en";
    static const std::pair<const char*, const char*> names[] = {
        {"en", "English"},    {"de", "German"},     {"fr", "French"},  {"es", "Spanish"},
        {"it", "Italian"},    {"pt", "Portuguese"}, {"ru", "Russian"}, {"tr", "Turkish"},
        {"ja", "Japanese"},   {"ko", "Korean"},     {"zh", "Chinese"}, {"ar", "Arabic"},
        {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"th", "Thai"},    {"nl", "Dutch"},
        {"pl", "Polish"},
    };
    for (auto& [c, n] : names)
        if (code == c) return n;
    return "English";
}

void Application::open_url(const std::string& url) {
    // Recorded before the checks below, so opened_urls() also lists links that are not launched.
    app().opened_urls_.push_back(url);
    Log::info("open url " + Log::address(url));
    if (app().headless_) return;
    // Only web links, handed to xdg-open as one argument: no shell parses them.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return;
    pid_t pid;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0) {
        // Reaped on a thread of its own, so the frame never waits and no zombie stays behind.
        std::thread([pid] {
            int status;
            // A signal can interrupt the wait before the child has ended, so only EINTR repeats
            // it.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }
}

std::string Application::device_unique_identifier() {
    auto& a = app();
    if (!a.device_id_.empty()) return a.device_id_;
    // Without a data folder the path stays empty, and the id lives only in memory.
    std::string file = a.data_dir_.empty() ? "" : (std::filesystem::path(a.data_dir_) / "device_id").string();
    if (!file.empty()) {
        // 32 hex digits and a line end; anything else (too long, not a file) is replaced by a new id.
        std::string why;
        if (std::optional<std::string> text = read_small_file(file, kSmallFileLimit, why)) {
            std::istringstream in(*text);
            std::string id;
            // Only lowercase digits pass, which is the form written below.
            if (in >> id && id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos) {
                a.device_id_ = id;
                return id;
            }
            Log::warning("device id file " + file + " does not hold a device id; a new one is made");
        } else if (why != "does not exist") {
            // A missing file is the normal first run and gets no warning. The test relies on the
            // exact wording from read_small_file(): if that changed, a missing file would land
            // here, fail the regular-file test and never be written.
            Log::warning("device id file " + file + " " + why + "; a new one is made");
            std::error_code ec;
            // Only a regular file is replaced; a link to a device or a FIFO is left and the id kept in memory.
            if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) file.clear();
        }
    }
    std::random_device rd;
    std::ostringstream os;
    for (int i = 0; i < 4; ++i) {
        char buf[9];
        // Zero padding keeps each part at 8 digits, so four parts make the 32 that the check on
        // reading demands; 255 becomes "000000ff". The buffer's ninth byte holds the terminator.
        std::snprintf(buf, sizeof buf, "%08x", rd());
        os << buf;
    }
    // Cached before the write, so the id stays the same for this run whether or not the file can
    // be written.
    a.device_id_ = os.str();
    if (!file.empty()) std::ofstream(file) << a.device_id_ << "\n";
    return a.device_id_;
}

}  // namespace engine
