#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/core/ui_callback.h"
#include "game/ui/popup_core.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class social_action;

// The question popup: a message with either a price (opening a map for gold) or a social task's reward,
// and an accept button that runs the asker's callback and closes the popup. Declining is the template's
// close control (or the back key); the callback then never runs.
class ask_popup_v0_1 : public popup_core {
    ENGINE_COMPONENT(ask_popup_v0_1)
public:
    static constexpr const char* kTemplatePath = "popup/ask_popup";
    static constexpr const char* kSocialTemplatePath = "popup/social_ask_popup";

    engine::Ref<engine::Button> accept_btn;
    engine::Ref<engine::Text> title_txt;
    engine::Ref<engine::Text> message_txt;
    engine::Ref<engine::Text> message2_txt;
    engine::Ref<engine::Text> reward_txt;
    engine::Ref<engine::Text> price_txt;
    // Two alternative layouts of the price question, chosen by the A/B group.
    engine::Ref<engine::GameObject> texts_group0;
    engine::Ref<engine::GameObject> texts_group1;

    // A price question: the message in both layouts and the price; shows with the swipe sound.
    void show_message(const std::string& message, int price, ui_callback callback);
    // A social task: title, message and the reward text (shown only while the task has an unpaid reward).
    void show_social_ask(const social_action& task, const std::string& title, const std::string& message,
                         const std::string& reward_text, ui_callback callback);
    // A plain yes-or-no question on the social template: title and message, no reward line, and the two
    // buttons captioned yes_label and no_label.
    void show_question(const std::string& title, const std::string& message, const std::string& yes_label,
                       const std::string& no_label, ui_callback callback);

private:
    void set_accept(ui_callback callback);
};

}  // namespace game
