#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

struct gift_day_record;

// What a cell's claim button does.
using gift_claim_callback = std::function<void()>;

// One cell of the daily gift popup. It finds its parts by position: child 0 is the title text, child 1
// the group shown while the slot is not received (its child 0 waits with "tomorrow_txt", its child 1
// holds the claim button "get_btn"), child 2 the group shown once it is received, with the amount text
// "unit_txt" whose children 0 and 1 are the coin and gold icons of the fourth slot.
class gift_item : public engine::Component {
    ENGINE_COMPONENT(gift_item)
public:
    static constexpr int TITLE = 0;
    static constexpr int NO_RECEIVE_GROUP = 1;
    static constexpr int WAITING_GROUP = 0;    // in NO_RECEIVE_GROUP
    static constexpr int AVAILABLE_GROUP = 1;  // in NO_RECEIVE_GROUP
    static constexpr int RECEIVED_GROUP = 2;

    // Shows the cell's state: received, claimable today, or waiting (with the countdown when
    // show_tomorrow); writes the label and the amount; the claim callback becomes the button's only
    // listener. A record (given to the fourth cell only) picks the coin or gold icon of the amount.
    void set_data(bool received, bool available_today, bool show_tomorrow, const std::string& label,
                  const std::string& amount_text, gift_claim_callback callback,
                  const gift_day_record* record);

    // The parts, null when the cell's content lacks them.
    engine::GameObject* part(int index) const;
    engine::GameObject* waiting_group() const;
    engine::GameObject* available_group() const;
    engine::GameObject* tomorrow_txt() const;
    engine::GameObject* get_btn() const;
    engine::Text* unit_txt() const;
};

}  // namespace game
