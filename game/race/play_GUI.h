#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
class Text;
class Image;
}  // namespace engine

namespace game {

class gauge;

// The race HUD. Only what the race manager reads and calls is here so far; the widgets are wired by the
// HUD template when it exists.
class play_GUI : public engine::Component {
    ENGINE_COMPONENT(play_GUI)
public:
    static engine::Ref<play_GUI> Instance;
    static int no2ClickCounter;

    engine::Ref<engine::Text> distance_txt;
    engine::Ref<gauge> gauge_speed;
    engine::Ref<gauge> gauge_fuel;
    engine::Ref<engine::GameObject> fuel_icon;
    engine::Ref<engine::Image> progressbarImage;
    engine::Ref<engine::Transform> carProgressbar;
    engine::Ref<engine::Transform> highscoreProgressbar;
    engine::Ref<engine::Transform> lastTryProgressbar;
    engine::Ref<engine::Transform> fuelProgressbar;
    engine::Ref<engine::Transform> goals;

    void awake() override;

    // The HUD of the run: the template "racing/play_GUI" under the popup root, reused when cached; a bare
    // HUD object while no template is registered.
    static play_GUI* load();
    void init();
    // The fuel-full notice.
    void effect_fuel_work(bool low);
};

}  // namespace game
