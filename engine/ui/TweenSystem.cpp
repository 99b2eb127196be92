/*
 * Keeps the running tweens in a list and advances them once per frame in on_after_update(). The
 * pass waits out delays, reads start values through begin() and writes eased values through
 * apply(); then it erases dead entries, takes in those added meanwhile and last calls the
 * completion callbacks. Entries are marked dead first and erased after the loop, so setters may
 * start or stop tweens while it runs.
 */
#include "engine/ui/TweenSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

TweenSystem* TweenSystem::current() {
    return Engine::exists() ? Engine::instance().subsystem<TweenSystem>() : nullptr;
}

TweenSystem::Entry& TweenSystem::add(GameObject* obj, Kind kind) {
    Entry e;
    e.id = next_id_++;
    e.target = obj;
    e.kind = kind;
    e.created_frame = Engine::instance().frame_count();
    // A push_back on entries_ during the pass could reallocate it and leave the loop's reference
    // dangling, so new entries wait in pending_ until the loop is over.
    auto& list = running_ ? pending_ : entries_;
    list.push_back(std::move(e));
    return list.back();
}

TweenSystem::Entry* TweenSystem::find(std::uint64_t id) {
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (e.id == id && !e.dead) return &e;
    return nullptr;
}

void TweenSystem::stop_all(const GameObject* obj) {
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (e.target.get() == obj) e.dead = true;
}

int TweenSystem::count(const GameObject* obj) const {
    int n = 0;
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (!e.dead && e.target && e.target.get() == obj) ++n;
    return n;
}

int TweenSystem::active_count() const {
    int n = 0;
    for (auto* list : {&entries_, &pending_})
        for (auto& e : *list)
            if (!e.dead && e.target) ++n;
    return n;
}

void TweenSystem::begin(Entry& e) {
    e.started = true;
    Transform* t = e.target->transform();
    switch (e.kind) {
        case Kind::MoveWorld:
            e.from = t->position();
            break;
        case Kind::MoveLocal:
            e.from = t->local_position();
            break;
        case Kind::Scale:
            e.from = t->local_scale();
            break;
        // The caller has already given the start value, so there is nothing to read from the
        // transform.
        case Kind::Value:
            break;
    }
}

void TweenSystem::apply(Entry& e, float k, bool end) {
    Transform* t = e.target->transform();
    auto mix = [&](Vec3 a, Vec3 b) {
        return Vec3{a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k};
    };
    switch (e.kind) {
        case Kind::MoveWorld:
            t->set_position(end ? e.to : mix(e.from, e.to));
            break;
        case Kind::MoveLocal:
            t->set_local_position(end ? e.to : mix(e.from, e.to));
            break;
        case Kind::Scale:
            t->set_local_scale(end ? e.to : mix(e.from, e.to));
            break;
        case Kind::Value:
            if (e.setter) e.setter(end ? e.to_value : e.from_value + (e.to_value - e.from_value) * k);
            break;
    }
}

void TweenSystem::on_after_update() {
    if (entries_.empty()) return;  // most frames run no tween
    const TimeState& ts = Engine::instance().time_state();
    std::uint64_t frame = ts.frame_count;
    std::vector<std::function<void()>> completed;
    running_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.dead) continue;
        if (!e.target || e.target->is_destroy_pending()) {
            e.dead = true;
            continue;
        }
        // A tween starts counting in the frame after the one that made it.
        if (e.created_frame >= frame) continue;
        double dt = e.ignore_time_scale ? ts.unscaled_delta_time : ts.delta_time;
        if (!e.started) {
            e.delay -= dt;
            if (e.delay > 0) continue;
            // The part of the frame past the delay counts as tween time: a delay of 0.05 with
            // frames of 0.02 reaches -0.01 on the third, so the tween starts 0.01 in. Without a
            // delay the whole frame counts.
            dt = -e.delay;
            e.delay = 0;
            begin(e);
        }
        e.elapsed += dt;
        // A duration of zero or less ends on its first counted frame, which also avoids the
        // division.
        double t = e.duration > 0 ? std::min(e.elapsed / static_cast<double>(e.duration), 1.0) : 1.0;
        // Frame times add up with rounding: within a microsecond of the end counts as the end.
        if (t > 1 - 1e-6) t = 1;
        float k = t >= 1 ? 1.f : ease::evaluate(e.ease, static_cast<float>(t));
        apply(e, k, t >= 1);
        if (t >= 1) {
            e.dead = true;
            // Moved out of the entry because the erase below destroys it before the callback runs.
            if (e.on_complete) completed.push_back(std::move(e.on_complete));
        }
    }
    running_ = false;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
    for (auto& p : pending_) entries_.push_back(std::move(p));
    pending_.clear();
    // By now running_ is false and both lists are settled, so a tween started by a callback goes
    // straight into entries_ and begins counting in the next frame.
    for (auto& f : completed) f();
}

void TweenSystem::on_object_destroyed(GameObject&) {
    // Called for removed components too; a tween ends only with its object, whose Ref then reads empty.
}

}  // namespace engine
