#include "engine/net/JsonFields.h"

#include <limits>

namespace engine {

namespace {

// False when arrays and objects nest deeper than max_depth. A scan of the text, so that a reply of
// nothing but opening brackets is refused before the parser builds (and later frees) a value per level.
bool nesting_within(const std::string& text, int max_depth) {
    int depth = 0;
    bool in_string = false, escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_depth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

bool JsonFields::read(const std::string& text, const std::function<void(JsonFields&)>& map,
                      std::string* error) {
    if (!nesting_within(text, kMaxDepth)) {
        if (error) *error = "JSON reply nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        if (error) *error = "malformed JSON";
        return false;
    }
    if (!j.is_object()) {
        if (error) *error = "JSON reply is not an object";
        return false;
    }
    JsonFields f(j);
    if (map) map(f);
    return true;
}

const nlohmann::json* JsonFields::find(const char* key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

bool JsonFields::has(const char* key) const { return find(key) != nullptr; }

template <class Pred>
const nlohmann::json* JsonFields::find_as(const char* key, Pred matches) const {
    const nlohmann::json* v = find(key);
    if (!v) return nullptr;
    if (matches(*v)) return v;
    mismatched_.emplace_back(key);
    return nullptr;
}

namespace {
bool is_whole(const nlohmann::json& v) { return v.is_number_integer() || v.is_number_unsigned(); }
}  // namespace

void JsonFields::field(const char* key, bool& value) const {
    if (auto* v = find_as(key, [](const nlohmann::json& j) { return j.is_boolean(); }))
        value = v->get<bool>();
}

void JsonFields::field(const char* key, std::int64_t& value) const {
    auto* v = find_as(key, is_whole);
    if (!v) return;
    if (v->is_number_integer()) {
        value = v->get<std::int64_t>();
    } else {
        auto u = v->get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            value = static_cast<std::int64_t>(u);
    }
}

void JsonFields::field(const char* key, int& value) const {
    auto* v = find_as(key, is_whole);
    if (!v) return;
    std::int64_t wide = value;
    if (v->is_number_integer()) {
        wide = v->get<std::int64_t>();
    } else {
        auto u = v->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return;
        wide = static_cast<std::int64_t>(u);
    }
    if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max())
        value = static_cast<int>(wide);
}

void JsonFields::field(const char* key, double& value) const {
    if (auto* v = find_as(key, [](const nlohmann::json& j) { return j.is_number(); }))
        value = v->get<double>();
}

void JsonFields::field(const char* key, float& value) const {
    if (auto* v = find_as(key, [](const nlohmann::json& j) { return j.is_number(); }))
        value = static_cast<float>(v->get<double>());
}

void JsonFields::field(const char* key, std::string& value) const {
    if (auto* v = find_as(key, [](const nlohmann::json& j) { return j.is_string(); }))
        value = v->get<std::string>();
}

void JsonFields::object(const char* key, const std::function<void(JsonFields&)>& map) const {
    auto* v = find(key);
    if (!v || !v->is_object() || !map) return;
    JsonFields inner(*v);
    map(inner);
}

bool JsonFields::get_bool(const char* key, bool fallback) const {
    field(key, fallback);
    return fallback;
}
std::int64_t JsonFields::get_int(const char* key, std::int64_t fallback) const {
    field(key, fallback);
    return fallback;
}
double JsonFields::get_double(const char* key, double fallback) const {
    field(key, fallback);
    return fallback;
}
std::string JsonFields::get_string(const char* key, const std::string& fallback) const {
    std::string v = fallback;
    field(key, v);
    return v;
}

}  // namespace engine
