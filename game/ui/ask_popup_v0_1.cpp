/*
 * Fills one popup class for three kinds of question. Each show function writes its texts, passes
 * the callback to set_accept and calls show last, so the popup appears with its content in place.
 * Fields that a template leaves unset are skipped.
 */
#include "game/ui/ask_popup_v0_1.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/FacebookController.h"
#include "game/ui/social_action.h"

namespace game {

namespace {
void set_text(const engine::Ref<engine::Text>& txt, const std::string& s) {
    if (engine::Text* t = txt.get()) t->set_text(s);
}
}  // namespace

void ask_popup_v0_1::show_message(const std::string& message, int price, ui_callback callback) {
    // Group 0 shows the first layout and group 1 the second; any other value hides both. The
    // message goes to both layouts, so the choice affects visibility only.
    const int group = FacebookController::userGroup2;
    if (engine::GameObject* g = texts_group0.get()) g->set_active(group == 0);
    if (engine::GameObject* g = texts_group1.get()) g->set_active(group == 1);
    set_text(message_txt, message);
    set_text(message2_txt, message);
    set_text(price_txt, std::to_string(price));
    set_accept(std::move(callback));
    show(true);
}

void ask_popup_v0_1::show_social_ask(const social_action& task, const std::string& title,
                                     const std::string& message, const std::string& reward_text,
                                     ui_callback callback) {
    set_text(title_txt, title);
    set_text(message_txt, message);
    set_text(reward_txt, reward_text);
    // A task with a reward that is not done shows the line; a done task, or one with no reward,
    // hides it.
    if (engine::Text* t = reward_txt.get())
        t->game_object()->set_active(!task.has_no_reward() && !task.get_is_done());
    set_accept(std::move(callback));
    show(true);
}

void ask_popup_v0_1::show_question(const std::string& title, const std::string& message,
                                   const std::string& yes_label, const std::string& no_label,
                                   ui_callback callback) {
    set_text(title_txt, title);
    set_text(message_txt, message);
    if (engine::Text* t = reward_txt.get()) t->game_object()->set_active(false);
    if (engine::Button* b = accept_btn.get())
        if (auto* caption = b->get_component_in_children<engine::Text>()) caption->set_text(yes_label);
    // The decline button has no field of its own and is found by its path, so renaming it in the
    // template leaves its caption unchanged.
    if (engine::Transform* no = transform()->find("panel/no_btn"))
        if (auto* caption = no->game_object()->get_component_in_children<engine::Text>())
            caption->set_text(no_label);
    set_accept(std::move(callback));
    show(true);
}

void ask_popup_v0_1::set_accept(ui_callback callback) {
    engine::Button* b = accept_btn.get();
    if (!b) return;
    engine::Ref<ask_popup_v0_1> self(this);
    // Without this, a popup shown twice would run the earlier question's callback as well on one
    // press.
    b->on_click().remove_all_listeners();
    b->on_click().add_listener([self, callback = std::move(callback)] {
        invoke_callback(callback);
        // The callback runs first and may destroy the popup, so the Ref is checked again before
        // closing.
        if (ask_popup_v0_1* p = self.get()) p->close();
    });
}

}  // namespace game
