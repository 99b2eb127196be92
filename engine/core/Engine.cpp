/*
 * Runs the game world: owns the objects, scenes, subsystems and routines, and advances them one
 * frame at a time in step_frame. Activation puts components into per-phase lists and a start
 * queue, which the frame then walks. Destruction and scene changes are mostly requests, recorded
 * when made and carried out near the end of the frame, so callbacks can ask for them while lists
 * are being walked. Lists of raw pointers must be purged before the objects they point to are
 * freed. Version counters are raised when structure or activation changes.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
// A local static is built on first use, so scenes can be registered from static initialisers,
// before an engine exists, and stay registered after one is gone.
std::map<std::string, Engine::SceneBuilder>& scene_builders() {
    static std::map<std::string, Engine::SceneBuilder> b;
    return b;
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    // Thrown before current_ is touched. The destructor does not run for a constructor that
    // throws, so the existing engine stays the current one.
    if (current_) throw std::logic_error("only one engine may exist at a time");
    current_ = this;
    forget_reported_checks();
    std::string pref_path;
    if (!options_.data_dir.empty() && !options_.in_memory_preferences)
        pref_path = (std::filesystem::path(options_.data_dir) / "prefs.sqlite").string();
    preferences_ = std::make_unique<Preferences>(pref_path);
    input_ = std::make_unique<Input>();
    application_ = std::make_unique<Application>(options_.data_dir, options_.headless, options_.editor);
    resources_ = std::make_unique<Resources>();
    random_ = std::make_unique<Random>(options_.seed);
    kept_scene_ = std::make_unique<Scene>("DontDestroyOnLoad", 1);
    asset_scene_ = std::make_unique<Scene>("Assets", 2, true);
    current_scene_ = std::make_unique<Scene>("", next_scene_handle_++);
    active_scene_ = current_scene_.get();
}

// The order matters. Coroutine frames go first, while the components they may refer to still
// exist; subsystems then hear of each object while all objects are alive. current_ is cleared
// last, so destructors that check for the engine still find it.
Engine::~Engine() {
    for (auto& r : routines_)
        if (r->handle) {
            r->handle.destroy();
            // The state is shared with any RoutineHandle still held outside, so it must not keep a
            // handle to a destroyed frame.
            r->handle = nullptr;
        }
    routines_.clear();
    for (auto& o : objects_)
        for (auto& s : subsystems_) s->on_object_destroyed(*o);
    // Children first, so no component outlives the object it hangs under.
    while (!objects_.empty()) objects_.pop_back();
    components_.clear();
    // These lists hold raw pointers to the subsystems freed on the next line.
    for (auto& list : hook_lists_) list.clear();
    subsystems_.clear();
    preferences_.reset();
    current_ = nullptr;
}

void Engine::no_engine() { throw std::logic_error("no engine exists"); }

// ---- scenes ----

void Engine::register_scene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    scene_builders()[name] = std::move(builder);
}

bool Engine::has_scene(const std::string& name) { return scene_builders().count(name) > 0; }

void Engine::unregister_scene(const std::string& name) { scene_builders().erase(name); }

std::vector<std::string> Engine::scene_names() {
    // The map is ordered, so the names come out sorted.
    std::vector<std::string> out;
    for (auto& [n, _] : scene_builders()) out.push_back(n);
    return out;
}

// Only records the request; step_frame does the switch at its end. A second call in the same frame
// replaces the first, and an unknown name leaves an earlier request in place.
void Engine::load_scene(const std::string& name) {
    if (!has_scene(name)) {
        Log::error("scene '" + name + "' is not known");
        return;
    }
    pending_scene_ = name;
}

std::shared_ptr<AsyncOperation> Engine::load_scene_async(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!has_scene(name)) {
        Log::error("scene '" + name + "' is not known");
        // An unknown scene gives an operation that is already done, so a caller waiting on it does
        // not wait forever.
        op->is_done = true;
        return op;
    }
    // The count drops at the end of each frame. Requested during frame 10, it becomes 1 at the end
    // of that frame (progress 0.5) and 0 at the end of frame 11, when the scene is loaded.
    async_loads_.push_back({name, op, 2});
    return op;
}

// Switches at once, inside the caller, instead of at the frame's end. The old scene's objects are
// deleted before this returns, so pointers to them must not be used afterwards.
bool Engine::load_scene_now(const std::string& name) {
    if (!has_scene(name)) return false;
    perform_scene_load(name);
    flush_destroys();
    return true;
}

const std::string& Engine::active_scene_name() const { return active_scene_->name(); }

void Engine::perform_scene_load(const std::string& name) {
    // Everything of the old scene goes, with its callbacks; kept objects stay.
    for (GameObject* g : root_objects())
        if (g->scene() == active_scene_) destroy_object(g);
    // Destroy callbacks run while the old scene is still the active one, and its objects are gone
    // before the Scene they point to is replaced.
    flush_destroys();
    current_scene_ = std::make_unique<Scene>(name, next_scene_handle_++);
    active_scene_ = current_scene_.get();
    time_.level_load_time = time_.time;
    auto it = scene_builders().find(name);
    // The builder runs after active_scene_ has changed, so root objects it creates without naming
    // a scene land in the new one. Subsystems are told only once it has finished.
    if (it != scene_builders().end()) it->second();
    for (auto& s : subsystems_) s->on_scene_loaded(name);
}

// ---- objects ----

GameObject* Engine::create_object(const std::string& name, Transform* parent, Scene* scene) {
    auto obj = std::unique_ptr<GameObject>(new GameObject());
    GameObject* g = obj.get();
    g->name_ = name;
    // A parent's scene wins over the scene argument. With neither, the object goes to the asset
    // scene while resources are being built, otherwise to the active scene.
    g->scene_ = parent ? parent->game_object()->scene()
                       : (scene ? scene : (resources_->building() ? asset_scene_.get() : active_scene_));
    objects_.push_back(std::move(obj));
    g->attach(std::make_unique<Transform>());
    if (parent) {
        g->transform_->parent_ = parent;
        parent->children_.push_back(g->transform_);
    }
    bool parent_active = parent ? parent->game_object()->active_in_hierarchy() : !g->scene_->is_asset();
    // The flag is set directly, without activate_hierarchy, because the new object has only its
    // Transform and so no callbacks to run. Roots in an asset scene stay inactive.
    g->active_in_hierarchy_ = parent_active && g->active_self_;
    return g;
}

std::vector<GameObject*> Engine::all_objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    return out;
}

// Roots come in the order of objects_, which is what move_root_to_end changes. The result is a
// copy, so callers may create or destroy objects while walking it.
std::vector<GameObject*> Engine::root_objects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform_->parent()) out.push_back(o.get());
    return out;
}

void Engine::move_to_scene(GameObject* obj, Scene* scene) {
    ++structure_version_;
    obj->scene_ = scene;
    for (Transform* c : obj->transform_->children()) move_to_scene(c->game_object(), scene);
}

// Moves only this object's entry; its children keep their places in the list. The object itself
// stays where it is in memory, so pointers to it remain valid.
void Engine::move_root_to_end(GameObject* obj) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == obj; });
    if (it == objects_.end()) return;
    auto owned = std::move(*it);
    objects_.erase(it);
    objects_.push_back(std::move(owned));
    ++structure_version_;  // what is kept by the order of the objects is worked out again
}

void Engine::register_component(Component* c) {
    // The slot must match the index in components_: drop_doomed finds the component by it, and
    // compact_components rewrites it when entries move.
    c->engine_slot_ = components_.size();
    components_.push_back(c);
    ++structure_version_;
}

namespace {
// Lists the objects about to turn active, parents before children. An object switched off by
// itself ends the walk, so everything below it stays inactive. The caller must have made sure that
// the root's parent is active.
void collect_becoming_active(GameObject* g, std::vector<GameObject*>& out) {
    if (!g->active_self() || g->active_in_hierarchy() || g->is_destroy_pending()) return;
    out.push_back(g);
    for (Transform* c : g->transform()->children()) collect_becoming_active(c->game_object(), out);
}
void collect_active(GameObject* g, std::vector<GameObject*>& out) {
    if (!g->active_in_hierarchy()) return;
    out.push_back(g);
    for (Transform* c : g->transform()->children()) collect_active(c->game_object(), out);
}
}  // namespace

// Most hierarchies switched on or off at once are small (a coin is eight objects): room for them is made
// at once rather than in doublings.
constexpr std::size_t kUsualHierarchySize = 16;

// Works in two passes: first the whole hierarchy is marked active, then callbacks run, so an awake
// that looks at a child or parent already sees it active. Components are walked by index because a
// callback may add more and reallocate the vector.
void Engine::activate_hierarchy(GameObject* root) {
    ++activation_version_;
    std::vector<GameObject*> list;
    list.reserve(kUsualHierarchySize);
    collect_becoming_active(root, list);
    for (GameObject* g : list) g->active_in_hierarchy_ = true;
    for (GameObject* g : list) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            if (!g->active_in_hierarchy_) break;  // an earlier callback turned it off again
            Component* c = g->components_[i].get();
            if (c == g->transform_ || c->destroy_pending_) continue;
            // awake runs once in a component's life, even when the component is disabled;
            // on_enable needs it enabled.
            if (!c->awoken_) {
                c->awoken_ = true;
                c->awake();
            }
            // Checked after awake, which may have disabled the component or switched its object
            // off.
            if (c->enabled_ && !c->enable_called_ && g->active_in_hierarchy_) {
                // Set before the callback, so a nested activation from on_enable does not call it
                // a second time.
                c->enable_called_ = true;
                component_enabled(c);
                c->on_enable();
            }
        }
    }
}

void Engine::deactivate_hierarchy(GameObject* root) {
    ++activation_version_;
    std::vector<GameObject*> list;
    list.reserve(kUsualHierarchySize);
    // Must be collected before the flags are cleared, since the walk stops at inactive objects.
    collect_active(root, list);
    for (GameObject* g : list) g->active_in_hierarchy_ = false;
    for (GameObject* g : list) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // Routines stop for disabled components too. As the objects are already marked
            // inactive, start_routine refuses new ones from on_disable.
            stop_routines_of(c);
            if (c->enable_called_) {
                c->enable_called_ = false;
                c->on_disable();
            }
        }
    }
}

// Runs the callbacks for a change of the enabled flag. On an inactive object only the flag counts,
// and activate_hierarchy acts on it later. Unlike deactivating the object, disabling a component
// leaves its routines running.
void Engine::component_enabled_changed(Component* c) {
    ++activation_version_;
    GameObject* g = c->game_object_;
    if (!g || !g->active_in_hierarchy_ || c->destroy_pending_) return;
    if (c->enabled_ && !c->enable_called_) {
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        c->enable_called_ = true;
        component_enabled(c);
        c->on_enable();
    } else if (!c->enabled_ && c->enable_called_) {
        c->enable_called_ = false;
        c->on_disable();
    }
}

// Marks the whole subtree at once but queues only its root; memory is freed in flush_destroys, so
// pointers stay valid until then. A child of an object already marked returns at the first line
// and is not queued again.
void Engine::destroy_object(GameObject* obj) {
    if (obj->destroy_pending_) return;
    ++structure_version_;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroy_pending_ = true;
        for (auto& c : g->components_) c->destroy_pending_ = true;
        g->components_changed();
        for (Transform* ch : g->transform_->children()) stack.push_back(ch->game_object());
    }
    pending_destroy_objects_.push_back(obj);
}

void Engine::destroy_component(Component* c) {
    // A Transform cannot be destroyed on its own: the engine reads transform_ of every object
    // without checking it.
    if (c->destroy_pending_ || component_as<Transform>(c)) return;
    c->destroy_pending_ = true;
    if (c->game_object_) c->game_object_->components_changed();
    ++structure_version_;
    pending_destroy_components_.push_back(c);
}

void Engine::flush_destroys() {
    // Destroy callbacks may destroy more, so loop until nothing is pending.
    while (!pending_destroy_objects_.empty() || !pending_destroy_components_.empty()) {
        auto comps = std::move(pending_destroy_components_);
        // Leaves the list empty after the move, so that requests made by the callbacks below
        // collect for the next round.
        pending_destroy_components_.clear();
        for (Component* c : comps) {
            GameObject* g = c->game_object_;
            if (!g || g->destroy_pending_) continue;  // goes with its object
            stop_routines_of(c);
            if (c->enable_called_) {
                c->enable_called_ = false;
                c->on_disable();
            }
            // A component that never woke gets no on_destroy, and destroyed_ keeps the callback
            // from running twice.
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->on_destroy();
            }
            for (auto& s : subsystems_) s->on_object_destroyed(*g);
        }
        // Must come before the erase below, which frees the components while the engine's lists
        // still hold raw pointers to them.
        drop_doomed(comps);
        for (Component* c : comps) {
            GameObject* g = c->game_object_;
            if (!g || g->destroy_pending_) continue;
            auto& v = g->components_;
            v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
            g->components_changed();
        }

        auto roots = std::move(pending_destroy_objects_);
        pending_destroy_objects_.clear();
        std::vector<GameObject*> doomed;
        for (GameObject* root : roots) {
            // Each root's subtree is gathered before its callbacks run. These objects are all
            // alive until the single erase at the end of the round.
            std::vector<GameObject*> sub;
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                sub.push_back(g);
                for (Transform* ch : g->transform_->children()) stack.push_back(ch->game_object());
            }
            // on_disable reaches the whole subtree before the first on_destroy in it.
            if (root->active_in_hierarchy_) deactivate_hierarchy(root);
            for (GameObject* g : sub) {
                for (size_t i = 0; i < g->components_.size(); ++i) {
                    Component* c = g->components_[i].get();
                    stop_routines_of(c);
                    if (c->awoken_ && !c->destroyed_) {
                        c->destroyed_ = true;
                        c->on_destroy();
                    }
                }
            }
            // Detaching also prevents double handling. If a child was destroyed before its parent
            // in one frame, both are queued; the child leaves the parent's list here, so the
            // parent's walk does not find it again.
            if (Transform* p = root->transform_->parent()) {
                auto& sib = p->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), root->transform_), sib.end());
                root->transform_->parent_ = nullptr;
                root->transform_->mark_reshaped();
            }
            for (GameObject* g : sub) doomed.push_back(g);
        }
        if (doomed.empty()) continue;
        std::vector<Component*> doomed_components;
        for (GameObject* g : doomed) {
            // Subsystems are told while the object and its components are still whole.
            for (auto& s : subsystems_) s->on_object_destroyed(*g);
            for (auto& c : g->components_) {
                c->destroy_pending_ = true;  // also those added by callbacks
                doomed_components.push_back(c.get());
            }
            g->components_changed();
        }
        // Purges the raw pointers before objects_.erase frees the components.
        drop_doomed(doomed_components);
        // No transform keeps pointing at a child deleted before it. Each doomed object is flagged, so the list
        // of every object (the whole scene) is walked once reading a flag rather than searching the doomed.
        for (GameObject* g : doomed) {
            g->transform_->children_.clear();
            g->deleting_ = true;
        }
        objects_.erase(
            std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->deleting_; }),
            objects_.end());
    }
}

void Engine::drop_doomed(const std::vector<Component*>& list) {
    // Each component knows its slot, so the long list of every component is not walked per destroy; it is
    // compacted, in order, once a quarter of it is empty or when it is next read from outside.
    for (Component* c : list) {
        if (!c || !c->destroy_pending_) continue;
        // A component may come through twice, once on its own and once with its object. The second
        // time its slot no longer holds it, so it is not counted as empty again.
        if (c->engine_slot_ < components_.size() && components_[c->engine_slot_] == c) {
            components_[c->engine_slot_] = nullptr;
            ++null_components_;
        }
    }
    // With 65 empty slots, a list of 200 is compacted (260 > 200), while one of 300 waits (260 <
    // 300).
    if (null_components_ > 64 && null_components_ * 4 > components_.size()) compact_components();
    auto doomed = [](Component* c) { return !c || c->destroy_pending_; };
    for (auto& list : phase_lists_) list.erase(std::remove_if(list.begin(), list.end(), doomed), list.end());
    // Entries are blanked, not erased, because run_starts may be walking this queue by index; it
    // skips nulls.
    for (auto& q : start_queue_)
        if (q && q->destroy_pending_) q = nullptr;
    // Blanking the pointer leaves the wake's time alone, so the heap order still holds. wake_due
    // drops the entry when its time comes.
    for (auto& w : timed_wakes_)
        if (w.component && w.component->destroy_pending_) w.component = nullptr;
    ++structure_version_;
}

// Closes the gaps in place and keeps the order. The write index never passes the read position, so
// no unread entry is overwritten.
void Engine::compact_components() const {
    std::size_t w = 0;
    for (Component* c : components_) {
        if (!c) continue;
        c->engine_slot_ = w;
        components_[w++] = c;
    }
    components_.resize(w);
    null_components_ = 0;
}

GameObject* Engine::clone_object(const GameObject* original, Transform* parent) {
    return clone_impl(original, parent, nullptr, 0);
}

GameObject* Engine::clone_object(const GameObject* original, Transform* parent, Vec3 position,
                                 float rotation) {
    return clone_impl(original, parent, &position, rotation);
}

GameObject* Engine::copy_subtree(const GameObject* src, Transform* into, Scene* scene, CloneContext& ctx) {
    auto obj = std::unique_ptr<GameObject>(new GameObject());
    GameObject* g = obj.get();
    objects_.push_back(std::move(obj));
    g->name_ = src->name_;
    g->tag_ = src->tag_;
    g->layer_ = src->layer_;
    g->active_self_ = src->active_self_;
    g->scene_ = scene;
    // Each original is paired with its copy, for objects here and for components below, so that
    // ctx.remap can work once the whole subtree exists.
    ctx.map(src, g);
    g->components_.reserve(src->components_.size());
    for (auto& c : src->components_) {
        if (c->destroy_pending_) continue;
        std::unique_ptr<Component> cc = c->clone_component();
        // Runs before the copy is attached to its object, so an override cannot reach
        // game_object() or transform() here.
        cc->reset_runtime_state();
        ctx.map(c.get(), cc.get());
        Component* raw = cc.get();
        raw->game_object_ = g;
        g->components_.push_back(std::move(cc));
        // The copy of the original's transform is the copy's (a Transform is never destroyed on its own,
        // so it is always copied).
        if (c.get() == src->transform_) g->transform_ = static_cast<Transform*>(raw);
        register_component(raw);
    }
    // Done after the loop, so components copied before the transform get the pointer too.
    for (auto& c : g->components_) c->transform_ = g->transform_;
    g->components_changed();
    if (into) {
        g->transform_->parent_ = into;
        into->children_.push_back(g->transform_);
    }
    g->transform_->children_.reserve(src->transform_->children_.size());
    for (Transform* ch : src->transform_->children())
        if (!ch->game_object()->destroy_pending_) copy_subtree(ch->game_object(), g->transform_, scene, ctx);
    return g;
}

GameObject* Engine::clone_impl(const GameObject* original, Transform* parent, const Vec3* world_position,
                               float world_rotation) {
    Scene* scene = parent ? parent->game_object()->scene()
                          : (resources_->building() ? asset_scene_.get() : active_scene_);
    GameObject* root = nullptr;
    {
        CloneContext ctx;
        // The whole subtree is copied inactive and without callbacks; they run once all exist.
        root = copy_subtree(original, nullptr, scene, ctx);
        ctx.remap();
    }
    // The suffix is added each time: a clone of "Coin(Clone)" is named "Coin(Clone)(Clone)".
    root->name_ = original->name_ + "(Clone)";
    // The copy is linked to its parent only after copying is complete. Cloning an object under
    // itself therefore does not add the copy to the child list being walked.
    if (parent) {
        root->transform_->parent_ = parent;
        parent->children_.push_back(root->transform_);
        root->transform_->mark_reshaped();
    }
    // Placed after parenting, because these are world values, and before activation, so awake and
    // on_enable see the final position. Without a position the copy keeps the original's transform
    // values.
    if (world_position) {
        root->transform_->set_position(*world_position);
        root->transform_->set_rotation(world_rotation);
    }
    // Under an inactive parent or in an asset scene the copy stays dormant, and awake waits until
    // its hierarchy is activated.
    bool parent_active = parent ? parent->game_object()->active_in_hierarchy() : !scene->is_asset();
    if (parent_active && root->active_self_) activate_hierarchy(root);
    return root;
}

// ---- subsystems ----

void Engine::add_subsystem(std::unique_ptr<Subsystem> s) {
    // A new subsystem joins every hook list; run_hook takes it out of those it turns out to skip.
    for (auto& list : hook_lists_) list.push_back(s.get());
    subsystems_.push_back(std::move(s));
}

// Calls one hook on the subsystems listed for it. Those whose skip flag is set after the call are
// removed once the loop is over, so indexes stay right during it. The size is read on each turn,
// so a subsystem added by a call is reached in the same pass.
template <class F>
void Engine::run_hook(int hook, F&& call) {
    auto& list = hook_lists_[hook];
    bool dropped = false;
    for (size_t i = 0; i < list.size(); ++i) {
        Subsystem* s = list[i];
        call(s);
        dropped = dropped || s->skips_hook_[hook];
    }
    if (dropped)
        list.erase(std::remove_if(list.begin(), list.end(), [hook](Subsystem* s) { return s->skips_hook_[hook]; }),
                   list.end());
}

// ---- routines ----

RoutineHandle Engine::scheduler_start(Component* owner, Routine::Handle h) {
    auto state = h.promise().state;
    state->owner = owner;
    state->id = next_routine_id_++;
    // Timed and next-frame waits need a later frame than this one: with 10 recorded, a wait of
    // zero seconds met in the first run ends in frame 11 at the earliest.
    state->frame = time_.frame_count;
    // Listed before it first runs, so that a stop requested from inside the routine finds it.
    routines_.push_back(state);
    state->running = true;
    // The routine runs at once, inside the caller, up to its first wait. The running flag keeps
    // run_routines from resuming it again and cleanup_routines from destroying it meanwhile.
    h.resume();
    state->running = false;
    return RoutineHandle(state);
}

// Only marks the routines, so it can be called from inside one of them; cleanup_routines frees
// them.
void Engine::stop_routines_of(const Component* owner) {
    for (auto& r : routines_)
        if (r->owner == owner && !r->stopped) {
            r->stopped = true;
            routines_ended_ = true;
        }
}

void Engine::run_routines(bool eof) {
    // Routines started during this pass have already run to their first wait, so they are left for
    // a later pass.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        // The list keeps every state alive until the end of the frame (a routine started meanwhile only
        // adds to it), so no count of owners is taken here.
        RoutineState* st = routines_[i].get();
        if (st->done || st->stopped || st->running) continue;
        // After the render only the waits for the end of the frame are ready, and before it only they are not.
        if (eof != (st->wait == WaitKind::EndOfFrame)) continue;
        bool later = time_.frame_count > st->frame;
        bool ready = false;
        switch (st->wait) {
            case WaitKind::EndOfFrame:
                ready = eof;
                break;
            case WaitKind::NextFrame:
                ready = !eof && later;
                break;
            // Counts game time, which stands still at a time scale of 0; the Realtime wait below
            // goes on.
            case WaitKind::Seconds:
                ready = !eof && later && time_.time >= st->until;
                break;
            case WaitKind::Realtime:
                ready = !eof && later && time_.unscaled_time >= st->until;
                break;
            case WaitKind::Until:
                ready = !eof && later && st->predicate && st->predicate();
                break;
            // There is no test for a later frame: the parent resumes in the first pass before the
            // render that finds its child finished, stopped or absent.
            case WaitKind::Child:
                ready = !eof && (!st->child || st->child->done || st->child->stopped);
                break;
            case WaitKind::None:
                ready = !eof;
                break;
        }
        // stopped is read again because the predicate may have stopped this routine.
        if (!ready || st->stopped) continue;
        // The old wait is cleared before resuming, since the routine sets its next wait while it
        // runs and clearing afterwards would erase it.
        st->wait = WaitKind::None;
        st->predicate = nullptr;
        st->child = nullptr;
        st->running = true;
        st->handle.resume();
        st->running = false;
    }
}

void Engine::cleanup_routines() {
    if (!routines_ended_) return;
    routines_ended_ = false;
    // Stopping a routine also stops the child it is waiting for.
    for (auto& r : routines_)
        if (r->stopped && r->child) r->child->stopped = true;
    auto it = std::remove_if(routines_.begin(), routines_.end(), [this](const std::shared_ptr<RoutineState>& r) {
        if (!r->done && !r->stopped) return false;
        // A coroutine that is still on the call stack must not be destroyed.
        if (r->running) {
            routines_ended_ = true;  // cleared at a later frame's end, once it has returned
            return false;
        }
        if (r->handle) r->handle.destroy();
        r->handle = nullptr;
        return true;
    });
    routines_.erase(it, routines_.end());
}

// ---- the frame ----

// The flag that tells, per phase (fixed update, update, late update), that a component does not override it.
bool Component::*const Engine::kPhaseSkip[frame_phase::kCount] = {
    &Component::skip_fixed_update_, &Component::skip_update_, &Component::skip_late_update_};

// Puts a component into the lists of the phases it may override and queues its first start.
// in_phase_ prevents double listing: if it is disabled and enabled again before for_each_live has
// dropped it, it keeps its old place.
void Engine::component_enabled(Component* c) {
    c->resting_ = false;
    for (int p = 0; p < frame_phase::kCount; ++p)
        if (!c->in_phase_[p] && !(c->*kPhaseSkip[p])) {
            c->in_phase_[p] = true;
            phase_lists_[p].push_back(c);
        }
    if (c->started_ || c->start_queued_) return;
    c->start_queued_ = true;
    start_queue_.push_back(c);
}

// The heap keeps the earliest wake at the front. An entry stays when the component wakes sooner;
// once due, it does nothing unless the component is resting.
void Engine::wake_at(Component* c, double game_time) {
    timed_wakes_.push_back({game_time, c});
    std::push_heap(timed_wakes_.begin(), timed_wakes_.end(), LaterWake{});
}

void Engine::wake_due() {
    // A wake set for 2.0 comes in the first frame whose time is at least 2.0, for instance 2.01
    // after 1.99.
    while (!timed_wakes_.empty() && timed_wakes_.front().time <= time_.time) {
        std::pop_heap(timed_wakes_.begin(), timed_wakes_.end(), LaterWake{});
        Component* c = timed_wakes_.back().component;
        timed_wakes_.pop_back();
        if (c) c->wake();
    }
}

void Engine::run_starts() {
    // Only components enabled since the last pass can need their start; the queue grows while it runs
    // when a start creates more components, and those start in the same pass.
    for (size_t i = 0; i < start_queue_.size(); ++i) {
        Component* c = start_queue_[i];
        if (!c) continue;
        // Cleared before the checks, so a component skipped because it is inactive is queued again
        // when it is next enabled.
        c->start_queued_ = false;
        if (c->started_ || c->destroy_pending_ || !c->is_active_and_enabled()) continue;
        c->started_ = true;
        c->start();
    }
    start_queue_.clear();
}

// Calls f on the components of one phase. The count is taken first, so those listed during the
// pass wait for the next. Dropped entries are blanked and removed after the loop, which keeps
// indexes valid. A component that does not override the phase runs the base version once, which
// sets its skip flag, and is dropped in the next pass.
template <class F>
void Engine::for_each_live(F&& f, int phase) {
    bool Component::*const skip = kPhaseSkip[phase];
    auto& list = phase_lists_[phase];
    bool dropped = false;
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (c->*skip || !c->enable_called_ || c->resting_) {
            // It does not override this phase (for good), it was disabled (until it is enabled again) or it
            // rests (until it is woken).
            c->in_phase_[phase] = false;
            list[i] = nullptr;
            dropped = true;
            continue;
        }
        // An enabled component whose on_enable ran and whose on_disable has not is on an object active in
        // the hierarchy (a deactivation marks its objects inactive and calls on_disable on their components
        // before it returns), so the object itself is not read here.
        if (!c->started_ || c->destroy_pending_ || !c->enabled_) continue;
        f(c);
    }
    if (dropped) list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void Engine::step_frame(double unscaled_dt) {
    TimeState& t = time_;
    t.frame_count++;
    t.unscaled_delta_time = unscaled_dt;
    t.unscaled_time += unscaled_dt;
    t.realtime_since_startup += unscaled_dt;
    // The limit applies before scaling: a frame of 0.5 s with a maximum of 0.1 and a scale of 2
    // advances game time by 0.2. The unscaled times above take the full 0.5.
    t.delta_time = std::min(unscaled_dt, t.maximum_delta_time) * t.time_scale;
    t.time += t.delta_time;
    wake_due();

    input_->begin_frame(unscaled_dt);
    run_hook(frame_hook::kInput, [](Subsystem* s) { s->on_input(); });

    run_starts();
    t.fixed_accumulator += t.delta_time;
    int steps = 0;
    // With steps of 0.02, an accumulator of 0.05 runs two steps and carries 0.01 over. The small
    // tolerance lets a sum that rounding left just under a full step still count.
    while (t.fixed_accumulator + 1e-9 >= t.fixed_delta_time && steps < kMaxFixedStepsPerFrame) {
        t.in_fixed_step = true;
        t.fixed_time += t.fixed_delta_time;
        for_each_live([](Component* c) { c->fixed_update(); }, frame_phase::kFixedUpdate);
        run_hook(frame_hook::kFixedStep, [&t](Subsystem* s) { s->on_fixed_step(t.fixed_delta_time); });
        t.in_fixed_step = false;
        t.fixed_accumulator -= t.fixed_delta_time;
        ++steps;
    }
    // At the step limit the backlog is thrown away, so one slow frame does not burden those after
    // it; game time then runs ahead of fixed time.
    if (steps == kMaxFixedStepsPerFrame) t.fixed_accumulator = 0;
    // Components enabled during the fixed steps get their start before this frame's update.
    run_starts();

    for_each_live([](Component* c) { c->update(); }, frame_phase::kUpdate);
    run_routines(false);
    run_hook(frame_hook::kAfterUpdate, [](Subsystem* s) { s->on_after_update(); });
    for_each_live([](Component* c) { c->late_update(); }, frame_phase::kLateUpdate);
    run_hook(frame_hook::kRender, [](Subsystem* s) { s->on_render(); });
    run_routines(true);
    run_hook(frame_hook::kEndFrame, [](Subsystem* s) { s->on_end_frame(); });
    // Runs after the render and end-of-frame hooks, so what was destroyed during the frame stays
    // in memory until they are done.
    flush_destroys();

    for (auto it = async_loads_.begin(); it != async_loads_.end();) {
        if (--it->frames_left <= 0) {
            pending_scene_ = it->name;
            it->op->progress = 1;
            it->op->is_done = true;
            it = async_loads_.erase(it);
        } else {
            it->op->progress = 0.5f;
            ++it;
        }
    }
    if (pending_scene_) {
        // The name is copied and the request cleared before loading, so that a builder may itself
        // ask for another scene; that one loads at the end of the next frame.
        std::string name = *pending_scene_;
        pending_scene_.reset();
        perform_scene_load(name);
        flush_destroys();
    }
    // Comes after the scene change, so routines stopped by it are freed in the same frame.
    cleanup_routines();
    preferences_->commit();
}

void Engine::notify_focus(bool focus) {
    // Walks by index with the size read each time, because callbacks may add components; the list
    // can hold null slots left by drop_doomed.
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->is_active_and_enabled()) c->on_application_focus(focus);
}

void Engine::notify_pause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->is_active_and_enabled()) c->on_application_pause(paused);
}

void Engine::notify_quit() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->is_active_and_enabled()) c->on_application_quit();
    // Comes after the callbacks, so preferences they set are committed too.
    preferences_->commit();
}

// ---- facades ----

void Time::set_time_scale(float s) { Engine::instance().time_state().time_scale = s < 0 ? 0 : s; }
// Measured in game time, so it follows the time scale and the limit on long frames.
float Time::time_since_level_load() {
    auto& t = Engine::instance().time_state();
    return static_cast<float>(t.time - t.level_load_time);
}
// The sum of the unscaled frame lengths given to step_frame, not a reading of the system clock.
float Time::realtime_since_startup() {
    return static_cast<float>(Engine::instance().time_state().realtime_since_startup);
}

void SceneManager::load_scene(const std::string& name) { Engine::instance().load_scene(name); }
std::shared_ptr<AsyncOperation> SceneManager::load_scene_async(const std::string& name) {
    return Engine::instance().load_scene_async(name);
}
const std::string& SceneManager::active_scene_name() { return Engine::instance().active_scene_name(); }

}  // namespace engine
