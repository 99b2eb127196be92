/*
 * Runs the four-slot upgrade panel on top of stored levels that are keyed by slot and selected
 * vehicle. Opening the panel draws the free slot and redraws; a buy button goes through
 * choose_and_upgrade, which either requests a video or calls Upgrade to spend coins, and
 * pay_free_upgrade finishes the video path. The chosen slot in _type links these steps, so it must
 * still name the intended slot when Upgrade runs. Levels and prices are read anew from the
 * preferences, which is why changing the selected vehicle changes every answer.
 */
#include "game/garage/UpgradeCar.h"

#include <cstdio>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FacebookController.h"
#include "game/core/SoundManager.h"
#include "game/core/analytics_v3.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/core/pref_keys.h"
#include "game/garage/garage_selector_GUI.h"
#include "game/garage/home_panels.h"
#include "game/race/racing_controller.h"
#include "game/race/rotation.h"
#include "game/race/upgrade_config.h"
#include "game/services/AdsHandler.h"
#include "game/ui/badge_sign.h"
#include "game/ui/badge_sign_manager.h"
#include "game/ui/loading_GUI_v1.h"
#include "game/ui/shop_GUI.h"

namespace game {

namespace {

// Levels are stored from 0 to level_count - 1, so a stored level is also a valid index into the
// price list.
constexpr int kMaxLevel = upgrade_config::level_count - 1;

// The stored level's keys and the shop's source text of each slot.
struct SlotKeys {
    prefs::numbered<int> key;
    const char* source;
};
// The order is the slot number used throughout: 0 engine, 1 speed, 2 suspension, 3 fuel.
// Reordering it would attach stored levels to the wrong upgrades.
constexpr SlotKeys kSlotKeys[UpgradeCar::kSlots] = {{prefs::upgrade_engine, "engine_upgrade"},
                                                    {prefs::upgrade_speed, "speed_upgrade"},
                                                    {prefs::upgrade_suspension, "suspension_upgrade"},
                                                    {prefs::upgrade_fuel, "fuel_upgrade"}};

bool is_slot(int s) { return s >= 0 && s < UpgradeCar::kSlots; }

int selected_car() { return prefs::get(prefs::selected_car); }

// The vehicle is read at call time, so the key follows the selection. s indexes the table
// unchecked; callers test is_slot first.
prefs::made_key<int> level_key(int s) { return kSlotKeys[s].key(selected_car()); }

}  // namespace

upgrade_screen* upgrade_screen::current() { return UpgradeCar::Instance(); }

UpgradeCar* UpgradeCar::Instance() {
    home_panels* home = home_panels::current();
    engine::GameObject* panel = home ? home->upgradeCarPanel.get() : nullptr;
    return panel ? panel->get_component<UpgradeCar>() : nullptr;
}

// ---- levels ----

int UpgradeCar::level_of(int s) {
    if (!is_slot(s)) return 0;
    const prefs::made_key<int> stored = level_key(s);
    // Writing the cap back keeps later price lookups inside the list and repairs the stored value
    // for other readers.
    if (prefs::get(stored) > kMaxLevel) prefs::set(stored, kMaxLevel);
    const int level = prefs::get(stored);
    const std::string& key = stored.name;
    if (level < 0) {
        // The game never writes one; it reads as a new upgrade, as the race does, and stays stored. Every
        // redraw reads the levels many times, so each key is reported once.
        static std::set<std::string> reported;
        if (reported.insert(key).second)
            engine::Log::warning("UpgradeCar: stored level " + std::to_string(level) + " under '" + key +
                                 "' reads as 0");
        return 0;
    }
    return level;
}

void UpgradeCar::set_level_of(int s, int v) {
    if (is_slot(s)) prefs::set(level_key(s), v);
}

int UpgradeCar::current_engine_level() { return level_of(0); }
int UpgradeCar::current_Speed_level() { return level_of(1); }
int UpgradeCar::current_Suspension_level() { return level_of(2); }
int UpgradeCar::current_Fuel_level() { return level_of(3); }
void UpgradeCar::set_current_engine_level(int v) { set_level_of(0, v); }
void UpgradeCar::set_current_Speed_level(int v) { set_level_of(1, v); }
void UpgradeCar::set_current_Suspension_level(int v) { set_level_of(2, v); }
void UpgradeCar::set_current_Fuel_level(int v) { set_level_of(3, v); }

bool UpgradeCar::is_max(int s) const { return level_of(s) >= kMaxLevel; }

// s must be 0 to 3. At the highest level this compares the list's last entry, which still exists,
// so is_available may call it before testing is_max.
bool UpgradeCar::is_enough_money(int s) const {
    const std::vector<double> prices = _item[static_cast<size_t>(s)].price();
    return prices[static_cast<size_t>(level_of(s))] <= economy_helper::get_soft();
}

// ---- buying ----

void UpgradeCar::upgrade_slot(int s, bool free) {
    UpgradeItem& item = _item[static_cast<size_t>(s)];
    const int level = level_of(s);
    if (level < kMaxLevel) {
        const double cost = item.price()[static_cast<size_t>(level)];
        // Too few coins: the shop opens with this slot's source text and the level stays as it
        // was. A cost equal to the balance is accepted.
        if (!free && cost > economy_helper::get_soft()) {
            if (home_panels* home = home_panels::last_woken())
                home->OpenShop(kSlotKeys[s].source, back_target::GARAGE, false);
            SetChooseItem(s);
            return;
        }
        if (!free) {
            economy_helper::spend_soft(cost);
            if (shop_GUI* shop = shop_GUI::Instance.get()) shop->set_money_text(0, -cost, 0);
        }
        set_level_of(s, level + 1);
        // The label is one above the stored level. Buying from stored level 3 stores 4 and shows
        // "+5", the same text LoadUpgrade would give.
        if (engine::Text* t = item.levelInfo.get()) t->set_text("+" + std::to_string(level + 2));
        if (SoundManager* sound = SoundManager::Instance.get()) SoundManager::play_scale(sound->upgrade, 1);
    }
    SetChooseItem(s);
}

// Acts on _type, so SetChooseItem has to run first. An invalid slot is logged and buys nothing,
// but the panel is still redrawn.
void UpgradeCar::Upgrade(bool free) {
    if (is_slot(_type))
        upgrade_slot(_type, free);
    else
        engine::Log::warning("UpgradeCar.Upgrade: there is no slot " + std::to_string(_type) +
                             "; nothing bought");
    refresh_level_visuals();
    update_UI();
}

void UpgradeCar::choose_and_upgrade(int i) {
    // Sets _type before either branch: Upgrade needs it at once, and the video path needs it
    // later, when the reward arrives.
    SetChooseItem(i);
    if (i == free_upgrade_slot && give_free_upgrade_) {
        // The level comes with the reward once the video was watched to the end.
        if (AdsHandler* ads = AdsHandler::instance.get()) ads->ShowRewarded(VideoPurpose::FreeUpgrade);
    } else {
        Upgrade(false);
    }
    FacebookController::sendEvent("CarUpgrade",
                                  {{"Car", std::to_string(selected_car())}, {"Upgrade", std::to_string(i)}});
    analytics_v3::log("garage", "upgrade", std::to_string(i));
}

// The upgrade must precede the withdrawal, because set_GiveFreeUpgrade moves _type to 0 and the
// level would then go to the engine. The offer ends even when the video was not watched to the
// end.
void UpgradeCar::pay_free_upgrade(bool watched) {
    if (watched) Upgrade(true);
    set_GiveFreeUpgrade(false);
}

void UpgradeCar::set_GiveFreeUpgrade(bool on) {
    give_free_upgrade_ = on;
    // Counts down because each SetChooseItem overwrites _type; the last call, for slot 0, decides
    // its final value.
    for (int s = kSlots - 1; s >= 0; --s) SetChooseItem(s);
    update_UI();
}

// ---- drawing ----

engine::Text* UpgradeCar::price_txt(int s) const {
    // Maps a slot number to its separately named field. s is not checked here, so callers pass 0
    // to 3.
    const engine::Ref<engine::Text>* all[] = {&price_txt_1, &price_txt_2, &price_txt_3, &price_txt_4};
    return all[s]->get();
}

engine::Image* UpgradeCar::currency_img(int s) const {
    const engine::Ref<engine::Image>* all[] = {&currency_img_1, &currency_img_2, &currency_img_3,
                                               &currency_img_4};
    return all[s]->get();
}

engine::GameObject* UpgradeCar::check_img(int s) const {
    const engine::Ref<engine::GameObject>* all[] = {&check_img_1, &check_img_2, &check_img_3, &check_img_4};
    return all[s]->get();
}

void UpgradeCar::show_price(int s, bool free) {
    const int level = level_of(s);
    std::string text;
    std::shared_ptr<engine::ImageData> sprite = coinSprite;
    // Tested before the free offer, so a finished slot reads "Completed" with the coin picture
    // even if it was drawn as the free one. It also keeps the price index below the highest level.
    if (level >= kMaxLevel) {
        text = "Completed";
    } else if (free) {
        text = "FREE";
        sprite = videoSprite;
    } else {
        text =
            helper::format_short_money(_item[static_cast<size_t>(s)].price()[static_cast<size_t>(level)], 1);
    }
    if (engine::Text* t = price_txt(s)) t->set_text(text);
    if (engine::Image* img = currency_img(s)) img->set_sprite(sprite);
}

// Makes i the slot Upgrade acts on and redraws its price, buy button and check mark. A number
// outside 0 to 3 is stored too, but draws no slot; Upgrade then reports it.
void UpgradeCar::SetChooseItem(int i) {
    _type = i;
    const bool free = i == free_upgrade_slot && give_free_upgrade_;
    if (is_slot(i)) {
        show_price(i, free);
        const bool done = is_max(i);
        if (static_cast<size_t>(i) < upgrade_btn.size())
            if (engine::GameObject* b = upgrade_btn[static_cast<size_t>(i)].get()) b->set_active(!done);
        if (engine::GameObject* mark = check_img(i)) mark->set_active(done);
    }
    refresh_level_visuals();
}

void UpgradeCar::LoadUpgrade() {
    for (int s = 0; s < kSlots; ++s)
        if (engine::Text* t = _item[static_cast<size_t>(s)].levelInfo.get())
            t->set_text("+" + std::to_string(level_of(s) + 1));
}

void UpgradeCar::refresh_level_visuals() {
    for (int s = 0; s < kSlots; ++s) {
        const UpgradeItem& item = _item[static_cast<size_t>(s)];
        // f is the share of levels reached, from 1 / level_count up to 1. At f = 0.5 the product
        // 127.5 rounds to 128, giving the hex alpha "80", the icon scale is 0.85 and the frame
        // does not spin; at f = 1 the values are "FF", 1.0 and spinning.
        const float f = static_cast<float>(level_of(s) + 1) / static_cast<float>(upgrade_config::level_count);
        const float product = f * 255.f;
        const int alpha = static_cast<int>(engine::NumberFormat::round_half_even(product));
        // Room for two hex digits and the terminator; the mask below keeps the number to two
        // digits.
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", alpha & 0xFF);
        if (engine::Image* frame = item._border.get()) {
            frame->set_color(helper::color_from_hex(std::string("#FFFFFF") + hex));
            if (rotation* spin = frame->game_object()->get_component<rotation>())
                spin->set_enabled(f >= 0.6f);
        }
        if (engine::Image* icon = item.icon.get()) {
            const float scale = f * 0.3f + 0.7f;
            icon->transform()->set_local_scale({scale, scale, scale});
        }
    }
}

// ---- badge ----

bool UpgradeCar::is_ahead_of_others(int level, const std::vector<int>& others) {
    // With a level_count of 10 the threshold would be 4: level 4 against {4, 3} is ahead, against
    // {4, 5} it is not, and level 3 never is.
    const int threshold = upgrade_config::level_count / 2 - 1;
    if (level < threshold) return false;
    for (int o : others)
        if (o < threshold) return true;
    return false;
}

// Goes by priority: the free offer first, then engine, speed, suspension and fuel, each only if
// affordable and unfinished. Engine and speed also give way while they are ahead of another of the
// first three. A slot passed over is not tried again, so -1 can come back although the engine is
// affordable. Fuel's level plays no part in the comparison.
int UpgradeCar::badge_target() const {
    if (give_free_upgrade_) return free_upgrade_slot;
    const int engine_level = current_engine_level();
    const int wheel_level = current_Speed_level();
    const int suspension_level = current_Suspension_level();
    if (is_upgrade_engine_available() && !is_ahead_of_others(engine_level, {wheel_level, suspension_level}))
        return 0;
    if (is_upgrade_speed_available() && !is_ahead_of_others(wheel_level, {engine_level, suspension_level}))
        return 1;
    if (is_upgrade_suspension_available()) return 2;
    if (is_upgrade_fuel_available()) return 3;
    return -1;
}

void UpgradeCar::set_badge(engine::GameObject* button) {
    // An existing sign is kept, so repeated redraws do not stack badges on one button.
    if (!button || button->get_component<badge_sign>()) return;
    button->add_component<badge_sign>()->type = badge_type::GARAGE_UPGRADE;
}

// Passing null removes the badge from every buy button, which is what update_UI does when there is
// no target.
void UpgradeCar::clear_badges_except(engine::GameObject* keep) {
    for (const engine::Ref<engine::GameObject>& ref : upgrade_btn) {
        engine::GameObject* b = ref.get();
        if (!b || b == keep) continue;
        if (badge_sign* sign = b->get_component<badge_sign>()) engine::destroy(sign);
    }
}

void UpgradeCar::update_UI() {
    const int target = badge_target();
    engine::GameObject* button = nullptr;
    // The button list is filled as content and may be shorter than four, so the target is checked
    // against its size.
    if (target >= 0 && static_cast<size_t>(target) < upgrade_btn.size())
        button = upgrade_btn[static_cast<size_t>(target)].get();
    if (button) set_badge(button);
    clear_badges_except(button);
    // Comes last so that the signs are refreshed after the badge has been placed and the others
    // given up.
    badge_sign_manager::refresh_sign(badge_type::ALL);
}

// ---- panel ----

void UpgradeCar::on_enable() {
    // Copied to a static list so that is_available_for_upgrade_level can work without a panel at
    // hand.
    enabled_slots.assign(_item.begin(), _item.end());
    engine::Log::info("Upgrade Car ON ENABLE");
    LoadUpgrade();
    // The upper bound is excluded, giving 0 to 3. The draw must precede set_GiveFreeUpgrade, whose
    // redraw compares each slot with it. Without an ads handler the offer keeps its earlier state.
    free_upgrade_slot = engine::Random::range(0, kSlots);
    if (AdsHandler* ads = AdsHandler::instance.get()) set_GiveFreeUpgrade(ads->IsVideoReady());
    engine::Log::info("Rand upgrade = " + std::to_string(free_upgrade_slot));
    refresh_level_visuals();
    update_UI();
}

void UpgradeCar::showInfo(int i) {
    // A routine still running would go on moving its panel after it was parked, so it is stopped
    // before all panels are sent off to x = -2000.
    if (info_routine) stop_routine(info_routine);
    for (const engine::Ref<engine::Transform>& t : infoPanel)
        if (engine::Transform* p = t.get()) p->set_local_position({-2000, 0, 0});
    if (i < 0 || static_cast<size_t>(i) >= infoPanel.size() || !infoPanel[static_cast<size_t>(i)]) return;
    info_routine = start_routine(show_info_routine(i));
}

// The panel starts at y = 62 and rises 21 steps of 7 to 209, where it holds for 3 seconds. It is
// then set to 216 and sinks 21 steps to 69, where it stays until the next showInfo parks it. The
// Ref is tested again after each wait, since the panel may disappear while the routine is
// suspended.
engine::Routine UpgradeCar::show_info_routine(int i) {
    engine::Ref<engine::Transform> panel = infoPanel[static_cast<size_t>(i)];
    const engine::Vec3 step{0, 7, 0};
    if (!panel) co_return;
    panel->set_local_position({0, 62, 0});
    co_await engine::wait_seconds(0.001);
    for (int k = 1; k <= 21; ++k) {
        if (!panel) co_return;
        panel->set_local_position(panel->local_position() + step);
        // The last rising step carries the long hold; the others wait only briefly.
        co_await engine::wait_seconds(k < 21 ? 0.001 : 3.0);
    }
    if (!panel) co_return;
    panel->set_local_position({0, 216, 0});
    co_await engine::wait_seconds(0.001);
    for (int k = 1; k <= 21; ++k) {
        if (!panel) co_return;
        panel->set_local_position(panel->local_position() - step);
        if (k < 21) co_await engine::wait_seconds(0.001);
    }
}

// ---- play and the badges' queries ----

void UpgradeCar::StartGame() {
    if (SoundManager* s = SoundManager::Instance.get()) s->car_start();
    loading_GUI_v1::load("", false);
    racing_controller::load_chosen_race();
    analytics_v3::log("play", "level", std::to_string(prefs::get(prefs::selected_level)));
    analytics_v3::log("play", "vehicle", std::to_string(selected_car()));
    if (is_fist_time_play()) set_is_fist_time_play(false);
}

bool upgrade_screen::is_fist_time_play() { return prefs::get(prefs::is_fist_time_play) == 0; }

// The stored number is inverted: true writes 0 and false writes 1, so a player without the entry
// counts as new.
void upgrade_screen::set_is_fist_time_play(bool v) { prefs::set(prefs::is_fist_time_play, v ? 0 : 1); }

// Levels and prices depend on the stored selection, so each vehicle is selected in turn while the
// panel is asked. Any exit added to this method must still pass the restore at the end, or the
// player's vehicle would change.
bool UpgradeCar::is_available_for_upgrade() {
    const int remembered = selected_car();
    bool result = false;
    home_panels* home = home_panels::current();
    engine::GameObject* upgrades = home ? home->upgradeCarPanel.get() : nullptr;
    engine::GameObject* vehicles = home ? home->vehiclePanel.get() : nullptr;
    UpgradeCar* panel = upgrades ? upgrades->get_component<UpgradeCar>() : nullptr;
    garage_selector_GUI* list = vehicles ? vehicles->get_component<garage_selector_GUI>() : nullptr;
    if (panel && list) {
        for (size_t c = 0; c < list->_item.size(); ++c) {
            prefs::set(prefs::selected_car, static_cast<int>(c));
            // Locked vehicles are left out, however cheap their upgrades are.
            if (list->_item[c].is_lock()) continue;
            if (panel->is_upgrade_engine_available() || panel->is_upgrade_speed_available() ||
                panel->is_upgrade_suspension_available() || panel->is_upgrade_fuel_available())
                result = true;
        }
    }
    prefs::set(prefs::selected_car, remembered);
    return result;
}

bool UpgradeCar::is_available_for_upgrade_level() {
    const std::vector<UpgradeItem>& slots = enabled_slots;
    // The list is empty until a panel has been enabled for the first time, and the answer is then
    // false.
    if (slots.empty()) return false;
    const double coins = economy_helper::get_soft();
    for (size_t s = 0; s < slots.size() && s < static_cast<size_t>(kSlots); ++s) {
        const int level = level_of(static_cast<int>(s));
        // The level test comes first, so a finished slot is not offered on the strength of its
        // last list entry.
        if (level < kMaxLevel && slots[s].price()[static_cast<size_t>(level)] <= coins) return true;
    }
    return false;
}

}  // namespace game
