#include "engine/core/Preferences.h"

#include <sqlite3.h>

#include <algorithm>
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

Preferences::Preferences(const std::string& path) : path_(path) {
    if (path_.empty()) return;
    OpenResult r = open_database();
    if (r == OpenResult::Unreadable) {
        // Not a store of ours (corrupt, or another program's table): keep it aside for inspection and
        // start empty.
        close_database();
        std::string aside = path_ + ".corrupt-" + std::to_string(std::time(nullptr));
        std::error_code ec;
        std::filesystem::rename(path_, aside, ec);
        std::filesystem::remove(path_ + "-wal", ec);
        std::filesystem::remove(path_ + "-shm", ec);
        Log::warning("preference store " + path_ + " is unreadable; moved aside to " + aside +
                     " and starting with an empty store");
        cache_.clear();
        r = open_database();
    }
    if (r != OpenResult::Ok) {
        close_database();
        Log::warning("preference store " + path_ +
                     " cannot be opened; playing on, but progress is not being saved");
        return;
    }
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
    // At quit a short wait for a busy store is better than losing the last changes.
    if (db_) sqlite3_busy_timeout(db_, 2000);
    if (!commit() && db_) Log::warning("preference store " + path_ + ": the last changes could not be saved");
    close_database();
}

void Preferences::close_database() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

namespace {

// True for the error codes that mean the file is not a store we can use (as opposed to a store that is
// busy or cannot be reached right now).
bool is_unreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// The prefs table is ours: a table (not a view) with exactly the columns key, type and value.
bool has_our_schema(sqlite3* db) {
    Statement kind(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'");
    if (!kind || sqlite3_step(kind.s) != SQLITE_ROW) return false;
    const unsigned char* t = sqlite3_column_text(kind.s, 0);
    if (!t || std::string(reinterpret_cast<const char*>(t)) != "table") return false;
    Statement cols(db, "PRAGMA table_info(prefs)");
    if (!cols) return false;
    std::vector<std::string> names;
    while (sqlite3_step(cols.s) == SQLITE_ROW) {
        const unsigned char* n = sqlite3_column_text(cols.s, 1);
        names.emplace_back(n ? reinterpret_cast<const char*>(n) : "");
    }
    return names == std::vector<std::string>{"key", "type", "value"};
}

}  // namespace

Preferences::OpenResult Preferences::open_database() {
    read_only_ = false;
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return db_ && is_unreadable(sqlite3_extended_errcode(db_)) ? OpenResult::Unreadable
                                                                   : OpenResult::Unavailable;
    sqlite3_busy_timeout(db_, 2000);
    read_only_ = sqlite3_db_readonly(db_, "main") == 1;
    auto failed = [&] {
        return is_unreadable(sqlite3_extended_errcode(db_)) ? OpenResult::Unreadable
                                                            : OpenResult::Unavailable;
    };
    if (!read_only_) {
        if (!exec(db_, "PRAGMA journal_mode=WAL;")) return failed();
        exec(db_, "PRAGMA synchronous=NORMAL;");
        if (!exec(db_,
                  "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)"))
            return failed();
    }
    Statement check(db_, "PRAGMA quick_check");
    if (!check) return failed();
    if (sqlite3_step(check.s) != SQLITE_ROW) return failed();
    const unsigned char* r = sqlite3_column_text(check.s, 0);
    if (!r || std::string(reinterpret_cast<const char*>(r)) != "ok") return OpenResult::Unreadable;
    if (!has_our_schema(db_)) {
        // A read-only file without our table is simply empty; a writable one is another program's.
        if (read_only_) return OpenResult::Ok;
        return OpenResult::Unreadable;
    }
    cache_.clear();
    load_all();
    return OpenResult::Ok;
}

void Preferences::load_all() {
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
                cache_[key] = static_cast<int>(std::clamp<sqlite3_int64>(v, std::numeric_limits<int>::min(),
                                                                         std::numeric_limits<int>::max()));
                break;
            }
            case kTypeFloat:
                cache_[key] = static_cast<float>(sqlite3_column_double(st.s, 2));
                break;
            case kTypeString: {
                const unsigned char* v = sqlite3_column_text(st.s, 2);
                cache_[key] = std::string(v ? reinterpret_cast<const char*>(v) : "");
                break;
            }
            default:
                break;
        }
    }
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
    dirty_.insert(key);
}

void Preferences::erase(const std::string& key) {
    cache_.erase(key);
    dirty_.insert(key);
}

void Preferences::clear() {
    cache_.clear();
    dirty_.clear();
    cleared_ = true;
}

bool Preferences::commit() {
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

}  // namespace engine
