#pragma once
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

enum class Key {
    Unknown,
    Left,
    Right,
    Up,
    Down,
    Escape,
    Space,
    Return,
    F11,
    Alt,  // either Alt key
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Count
};

// The keyboard axes by value, for callers that read one every frame ("Horizontal", "Vertical" by name).
enum class Axis { Horizontal, Vertical };

// Parses "Left", "Escape", "A", "7"...; Unknown when not a key name.
Key key_from_name(const std::string& name);
std::string key_name(Key k);

// Leave: the mouse went out of the window (it hovers over nothing until it moves in again).
enum class PointerPhase { Down, Move, Up, Leave };

// One pointer (the mouse is pointer 0; touches and scripted taps get their own ids).
struct Pointer {
    int id = 0;
    Vec2 position;  // screen pixels of the 1280x720 reference screen, origin top left
    Vec2 press_position;
    bool held = false;
    bool pressed_this_frame = false;
    bool released_this_frame = false;
    // Taken by a full-screen overlay (the simulated video): the UI ignores it until it is lifted.
    bool consumed = false;
};

// Keyboard and pointer state for the current frame. Events queue between frames and apply at the
// frame's start; the window backend or the headless script feeds them.
class Input {
public:
    void key_event(Key k, bool down);
    void pointer_event(int id, Vec2 position, PointerPhase phase);
    // The mouse wheel turned by `notches` (positive away from the player) since the last frame.
    void wheel_event(float notches);
    // Applies the queued events and moves the keyboard axes by dt.
    void begin_frame(double dt);
    // Marks every pointer down now as taken until its release: nothing under an overlay gets it.
    void consume_pointers();
    // Takes this frame's key presses and releases away: nothing under an overlay reacts to them (a key
    // held since before still reads as held).
    void consume_key_presses();
    // An on-screen control held down (a pedal under a pointer) pushes an axis like its key would: while
    // held, `value` adds to the axis at once, with no ramp. One hold per owner; holding again replaces it.
    void hold_axis(const std::string& name, const void* owner, float value);
    void release_axis(const void* owner);
    void reset();
    // A component whose per-frame work only follows the raw axes (get_axis_raw: the keys held and the
    // controls' holds, not the smoothed value, which moves from frame to frame) may rest while they stay
    // as they are: a key going down or up (at the frame's start, where the keys apply), a control taking
    // or letting go of an axis, or a reset wakes the components that watch. A watch lasts until
    // unwatch_axes or until the component is gone.
    void watch_axes(Component* c);
    void unwatch_axes(const Component* c);

    static bool get_key(Key k);
    static bool get_key_down(Key k);
    static bool get_key_up(Key k);
    // "Horizontal": Right/D positive, Left/A negative; moves towards the target at 3 units a second,
    // back to 0 at 3 units a second, and snaps to 0 when the direction reverses. Held on-screen controls
    // add their value on top; the sum stays within -1..1.
    static float get_axis(const std::string& name);
    // The same smoothed value as by its name, without comparing names.
    static float get_axis(Axis axis);
    static float get_axis_raw(const std::string& name);
    // The same raw value as by its name, without comparing names.
    static float get_axis_raw(Axis axis);
    static bool back_pressed() { return get_key_down(Key::Escape); }
    static const std::vector<Pointer>& pointers();
    static Vec2 pointer_position();
    // The wheel's notches this frame (positive away from the player), 0 when it did not turn.
    static float wheel();
    // Where the mouse (pointer 0) is while it is over the window, held or not; empty before it moved
    // in, after it left, and for touches and scripted taps.
    static std::optional<Vec2> hover_position();

    float axis_value(const std::string& name) const;
    float axis_value(Axis axis) const;
    float axis_raw_value(const std::string& name) const;
    float axis_raw_value(Axis axis) const;
    bool held(Key k) const { return held_[static_cast<size_t>(k)]; }
    bool down(Key k) const { return down_[static_cast<size_t>(k)]; }
    // Whether any key went down this frame.
    bool any_down() const { return any_down_; }
    bool up(Key k) const { return up_[static_cast<size_t>(k)]; }
    const std::vector<Pointer>& pointer_list() const { return pointers_; }
    Vec2 last_pointer_position() const { return last_pointer_position_; }
    float wheel_notches() const { return wheel_; }
    std::optional<Vec2> hover() const { return hover_; }

private:
    struct KeyEvent {
        Key key;
        bool down;
    };
    struct PointerEvent {
        int id;
        Vec2 position;
        PointerPhase phase;
    };
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    // Whether down_ / up_ hold any key: the shortcut check asks every frame, and most frames neither
    // array has anything to clear.
    bool any_down_ = false;
    bool any_up_ = false;
    std::vector<KeyEvent> key_queue_;
    std::vector<PointerEvent> pointer_queue_;
    std::vector<Pointer> pointers_;
    struct AxisHold {
        std::string axis;
        const void* owner;
        float value;
    };
    std::vector<AxisHold> holds_;
    std::vector<Ref<Component>> axis_watchers_;
    void axes_changed();
    float held_axis(std::string_view name) const;
    float held_axis(Axis axis) const;
    void clear_presses();
    // The keys' part of an axis, before smoothing (as kept).
    float key_axis(const std::string& name) const;
    float horizontal_keys() const;
    float vertical_keys() const;
    // Reads the keys' part of both axes into horizontal_keys_ and vertical_keys_: called wherever the held
    // keys change (a frame's key events, a reset), so that every other read takes the kept values and
    // none reads the (long) key table.
    void read_key_axes();
    Vec2 last_pointer_position_;
    std::optional<Vec2> hover_;
    float wheel_queue_ = 0;
    float wheel_ = 0;
    float horizontal_ = 0;
    float vertical_ = 0;
    // The keys' part of each axis as the held keys stand, kept beside the axes they move.
    float horizontal_keys_ = 0;
    float vertical_keys_ = 0;
};

}  // namespace engine
