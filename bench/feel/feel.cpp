// The feel table: every map with every vehicle, driven headless and seeded, on the gas alone and by a simple
// sensible driver; then the nitro on flat ground and continues after crashes. Prints what the tuning of the
// vehicles and maps gives a player. `make feel` runs it; `feel --map M --vehicle V --policy gas|driver
// --trace` follows one run second by second.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/race/MapTable.h"
#include "content/race/RaceContent.h"
#include "content/race/VehicleTable.h"
#include "engine/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Preferences.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/services/Services.h"
#include "game/core/economy_helper.h"
#include "game/race/CarController.h"
#include "game/race/GameManager.h"
#include "game/race/continue_GUI_popup.h"
#include "game/race/ground_trigger_v1.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr unsigned kSeed = 20240611;

// The body's signed tilt in degrees, -180..180, counter-clockwise (nose up) positive.
float signed_tilt(const game::CarController& car) {
    float t = car.tilt();
    return t > 180.f ? t - 360.f : t;
}

// One race scene in a fresh headless engine, with the chosen map and vehicle stored as the player's choice.
struct Race {
    std::unique_ptr<engine::Engine> eng;
    int held = 0;  // +1 Right, -1 Left, 0 none

    // stars: the stars already stored for the map, which choose the target flag (2: the third flag).
    Race(int map, int vehicle, int stars = 0) {
        engine::EngineOptions o;
        o.headless = true;
        o.seed = kSeed;
        o.in_memory_preferences = true;
        eng = std::make_unique<engine::Engine>(o);
        engine::install_modules(*eng, true);
        engine::Services::install_fakes();
        engine::Preferences::set_int("SelectedLevel", map);
        engine::Preferences::set_int("SelectedCar", vehicle);
        if (stars > 0) engine::Preferences::set_int("level_stars" + std::to_string(map), stars);
        eng->load_scene_now(content::race_scene_name(map, true));
    }
    game::CarController* car() const { return game::CarController::Instance.get(); }
    game::GameManager* manager() const { return game::GameManager::Instance.get(); }
    float time() const { return static_cast<float>(eng->time_state().unscaled_time); }
    void frame() { eng->step_frame(kFrame); }
    void hold(int dir) {
        if (dir == held) return;
        if (held > 0) eng->input().key_event(engine::Key::Right, false);
        if (held < 0) eng->input().key_event(engine::Key::Left, false);
        if (dir > 0) eng->input().key_event(engine::Key::Right, true);
        if (dir < 0) eng->input().key_event(engine::Key::Left, true);
        held = dir;
    }
};

// The fastest turn of the body: the largest rotation over any quarter second, as degrees per second.
struct TurnMeter {
    std::vector<float> angles;  // unwrapped, one per frame
    float last = 0;
    void sample(float rotation) {
        if (angles.empty()) {
            angles.push_back(rotation);
        } else {
            float d = rotation - last;
            while (d > 180.f) d -= 360.f;
            while (d < -180.f) d += 360.f;
            angles.push_back(angles.back() + d);
        }
        last = rotation;
    }
    float fastest() const {
        constexpr size_t window = 15;
        float best = 0;
        for (size_t i = window; i < angles.size(); ++i)
            best = std::max(
                best, std::fabs(angles[i] - angles[i - window]) / (window * static_cast<float>(kFrame)));
        return best;
    }
};

enum class Policy { Gas, Driver };

// The sensible driver: gas on the ground; in the air, the pedal that brings the body back level.
int driver_pedal(const game::CarController& car) {
    const float tilt = signed_tilt(car);
    if (!game::ground_trigger_v1::is_fly()) return tilt > 60.f ? 0 : 1;
    if (tilt > 12.f) return -1;
    if (tilt < -12.f) return 1;
    return 0;
}

// A run aimed at the map's third flag, so that it shows how far the vehicle gets, and when it passed the
// first flag (0 when it never did).
struct Outcome {
    enum Kind { Flag, Down, Stopped, Timeout } kind = Timeout;
    float x = 0;
    float seconds = 0;
    float first_flag_at = 0;
    float fastest_turn = 0;
};

Outcome drive(int map, int vehicle, Policy policy, bool trace) {
    Race race(map, vehicle, 2);
    const float first_flag = content::map_table()[map].flag_x[0];
    Outcome out;
    TurnMeter turns;
    float best_x = -1e9f, best_at = 0;
    const float limit = 240.f;
    while (race.time() < limit) {
        game::CarController* car = race.car();
        game::GameManager* gm = race.manager();
        if (car) race.hold(policy == Policy::Gas ? 1 : driver_pedal(*car));
        race.frame();
        car = race.car();
        if (!car || !gm) continue;
        const float x = car->transform()->position().x;
        if (race.time() > 0.7f) turns.sample(car->transform()->rotation());
        if (trace && static_cast<int>(race.time() * 60.f) % 30 == 0)
            std::printf("  t %5.1f  x %7.1f  y %6.1f  tilt %6.1f  speed %5.1f  air %d  pedal %+d\n",
                        race.time(), x, car->transform()->position().y, signed_tilt(*car), car->speed,
                        game::ground_trigger_v1::is_fly() ? 1 : 0, race.held);
        out.x = x;
        out.seconds = race.time();
        if (out.first_flag_at == 0 && x >= first_flag) out.first_flag_at = race.time();
        if (gm->is_finished) {
            out.kind = Outcome::Flag;
            break;
        }
        if (gm->isDead) {
            out.kind = Outcome::Down;
            break;
        }
        if (x > best_x + 1.f) {
            best_x = x;
            best_at = race.time();
        } else if (race.time() - best_at > 12.f) {
            out.kind = Outcome::Stopped;
            break;
        }
    }
    out.fastest_turn = turns.fastest();
    return out;
}

std::string describe(const Outcome& o) {
    char buf[64];
    switch (o.kind) {
        case Outcome::Flag:
            std::snprintf(buf, sizeof buf, "third flag");
            break;
        case Outcome::Down:
            std::snprintf(buf, sizeof buf, "down at %.0f m", o.x);
            break;
        case Outcome::Stopped:
            std::snprintf(buf, sizeof buf, "stopped at %.0f m", o.x);
            break;
        case Outcome::Timeout:
            std::snprintf(buf, sizeof buf, "timeout at %.0f m", o.x);
            break;
    }
    return buf;
}

// Nitro from standing on the flat start of the first map: how high the body goes above where it stood,
// how far forward the boost carries it, and whether the car is back on its wheels 4 s later.
struct NitroResult {
    float lift = 0;
    float forward = 0;
    bool upright = false;
};

NitroResult nitro(int vehicle) {
    Race race(0, vehicle);
    while (race.time() < 1.5f) race.frame();
    game::CarController* car = race.car();
    NitroResult r;
    if (!car) return r;
    const engine::Vec3 start = car->transform()->position();
    car->NO2_boot();
    float top = start.y;
    while (race.time() < 5.5f) {
        race.frame();
        top = std::max(top, car->transform()->position().y);
        if (race.manager()->isDead) return r;
    }
    r.lift = top - start.y;
    r.forward = car->transform()->position().x - start.x;
    r.upright = std::fabs(signed_tilt(*car)) < 30.f && !game::ground_trigger_v1::is_fly();
    return r;
}

// Turn rates in the air: the whole vehicle lifted high above the flat start, then a pedal held while it
// falls; the fastest quarter-second turn once it counts as flying, in degrees per second.
float air_turn(int vehicle, int pedal) {
    Race race(0, vehicle);
    while (race.time() < 1.5f) race.frame();
    game::CarController* car = race.car();
    if (!car) return 0;
    engine::Transform* root = car->transform()->parent();
    for (engine::Rigidbody2D* rb : root->game_object()->get_components_in_children<engine::Rigidbody2D>()) {
        rb->set_position(rb->position() + engine::Vec2{0, 80.f});
        rb->set_velocity({0, 0});
        rb->set_angular_velocity(0);
    }
    race.hold(pedal);
    TurnMeter turns;
    const float start = race.time();
    while (race.time() < start + 2.5f) {
        race.frame();
        if (game::ground_trigger_v1::is_fly()) turns.sample(car->transform()->rotation());
    }
    return turns.fastest();
}

// A crash where the driver is: every body of the vehicle turned half a turn about the car's body and lifted
// a little, so it comes down on the driver's head, as a backflip ends.
void turn_over(game::CarController& car) {
    engine::Rigidbody2D* body = car.body();
    engine::Transform* root = car.transform()->parent();
    const engine::Vec2 centre = body->position();
    for (engine::Rigidbody2D* rb : root->game_object()->get_components_in_children<engine::Rigidbody2D>()) {
        const engine::Vec2 p = rb->position();
        rb->set_position({centre.x - (p.x - centre.x), centre.y - (p.y - centre.y) + 1.5f});
        rb->set_rotation(rb->rotation() + 180.f);
        rb->set_velocity({0, 0});
        rb->set_angular_velocity(0);
    }
}

// One continue: vehicle `vehicle` on the gas on `map` for `after` seconds, turned over onto the driver's
// head, then a continue paid with gold; no pedal until the car is down again, then the gas. Lands on its
// wheels when the driver stays up for the next 5 s and the car stands upright at the end.
std::optional<bool> continue_trial(int map, int vehicle, float after, bool trace) {
    Race race(map, vehicle);
    race.hold(1);
    while (race.time() < after) race.frame();
    game::CarController* car = race.car();
    game::GameManager* gm = race.manager();
    if (!car || !gm || gm->is_end_game()) return std::nullopt;
    race.hold(0);
    turn_over(*car);
    const float crash = race.time();
    while (!gm->isDead && race.time() < crash + 5.f) race.frame();
    if (!gm->isDead) return std::nullopt;
    for (int i = 0; i < 30; ++i) race.frame();  // the offer is up
    game::economy_helper::set_hard(100);
    game::continue_GUI_popup* offer = game::continue_GUI_popup::Instance();
    if (!offer) return std::nullopt;
    offer->buyContinue();
    // The continue button was the last thing pressed: no pedal until the car is down, then the gas.
    race.hold(0);
    const float resumed = race.time();
    bool landed = false;
    while (race.time() < resumed + 5.f) {
        race.frame();
        if (race.time() > resumed + 0.5f && !game::ground_trigger_v1::is_fly()) landed = true;
        race.hold(landed ? 1 : 0);
        if (trace && static_cast<int>((race.time() - resumed) * 60.f) % 6 == 0)
            std::printf("  +%4.1f s  x %7.1f  y %6.1f  tilt %6.1f  air %d\n", race.time() - resumed,
                        car->transform()->position().x, car->transform()->position().y, signed_tilt(*car),
                        game::ground_trigger_v1::is_fly() ? 1 : 0);
        if (gm->isDead) return false;
    }
    return std::fabs(signed_tilt(*car)) < 35.f;
}

std::string short_outcome(const Outcome& o) {
    char buf[32];
    switch (o.kind) {
        case Outcome::Flag:
            return "end";
        case Outcome::Down:
            std::snprintf(buf, sizeof buf, "down %.0f", o.x);
            return buf;
        default:
            std::snprintf(buf, sizeof buf, "stuck %.0f", o.x);
            return buf;
    }
}

const char* policy_name(Policy p) { return p == Policy::Gas ? "gas" : "driver"; }

}  // namespace

int main(int argc, char** argv) {
    int only_map = -1, only_vehicle = -1;
    std::optional<Policy> only_policy;
    bool trace = false, detailed = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--map")
            only_map = std::atoi(next().c_str());
        else if (a == "--vehicle")
            only_vehicle = std::atoi(next().c_str());
        else if (a == "--policy")
            only_policy = next() == "gas" ? Policy::Gas : Policy::Driver;
        else if (a == "--trace")
            trace = detailed = true;
        else if (a == "--summary")
            detailed = false;
        else {
            std::fprintf(stderr,
                         "usage: feel [--map M] [--vehicle V] [--policy gas|driver] [--summary] [--trace]\n");
            return 2;
        }
    }
    engine::Log::set_echo(false);
    content::register_all();
    const int maps = static_cast<int>(content::map_table().size());
    const int vehicles = static_cast<int>(content::vehicle_table().size());

    std::printf("| map | steepest slope to flag 1 | to flag 3 |\n|---|---|---|\n");
    for (int m = 0; m < maps; ++m) {
        if (only_map >= 0 && m != only_map) continue;
        const content::MapSpec& spec = content::map_table()[m];
        float steep[2] = {0, 0};
        for (float x = 0; x < spec.flag_x[2]; x += 0.5f) {
            const float deg = std::atan(std::fabs(content::terrain_height(spec, x + 0.5f) -
                                                  content::terrain_height(spec, x)) /
                                        0.5f) *
                              engine::math::rad2deg;
            steep[1] = std::max(steep[1], deg);
            if (x < spec.flag_x[0]) steep[0] = std::max(steep[0], deg);
        }
        std::printf("| %d %s | %.0f° | %.0f° |\n", m, spec.title, steep[0], steep[1]);
    }
    std::printf("\n");

    detailed |= only_map >= 0 || only_vehicle >= 0 || only_policy.has_value();
    if (detailed)
        std::printf(
            "| map | vehicle | gas alone: end | first flag | fastest turn | driver: end | first flag | "
            "fastest "
            "turn |\n|---|---|---|---|---|---|---|---|\n");
    std::vector<std::string> matrix;
    std::vector<std::vector<float>> reached(2, std::vector<float>(static_cast<size_t>(vehicles), 0.f));
    std::vector<std::string> map_rows;
    for (int m = 0; m < maps; ++m) {
        if (only_map >= 0 && m != only_map) continue;
        int finished[2] = {0, 0};
        float share[2] = {0, 0};
        std::string line = "| " + std::to_string(m) + " " + content::map_table()[m].title + " |";
        float first_flag = 0;  // vehicle 0, driven sensibly
        for (int v = 0; v < vehicles; ++v) {
            if (only_vehicle >= 0 && v != only_vehicle) continue;
            std::string row = "| " + std::to_string(m) + " " + content::map_table()[m].title + " | " +
                              std::to_string(v) + " |";
            for (Policy p : {Policy::Gas, Policy::Driver}) {
                if (only_policy && *only_policy != p) {
                    row += " | | |";
                    continue;
                }
                if (trace) std::printf("%s, map %d, vehicle %d:\n", policy_name(p), m, v);
                Outcome o = drive(m, v, p, trace);
                const int pi = p == Policy::Gas ? 0 : 1;
                if (v == 0 && pi == 1) first_flag = o.first_flag_at;
                reached[pi][static_cast<size_t>(v)] += o.x / static_cast<float>(maps);
                finished[pi] += o.kind == Outcome::Flag;
                share[pi] +=
                    std::min(1.f, o.x / content::map_table()[m].flag_x[2]) / static_cast<float>(vehicles);
                char flag[32] = "—";
                if (o.first_flag_at > 0) std::snprintf(flag, sizeof flag, "%.0f s", o.first_flag_at);
                char cell[160];
                std::snprintf(cell, sizeof cell, " %s, %.0f s | %s | %.0f°/s |", describe(o).c_str(),
                              o.seconds, flag, o.fastest_turn);
                row += cell;
                line += (pi == 0 ? " " : " / ") + short_outcome(o);
                if (pi == 1) line += " |";
            }
            if (detailed) std::printf("%s\n", row.c_str());
        }
        matrix.push_back(line);
        char summary[200];
        char flag[32] = "not reached";
        if (first_flag > 0) std::snprintf(flag, sizeof flag, "%.0f s", first_flag);
        std::snprintf(summary, sizeof summary, "| %d %s | %s | %d of %d, %.0f %% | %d of %d, %.0f %% |", m,
                      content::map_table()[m].title, flag, finished[0], vehicles, share[0] * 100.f,
                      finished[1], vehicles, share[1] * 100.f);
        map_rows.push_back(summary);
    }
    if (!detailed) {
        std::printf(
            "Runs aimed at the third flag, gas alone / driver: \"end\" reached it, \"down N\" the "
            "driver went down at N m, \"stuck N\" stopped at N m.\n\n| map |");
        for (int v = 0; v < vehicles; ++v) std::printf(" vehicle %d |", v);
        std::printf("\n|---|");
        for (int v = 0; v < vehicles; ++v) std::printf("---|");
        std::printf("\n");
        for (const std::string& l : matrix) std::printf("%s\n", l.c_str());
    }
    if (only_vehicle < 0 && !only_policy) {
        std::printf(
            "\n| map | vehicle 0 driven, first flag | to the third flag, gas alone; share of the map driven "
            "| "
            "driver |\n|---|---|---|---|\n");
        for (const std::string& r : map_rows) std::printf("%s\n", r.c_str());
    }
    if (only_map < 0 && !only_policy) {
        std::printf("\n| vehicle | average distance, gas alone | driver |\n|---|---|---|\n");
        for (int v = 0; v < vehicles; ++v) {
            if (only_vehicle >= 0 && v != only_vehicle) continue;
            std::printf("| %d | %.0f m | %.0f m |\n", v, reached[0][static_cast<size_t>(v)],
                        reached[1][static_cast<size_t>(v)]);
        }
    }
    if (only_policy) return 0;

    std::printf(
        "\n| vehicle | air turn: gas | brake | no pedal | nitro lift | nitro push | lands on its wheels |\n"
        "|---|---|---|---|---|---|---|\n");
    for (int v = 0; v < vehicles; ++v) {
        if (only_vehicle >= 0 && v != only_vehicle) continue;
        NitroResult n = nitro(v);
        std::printf("| %d | %.0f°/s | %.0f°/s | %.0f°/s | %.1f m | %.1f m | %s |\n", v, air_turn(v, 1),
                    air_turn(v, -1), air_turn(v, 0), n.lift, n.forward, n.upright ? "yes" : "no");
    }

    int landed = 0, trials = 0;
    std::string misses;
    for (int m = 0; m < maps; ++m) {
        if (only_map >= 0 && m != only_map) continue;
        for (float after : {4.f, 9.f}) {
            const int v = only_vehicle >= 0 ? only_vehicle : (m + static_cast<int>(after)) % vehicles;
            std::optional<bool> r = continue_trial(m, v, after, trace);
            if (!r) continue;
            ++trials;
            if (*r)
                ++landed;
            else
                misses += " map " + std::to_string(m) + " vehicle " + std::to_string(v) + " at " +
                          std::to_string(static_cast<int>(after)) + " s;";
        }
    }
    std::printf("\ncontinue landings on the wheels: %d of %d%s%s\n", landed, trials,
                misses.empty() ? "" : "; missed:", misses.c_str());
    return 0;
}
