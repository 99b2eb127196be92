/*
 * Looks up build settings by key, first among the values read from settings.json or given to
 * set(), then among the built-in defaults. The file is read on the first lookup and again only on
 * reload(). The link builders and typed getters all go through get(), so an override reaches them
 * without further work. The stored values are one process-wide state with no locking here.
 */
#include "engine/core/Settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SmallFile.h"

namespace engine {

namespace {

struct SettingsState {
    bool loaded = false;
    std::map<std::string, std::string> values;  // from settings.json and set()
};
SettingsState& state() {
    static SettingsState s;
    return s;
}

void ensure_loaded() {
    if (!state().loaded) Settings::reload();
}

// Lets a base address be written with or without closing slashes; the callers add their own single
// slash.
std::string trim_slash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

const std::map<std::string, std::string>& Settings::defaults() {
    // Placeholders on reserved names: a build sets the real hosts, ids and keys in settings.json. The
    // game service has none: a build that names no service sends nothing.
    static const std::map<std::string, std::string> d = {
        {kServerUrl, ""},
        {kSocialPageId, "104857600000001"},
        {kSocialWebBase, "https://social.example/"},
        {kSocialPageUrl, "https://social.example/velmoragames"},
        {kAdAppKey, "3fa4761859b361c8ae1eff7f2b6dcbb75a1493a518abffa3"},
        {kAttributionToken, "q7m2x9k4b1tz"},
        {kStoreWebBase, "https://store.example"},
        {kAmazonStoreWebBase, "https://appstore-amazon.example"},
        {kDeveloperId, "Velmora+Games"},
        {kShortLinkHost, "https://brackenrush.link.example"},
        {kChannelWebBase, "https://video.example"},
        {kChannelId, "UCvelmoragames0000000000"},
        {kIosStoreUrl, "https://ios-store.example/app/brackenrush"},
        {kIosDeveloperUrl, "https://ios-store.example/developer/velmora"},
        {kVideoAvailability, "available"},
        {kVideoSeconds, "5"},
    };
    return d;
}

std::string Settings::get(const std::string& key) {
    ensure_loaded();
    auto& v = state().values;
    // A key that is present wins even when its text is empty, so an empty value in settings.json
    // blanks out a default.
    if (auto it = v.find(key); it != v.end()) return it->second;
    auto& d = defaults();
    if (auto it = d.find(key); it != d.end()) return it->second;
    return {};
}

double Settings::get_number(const std::string& key, double fallback) {
    std::string text = get(key);
    if (text.empty()) return fallback;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double v;
    // Reads a leading number and ignores what follows: "7.5s" gives 7.5, while "true" gives the
    // fallback.
    if (!(in >> v)) return fallback;
    return v;
}

std::string Settings::store_android_url() {
    return trim_slash(get(kStoreWebBase)) + "/store/apps/details?id=" + Application::identifier();
}
std::string Settings::store_amazon_url() {
    return trim_slash(get(kAmazonStoreWebBase)) + "/gp/mas/dl/android?p=" + Application::identifier();
}
std::string Settings::developer_android_url() {
    return trim_slash(get(kStoreWebBase)) + "/store/apps/dev?id=" + get(kDeveloperId);
}
std::string Settings::developer_amazon_url() {
    return "amzn://apps/android?p=" + Application::identifier() + "&showAll=1";
}
std::string Settings::short_link() { return trim_slash(get(kShortLinkHost)) + "/play"; }
std::string Settings::channel_url() {
    return trim_slash(get(kChannelWebBase)) + "/channel/" + get(kChannelId);
}

// The match is exact and case-sensitive; other texts, "None" included, count as available.
VideoAvailability Settings::video_availability() {
    std::string v = get(kVideoAvailability);
    if (v == "none") return VideoAvailability::None;
    if (v == "fails") return VideoAvailability::Fails;
    return VideoAvailability::Available;
}

void Settings::reload() {
    auto& s = state();
    // Set before the early returns, so a missing or bad file is not read again on each lookup. A
    // lookup made before the engine exists therefore settles on the defaults until reload() is
    // called.
    s.loaded = true;
    s.values.clear();
    if (!Engine::exists()) return;
    const std::string& dir = Application::persistent_data_path();
    if (dir.empty()) return;
    const std::filesystem::path file = std::filesystem::path(dir) / "settings.json";
    std::string why;
    const std::optional<std::string> text = read_small_file(file.string(), kSmallFileLimit, why);
    if (!text) {
        // An absent file is normal and stays silent. The test depends on the exact wording
        // read_small_file gives, so the two must change together.
        if (why != "does not exist")
            Log::warning("settings: " + file.string() + " " + why + "; using the built-in settings");
        return;
    }
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // ends in the warning below.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    bool ok = j.is_object();
    // Gathered aside and moved in only at the end, so one null, array or nested object rejects the
    // whole file instead of leaving half of it applied.
    std::map<std::string, std::string> read;
    if (ok) {
        for (auto& [key, value] : j.items()) {
            // Numbers and booleans are kept as their JSON text: 5 becomes "5" and true becomes
            // "true".
            if (value.is_string())
                read[key] = value.get<std::string>();
            else if (value.is_number() || value.is_boolean())
                read[key] = value.dump();
            else
                ok = false;
        }
    }
    if (!ok) {
        // The file is named, never its content: it holds keys and tokens.
        Log::warning("settings: " + file.string() +
                     " is not a JSON object of texts; using the built-in settings");
        return;
    }
    s.values = std::move(read);
}

void Settings::set(const std::string& key, const std::string& value) {
    // Loading first matters: otherwise the next get() would trigger the first reload(), which
    // clears the values and would lose this one.
    ensure_loaded();
    state().values[key] = value;
}

}  // namespace engine
