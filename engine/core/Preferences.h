#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// The persistent key-value store: int, float and string values by key, cached in memory and written to
// SQLite in one transaction per frame that changed something. Reading a key of another type gives the
// default. With an empty path the store lives in memory only.
//
// A store that is busy (another program holds its lock) or cannot be set up for writing when the game
// starts never stalls a frame: the game plays on from what could be read, and each later commit tries
// again, briefly. When a store that could not even be read opens at last, what this session changed is
// merged into what it holds, key by key, by the merge rule the game installs.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;

    // How a change made before the stored values could be read meets the value the store holds.
    enum class Merge {
        KeepStored,  // the stored value stays; the session's is used only where the store has none
        Add,         // a balance or counter: what the session added (from nothing) is added to the stored
        Max,         // a best, a level or an unlock: the greater of the two
        Session,     // the session's value replaces the stored one
    };
    using MergeRule = Merge (*)(const std::string& key);
    // The rule for every store of this run (the game installs it once; without one, KeepStored).
    static void set_merge_rule(MergeRule rule);
    // The merge of one value, as the store applies it (stored absent: the session's value).
    static Value merged(Merge rule, const Value* stored, const Value& session);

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
    // False while the stored values could not be read yet (a busy store at start-up): what the game
    // reads meanwhile are defaults and this session's own changes.
    bool loaded() const { return loaded_; }
    // Counts the times the stored values arrived after start-up (screens showing them redraw).
    std::uint64_t arrivals() const { return arrivals_; }
    static bool is_loaded();
    static std::uint64_t arrival_count();
    // Counts every change of what any store reads back (a value set, erased or cleared, stored values
    // arriving, a store made or gone): a read kept at one count still holds while the count stays.
    static std::uint64_t change_count() { return changes_; }

private:
    enum class OpenResult { Ok, Unreadable, Foreign, Unavailable };
    OpenResult open_database(int busy_ms, std::map<std::string, Value>& stored);
    void close_database();
    void load_all(std::map<std::string, Value>& into);
    // Moves the file (and its journal) aside under a name no earlier copy has; returns the new name.
    std::string set_aside(const std::string& why);
    // Opens the store, setting aside what is not a readable store of ours; false while it is unavailable.
    OpenResult open_or_set_aside(int busy_ms, std::map<std::string, Value>& stored);
    // Reads what a store that cannot be opened for writing holds; false when it cannot be read either.
    bool read_without_writing(std::map<std::string, Value>& stored);
    // One more try at a store that could not be opened (at most every kRetryEvery); true once open.
    bool retry_open();
    void merge_session_into(std::map<std::string, Value> stored);

    inline static std::uint64_t changes_ = 0;
    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> cache_;
    std::set<std::string> dirty_;
    bool cleared_ = false;
    bool read_only_ = false;
    bool write_failing_ = false;
    bool loaded_ = true;
    bool retrying_ = false;  // the store could not be opened for writing; commits try again
    std::uint64_t arrivals_ = 0;
    std::chrono::steady_clock::time_point next_try_{};
    int retry_busy_ms_ = 0;
    std::string last_error_;
};

}  // namespace engine
