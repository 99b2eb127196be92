#pragma once
#include "engine/core/Ref.h"
#include "game/core/has_instance.h"
#include "game/ui/popup_core.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class progress_bar;

// The player-level popup behind the home screen's level tab: the level, the coin gain of this level and of
// the next, the exp still needed with a progress bar, the announcement of a gain the player has not seen
// yet, and the gold bonus for the levels reached since it was last collected. Every figure comes from the
// wallet's level table and its two markers; the popup keeps nothing of its own.
class level_GUI : public popup_core, public has_instance<level_GUI> {
    ENGINE_COMPONENT(level_GUI)
public:
    static constexpr const char* kTemplatePath = "popup/level_popup";

    // The popup that woke last.
    using has_instance::Instance;

    // ---- template ----
    engine::Ref<engine::Text> level_txt;
    engine::Ref<engine::Text> percent_txt;
    // The gain shown last time, struck through while a new gain is announced.
    engine::Ref<engine::Text> percent_old_txt;
    engine::Ref<engine::Text> next_percent_txt;
    engine::Ref<engine::Text> need_txt;
    engine::Ref<progress_bar> exp_progress_bar;
    engine::Ref<engine::GameObject> level_up_img;
    engine::Ref<engine::GameObject> strike_img;
    // The bonus area: its amount and its button.
    engine::Ref<engine::GameObject> collect_container;
    engine::Ref<engine::Text> amount_bonus_txt;
    engine::Ref<engine::Button> collect_btn;

    // Opens the popup under the scene's canvas (the same copy as the last time, while it lives), fills it
    // and pops it in with its sound.
    static void load();
    // Closes the popup when there is one.
    static void close_static();

    // Fills every text, the bar, the new-gain marks and the bonus area from the wallet.
    void refresh();
    // The bonus button: hides the bonus area, pays the bonus and reports it.
    void on_collect_click();
    // Pays the gold of every level reached since the last collection and shows the receipt.
    void collect_level_bonus();

    void awake() override;
    void start() override;

private:
    // keep_marks leaves the new-gain marks and the struck-through old gain as they are: the refresh at start
    // runs right after the opening's first one has stored the new gain, and must not take the announcement
    // away again (nor turn the old gain into the new one under its strike).
    void fill(bool keep_marks);
};

}  // namespace game
