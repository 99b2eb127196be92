#include "game/race/Ghost.h"

#include <cmath>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/has_instance.h"
#include "game/core/pref_keys.h"
#include "game/race/CarController.h"
#include "game/race/StartPoint.h"
#include "game/race/race_run.h"

namespace game {

namespace {

// The replayed vehicle is a see-through copy drawn behind the live one.
constexpr float kGhostAlpha = 0.45f;
constexpr int kGhostOrderShift = -10;
// Samples the recording has room for when a run begins: a minute at 60 frames a second.
constexpr std::size_t kReservedSamples = 3600;

void copy_sprite(engine::SpriteRenderer& dst, const engine::SpriteRenderer& src) {
    dst.set_polygon(src.polygon());
    dst.set_image(src.image());
    dst.set_shape(src.shape());
    dst.set_size(src.size());
    engine::Color c = src.color();
    c.a *= kGhostAlpha;
    dst.set_color(c);
    dst.set_flip_x(src.flip_x());
    dst.set_corner_radius(src.corner_radius());
    dst.set_offset(src.offset());
    dst.set_sorting_order(src.sorting_order() + kGhostOrderShift);
    dst.set_enabled(src.enabled());
}

// Gives dst the sprite of src (none when src has none) and rebuilds dst's children as sprite-only copies
// of src's children, so the ghost shows every part of the stored vehicle's look and nothing else of it.
void copy_look_tree(engine::Transform* dst, const engine::Transform* src) {
    auto* dst_sprite = dst->game_object()->get_component<engine::SpriteRenderer>();
    if (const auto* src_sprite = src->game_object()->get_component<engine::SpriteRenderer>()) {
        if (!dst_sprite) dst_sprite = dst->game_object()->add_component<engine::SpriteRenderer>();
        copy_sprite(*dst_sprite, *src_sprite);
    } else if (dst_sprite) {
        dst_sprite->set_enabled(false);
    }

    // The copies of an earlier look go (at the end of the frame, before anything draws them again).
    for (engine::Transform* old : dst->children())
        if (!old->game_object()->is_destroy_pending()) engine::destroy(old->game_object());

    for (const engine::Transform* part : src->children()) {
        engine::GameObject* copy = engine::GameObject::create(part->game_object()->name(), dst);
        copy->transform()->set_local_position(part->local_position());
        copy->transform()->set_local_rotation(part->local_rotation());
        copy->transform()->set_local_scale(part->local_scale());
        copy->set_active(part->game_object()->active_self());
        copy_look_tree(copy->transform(), part);
    }
}

// One part of the ghost takes the sprite, local position and local scale of a part of the vehicle.
void take_part(engine::Transform* dst, const engine::GameObject* vehicle, const char* path) {
    if (!dst) return;
    const engine::Transform* src = vehicle->transform()->find(path);
    if (!src) {
        engine::Log::warning(std::string("Ghost: the vehicle ") + vehicle->name() + " has no " + path);
        return;
    }
    dst->set_local_position(src->local_position());
    dst->set_local_scale(src->local_scale());
    copy_look_tree(dst, src);
}

}  // namespace

engine::Ref<Ghost> Ghost::instance;

void Ghost::awake() {
    if (!claim_instance(instance, this, instance_rule::keep_first)) return;
    engine::dont_destroy_on_load(game_object());
}

int Ghost::map() const { return map_ >= 0 ? map_ : race_run::selected_level(); }

std::string Ghost::channel_key(int map, int channel) { return prefs::ghost_channel(map, channel).name; }

std::string Ghost::skin_key(int map) { return prefs::ghost_skin(map).name; }

std::string Ghost::join_channel(const std::vector<float>& samples) {
    std::string out;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i > 0) out += ';';
        out += engine::NumberFormat::general(samples[i]);
    }
    return out;
}

std::optional<std::vector<float>> Ghost::parse_channel(const std::string& text) {
    std::vector<float> out;
    std::string_view rest = text;
    while (true) {
        std::size_t cut = rest.find(';');
        std::optional<float> v = engine::NumberFormat::parse_float(rest.substr(0, cut));
        if (!v || !std::isfinite(*v)) return std::nullopt;
        out.push_back(*v);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return out;
}

engine::GameObject* Ghost::ghost_root() const {
    engine::Transform* b = body.get();
    engine::Transform* p = b ? b->parent() : nullptr;
    return p ? p->game_object() : nullptr;
}

std::optional<Ghost::Channels> Ghost::load_record(int m, int& skin) const {
    Channels record;
    std::size_t samples = 0;
    for (int i = 0; i < kChannels; ++i) {
        std::optional<std::vector<float>> channel = parse_channel(prefs::get(prefs::ghost_channel(m, i)));
        if (!channel) {
            engine::Log::warning("Ghost: the stored run of map " + std::to_string(m) +
                                 " has an unreadable channel " + std::to_string(i) + "; no ghost");
            return std::nullopt;
        }
        if (i == 0) samples = channel->size();
        // Playback reads every channel at the same sample, so they must all be as long.
        if (channel->size() != samples) {
            engine::Log::warning("Ghost: the stored run of map " + std::to_string(m) +
                                 " has channels of different lengths; no ghost");
            return std::nullopt;
        }
        record[static_cast<std::size_t>(i)] = std::move(*channel);
    }

    skin = prefs::get(prefs::ghost_skin(m));
    race_run* run = race_run::current();
    engine::GameObject* sp_obj = run ? run->start_point() : nullptr;
    StartPoint* sp = sp_obj ? sp_obj->get_component<StartPoint>() : nullptr;
    if (!sp || skin < 0 || skin >= static_cast<int>(sp->cars.size()) ||
        !sp->cars[static_cast<std::size_t>(skin)]) {
        engine::Log::warning("Ghost: the stored run of map " + std::to_string(m) +
                             " was driven with vehicle " + std::to_string(skin) +
                             ", which the vehicle list does not hold; no ghost");
        return std::nullopt;
    }
    return record;
}

int Ghost::driven_vehicle() {
    // The vehicle the start point actually placed: a stored selection it could not use raced vehicle 0.
    race_run* run = race_run::current();
    engine::GameObject* sp_obj = run ? run->start_point() : nullptr;
    if (StartPoint* sp = sp_obj ? sp_obj->get_component<StartPoint>() : nullptr)
        if (sp->car_index >= 0) return sp->car_index;
    return prefs::get(prefs::selected_car);
}

void Ghost::take_look(const engine::GameObject* vehicle) {
    engine::Transform* b = body.get();
    if (b && b->child_count() > 0) take_part(b->get_child(0), vehicle, "Body/VehicleSprite");
    take_part(wheel1.get(), vehicle, "Wheels/Wheel_1");
    take_part(wheel2.get(), vehicle, "Wheels/Drive_Wheel");
}

void Ghost::init() {
    // The record of the map actually raced, so that a run of one map never replaces another map's ghost.
    const int m = race_run::selected_level();
    map_ = m;
    const bool exists = prefs::has(prefs::ghost_channel(m, 0));
    engine::Log::info("Ghost init");
    engine::Log::info("map: " + std::to_string(m));
    engine::Log::info(exists ? "True" : "False");

    int skin = 0;
    playback.reset();
    if (exists) playback = load_record(m, skin);

    // Room for a usual run from the start, so that the list is not copied over again and again as it grows
    // through the first minute; a longer run grows it as usual.
    recording = {};
    recording.reserve(kReservedSamples);
    is_recording = true;
    frame_index = 0;

    engine::GameObject* root = ghost_root();
    if (playback) {
        if (root) root->set_active(true);
        // load_record has checked that the start point holds this vehicle.
        const StartPoint* sp = race_run::current()->start_point()->get_component<StartPoint>();
        take_look(sp->cars[static_cast<std::size_t>(skin)].get());
    } else if (root) {
        root->set_active(false);
    }

    wheel1Current = nullptr;
    wheel2Current = nullptr;
    if (CarController* car = CarController::Instance.get()) {
        if (engine::Transform* vehicle = car->transform()->parent()) {
            wheel1Current = vehicle->find("Wheels/Wheel_1");
            wheel2Current = vehicle->find("Wheels/Drive_Wheel");
        }
    }
}

void Ghost::show_sample(int n) {
    const Channels& p = *playback;
    const auto at = [&](int channel) {
        return p[static_cast<std::size_t>(channel)][static_cast<std::size_t>(n)];
    };
    if (engine::Transform* b = body.get()) {
        b->set_position({at(1), at(2), 0});
        b->set_local_rotation(at(3));
    }
    // The wheels take the stored angle; past the stored end they keep their last one.
    if (engine::Transform* w = wheel1.get()) {
        w->set_position({at(4), at(5), 0});
        w->set_rotation(at(6));
    }
    if (engine::Transform* w = wheel2.get()) {
        w->set_position({at(7), at(8), 0});
        w->set_rotation(at(9));
    }
}

void Ghost::update() {
    if (!is_recording) return;
    if (!playback) {
        engine::GameObject* root = ghost_root();
        if (root && root->active_self()) root->set_active(false);
    }

    CarController* car = CarController::Instance.get();
    engine::Transform* b = car ? car->transform() : nullptr;
    engine::Transform* w1 = wheel1Current.get();
    engine::Transform* w2 = wheel2Current.get();
    if (b && w1 && w2) {
        const engine::Vec3 bp = b->position();
        const engine::Vec3 p1 = w1->position();
        const engine::Vec3 p2 = w2->position();
        recording.push_back({engine::Time::time_since_level_load(), bp.x, bp.y, b->rotation(), p1.x, p1.y,
                             w1->rotation(), p2.x, p2.y, w2->rotation()});
    }

    if (playback && frame_index < static_cast<int>((*playback)[1].size())) show_sample(frame_index);
    ++frame_index;
}

void Ghost::stop() {
    const int m = map();
    if (playback) {
        // The stored run got at least as far: it stays. Without a live vehicle there is nothing to compare.
        CarController* car = CarController::Instance.get();
        const std::vector<float>& xs = (*playback)[1];
        if (!car || xs.empty() || !(xs.back() < car->transform()->position().x)) {
            is_recording = false;
            return;
        }
    }
    std::vector<float> channel(recording.size());
    for (int i = 0; i < kChannels; ++i) {
        for (std::size_t n = 0; n < recording.size(); ++n)
            channel[n] = recording[n][static_cast<std::size_t>(i)];
        prefs::set(prefs::ghost_channel(m, i), join_channel(channel));
        engine::Log::info("Ghost set map: " + std::to_string(m));
    }
    prefs::set(prefs::ghost_skin(m), driven_vehicle());
    is_recording = false;
}

}  // namespace game
