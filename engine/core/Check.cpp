/*
 * Turns failed checks into log warnings, one for each file and line, by remembering reported
 * places in a single set behind a mutex. forget_reported_checks() empties that set, after which
 * each place can warn again.
 */
#include "engine/core/Check.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"

namespace engine {

namespace {

struct Reported {
    std::mutex mutex;
    std::set<std::pair<std::string, unsigned>> places;
};

Reported& reported() {
    static Reported r;
    return r;
}

}  // namespace

std::string source_path(std::string_view file) {
    // The build names its sources relative to the build folder ("../game/ui/x.cpp") or in full.
    while (file.starts_with("../") || file.starts_with("./")) file.remove_prefix(file.find('/') + 1);
    if (!file.starts_with("/")) return std::string(file);
    // npos is the largest value, so std::min keeps the earliest folder found:
    // "/home/x/engine/core/Check.cpp" becomes "engine/core/Check.cpp".
    std::size_t first = std::string_view::npos;
    for (std::string_view top : {"/engine/", "/game/", "/content/", "/app/", "/tests/", "/bench/"})
        first = std::min(first, file.find(top));
    return std::string(first == std::string_view::npos ? file : file.substr(first + 1));
}

bool check(bool ok, std::string_view what, std::string_view instead, std::source_location where) {
    if (ok) return true;
    const std::string file = source_path(where.file_name());
    {
        // The block ends the lock before the warning is logged, so the mutex is not held during
        // logging. emplace() reports false for a known place, which skips the message but still
        // returns false to the caller.
        Reported& r = reported();
        std::lock_guard lock(r.mutex);
        if (!r.places.emplace(file, static_cast<unsigned>(where.line())).second) return false;
    }
    Log::warning(file + ":" + std::to_string(where.line()) + ": " + std::string(what) + "; " +
                 std::string(instead));
    return false;
}

std::string number_text(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "+inf" : "-inf";
    return NumberFormat::general(value);
}

void forget_reported_checks() {
    Reported& r = reported();
    std::lock_guard lock(r.mutex);
    r.places.clear();
}

}  // namespace engine
