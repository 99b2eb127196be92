/*
 * Runs one race from scene load to ending. awake() wires the HUD, the three finish flags and the
 * fuel refills; start() waits a frame for the vehicle and then opens the race. From there update()
 * is the hub: it shows the distance, tests for the target flag, keeps pickups placed ahead of the
 * car and redraws the progress bar. A run ends through success_ending() or dead_routine(), and
 * isDead, is_ending and is_finished keep the two apart. Pickups are children of this object and
 * are reused when disabled.
 */
#include "game/race/GameManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/core/map_stars.h"
#include "game/core/pref_keys.h"
#include "game/core/resources_controller_v1.h"
#include "game/core/shown_distance.h"
#include "game/core/stored_range.h"
#include "game/race/CarController.h"
#include "game/race/Ghost.h"
#include "game/race/coin_item.h"
#include "game/race/continue_GUI_popup.h"
#include "game/race/dev_screen_log.h"
#include "game/race/fuel_item.h"
#include "game/race/game_over_GUI.h"
#include "game/race/gauge.h"
#include "game/race/goal_remaining_obj.h"
#include "game/race/pause_GUI.h"
#include "game/race/play_GUI.h"
#include "game/race/race_distance_record.h"
#include "game/ui/effect_earning.h"
#include "game/ui/effect_fade_v1.h"
#include "game/ui/goals_obj.h"
#include "game/ui/loading_GUI_v1.h"
#include "game/ui/share_GUI.h"
#include "game/ui/shop_GUI.h"

namespace game {

bool GameManager::IsMoveCarCenter = false;
float GameManager::last_fuel_full_time = 0;
float GameManager::fuel_spacing = 400;
// Coin groups keep clear of the multiples of fuel_spacing by this much before and by
// coin_gap_after_fuel behind: around 800 no group starts between 778.8 and 805.
float GameManager::coin_gap_before_fuel = 21.2f;
float GameManager::coin_gap_after_fuel = 5;

namespace {

// A missing object counts as x 0, so a caller for whom 0 would pass as a real position tests the
// reference itself.
float x_of(const engine::Ref<engine::GameObject>& o) { return o ? o->transform()->position().x : 0.f; }

// A template that a later part of the game may not have registered yet: copied only when it exists.
engine::GameObject* load_if_registered(const std::string& path, engine::Transform* parent,
                                       bool new_instance) {
    if (!engine::Resources::has_template(std::string(resources_controller_v1::PREFAB_ROOT) + path))
        return nullptr;
    return resources_controller_v1::load_prefab_CLONE(path, parent, new_instance);
}

engine::Transform* popup_root() {
    share_GUI* s = share_GUI::Instance.get();
    return s ? s->transform() : nullptr;
}

void set_active(engine::Transform* t, bool active) {
    if (t) t->game_object()->set_active(active);
}

}  // namespace

// ---- preference accessors ----

void GameManager::set_selected_level(int level) { prefs::set(prefs::selected_level, level); }
int GameManager::get_level_stars(int level) { return map_stars::get(level); }
void GameManager::set_level_stars(int level, int stars) { map_stars::set(level, stars); }
int GameManager::count_play_finish() { return prefs::get(prefs::count_play_finish); }
void GameManager::set_count_play_finish(int n) { prefs::set(prefs::count_play_finish, n); }
bool GameManager::is_fist_time_win() { return prefs::get(prefs::is_fist_time_win) != 0; }
void GameManager::set_is_fist_time_win(bool win) { prefs::set(prefs::is_fist_time_win, win ? 1 : 0); }

// ---- small rules ----

int GameManager::target_flag_index(int s) {
    // The goal is the next star still to win: no star aims at the first flag, one at the second,
    // two at the third. With three the third flag stays the goal, so a fully won map can still be
    // finished.
    if (s < 1) return 1;
    if (s < 2) return 2;
    return 3;
}

race_run* race_run::current() { return GameManager::Instance.get(); }

engine::Component* race_run::find_in_scene() { return engine::find_object_of_type<GameManager>(); }

int GameManager::spawned_count() const { return transform()->child_count(); }

const GameManager::StoredGoals& GameManager::stored_goals() const {
    // progress_display() asks each frame, so the values are kept and read again only when the
    // change count of the preferences has moved. They are read together, because a new map number
    // makes the others stale.
    const std::uint64_t now = engine::Preferences::change_count();
    if (!stored_.read || stored_.at != now) {
        const int map = selected_level();
        stored_.map = map;
        stored_.flag = target_flag_index(get_level_stars(map));
        stored_.best = prefs::get_within_kept(prefs::made_once(prefs::best_distance, map), 0,
                                              prefs::shown_range::kDistance);
        // A try can end behind the start, so this range reaches below 0 while that of the best
        // begins at 0.
        stored_.last = prefs::get_within_kept(prefs::made_once(prefs::last_distance, map),
                                              -prefs::shown_range::kDistance, prefs::shown_range::kDistance);
        stored_.at = now;
        stored_.read = true;
    }
    return stored_;
}

engine::GameObject* GameManager::target_flag() const { return finish_flag(stored_goals().flag); }

engine::GameObject* GameManager::finish_flag(int index) const {
    switch (index) {
        case 1:
            return finish_point_1_star.get();
        case 2:
            return finish_point_2_star.get();
        default:
            return finish_point_3_star.get();
    }
}

int GameManager::reached_stars(float x) const {
    return stars_at(x, x_of(finish_point_1_star), x_of(finish_point_2_star), x_of(finish_point_3_star));
}

std::string GameManager::distance_text(float x) { return shown_distance::text(x); }

int GameManager::record_distance(float x) {
    return static_cast<int>(engine::NumberFormat::round_half_even(x));
}

// Walks through the live components and tests each, so it suits the endings and the continue but
// not the frame loop. A car that is pending destruction or inactive is passed over; after the
// wreck split, camera_release() relies on that to find the wreck.
CarController* GameManager::find_car_controller() {
    for (engine::Component* c : engine::Engine::instance().live_components()) {
        if (!c || c->is_destroy_pending()) continue;
        auto* car = dynamic_cast<CarController*>(c);
        if (car && car->game_object()->active_in_hierarchy()) return car;
    }
    return nullptr;
}

float GameManager::car_x() const { return car_transform ? car_transform->position().x : 0.f; }

// ---- wake and start ----

namespace {

// The map a race scene is named after: "Level" and its number, for some groups "-" and the group.
std::optional<int> map_of_scene(const std::string& name) {
    // The whole name has to match: Level12 and Level12-3 give 12, Level12b gives nothing. At most
    // four digits are accepted, so stoi() cannot overflow.
    static const std::regex pattern(R"(Level([0-9]{1,4})(-[0-9]+)?)");
    std::smatch m;
    if (!std::regex_match(name, m, pattern)) return std::nullopt;
    return std::stoi(m[1].str());
}

}  // namespace

void GameManager::awake() {
    take_instance();
    // A race loaded by its scene name without the home screen's Play (a test, a tool) records its result
    // and ghost under the map that is driven, as Play would have chosen it.
    if (const std::optional<int> map = map_of_scene(engine::SceneManager::active_scene_name());
        map && *map != selected_level())
        set_selected_level(*map);
    fuel_landed_ = effect_earning::on_fuel_landed.connect([this](float amount) {
        if (is_instance()) AddFuel(amount);
    });
    engine::Log::info("GameManager.init_play");
    if (play_GUI* hud = play_GUI::load()) {
        DistanceTXT = hud->distance_txt;
        gauge_speed = hud->gauge_speed;
        gauge_fuel = hud->gauge_fuel;
        progressbarImage = hud->progressbarImage;
        highscoreProgressbar = hud->highscoreProgressbar;
        carProgressbar = hud->carProgressbar;
        lastTryProgressbar = hud->lastTryProgressbar;
        fuelProgressbar = hud->fuelProgressbar;
        goals = hud->goals;
    }
    // The names tie the scene to this code: renaming a flag leaves its reference empty, and x_of()
    // then gives 0 for it.
    finish_point_1_star = engine::GameObject::find("finish_flag");
    finish_point_2_star = engine::GameObject::find("finish_flag (1)");
    finish_point_3_star = engine::GameObject::find("finish_flag (2)");
    if (!finish_point_1_star || !finish_point_2_star || !finish_point_3_star)
        engine::Log::error("GameManager: the race scene lacks a finish flag");
    // Needs the third flag, so it comes after the lookups above.
    race_distance_record::begin_run(x_of(finish_point_3_star));
    if (loading_GUI_v1* loading = loading_GUI_v1::Instance.get()) loading->close();
    dev_screen_log::load();
    if (game_over_GUI* over = game_over_GUI::Instance.get()) engine::destroy(over->game_object());
    if (play_GUI* hud = play_GUI::Instance.get()) hud->init();
    continue_GUI_popup::continueCount = 1;
    play_GUI::no2ClickCounter = 0;
}

void GameManager::start() { start_routine(start_routine_body()); }

engine::Routine GameManager::start_routine_body() {
    IsMoveCarCenter = false;
    start_routine_time = engine::Time::time();

    engine::GameObject* gui = helper::GUI();
    engine::Transform* parent = gui ? gui->transform()->parent() : nullptr;
    startPoint = resources_controller_v1::load_prefab_CLONE("racing/StartPoint", parent, true);

    int s = get_level_stars(selected_level());
    // Flags already won are hidden, not dropped: reached_stars() still reads their positions at
    // the ending.
    if (s >= 2) {
        if (finish_point_1_star) finish_point_1_star->set_active(false);
        if (finish_point_2_star) finish_point_2_star->set_active(false);
    } else if (s == 1) {
        if (finish_point_1_star) finish_point_1_star->set_active(false);
    }

    engine::Application::set_target_frame_rate(60);
    if (SoundManager* sm = SoundManager::Instance.get()) {
        if (engine::AudioSource* main = sm->mainMusic.get()) main->stop();
        sm->play_level_music();
    }

    // The vehicle is looked for once the first frame has ended. Until car_transform is set,
    // update() skips the distance, the finish test, the pickups and the progress bar.
    co_await engine::end_of_frame();

    engine::GameObject* car = engine::GameObject::find_with_tag("Car");
    if (!car) {
        engine::Log::error("GameManager: no vehicle tagged Car after the first frame");
        co_return;
    }
    car_transform = car->transform();
    is_racing = true;
    is_finished = false;

    if (Ghost* g = Ghost::instance.get()) g->init();
    start_routine(goals_routine());

    // The templates are fetched once and copied for each new pickup. One that is not registered
    // leaves its reference as it was, and with an empty reference none of that kind is placed.
    if (engine::Resources::has_template(std::string(resources_controller_v1::PREFAB_ROOT) +
                                        "racing/spawn/coin"))
        coin = resources_controller_v1::load_prefab("racing/spawn/coin");
    if (engine::Resources::has_template(std::string(resources_controller_v1::PREFAB_ROOT) +
                                        "racing/spawn/fuel"))
        fuel = resources_controller_v1::load_prefab("racing/spawn/fuel");
    spawn_pickups_ahead();

    // Shows the tank as a fraction, 55 as 0.55, once per FuelTime; the loop ends with the finish.
    while (!is_finished) {
        co_await engine::wait_seconds(FuelTime);
        if (gauge* g = gauge_fuel.get()) g->set_needle(TotalFuel / 100.f);
    }
}

engine::Routine GameManager::goals_routine() {
    int s = get_level_stars(selected_level());
    if (engine::GameObject* g = load_if_registered("effect/goals_effect", popup_root(), true)) {
        goals_effect = g;
        // The toast shows the star to win next: 1 for a new map, 3 for a map with two or three.
        if (auto* toast = g->get_component<goals_obj>()) toast->stars = s == 3 ? 3 : s + 1;
    }
    // The remaining-goals panel comes 10 s into the run: its template is built now, as the pickups' are at
    // the start, so that the frame that shows the panel only copies it.
    if (engine::Resources::has_template(std::string(resources_controller_v1::PREFAB_ROOT) +
                                        goal_remaining_obj::kTemplatePath))
        resources_controller_v1::load_prefab(goal_remaining_obj::kTemplatePath);
    co_await engine::wait_seconds(10);
    if (engine::GameObject* r = load_if_registered(goal_remaining_obj::kTemplatePath, popup_root(), false)) {
        if (auto* panel = r->get_component<goal_remaining_obj>()) {
            panel->player = car_transform ? car_transform->game_object() : nullptr;
            panel->finish_point_1_star = finish_point_1_star;
            panel->finish_point_2_star = finish_point_2_star;
            panel->finish_point_3_star = finish_point_3_star;
            // Drawn at once: the panel's first frame shows the real distance, not the template's.
            panel->update();
        }
    }
}

// ---- each frame ----

void GameManager::update() {
    engine::Transform* car = car_transform.get();
    // The vehicle does not move during the update: its x is read once for the whole frame.
    float x = car ? car->position().x : 0.f;
    if (is_racing && car) {
        if (engine::Text* label = DistanceTXT.get()) {
            // The same text as distance_text(x), formatted again only when the whole metres change.
            const std::string& text = shown_run_.text_for(x);
            if (helper::is_editor()) {
                float seconds = engine::Time::time() - start_routine_time;
                label->set_text(text + "\n" + engine::NumberFormat::fixed(x / seconds, 1) + "m/s");
            } else {
                label->set_text(text);
            }
        }
        // Strictly within half a metre of the recorded whole metres the car still rounds to them: the
        // usual frame, where the car moved a little, needs no rounding.
        const double at = x, recorded = race_distance_record::distance;
        if (!(at > recorded - 0.5 && at < recorded + 0.5))
            race_distance_record::distance = record_distance(x);
    }

    // One ending per run: no finish once the driver is down or an ending runs.
    if (is_racing && car && !is_finished && !isDead && !is_ending) {
        engine::GameObject* target = target_flag();
        if (target && x >= target->transform()->position().x) {
            // Set before the ending runs, so that listeners already see the run as finished, and a
            // StartDead() from one of them ends without effect.
            is_finished = true;
            success_ending();
            // What the ending's listeners did is shown as it is now.
            car = car_transform.get();
            x = car ? car->position().x : 0.f;
        }
    }

    if (car && CarController::Instance)
        if (gauge* g = gauge_speed.get()) g->set_needle(CarController::Instance->RPM_percent());

    if (car) place_pickups_ahead_of(x);

    if (car) progress_display(x);
}

engine::Transform* GameManager::GoalPart::look_up(engine::Transform* goals, const char* path) {
    if (!goals) return nullptr;
    engine::Transform* t = goals->find(path);
    // The panel is kept with the result, so it is known for which one the lookup was made; the old
    // label belonged to the earlier part and is dropped.
    found = t;
    found_under = goals;
    label = nullptr;
    return t;
}

engine::Text* GameManager::GoalPart::label_under(engine::Transform* goals, const char* path) {
    engine::Transform* t = under(goals, path);
    if (!t) return nullptr;
    engine::Text* kept = label.get();
    if (!kept) {
        kept = t->game_object()->get_component<engine::Text>();
        label = kept;
    }
    return kept;
}

void GameManager::progress_display(float x) {
    const StoredGoals& stored = stored_goals();
    engine::GameObject* target = finish_flag(stored.flag);
    if (!target) return;
    // The bar and the car marker move in whole metres: at x 250.7 with the flag at 500 the bar is
    // half full. The texts use the exact x.
    const float f = std::floor(x);
    const float T = target->transform()->position().x;
    const int B = stored.best;
    const int L = stored.last;
    engine::Transform* g = goals.get();

    if (engine::Image* bar = progressbarImage.get()) bar->set_fill_amount(f / T);
    if (engine::Text* label = finish_text_.label_under(g, "Finish/DistanceText"))
        label->set_text(shown_finish_.text_for(T - x));

    // Bar positions are shares of the way to the target flag: a best of 300 with the flag at 400
    // sits at three quarters of the length.
    const float b = static_cast<float>(B) / T * play_GUI::kProgressLength;
    // No best row before a best exists (a car backing up from the start is not "behind" a best of 0), nor
    // one that would read 0m.
    bool best_ahead = B > 0 && f / T * play_GUI::kProgressLength < b &&
                      shown_distance::metres(static_cast<float>(B) - x) > 0;
    if (engine::Transform* m = highscoreProgressbar.get()) {
        m->game_object()->set_active(best_ahead);
        if (best_ahead) m->set_local_position({b, 21, 0});
    }
    set_active(highscore_.under(g, "HighScore"), best_ahead);
    if (best_ahead)
        if (engine::Text* label = highscore_text_.label_under(g, "HighScore/DistanceText"))
            label->set_text(shown_best_.text_for(static_cast<float>(B) - x));

    const float l = static_cast<float>(L) / T * play_GUI::kProgressLength;
    if (engine::Transform* m = lastTryProgressbar.get()) {
        m->game_object()->set_active(l > 0.f);
        if (l > 0.f) m->set_local_position({l, 21, 0});
    }
    // The marker stays for the whole run, but the row goes when a metre or less is left: for a
    // last try of 80 it disappears at x 79. A last try at or behind the start shows neither.
    bool show_last = l > 0.f && static_cast<float>(L) - x > 1.f;
    set_active(lasttry_.under(g, "LastTry"), show_last);
    if (show_last)
        if (engine::Text* label = lasttry_text_.label_under(g, "LastTry/DistanceText"))
            label->set_text(shown_last_.text_for(static_cast<float>(L) - x));

    fuel_item* can = nullptr;
    float gx = 0.f;
    for (const KeptCans::Can& kept : fuel_cans()) {
        fuel_item* item = kept.item;
        if (!item->enabled()) continue;
        const float at = kept.child->position().x;
        if (at > x) {
            can = item;
            gx = at;
            break;
        }
    }
    bool show_fuel = can && gx > 0.f && gx < T;
    if (engine::Transform* m = fuelProgressbar.get()) {
        m->game_object()->set_active(show_fuel);
        if (show_fuel) m->set_local_position({gx / T * play_GUI::kProgressLength, 21, 0});
    }
    set_active(fuel_goal_.under(g, "Fuel"), show_fuel);
    if (show_fuel)
        if (engine::Text* label = fuel_text_.label_under(g, "Fuel/DistanceText"))
            label->set_text(shown_fuel_.text_for(gx - x));

    if (engine::Transform* m = carProgressbar.get())
        m->set_local_position({f / T * play_GUI::kProgressLength, -38, 0});
}

// ---- pickups ----

const std::vector<GameManager::KeptCans::Can>& GameManager::fuel_cans() {
    // The pointers hold only as long as the object structure does, so the list is rebuilt when the
    // version moves. Whether a can is enabled is not kept; the caller tests it at each use.
    const std::uint64_t now = engine::Engine::instance().structure_version();
    if (cans_.version != now) {
        cans_.cans.clear();
        for (engine::Transform* child : transform()->children())
            if (auto* item = child->game_object()->get_component<fuel_item>())
                cans_.cans.push_back({item, child});
        cans_.version = now;
    }
    return cans_.cans;
}

void GameManager::spawn_pickups_ahead() {
    if (car_transform) place_pickups_ahead_of(car_x());
}

void GameManager::place_pickups_ahead_of(float x) {
    // Most frames nothing is due within 50 of the vehicle: the templates and the third flag are looked at
    // only when something is (no flag, nothing placed).
    auto short_of_last_flag = [this](float at) {
        return finish_point_3_star && at < x_of(finish_point_3_star);
    };
    // The can goes one spacing beyond the point that sets it off: with next_fuel_x at 400 and the
    // car at 351 it is placed at 800, and 800 becomes the next point. The point moves on even when
    // no can could be had, so the same one is not tried each frame.
    if (next_fuel_x - x < 50.f && fuel && short_of_last_flag(next_fuel_x)) {
        if (fuel_item* can = get_unuse_fuel()) {
            can->transform()->set_position({next_fuel_x + fuel_spacing, 60, 0});
            can->renew();
        }
        next_fuel_x += fuel_spacing;
    }
    if (next_coin_x - x < 50.f && coin && short_of_last_flag(next_coin_x)) {
        float c = next_coin_x + static_cast<float>(helper::random_not_duplicate(40, 80));
        // Moves the group clear of the nearest multiple of fuel_spacing. From 700 a step of 80
        // gives 780; the nearest multiple is 800, d is -20, within the 21.2 kept free before it,
        // so the group goes to 805.
        float k = engine::NumberFormat::round_half_even(c / fuel_spacing);
        float d = c - k * fuel_spacing;
        if ((d >= 0.f && d < coin_gap_after_fuel) || (d < 0.f && std::fabs(d) < coin_gap_before_fuel))
            c = k * fuel_spacing + coin_gap_after_fuel;
        next_coin_x = c;
        coin_item::random_setup({c, 60, 0}, this);
    }
}

fuel_item* GameManager::get_unuse_fuel() {
    for (engine::Transform* child : transform()->children()) {
        auto* item = child->game_object()->get_component<fuel_item>();
        // A spare is preferred to a new copy, which keeps the number of children from growing with
        // the length of the race. It is handed out still disabled, for the caller to place and
        // renew.
        if (item && !item->enabled()) {
            item->count_use += 1;
            child->game_object()->set_name(item->ToString());
            return item;
        }
    }
    if (!fuel) return nullptr;
    engine::GameObject* made = engine::instantiate(fuel.get(), transform());
    auto* item = made ? made->get_component<fuel_item>() : nullptr;
    if (!item) return nullptr;
    item->count_use = 1;
    made->set_name(item->ToString());
    return item;
}

std::vector<coin_item*> GameManager::get_list_unuse_coin(int n) {
    std::vector<coin_item*> out;
    for (engine::Transform* child : transform()->children()) {
        if (static_cast<int>(out.size()) >= n) break;
        auto* item = child->game_object()->get_component<coin_item>();
        if (item && !item->enabled()) {
            item->count_use += 1;
            child->game_object()->set_name(item->ToString());
            out.push_back(item);
        }
    }
    // Copies make up for missing spares. The list can still be shorter than n, when there is no
    // template or the template lacks the component, so its size has to be checked.
    while (coin && static_cast<int>(out.size()) < n) {
        engine::GameObject* made = engine::instantiate(coin.get(), transform());
        auto* item = made ? made->get_component<coin_item>() : nullptr;
        // Without this break a template that lacks the component would keep the loop running and
        // making copies.
        if (!item) break;
        item->count_use = 1;
        made->set_name(item->ToString());
        out.push_back(item);
    }
    return out;
}

// ---- endings ----

void GameManager::success_ending() {
    // Stored first, so the listeners of the signal below find this run's distances already in
    // place.
    race_distance_record::commit_distances();
    const float x = car_x();
    const int stars = reached_stars(x);
    if (CarController* car = find_car_controller()) {
        // Three things stop the car where it is: the controller no longer drives, a static body
        // ignores gravity and forces, and the engine falls silent.
        car->set_enabled(false);
        if (auto* rb = car->get_component<engine::Rigidbody2D>())
            rb->set_body_type(engine::RigidbodyType2D::Static);
        if (auto* s = car->get_component<engine::AudioSource>()) s->set_enabled(false);
    }
    on_success_ending.emit(x, stars);
    // Written after the listeners ran, so they can still compare with the old count. The write can
    // move the target flag on, from the first to the second after a first star; is_finished keeps
    // update() from ending the run again there.
    set_level_stars(selected_level(), stars);
    if (!is_fist_time_win()) set_is_fist_time_win(true);
    set_count_play_finish(engine::math::saturating_add(count_play_finish(), 1));
    log_map_collect();
    start_routine(camera_release(true));
}

void GameManager::failure(const std::string& reason) {
    race_distance_record::commit_distances();
    const float x = car_x();
    // The stars are reported but not stored: a run that ends here leaves the map's stars as they
    // were.
    on_failure.emit(reason, x, reached_stars(x));
    set_count_play_finish(engine::math::saturating_add(count_play_finish(), 1));
    log_map_collect();
}

void GameManager::log_map_collect() {
    if (!helper::is_editor()) return;
    int p = 0;
    for (engine::Transform* child : transform()->children())
        if (auto* item = child->game_object()->get_component<coin_item>()) p += item->count_use;
    // A coin counts once per use: 400 uses give 0.02 dollars, half of the 0.04 the percentage is
    // measured against.
    const double usd = static_cast<double>(p) * 0.00005;
    helper::LOG_EDITOR("MAP USD COLLECT: $" + engine::NumberFormat::general(static_cast<float>(usd)) + ", " +
                       std::to_string(p) + "/" + std::to_string(economy_helper::get_fixed_800()) +
                       " coins, " + engine::NumberFormat::fixed(usd / 0.04 * 100.0, 2) + "%, $" +
                       engine::NumberFormat::general(0.00005f) + " per coins");
}

void GameManager::StartDead() {
    engine::Log::info("StartDead()");
    start_routine(dead_routine());
}

engine::Routine GameManager::dead_routine() {
    engine::Log::info("DEAD");
    // One ending per run: nothing once the run finished at its flag.
    if (!isDead || is_ending || is_finished) co_return;
    // Set before the first wait: a second StartDead() within the half second then stops at the
    // test above, and update() can no longer finish the run.
    is_ending = true;
    if (SoundManager* sm = SoundManager::Instance.get()) sm->play_crash_music();
    co_await engine::wait_seconds(0.5);

    failure("driver down");

    // Wreck split: a copy of the car without its wheels shows the body; the car itself keeps only its wheels.
    if (CarController* car = find_car_controller()) {
        if (engine::Transform* root = car->transform()->parent()) {
            engine::GameObject* root_obj = root->game_object();
            engine::GameObject* wheels = helper::get_child(root_obj, "Wheels");
            // The wheels are off only while the copy is made, so the copy is born without them and
            // the car gets them back. Hiding the car's body afterwards also hides its controller,
            // so find_car_controller() passes it over and camera_release() centres on the wreck.
            if (wheels) wheels->set_active(false);
            engine::instantiate(root_obj, root->position(), root->rotation(), nullptr);
            if (wheels) wheels->set_active(true);
            if (engine::GameObject* body = helper::get_child(root_obj, "Body")) body->set_active(false);
        }
    }

    co_await engine::wait_seconds(2.0 * static_cast<double>(effect_fade_v1::time_duration));
    co_await camera_release(false);
}

engine::Routine GameManager::camera_release(bool success) {
    IsMoveCarCenter = true;
    // Kept as a reference, not a pointer, because the car can be destroyed during the wait; the
    // test afterwards then skips the move.
    engine::Ref<engine::Transform> target;
    if (CarController* car = find_car_controller()) target = car->transform();
    co_await engine::wait_seconds(success ? 3.0 : 1.5);
    engine::Camera* cam = engine::find_object_of_type<engine::Camera>();
    if (cam && target) {
        engine::Vec3 p = cam->transform()->position();
        cam->transform()->set_position({target->position().x, p.y, p.z});
    }
}

// ---- refills and continue ----

void GameManager::AddFuel(float amount) { start_routine(refill(amount)); }

engine::Routine GameManager::refill(float amount) {
    for (int i = 0; i < refill_steps; ++i) {
        co_await engine::wait_seconds(
            static_cast<double>(refill_duration / static_cast<float>(refill_steps)));
        // Adds an equal share per step: 100 in 20 steps would be 5 each time. Refills that overlap
        // run side by side, and each adds its own shares.
        TotalFuel += amount / static_cast<float>(refill_steps);
        if (TotalFuel > 100.f) {
            TotalFuel = 100.f;
            float now = engine::Time::time();
            // Further steps into a full tank come here again, so the five seconds keep the effect
            // from being triggered at each of them.
            if (now - last_fuel_full_time > 5.f) {
                last_fuel_full_time = now;
                if (play_GUI* hud = play_GUI::Instance.get()) hud->effect_fuel_work(false);
            }
        }
    }
}

void GameManager::PlayContinueLogic() {
    engine::Log::info("PlayContinueLogic()");
    // Clears the crash so that DeadTrigger and the finish test work again. is_ending is not
    // touched, so the continue has to come before dead_routine() has begun its ending.
    isDead = false;
    AddFuel(100);
    CarController* car = find_car_controller();
    if (!car) return;
    engine::Transform* t = car->transform();
    // Lifted by 5 and then levelled, so the car does not go on from the pose it crashed in. The
    // speeds are cleared before the boost so that it starts from rest.
    t->set_position(t->position() + engine::Vec3{0, 5, 0});
    t->set_rotation(0);
    car->ResetCar();
    car->NO2_boot();
}

// ---- leaving the race ----

void GameManager::on_disable() {
    // These screens are not part of the race object and could outlast it, so leaving closes them
    // here. Each may already be gone, hence the tests.
    if (play_GUI* hud = play_GUI::Instance.get()) hud->game_object()->set_active(false);
    if (pause_GUI* pause = pause_GUI::Instance.get()) pause->close();
    if (dev_screen_log* dev = dev_screen_log::Instance.get()) dev->game_object()->set_active(false);
    if (game_over_GUI* over = game_over_GUI::Instance.get()) engine::destroy(over->game_object());
    // Only the shop component is removed, because the object it sits on is also the root of the
    // popups.
    if (share_GUI* root = share_GUI::Instance.get())
        if (auto* shop = root->game_object()->get_component<shop_GUI>()) engine::destroy(shop);
    if (goal_remaining_obj* panel = goal_remaining_obj::Instance.get())
        panel->game_object()->set_active(false);
}

}  // namespace game
