/*
 * Turns amounts into short or grouped texts, recases text by the language in force, draws clamped
 * random numbers, converts Base64, finds and replaces scene objects, parses colours and computes
 * sprite corners. Two things outlive a call and change: last_random and the canvas cached inside
 * GUI. Capitalize and ToUpper read language_text::current_language on each call, so their results
 * follow the language setting. The corner functions that take an object measure its sprite and
 * then hand over to the overloads on plain vectors, where the arithmetic is.
 */
#include "game/core/helper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/core/TextCase.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/language_text.h"

namespace game {

using engine::NumberFormat;

// Zero counts as a previous draw from the start: the first random_not_duplicate over a wider range
// that holds 0 does not return 0.
int helper::last_random = 0;

// ---- money and number texts ----

std::string helper::format_short_money(double value, int decimals) {
    // Rounding comes before the tier is chosen, so 9999.6 becomes 10000 and already goes to the K
    // tier. Every negative amount is below 10000 and therefore comes out whole, without a suffix.
    const double v = NumberFormat::round_half_even(value);
    if (v < 10000) return NumberFormat::fixed(v, 0);

    // limit is the exclusive upper end of a tier and divisor scales the value to the number shown
    // before the suffix. The tiers must stay in ascending order, because the first one that fits
    // wins.
    struct Tier {
        double limit, divisor;
        const char* suffix;
    };
    static const Tier tiers[] = {{1e6, 1e3, "K"}, {1e9, 1e6, "M"}, {1e12, 1e9, "B"}, {1e15, 1e12, "T"}};
    for (const Tier& t : tiers) {
        // The second test moves a value up a tier when its quotient would round to 1000. For
        // 999600 the K quotient is 999.6, which rounds to 1000, so the M tier takes it with
        // 0.9996; 999400 stays in K as 999.4.
        if (v < t.limit && NumberFormat::round_half_even(v / t.divisor) < 1000)
            return NumberFormat::fixed(v / t.divisor, decimals) + t.suffix;
    }
    // Continues where T ends: k = 0 divides by 1000^5 = 1e15 and gives "aa", k = 25 divides by
    // 1e90 and gives "zz" up to 1e93.
    for (int k = 0; k < 26; ++k) {
        const double divisor = std::pow(1000.0, static_cast<double>(5 + k));
        const double limit = std::pow(1000.0, static_cast<double>(6 + k));
        if (v < limit && NumberFormat::round_half_even(v / divisor) < 1000) {
            const char letter = static_cast<char>('a' + k);
            // The additions run from left to right, so each letter is appended to the string.
            // Adding the two letters to each other first would give an integer.
            return NumberFormat::fixed(v / divisor, decimals) + letter + letter;
        }
    }
    // Values just under 1e93 arrive here too, once their quotient by 1e90 rounds to 1000.
    return "error";
}

// Every int fits a double exactly, so nothing is lost in the conversion. One decimal is fixed
// here: 12345 gives 12.345 in the K tier and reads "12.3K".
std::string helper::format_short_money(int value) {
    return format_short_money(static_cast<double>(value), 1);
}

std::string helper::format_thousand_space(double value) { return NumberFormat::thousands_space(value); }

std::string helper::format_thousand_space(int value) {
    return format_thousand_space(static_cast<double>(value));
}

// Ties go to the even tenth: 0.25 becomes 2.5, then 2, then 0.2, while 0.75 becomes 7.5, then 8,
// then 0.8.
float helper::round_1_decimal(float value) { return NumberFormat::round_half_even(value * 10.f) / 10.f; }

namespace {

// Changes ASCII letters only and ignores the C locale, so the bytes of multi-byte UTF-8 characters
// pass through unchanged. Enough for colour names and device ids; texts for display go through
// ToUpper or Capitalize.
char to_lower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
}

// Locale ids of the languages of the built-in text table, by their internal name.
std::string locale_of(const std::string& language) {
    // The names must equal the internal_id values of language_text::languages() exactly. A
    // language added there needs a line here as well, or its texts are cased by English rules.
    static const std::pair<const char*, const char*> kLocales[] = {
        {"English", "en"},
        {"Russian", "ru"},
        {"Portuguese", "pt"},
        {"Vietnamese", "vi"},
        {"Turkish", "tr"},
        {"German", "de"},
        {"French", "fr"},
        {"Spanish", "es"},
        {"Korean", "ko"},
        {"Japanese", "ja"},
        {"ChineseSimplified", "zh_Hans"},
        {"ChineseTraditional", "zh_Hant"},
        {"Italian", "it"},
        {"Indonesian", "id"},
    };
    for (const auto& [name, id] : kLocales)
        if (language == name) return id;
    return "en";
}

}  // namespace

// Title case by the rules of the language in force (a Turkish "i" becomes a dotted capital).
std::string helper::Capitalize(const std::string& text) {
    return engine::title_case(text, locale_of(language_text::current_language));
}

// The whole string is cased by one locale, looked up from current_language at the call. Before
// load_language has run, that is English.
std::string helper::ToUpper(const std::string& text) {
    return engine::upper_case(text, locale_of(language_text::current_language));
}

// ---- random draws ----

int helper::random(int min, int max) {
    // The upper bound of range is exclusive, so the draw covers min - 1 to max and the clamp folds
    // min - 1 onto min. For random(1, 3) the draws 0, 1, 2, 3 give 1, 1, 2, 3: a half for 1 and a
    // quarter each for 2 and 3. Needs min <= max for the clamp, and bounds that leave room for the
    // - 1 and + 1.
    const int r = engine::Random::range(min - 1, max + 1);
    return std::clamp(r, min, max);
}

int helper::random_not_duplicate(int min, int max) {
    // With a single value there is nothing else to draw: it is the answer, even twice in a row.
    if (min >= max) {
        // Stored here as well, so a later call over a wider range avoids this value.
        last_random = min;
        return min;
    }
    // The loop ends because min < max leaves at least one value other than last_random. With
    // last_random = 2 and the range 1 to 3 the answer is 1 or 3, and 1 is twice as likely. As
    // last_random is shared, a draw made for one purpose also rules out a value for the next
    // caller.
    int r = random(min, max);
    while (r == last_random) r = random(min, max);
    last_random = r;
    return r;
}

// ---- Base64 ----

namespace {

// The position of a character is its 6-bit value. base64_value is the inverse and must be kept in
// step with it.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for every character outside the alphabet, including '=', which is how decode64 rejects
// padding in the wrong place.
int base64_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Bytes read as UTF-8: each ill-formed sequence (its longest valid prefix) becomes U+FFFD.
std::string read_utf8(const std::string& bytes) {
    static const char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out += bytes[i++];
            continue;
        }
        int need = 0;
        // Bounds of the first continuation byte only; later ones use the full 80 to BF. The
        // narrower bounds below reject overlong forms (after E0 and F0), surrogates (after ED) and
        // code points above U+10FFFF (after F4).
        unsigned char lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            // A stray continuation byte, C0, C1 or F5 and above can start no character, so it is
            // replaced alone.
            out += kReplacement;
            ++i;
            continue;
        }
        size_t j = i + 1;
        int got = 0;
        while (got < need && j < n) {
            const auto cb = static_cast<unsigned char>(bytes[j]);
            const unsigned char l = got == 0 ? lo : 0x80, h = got == 0 ? hi : 0xBF;
            // Stops without consuming the offending byte, as it may start the next character. In
            // E2 82 41 the first two bytes become one U+FFFD and the 41 is kept as "A".
            if (cb < l || cb > h) break;
            ++j;
            ++got;
        }
        if (got == need)
            out.append(bytes, i, j - i);
        else
            out += kReplacement;
        // j is at least i + 1 here, so the loop advances even when no continuation byte fitted.
        i = j;
    }
    return out;
}

}  // namespace

// Packs three bytes into 24 bits and writes them as four 6-bit characters; a rest of one or two
// bytes is padded with '='. "Man" gives "TWFu", "Ma" gives "TWE=" and "M" gives "TQ==". Works on
// raw bytes, so the input is not checked for being UTF-8.
std::string helper::encode64(const std::string& text) {
    std::string out;
    // Rounds up to whole groups of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((text.size() + 2) / 3 * 4);
    size_t i = 0;
    const size_t n = text.size();
    // Written as i + 2 < n because n - 2 would wrap around for texts shorter than two bytes,
    // size_t being unsigned.
    while (i + 2 < n) {
        // The casts to unsigned char matter where char is signed: a byte from 0x80 up would
        // otherwise turn negative and spill ones over its neighbours.
        const std::uint32_t v = (static_cast<unsigned char>(text[i]) << 16) |
                                (static_cast<unsigned char>(text[i + 1]) << 8) |
                                static_cast<unsigned char>(text[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
        i += 3;
    }
    if (n - i == 1) {
        const std::uint32_t v = static_cast<unsigned char>(text[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (n - i == 2) {
        const std::uint32_t v =
            (static_cast<unsigned char>(text[i]) << 16) | (static_cast<unsigned char>(text[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> helper::decode64(const std::string& text) {
    // White space between the characters is allowed, as in every Base64 reader of the platforms.
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s += c;
    // Padding is required: after white space is dropped the length must be a multiple of 4. Empty
    // text passes and decodes to an empty string, which is not the same answer as nullopt.
    if (s.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    while (pad < 2 && pad < s.size() && s[s.size() - 1 - pad] == '=') ++pad;
    std::string bytes;
    std::uint32_t acc = 0;
    int bits = 0;
    // acc collects 6 bits a character and gives up a byte once 8 are there. For "TQ==" the values
    // 19 and 16 make 12 bits, the top 8 are 77, "M", and the last 4 are dropped. No more than 12
    // bits are ever pending, so old bits shifted out of acc do no harm.
    for (size_t k = 0; k < s.size() - pad; ++k) {
        const int v = base64_value(s[k]);
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return read_utf8(bytes);
}

// ---- scene objects ----

engine::GameObject* helper::get_child(const engine::GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (engine::Transform* t : parent->transform()->children())
        if (t->game_object()->name() == name) return t->game_object();
    return nullptr;
}

// Case counts, and an empty part matches the first child, since find then succeeds at position 0.
engine::GameObject* helper::get_child_contains(const engine::GameObject* parent, const std::string& part) {
    if (!parent) return nullptr;
    for (engine::Transform* t : parent->transform()->children())
        if (t->game_object()->name().find(part) != std::string::npos) return t->game_object();
    return nullptr;
}

namespace {

// Depth-first search in child order, with an object checked before its children. An inactive or
// dying object hides its whole subtree, but a disabled canvas does not: the search goes on below
// it. obj must not be null.
engine::GameObject* first_canvas_in(engine::GameObject* obj) {
    if (!obj->active_in_hierarchy() || obj->is_destroy_pending()) return nullptr;
    if (auto* c = obj->get_component<engine::Canvas>(); c && c->enabled()) return obj;
    for (engine::Transform* ch : obj->transform()->children())
        if (auto* found = first_canvas_in(ch->game_object())) return found;
    return nullptr;
}

}  // namespace

engine::GameObject* helper::GUI() {
    // Every coin label asks each frame: the answer is kept while the scene's objects, their activation
    // and their components' enabled flags stay as they were.
    struct Cache {
        const engine::Engine* engine = nullptr;
        const void* scene = nullptr;
        // Counters of the engine; a difference in either one makes the cached answer stale.
        std::uint64_t structure = 0, activation = 0;
        engine::Ref<engine::GameObject> found;
    };
    static Cache cache;
    engine::Engine& e = engine::Engine::instance();
    if (cache.engine == &e && cache.scene == e.active_scene() && cache.structure == e.structure_version() &&
        cache.activation == e.activation_version()) {
        // An object already marked for destruction is not handed out even if both counters match.
        // A null result is never served from the cache either, so a scene without a canvas is
        // walked on each call.
        if (engine::GameObject* g = cache.found.get(); g && !g->is_destroy_pending()) return g;
    }
    engine::GameObject* result = nullptr;
    const engine::Scene* scene = e.active_scene();
    // The roots in creation order, walked in place: the canvas is found among the first objects made.
    // The scene, held by the object itself, is looked at before the parent: the objects kept across
    // scene loads come first in the list, and this passes them over without reading their transforms.
    for (const auto& obj : e.objects()) {
        engine::GameObject* root = obj.get();
        if (root->scene() != scene || root->transform()->parent()) continue;
        if ((result = first_canvas_in(root))) break;
    }
    // The key is stored even when nothing was found, and together with the result, so the two
    // always belong to the same walk.
    cache.engine = &e;
    cache.scene = scene;
    cache.structure = e.structure_version();
    cache.activation = e.activation_version();
    // Nearly always the walk finds the canvas it found before: the handle is then kept as it is rather
    // than taken afresh from the object.
    if (cache.found.get() != result) cache.found = result;
    return result;
}

// The caller must go on with the returned object, because the one passed in is destroyed. The copy
// is active even if the original was not, and takes over its name so that look-ups such as
// get_child still find it.
engine::GameObject* helper::GUI_top(engine::GameObject* obj) {
    if (!obj) return nullptr;
    engine::GameObject* copy = engine::instantiate(obj, obj->transform()->parent());
    copy->set_active(true);
    copy->set_name(obj->name());
    engine::destroy(obj);
    return copy;
}

void helper::reset_full_alpha(engine::GameObject* obj) {
    if (!obj) return;
    auto* text = obj->get_component<engine::Text>();
    // The image wins over the text for the object's own alpha, but the text's effects below are
    // restored in both cases.
    if (auto* image = obj->get_component<engine::Image>())
        image->set_alpha(1);
    else if (text)
        text->set_alpha(1);
    if (!text) return;
    // The outline and shadow effects live on the text; give the first two back at full opacity.
    const std::vector<engine::TextEffect> effects = text->effects();
    // The effects are rebuilt from the copy taken above, in their old order; a third or later one
    // keeps its alpha.
    text->clear_effects();
    for (size_t k = 0; k < effects.size(); ++k) {
        engine::TextEffect e = effects[k];
        if (k < 2) e.color.a = 1;
        if (e.kind == engine::TextEffect::Kind::Outline)
            text->add_outline(e.color, e.offset);
        else
            text->add_shadow(e.color, e.offset);
    }
}

// ---- colours and vectors ----

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

engine::Color helper::color_from_hex(const std::string& text) {
    const engine::Color fallback = engine::Color::white();
    if (!text.empty() && text[0] == '#') {
        const std::string h = text.substr(1);
        for (char c : h)
            if (hex_digit(c) < 0) return fallback;
        // Alpha starts at 255, so the forms without an alpha digit come out opaque.
        int ch[4] = {0, 0, 0, 255};
        if (h.size() == 3 || h.size() == 4) {
            // Times 17 doubles the digit: F gives 255 and 8 gives 136, the same as 88. "#F80" is
            // therefore 255, 136, 0.
            for (size_t k = 0; k < h.size(); ++k) ch[k] = hex_digit(h[k]) * 17;
        } else if (h.size() == 6 || h.size() == 8) {
            for (size_t k = 0; k < h.size() / 2; ++k)
                ch[k] = hex_digit(h[2 * k]) * 16 + hex_digit(h[2 * k + 1]);
        } else {
            return fallback;
        }
        return engine::Color::rgb(ch[0], ch[1], ch[2], ch[3]);
    }
    static const std::pair<const char*, engine::Color> named[] = {
        {"red", {1, 0, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}},
        {"darkblue", engine::Color::rgb(0, 0, 160)},
        {"lightblue", engine::Color::rgb(173, 216, 230)},
        {"purple", engine::Color::rgb(128, 0, 128)},
        {"yellow", {1, 1, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"silver", engine::Color::rgb(192, 192, 192)},
        {"grey", engine::Color::rgb(128, 128, 128)},
        {"gray", engine::Color::rgb(128, 128, 128)},
        {"black", {0, 0, 0, 1}},
        {"orange", engine::Color::rgb(255, 165, 0)},
        {"brown", engine::Color::rgb(165, 42, 42)},
        {"maroon", engine::Color::rgb(128, 0, 0)},
        {"green", engine::Color::rgb(0, 128, 0)},
        {"olive", engine::Color::rgb(128, 128, 0)},
        {"navy", engine::Color::rgb(0, 0, 128)},
        {"teal", engine::Color::rgb(0, 128, 128)},
        {"aqua", {0, 1, 1, 1}},
    };
    // Names match in any ASCII case but must match whole: surrounding spaces make the text
    // unknown, and it then reads as white.
    std::string lower;
    for (char c : text) lower += to_lower(static_cast<unsigned char>(c));
    for (const auto& [name, color] : named)
        if (lower == name) return color;
    return fallback;
}

// The object's own z is ignored. obj must not be null; without a main camera the unconverted point
// is returned.
engine::Vec3 helper::screen_to_world_point_perspective(const engine::GameObject* obj) {
    const engine::Vec3 p = obj->transform()->position();
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->screen_to_world_point({p.x, p.y, 10}) : engine::Vec3{p.x, p.y, 10};
}

engine::Vec2 helper::sprite_bounds_size(const engine::GameObject* obj) {
    const auto* sprite = obj ? obj->get_component<engine::SpriteRenderer>() : nullptr;
    if (!sprite) return {};
    const engine::Transform* t = obj->transform();
    const engine::Vec3 scale = t->lossy_scale();
    // Absolute values keep the size positive for sprites mirrored by a negative scale.
    const float w = std::fabs(sprite->size().x * scale.x), h = std::fabs(sprite->size().y * scale.y);
    const float a = t->rotation() * engine::math::deg2rad;
    const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    // Box around the turned rectangle: a 4 by 2 sprite turned by 90 degrees has c = 0 and s = 1,
    // which gives 2 by 4.
    return {w * c + h * s, w * s + h * c};
}

// obj must not be null here, although sprite_bounds_size accepts null. Without a sprite the size
// is zero and every corner is the object's position.
engine::Vec3 helper::get_corner(const engine::GameObject* obj, int corner) {
    return get_corner(obj->transform()->position(), sprite_bounds_size(obj), corner);
}

// Only computes the position; the object is measured, not moved.
engine::Vec3 helper::position_from_corner(const engine::GameObject* obj, engine::Vec3 point, int corner) {
    return position_from_corner(point, sprite_bounds_size(obj), corner);
}

// Moves half the size out from the centre, with y pointing up. A 4 by 2 box at (10, 5) has corner
// 1 at (8, 6). z is kept, and an unknown corner gives the centre.
engine::Vec3 helper::get_corner(engine::Vec3 position, engine::Vec2 size, int corner) {
    float sx, sy;
    switch (corner) {
        case 1:
            sx = -0.5f, sy = 0.5f;
            break;
        case 2:
            sx = 0.5f, sy = 0.5f;
            break;
        case 3:
            sx = -0.5f, sy = -0.5f;
            break;
        case 4:
            sx = 0.5f, sy = -0.5f;
            break;
        default:
            return position;
    }
    return position + engine::Vec3(size.x * sx, size.y * sy, 0);
}

// Inverse of get_corner, with each sign flipped: corner 1 of a 4 by 2 box on (8, 6) puts the
// centre back at (10, 5). A change of signs in one of the two must be mirrored in the other.
engine::Vec3 helper::position_from_corner(engine::Vec3 point, engine::Vec2 size, int corner) {
    float sx, sy;
    switch (corner) {
        case 1:
            sx = 0.5f, sy = -0.5f;
            break;
        case 2:
            sx = -0.5f, sy = -0.5f;
            break;
        case 3:
            sx = 0.5f, sy = 0.5f;
            break;
        case 4:
            sx = -0.5f, sy = 0.5f;
            break;
        default:
            return point;
    }
    return point + engine::Vec3(size.x * sx, size.y * sy, 0);
}

// Directions are numbered differently from corners. A negative amount moves the opposite way, and
// an unknown direction leaves the point as it is.
engine::Vec3 helper::shift_position(engine::Vec3 point, float amount, int direction) {
    switch (direction) {
        case 1:
            point.x -= amount;
            break;
        case 2:
            point.x += amount;
            break;
        case 3:
            point.y += amount;
            break;
        case 4:
            point.y -= amount;
            break;
        default:
            break;
    }
    return point;
}

// ---- build flags and log ----

bool helper::is_editor() { return engine::Engine::exists() && engine::Application::is_editor(); }

bool helper::is_android() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

bool helper::is_ios() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }

// The manufacturer must match as a whole, the model only has to contain one of the two parts; case
// is ignored in both.
bool helper::is_amazon_device(const std::string& manufacturer, const std::string& model) {
    auto lower = [](const std::string& s) {
        std::string out;
        for (char c : s) out += to_lower(static_cast<unsigned char>(c));
        return out;
    };
    const std::string m = lower(model);
    return lower(manufacturer) == lower("Amazon") &&
           (m.find(lower("AFT")) != std::string::npos || m.find(lower("KF")) != std::string::npos);
}

// The desktop has no device build record with a manufacturer, so it is never such a device.
bool helper::is_amazon() { return is_amazon_device("", engine::Application::device_model()); }

void helper::LOG_EDITOR(const std::string& text) {
    // is_editor answers false while no engine exists, so a call that early just drops the line.
    if (is_editor()) engine::Log::info(text);
}

}  // namespace game
