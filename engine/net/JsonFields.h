#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// Reads the fields of one JSON object into a plain record. A missing field, or one of another type,
// leaves the record's value as it was (its default); the keys read with another type are listed by
// mismatched(), for a reader that must tell a wrong reply from a short one. Nothing here throws.
//
//   struct api_result { bool is_success = false; std::string data; };
//   api_result r;
//   bool ok = JsonFields::read(body, [&](JsonFields& f) {
//       f.field("is_success", r.is_success);
//       f.field("data", r.data);
//   });
class JsonFields {
public:
    // Deeper nesting of arrays and objects than any reply of ours has is refused unparsed.
    static constexpr int kMaxDepth = 64;
    explicit JsonFields(const nlohmann::json& object) : object_(object) {}

    // Parses text as a JSON object and hands its fields to map. False (and the record untouched) when
    // the text is not a JSON object; error then says why.
    static bool read(const std::string& text, const std::function<void(JsonFields&)>& map,
                     std::string* error = nullptr);

    bool has(const char* key) const;
    void field(const char* key, bool& value) const;
    void field(const char* key, int& value) const;
    void field(const char* key, std::int64_t& value) const;
    void field(const char* key, float& value) const;
    void field(const char* key, double& value) const;
    void field(const char* key, std::string& value) const;
    // A nested object, read the same way; absent or not an object: map is not called.
    void object(const char* key, const std::function<void(JsonFields&)>& map) const;

    // Keys that a field() read found present with another type, in the order they were read.
    const std::vector<std::string>& mismatched() const { return mismatched_; }

    // The same reads as values with defaults.
    bool get_bool(const char* key, bool fallback = false) const;
    std::int64_t get_int(const char* key, std::int64_t fallback = 0) const;
    double get_double(const char* key, double fallback = 0) const;
    std::string get_string(const char* key, const std::string& fallback = {}) const;

private:
    const nlohmann::json* find(const char* key) const;
    // The value of key when it has the kind `matches` accepts; a present value of another kind is noted.
    template <class Pred>
    const nlohmann::json* find_as(const char* key, Pred matches) const;
    const nlohmann::json& object_;
    mutable std::vector<std::string> mismatched_;
};

}  // namespace engine
