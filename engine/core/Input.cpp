/*
 * Queues keyboard, pointer and wheel events as they arrive and turns them into one steady state
 * per frame. begin_frame drops the last frame's presses, replays the key queue against the held
 * keys, wakes the components watching the axes, replays the pointer queue and last moves the
 * smoothed axes. Controls holding an axis bypass the queues: their values are added when an axis
 * is read. The static getters read the Input of the Engine instance, so they show what the latest
 * begin_frame applied.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

// A single letter matches in either case, but longer names must match exactly: "d" gives Key::A +
// 3, which is Key::D, while "escape" and an empty name give Unknown. The arithmetic needs A to Z
// and Num0 to Num9 to stay contiguous and in order in Key.
Key key_from_name(const std::string& name) {
    static const std::pair<const char*, Key> named[] = {
        {"Left", Key::Left},     {"Right", Key::Right}, {"Up", Key::Up},         {"Down", Key::Down},
        {"Escape", Key::Escape}, {"Space", Key::Space}, {"Return", Key::Return},
        {"F11", Key::F11},       {"Alt", Key::Alt},
    };
    for (auto& [n, k] : named)
        if (name == n) return k;
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
    }
    return Key::Unknown;
}

std::string key_name(Key k) {
    switch (k) {
        case Key::Left:
            return "Left";
        case Key::Right:
            return "Right";
        case Key::Up:
            return "Up";
        case Key::Down:
            return "Down";
        case Key::Escape:
            return "Escape";
        case Key::Space:
            return "Space";
        case Key::Return:
            return "Return";
        case Key::F11:
            return "F11";
        case Key::Alt:
            return "Alt";
        default:
            break;
    }
    int i = static_cast<int>(k);
    if (i >= static_cast<int>(Key::A) && i <= static_cast<int>(Key::Z))
        return std::string(1, static_cast<char>('A' + (i - static_cast<int>(Key::A))));
    if (i >= static_cast<int>(Key::Num0) && i <= static_cast<int>(Key::Num9))
        return std::string(1, static_cast<char>('0' + (i - static_cast<int>(Key::Num0))));
    return "Unknown";
}

void Input::key_event(Key k, bool down) {
    // Count is the size of the key arrays, so as an index it would lie one past their end. Unknown
    // is dropped too, so it never reads as held.
    if (k == Key::Unknown || k == Key::Count) return;
    key_queue_.push_back({k, down});
}

void Input::pointer_event(int id, Vec2 position, PointerPhase phase) {
    pointer_queue_.push_back({id, position, phase});
}

void Input::wheel_event(float notches) { wheel_queue_ += notches; }

// Watchers stay registered and the last pointer position is kept. read_key_axes has to follow the
// clearing of held_, or the kept key values would still show the old keys.
void Input::reset() {
    axes_changed();
    held_.fill(false);
    read_key_axes();
    clear_presses();
    key_queue_.clear();
    pointer_queue_.clear();
    pointers_.clear();
    holds_.clear();
    hover_.reset();
    wheel_queue_ = wheel_ = 0;
    horizontal_ = vertical_ = 0;
}

void Input::hold_axis(const std::string& name, const void* owner, float value) {
    // Covers a hold on another axis too: an owner that moves from one name to another leaves
    // nothing behind on the first.
    release_axis(owner);
    holds_.push_back({name, owner, value});
    axes_changed();
}

void Input::release_axis(const void* owner) {
    const auto gone =
        std::remove_if(holds_.begin(), holds_.end(), [&](const AxisHold& h) { return h.owner == owner; });
    // An owner without a hold changes nothing, so the watchers are left to rest.
    if (gone == holds_.end()) return;
    holds_.erase(gone, holds_.end());
    axes_changed();
}

void Input::watch_axes(Component* c) {
    if (!c) return;
    for (const Ref<Component>& w : axis_watchers_)
        if (w.get() == c) return;
    axis_watchers_.push_back(c);
}

void Input::unwatch_axes(const Component* c) {
    std::erase_if(axis_watchers_, [&](const Ref<Component>& w) { return w.get() == c; });
}

void Input::axes_changed() {
    // Components gone since they began to watch are dropped here.
    std::erase_if(axis_watchers_, [](const Ref<Component>& w) { return w.get() == nullptr; });
    for (const Ref<Component>& w : axis_watchers_) w->wake();
}

float Input::held_axis(std::string_view name) const {
    if (holds_.empty()) return 0;  // the axes are read several times a frame, seldom while a control is held
    float v = 0;
    for (const AxisHold& h : holds_)
        if (h.axis == name) v += h.value;
    return v;
}

namespace {
// Whether an axis name is the given one: lengths first, then the letters with a compare of known size
// that the compiler does in place (several axis reads a frame).
template <std::size_t N>
bool is_axis(const std::string& name, const char (&axis)[N]) {
    // N counts the literal's closing null: "Vertical" has N 9 and 8 letters to compare. The length
    // test comes first, so memcmp never reads past a shorter name.
    return name.size() == N - 1 && std::memcmp(name.data(), axis, N - 1) == 0;
}
// With dt 0.1 a step is 0.3: from 0 towards 1 gives 0.3, and from -0.6 towards 1 snaps to 0 and
// also ends at 0.3.
float step_axis(float value, float target, float dt) {
    constexpr float sensitivity = 3.f;
    constexpr float gravity = 3.f;
    if (target != 0.f) {
        // Reversing direction snaps to zero first.
        if ((target > 0 && value < 0) || (target < 0 && value > 0)) value = 0;
        return math::move_towards(value, target, sensitivity * dt);
    }
    return math::move_towards(value, 0.f, gravity * dt);
}
}  // namespace

void Input::clear_presses() {
    // The fill is skipped unless the flag is set, so code that sets an entry of down_ or up_ must
    // set its flag too, or the press would last into later frames.
    if (any_down_) down_.fill(false);
    if (any_up_) up_.fill(false);
    any_down_ = any_up_ = false;
}

void Input::begin_frame(double dt) {
    clear_presses();
    for (const auto& e : key_queue_) {
        size_t i = static_cast<size_t>(e.key);
        // Comparing with held_ drops the repeated down events of a key kept pressed. A press and
        // release queued for the same frame set both down_ and up_ and leave held_ false, so a
        // short tap is still seen.
        if (e.down && !held_[i]) down_[i] = any_down_ = true;
        if (!e.down && held_[i]) up_[i] = any_up_ = true;
        held_[i] = e.down;
    }
    // Comes before the wake, so the kept key values already match held_ when the watchers look.
    if (!key_queue_.empty()) read_key_axes();
    key_queue_.clear();
    // A key that went down or up may move an axis: the components resting on the axes look again.
    if (any_down_ || any_up_) axes_changed();

    // Pointers released last frame are gone now.
    pointers_.erase(
        std::remove_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return !p.held; }),
        pointers_.end());
    for (auto& p : pointers_) p.pressed_this_frame = p.released_this_frame = false;
    wheel_ = wheel_queue_;
    wheel_queue_ = 0;
    for (const auto& e : pointer_queue_) {
        if (e.id == 0) {
            if (e.phase == PointerPhase::Leave)
                hover_.reset();
            else
                hover_ = e.position;
        }
        // Leaving ends the hover but not a press: a mouse held down outside the window stays held
        // until its Up arrives.
        if (e.phase == PointerPhase::Leave) continue;
        auto it =
            std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == e.id; });
        last_pointer_position_ = e.position;
        if (e.phase == PointerPhase::Down) {
            // A Down for an id already listed reuses its entry, so an id appears once. Down, Up
            // and Down in one frame leave it held with both the pressed and the released flag set.
            if (it == pointers_.end()) {
                pointers_.push_back({});
                it = pointers_.end() - 1;
            }
            it->id = e.id;
            it->position = it->press_position = e.position;
            it->held = true;
            it->pressed_this_frame = true;
            it->consumed = false;
        } else if (it != pointers_.end()) {
            it->position = e.position;
            if (e.phase == PointerPhase::Up) {
                // Removal waits for the next begin_frame, so a tap that starts and ends within one
                // frame is visible for that frame.
                it->held = false;
                it->released_this_frame = true;
            }
        }
    }
    pointer_queue_.clear();

    float fdt = static_cast<float>(dt);
    // Holds stay out of the smoothed value, so letting go of a control drops its share at once
    // while a released key ramps down.
    horizontal_ = step_axis(horizontal_, horizontal_keys_, fdt);
    vertical_ = step_axis(vertical_, vertical_keys_, fdt);
}

void Input::read_key_axes() {
    horizontal_keys_ = horizontal_keys();
    vertical_keys_ = vertical_keys();
}

void Input::consume_key_presses() { clear_presses(); }

void Input::consume_pointers() {
    for (auto& p : pointers_) p.consumed = true;
}

float Input::horizontal_keys() const {
    float v = 0;
    if (held(Key::Right) || held(Key::D)) v += 1;
    if (held(Key::Left) || held(Key::A)) v -= 1;
    return v;
}

float Input::vertical_keys() const {
    float v = 0;
    if (held(Key::Up) || held(Key::W)) v += 1;
    if (held(Key::Down) || held(Key::S)) v -= 1;
    return v;
}

float Input::key_axis(const std::string& name) const {
    if (is_axis(name, "Horizontal")) return horizontal_keys_;
    if (is_axis(name, "Vertical")) return vertical_keys_;
    // Other names have no keys, yet a hold under such a name still moves its axis through
    // held_axis.
    return 0;
}

float Input::axis_raw_value(const std::string& name) const {
    // The clamp comes after the sum: key 1 plus hold 1 gives 1, and key 1 plus hold -1 gives 0.
    return math::clamp(key_axis(name) + held_axis(name), -1.f, 1.f);
}

float Input::held_axis(Axis axis) const {
    if (holds_.empty()) return 0;  // asked before naming the axis: seldom is a control held
    return held_axis(axis == Axis::Horizontal ? std::string_view("Horizontal")
                                              : std::string_view("Vertical"));
}

float Input::axis_raw_value(Axis axis) const {
    const float keys = axis == Axis::Horizontal ? horizontal_keys_ : vertical_keys_;
    return math::clamp(keys + held_axis(axis), -1.f, 1.f);
}

float Input::axis_value(Axis axis) const {
    return math::clamp((axis == Axis::Horizontal ? horizontal_ : vertical_) + held_axis(axis), -1.f, 1.f);
}

float Input::axis_value(const std::string& name) const {
    const float keys = is_axis(name, "Horizontal") ? horizontal_ : is_axis(name, "Vertical") ? vertical_ : 0.f;
    return math::clamp(keys + held_axis(name), -1.f, 1.f);
}

bool Input::get_key(Key k) { return Engine::instance().input().held(k); }
bool Input::get_key_down(Key k) { return Engine::instance().input().down(k); }
bool Input::get_key_up(Key k) { return Engine::instance().input().up(k); }
float Input::get_axis(const std::string& name) { return Engine::instance().input().axis_value(name); }
float Input::get_axis(Axis axis) { return Engine::instance().input().axis_value(axis); }
float Input::get_axis_raw(const std::string& name) { return Engine::instance().input().axis_raw_value(name); }
float Input::get_axis_raw(Axis axis) { return Engine::instance().input().axis_raw_value(axis); }
// Refers to the live list, which begin_frame edits in place, so a pointer or iterator into it must
// not be kept past the frame.
const std::vector<Pointer>& Input::pointers() { return Engine::instance().input().pointer_list(); }
Vec2 Input::pointer_position() { return Engine::instance().input().last_pointer_position(); }
float Input::wheel() { return Engine::instance().input().wheel_notches(); }
std::optional<Vec2> Input::hover_position() { return Engine::instance().input().hover(); }

}  // namespace engine
