#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;
class Component;
class CloneContext;
class Transform;
class Preferences;
class Input;
class Application;
class Resources;
class Random;

// At most this many fixed steps run in one frame; a frame longer than that drops the rest of its time.
inline constexpr int kMaxFixedStepsPerFrame = 20;

struct TimeState {
    double time = 0;
    double unscaled_time = 0;
    double delta_time = 0;
    double unscaled_delta_time = 0;
    double fixed_delta_time = 0.02;
    double time_scale = 1;
    double realtime_since_startup = 0;
    double level_load_time = 0;  // game time at the last scene load
    double fixed_time = 0;
    double fixed_accumulator = 0;
    double maximum_delta_time = 1.0 / 3.0;
    std::uint64_t frame_count = 0;
    bool in_fixed_step = false;
};

struct EngineOptions {
    bool headless = true;
    std::string data_dir;  // empty: no data folder (tests)
    bool in_memory_preferences = true;
    std::uint64_t seed = 12345;
    bool editor = false;
};

// The points of the frame where the subsystems are called, in the frame's order.
namespace frame_hook {
enum : int { kInput, kFixedStep, kAfterUpdate, kRender, kEndFrame, kCount };
}

// A module of the engine that takes part in the frame (physics, render, UI, audio, tweens, net).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual const char* name() const = 0;
    // The base versions of the frame's hooks only note that the subsystem does not override them, so the
    // frame stops calling it there (most subsystems work at one or two points of the frame). Overrides
    // never call them.
    // After input, before the fixed steps (the UI delivers pointer events here).
    virtual void on_input() { skips_hook_[frame_hook::kInput] = true; }
    // One physics step of dt seconds, after the components' fixed_update.
    virtual void on_fixed_step(double /*dt*/) { skips_hook_[frame_hook::kFixedStep] = true; }
    // After update and routines (tweens run here).
    virtual void on_after_update() { skips_hook_[frame_hook::kAfterUpdate] = true; }
    virtual void on_render() { skips_hook_[frame_hook::kRender] = true; }
    // After the end-of-frame routines (net polling, preference commit).
    virtual void on_end_frame() { skips_hook_[frame_hook::kEndFrame] = true; }
    // Components of this object are about to be deleted: all of them when the object goes, or only a
    // removed component. Either way the doomed ones read is_destroy_pending(); drop every reference to them.
    virtual void on_object_destroyed(GameObject& /*obj*/) {}
    virtual void on_scene_loaded(const std::string& /*name*/) {}

private:
    friend class Engine;
    bool skips_hook_[frame_hook::kCount] = {false, false, false, false, false};
};

// The engine: owns the objects, the scenes, the clock and the services, and runs the frame.
// One instance at a time; tests create and destroy one per case.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that exists (read on every clock query, so kept inline); throws when there is none.
    static Engine& instance() {
        if (!current_) no_engine();
        return *current_;
    }
    static bool exists() { return current_ != nullptr; }

    const EngineOptions& options() const { return options_; }

    // Runs one frame of unscaled_dt seconds: input, fixed steps, update, routines, tweens, late update,
    // render, end-of-frame routines, destroys, pending scene load.
    void step_frame(double unscaled_dt);

    // Scenes.
    using SceneBuilder = std::function<void()>;
    static void register_scene(const std::string& name, SceneBuilder builder);
    static bool has_scene(const std::string& name);
    static void unregister_scene(const std::string& name);
    static std::vector<std::string> scene_names();
    void load_scene(const std::string& name);
    std::shared_ptr<AsyncOperation> load_scene_async(const std::string& name);
    // Loads a scene at once (tests and start-up).
    bool load_scene_now(const std::string& name);
    const std::string& active_scene_name() const;
    Scene* active_scene() const { return active_scene_; }
    Scene* kept_scene() const { return kept_scene_.get(); }
    Scene* asset_scene() const { return asset_scene_.get(); }

    // Objects.
    GameObject* create_object(const std::string& name, Transform* parent, Scene* scene);
    void destroy_object(GameObject* obj);
    void destroy_component(Component* c);
    // Every registered component in creation order. Destroyed ones leave null slots that are closed here,
    // when the list is next read, rather than at each destroy.
    const std::vector<Component*>& live_components() const {
        if (null_components_ > 0) compact_components();
        return components_;
    }
    std::vector<GameObject*> root_objects() const;
    // Every object in creation order (roots are those without a parent), without making a list: for
    // look-ups that stop at the first match. Creating or destroying objects while walking it is not allowed.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> all_objects() const;

    // Subsystems.
    void add_subsystem(std::unique_ptr<Subsystem> s);
    // The first subsystem of class T, or null. Finding it casts every subsystem in turn, and some are asked
    // for many times a frame (every tween started or stopped asks for its system), so each class's answer
    // is kept with the engine it came from and the number of subsystems it was found among: subsystems
    // are only ever added, so a kept answer holds until another is added or another engine is made.
    template <class T>
    T* subsystem() const {
        struct Kept {
            std::uint64_t engine = 0;
            std::size_t among = 0;
            T* found = nullptr;
        };
        static Kept kept;
        if (kept.engine == serial_ && kept.among == subsystems_.size()) return kept.found;
        T* found = nullptr;
        for (auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                found = t;
                break;
            }
        kept = {serial_, subsystems_.size(), found};
        return found;
    }

    // Routines.
    RoutineHandle scheduler_start(Component* owner, Routine::Handle h);
    void stop_routines_of(const Component* owner);
    // A routine has finished or been stopped: the end of the frame clears the ended ones away.
    void routine_ended() { routines_ended_ = true; }

    // Clock.
    TimeState& time_state() { return time_; }
    const TimeState& time_state() const { return time_; }
    std::uint64_t frame_count() const { return time_.frame_count; }

    Preferences& preferences() { return *preferences_; }
    Input& input() { return *input_; }
    Application& application() { return *application_; }
    Resources& resources() { return *resources_; }
    Random& random() { return *random_; }

    // Application notices, fed by the window backend.
    void notify_focus(bool focus);
    void notify_pause(bool paused);
    void notify_quit();
    bool quit_requested() const { return quit_requested_; }
    void request_quit() { quit_requested_ = true; }

    // Internal: lifecycle bookkeeping.
    void register_component(Component* c);
    void activate_hierarchy(GameObject* obj);
    void deactivate_hierarchy(GameObject* obj);
    void component_enabled_changed(Component* c);
    void move_to_scene(GameObject* obj, Scene* scene);
    // A component has just been enabled in an active hierarchy: it takes part in the frame again.
    void component_enabled(Component* c);
    // Wakes the component at the start of the first frame whose game time has reached game_time.
    void wake_at(Component* c, double game_time);
    // Changes whenever the hierarchy or the set of components changes (for caches of look-ups).
    std::uint64_t structure_version() const { return structure_version_; }
    void bump_structure() { ++structure_version_; }
    // Changes whenever an object becomes active or inactive in the hierarchy, or a component is enabled
    // or disabled: look-ups of "the first active X" may cache their answer while it stays the same.
    std::uint64_t activation_version() const { return activation_version_; }
    void move_root_to_end(GameObject* obj);
    GameObject* clone_object(const GameObject* original, Transform* parent);
    GameObject* clone_object(const GameObject* original, Transform* parent, Vec3 position, float rotation);

private:
    void run_starts();
    template <class F>
    void for_each_live(F&& f, int phase);
    static bool Component::*const kPhaseSkip[frame_phase::kCount];
    // Drops the given components, marked for destruction, from the engine's lists (before they are
    // deleted). Their slots in the component list go null and the list is compacted once enough are.
    void drop_doomed(const std::vector<Component*>& doomed);
    void run_routines(bool end_of_frame);
    // Calls every subsystem still listed for a hook, in the order they were added; one found not to
    // override it leaves that hook's list.
    template <class F>
    void run_hook(int hook, F&& call);
    void flush_destroys();
    void perform_scene_load(const std::string& name);
    void delete_object(GameObject* obj);
    void cleanup_routines();
    GameObject* clone_impl(const GameObject* original, Transform* parent, const Vec3* world_position,
                           float world_rotation);
    // Copies src and its subtree under into (none for the root of the copy), recording every original and
    // its copy in ctx.
    GameObject* copy_subtree(const GameObject* src, Transform* into, Scene* scene, CloneContext& ctx);

    EngineOptions options_;
    [[noreturn]] static void no_engine();
    static inline Engine* current_ = nullptr;
    // Each engine's own number, in the order they were made (a later engine may sit at an earlier one's
    // address): what a kept answer about the engine is checked against.
    static inline std::uint64_t engines_made_ = 0;
    const std::uint64_t serial_ = ++engines_made_;
    TimeState time_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Mutable so that reading the list can close the null slots destroyed components leave.
    mutable std::vector<Component*> components_;
    mutable std::size_t null_components_ = 0;
    void compact_components() const;
    std::vector<Component*> start_queue_;  // enabled since their last start check, start not yet run
    // Per phase (fixed update, update, late update) the enabled components that may still need it; one found
    // not to override the phase, or disabled since, leaves its list (it comes back when enabled again).
    std::vector<Component*> phase_lists_[frame_phase::kCount];
    // Resting components to wake at a game time, kept as a heap with the earliest time on top (a destroyed
    // one's entry is left null).
    struct TimedWake {
        double time;
        Component* component;
    };
    std::vector<TimedWake> timed_wakes_;
    // The heap's order, as a type so that the heap's steps compare inline.
    struct LaterWake {
        bool operator()(const TimedWake& a, const TimedWake& b) const { return a.time > b.time; }
    };
    void wake_due();
    std::uint64_t structure_version_ = 1;
    std::uint64_t activation_version_ = 1;
    std::vector<GameObject*> pending_destroy_objects_;
    std::vector<Component*> pending_destroy_components_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    // Set when a routine finishes or is stopped; most frames none does, and the clearing skips its walk.
    bool routines_ended_ = false;
    std::uint64_t next_routine_id_ = 1;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<Subsystem*> hook_lists_[frame_hook::kCount];
    std::unique_ptr<Scene> kept_scene_;
    std::unique_ptr<Scene> asset_scene_;
    std::unique_ptr<Scene> current_scene_;
    Scene* active_scene_ = nullptr;
    int next_scene_handle_ = 3;
    std::optional<std::string> pending_scene_;
    struct AsyncLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int frames_left;
    };
    std::vector<AsyncLoad> async_loads_;
    bool quit_requested_ = false;

    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Random> random_;
};

// The clock as the game reads it.
// Game code reads it many times a frame (every spinning coin), so the reads are inline.
struct Time {
    static float time() {
        const TimeState& t = Engine::instance().time_state();
        return static_cast<float>(t.in_fixed_step ? t.fixed_time : t.time);
    }
    static float unscaled_time() { return static_cast<float>(Engine::instance().time_state().unscaled_time); }
    static float delta_time() {
        const TimeState& t = Engine::instance().time_state();
        return static_cast<float>(t.in_fixed_step ? t.fixed_delta_time : t.delta_time);
    }
    static float unscaled_delta_time() {
        return static_cast<float>(Engine::instance().time_state().unscaled_delta_time);
    }
    static float fixed_delta_time() {
        return static_cast<float>(Engine::instance().time_state().fixed_delta_time);
    }
    static float time_scale() { return static_cast<float>(Engine::instance().time_state().time_scale); }
    static void set_time_scale(float s);
    static std::uint64_t frame_count() { return Engine::instance().time_state().frame_count; }
    static float time_since_level_load();
    static float realtime_since_startup();
};

// Scene loading as the game calls it.
struct SceneManager {
    static void load_scene(const std::string& name);
    static std::shared_ptr<AsyncOperation> load_scene_async(const std::string& name);
    static const std::string& active_scene_name();
};

}  // namespace engine
