#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/has_instance.h"
#include "game/race/bonus_video_kind.h"
#include "game/services/ShareScreenshot.h"
#include "game/services/VideoPurpose.h"
#include "game/ui/stars_3.h"

namespace game {

// The result screen that closes every run, won or failed: the result text, the stars, the distance and a
// new-record mark; two seconds later a chest that pays a bonus scaled by how far the vehicle got; the
// leave and replay buttons once the chest is opened. It also offers a video that pays twice the run's
// coins and a screenshot share, and keeps the run's experience figure that the boosts double.
// A new screen is made under the popup root for every run end; it goes with the race scene.
class game_over_GUI : public engine::Component, public has_instance<game_over_GUI> {
    ENGINE_COMPONENT(game_over_GUI)
public:
    static constexpr const char* kTemplatePath = "popup/game_over_GUI_popup";
    // The chest appears this many seconds of game time after the screen opens.
    static constexpr float kChestDelay = 2.f;
    // The chest's bonus in dollars per unit of progress.
    static constexpr float kWinRate = 0.015f;
    static constexpr float kFailRate = 0.005f;
    // The receipt's message after a failed run.
    static constexpr const char* kFailMessage = "for your good effor";
    static constexpr const char* kNewRecordNote = " (New Record x2)";

    // The result screen that woke last.
    using has_instance::Instance;

    // The bonus videos are the game controller's, which listens from when it wakes; each does nothing
    // while there is no controller. on_video_asked shows a video of a purpose and kind;
    // on_doubled_coins pays the watched double-coins video (`coins`, twice the run's coins).
    static inline engine::Signal<void(VideoPurpose purpose, bonus_video_kind kind)> on_video_asked;
    static inline engine::Signal<void(double coins)> on_doubled_coins;

    // ---- template fields ----
    engine::Ref<engine::GameObject> WIN_GROUP;
    engine::Ref<engine::GameObject> FAILED_GROUP;
    engine::Ref<engine::GameObject> chest_group;
    engine::Ref<engine::GameObject> button_container;
    engine::Ref<engine::GameObject> button_container_vert;
    engine::Ref<engine::Text> exp_txt;
    engine::Ref<engine::Text> soft_txt;
    engine::Ref<engine::Text> message_failed_txt;
    engine::Ref<engine::Text> message_win_txt;
    engine::Ref<engine::Text> replay_btn_txt;
    engine::Ref<engine::Text> distance_txt;
    engine::Ref<engine::Text> record_txt;
    engine::Ref<engine::Button> home_btn;
    engine::Ref<engine::Button> replay_btn;
    engine::Ref<engine::Button> ok_btn;
    engine::Ref<engine::Button> next_btn;
    engine::Ref<engine::Button> share_btn;
    engine::Ref<engine::Button> open_chest_btn;
    engine::Ref<engine::Button> free_coins_btn;
    engine::Ref<stars_3> stars_3_;
    engine::Ref<engine::GameObject> chest_img_failed;
    engine::Ref<engine::GameObject> chest_img_win;
    // The chest picture of this outcome, chosen when the screen opens; its button also opens the chest.
    engine::Ref<engine::GameObject> chest_img;
    engine::Ref<engine::GameObject> coin_icon;
    engine::Ref<engine::GameObject> exp_icon;
    engine::Ref<engine::GameObject> effect_2_stars;
    engine::Ref<engine::GameObject> effect_3_stars;
    engine::Ref<ShareScreenshot> shareScreenshot;
    // Hidden or shown while a screenshot is taken.
    engine::Ref<engine::GameObject> BgWin;
    engine::Ref<engine::GameObject> BgFailed;
    engine::Ref<engine::GameObject> SearchBox;
    engine::Ref<engine::GameObject> close_btn;

    // ---- state of this result ----
    bool is_win = false;
    // The chest receipt's message.
    std::string message_for_popup;
    // The chest has paid; a second opening pays nothing.
    bool is_chest_opened = false;

    // The stars of the result shown last.
    static int stars;
    // The double-coins video was watched for this result.
    static bool is_video_watched;
    // The run's experience figure (the boosts read and double it).
    static float exp;
    // The chest bonus in dollars.
    static float amount_usd_for_bonus;

    void awake() override;
    void start() override;

    // Opens a new result screen under the popup root.
    static void load(bool is_success, const std::string& title, int stars);

    // ---- notices of the double-coins video ----
    // Pays twice the run's coins through on_doubled_coins.
    void OnRewardedVideoWatched();
    // The video was closed early: nothing is paid and the player stays on this screen.
    void OnRewardedVideoCanceled();
    // A video is ready: the double-coins button comes back unless that video was already watched here.
    void OnRewardedVideoLoaded();

    // Runs the chest's appearance again.
    void show_chest_with_effect();
    // Pays the chest's bonus (once), opens its receipt and shows the button rows.
    void open_chest();
    // The share button: hides the backgrounds and buttons, shares the screen, then shows them again.
    void shareWork();

private:
    engine::Connections listening_;
    void fill(bool win, const std::string& text, int result_stars);
    void bind_buttons();
    void on_free_coins_click();
    void leave_share_mode();
    engine::Routine chest_routine();
    // What share mode hid that was showing before it.
    std::vector<engine::Ref<engine::GameObject>> shown_before_share_;
};

}  // namespace game
