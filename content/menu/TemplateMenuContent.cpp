/*
 * Builds the whole menu scene in code: a camera, one canvas and a set of full-screen pages, of
 * which only the main page starts visible. Each page carries a game component that does the work;
 * the builders here create the widgets, store them in that component's fields and connect the
 * clicks to its methods. Two routes lead to the upgrade page and its start button, one through the
 * map and vehicle pickers and one through the map and vehicle lists. Handlers hold a Ref to their
 * component and check it at each call. The scene and the music prefab have to be registered before
 * the menu is loaded.
 */
#include "content/menu/TemplateMenuContent.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "content/common/Templates.h"
#include "content/common/UiKit.h"
#include "content/menu/MenuIcons.h"
#include "content/race/MapTable.h"
#include "content/race/VehicleTable.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menu/CarSelect.h"
#include "game/menu/CurrentSelected.h"
#include "game/menu/ItemSelect.h"
#include "game/menu/LevelSelect.h"
#include "game/menu/MenuTools.h"
#include "game/menu/SettingsMenu.h"
#include "game/menu/Upgrade.h"
#include "game/menu/menu_store.h"

namespace content {

namespace {

using namespace ui::builder_names;

// Names the music prefab both where it is registered and where the menu loads it, so the two
// cannot drift apart.
constexpr const char* kMenuMusicPath = "menu/MenuMusic";

// ---- look ----
const Color kBackdrop = Color::rgb(24, 30, 42);
const Color kBand = Color::rgb(34, 42, 58);
const Color kCard = Color::rgb(46, 56, 76);
const Color kCardEdge = Color::rgb(70, 84, 110);
// Ground of the parts that are dragged or ticked: the list viewport, the slider tracks and the
// toggle boxes.
const Color kTrack = Color::rgb(20, 24, 34);

// ---- content values ----
const int kStartScore = 10000;
// One price for each vehicle, in table order. build_list reads prices[k] for every card, so a
// vehicle added to the table needs a price here too.
const std::vector<int> kVehiclePrices = {0, 5000, 15000, 40000, 90000};
// The same rule holds for the maps: at least as many prices as map_table has entries.
const std::vector<int> kMapPrices = {0, 3000, 8000, 16000, 30000, 50000, 80000, 120000};
// The four upgrade lists go to the Upgrade component as they are. Their lengths differ: six prices
// for engine and speed, five for suspension and fuel.
const std::vector<int> kEnginePrices = {400, 800, 1600, 3200, 6400, 12800};
const std::vector<int> kSpeedPrices = {300, 700, 1500, 3000, 6000, 12000};
const std::vector<int> kSuspensionPrices = {250, 600, 1200, 2500, 5000};
const std::vector<int> kFuelPrices = {200, 500, 1000, 2000, 4000};

// Takes the bare name of a clip: "ok" loads "vesk/sound/ok".
std::shared_ptr<engine::AudioClip> sound(const std::string& name) {
    return engine::Resources::load_asset<engine::AudioClip>("vesk/sound/" + name);
}

// The menu's buttons: the shared button with a shrink while held.
ui::ButtonStyle look(Color face, int font, Vec2 anchor = kCentre) {
    // Fields of ButtonStyle that are not named here keep their defaults; the ones that are named
    // have to stay in the order of their declaration.
    return {.face = face, .font = font, .anchor = anchor, .press = ui::Press::Shrink};
}

// The coin counter at the top right of a screen; returns its value label.
Text* coin_pill(GameObject* panel) {
    // The names "coins" and "value" are part of a contract: go() finds the label by the path
    // "coins/value" to redraw it when a page opens. Renaming either object would leave an old
    // amount on the screen without any error.
    GameObject* pill = placed("coins", panel, {1, 1}, {230, 52}, {-140, -44});
    add_image(pill, ui::kInset, Image::Shape::RoundedRect)->set_corner_radius(26);
    ui::coin("coin_icon", pill, {0, 0.5f}, 44, {28, 0});
    return ui::label("value", pill, {160, 44}, {22, 0}, "0", 26, ui::kCoinFace, true, TextAnchor::MiddleLeft);
}

// A padlock badge: the shackle ring over a rounded body with a keyhole.
GameObject* lock_badge(GameObject* parent, const std::string& name, float size, Vec2 pos) {
    // Every measure is a fraction of size, so the same badge serves the pickers at 110 and the
    // cards at 80. At 110 the ring reaches from about -14 to 41 and the body from -33 to 11; the
    // body is added later and hides the lower part of the ring, which leaves the shackle's arch.
    GameObject* lock = placed(name, parent, kCentre, {size, size}, pos);
    add_image(lock, Color::rgb(0, 0, 0, 120), Image::Shape::Circle);
    auto* shackle = ui::shape("shackle", lock, {size * 0.44f, size * 0.5f}, {0, size * 0.12f},
                              Color::rgb(214, 218, 228), Image::Shape::Ring);
    shackle->set_ring_thickness(size * 0.07f);
    ui::shape("body", lock, {size * 0.56f, size * 0.4f}, {0, -size * 0.1f}, ui::kGold,
              Image::Shape::RoundedRect, size * 0.07f);
    ui::shape("keyhole", lock, {size * 0.09f, size * 0.16f}, {0, -size * 0.1f}, Color::rgb(120, 80, 10),
              Image::Shape::RoundedRect, size * 0.04f);
    return lock;
}

// A full-screen menu page with its title band.
GameObject* page(GameObject* canvas, const std::string& name, const std::string& title) {
    // The page fills the canvas and is created active, so a builder that wants it closed at the
    // start has to switch it off itself, as all but the main page do. The band is 88 high and
    // hangs from the top edge, hence its centre at -44; the coin counter and the back button use
    // the same height to line up with it.
    GameObject* p = ui::ui_object(name, canvas);
    rect(p)->stretch();
    GameObject* band = placed("title_band", p, {0.5f, 1}, {1280, 88}, {0, -44});
    add_image(band, kBand);
    ui::label("title", band, {700, 60}, {0, 0}, title, 38, ui::kTextLight);
    return p;
}

// Goes from one page to another; the coin counter of the page it opens is redrawn, since a purchase on
// another page may have changed the coins.
std::function<void()> go(Ref<game::MenuTools> tools, Ref<GameObject> from, Ref<GameObject> to) {
    // The Refs are captured by value because the returned function outlives this call. Without the
    // tools object nothing happens, so the open page stays open.
    return [tools, from, to] {
        game::MenuTools* t = tools.get();
        if (!t) return;
        t->SetFalse(from.get());
        t->SetTrue(to.get());
        // A page without a coin counter, such as the settings, has no "coins/value" and is opened
        // without a redraw.
        if (GameObject* page = to.get())
            if (engine::Transform* coins = page->transform()->find("coins/value"))
                game::menu_store::show_coins(coins->game_object()->get_component<Text>());
    };
}

void back_button(GameObject* p, std::function<void()> on_click) {
    ui::button("back_btn", p, {150, 56}, {100, -44}, "\xE2\x97\x80 BACK", look(ui::kPlain, 22, {0, 1}),
               std::move(on_click));
}

// The move animation of a picker: a short pop of the centred picture, in two named states so that every
// move restarts it.
void add_pop_animator(GameObject* g, game::ItemSelect* picker) {
    // Next starts 18 to the right at 0.9 of the size, swings to -3 and 1.04 at 0.12 s, and rests
    // at 0 and 1 at 0.22 s, which is also the length of the state. Prev mirrors the signs of the
    // offsets, so the picture seems to arrive from the side it was on; keep the two in step when
    // tuning.
    auto* anim = g->add_component<engine::Animator>();
    anim->add_state({"Idle", 0.1f, false, {{0, {}, 0, 1}}});
    anim->add_state(
        {"Next", 0.22f, false, {{0, {18, 0}, 0, 0.9f}, {0.12f, {-3, 0}, 0, 1.04f}, {0.22f, {}, 0, 1}}});
    anim->add_state(
        {"Prev", 0.22f, false, {{0, {-18, 0}, 0, 0.9f}, {0.12f, {3, 0}, 0, 1.04f}, {0.22f, {}, 0, 1}}});
    picker->currentAnimator = anim;
}

// A picker page: the centred item between its neighbours, arrows, lock, price, Buy and Select.
GameObject* build_picker(GameObject* canvas, const std::string& name, const std::string& title,
                         game::item_type type, std::vector<std::shared_ptr<engine::ImageData>> icons,
                         std::vector<int> prices) {
    // Icons and prices are parallel lists: the same position in both means the same item. The
    // function returns the page rather than the component, so the caller fetches ItemSelect from
    // it to set the page that follows.
    GameObject* p = page(canvas, name, title);
    auto* picker = p->add_component<game::ItemSelect>();
    picker->itemType = type;
    picker->itemIcons = std::move(icons);
    picker->itemsPrice = std::move(prices);
    auto* audio = p->add_component<engine::AudioSource>();
    picker->audioSource = audio;
    picker->okClip = sound("ok");
    picker->errorClip = sound("error");
    picker->coinsTXT = coin_pill(p);

    // The neighbours are drawn at 0.62 of the icon size, about 198 by 124. Their slots, centred at
    // 345 to either side, reach from about 236 to 454, which clears the frame's edge at 190 and
    // the arrow buttons that begin at 518.
    const float side_w = kIconWidth * 0.62f, side_h = kIconHeight * 0.62f;
    for (const char* side : {"prev", "next"}) {
        const float x = std::string(side) == "prev" ? -345.f : 345.f;
        GameObject* slot =
            placed(std::string(side) + "_slot", p, kCentre, {side_w + 20, side_h + 20}, {x, 50});
        // The group fades the slot together with the picture inside it, so the neighbours stand
        // back behind the centred item.
        slot->add_component<engine::CanvasGroup>()->set_alpha(0.5f);
        add_image(slot, kCard, Image::Shape::RoundedRect)->set_corner_radius(16);
        GameObject* img = placed(std::string(side) + "_img", slot, kCentre, {side_w, side_h}, {0, 0});
        Image* image = add_image(img, Color::white());
        image->set_preserve_aspect(true);
        (std::string(side) == "prev" ? picker->prevItemImage : picker->nextItemImage) = image;
    }
    GameObject* frame = placed("frame", p, kCentre, {kIconWidth + 60.f, kIconHeight + 50.f}, {0, 50});
    add_image(frame, kCardEdge, Image::Shape::RoundedRect)->set_corner_radius(24);
    // The inner plate is 12 smaller than the frame both ways, so 6 of the edge colour shows all
    // round as a border.
    ui::shape("inner", frame, {kIconWidth + 48.f, kIconHeight + 38.f}, {0, 0}, kCard,
              Image::Shape::RoundedRect, 20);
    GameObject* current = placed("current_img", frame, kCentre, {kIconWidth, kIconHeight}, {0, 0});
    Image* current_image = add_image(current, Color::white());
    current_image->set_preserve_aspect(true);
    picker->currentItemImage = current_image;
    // The animator sits on the picture alone, so the frame and the padlock, which is a child of
    // the frame, keep still during a move. The padlock is added after the picture in order to lie
    // over it.
    add_pop_animator(current, picker);
    picker->lockIcon = lock_badge(frame, "lock", 110, {0, 0});

    // One Ref serves all four buttons below; each handler copies it and does nothing once it
    // yields no picker.
    Ref<game::ItemSelect> self(picker);
    ui::button("prev_btn", p, {84, 84}, {-560, 50}, "\xE2\x97\x80", look(ui::kOrange, 34), [self] {
        if (auto* s = self.get()) s->PrevCar();
    });
    ui::button("next_btn", p, {84, 84}, {560, 50}, "\xE2\x96\xB6", look(ui::kOrange, 34), [self] {
        if (auto* s = self.get()) s->NextCar();
    });

    GameObject* price = placed("price", p, kCentre, {260, 56}, {0, -150});
    add_image(price, ui::kInset, Image::Shape::RoundedRect)->set_corner_radius(28);
    ui::coin("coin_icon", price, {0, 0.5f}, 40, {30, 0});
    picker->CurentValue =
        ui::label("value", price, {180, 48}, {20, 0}, "0", 28, ui::kCoinFace, true, TextAnchor::MiddleLeft);

    ui::button("buy_btn", p, {220, 70}, {-130, -240}, "BUY", look(ui::kGreen, 30), [self] {
        if (auto* s = self.get()) s->Buy();
    });
    ui::button("select_btn", p, {220, 70}, {130, -240}, "SELECT", look(ui::kOrange, 30), [self] {
        if (auto* s = self.get()) s->SelectCurrent();
    });
    // Closed until the main page or the picker before it opens this page.
    p->set_active(false);
    return p;
}

// One card of a list page: picture, name, price, lock and its own buy button.
struct Card {
    // Plain pointers into the object tree, handed back so that build_list can wire the card up;
    // the struct owns nothing.
    GameObject* root;
    GameObject* lock;
    Text* price;
};

Card build_card(GameObject* content, int k, float x, const std::string& name,
                std::shared_ptr<engine::ImageData> icon, int price, std::function<void()> on_buy) {
    // x is measured from the left edge of the content to the middle of the card, because the card
    // is anchored at the content's left side.
    Card c{};
    c.root = placed("item_" + std::to_string(k), content, {0, 0.5f}, {300, 330}, {x, 0});
    add_image(c.root, kCard, Image::Shape::RoundedRect)->set_corner_radius(20);
    GameObject* pic = placed("icon", c.root, {0.5f, 1}, {256, 160}, {0, -92});
    add_image(pic, Color::white())->set_sprite(std::move(icon));
    rect(pic)->set_pivot({0.5f, 0.5f});
    ui::label("name", c.root, {280, 36}, {0, -30}, name, 24, ui::kTextLight);
    GameObject* cost = placed("price", c.root, kCentre, {200, 36}, {0, -68});
    ui::coin("coin_icon", cost, {0, 0.5f}, 30, {24, 0});
    c.price = ui::label("value", cost, {150, 34}, {18, 0}, std::to_string(price), 22, ui::kCoinFace, true,
                        TextAnchor::MiddleLeft);
    // The padlock is a child of the picture, so it covers the picture and leaves the name, the
    // price and the buy button free.
    c.lock = lock_badge(pic, "lock", 80, {0, 0});
    ui::button("buy_btn", c.root, {180, 52}, {0, 36}, "BUY", look(ui::kGreen, 24, {0.5f, 0}),
               std::move(on_buy));
    return c;
}

// A list page: the cards side by side in a scroll view that is dragged sideways; the card nearest the
// centre is the one Select takes.
template <class List>
List* build_list(GameObject* canvas, const std::string& name, const std::string& title,
                 const std::vector<std::string>& names,
                 const std::vector<std::shared_ptr<engine::ImageData>>& icons,
                 const std::vector<int>& prices) {
    // List can be any component that has priceList, CoinsTXT, currentMenu, locks and levelTexts,
    // and the methods Buy(index) and Select(). names, icons and prices go by the same position,
    // and names must hold at least one entry, since size() - 1 is unsigned.
    GameObject* p = page(canvas, name, title);
    auto* list = p->add_component<List>();
    list->priceList = prices;
    list->CoinsTXT = coin_pill(p);
    list->currentMenu = p;

    const float view_w = 1180, step = 340, card_w = 300;
    GameObject* view = placed("viewport", p, kCentre, {view_w, 360}, {0, 30});
    // The viewport's own image takes the pointer, so a drag can also begin in the gaps between the
    // cards; the mask below cuts off the cards that reach past its edges.
    add_image(view, kTrack, Image::Shape::RoundedRect, true)->set_corner_radius(24);
    view->add_component<engine::RectMask2D>();
    // The centre mark belongs to the viewport and not to the content, so it stays put while the
    // cards move past it.
    GameObject* centre = placed("centre", view, kCentre, {2, 2}, {0, 0});
    // The padding lets the first and the last card reach the middle: (1180 - 300) / 2 = 440, so
    // card 0 is centred at 440 + 150 = 590, half the viewport. With 5 cards the content is 880 +
    // 300 + 1360 = 2540 wide and scrolls by up to 1360; card 4 at 1950 then also stands at 590.
    const float pad = (view_w - card_w) / 2;
    const float content_w = 2 * pad + card_w + step * static_cast<float>(names.size() - 1);
    GameObject* content = placed("content", view, {0, 0.5f}, {content_w, 340}, {0, 0}, {0, 0.5f});
    view->add_component<engine::ScrollRect>()->set_content(rect(content));

    Ref<List> self(list);
    for (size_t k = 0; k < names.size(); ++k) {
        // The handler gets its own copy of the index, as k changes with the loop.
        const int index = static_cast<int>(k);
        Card card = build_card(content, index, pad + card_w / 2 + step * static_cast<float>(k), names[k],
                               icons[k], prices[k], [self, index] {
                                   if (auto* l = self.get()) l->Buy(index);
                               });
        // Each card carries a marker that knows its index, the fixed centre mark and the list it
        // belongs to, which is what is needed to tell the card nearest the middle.
        auto* marker = card.root->add_component<game::CurrentSelected>();
        marker->id = index;
        marker->centerPoint = centre->transform();
        // The choice is made at compile time. For a LevelSelect list the first branch is
        // discarded, so its pointer is not assigned to the field meant for CarSelect; a plain if
        // would not compile.
        if constexpr (std::is_same_v<List, game::CarSelect>)
            marker->carSelect = list;
        else
            marker->levelSelect = list;
        // Both lists grow in card order, so position k in them is the card whose button calls
        // Buy(k).
        list->locks.emplace_back(card.lock);
        list->levelTexts.emplace_back(card.price);
    }
    ui::label("hint", p, {700, 30}, {0, -175}, "Drag the row: the card in the middle is the one selected", 20,
              ui::kTextDim, false);
    ui::button("select_btn", p, {240, 70}, {0, -250}, "SELECT", look(ui::kOrange, 30), [self] {
        if (auto* l = self.get()) l->Select();
    });
    p->set_active(false);
    // The component is returned, not the page: the caller still has to set nextMenu and reaches
    // the page through game_object().
    return list;
}

// An upgrade row: the slot's name, its level, its price and the buy button.
void upgrade_row(GameObject* p, const std::string& name, const std::string& title, float y,
                 engine::Ref<Text>& level, engine::Ref<Text>& price, std::function<void()> on_buy) {
    // level and price are references to fields of the Upgrade component: assigning them here is
    // what connects the row's labels to it. The texts set below are only there until that
    // component writes its own.
    GameObject* row = placed(name, p, kCentre, {820, 78}, {0, y});
    add_image(row, kCard, Image::Shape::RoundedRect)->set_corner_radius(18);
    ui::label("name", row, {220, 50}, {-270, 0}, title, 28, ui::kTextLight, true, TextAnchor::MiddleLeft);
    level = ui::label("level", row, {200, 50}, {-40, 0}, "Level: 0 / 0", 24, ui::kTextDim, false,
                      TextAnchor::MiddleLeft);
    price =
        ui::label("price", row, {160, 50}, {150, 0}, "0 $", 26, ui::kCoinFace, true, TextAnchor::MiddleRight);
    ui::button("buy_btn", row, {130, 56}, {-80, 0}, "BUY", look(ui::kGreen, 24, {1, 0.5f}),
               std::move(on_buy));
}

// Needs the loading overlay to exist already, since the component keeps a pointer to it.
GameObject* build_upgrades(GameObject* canvas, GameObject* loading) {
    GameObject* p = page(canvas, "UpgradeMenu", "UPGRADES");
    auto* up = p->add_component<game::Upgrade>();
    up->enginePrice = kEnginePrices;
    up->speedPrice = kSpeedPrices;
    up->suspensionPrice = kSuspensionPrices;
    up->fuelPrice = kFuelPrices;
    up->audioSource = p->add_component<engine::AudioSource>();
    up->Buy = sound("buy");
    up->Caution = sound("caution");
    up->CoinsTXT = coin_pill(p);
    up->Loading = loading;
    Ref<game::Upgrade> self(up);
    // The rows are 78 high and 88 apart (170, 82, -6, -94), which leaves a gap of 10 between them.
    upgrade_row(p, "engine_row", "ENGINE", 170, up->TorqueTXT, up->priceTorqueTXT, [self] {
        if (auto* u = self.get()) u->EngineUpgrade();
    });
    upgrade_row(p, "speed_row", "SPEED", 82, up->SpeedTXT, up->priceSpeedTXT, [self] {
        if (auto* u = self.get()) u->SpeedUpgrade();
    });
    upgrade_row(p, "suspension_row", "SUSPENSION", -6, up->SuspensionTXT, up->priceSuspensionTXT, [self] {
        if (auto* u = self.get()) u->SuspensionUpgrade();
    });
    upgrade_row(p, "fuel_row", "FUEL", -94, up->FuelTXT, up->priceFuelTXT, [self] {
        if (auto* u = self.get()) u->FuelUpgrade();
    });

    // The assistance switch: a box with a check mark and its caption.
    GameObject* assist = placed("assist_toggle", p, kCentre, {56, 56}, {-380, -190});
    add_image(assist, kTrack, Image::Shape::RoundedRect, true)->set_corner_radius(12);
    auto* toggle = assist->add_component<engine::Toggle>();
    toggle->set_graphic(
        ui::shape("check", assist, {36, 36}, {0, 0}, ui::kGreen, Image::Shape::RoundedRect, 8));
    // The new value is dropped and SetControll is called without it; the toggle itself is handed
    // to the component as ControllAsist.
    toggle->on_value_changed().add_listener([self](bool) {
        if (auto* u = self.get()) u->SetControll();
    });
    up->ControllAsist = toggle;
    ui::label("assist_label", p, {360, 40}, {-150, -190}, "Driving assistance", 24, ui::kTextLight, false,
              TextAnchor::MiddleLeft);

    ui::button("start_btn", p, {260, 80}, {280, -250}, "START \xE2\x96\xB6", look(ui::kOrange, 34), [self] {
        if (auto* u = self.get()) u->StartGame();
    });
    p->set_active(false);
    return p;
}

// A labelled slider row of the settings page.
engine::Slider* slider_row(GameObject* p, const std::string& name, const std::string& caption, float y) {
    ui::label(name + "_label", p, {260, 40}, {-300, y}, caption, 26, ui::kTextLight, true,
              TextAnchor::MiddleLeft);
    GameObject* track = placed(name, p, kCentre, {420, 22}, {110, y});
    add_image(track, kTrack, Image::Shape::RoundedRect, true)->set_corner_radius(11);
    auto* slider = track->add_component<engine::Slider>();
    GameObject* fill = ui::ui_object("fill", track);
    // With a size delta of 0 the fill is exactly as large as its anchors span, here the left half
    // of the track, or 210 of 420. The handle is 38 high on a track of 22, so it stands out by 8
    // above and below.
    rect(fill)->set_anchors({0, 0}, {0.5f, 1});
    rect(fill)->set_size_delta({0, 0});
    add_image(fill, ui::kGold, Image::Shape::RoundedRect)->set_corner_radius(11);
    GameObject* handle = ui::ui_object("handle", track);
    rect(handle)->set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect(handle)->set_size_delta({38, 38});
    add_image(handle, Color::white(), Image::Shape::Circle);
    slider->set_fill_rect(rect(fill));
    slider->set_handle_rect(rect(handle));
    return slider;
}

// The box alone takes the pointer, not the caption beside it. The caller stores the toggle and
// adds the listener, as with slider_row.
engine::Toggle* toggle_row(GameObject* p, const std::string& name, const std::string& caption, float y) {
    ui::label(name + "_label", p, {260, 40}, {-300, y}, caption, 26, ui::kTextLight, true,
              TextAnchor::MiddleLeft);
    GameObject* box = placed(name, p, kCentre, {56, 56}, {-72, y});
    add_image(box, kTrack, Image::Shape::RoundedRect, true)->set_corner_radius(12);
    auto* toggle = box->add_component<engine::Toggle>();
    toggle->set_graphic(ui::shape("check", box, {36, 36}, {0, 0}, ui::kGreen, Image::Shape::RoundedRect, 8));
    return toggle;
}

// Each widget is stored in its field of SettingsMenu before its listener is added. The listeners
// pass no value on, so the component has only these fields to read the new setting from.
GameObject* build_settings(GameObject* canvas) {
    GameObject* p = page(canvas, "SettingsMenu", "SETTINGS");
    auto* s = p->add_component<game::SettingsMenu>();
    Ref<game::SettingsMenu> self(s);
    s->engineVolume = slider_row(p, "sound_slider", "Sound", 190);
    s->engineVolume->on_value_changed().add_listener([self](float) {
        if (auto* m = self.get()) m->SetEngineVolume();
    });
    s->musicVolume = slider_row(p, "music_slider", "Music", 120);
    s->musicVolume->on_value_changed().add_listener([self](float) {
        if (auto* m = self.get()) m->SetMusicVolume();
    });
    s->showDistance = toggle_row(p, "distance_toggle", "Show distance", 45);
    s->showDistance->on_value_changed().add_listener([self](bool) {
        if (auto* m = self.get()) m->SetShowDistance();
    });
    s->coinAudio = toggle_row(p, "coin_toggle", "Coin sound", -25);
    s->coinAudio->on_value_changed().add_listener([self](bool) {
        if (auto* m = self.get()) m->SetCoinAudio();
    });

    struct Choice {
        const char* name;
        const char* text;
        // What the setter receives, which is not the position in the row: the quality buttons pass
        // 0, 3 and 5.
        int value;
    };
    const Choice resolutions[] = {{"res_500", "500", 0}, {"res_720", "720P", 1}, {"res_1080", "1080P", 2}};
    const Choice qualities[] = {
        {"quality_low", "Low", 0}, {"quality_medium", "Medium", 3}, {"quality_high", "High", 5}};
    ui::label("resolution_label", p, {260, 40}, {-300, -105}, "Resolution", 26, ui::kTextLight, true,
              TextAnchor::MiddleLeft);
    // The two value labels start empty; their text is left to the component.
    s->currentResolution = ui::label("resolution_value", p, {140, 40}, {-72, -105}, "", 26, ui::kGold);
    ui::label("quality_label", p, {260, 40}, {-300, -185}, "Quality", 26, ui::kTextLight, true,
              TextAnchor::MiddleLeft);
    s->currentQuality = ui::label("quality_value", p, {140, 40}, {-72, -185}, "", 26, ui::kGold);
    // One pass builds a column with a resolution button above a quality button, at x = 70, 220 and
    // 370, so both arrays must keep three entries.
    for (int i = 0; i < 3; ++i) {
        const float x = 70.f + 150.f * static_cast<float>(i);
        // Copied into locals because the arrays and i are gone by the time a button is clicked.
        const int r = resolutions[i].value, q = qualities[i].value;
        ui::button(resolutions[i].name, p, {136, 56}, {x, -105}, resolutions[i].text, look(ui::kPlain, 22),
                   [self, r] {
                       if (auto* m = self.get()) m->SetResolution(r);
                   });
        ui::button(qualities[i].name, p, {136, 56}, {x, -185}, qualities[i].text, look(ui::kPlain, 22),
                   [self, q] {
                       if (auto* m = self.get()) m->SetQualityLevel(q);
                   });
    }
    p->set_active(false);
    return p;
}

GameObject* build_loading(GameObject* canvas) {
    GameObject* l = ui::ui_object("Loading", canvas);
    rect(l)->stretch();
    // The image takes the pointer, so while the overlay shows, clicks do not reach the page
    // beneath it.
    add_image(l, Color::rgb(8, 10, 16, 230), Image::Shape::Rect, true);
    ui::label("txt", l, {600, 80}, {0, 0}, "LOADING\xE2\x80\xA6", 44, ui::kTextLight);
    l->set_active(false);
    return l;
}

// Builder for the music prefab. The clip is set to loop and to start by itself, so whoever creates
// the object need not call play.
GameObject* build_menu_music() {
    GameObject* root = GameObject::create("MenuMusic");
    auto* music = root->add_component<engine::AudioSource>();
    music->set_clip(sound("mainMusic"));
    music->set_loop(true);
    music->set_volume(0.5f);
    music->set_play_on_awake(true);
    return root;
}

// The order of construction matters: the overlay comes before the upgrade page that keeps it, and
// every page comes before the links and buttons that point to it.
void build_template_menu() {
    GameObject* cam = GameObject::create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform()->set_position({0, 0, -10});
    cam->add_component<engine::Camera>()->set_background_color(kBackdrop);

    GameObject* tools_obj = GameObject::create("MenuTools");
    auto* tools = tools_obj->add_component<game::MenuTools>();
    tools->startScore = kStartScore;
    // Loads the prefab registered under this path and leaves it to MenuTools; no music object is
    // created here.
    tools->manuMusic = engine::Resources::load(prefab_path(kMenuMusicPath));
    Ref<game::MenuTools> tools_ref(tools);

    GameObject* canvas = GameObject::create("Canvas");
    canvas->add_component<engine::Canvas>();
    canvas->add_component<engine::RectTransform>();

    // The pictures are drawn once per process: the game's vehicles and maps do not change.
    static const std::vector<std::shared_ptr<engine::ImageData>> car_icons = [] {
        std::vector<std::shared_ptr<engine::ImageData>> v;
        for (const VehicleSpec& spec : vehicle_table()) v.push_back(vehicle_icon(spec));
        return v;
    }();
    // The pages get copies of the vector but share the images, since only the shared pointers are
    // copied.
    static const std::vector<std::shared_ptr<engine::ImageData>> map_icons = [] {
        std::vector<std::shared_ptr<engine::ImageData>> v;
        for (const MapSpec& spec : map_table()) v.push_back(map_icon(spec));
        return v;
    }();
    std::vector<std::string> car_names, map_names;
    // Captions count from 1 while prices, cards and Buy count from 0: "Vehicle 1" is index 0.
    for (size_t i = 0; i < vehicle_table().size(); ++i)
        car_names.push_back("Vehicle " + std::to_string(i + 1));
    for (const MapSpec& m : map_table()) map_names.push_back(m.title);

    // Main page: the coin counter and the way into every menu.
    GameObject* main = page(canvas, "MainMenu", "BRACKEN RUSH");
    tools->CoinsTXT = coin_pill(main);
    GameObject* hero = placed("hero", main, kCentre, {kIconWidth * 1.3f, kIconHeight * 1.3f}, {-300, 20});
    // front() requires at least one entry in the vehicle table.
    add_image(hero, Color::white())->set_sprite(car_icons.front());
    ui::label("subtitle", main, {500, 40}, {-300, -130}, "Pick a map, a vehicle and go", 24, ui::kTextDim,
              false);

    GameObject* loading = build_loading(canvas);
    GameObject* upgrades = build_upgrades(canvas, loading);
    GameObject* car_picker = build_picker(canvas, "CarPicker", "CHOOSE A VEHICLE", game::item_type::Car,
                                          car_icons, kVehiclePrices);
    GameObject* level_picker =
        build_picker(canvas, "LevelPicker", "CHOOSE A MAP", game::item_type::Level, map_icons, kMapPrices);
    // The first route: PLAY opens the map picker, which leads to the vehicle picker and then to
    // the upgrades. The links run backwards through the pages, so they are set once all three
    // exist.
    car_picker->get_component<game::ItemSelect>()->nextMen = upgrades;
    level_picker->get_component<game::ItemSelect>()->nextMen = car_picker;

    auto* cars =
        build_list<game::CarSelect>(canvas, "CarList", "VEHICLES", car_names, car_icons, kVehiclePrices);
    auto* levels =
        build_list<game::LevelSelect>(canvas, "LevelList", "MAPS", map_names, map_icons, kMapPrices);
    // The second route does the same with the lists: maps, then vehicles, then the same upgrade
    // page.
    cars->nextMenu = upgrades;
    levels->nextMenu = cars->game_object();
    GameObject* car_list = cars->game_object();
    GameObject* level_list = levels->game_object();
    GameObject* settings = build_settings(canvas);

    const float y0 = 150, dy = 78;
    struct Entry {
        const char* name;
        const char* text;
        GameObject* target;
        Color colour;
    };
    const Entry entries[] = {{"play_btn", "PLAY", level_picker, ui::kOrange},
                             {"vehicles_btn", "VEHICLES", car_list, ui::kGreen},
                             {"maps_btn", "MAPS", level_list, ui::kGreen},
                             {"settings_btn", "SETTINGS", settings, ui::kPlain}};
    float y = y0;
    // The buttons stand at 150, 72, -6 and -84. y has moved on once more when the loop ends, so
    // QUIT takes the next place at -162, and a new entry pushes it down by itself.
    for (const Entry& e : entries) {
        ui::button(e.name, main, {340, 66}, {300, y}, e.text, look(e.colour, 30),
                   go(tools_ref, main, e.target));
        y -= dy;
    }
    ui::button("quit_btn", main, {340, 66}, {300, y}, "QUIT", look(ui::kRed, 30), [tools_ref] {
        if (auto* t = tools_ref.get()) t->Exit();
    });

    // Every page leads back to the main page. The upgrade page reads the chosen vehicle once, when it
    // first opens, so leaving it reloads the menu: the next visit opens a fresh page for the vehicle
    // chosen then.
    for (GameObject* p : {level_picker, car_picker, car_list, level_list, settings})
        back_button(p, go(tools_ref, p, main));
    // The scene is loaded again under its own name, which builds all pages anew and so ends on the
    // main page.
    back_button(upgrades, [tools_ref] {
        if (game::MenuTools* t = tools_ref.get()) t->LoadLevel(engine::SceneManager::active_scene_name());
    });
    // The loading overlay covers every page.
    loading->transform()->set_as_last_sibling();
}

}  // namespace

// Only registers the two builders; the menu itself is built when the scene is loaded. This has to
// run first, as build_template_menu loads the music by the path registered here.
void register_template_menu() {
    register_prefab(kMenuMusicPath, build_menu_music);
    engine::Engine::register_scene("TemplateMenu", build_template_menu);
}

}  // namespace content
