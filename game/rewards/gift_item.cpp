#include "game/rewards/gift_item.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/helper.h"
#include "game/rewards/gift_day_record.h"

namespace game {

namespace {

engine::GameObject* child_at(const engine::GameObject* parent, int index) {
    if (!parent || index < 0 || index >= parent->transform()->child_count()) return nullptr;
    return parent->transform()->get_child(index)->game_object();
}

void set_shown(engine::GameObject* g, bool shown) {
    if (g) g->set_active(shown);
}

}  // namespace

engine::GameObject* gift_item::part(int index) const { return child_at(game_object(), index); }

engine::GameObject* gift_item::waiting_group() const {
    return child_at(part(NO_RECEIVE_GROUP), WAITING_GROUP);
}

engine::GameObject* gift_item::available_group() const {
    return child_at(part(NO_RECEIVE_GROUP), AVAILABLE_GROUP);
}

engine::GameObject* gift_item::tomorrow_txt() const {
    engine::GameObject* waiting = waiting_group();
    return waiting ? helper::get_child(waiting, "tomorrow_txt") : nullptr;
}

engine::GameObject* gift_item::get_btn() const {
    engine::GameObject* available = available_group();
    return available ? helper::get_child(available, "get_btn") : nullptr;
}

engine::Text* gift_item::unit_txt() const {
    engine::GameObject* received = part(RECEIVED_GROUP);
    engine::GameObject* g = received ? helper::get_child(received, "unit_txt") : nullptr;
    return g ? g->get_component<engine::Text>() : nullptr;
}

void gift_item::set_data(bool received, bool available_today, bool show_tomorrow, const std::string& label,
                         const std::string& amount_text, gift_claim_callback callback,
                         const gift_day_record* record) {
    set_shown(part(NO_RECEIVE_GROUP), !received);
    set_shown(part(RECEIVED_GROUP), received);
    if (!received) {
        set_shown(waiting_group(), !available_today);
        set_shown(available_group(), available_today);
    }

    if (engine::GameObject* title = part(TITLE))
        if (auto* t = title->get_component<engine::Text>()) t->set_text(label);
    engine::Text* unit = unit_txt();
    if (unit) unit->set_text(amount_text);

    if (record && unit) {
        set_shown(child_at(unit->game_object(), 0), !record->is_hard);
        set_shown(child_at(unit->game_object(), 1), record->is_hard);
    }

    if (engine::GameObject* btn = get_btn()) {
        if (auto* b = btn->get_component<engine::Button>()) {
            b->on_click().remove_all_listeners();
            b->on_click().add_listener(std::move(callback));
        }
    }
    set_shown(tomorrow_txt(), show_tomorrow);
}

}  // namespace game
