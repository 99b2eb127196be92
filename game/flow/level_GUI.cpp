/*
 * Fills the player-level popup from the wallet and pays the pending level bonus. Load fills it
 * completely before showing it; start fills it again but leaves the new-gain marks alone. The
 * collect button leads through on_collect_click to collect_level_bonus, which credits the gold,
 * moves the bonus marker and opens the receipt. The wallet's markers are read before they are
 * overwritten, and that order must be kept.
 */
#include "game/flow/level_GUI.h"

#include <string>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/analytics_v3.h"
#include "game/core/economy_helper.h"
#include "game/core/helper.h"
#include "game/core/resources_controller_v1.h"
#include "game/garage/home_panels.h"
#include "game/ui/effect_fade_v1.h"
#include "game/ui/progress_bar.h"
#include "game/ui/receive_GUI_popup.h"

namespace game {

namespace {

std::string short_text(double value) { return helper::format_short_money(value, 1); }

void set_text(const engine::Ref<engine::Text>& txt, const std::string& text) {
    if (engine::Text* t = txt.get()) t->set_text(text);
}

void set_shown(engine::GameObject* g, bool shown) {
    if (g) g->set_active(shown);
}

// Null for an empty reference, which set_shown accepts.
engine::GameObject* object_of(const engine::Ref<engine::Text>& txt) {
    engine::Text* t = txt.get();
    return t ? t->game_object() : nullptr;
}

}  // namespace

void level_GUI::load() {
    engine::GameObject* gui = helper::GUI();
    engine::GameObject* obj =
        resources_controller_v1::load_prefab_CLONE(kTemplatePath, gui ? gui->transform() : nullptr, false);
    if (!obj) return;
    auto* popup = obj->get_component<level_GUI>();
    if (!engine::check(popup != nullptr,
                       "the template '" + std::string(kTemplatePath) + "' carries no level_GUI",
                       "the level popup does not open"))
        return;
    // Filled before it is shown, so the popup does not appear with the texts of its template or of
    // an earlier opening.
    popup->refresh();
    popup->show(true);
    home_panels::watch_panel_popup(popup);
}

void level_GUI::close_static() {
    if (level_GUI* l = Instance.get()) l->close();
}

void level_GUI::awake() { take_instance(); }

void level_GUI::start() { fill(true); }

void level_GUI::refresh() { fill(false); }

void level_GUI::fill(bool keep_marks) {
    const level_info& cur = economy_helper::get_current_level();
    const level_info& next = economy_helper::get_next_level();
    set_text(level_txt, "LEVEL " + std::to_string(cur.level));
    // Gains are stored as fractions: 0.05 is formatted as 5 and followed by the percent sign.
    set_text(percent_txt, "+" + short_text(cur.gain_percent * 100) + "%");
    // Must run before set_last_view_gain below, or the old gain would already equal the new one.
    if (!keep_marks)
        set_text(percent_old_txt, "+" + short_text(economy_helper::get_last_view_gain() * 100) + "%");
    set_text(next_percent_txt, "(NEXT: +" + short_text(next.gain_percent * 100) + "%)");
    const float usd_to_next = economy_helper::get_usd_to_next_level();
    helper::LOG_EDITOR("usd to next level " + std::to_string(usd_to_next));
    // Exp is the earned dollar value x 24000.
    set_text(need_txt, "NEED MORE " + short_text(usd_to_next * 24000.f));
    if (progress_bar* bar = exp_progress_bar.get()) bar->percent = economy_helper::get_level_progress();

    // Kept in a variable because the marker is overwritten below, while the marks and the fade
    // both depend on the state found on entry.
    const bool seen = economy_helper::compare_last_view_gain();
    if (!keep_marks) {
        set_shown(level_up_img.get(), !seen);
        set_shown(strike_img.get(), !seen);
        set_shown(object_of(percent_old_txt), !seen);
    }
    if (!seen) {
        economy_helper::set_last_view_gain(cur.gain_percent);
        if (effect_fade_v1* fade = effect_fade_v1::init(object_of(percent_txt)))
            fade->show_fade_in_from_new();
    }

    // Hidden first, so a pending bonus below 1 leaves no collect area from an earlier fill.
    set_shown(collect_container.get(), false);
    const int bonus = economy_helper::get_pending_level_bonus();
    if (bonus < 1) return;
    set_shown(collect_container.get(), true);
    set_text(amount_bonus_txt, std::to_string(bonus));
    if (engine::Button* b = collect_btn.get()) {
        // An opening fills the popup twice; without the clearing, one click would run
        // on_collect_click once per fill.
        b->on_click().remove_all_listeners();
        engine::Ref<level_GUI> self(this);
        b->on_click().add_listener([self] {
            if (level_GUI* l = self.get()) l->on_collect_click();
        });
    }
}

void level_GUI::on_collect_click() {
    // Hidden before paying, so the button cannot be pressed again for the same bonus.
    set_shown(collect_container.get(), false);
    collect_level_bonus();
    analytics_v3::log("level", "collect", "");
}

void level_GUI::collect_level_bonus() {
    // Read before set_last_level_bonus moves the marker that the pending bonus is counted from;
    // afterwards the amount for the receipt would be lost.
    const int bonus = economy_helper::get_pending_level_bonus();
    economy_helper::add_hard(static_cast<float>(bonus));
    economy_helper::set_last_level_bonus(economy_helper::get_current_level().level);
    receive_GUI_popup::load("LEVEL UP BONUS", static_cast<float>(bonus), 0, 0, -1, 0, 0, std::nullopt, false);
}

}  // namespace game
