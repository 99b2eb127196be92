/*
 * Moves the garage's carousel and keeps the stored choice, the unlock button and the upgrade panel
 * in step with the centred cell. Wheel, keys, cell buttons and drags all end in scroll_to, which
 * clamps and stores the show index, places the content and passes the vehicle to select_car. That
 * shows either the unlock button, whose click leads to unlock_car, or the upgrade panel. A drag is
 * first turned into a landing cell by static functions that work on plain numbers, so they need no
 * scene.
 */
#include "game/garage/vehicle_selector.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/FacebookController.h"
#include "game/core/SoundManager.h"
#include "game/core/analytics_v3.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/core/pref_keys.h"
#include "game/garage/UpgradeCar.h"
#include "game/garage/carousel_step.h"
#include "game/garage/home_panels.h"
#include "game/garage/home_screen.h"
#include "game/garage/home_tabs.h"
#include "game/ui/badge_sign_manager.h"
#include "game/ui/effect_popup_show.h"
#include "game/ui/shop_GUI.h"
#include "game/ui/social_share_GUI.h"

namespace game {

namespace {

// Gives `g` the pop-in unless one is already waiting to play.
void pop_in(engine::GameObject* g) {
    if (g && !g->get_component<effect_popup_show>()) g->add_component<effect_popup_show>();
}

}  // namespace

engine::Transform* vehicle_selector::level_root() const {
    engine::GameObject* root = helper::get_child(game_object(), "LevelRoot");
    return root ? root->transform() : nullptr;
}

int vehicle_selector::cell_count() const {
    engine::Transform* root = level_root();
    return root ? root->child_count() : 0;
}

void vehicle_selector::on_enable() { scroll_to(last_show_index()); }

void vehicle_selector::start() {
    scroll_to(last_show_index());
    if (home_tabs* tabs = home_tabs::current()) tabs->set_tab_active(tabs->item_garage.get());
}

void vehicle_selector::update() {
    engine::Transform* root = level_root();
    const int n = cell_count();
    const int shown = last_show_index();
    // The stored index is used on the children directly below, and only scroll_to brings it into
    // range. Fewer than three cells means there is no vehicle between the two spacers.
    if (!root || n < 3 || shown < 1 || shown > n - 2) return;
    const int step = carousel_step::asked(root->children()[static_cast<size_t>(shown)]->game_object());
    // At either end the clamp gives back the shown index, so a step past the last vehicle returns
    // early without sound, log or redraw.
    const int next = std::clamp(shown + step, 1, n - 2);
    if (next == shown) return;
    // Speed left from an earlier swipe would otherwise carry the content away from the place
    // scroll_to sets.
    if (auto* scroll = get_component<engine::ScrollRect>()) scroll->stop_movement();
    scroll_to(next);
}

void vehicle_selector::scroll_to(int i) {
    engine::Transform* root = level_root();
    const int n = cell_count();
    if (!root || n < 3) {
        engine::Log::warning("vehicle_selector: the carousel has no vehicle cell to show");
        return;
    }
    // A stored index or a button from an older garage may point past the vehicles: keep to the list.
    if (i < 1 || i > n - 2) {
        const int kept = i < 1 ? 1 : n - 2;
        engine::Log::warning("vehicle_selector: show index " + std::to_string(i) +
                             " is not a vehicle cell; showing " + std::to_string(kept));
        i = kept;
    }
    set_last_show_index(i);
    engine::Vec3 p = root->local_position();
    // Puts the middle of cell i at the centre, for content centred on its own origin. With 7
    // cells, index 1 gives 2800 - 800 - 400 = 1600 and the middle index 3 gives 2800 - 2400 - 400
    // = 0.
    p.x = static_cast<float>(n) * kCellSpacing * 0.5f - static_cast<float>(i) * kCellSpacing -
          kCellSpacing * 0.5f;
    root->set_local_position(p);
    if (SoundManager* s = SoundManager::Instance.get()) s->swipe_sound();
    // A locked vehicle is stored as selected too; select_car then decides what the player can do
    // with it.
    set_selected_vehicle(i - 1);
    select_car(i - 1);
    analytics_v3::log("garage", "select_car", std::to_string(i - 1));
}

garage_selector_GUI::Item* vehicle_selector::get_item(int car) {
    auto* list = get_component<garage_selector_GUI>();
    if (!list || car < 0 || car >= static_cast<int>(list->_item.size())) return nullptr;
    return &list->_item[static_cast<size_t>(car)];
}

void vehicle_selector::select_car(int car) {
    badge_sign_manager::refresh_sign(badge_type::ALL);
    // Both go off first, so that whichever one the vehicle calls for is the only one to come back.
    if (engine::GameObject* p = upgrade_panel.get()) p->set_active(false);
    if (engine::GameObject* b = unlock_btn.get()) b->set_active(false);
    if (is_car_locked(car)) {
        show_unlock_button();
        engine::GameObject* b = unlock_btn.get();
        auto* button = b ? b->get_component<engine::Button>() : nullptr;
        if (!button) return;
        // One button serves all vehicles. Without this, a click would also run the listeners of
        // vehicles centred earlier and try to buy those.
        button->on_click().remove_all_listeners();
        // The listener may outlive the carousel, so it holds a reference it can test instead of a
        // bare this.
        engine::Ref<vehicle_selector> self(this);
        button->on_click().add_listener([self, car] {
            analytics_v3::log("garage", "press_unlock", std::to_string(car));
            if (vehicle_selector* s = self.get()) s->unlock_car(car);
        });
        return;
    }
    if (engine::Image* shown = tired.get())
        if (garage_selector_GUI::Item* item = get_item(car))
            if (engine::Image* own = item->tired.get()) shown->set_sprite(own->sprite());
    show_upgrade_panel();
}

void vehicle_selector::show_unlock_button() {
    engine::GameObject* b = unlock_btn.get();
    if (!b) return;
    pop_in(b);
    b->set_active(true);
}

void vehicle_selector::show_upgrade_panel() {
    engine::GameObject* p = upgrade_panel.get();
    if (!p) return;
    // The info panels are pushed far off to the left rather than switched off, so they stay active
    // but out of view.
    if (auto* upgrades = p->get_component<UpgradeCar>())
        for (const engine::Ref<engine::Transform>& info : upgrades->infoPanel)
            if (engine::Transform* t = info.get()) t->set_local_position({-20000, 0, 0});
    if (p->transform()->child_count() > 1) pop_in(p->transform()->get_child(1)->game_object());
    p->set_active(true);
}

void vehicle_selector::unlock_car(int car) {
    garage_selector_GUI::Item* item = get_item(car);
    if (!item) {
        engine::Log::warning("vehicle_selector: there is no vehicle " + std::to_string(car) + " to unlock");
        return;
    }
    // price_coin picks its table row from this field.
    item->index_temp = car;
    const double price = item->price_coin();
    // Coins equal to the price are enough. When they fall short nothing is spent or stored, and
    // the vehicle stays locked.
    if (economy_helper::get_soft() < price) {
        if (home_panels* hm = home_panels::last_woken())
            hm->OpenShop("Car", back_target::GARAGE, false);
        return;
    }
    economy_helper::spend_soft(price);
    // The flag has to be stored before LoadItemInfor and select_car below, which read it;
    // otherwise the lock and the unlock button would be drawn again.
    prefs::set(prefs::car_unlocked(car), 1);
    set_selected_vehicle(car);
    if (shop_GUI* shop = shop_GUI::Instance.get()) shop->set_money_text(0, -price, 0);
    if (auto* list = get_component<garage_selector_GUI>()) list->LoadItemInfor();
    select_car(car);
    social_share_GUI::load(false, true);
    FacebookController::sendEvent("CarBought", {{"Car", std::to_string(car)}});
    analytics_v3::log("garage", "unlock_success", std::to_string(car));
}

void vehicle_selector::show_item(int i) {
    if (i != last_show_index()) {
        analytics_v3::log("garage", "click_on_car", "");
        scroll_to(i);
    } else {
        analytics_v3::log("garage", "click_on_car", "no_show");
    }
}

void vehicle_selector::OnBeginDrag(engine::Vec2 pointer) {
    drag_start_x = pointer.x;
    drag_start_time = engine::Time::time();
    // The panel comes back at the end of the drag through scroll_to and select_car, even when the
    // drag lands on the same unlocked vehicle.
    if (engine::GameObject* p = upgrade_panel.get()) p->set_active(false);
    if (home_screen* home = home_screen::current()) home->show_NO2(false);
}

int vehicle_selector::nearest_right_child(const std::vector<float>& xs) {
    int best = 0;
    bool found = false;
    for (size_t k = 0; k < xs.size(); ++k) {
        if (xs[k] <= 0) continue;
        if (!found || xs[k] < xs[static_cast<size_t>(best)]) {
            best = static_cast<int>(k);
            found = true;
        }
    }
    return best;
}

// Traced with cells at -960, -160, 640, 1440 and 2240 and a width of 1280: spacing is 800, half is
// 400 and c is 2. As 640 is over 400, p is 1. The left cell shows (400 - 160) / 800 = 0.3 and the
// right one (400 + 1280 - 1440) / 800 = 0.3.
std::vector<visible_item> vehicle_selector::get_visible_items(const std::vector<float>& xs, float width,
                                                              const std::vector<engine::GameObject*>& cells) {
    const int n = static_cast<int>(xs.size());
    if (n < 2) return {};
    auto x = [&](int k) { return xs[static_cast<size_t>(k)]; };
    auto cell = [&](int k) -> engine::GameObject* {
        return k < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(k)] : nullptr;
    };
    const float spacing = std::fabs(x(0) - x(1));
    const float half = spacing * 0.5f;
    const int c = nearest_right_child(xs);
    // Past this test c has a neighbour on both sides, so p and p + 1 are valid indices; only p + 2
    // can run off the end.
    if (c == 0 || c == n - 1) return {};
    // When x(c) is beyond half a cell, the left edge of c is on screen and the cell before it
    // still shows there.
    const int p = x(c) > half ? c - 1 : c;
    std::vector<visible_item> out;
    out.push_back({cell(p), p, (half + x(p)) / spacing});
    out.push_back({cell(p + 1), p + 1, 1.f});
    if (p + 2 > n - 1)
        out.push_back({{}, 0, 0.f});
    else
        out.push_back({cell(p + 2), p + 2, (half + width - x(p + 2)) / spacing});
    return out;
}

// A neighbour wins only when at least 0.8 of it shows; otherwise the centre cell does. The
// fractions are not clamped, so a right cell wholly off screen can have a negative one, and a
// leftward drag then takes the centre cell.
vehicle_selector::drag_outcome vehicle_selector::drag_target(const std::vector<visible_item>& visible,
                                                             int nearest, bool moved_right, bool short_drag,
                                                             int last_shown, int n) {
    drag_outcome out;
    int d = nearest;
    if (visible.size() == 3) {
        if (moved_right)
            d = visible[0].percent >= 0.8f ? visible[0].index : visible[1].index;
        else if (visible[2].percent > 0)
            d = visible[2].percent >= 0.8f ? visible[2].index : visible[1].index;
        else
            d = visible[1].index;
    }
    // A quick flick rarely uncovers 0.8 of a neighbour, so it is moved on by one cell here. The
    // test against last_shown keeps a flick that already changed cell from moving two.
    if (short_drag && d == last_shown) {
        out.short_step = true;
        d += moved_right ? -1 : 1;
    }
    // Keeps the landing off the spacers: with 7 cells, a leftward flick on cell 5 asks for 6 and
    // stays on 5. short_step remains true in that case.
    if (d < 1) d = 1;
    if (d > n - 2) d = n - 2;
    out.index = d;
    return out;
}

namespace {

// The screen x (pixels, left edge 0) of every child of `root`.
std::vector<float> screen_xs(engine::Transform* root, std::vector<engine::GameObject*>* cells) {
    std::vector<float> xs;
    if (!root) return xs;
    for (engine::Transform* t : root->children()) {
        auto* rt = t->game_object()->get_component<engine::RectTransform>();
        xs.push_back(rt ? rt->screen_center().x : t->position().x);
        // Filled in the same pass as xs, so one index names the same cell in both lists.
        if (cells) cells->push_back(t->game_object());
    }
    return xs;
}

}  // namespace

int vehicle_selector::nearest_right_child() const {
    return nearest_right_child(screen_xs(level_root(), nullptr));
}

std::vector<visible_item> vehicle_selector::get_visible_items() const {
    std::vector<engine::GameObject*> cells;
    const std::vector<float> xs = screen_xs(level_root(), &cells);
    return get_visible_items(xs, engine::Canvas::kReferenceWidth, cells);
}

// Reads both ends of the drag, so OnEndDrag stores its position and time before asking.
bool vehicle_selector::is_short_drag() const {
    return drag_end_time - drag_start_time < 0.25f &&
           std::fabs(drag_end_x - drag_start_x) / engine::Canvas::kReferenceWidth < 0.1f;
}

void vehicle_selector::OnEndDrag(engine::Vec2 pointer) {
    drag_end_x = pointer.x;
    drag_end_time = engine::Time::time();
    if (home_screen* home = home_screen::current()) home->show_NO2(true);
    if (auto* scroll = get_component<engine::ScrollRect>()) scroll->stop_movement();

    // The cells are measured where the drag left them, before scroll_to moves the content.
    const std::vector<visible_item> visible = get_visible_items();
    const int nearest = nearest_right_child();
    if (visible.empty()) helper::LOG_EDITOR("BOUND DETECT");
    // A drag that ends at the x where it began counts as leftward.
    const bool moved_right = drag_start_x < drag_end_x;
    // last_show_index still names the cell centred before the drag here, since scroll_to
    // overwrites it only afterwards. With no visible cells the landing comes from nearest, and a
    // spacer is clamped to the vehicle beside it.
    const drag_outcome landing =
        drag_target(visible, nearest, moved_right, is_short_drag(), last_show_index(), cell_count());
    analytics_v3::log("garage", landing.short_step ? "short_drag" : "drag", moved_right ? "L_R" : "R_L");
    scroll_to(landing.index);
}

}  // namespace game
