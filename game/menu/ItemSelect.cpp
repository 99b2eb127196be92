/*
 * Moves a current index through the item list, redraws the centre and neighbour pictures around it
 * and stores the index after each redraw. The stored index is brought into range at start, and
 * both arrow handlers stop at the ends, so the drawing code works from a valid position whenever
 * the list has items. Lock state and purchases go through menu_store, which keeps one flag per
 * item. Browsing and choosing are stored under separate keys: the arrows write the place in the
 * list, and only SelectCurrent writes the selected item.
 */
#include "game/menu/ItemSelect.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/menu_store.h"

namespace game {

const prefs::key<int>& ItemSelect::index_key() const {
    return itemType == item_type::Car ? prefs::car_id : prefs::level_id;
}

// Picks the key family by type, then numbers it: index 2 gives "Car2" for cars and "Level2" for
// levels.
prefs::made_key<int> ItemSelect::item_key(int index) const {
    return (itemType == item_type::Car ? prefs::car_unlocked : prefs::level_unlocked)(index);
}

void ItemSelect::start() {
    menu_store::show_coins(coinsTXT.get());
    const int count = static_cast<int>(itemIcons.size());
    current_index = prefs::get(index_key());
    // With 5 items a stored 7 becomes 4 and a stored -1 becomes 0. An empty list accepts 0 without
    // a warning, because the upper bound is at least 1.
    if (current_index < 0 || current_index >= std::max(count, 1)) {
        const int clamped = std::clamp(current_index, 0, std::max(count - 1, 0));
        engine::Log::warning("ItemSelect: stored " + std::string(index_key().name) + " " +
                             std::to_string(current_index) + " is outside the " + std::to_string(count) +
                             " items; showing " + std::to_string(clamped));
        current_index = clamped;
    }
    show_icon(currentItemImage.get(), current_index);
    // One step away and back draws both neighbours (without the move animation: not started yet).
    if (current_index != 0) {
        // A nonzero index after clamping means an item exists before it, so this pair ends where
        // it began. Each draw also writes the index back, which replaces an out-of-range stored
        // value with the clamped one.
        PrevCar();
        NextCar();
    } else {
        NextCar();
        PrevCar();
    }
    // Must follow the two steps above, since play_move returns early while this is false.
    animate_moves = true;
    show_item_state();
}

void ItemSelect::NextCar() {
    if (current_index < static_cast<int>(itemIcons.size()) - 1) {
        ++current_index;
        play_move();
        play(okClip);
    }
    // Runs even when the index did not move, so a press at the last item simply redraws the same
    // state.
    draw_after_next();
}

void ItemSelect::PrevCar() {
    if (current_index > 0) {
        --current_index;
        play_move();
        play(okClip);
    }
    draw_after_prev();
}

void ItemSelect::draw_after_next() {
    show_icon(currentItemImage.get(), current_index);
    const bool last = current_index >= static_cast<int>(itemIcons.size()) - 1;
    if (!last) {
        // show_icon changes only the sprite, so an image that hide_icon made clear needs white
        // again to be seen.
        if (engine::Image* prev = prevItemImage.get()) prev->set_color(engine::Color::white());
        show_icon(nextItemImage.get(), current_index + 1);
    } else {
        hide_icon(nextItemImage.get());
    }
    show_icon(prevItemImage.get(), current_index - 1);
    prefs::set(index_key(), current_index);
    show_item_state();
}

void ItemSelect::draw_after_prev() {
    show_icon(currentItemImage.get(), current_index);
    if (current_index < 1) {
        hide_icon(prevItemImage.get());
    } else {
        if (engine::Image* next = nextItemImage.get()) next->set_color(engine::Color::white());
        show_icon(prevItemImage.get(), current_index - 1);
    }
    show_icon(nextItemImage.get(), current_index + 1);
    prefs::set(index_key(), current_index);
    show_item_state();
}

void ItemSelect::SelectCurrent() {
    // A locked item leaves the menus and the stored selection untouched.
    if (!menu_store::is_unlocked(item_key(current_index))) {
        play(errorClip);
        return;
    }
    game_object()->set_active(false);
    if (engine::GameObject* next = nextMen.get()) next->set_active(true);
    prefs::set(itemType == item_type::Level ? prefs::selected_level : prefs::selected_car, current_index);
}

void ItemSelect::Buy() {
    const prefs::made_key<int> key = item_key(current_index);
    // Checked before paying, so pressing Buy again on an owned item takes no coins.
    if (menu_store::is_unlocked(key)) return;
    // itemsPrice may be shorter than itemIcons; an item without a price cannot be bought.
    if (current_index < 0 || current_index >= static_cast<int>(itemsPrice.size())) {
        engine::Log::warning("ItemSelect: item " + std::to_string(current_index) + " has no price");
        return;
    }
    // The flag is written only after the payment succeeds, so a short wallet leaves the item
    // locked.
    if (!menu_store::pay(itemsPrice[static_cast<size_t>(current_index)])) return;
    menu_store::unlock(key);
    if (engine::GameObject* lock = lockIcon.get()) lock->set_active(false);
    menu_store::show_coins(coinsTXT.get());
}

// The state alternates per move, whatever the direction: two steps forward play "Next" and then
// "Prev".
void ItemSelect::play_move() {
    if (!animate_moves) return;
    if (engine::Animator* a = currentAnimator.get())
        a->cross_fade(anim_toggle ? "Prev" : "Next", kMoveTransition);
    anim_toggle = !anim_toggle;
}

void ItemSelect::play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (engine::AudioSource* s = audioSource.get(); s && clip) s->play_one_shot(clip);
}

void ItemSelect::show_icon(engine::Image* image, int index) {
    if (!image) return;
    // Callers pass current_index - 1 and + 1 unchecked; this test turns -1 or the item count into
    // an empty image.
    if (index < 0 || index >= static_cast<int>(itemIcons.size())) {
        // A neighbour past either end: nothing to show.
        hide_icon(image);
        return;
    }
    image->set_sprite(itemIcons[static_cast<size_t>(index)]);
}

void ItemSelect::hide_icon(engine::Image* image) {
    if (!image) return;
    image->set_sprite(nullptr);
    image->set_color(engine::Color::clear());
}

// The price is written for unlocked items too. When the index has no price, the label keeps its
// previous text.
void ItemSelect::show_item_state() {
    if (engine::GameObject* lock = lockIcon.get())
        lock->set_active(!menu_store::is_unlocked(item_key(current_index)));
    engine::Text* price = CurentValue.get();
    if (!price) return;
    if (current_index >= 0 && current_index < static_cast<int>(itemsPrice.size()))
        price->set_text(std::to_string(itemsPrice[static_cast<size_t>(current_index)]));
    else
        engine::Log::warning("ItemSelect: item " + std::to_string(current_index) + " has no price to show");
}

}  // namespace game
