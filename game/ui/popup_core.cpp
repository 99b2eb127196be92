/*
 * Opens and closes popups, reporting each change to analytics. Both ways of closing end in the
 * same callback step, after the object is already inactive, so the callback may show the popup
 * again.
 */
#include "game/ui/popup_core.h"

#include "engine/core/GameObject.h"
#include "game/core/analytics_v3.h"
#include "game/core/helper.h"
#include "game/ui/effect_popup_show.h"

namespace game {

namespace {
// The piece after the first `mark` up to the next one (or the end); the text itself when it has no mark.
std::string piece_after(const std::string& s, char mark) {
    // With the mark ']', "a]b]c" gives "b" and "a]b" gives "b"; a single mark at the very end
    // gives an empty text.
    const auto first = s.find(mark);
    if (first == std::string::npos) return s;
    const auto next = s.find(mark, first + 1);
    return next == std::string::npos ? s.substr(first + 1) : s.substr(first + 1, next - first - 1);
}
}  // namespace

// For example, "[A](1)big shop" becomes "[A](1)big_shop", then "(1)big_shop", then "big_shop".
std::string popup_core::make_label(const std::string& object_name) {
    std::string label = object_name;
    for (char& c : label)
        if (c == ' ') c = '_';
    label = piece_after(label, ']');
    label = piece_after(label, ')');
    return label;
}

void popup_core::show(bool play_sound) {
    engine::GameObject* go = game_object();
    go->set_active(true);
    if (engine::GameObject* p = panel.get()) {
        p->set_active(true);
        // The effect removes itself once started, so each showing adds a new one.
        auto* pop = p->add_component<effect_popup_show>();
        pop->is_sound_popup = play_sound;
    }
    go->transform()->set_as_last_sibling();
    analytics_v3::log("popup", "show", make_label(go->name()));
}

void popup_core::close() {
    engine::GameObject* go = game_object();
    // Closing a popup that is already hidden only writes a log line, so its callback does not run
    // a second time. close_out_side makes no such check.
    if (go->active_self()) {
        go->set_active(false);
        analytics_v3::log("popup", "close", "");
        closed();
        return;
    }
    helper::LOG_EDITOR("hide detect " + go->name() + " " + (go->active_self() ? "True" : "False"));
}

void popup_core::close_out_side() {
    game_object()->set_active(false);
    analytics_v3::log("popup", "close_out_side", "");
    closed();
}

void popup_core::closed() {
    // A copy: the callback may replace itself.
    const ui_callback callback = on_closed;
    invoke_callback(callback);
}

}  // namespace game
