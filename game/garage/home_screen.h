#pragma once

namespace engine {
class GameObject;
}

namespace game {

// What the home's panels and services ask of the home screen, without including it: home_GUI is the one
// implementation and includes the panels it drives, so they can reach it without a loop of includes.
// current() is the home screen of the loaded scene (home_GUI::Instance), or null.
class home_screen {
public:
    static home_screen* current();

    // The object the home screen sits on, with its companions HomeManager and ui_helper.
    virtual engine::GameObject* screen_object() const = 0;
    // Redraws the level text, the badges and the garage and map lists after a payment.
    virtual void refresh() = 0;
    // Draws the nitro row: stock, price or "MAX", the currency icon below the cap.
    virtual void show_NO2(bool visible) = 0;
    // Shows the gift button and redraws the gift badges.
    virtual void active_gift_btn() = 0;

protected:
    ~home_screen() = default;
};

}  // namespace game
