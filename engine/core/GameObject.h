#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// The component as a T, or null. Whether a component is a T depends only on its concrete class, so the
// answer of one dynamic_cast is kept per concrete class asked about: a cast that walks the class hierarchy
// costs several times a look through the few classes kept. (A T that is no component is cast each time.)
template <class T>
T* component_as(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        struct Known {
            const std::type_info* type;
            bool is_t;
        };
        static std::vector<Known> known;
        const std::type_info* type = &typeid(*c);
        for (const Known& k : known)
            if (k.type == type) return k.is_t ? static_cast<T*>(c) : nullptr;
        T* t = dynamic_cast<T*>(c);
        known.push_back({type, t != nullptr});
        return t;
    } else {
        return dynamic_cast<T*>(c);
    }
}

// A named object in the scene hierarchy with its components. Objects are owned by the engine;
// game code refers to them through raw pointers within a call and through Ref handles beyond it.
class GameObject : public Object {
public:
    // A new active object in the active scene (or under parent, in the parent's scene).
    static GameObject* create(const std::string& name, Transform* parent = nullptr);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void set_name(const std::string& n) { name_ = n; }
    const std::string& tag() const { return tag_; }
    void set_tag(const std::string& t) { tag_ = t; }
    bool compare_tag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool is_destroy_pending() const { return destroy_pending_; }

    template <class T, class... Args>
    T* add_component(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    // Adds a copy of an existing component's settings (used when building templates from a prototype).
    Component* add_component_copy(const Component& prototype);

    // The first live component that is a T, in the order they were added. The answer for each type asked
    // is kept until the object's components change (one added, one marked for destruction or removed):
    // even with the casts kept per class, walking the components costs more than a look at the few kept
    // answers.
    template <class T>
    T* get_component() const {
        using Bare = std::remove_cv_t<T>;
        const void* key = component_type_key<Bare>();
        for (const LookupEntry& e : lookups_)
            if (e.key == key) return static_cast<Bare*>(e.found);
        Bare* found = nullptr;
        for (auto& c : components_)
            if (!c->destroy_pending_)
                if (auto* t = component_as<Bare>(c.get())) {
                    found = t;
                    break;
                }
        lookups_.push_back({key, found});
        return found;
    }
    // Every live component that is a T, in the order they were added; kept like get_component's answer.
    template <class T>
    std::vector<T*> get_components() const {
        using Bare = std::remove_cv_t<T>;
        const std::vector<void*>& kept = kept_components<Bare>();
        std::vector<T*> out;
        out.reserve(kept.size());
        for (void* t : kept) out.push_back(static_cast<Bare*>(t));
        return out;
    }
    // Depth first, this object first; inactive objects only with include_inactive.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) return nullptr;
        if (auto* t = get_component<T>()) return t;
        for (Transform* ch : transform_->children()) {
            if (auto* t = ch->game_object()->template get_component_in_children<T>(include_inactive))
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        collect_in_children<T>(out, include_inactive);
        return out;
    }
    template <class T>
    T* get_component_in_parent() const {
        for (const GameObject* g = this; g;
             g = g->transform_->parent() ? g->transform_->parent()->game_object() : nullptr)
            if (auto* t = g->get_component<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Look-ups over the loaded scenes (active objects only, like an engine's find).
    static GameObject* find(const std::string& name_or_path);
    static GameObject* find_with_tag(const std::string& tag);
    static std::vector<GameObject*> find_game_objects_with_tag(const std::string& tag);

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    GameObject() = default;
    void attach(std::unique_ptr<Component> c);
    // Forgets the kept look-up answers; called whenever the list of components or a component's
    // pending destruction changes.
    void components_changed() {
        lookups_.clear();
        list_lookups_.clear();
    }
    // One address per type, the key of its kept answer.
    template <class T>
    static const void* component_type_key() {
        static const char key = 0;
        return &key;
    }
    struct LookupEntry {
        const void* key;
        void* found;  // the T* found, or null when the object has none
    };
    struct ListEntry {
        const void* key;
        std::vector<void*> found;  // every T*, in order
    };
    // Every live component that is a T (a bare type), as get_components answers, kept until the
    // components change.
    template <class Bare>
    const std::vector<void*>& kept_components() const {
        const void* key = component_type_key<Bare>();
        const ListEntry* kept = nullptr;
        for (const ListEntry& e : list_lookups_)
            if (e.key == key) kept = &e;
        if (!kept) {
            ListEntry made{key, {}};
            for (auto& c : components_)
                if (!c->destroy_pending_)
                    if (auto* t = component_as<Bare>(c.get())) made.found.push_back(t);
            list_lookups_.push_back(std::move(made));
            kept = &list_lookups_.back();
        }
        return kept->found;
    }
    // A walk over a subtree meets most of its objects once or twice in their lives (a coin shown, then
    // hidden), so it looks at each object's components directly: keeping a list per object and type would
    // cost an allocation or two per object for an answer seldom asked again.
    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !active_in_hierarchy_) return;
        using Bare = std::remove_cv_t<T>;
        for (auto& c : components_)
            if (!c->destroy_pending_)
                if (auto* t = component_as<Bare>(c.get())) out.push_back(t);
        for (Transform* ch : transform_->children())
            ch->game_object()->template collect_in_children<T>(out, include_inactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool destroy_pending_ = false;
    bool deleting_ = false;  // set when the end of the frame deletes it
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<LookupEntry> lookups_;
    mutable std::vector<ListEntry> list_lookups_;
};

template <class T>
T* Component::get_component() const {
    return game_object_ ? game_object_->get_component<T>() : nullptr;
}
template <class T>
T* Component::get_component_in_children(bool include_inactive) const {
    return game_object_ ? game_object_->get_component_in_children<T>(include_inactive) : nullptr;
}

// Makes a deep copy of a hierarchy (a template or a live object) under parent, named "<name>(Clone)".
GameObject* instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* instantiate(const GameObject* original, Vec3 position, float rotation,
                        Transform* parent = nullptr);
template <class T>
T* instantiate(const T* original_component, Transform* parent = nullptr) {
    GameObject* copy = instantiate(original_component->game_object(), parent);
    return copy ? copy->get_component<T>() : nullptr;
}
// Destroys an object (with its children) or a component at the end of the frame.
void destroy(GameObject* obj);
void destroy(Component* c);
// Marks a root object to survive scene loads.
void dont_destroy_on_load(GameObject* obj);

// First active and enabled component of a type in the loaded scenes.
template <class T>
T* find_object_of_type();
template <class T>
std::vector<T*> find_objects_of_type();

}  // namespace engine

#include "engine/core/Engine.h"

namespace engine {
template <class T>
T* find_object_of_type() {
    for (Component* c : Engine::instance().live_components())
        if (c && !c->is_destroy_pending() && c->is_active_and_enabled())
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> find_objects_of_type() {
    std::vector<T*> out;
    for (Component* c : Engine::instance().live_components())
        if (c && !c->is_destroy_pending() && c->is_active_and_enabled())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}
}  // namespace engine
