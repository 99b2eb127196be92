#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/pref_keys.h"
#include "game/menu/item_type.h"

namespace engine {
class AudioClip;
class AudioSource;
class Animator;
class GameObject;
class Image;
class Text;
struct ImageData;
}  // namespace engine

namespace game {

// A picker of the car-template menus: one item centred with its two neighbours beside it, arrows to move,
// a lock and a price for the centred item, and Buy and Select. It remembers its place under "CarID" or
// "LevelID".
class ItemSelect : public engine::Component {
    ENGINE_COMPONENT(ItemSelect)
public:
    // Set in the content.
    item_type itemType = item_type::Car;
    std::vector<std::shared_ptr<engine::ImageData>> itemIcons;  // one picture per item
    engine::Ref<engine::Image> currentItemImage;
    engine::Ref<engine::Image> prevItemImage;
    engine::Ref<engine::Image> nextItemImage;
    engine::Ref<engine::Animator> currentAnimator;  // states "Next" and "Prev"
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> okClip;
    std::shared_ptr<engine::AudioClip> errorClip;
    engine::Ref<engine::Text> CurentValue;  // the centred item's price
    engine::Ref<engine::Text> coinsTXT;
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<engine::GameObject> nextMen;  // the menu shown after a choice
    std::vector<int> itemsPrice;              // coins per item

    // State.
    int current_index = 0;
    bool animate_moves = false;
    bool anim_toggle = false;

    static constexpr float kMoveTransition = 0.003f;

    void start() override;

    // Moves one item on or back (nothing past either end).
    void NextCar();
    void PrevCar();
    // Chooses the centred item when it is unlocked, otherwise plays the refusal.
    void SelectCurrent();
    // Buys the centred item when it is locked and the coins suffice.
    void Buy();

    // "CarID" or "LevelID".
    const prefs::key<int>& index_key() const;
    // "Car" or "Level" followed by the index.
    prefs::made_key<int> item_key(int index) const;

private:
    void play_move();
    void play(const std::shared_ptr<engine::AudioClip>& clip);
    void show_icon(engine::Image* image, int index);
    static void hide_icon(engine::Image* image);
    void show_item_state();
    void draw_after_next();
    void draw_after_prev();
};

}  // namespace game
