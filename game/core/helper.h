#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

// Stateless shared operations used by nearly every screen and by the race: money texts, clamped random
// draws, child look-ups, Base64, colours, vector arithmetic, build flags and the editor-only log.
// Declared as a component type, but nothing keeps an instance of it.
class helper : public engine::Component {
    ENGINE_COMPONENT(helper)
public:
    // The value random_not_duplicate returned last, shared by every caller for the whole process.
    static int last_random;

    // ---- money and number texts ----
    // Whole number below 10000, then "K", "M", "B", "T", then "aa" to "zz"; "error" from 1e93 on.
    static std::string format_short_money(double value, int decimals);
    static std::string format_short_money(int value);
    // "1 234 567": whole number with one space between groups of three digits.
    static std::string format_thousand_space(double value);
    static std::string format_thousand_space(int value);
    // value x 10 rounded half to even, divided by 10.
    static float round_1_decimal(float value);
    // Each word's first letter upper case and the rest lower case; a word all in upper case stays.
    static std::string Capitalize(const std::string& text);
    // Upper case by the rules of the language in force.
    static std::string ToUpper(const std::string& text);

    // ---- random draws on the engine's generator ----
    // A draw over [min - 1, max] clamped to [min, max]: min is twice as likely as each other value.
    static int random(int min, int max);
    // Draws as random does until the value differs from last_random, then stores it there.
    static int random_not_duplicate(int min, int max);

    // ---- Base64 of UTF-8 text ----
    static std::string encode64(const std::string& text);
    // Empty when the text is not valid Base64; invalid UTF-8 in the bytes reads as U+FFFD.
    static std::optional<std::string> decode64(const std::string& text);

    // ---- scene objects ----
    // First direct child whose name equals `name` exactly.
    static engine::GameObject* get_child(const engine::GameObject* parent, const std::string& name);
    // First direct child whose name contains `part`.
    static engine::GameObject* get_child_contains(const engine::GameObject* parent, const std::string& part);
    // The object of the first UI canvas of the current scene (canvases kept across scene loads, such as
    // the popup root's, are not looked at).
    static engine::GameObject* GUI();
    // Replaces the object by a copy that is its parent's last child (drawn above its siblings).
    static engine::GameObject* GUI_top(engine::GameObject* obj);
    // Full opacity, colour kept: on the object's image, or else its text, and on the text's outline and
    // shadow effects.
    static void reset_full_alpha(engine::GameObject* obj);

    // ---- colours and vectors ----
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; opaque white when the text is no colour.
    static engine::Color color_from_hex(const std::string& text);
    static engine::Color clone_color(engine::Color c) { return c; }
    static engine::Vec3 set_vector3_x(engine::Vec3 v, float value) { return {value, v.y, v.z}; }
    static engine::Vec3 set_vector3_y(engine::Vec3 v, float value) { return {v.x, value, v.z}; }
    static engine::Vec3 set_vector3_z(engine::Vec3 v, float value) { return {v.x, v.y, value}; }

    // The main camera's screen-to-world conversion of (object's x, object's y, 10).
    static engine::Vec3 screen_to_world_point_perspective(const engine::GameObject* obj);

    // Corners of an object's sprite bounds, and the centre that puts a given corner on a point.
    static engine::Vec3 get_corner(const engine::GameObject* obj, int corner);
    static engine::Vec3 get_corner_top_left(const engine::GameObject* obj) { return get_corner(obj, 1); }
    static engine::Vec3 get_corner_top_right(const engine::GameObject* obj) { return get_corner(obj, 2); }
    static engine::Vec3 get_corner_bottom_left(const engine::GameObject* obj) { return get_corner(obj, 3); }
    static engine::Vec3 get_corner_bottom_right(const engine::GameObject* obj) { return get_corner(obj, 4); }
    static engine::Vec3 position_from_corner(const engine::GameObject* obj, engine::Vec3 point, int corner);
    static engine::Vec3 position_from_corner_top_left(const engine::GameObject* obj, engine::Vec3 point) {
        return position_from_corner(obj, point, 1);
    }
    static engine::Vec3 position_from_corner_top_right(const engine::GameObject* obj, engine::Vec3 point) {
        return position_from_corner(obj, point, 2);
    }
    static engine::Vec3 position_from_corner_bottom_left(const engine::GameObject* obj, engine::Vec3 point) {
        return position_from_corner(obj, point, 3);
    }
    static engine::Vec3 position_from_corner_bottom_right(const engine::GameObject* obj, engine::Vec3 point) {
        return position_from_corner(obj, point, 4);
    }
    // World-axis size of the object's sprite (its bounds), zero without a sprite.
    static engine::Vec2 sprite_bounds_size(const engine::GameObject* obj);

    // Corner arithmetic on a position and a size: corners 1 top-left, 2 top-right, 3 bottom-left,
    // 4 bottom-right; directions 1 left, 2 right, 3 up, 4 down.
    static engine::Vec3 get_corner(engine::Vec3 position, engine::Vec2 size, int corner);
    static engine::Vec3 position_from_corner(engine::Vec3 point, engine::Vec2 size, int corner);
    static engine::Vec3 shift_position(engine::Vec3 point, float amount, int direction);
    static engine::Vec3 shift_position_left(engine::Vec3 p, float amount) {
        return shift_position(p, amount, 1);
    }
    static engine::Vec3 shift_position_right(engine::Vec3 p, float amount) {
        return shift_position(p, amount, 2);
    }
    static engine::Vec3 shift_position_top(engine::Vec3 p, float amount) {
        return shift_position(p, amount, 3);
    }
    static engine::Vec3 shift_position_bottom(engine::Vec3 p, float amount) {
        return shift_position(p, amount, 4);
    }

    // ---- build flags and log ----
    static bool is_editor();
    static bool is_android();
    static bool is_ios();
    static bool is_amazon();
    // The rule behind is_amazon, on a device's manufacturer and model.
    static bool is_amazon_device(const std::string& manufacturer, const std::string& model);
    // Diagnostic line written only when the game runs in editor mode.
    static void LOG_EDITOR(const std::string& text);
};

}  // namespace game
