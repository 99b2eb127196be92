#include "engine/core/Preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
    }
    ~Statement() {
        if (s) sqlite3_finalize(s);
    }
    explicit operator bool() const { return s != nullptr; }
};

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}
}  // namespace

namespace {

// The first open waits a moment for a store another program is writing; a retry never waits.
constexpr int kStartBusyMs = 100;
constexpr auto kRetryEvery = std::chrono::milliseconds(250);

Preferences::MergeRule& merge_rule() {
    static Preferences::MergeRule rule = nullptr;
    return rule;
}

bool file_is_empty(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    if (std::filesystem::file_size(path, ec) != 0 || ec) return false;
    // A zero-byte file beside a write-ahead log that holds pages is a store whose pages are all in the log.
    const auto wal = std::filesystem::file_size(path + "-wal", ec);
    return ec || wal == 0;
}

std::optional<double> as_number(const Preferences::Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return *f;
    const std::string& s = std::get<std::string>(v);
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

}  // namespace

void Preferences::set_merge_rule(MergeRule rule) { merge_rule() = rule; }

Preferences::Value Preferences::merged(Merge rule, const Value* stored, const Value& session) {
    if (!stored) return session;
    if (stored->index() != session.index()) return *stored;
    const std::optional<double> a = as_number(*stored), b = as_number(session);
    switch (rule) {
        case Merge::KeepStored:
            return *stored;
        case Merge::Session:
            return session;
        case Merge::Add:
            if (!a || !b) return *stored;
            if (std::holds_alternative<int>(session))
                return static_cast<int>(std::clamp<double>(*a + *b, std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max()));
            if (std::holds_alternative<float>(session)) return static_cast<float>(*a + *b);
            {
                char buf[400];
                std::snprintf(buf, sizeof buf, "%.0f", *a + *b);
                return std::string(buf);
            }
        case Merge::Max:
            if (!a || !b) return *stored;
            return *b > *a ? session : *stored;
    }
    return *stored;
}

Preferences::Preferences(const std::string& path) : path_(path) {
    ++changes_;
    if (path_.empty()) return;
    if (file_is_empty(path_)) {
        // A store cut to nothing (a failed copy, a full disk) is kept for inspection, never silently reused.
        const std::string aside = set_aside("is empty");
        Log::warning("preference store " + path_ + " is an empty file; moved aside to " + aside +
                     " and starting with an empty store");
    }
    std::map<std::string, Value> stored;
    const OpenResult r = open_or_set_aside(kStartBusyMs, stored);
    if (r != OpenResult::Ok) {
        close_database();
        retrying_ = true;
        next_try_ = std::chrono::steady_clock::now() + kRetryEvery;
        if (read_without_writing(stored)) {
            cache_ = std::move(stored);
            ++changes_;
            Log::warning("preference store " + path_ + " cannot be written now (" + last_error_ +
                         "); playing on with the stored progress, changes are kept and written when it can be");
        } else {
            loaded_ = false;
            Log::warning("preference store " + path_ + " cannot be opened now (" + last_error_ +
                         "); playing on, progress is kept and added to the store once it opens");
        }
        return;
    }
    cache_ = std::move(stored);
    ++changes_;
    if (read_only_) {
        // Everything was read; nothing can be written back.
        close_database();
        Log::warning("preference store " + path_ +
                     " is read-only; playing on, but progress is not being saved");
        return;
    }
    // A frame never waits for the store: a busy store keeps the changes pending for the next frame.
    sqlite3_busy_timeout(db_, 0);
}

Preferences::~Preferences() {
    ++changes_;
    // At quit a short wait for a busy store is better than losing the last changes.
    if (db_) sqlite3_busy_timeout(db_, 2000);
    if (!db_ && retrying_) {
        next_try_ = {};
        retry_busy_ms_ = 500;
    }
    if (!commit() && (db_ || retrying_))
        Log::warning("preference store " + path_ + ": the last changes could not be saved");
    close_database();
}

void Preferences::close_database() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::string Preferences::set_aside(const std::string& why) {
    close_database();
    const std::string base = path_ + (why == "is not ours" ? ".other-" : ".corrupt-") +
                             std::to_string(std::time(nullptr));
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec) || std::filesystem::exists(aside + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    std::filesystem::rename(path_, aside, ec);
    // The journal belongs to the file it was written for: it goes along, so the copy stays whole.
    for (const char* tail : {"-wal", "-journal"})
        if (std::filesystem::exists(path_ + tail, ec)) std::filesystem::rename(path_ + tail, aside + tail, ec);
    std::filesystem::remove(path_ + "-shm", ec);
    return aside;
}

Preferences::OpenResult Preferences::open_or_set_aside(int busy_ms, std::map<std::string, Value>& stored) {
    OpenResult r = open_database(busy_ms, stored);
    if (r == OpenResult::Unreadable || r == OpenResult::Foreign) {
        const bool foreign = r == OpenResult::Foreign;
        const std::string aside = set_aside(foreign ? "is not ours" : "is unreadable");
        if (foreign)
            Log::warning("preference store " + path_ + " is another program's database; moved aside untouched to " +
                         aside + " and starting with an empty store");
        else
            Log::warning("preference store " + path_ + " is unreadable; moved aside to " + aside +
                         " and starting with an empty store");
        stored.clear();
        r = open_database(busy_ms, stored);
    }
    return r;
}

bool Preferences::read_without_writing(std::map<std::string, Value>& stored) {
    bool busy = false;
    auto read = [&](const std::string& uri) {
        stored.clear();
        sqlite3* db = nullptr;
        bool ok = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
        if (ok) {
            std::swap(db, db_);
            ok = exec(db_, "SELECT count(*) FROM prefs");
            if (ok) load_all(stored);
            const int code = sqlite3_extended_errcode(db_) & 0xff;
            busy = !ok && (code == SQLITE_BUSY || code == SQLITE_LOCKED);
            std::swap(db, db_);
        }
        if (db) sqlite3_close(db);
        return ok;
    };
    std::string uri = "file:";
    for (const char ch : path_) {
        if (ch == '?' || ch == '#' || ch == '%') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(ch));
            uri += buf;
        } else {
            uri += ch;
        }
    }
    if (read(uri)) return true;
    // Another program writing the store holds its lock: what the file holds now may be half a write.
    if (busy) return false;
    // A store in WAL mode cannot be read the usual way when its shared-memory file cannot be made (a
    // full disk). With no log pages beside it, the file alone holds everything: read it as it stands.
    std::error_code ec;
    const auto wal = std::filesystem::file_size(path_ + "-wal", ec);
    if (!ec && wal > 0) return false;
    return read(uri + "?immutable=1");
}

namespace {

// True for the error codes that mean the file is not a store we can use (as opposed to a store that is
// busy or cannot be reached right now).
bool is_unreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

enum class Schema { Empty, Ours, Foreign, Failed };

// Ours: a prefs table (not a view) holding at least the columns key, type and value (a newer version may
// add columns; those are left as they are). Empty: a file without tables, ready to be made ours.
Schema schema_of(sqlite3* db) {
    Statement objects(db, "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view')");
    if (!objects) return Schema::Failed;
    bool any = false, prefs_table = false;
    int rc;
    while ((rc = sqlite3_step(objects.s)) == SQLITE_ROW) {
        any = true;
        const unsigned char* t = sqlite3_column_text(objects.s, 0);
        const unsigned char* n = sqlite3_column_text(objects.s, 1);
        if (t && n && std::string(reinterpret_cast<const char*>(n)) == "prefs")
            prefs_table = std::string(reinterpret_cast<const char*>(t)) == "table";
    }
    if (rc != SQLITE_DONE) return Schema::Failed;
    if (!any) return Schema::Empty;
    if (!prefs_table) return Schema::Foreign;
    Statement cols(db, "PRAGMA table_info(prefs)");
    if (!cols) return Schema::Failed;
    std::set<std::string> names;
    while (sqlite3_step(cols.s) == SQLITE_ROW) {
        const unsigned char* n = sqlite3_column_text(cols.s, 1);
        names.emplace(n ? reinterpret_cast<const char*>(n) : "");
    }
    return names.count("key") && names.count("type") && names.count("value") ? Schema::Ours : Schema::Foreign;
}

}  // namespace

Preferences::OpenResult Preferences::open_database(int busy_ms, std::map<std::string, Value>& stored) {
    read_only_ = false;
    auto failed = [&] {
        last_error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return db_ && is_unreadable(sqlite3_extended_errcode(db_)) ? OpenResult::Unreadable
                                                                   : OpenResult::Unavailable;
    };
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return failed();
    sqlite3_busy_timeout(db_, busy_ms);
    read_only_ = sqlite3_db_readonly(db_, "main") == 1;
    // Nothing is written before the file is known to be a readable store of ours (or an empty file).
    const Schema schema = schema_of(db_);
    if (schema == Schema::Failed) return failed();
    if (schema == Schema::Foreign) return read_only_ ? OpenResult::Ok : OpenResult::Foreign;
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check || sqlite3_step(check.s) != SQLITE_ROW) return failed();
        const unsigned char* r = sqlite3_column_text(check.s, 0);
        if (!r || std::string(reinterpret_cast<const char*>(r)) != "ok") return OpenResult::Unreadable;
    }
    if (!read_only_) {
        if (!exec(db_, "PRAGMA journal_mode=WAL;")) return failed();
        exec(db_, "PRAGMA synchronous=NORMAL;");
        if (!exec(db_,
                  "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)"))
            return failed();
    }
    stored.clear();
    if (schema != Schema::Empty || !read_only_) {
        Statement st(db_, "SELECT count(*) FROM prefs");
        if (!st || sqlite3_step(st.s) != SQLITE_ROW) return failed();
    }
    load_all(stored);
    return OpenResult::Ok;
}

void Preferences::load_all(std::map<std::string, Value>& into) {
    Statement st(db_, "SELECT key, type, value FROM prefs");
    if (!st) return;
    while (sqlite3_step(st.s) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st.s, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k));
        switch (sqlite3_column_int(st.s, 1)) {
            case kTypeInt: {
                // A number beyond 32 bits reads as the nearest int, so range checks see it as out of range
                // instead of as its low bits.
                const sqlite3_int64 v = sqlite3_column_int64(st.s, 2);
                into[key] = static_cast<int>(std::clamp<sqlite3_int64>(v, std::numeric_limits<int>::min(),
                                                                       std::numeric_limits<int>::max()));
                break;
            }
            case kTypeFloat:
                into[key] = static_cast<float>(sqlite3_column_double(st.s, 2));
                break;
            case kTypeString: {
                const unsigned char* v = sqlite3_column_text(st.s, 2);
                into[key] = std::string(v ? reinterpret_cast<const char*>(v) : "");
                break;
            }
            default:
                break;
        }
    }
}

bool Preferences::retry_open() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_try_) return false;
    next_try_ = now + kRetryEvery;
    std::map<std::string, Value> stored;
    if (open_or_set_aside(retry_busy_ms_, stored) != OpenResult::Ok) {
        close_database();
        return false;
    }
    retrying_ = false;
    if (read_only_) {
        // Readable at last, but only for reading: the profile is shown, nothing more can be saved.
        close_database();
        if (!loaded_) {
            merge_session_into(std::move(stored));
            loaded_ = true;
            ++arrivals_;
        }
        dirty_.clear();
        cleared_ = false;
        Log::warning("preference store " + path_ + " is read-only; playing on, but progress is not being saved");
        return false;
    }
    sqlite3_busy_timeout(db_, retry_busy_ms_);
    if (!loaded_) {
        merge_session_into(std::move(stored));
        loaded_ = true;
        ++arrivals_;
        Log::info("preference store " + path_ + " is open now; this session's progress is added to it");
    } else {
        Log::info("preference store " + path_ + " can be written again");
    }
    write_failing_ = false;
    return true;
}

void Preferences::merge_session_into(std::map<std::string, Value> stored) {
    // The session started from an empty store: its values are what it added. A reset in this session
    // (clear) was the player's choice and wipes what the store held too.
    if (cleared_) stored.clear();
    const MergeRule rule = merge_rule();
    for (const std::string& key : dirty_) {
        auto session = cache_.find(key);
        auto held = stored.find(key);
        const Merge how = rule ? rule(key) : Merge::KeepStored;
        if (session == cache_.end()) {
            // Deleted in this session: only a value the session owns outright goes with it.
            if (held == stored.end() || how == Merge::Session) stored.erase(key);
            continue;
        }
        stored[key] = merged(how, held == stored.end() ? nullptr : &held->second, session->second);
    }
    // Every merged key is written; the keys the session never touched stay as the store holds them.
    // After a reset the commit empties the table first, as any reset's does.
    cache_ = std::move(stored);
    ++changes_;
}

int Preferences::get_int_value(const std::string& key, int def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return def;
}
float Preferences::get_float_value(const std::string& key, float def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}
std::string Preferences::get_string_value(const std::string& key, const std::string& def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}

void Preferences::set(const std::string& key, Value v) {
    cache_[key] = std::move(v);
    ++changes_;
    dirty_.insert(key);
}

void Preferences::erase(const std::string& key) {
    cache_.erase(key);
    ++changes_;
    dirty_.insert(key);
}

void Preferences::clear() {
    cache_.clear();
    ++changes_;
    dirty_.clear();
    cleared_ = true;
}

bool Preferences::commit() {
    if (!db_ && retrying_ && (!loaded_ || dirty()) && !retry_open()) return !dirty();
    if (!dirty()) return true;
    if (!db_) {
        dirty_.clear();
        cleared_ = false;
        return path_.empty();
    }
    bool ok = exec(db_, "BEGIN IMMEDIATE");
    if (ok && cleared_) ok = exec(db_, "DELETE FROM prefs");
    if (ok) {
        Statement put(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
        Statement del(db_, "DELETE FROM prefs WHERE key = ?1");
        ok = put && del;
        for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
            const std::string& key = *it;
            auto found = cache_.find(key);
            sqlite3_stmt* s = found == cache_.end() ? del.s : put.s;
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (found != cache_.end()) {
                const Value& v = found->second;
                if (auto* i = std::get_if<int>(&v)) {
                    sqlite3_bind_int(s, 2, kTypeInt);
                    sqlite3_bind_int64(s, 3, *i);
                } else if (auto* f = std::get_if<float>(&v)) {
                    sqlite3_bind_int(s, 2, kTypeFloat);
                    sqlite3_bind_double(s, 3, static_cast<double>(*f));
                } else {
                    const auto& str = std::get<std::string>(v);
                    sqlite3_bind_int(s, 2, kTypeString);
                    sqlite3_bind_text(s, 3, str.c_str(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
                }
            }
            ok = sqlite3_step(s) == SQLITE_DONE;
        }
    }
    if (ok) ok = exec(db_, "COMMIT");
    if (!ok) {
        // The changes stay pending and the next frame tries again; one warning per failing stretch.
        if (!write_failing_)
            Log::warning("preference store " + path_ + " cannot be written now (" + sqlite3_errmsg(db_) +
                         "); changes are kept and written when it can be");
        write_failing_ = true;
        exec(db_, "ROLLBACK");
        return false;
    }
    if (write_failing_) Log::info("preference store " + path_ + " is written again");
    write_failing_ = false;
    dirty_.clear();
    cleared_ = false;
    return true;
}

int Preferences::get_int(const std::string& key, int def) {
    return Engine::instance().preferences().get_int_value(key, def);
}
float Preferences::get_float(const std::string& key, float def) {
    return Engine::instance().preferences().get_float_value(key, def);
}
std::string Preferences::get_string(const std::string& key, const std::string& def) {
    return Engine::instance().preferences().get_string_value(key, def);
}
void Preferences::set_int(const std::string& key, int v) { Engine::instance().preferences().set(key, v); }
void Preferences::set_float(const std::string& key, float v) { Engine::instance().preferences().set(key, v); }
void Preferences::set_string(const std::string& key, const std::string& v) {
    Engine::instance().preferences().set(key, v);
}
bool Preferences::has_key(const std::string& key) { return Engine::instance().preferences().has(key); }
void Preferences::delete_key(const std::string& key) { Engine::instance().preferences().erase(key); }
void Preferences::delete_all() { Engine::instance().preferences().clear(); }
void Preferences::save() { Engine::instance().preferences().commit(); }
bool Preferences::is_loaded() { return Engine::instance().preferences().loaded(); }
std::uint64_t Preferences::arrival_count() { return Engine::instance().preferences().arrivals(); }

}  // namespace engine
