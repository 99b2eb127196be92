#pragma once
#include <map>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// The persistent key-value store: int, float and string values by key, cached in memory and written to
// SQLite in one transaction per frame that changed something. Reading a key of another type gives the
// default. With an empty path the store lives in memory only.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;

    explicit Preferences(const std::string& path = "");
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The store of the running engine, as the game calls it.
    static int get_int(const std::string& key, int def = 0);
    static float get_float(const std::string& key, float def = 0.f);
    static std::string get_string(const std::string& key, const std::string& def = "");
    static void set_int(const std::string& key, int v);
    static void set_float(const std::string& key, float v);
    static void set_string(const std::string& key, const std::string& v);
    static bool has_key(const std::string& key);
    static void delete_key(const std::string& key);
    static void delete_all();
    static void save();

    // Instance side.
    int get_int_value(const std::string& key, int def) const;
    float get_float_value(const std::string& key, float def) const;
    std::string get_string_value(const std::string& key, const std::string& def) const;
    void set(const std::string& key, Value v);
    bool has(const std::string& key) const { return cache_.count(key) > 0; }
    void erase(const std::string& key);
    void clear();
    // Writes the changes since the last commit in one transaction; false when the write failed.
    bool commit();
    bool dirty() const { return cleared_ || !dirty_.empty(); }
    const std::map<std::string, Value>& values() const { return cache_; }
    const std::string& path() const { return path_; }

    // False while changes live in memory only (the store is read-only or could not be opened).
    bool saving() const { return path_.empty() || db_ != nullptr; }

private:
    enum class OpenResult { Ok, Unreadable, Unavailable };
    OpenResult open_database();
    void close_database();
    void load_all();

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> cache_;
    std::set<std::string> dirty_;
    bool cleared_ = false;
    bool read_only_ = false;
    bool write_failing_ = false;
};

}  // namespace engine
