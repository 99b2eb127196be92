/*
 * Turns the frame's input into calls on UI components: shortcut keys first, then hover, then
 * presses, drags and releases. Each pointer has an entry in pointers_ from its press to its
 * release, and that entry remembers which objects receive the later events. Targets are found by
 * raycasting for the topmost graphic and climbing its parents to one with a matching handler.
 * Rectangles must be laid out before a raycast, so the entry points call layout_for_input, which
 * shares one layout per frame until a click resets input_layout_frame_. Handlers may change the
 * scene, so targets are held as Refs and checked again before use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {
GameObject* parent_of(GameObject* g) {
    Transform* p = g->transform()->parent();
    return p ? p->game_object() : nullptr;
}

// The handler interfaces are unrelated to Component, so dynamic_cast does the cross-cast. Disabled
// components don't count, which lets the search in handler_object go on to a parent.
template <class I>
bool handles(GameObject* g) {
    for (auto& c : g->components())
        if (!c->is_destroy_pending() && c->is_active_and_enabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The hit object, or its first parent, with an active component implementing I.
template <class I>
GameObject* handler_object(GameObject* hit) {
    for (GameObject* g = hit; g; g = parent_of(g))
        if (handles<I>(g)) return g;
    return nullptr;
}

// Calls f on every active component of g implementing I; returns whether there was one.
template <class I, class F>
bool execute(GameObject* g, F f) {
    if (!g || !g->active_in_hierarchy()) return false;
    // The targets are collected before any call, because a handler may add or remove components
    // and upset a loop over the live list.
    std::vector<Ref<Component>> targets;
    for (auto& c : g->components())
        if (!c->is_destroy_pending() && dynamic_cast<I*>(c.get())) targets.push_back(c.get());
    bool any = false;
    for (auto& r : targets) {
        Component* c = r.get();
        // Checked again for each target, since an earlier handler in this loop may have disabled
        // or destroyed it.
        if (!c || c->is_destroy_pending() || !c->is_active_and_enabled()) continue;
        f(*dynamic_cast<I*>(c));
        any = true;
    }
    return any;
}

// The point must lie in every mask; with no masks it passes.
bool inside_masks(const std::vector<Rect>& masks, Vec2 p) {
    for (const Rect& m : masks)
        if (!m.contains(p)) return false;
    return true;
}

// Names from the root down, joined by slashes, with no leading slash.
std::string path_of(const GameObject* g) {
    std::string p = g->name();
    for (Transform* t = g->transform()->parent(); t; t = t->parent()) p = t->game_object()->name() + "/" + p;
    return p;
}

// Accepts three forms: a leading slash means the full path from the root, a query without slashes
// is compared with the object's name, and any other is a full path or its tail.
bool path_matches(const GameObject* g, const std::string& query) {
    if (query.empty()) return false;
    if (query[0] == '/') return path_of(g) == query.substr(1);
    if (query.find('/') == std::string::npos) return g->name() == query;
    std::string p = path_of(g);
    if (p == query) return true;
    // The tail must start at a whole name: "Panel/Play" matches "Canvas/Panel/Play" but not
    // "Canvas/SidePanel/Play", where the character before the match is 'e' rather than a slash.
    return p.size() > query.size() && p.compare(p.size() - query.size(), query.size(), query) == 0 &&
           p[p.size() - query.size() - 1] == '/';
}
}  // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
    return Engine::exists() ? Engine::instance().subsystem<EventSystem>() : nullptr;
}

void EventSystem::layout_all() {
    UiTree::walk(
        [](const UiTree::Visit& v) {
            if (auto* rt = v.object->get_component<RectTransform>()) rt->sync();
        },
        nullptr, /*in_hierarchy_order=*/true);
}

void EventSystem::layout_for_input() {
    EventSystem* es = current();
    if (!es) {
        layout_all();
        return;
    }
    // The + 1 keeps frame 0 distinct from the stored 0 that means no layout yet. Setting the field
    // back to 0 therefore forces a new layout on the next call.
    const std::uint64_t frame = Engine::instance().frame_count() + 1;
    if (es->input_layout_frame_ == frame) return;
    es->input_layout_frame_ = frame;
    layout_all();
}

// Uses the rectangles as they stand; callers lay out first.
std::vector<GameObject*> EventSystem::raycast_all(Vec2 screen) {
    std::vector<GameObject*> hits;
    UiTree::walk([&](const UiTree::Visit& v) {
        if (!v.blocks_raycasts || !inside_masks(*v.masks, screen)) return;
        for (auto* g : v.object->get_components<Graphic>()) {
            if (!g->raycast_target() || !g->is_active_and_enabled()) continue;
            RectTransform* rt = g->rect_transform();
            if (rt && rt->contains_screen_point(screen)) {
                hits.push_back(v.object);
                // One hit per object, even when several of its graphics contain the point.
                break;
            }
        }
    });
    // The walk visits in drawing order, so the last visited is on top.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::raycast(Vec2 screen) {
    auto hits = raycast_all(screen);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::reaches(const GameObject* obj) {
    if (!obj || !obj->active_in_hierarchy()) return false;
    auto* rt = obj->get_component<RectTransform>();
    if (!rt) return false;
    layout_for_input();
    // Climbing from the topmost hit makes a hit on a child count for the object.
    for (GameObject* g = raycast(rt->screen_center()); g; g = parent_of(g))
        if (g == obj) return true;
    return false;
}

// Climbs from the stored press target, so ancestors of the pressed object count too. It turns
// false once a drag has taken the press away.
bool EventSystem::is_pressed(const GameObject* obj) const {
    for (auto& [id, s] : pointers_) {
        for (GameObject* g = s.press_target.get(); g; g = parent_of(g))
            if (g == obj) return true;
    }
    return false;
}

int EventSystem::held_pointer_count() const { return static_cast<int>(pointers_.size()); }

PointerEventData EventSystem::make_data(int id, const PointerState& s, Vec2 pos, GameObject* hit) const {
    PointerEventData d;
    d.pointer_id = id;
    d.position = pos;
    d.press_position = s.press_position;
    // Measured from the last delivered position, so this must run before last_position is updated.
    d.delta = pos - s.last_position;
    d.dragging = s.dragging;
    d.press_target = s.press_target.get();
    d.current_target = hit;
    return d;
}

void EventSystem::pointer_down(int id, Vec2 pos) {
    // A second press with an id still held ends the first one, so its target gets its pointer up
    // before the entry is reused.
    if (pointers_.count(id)) pointer_up(id, pointers_[id].last_position);
    layout_for_input();
    PointerState& s = pointers_[id];
    s.press_position = s.last_position = pos;
    GameObject* hit = raycast(pos);
    PointerEventData d = make_data(id, s, pos, hit);
    GameObject* down = handler_object<IPointerDownHandler>(hit);
    GameObject* click = handler_object<IPointerClickHandler>(hit);
    GameObject* drag = handler_object<IDragHandler>(hit);
    // An object that handles just the beginning or end of a drag can still own one.
    if (!drag) drag = handler_object<IBeginDragHandler>(hit);
    if (!drag) drag = handler_object<IEndDragHandler>(hit);
    // With no down handler, the click handler is recorded as the press target, so is_pressed works
    // for objects that handle clicks alone.
    s.press_target = down ? down : click;
    s.click_target = click;
    s.drag_target = drag;
    s.dragging = false;
    s.eligible_for_click = true;
    // The event data was made before the target was known, so it is filled in here.
    d.press_target = s.press_target.get();
    if (down) execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.on_pointer_down(d); });
}

void EventSystem::pointer_move(int id, Vec2 pos) {
    auto it = pointers_.find(id);
    // A pointer without an entry, such as one whose press was consumed, is ignored.
    if (it == pointers_.end()) return;
    PointerState& s = it->second;
    if (pos == s.last_position) return;
    GameObject* drag = s.drag_target.get();
    // Distance is taken from the press point, not the last step: with a threshold of 10, moves of
    // 4 and then 7 in one direction start the drag at 11.
    if (drag && !s.dragging && Vec2::distance(pos, s.press_position) >= drag_threshold_) {
        layout_for_input();
        PointerEventData d = make_data(id, s, pos, raycast(pos));
        d.dragging = true;
        // The drag starts from where the pointer went down.
        d.position = s.press_position;
        d.delta = {};
        s.dragging = true;
        execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.on_begin_drag(d); });
        // A drag that belongs to another object (a scroll view around a button) cancels the press.
        if (s.press_target.get() != drag) {
            if (GameObject* p = s.press_target.get()) {
                PointerEventData up = make_data(id, s, pos, nullptr);
                execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.on_pointer_up(up); });
            }
            // Cleared so that the release doesn't send a second pointer up.
            s.press_target = nullptr;
        }
        // Any drag rules out the click, even when the dragged object is also the pressed one.
        s.eligible_for_click = false;
    }
    // The move that begins a drag also delivers its first on_drag, now with the real position. The
    // target is read again because the begin handler may have destroyed it.
    if (s.dragging && s.drag_target) {
        PointerEventData d = make_data(id, s, pos, nullptr);
        execute<IDragHandler>(s.drag_target.get(), [&](IDragHandler& h) { h.on_drag(d); });
    }
    s.last_position = pos;
}

void EventSystem::pointer_up(int id, Vec2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // The state is copied and its entry erased before any handler runs, so a handler that asks
    // is_pressed or held_pointer_count sees this pointer as released.
    PointerState s = it->second;
    pointers_.erase(it);
    layout_for_input();
    GameObject* hit = raycast(pos);
    PointerEventData d = make_data(id, s, pos, hit);
    if (GameObject* p = s.press_target.get())
        execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.on_pointer_up(d); });
    GameObject* click_here = handler_object<IPointerClickHandler>(hit);
    // The handler objects are compared, not the raw hits: pressing a button's label and releasing
    // on its icon still clicks the button.
    if (s.eligible_for_click && s.click_target && s.click_target.get() == click_here) {
        execute<IPointerClickHandler>(click_here, [&](IPointerClickHandler& h) { h.on_pointer_click(d); });
        input_layout_frame_ = 0;  // a click may open or move screens: the next event lays out again
    }
    // The end of the drag comes after pointer up, and goes to the drag's owner wherever the
    // pointer is.
    if (s.dragging)
        if (GameObject* g = s.drag_target.get())
            execute<IEndDragHandler>(g, [&](IEndDragHandler& h) { h.on_end_drag(d); });
}

void EventSystem::press_shortcuts() {
    const Input& input = Engine::instance().input();
    // Most frames press no key at all: nothing to look for.
    if (!input.any_down()) return;
    std::vector<Key> down;
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        if (input.down(static_cast<Key>(k))) down.push_back(static_cast<Key>(k));
    // Alt with Return is the desktop's full screen key, not a press of the main button.
    if (input.held(Key::Alt)) std::erase(down, Key::Return);
    if (down.empty()) return;
    layout_for_input();
    std::vector<std::pair<Key, Ref<Button>>> top;  // per key, the last bound button in drawing order
    UiTree::walk([&](const UiTree::Visit& v) {
        if (!v.blocks_raycasts || !v.interactable) return;
        for (Button* b : v.object->get_components<Button>()) {
            if (b->shortcuts().empty() || !b->is_active_and_enabled() || !b->is_interactable()) continue;
            for (Key k : b->shortcuts()) {
                if (std::find(down.begin(), down.end(), k) == down.end()) continue;
                // Later visits replace earlier ones, leaving the topmost button for each key.
                auto it = std::find_if(top.begin(), top.end(), [&](const auto& t) { return t.first == k; });
                if (it == top.end())
                    top.push_back({k, b});
                else
                    it->second = b;
            }
        }
    });
    std::vector<Button*> pressed;
    for (auto& [k, ref] : top) {
        Button* b = ref.get();
        // A button bound to two keys that go down together is clicked once.
        if (!b || std::find(pressed.begin(), pressed.end(), b) != pressed.end()) continue;
        auto* rt = b->get_component<RectTransform>();
        // A key works only where a pointer press at the button's centre would click it, so a panel
        // drawn over the button blocks its shortcut too.
        if (!rt || handler_object<IPointerClickHandler>(raycast(rt->screen_center())) != b->game_object()) continue;
        pressed.push_back(b);
        b->click();
        input_layout_frame_ = 0;  // the click may open or move screens
    }
}

// Picks the nearest active Selectable from the hit upwards. Without a hover position now stays
// null, which clears the old hover.
void EventSystem::update_hover() {
    Selectable* now = nullptr;
    if (std::optional<Vec2> at = Input::hover_position()) {
        layout_for_input();
        for (GameObject* g = raycast(*at); g && !now; g = parent_of(g))
            for (Selectable* s : g->get_components<Selectable>())
                if (s->is_active_and_enabled()) {
                    now = s;
                    break;
                }
    }
    auto* before = dynamic_cast<Selectable*>(hovered_.get());
    // set_hovered is called on a change alone, not on every frame.
    if (before == now) return;
    if (before) before->set_hovered(false);
    if (now) now->set_hovered(true);
    hovered_ = now;
}

void EventSystem::on_input() {
    if (!Engine::exists()) return;
    press_shortcuts();
    update_hover();
    const auto& list = Engine::instance().input().pointer_list();
    if (list.empty() && pointers_.empty()) return;  // no pointer now or before: nothing to deliver
    // Works on a copy, so handlers that affect the input can't disturb the loop.
    std::vector<Pointer> ptrs(list.begin(), list.end());
    for (const Pointer& p : ptrs) {
        if (p.consumed && p.pressed_this_frame) continue;  // pressed on an overlay: never reaches the UI
        // The order lets a tap that starts and ends within one frame deliver down, move and up.
        // Moving before the release also lets a fast swipe begin its drag.
        if (p.pressed_this_frame) pointer_down(p.id, p.press_position);
        if (p.held || p.released_this_frame) pointer_move(p.id, p.position);
        if (p.released_this_frame) pointer_up(p.id, p.position);
    }
    // Pointers that vanished without a release (input reset) are released where they were.
    std::vector<int> gone;
    for (auto& [id, s] : pointers_) {
        bool present = std::any_of(ptrs.begin(), ptrs.end(), [&](const Pointer& p) { return p.id == id; });
        // Ids are gathered first because pointer_up erases from the map being looped over.
        if (!present) gone.push_back(id);
    }
    for (int id : gone) pointer_up(id, pointers_[id].last_position);
}

void EventSystem::on_object_destroyed(GameObject&) {}

void EventSystem::on_scene_loaded(const std::string&) {
    // Presses on objects of the old scene end with it; a held pointer must press again.
    for (auto& [id, s] : pointers_) {
        // The entries themselves stay, so held_pointer_count still includes these pointers until
        // they are released.
        s.press_target = nullptr;
        s.click_target = nullptr;
        s.drag_target = nullptr;
        s.dragging = false;
        s.eligible_for_click = false;
    }
}

bool EventSystem::locate(const std::string& path_or_name, Vec2& screen_center) {
    if (!Engine::exists() || path_or_name.empty()) return false;
    layout_for_input();
    // Yields the RectTransform only for an active object that isn't being destroyed and sits under
    // an enabled root canvas; otherwise null.
    auto usable = [](GameObject* g) {
        if (!g || !g->active_in_hierarchy() || g->is_destroy_pending()) return (RectTransform*)nullptr;
        Canvas* c = Canvas::root_canvas_of(g);
        if (!c || !c->is_active_and_enabled()) return (RectTransform*)nullptr;
        return g->get_component<RectTransform>();
    };
    RectTransform* rt = usable(GameObject::find(path_or_name));
    // The object found first may be unusable, such as a hidden screen's button, so the rest are
    // searched for a usable one that matches the same query.
    if (!rt) {
        for (GameObject* g : Engine::instance().all_objects()) {
            if (!path_matches(g, path_or_name)) continue;
            if ((rt = usable(g))) break;
        }
    }
    if (!rt) return false;
    screen_center = rt->screen_center();
    return true;
}

}  // namespace engine
