/*
 * Builds the daily gift popup as a tree of UI objects and registers the builder under the path
 * that daily_reward_v2 holds. The root dims the screen and carries the popup component, which is
 * handed the panel, the card container and the lower countdown. Each card stacks its states in the
 * same place, and the active flags set here choose the starting look: locked, with the claim part,
 * the received part and the countdowns hidden. Sibling order matters, because later shapes cover
 * earlier ones.
 */
#include "content/rewards/GiftContent.h"

#include <string>

#include "content/common/Templates.h"
#include "content/common/UiKit.h"
#include "content/ui/RewardKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/daily_reward_v2.h"
#include "game/rewards/gift_item.h"
#include "game/rewards/tomorrow_wait.h"
#include "game/ui/back_android.h"

namespace content {

namespace {

using namespace ui::builder_names;

const Color kCard = Color::rgb(44, 52, 70);
const Color kGlow = Color::rgb(64, 78, 110);
const Color kGlowCore = Color::rgb(88, 106, 148);
const Color kPill = Color::rgb(14, 16, 22);
const Color kLock = Color::rgb(150, 158, 172);
const Color kReceivedTint{ui::kGreen.r, ui::kGreen.g, ui::kGreen.b, 0.18f};  // a green wash
const Color kCountdown = Color::rgb(255, 222, 120);

const ui::TextLook kOneLine{false};

constexpr Vec2 kCardSize{196, 300};
// Distance between card centres, not the space between cards: 214 less the card width of 196
// leaves 18 clear.
constexpr float kCardGap = 214;
constexpr float kBoxY = 22;
// Measured from the card's centre: a pill 56 high spans -128 to -72, which stays 22 above the
// card's lower edge at -150.
constexpr float kBottomY = -100;
constexpr Vec2 kPillSize{164, 56};

// A small padlock.
void padlock(Transform* parent, Vec2 pos, float size) {
    GameObject* root = placed("padlock", parent, kCentre, {size, size}, pos);
    Transform* t = root->transform();
    // The shackle: a lock-coloured disc with a hole of the pill's colour, its lower half hidden by the body.
    shape("shackle", t, {size * 0.6f, size * 0.7f}, {0, size * 0.16f}, kLock, Image::Shape::Circle);
    // Painted, not cut out, so the padlock looks right only on a kPill background.
    shape("shackle_hole", t, {size * 0.36f, size * 0.46f}, {0, size * 0.16f}, kPill, Image::Shape::Circle);
    // Must follow the shackle shapes to cover them: the body reaches up to 0.10 of size, the
    // shackle from -0.19 to 0.51, so 0.41 stays visible.
    shape("body", t, {size * 0.84f, size * 0.56f}, {0, -size * 0.18f}, kLock, Image::Shape::RoundedRect,
          size * 0.1f);
    shape("keyhole", t, {size * 0.14f, size * 0.14f}, {0, -size * 0.16f}, kPill, Image::Shape::Circle);
}

// A countdown label on its pill: the text that tomorrow_wait writes into, with a caption above it.
GameObject* countdown(Transform* parent, Vec2 size, Vec2 pos, int font, const std::string& caption) {
    GameObject* g = placed("tomorrow_txt", parent, kCentre, size, pos);
    add_image(g, kPill, Image::Shape::RoundedRect)->set_corner_radius(size.y * 0.5f);
    add_text(g, "0h 0m 0s", font, kCountdown, true, TextAnchor::MiddleCenter, kOneLine);
    // Text, pill and this component share one object, and the caption is its child, so one active
    // flag hides them all.
    g->add_component<game::tomorrow_wait>();
    // The offset follows the pill's height: for 56 the caption centres at 44 and its lower edge at
    // 31 clears the pill's top at 28.
    label("caption", g, {size.x + 80, 26}, {0, size.y * 0.5f + 16}, caption, 16, ui::kTextDim, true,
          TextAnchor::MiddleCenter, kOneLine);
    return g;
}

// One day card. Its children are found by position: 0 the title, 1 the not-yet-received part (waiting,
// then claim), 2 the received part.
GameObject* day_card(Transform* parent, int index, float x) {
    const int day = index + 1;
    GameObject* card = placed("day_" + std::to_string(day), parent, kCentre, kCardSize, {x, 0});
    add_image(card, kCard, Image::Shape::RoundedRect)->set_corner_radius(20);
    Transform* c = card->transform();

    // 0: the title.
    label("title_txt", c, {kCardSize.x - 16, 44}, {0, 118}, "DAY " + std::to_string(day), 28, ui::kTextLight,
          true, TextAnchor::MiddleCenter, kOneLine);

    // 1: not received yet.
    GameObject* pending = placed("no_receive_group", c, kCentre, kCardSize, {0, 0});
    Transform* p = pending->transform();
    {
        GameObject* waiting = placed("waiting_group", p, kCentre, kCardSize, {0, 0});
        Transform* w = waiting->transform();
        GameObject* locked = placed("locked", w, kCentre, kPillSize, {0, kBottomY});
        add_image(locked, kPill, Image::Shape::RoundedRect)->set_corner_radius(kPillSize.y * 0.5f);
        padlock(locked->transform(), {0, 0}, 34);
        // Same place and size as the locked pill, so only one of the two should show at a time.
        countdown(w, kPillSize, {0, kBottomY}, 20, "NEXT GIFT IN")->set_active(false);
    }
    {
        GameObject* available = placed("available_group", p, kCentre, kCardSize, {0, 0});
        Transform* a = available->transform();
        shape("glow", a, {172, 172}, {0, kBoxY}, kGlow, Image::Shape::Circle);
        shape("glow_core", a, {124, 124}, {0, kBoxY}, kGlowCore, Image::Shape::Circle);
        ui::button("get_btn", a, kPillSize, {0, kBottomY}, "CLAIM", {.face = ui::kGreen, .font = 28})
            ->add_shortcut(engine::Key::Return);
        available->set_active(false);
    }
    // Belongs to neither group, so the box stays when waiting gives way to claim. Coming after
    // both, it draws over the glow.
    gift_box_picture(p, {0, kBoxY}, 112);

    // 2: received.
    GameObject* received = placed("received_group", c, kCentre, kCardSize, {0, 0});
    Transform* r = received->transform();
    // Uses the card's size and corner radius of 20, so the wash ends exactly at the card's edge.
    shape("tint", r, kCardSize, {0, 0}, kReceivedTint, Image::Shape::RoundedRect, 20);
    Image* check = shape("check", r, {96, 96}, {0, kBoxY}, ui::kGreen, Image::Shape::Circle);
    label("mark", check->game_object(), {96, 96}, {0, 2}, "\xE2\x9C\x94", 56, Color::white(), false,
          TextAnchor::MiddleCenter, kOneLine);  // U+2714 heavy check mark
    shape("unit_pill", r, kPillSize, {0, kBottomY}, kPill, Image::Shape::RoundedRect, kPillSize.y * 0.5f);
    // The amount starts right of its icon.
    Text* unit = label("unit_txt", r, {104, 50}, {24, kBottomY}, "0", 28, ui::kTextLight, true,
                       TextAnchor::MiddleLeft, kOneLine);
    // The amount's icons: 0 coin, 1 gold. The fourth card picks one from its record; the others keep
    // their own kind.
    Transform* u = unit->transform();
    // Both icons are children of the amount and share one spot: -76 from the label's 24 is -52 on
    // the card, left of the text that starts at -28.
    GameObject* coin = coin_picture(u, "coin_icon", 34, {-76, 0});
    GameObject* gold = nugget_picture(u, "gold_icon", 36, {-76, 0});
    // Day 2 starts with the coin, days 1, 3 and 4 with the gold, so exactly one icon is active.
    const bool gold_day = day != 2;
    coin->set_active(!gold_day);
    gold->set_active(gold_day);
    received->set_active(false);

    // Added once all three parts are in place, so a lookup by position finds a complete card.
    card->add_component<game::gift_item>();
    return card;
}

GameObject* build_gift_gui() {
    GameObject* root = ui_object("gift_GUI", nullptr);
    rect(root)->stretch();
    add_image(root, kDim, Image::Shape::Rect, true);  // takes the clicks meant for what lies below

    GameObject* panel = placed("panel", root->transform(), kCentre, {940, 524}, {0, -4});
    add_image(panel, ui::kPopupEdge, Image::Shape::RoundedRect)->set_corner_radius(30);
    Transform* p = panel->transform();
    // Four units smaller than the panel on each side, with a radius smaller by the same four,
    // which leaves an even border.
    shape("face", p, {932, 516}, {0, 0}, ui::kPopupFace, Image::Shape::RoundedRect, 26);
    label("title", p, {700, 58}, {0, 214}, "DAILY GIFT", 44, ui::kTitle, true, TextAnchor::MiddleCenter,
          kOneLine);
    label("subtitle", p, {800, 30}, {0, 174}, "Come back every day for a new gift. Missed days cost nothing.",
          20, ui::kTextDim, false, TextAnchor::MiddleCenter, kOneLine);

    GameObject* container = placed("item_container", p, kCentre, {4 * kCardGap, kCardSize.y}, {0, -12});
    // Subtracting 1.5 centres the row: the cards sit at -321, -107, 107 and 321, and their outer
    // edges at 419 stay inside the face's 466.
    for (int i = 0; i < 4; ++i)
        day_card(container->transform(), i, (static_cast<float>(i) - 1.5f) * kCardGap);

    // The caption spans -194 to -168, just under the cards, which end at -162.
    GameObject* next = countdown(p, {260, 50}, {0, -222}, 26, "NEXT GIFT IN");
    next->set_active(false);

    engine::Button* close_button = ui::close_button(p);

    root->add_component<game::back_android>();
    auto* popup = root->add_component<game::daily_reward_v2>();
    popup->panel = panel;
    popup->item_container = container;
    // The cards' countdowns have the same object name, so this direct reference is what singles
    // out the popup's own.
    popup->tomorrow_txt = next;
    ui::close_on_click(close_button, popup);
    return root;
}

}  // namespace

// Passes the builder itself, not a built popup.
void register_gift_template() { register_prefab(game::daily_reward_v2::kTemplatePath, build_gift_gui); }

}  // namespace content
