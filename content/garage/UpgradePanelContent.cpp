/*
 * Builds the upgrade panel that goes with the vehicle carousel: a card with four upgrade tiles and
 * a play button, plus a clipped note above each tile. The constant slot table drives it:
 * build_upgrade_panel walks the slots by index, and build_slot and build_info read the same entry
 * and store what they made in the UpgradeCar component. That index is also the upgrade type and
 * the argument of the click handlers, so table, component lists and numbered fields must keep one
 * order. Icons are drawn in code, shared by repeated calls, and painted when the panel first
 * shows.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/common/IconArt.h"
#include "content/common/LaterPictures.h"
#include "content/flow/HomeKit.h"
#include "content/garage/GaragePanels.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/UpgradeCar.h"
#include "game/race/rotation.h"
#include "game/ui/draw_layer.h"

namespace content::home {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::ImageData;
using engine::Vec2;
using icon::arc;
using icon::circle;
using icon::erased;
using icon::polygon;
using icon::stroke;

namespace {

// The sprites below give their shapes in literal pixels of a 96 by 96 canvas with y running down,
// so changing this number would crop or pad the drawings instead of scaling them.
constexpr int kIconSize = 96;
constexpr float kPi = 3.14159265f;

// ---- layout (panel coordinates, y up from the panel's centre) ----
constexpr Vec2 kCardSize{1180, 236};
constexpr Vec2 kCardPos{0, -134};
constexpr Vec2 kTileSize{196, 216};
// Tiles are 196 wide, so a step of 208 leaves gaps of 12. The four centres fall at -472, -264, -56
// and 152, and the last tile ends at 250, which leaves the card's right end for the play button.
constexpr float kTileStep = 208;
constexpr float kFirstTileX = -472;  // in the card
// An information panel moves between y 62 (below its window) and 216 (inside it), from an origin set so
// that the window's lower edge is the card's upper edge.
constexpr Vec2 kInfoSize{196, 130};
// A note is 130 high, so it reaches 65 above its centre. At y 62 its top is at 127, below the
// window's edge at 136; at y 216 it spans 151 to 281, inside the window's 136 to 282. A change to
// the note's height or its travel has to keep both ends true.
constexpr float kInfoWindowBottom = 136;  // above the origin: panels up to y 69 stay out of sight
constexpr float kInfoWindowHeight = 146;
constexpr float kCardTop = kCardPos.y + kCardSize.y / 2;

const Color kTile = Color::rgb(44, 50, 62);
const Color kIconDark = Color::rgb(36, 38, 44);
const Color kMetal = Color::rgb(176, 184, 196);
const Color kMetalDark = Color::rgb(110, 118, 132);

// ---- pictures ----

std::shared_ptr<ImageData> engine_sprite() {
    // The static keeps one image for the whole run, so repeated calls share it. The painting
    // function runs later than this call, which is why it captures nothing and makes its colours
    // inside; the other sprites follow the same pattern.
    static const std::shared_ptr<ImageData> made = later::picture(kIconSize, kIconSize, [] {
        const Color red = Color::rgb(214, 84, 60), dark = Color::rgb(150, 52, 38);
        std::vector<icon::Shape> s = {
            polygon({{18, 34}, {78, 34}, {78, 48}, {90, 48}, {90, 74}, {78, 74}, {78, 86}, {18, 86}}, red),
            polygon({{4, 46}, {18, 46}, {18, 74}, {4, 74}}, dark),
            polygon({{26, 18}, {70, 18}, {70, 34}, {26, 34}}, kMetal),
            polygon({{38, 6}, {58, 6}, {58, 18}, {38, 18}}, kMetalDark),
        };
        // Cooling fins across the block.
        for (float y : {46.f, 58.f, 70.f}) s.push_back(stroke({28, y}, {68, y}, 4, dark));
        return icon::paint(kIconSize, s);
    });
    return made;
}

// The tyre: a dark band with treads round a metal rim and hub.
std::shared_ptr<ImageData> tyre_sprite() {
    static const std::shared_ptr<ImageData> made = later::picture(kIconSize, kIconSize, [] {
        const Vec2 c{48, 48};
        std::vector<icon::Shape> s = {circle(c, 44, kIconDark)};
        // Sixteen short radial strokes, 22.5 degrees apart, run from radius 38 to 45 and so stick
        // out past the band's radius of 44, giving the tyre a knobbly edge.
        for (int k = 0; k < 16; ++k) {
            const float a = static_cast<float>(k) * 2 * kPi / 16;
            const Vec2 d{std::cos(a), std::sin(a)};
            s.push_back(stroke({c.x + d.x * 38, c.y + d.y * 38}, {c.x + d.x * 45, c.y + d.y * 45}, 6,
                               Color::rgb(62, 64, 72)));
        }
        // Shapes are painted in list order, so the rim has to follow the band and the bolts and
        // hub have to follow the rim, or they would be covered.
        s.push_back(circle(c, 24, kMetal));
        s.push_back(arc(c, 18, 24, 0, 360, kMetalDark));
        for (int k = 0; k < 5; ++k) {
            // The quarter turn back puts the first bolt at the top: k = 0 gives -90 degrees, which
            // is (48, 37) with y running down.
            const float a = static_cast<float>(k) * 2 * kPi / 5 - kPi / 2;
            s.push_back(circle({c.x + std::cos(a) * 11, c.y + std::sin(a) * 11}, 3, kMetalDark));
        }
        s.push_back(circle(c, 6, kMetalDark));
        return icon::paint(kIconSize, s);
    });
    return made;
}

// A coil spring between two mounts.
std::shared_ptr<ImageData> spring_sprite() {
    static const std::shared_ptr<ImageData> made = later::picture(kIconSize, kIconSize, [] {
        const Color purple = Color::rgb(170, 130, 236);
        std::vector<icon::Shape> s = {stroke({48, 8}, {48, 88}, 8, kMetalDark),
                                      polygon({{28, 6}, {68, 6}, {68, 16}, {28, 16}}, kMetal),
                                      polygon({{28, 80}, {68, 80}, {68, 90}, {28, 90}}, kMetal)};
        float y = 20;
        // Six slanted strokes start at y 20, 30 and so on to 70, each dropping 5 to the right. The
        // last ends at 75, just clear of the lower mount at 80, and all lie over the rod.
        for (int k = 0; k < 6; ++k, y += 10) s.push_back(stroke({26, y}, {70, y + 5}, 7, purple));
        return icon::paint(kIconSize, s);
    });
    return made;
}

// A fuel can with its handle and spout.
std::shared_ptr<ImageData> fuel_sprite() {
    static const std::shared_ptr<ImageData> made = later::picture(kIconSize, kIconSize, [] {
        const Color can = Color::rgb(232, 176, 40), dark = Color::rgb(168, 118, 20);
        return icon::paint(kIconSize,
                           {polygon({{22, 30}, {40, 12}, {74, 12}, {74, 88}, {22, 88}}, can),
                            erased(polygon({{48, 20}, {66, 20}, {66, 30}, {48, 30}}, {})),
                            stroke({14, 20}, {28, 8}, 7, kMetalDark), stroke({30, 46}, {66, 80}, 5, dark),
                            stroke({66, 46}, {30, 80}, 5, dark)});
    });
    return made;
}

std::shared_ptr<ImageData> coin_sprite() {
    static const std::shared_ptr<ImageData> made = later::picture(kIconSize, kIconSize, [] {
        const Color gold = Color::rgb(255, 198, 46), rim = Color::rgb(214, 150, 20);
        return icon::paint(kIconSize, {circle({48, 48}, 44, rim), circle({48, 48}, 36, gold),
                                       arc({48, 48}, 26, 31, 200, 340, Color::rgb(255, 232, 140)),
                                       polygon(icon::star_points({48, 50}, 20, 9), rim)});
    });
    return made;
}

std::shared_ptr<ImageData> video_sprite() {
    // Four corner circles of radius 12 and two crossing rectangles make one rounded box from (12,
    // 16) to (84, 80). They share one opaque red, so the overlaps do not show.
    static const std::shared_ptr<ImageData> made = later::picture(kIconSize, kIconSize, [] {
        const Color red = Color::rgb(226, 66, 58);
        return icon::paint(kIconSize,
                           {circle({24, 28}, 12, red), circle({72, 28}, 12, red), circle({24, 68}, 12, red),
                            circle({72, 68}, 12, red), polygon({{12, 28}, {84, 28}, {84, 68}, {12, 68}}, red),
                            polygon({{24, 16}, {72, 16}, {72, 80}, {24, 80}}, red),
                            polygon({{38, 30}, {64, 48}, {38, 66}}, Color::white())});
    });
    return made;
}

// The slot's frame: a ring of teeth, so that its turn shows. Drawn white; the level sets its alpha.
std::shared_ptr<ImageData> frame_sprite() {
    static const std::shared_ptr<ImageData> made = later::picture(kIconSize, kIconSize, [] {
        std::vector<icon::Shape> s = {arc({48, 48}, 40, 43, 0, 360, Color::white())};
        for (int k = 0; k < 12; ++k) {
            // Each tooth covers 15 of its 30 degrees, so teeth and gaps are equally wide. A plain
            // ring would look the same at every angle.
            const float from = static_cast<float>(k) * 30;
            s.push_back(arc({48, 48}, 43, 47, from, from + 15, Color::white()));
        }
        return icon::paint(kIconSize, s);
    });
    return made;
}

std::shared_ptr<ImageData> check_sprite() {
    static const std::shared_ptr<ImageData> made = later::picture(kIconSize, kIconSize, [] {
        return icon::paint(kIconSize, {circle({48, 48}, 44, ui::kGreen), stroke({26, 50}, {42, 66}, 11, {}),
                                       stroke({42, 66}, {72, 32}, 11, {})});
    });
    return made;
}

// ---- the four slots ----

struct Slot {
    const char* name;  // object names
    const char* title;
    const char* info;
    Color colour;
    // A function instead of an image, so this constant table can be set up at program start
    // without creating pictures; build_slot calls it when the tile is built.
    std::shared_ptr<ImageData> (*picture)();
};

// The order is fixed by its users: the index is cast to upgrade_type, passed to choose_and_upgrade
// and showInfo, and matched to the numbered fields. Wheels must stay at index 1, because
// build_slot gives that tile's picture the name the vehicle carousel looks for.
const Slot kSlots[game::UpgradeCar::kSlots] = {
    {"engine", "ENGINE", "More power: steeper climbs and a quicker start.", Color::rgb(214, 84, 60),
     engine_sprite},
    {"wheels", "WHEELS", "Grippier tyres and a higher top speed.", Color::rgb(70, 150, 240), tyre_sprite},
    {"suspension", "SUSPENSION", "Firmer control to keep the nose up in the air.", Color::rgb(150, 110, 220),
     spring_sprite},
    {"fuel", "FUEL", "A bigger tank that carries you further.", Color::rgb(240, 180, 40), fuel_sprite},
};

GameObject* picture(const std::string& name, ui::Parent parent, Vec2 size, Vec2 pos,
                    std::shared_ptr<ImageData> sprite) {
    GameObject* g = ui::placed(name, parent, ui::kCentre, size, pos);
    // The white tint leaves the sprite's own colours unchanged.
    ui::add_image(g, Color::white())->set_sprite(std::move(sprite));
    return g;
}

// The information panel of slot i, out of sight in its window above the card.
engine::Transform* build_info(GameObject* layer, int i, float x) {
    // The x is in panel coordinates, since the window hangs under the panel's layer and not under
    // the card. The returned transform is the note itself, whose position counts from the origin
    // object.
    const Slot& s = kSlots[i];
    GameObject* window = ui::placed(std::string("info_mask_") + s.name, layer, ui::kCentre,
                                    {kInfoSize.x, kInfoWindowHeight}, {x, kCardTop + kInfoWindowHeight / 2});
    // Clips the note to the window, so it seems to rise from behind the card's upper edge as it
    // moves up.
    window->add_component<engine::RectMask2D>();
    // With the card's top at -16 the window is centred at 57, and this offset of -209 puts the
    // origin at -152 in the panel. The window's lower edge is then exactly 136 above it.
    GameObject* origin =
        ui::placed("origin", window, ui::kCentre, {0, 0}, {0, -kInfoWindowBottom - kInfoWindowHeight / 2});
    // Starts far to the left, outside the window as well, so nothing shows until the note is moved
    // into its column.
    GameObject* info = ui::placed(std::string("info_") + s.name, origin, ui::kCentre, kInfoSize, {-2000, 0});
    ui::add_image(info, s.colour, Image::Shape::RoundedRect)->set_corner_radius(14);
    // Inset by 3 on each side, which leaves a thin rim of the slot's colour around the dark face.
    ui::shape("face", info, {kInfoSize.x - 6, kInfoSize.y - 6}, {0, 0}, ui::kPopupFace,
              Image::Shape::RoundedRect, 12);
    line("title_txt", info, {180, 28}, {0, 40}, s.title, 20, s.colour);
    ui::label("info_txt", info, {176, 76}, {0, -16}, s.info, 17, ui::kTextLight, false);
    return info->transform();
}

// Slot i's tile in the card, its parts wired into the panel.
void build_slot(game::UpgradeCar& panel, GameObject* card, int i) {
    const Slot& s = kSlots[i];
    const float x = kFirstTileX + kTileStep * static_cast<float>(i);
    GameObject* tile = ui::placed(std::string("slot_") + s.name, card, ui::kCentre, kTileSize, {x, 0});
    ui::add_image(tile, kTile, Image::Shape::RoundedRect)->set_corner_radius(16);
    // The band is 16 shorter than the tile at each end, the same as the corner radius, so it stays
    // on the straight part of the upper edge.
    ui::shape("band", tile, {kTileSize.x - 32, 6}, {0, kTileSize.y / 2 - 3}, s.colour,
              Image::Shape::RoundedRect, 3);
    // Shifted left to make room for the info button: the title spans -89 to 61 and the button 65
    // to 95.
    line("title_txt", tile, {150, 28}, {-14, 84}, s.title, 18, ui::kTextLight);

    game::UpgradeItem& item = panel._item[static_cast<size_t>(i)];
    // Relies on upgrade_type numbering the upgrades from 0 in the table's order.
    item.type_upgrade = static_cast<game::UpgradeItem::upgrade_type>(i);
    item._content = s.title;
    GameObject* frame = picture("frame", tile, {112, 112}, {0, 18}, frame_sprite());
    item._border = frame->get_component<Image>();
    frame->add_component<game::rotation>();
    // The wheel slot's picture is the vehicle's own tyre (the vehicle carousel sets it).
    GameObject* pic = picture(i == 1 ? "tired" : "icon", tile, {86, 86}, {0, 18}, s.picture());
    item.icon = pic->get_component<Image>();
    item.levelInfo = line("level_txt", tile, {60, 30}, {70, -24}, "+1", 24, ui::kGold);

    // The price of the next level with its coin or video icon.
    GameObject* row = ui::placed("price", tile, ui::kCentre, {kTileSize.x, 30}, {0, -50});
    GameObject* currency = picture("currency_img", row, {28, 28}, {-58, 0}, coin_sprite());
    // Left aligned, so the price begins right beside its icon however many digits it has.
    engine::Text* price = line("price_txt", row, {130, 30}, {24, 0}, "", 22, ui::kTextLight, true,
                               engine::TextAnchor::MiddleLeft);

    // The handlers hold a handle instead of a raw pointer and check it on each click, so a click
    // does nothing when there is no panel behind it. They copy i, which ends with this call.
    engine::Ref<game::UpgradeCar> self(&panel);
    engine::Button* buy =
        button("upgrade_btn", tile, ui::kCentre, {172, 42}, {0, -86}, kPlay, "UPGRADE", 20, [self, i] {
            if (game::UpgradeCar* u = self.get()) u->choose_and_upgrade(i);
        });
    // Takes exactly the place and size of the upgrade button and starts hidden, so only one of the
    // two should be active at a time.
    GameObject* done = ui::placed("check_img", tile, ui::kCentre, {172, 42}, {0, -86});
    picture("tick", done, {38, 38}, {-34, 0}, check_sprite());
    line("max_txt", done, {80, 30}, {20, 0}, "MAX", 22, ui::kGreen);
    done->set_active(false);

    button("info_btn", tile, ui::kCentre, {30, 30}, {80, 86}, kButton, "i", 19, [self, i] {
        if (game::UpgradeCar* u = self.get()) u->showInfo(i);
    });

    panel.upgrade_btn.push_back(buy->game_object());
    // These tables turn the slot index into the component's numbered fields, so slot 0 fills
    // price_txt_1. They hold addresses of the fields, so the assignments below write into the
    // component itself. Each has four entries: a fifth slot would need a new field and entry here.
    engine::Ref<engine::Text>* prices[] = {&panel.price_txt_1, &panel.price_txt_2, &panel.price_txt_3,
                                           &panel.price_txt_4};
    engine::Ref<engine::Image>* icons[] = {&panel.currency_img_1, &panel.currency_img_2,
                                           &panel.currency_img_3, &panel.currency_img_4};
    engine::Ref<GameObject>* marks[] = {&panel.check_img_1, &panel.check_img_2, &panel.check_img_3,
                                        &panel.check_img_4};
    *prices[i] = price;
    *icons[i] = currency->get_component<Image>();
    *marks[i] = done;
}

}  // namespace

// The component is added before the tiles because build_slot writes straight into its entries and
// lists.
GameObject* build_upgrade_panel(engine::Transform* panels) {
    GameObject* p = panel("UpgradeCar", panels, "");
    auto* upgrades = p->add_component<game::UpgradeCar>();
    upgrades->coinSprite = coin_sprite();
    upgrades->videoSprite = video_sprite();

    // Child 0: the windows of the information panels, behind the card; child 1: the card, which pops in
    // when a vehicle is shown.
    GameObject* info_layer = ui::ui_object("info", p);
    // Filling the panel gives the layer the same centre, so the windows can be placed in panel
    // coordinates.
    ui::rect(info_layer)->stretch();
    // An open note is read over the floating video button, which would otherwise hide its text.
    auto* over = info_layer->add_component<engine::Canvas>();
    // From here the layer's sort order, not its place as child 0, decides what it covers. The
    // windows' clipping at the card's upper edge is what keeps a lowered note off the tiles.
    over->set_override_sorting(true);
    over->set_sort_order(game::draw_layer::OVER_VIDEO_BUTTON);
    GameObject* c = card("slots", p, ui::kCentre, kCardSize, kCardPos);
    // Buttons and notes are appended, so this must run once and in index order for entry i of each
    // list to belong to slot i.
    for (int i = 0; i < game::UpgradeCar::kSlots; ++i) {
        build_slot(*upgrades, c, i);
        upgrades->infoPanel.push_back(
            build_info(info_layer, i, kFirstTileX + kTileStep * static_cast<float>(i) + kCardPos.x));
    }

    engine::Ref<game::UpgradeCar> self(upgrades);
    // Placed from the card's right edge and parented to the card, so it pops in together with the
    // tiles.
    button("play_btn", c, {1, 0.5f}, {290, 200}, {-163, 0}, kPlay, "PLAY", 52, [self] {
        if (game::UpgradeCar* u = self.get()) u->StartGame();
    })->add_shortcut(engine::Key::Return);
    // The panel's pictures are made when it first shows (the home screen opens on the maps); a price
    // shows the coin or the video, swapped while the panel is open.
    p->add_component<later::make_on_show>()->also = {upgrades->coinSprite, upgrades->videoSprite};
    return p;
}

}  // namespace content::home
