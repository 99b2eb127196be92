#include "game/ui/social_share_GUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/core/analytics_v3.h"
#include "game/core/constants.h"
#include "game/core/helper.h"
#include "game/core/language_text.h"
#include "game/core/pref_keys.h"
#include "game/core/resources_controller_v1.h"
#include "game/services/ShareScreenshot.h"
#include "game/ui/root_popup.h"

namespace game {

namespace {

constexpr float kItemScale = 1.5f;
// A vehicle cell sits below the container's centre, where a map card's centre is.
// Lifts the copied vehicle cell so that the vehicle itself stands in the middle of the popup's glow.
const engine::Vec3 kVehicleOffset{0, -112, 0};
const engine::Color kPlayPlateColour = engine::Color::rgb(60, 170, 80);
const engine::Vec2 kPlayPlate{180, 52};

// The object under the home screen at a path of direct children.
engine::Transform* home_child(const std::string& path) {
    engine::Transform* home = social_share_GUI::home_screen.ask();
    return home ? home->find(path) : nullptr;
}

// First object named `name` in the hierarchy under `root` (the root included), depth first.
engine::GameObject* find_named(engine::GameObject* root, const std::string& name) {
    if (root->name() == name) return root;
    for (engine::Transform* child : root->transform()->children())
        if (engine::GameObject* hit = find_named(child->game_object(), name)) return hit;
    return nullptr;
}

// The copy is a picture of the item: the item's own controls would act on the home screen behind the
// popup, so every button in it loses its listeners.
void silence_buttons(engine::GameObject* copy) {
    for (engine::Button* b : copy->get_components_in_children<engine::Button>(true))
        b->on_click().remove_all_listeners();
}

}  // namespace

std::vector<engine::GameObject*> social_share_GUI::map_items() {
    std::vector<engine::GameObject*> items;
    if (engine::Transform* root = home_child("Panel/MAP/LevelRoot"))
        for (engine::Transform* cell : root->children())
            if (cell->child_count() > 0) items.push_back(cell->get_child(0)->game_object());
    return items;
}

std::vector<engine::GameObject*> social_share_GUI::vehicle_items() {
    std::vector<engine::GameObject*> items;
    if (engine::Transform* root = home_child("Panel/VehicleSelector/LevelRoot"))
        for (int i = 1; i < root->child_count() - 1; ++i) items.push_back(root->get_child(i)->game_object());
    return items;
}

void social_share_GUI::load(bool is_map, bool play_sound) {
    social_share_GUI* popup = load_root_popup<social_share_GUI>(kTemplatePath, "social_share_GUI");
    if (!popup) return;
    popup->init(is_map);
    popup->show(true);
    if (play_sound)
        if (SoundManager* sound = SoundManager::Instance.get())
            SoundManager::play_scale(sound->congratulations, 1.f);
}

void social_share_GUI::init(bool is_map) {
    engine::GameObject* container = content_container.get();
    if (container) {
        const std::vector<engine::Transform*> old = container->transform()->children();
        for (engine::Transform* child : old) engine::destroy(child->game_object());
    }

    // The map's card is the cell of its number; a missing choice is the first map.
    const std::vector<engine::GameObject*> items = is_map ? map_items() : vehicle_items();
    const int index = prefs::get(is_map ? prefs::selected_level : prefs::selected_car);
    if (index < 0 || index >= static_cast<int>(items.size())) {
        engine::Log::warning(std::string("social_share_GUI: no ") + (is_map ? "map" : "vehicle") + " item " +
                             std::to_string(index) + " on the home screen (" + std::to_string(items.size()) +
                             " there), nothing to show");
    } else if (container) {
        engine::GameObject* item = items[static_cast<size_t>(index)];
        item->set_active(true);
        engine::GameObject* copy = engine::instantiate(item, container->transform());
        copy->transform()->set_local_position(is_map ? engine::Vec3{0, 0, 0} : kVehicleOffset);
        copy->transform()->set_local_scale({kItemScale, kItemScale, kItemScale});
        silence_buttons(copy);
        if (is_map) {
            // The card's best distance becomes a play button that closes the popup.
            if (engine::GameObject* best = find_named(copy, "best_score_txt")) {
                best->set_active(true);  // a card with no best yet hides it
                if (auto* t = best->get_component<engine::Text>()) {
                    t->set_text(helper::ToUpper(language_text::text_play()));
                    t->set_raycast_target(true);  // the label itself takes the click
                    // Standing alone where the caption was, it reads as a call to play.
                    t->set_font_size(t->font_size() * 5 / 4);
                    t->set_color(engine::Color::white());
                    t->set_alignment(engine::TextAnchor::MiddleCenter);
                }
                if (best->transform()->child_count() > 0)
                    engine::destroy(best->transform()->get_child(0)->game_object());
                engine::Ref<social_share_GUI> self(this);
                auto close_popup = [self] {
                    if (social_share_GUI* s = self.get()) s->close();
                };
                // Centred under the stars on a green plate, it reads as the button it is; the plate takes
                // the click as well as the word.
                if (auto* rt = best->get_component<engine::RectTransform>()) {
                    rt->set_anchored_position({0.f, rt->anchored_position().y});
                    engine::GameObject* plate =
                        engine::GameObject::create("play_plate", best->transform()->parent());
                    plate->transform()->set_sibling_index(best->transform()->get_sibling_index());
                    auto* prt = plate->add_component<engine::RectTransform>();
                    prt->set_anchors(rt->anchor_min(), rt->anchor_max());
                    prt->set_pivot({0.5f, 0.5f});
                    prt->set_size(kPlayPlate);
                    prt->set_anchored_position(rt->anchored_position());
                    auto* face = plate->add_component<engine::Image>();
                    face->set_shape(engine::Image::Shape::RoundedRect);
                    face->set_corner_radius(kPlayPlate.y / 2.f);
                    face->set_color(kPlayPlateColour);
                    auto* plate_button = plate->add_component<engine::Button>();
                    plate_button->set_target_graphic(face);
                    plate_button->on_click().add_listener(close_popup);
                }
                engine::Button* play = best->get_component<engine::Button>();
                if (!play) play = best->add_component<engine::Button>();
                play->on_click().add_listener(close_popup);
            }
        } else if (engine::GameObject* dark = helper::get_child_contains(copy, "dark_bg_img")) {
            dark->set_active(false);
        }
    }

    if (engine::Text* t = message_txt.get())
        t->set_text(language_text::text_congratulations() + "\n" +
                    language_text::text_unlocked_successfully());
    if (engine::Button* b = share_btn.get()) {
        b->on_click().remove_all_listeners();
        engine::Ref<social_share_GUI> self(this);
        b->on_click().add_listener([self, is_map] {
            if (social_share_GUI* s = self.get()) s->on_share_click(is_map);
        });
    }
}

void social_share_GUI::on_share_click(bool is_map) {
    if (ShareScreenshot* sharer = shareScreenShot.get()) sharer->Share(GetMessage(), [] {});
    analytics_v3::log("share", std::string("unlock_") + (is_map ? "map" : "car"), "");
}

std::string social_share_GUI::get_random_phrase() {
    switch (helper::random(1, 4)) {
        case 1:
            return language_text::text_tap_to_play();
        case 2:
            return language_text::text_click_to_get();
        case 3:
            return language_text::text_play_it();
        default:
            return language_text::text_click_to_see();
    }
}

std::string social_share_GUI::GetMessage() {
    return "\n" + constants::URL_STORE_FULL() + "\n" + helper::ToUpper(get_random_phrase()) +
           " #brackenrush\n";
}

}  // namespace game
