#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "game/core/reward_split.h"
#include "game/ui/popup_core.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The reward receipt: shows what the player has just been given (gold, coins, experience) with a message
// and the pictures of the packs, plays a reward sound, and on collecting flies the amounts into the money
// counters before it closes. The screen that opens it has already paid the reward; the receipt only shows
// it, except when a daily gift is doubled by video, which pays the gift once more.
class receive_GUI_popup : public popup_core {
    ENGINE_COMPONENT(receive_GUI_popup)
public:
    static constexpr const char* kTemplatePath = "popup/receive_GUI";

    // The receipt that was enabled last (it stays registered while hidden).
    static engine::Ref<receive_GUI_popup> instance;
    // Asks whether the daily gift popup is on show: that popup answers from when it wakes (false while
    // there is none).
    static inline engine::Signal<bool()> is_over_daily_gift;
    // Announces that the daily gift on show was doubled by video and paid once more.
    static inline engine::Signal<void()> daily_gift_doubled;

    // ---- template ----
    engine::Ref<engine::Button> close_btn;
    engine::Ref<engine::GameObject> close_panel;  // no operation uses it
    engine::Ref<engine::Button> ok_btn;
    // The daily gift's controls; the first child is the double-by-video button.
    engine::Ref<engine::GameObject> buttonsForDaily;
    engine::Ref<engine::Text> gold_amount_txt;
    engine::Ref<engine::Text> coin_amount_txt;
    engine::Ref<engine::Text> exp_amount_txt;
    engine::Ref<engine::Text> message_txt;
    // Where the experience fly-in starts.
    engine::Ref<engine::GameObject> exp_icon;
    // Pictures of the gold and coin packs; one of each list is shown at a time.
    std::vector<engine::Ref<engine::GameObject>> list_gold_img;
    std::vector<engine::Ref<engine::GameObject>> list_coin_shop_img;
    float time_delay_sound = 0.f;

    // ---- the reward shown ----
    float gold_amount = 0.f;
    int gold_image_index = -1;  // -1: no gold picture, and no gold flies
    double coin_amount = 0;
    int coin_image_index = -1;  // -1: no coin picture, and no coins fly
    float exp_amount = 0.f;     // display units: dollars x 24000
    float reward_usd = 0.f;
    std::optional<reward_split> reward_bundle;
    bool reserved_flag = true;

    // The pictures chosen from the lists: the start points of the gold and coin fly-ins.
    engine::Ref<engine::GameObject> preview_gold_obj;
    engine::Ref<engine::GameObject> preview_coin_obj;

    // Opens the receipt under the popup root with the amounts of a reward the caller has already paid.
    static void load(const std::string& message, float gold, int gold_image, double coins, int coin_image,
                     float exp, float reward_usd, const std::optional<reward_split>& split, bool flag);

    // Stores the reward and shows it: rows, texts, pictures and the reward sound.
    void fill(const std::string& message, float gold, int gold_image, double coins, int coin_image, float exp,
              float reward_usd, const std::optional<reward_split>& split, bool flag);

    // Collect, as the ok button does.
    void get_things();
    // Asks for a rewarded video that doubles the daily gift.
    void showAds();
    // The doubling video was watched to the end.
    void onRewardedShown();
    // Pays the daily gift once more and doubles what the receipt shows.
    void x2Reward();

    void on_ok_click();
    void on_close_click();
    // Flies the shown amounts into the counters, then closes once the last wave is out. Runs once per
    // showing: a second press flies nothing.
    void collect_rewards();

    // The reward sound for the two picture indexes: a sound source name and its volume scale; an empty
    // name for none.
    struct sound_choice {
        std::string name;
        float volume_scale = 1.f;
    };
    static sound_choice reward_sound(int gold_image_index, int coin_image_index);

    void on_enable() override;

private:
    engine::Connection pay_double_daily_;
    engine::Routine close_after(float seconds);
    // Lays the visible amount rows out side by side, centred.
    void arrange_rows();
    // Puts the gold and coin pictures side by side when both show.
    void arrange_pictures();
    // The daily gift's COLLECT beside the video button, or centred once the video button is gone.
    void arrange_daily_buttons();
    std::optional<float> collect_x_beside_;

    bool collected_ = false;
};

}  // namespace game
