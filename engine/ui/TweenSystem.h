#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Ease.h"

namespace engine {

class GameObject;

// Runs the tweens after the frame's updates and routines.
class TweenSystem : public Subsystem {
public:
    enum class Kind { MoveWorld, MoveLocal, Scale, Value };
    struct Entry {
        std::uint64_t id = 0;
        Ref<GameObject> target;
        Kind kind = Kind::MoveWorld;
        Vec3 from, to;
        float from_value = 0, to_value = 0;
        std::function<void(float)> setter;
        float duration = 0;
        double delay = 0;
        double elapsed = 0;
        bool started = false;
        Ease ease = Ease::Linear;
        bool ignore_time_scale = false;
        std::uint64_t created_frame = 0;
        std::function<void()> on_complete;
        bool dead = false;
    };

    const char* name() const override { return "tweens"; }
    void on_after_update() override;
    void on_object_destroyed(GameObject& obj) override;

    static TweenSystem* current();
    Entry& add(GameObject* obj, Kind kind);
    Entry* find(std::uint64_t id);
    void stop_all(const GameObject* obj);
    int count(const GameObject* obj) const;
    int active_count() const;

private:
    void begin(Entry& e);
    // At the end the exact target is set (overshooting curves pass beyond it on the way).
    void apply(Entry& e, float eased, bool end);
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;  // added while the tweens run
    bool running_ = false;
    std::uint64_t next_id_ = 1;
};

}  // namespace engine
