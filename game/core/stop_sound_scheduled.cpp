/*
 * Counts game time on a component of its own: init attaches and fills it, start notes the time,
 * and update stops the source and destroys the component once time_play has passed.
 */
#include "game/core/stop_sound_scheduled.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"

namespace game {

stop_sound_scheduled* stop_sound_scheduled::init(engine::GameObject* obj, engine::AudioSource* source,
                                                 float seconds) {
    if (!obj) return nullptr;
    auto* s = obj->add_component<stop_sound_scheduled>();
    s->aus = source;
    s->time_play = seconds;
    return s;
}

void stop_sound_scheduled::start() { time_start = engine::Time::time(); }

void stop_sound_scheduled::update() {
    const float elapsed = engine::Time::time() - time_start;
    track = "sound end after " + engine::NumberFormat::general(time_play - elapsed) + "s";
    // The comparison is strict: with time_play 1, an elapsed time of exactly 1 waits for a later
    // frame.
    if (time_play < elapsed) {
        if (engine::AudioSource* src = aus.get())
            if (src->is_playing()) src->stop();
        engine::destroy(this);
    }
}

}  // namespace game
