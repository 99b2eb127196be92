#include "engine/core/Preferences.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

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
    if (!open_database()) {
        // The store file is not a readable database: keep it aside for inspection and start empty.
        if (db_) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
        std::string aside = path_ + ".corrupt-" + std::to_string(std::time(nullptr));
        std::error_code ec;
        std::filesystem::rename(path_, aside, ec);
        std::filesystem::remove(path_ + "-wal", ec);
        std::filesystem::remove(path_ + "-shm", ec);
        Log::warning("preference store " + path_ + " is unreadable; moved aside to " + aside +
                     " and starting with an empty store");
        cache_.clear();
        if (!open_database()) {
            Log::error("preference store " + path_ + " cannot be opened; changes will not be kept");
            if (db_) sqlite3_close(db_);
            db_ = nullptr;
        }
    }
}

Preferences::~Preferences() {
    commit();
    if (db_) sqlite3_close(db_);
}

bool Preferences::open_database() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db_, 2000);
    if (!exec(db_, "PRAGMA journal_mode=WAL;")) return false;
    exec(db_, "PRAGMA synchronous=NORMAL;");
    if (!exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)"))
        return false;
    Statement check(db_, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.s) != SQLITE_ROW) return false;
    const unsigned char* r = sqlite3_column_text(check.s, 0);
    if (!r || std::string(reinterpret_cast<const char*>(r)) != "ok") return false;
    cache_.clear();
    load_all();
    return true;
}

void Preferences::load_all() {
    Statement st(db_, "SELECT key, type, value FROM prefs");
    if (!st) return;
    while (sqlite3_step(st.s) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st.s, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k));
        switch (sqlite3_column_int(st.s, 1)) {
            case kTypeInt:
                cache_[key] = static_cast<int>(sqlite3_column_int64(st.s, 2));
                break;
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
        Log::error(std::string("preference store write failed: ") + sqlite3_errmsg(db_));
        exec(db_, "ROLLBACK");
        return false;
    }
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
