#pragma once
#include "engine/core/Ref.h"
#include "game/core/pref_keys.h"
#include "game/core/reward_split.h"
#include "game/ui/popup_core.h"

namespace engine {
class Text;
}

namespace game {

// The welcome gift of the home visits after the tutorial, offered until it is taken: a reward worth 0.9
// dollar, mostly in gold, paid once.
class first_bonus_GUI : public popup_core {
    ENGINE_COMPONENT(first_bonus_GUI)
public:
    static constexpr const char* kTemplatePath = "popup/first_bonus_GUI";
    static constexpr const char* kMessage = "Welcome gift from Durnick Game.";
    static constexpr float kRewardUsd = 0.9f;
    static constexpr float kGoldShare = 0.9f;

    // ---- template ----
    // The words of the reward, written when the gift opens (may be left empty).
    engine::Ref<engine::Text> reward_txt;

    // The gift was taken ("is_first_bonus aa" = 1; any other value counts as not yet).
    static bool is_first_bonus() { return prefs::get(prefs::is_first_bonus) == 1; }
    static void set_is_first_bonus(bool v) { prefs::set(prefs::is_first_bonus, v ? 1 : 0); }

    // What the gift pays at the player's current level.
    static reward_split reward();
    // "10 GOLD + 10.0K COINS": the gift's words for a reward.
    static std::string reward_words(const reward_split& split);

    // Opens the gift under the popup root (the same copy every time). A missing template is logged and
    // nothing opens.
    static void load();

    // The take control: the flag first, so that the gift can never pay twice, then the payment, the
    // receipt, the lifetime earned value and the home screen's redraw.
    void get_bonus();
};

}  // namespace game
