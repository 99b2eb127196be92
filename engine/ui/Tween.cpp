/*
 * Starts tweens and adjusts them through handles that hold only an id. The factories end in
 * start(), which adds an entry to the current TweenSystem and fills it in; a later handle call
 * looks the entry up again by id and quietly does nothing once it is gone. No entry pointer is
 * kept between calls, because the system's lists move their entries as they grow and shrink.
 */
#include "engine/ui/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/TweenSystem.h"

namespace engine {

namespace {
// Id 0, held by a default handle, is turned away here; the system hands out ids from 1. Entries
// marked dead are not found either, so a stopped tween already counts as gone.
TweenSystem::Entry* entry(std::uint64_t id) {
    TweenSystem* s = TweenSystem::current();
    return s && id ? s->find(id) : nullptr;
}

TweenHandle start(GameObject* obj, TweenSystem::Kind kind, Vec3 to, float seconds, Ease ease, bool ignore) {
    TweenSystem* s = TweenSystem::current();
    if (!obj || !s) return {};
    // The reference holds only until the list changes again, so the fields are filled in at once
    // and just the id leaves this function.
    TweenSystem::Entry& e = s->add(obj, kind);
    e.to = to;
    e.duration = seconds;
    e.ease = ease;
    e.ignore_time_scale = ignore;
    return TweenHandle(e.id);
}

Ease named(const std::string& name) {
    Ease e = Ease::Linear;
    if (!ease::from_name(name, e)) Log::warning("unknown ease type '" + name + "', easing linearly");
    return e;
}
}  // namespace

TweenHandle& TweenHandle::on_complete(std::function<void()> f) {
    if (auto* e = entry(id_)) e->on_complete = std::move(f);
    return *this;
}

TweenHandle& TweenHandle::set_delay(float seconds) {
    // Once the tween has started its delay is spent, so a late call is ignored. During the wait it
    // replaces what is left: 0.5 set with 0.2 remaining waits another 0.5.
    if (auto* e = entry(id_); e && !e->started) e->delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::set_ease(Ease ease) {
    if (auto* e = entry(id_)) e->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::set_ignore_time_scale(bool ignore) {
    if (auto* e = entry(id_)) e->ignore_time_scale = ignore;
    return *this;
}

bool TweenHandle::active() const {
    auto* e = entry(id_);
    return e && e->target;
}

void TweenHandle::stop() {
    // Only marks the entry; the system's pass erases it later, so a setter can call this while the
    // pass is looping.
    if (auto* e = entry(id_)) e->dead = true;
}

TweenHandle Tween::move_to(GameObject* obj, Vec3 target, float seconds, Ease ease, bool ignore_time_scale) {
    return start(obj, TweenSystem::Kind::MoveWorld, target, seconds, ease, ignore_time_scale);
}

TweenHandle Tween::move_local_to(GameObject* obj, Vec3 target, float seconds, Ease ease,
                                 bool ignore_time_scale) {
    return start(obj, TweenSystem::Kind::MoveLocal, target, seconds, ease, ignore_time_scale);
}

TweenHandle Tween::scale_to(GameObject* obj, Vec3 target, float seconds, Ease ease, bool ignore_time_scale) {
    return start(obj, TweenSystem::Kind::Scale, target, seconds, ease, ignore_time_scale);
}

TweenHandle Tween::value(GameObject* obj, float from, float to, float seconds, std::function<void(float)> set,
                         Ease ease, bool ignore_time_scale) {
    TweenHandle h = start(obj, TweenSystem::Kind::Value, {}, seconds, ease, ignore_time_scale);
    if (auto* e = entry(h.id())) {
        e->from_value = from;
        e->to_value = to;
        e->setter = std::move(set);
    }
    return h;
}

TweenHandle Tween::move_to(GameObject* obj, Vec3 target, float seconds, const std::string& ease,
                           bool ignore_time_scale) {
    return move_to(obj, target, seconds, named(ease), ignore_time_scale);
}

TweenHandle Tween::scale_to(GameObject* obj, Vec3 target, float seconds, const std::string& ease,
                            bool ignore_time_scale) {
    return scale_to(obj, target, seconds, named(ease), ignore_time_scale);
}

void Tween::stop_all(GameObject* obj) {
    if (auto* s = TweenSystem::current(); s && obj) s->stop_all(obj);
}

bool Tween::is_tweening(const GameObject* obj) { return count(obj) > 0; }

int Tween::count(const GameObject* obj) {
    auto* s = TweenSystem::current();
    return s && obj ? s->count(obj) : 0;
}

}  // namespace engine
