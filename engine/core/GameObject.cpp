/*
 * Puts a game object's active state, its components and the global look-ups on top of the current
 * Engine, which owns the objects and runs the hierarchy changes. Objects come from create or
 * instantiate, and attach then wires in components and wakes them at once if the object is active.
 * Look-ups walk the engine's object list and pass over inactive objects and those marked for
 * destruction.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject* GameObject::create(const std::string& name, Transform* parent) {
    return Engine::instance().create_object(name, parent, nullptr);
}

GameObject::~GameObject() = default;

void GameObject::set_active(bool active) {
    if (active == active_self_) return;
    active_self_ = active;
    Transform* p = transform_->parent();
    // A root counts as having an active parent only when it is in a scene that is not the asset
    // scene. Otherwise just the object's own flag changes and no activation runs.
    bool parent_active = p ? p->game_object()->active_in_hierarchy() : (scene_ && !scene_->is_asset());
    if (!parent_active) return;
    if (active)
        Engine::instance().activate_hierarchy(this);
    else
        Engine::instance().deactivate_hierarchy(this);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->game_object_ = this;
    components_.push_back(std::move(c));
    components_changed();
    // The first Transform attached becomes the object's own, and a later one does not replace it.
    // This comes before the next line so that the Transform's own pointer refers to itself.
    if (auto* t = component_as<Transform>(raw); t && !transform_) transform_ = t;
    raw->transform_ = transform_;
    Engine::instance().register_component(raw);
    if (active_in_hierarchy_ && raw != transform_) {
        raw->awoken_ = true;
        raw->awake();
        // awake() may disable or destroy the component or deactivate the object, so the state is
        // read again before on_enable().
        if (raw->enabled_ && !raw->enable_called_ && active_in_hierarchy_ && !raw->destroy_pending_) {
            raw->enable_called_ = true;
            Engine::instance().component_enabled(raw);
            raw->on_enable();
        }
    }
}

// The object takes ownership of the clone. On an active object its awake() has already run when
// the pointer is returned.
Component* GameObject::add_component_copy(const Component& prototype) {
    auto c = prototype.clone_component();
    Component* raw = c.get();
    attach(std::move(c));
    return raw;
}

GameObject* GameObject::find(const std::string& name_or_path) {
    std::string path = name_or_path;
    bool absolute = !path.empty() && path[0] == '/';
    if (absolute) path = path.substr(1);
    size_t slash = path.find('/');
    Engine& e = Engine::instance();
    if (slash == std::string::npos) {
        for (GameObject* g : e.all_objects())
            if (g->active_in_hierarchy_ && !g->destroy_pending_ && g->name_ == path) return g;
        return nullptr;
    }
    // "/A/B/C" gives first "A" and rest "B/C"; the leading slash limits A to objects without a
    // parent.
    std::string first = path.substr(0, slash), rest = path.substr(slash + 1);
    for (GameObject* g : e.all_objects()) {
        if (!g->active_in_hierarchy_ || g->destroy_pending_ || g->name_ != first) continue;
        if (absolute && g->transform_->parent()) continue;
        // When the rest is not found or is inactive, the search goes on to the next object named
        // first.
        if (Transform* t = g->transform_->find(rest); t && t->game_object()->active_in_hierarchy_)
            return t->game_object();
    }
    return nullptr;
}

GameObject* GameObject::find_with_tag(const std::string& tag) {
    for (GameObject* g : Engine::instance().all_objects())
        if (g->active_in_hierarchy_ && !g->destroy_pending_ && g->tag_ == tag) return g;
    return nullptr;
}

std::vector<GameObject*> GameObject::find_game_objects_with_tag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : Engine::instance().all_objects())
        if (g->active_in_hierarchy_ && !g->destroy_pending_ && g->tag_ == tag) out.push_back(g);
    return out;
}

GameObject* instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    return Engine::instance().clone_object(original, parent);
}

GameObject* instantiate(const GameObject* original, Vec3 position, float rotation, Transform* parent) {
    if (!original) return nullptr;
    // Placed before it wakes, so its components see the final position.
    GameObject* copy = Engine::instance().clone_object(original, parent, position, rotation);
    return copy;
}

void destroy(GameObject* obj) {
    if (obj) Engine::instance().destroy_object(obj);
}

void destroy(Component* c) {
    if (c) Engine::instance().destroy_component(c);
}

void dont_destroy_on_load(GameObject* obj) {
    if (!obj) return;
    Engine& e = Engine::instance();
    // Passing the root means that a call on a child keeps its whole tree.
    e.move_to_scene(obj->transform()->root()->game_object(), e.kept_scene());
}

}  // namespace engine
