#include "content/services/ServicesContent.h"

#include "content/race/MapTable.h"
#include "content/race/RaceContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/race/CarController.h"
#include "game/services/AdsHandler.h"

namespace content {

namespace {

// Turns the car over in the air, a moment into the run, so that it comes down on the driver's head:
// every body of the vehicle is turned half a turn about the car's body and lifted.
class crash_the_car : public engine::Component {
    ENGINE_COMPONENT(crash_the_car)
public:
    float after_seconds = 1.f;
    float lift = 2.5f;  // metres

    void update() override {
        if (done_ || engine::Time::time_since_level_load() < after_seconds) return;
        game::CarController* car = game::CarController::Instance.get();
        engine::Rigidbody2D* body = car ? car->body() : nullptr;
        engine::Transform* root = car ? car->transform()->parent() : nullptr;
        if (!body || !root) return;
        done_ = true;
        const engine::Vec2 centre = body->position();
        for (engine::Rigidbody2D* rb :
             root->game_object()->get_components_in_children<engine::Rigidbody2D>()) {
            const engine::Vec2 p = rb->position();
            // Half a turn: (x, y) about the centre becomes (-x, -y).
            rb->set_position({centre.x - (p.x - centre.x), centre.y - (p.y - centre.y) + lift});
            rb->set_rotation(rb->rotation() + 180.f);
            rb->set_velocity({0, 0});
            rb->set_angular_velocity(0);
        }
        engine::Log::info("crash_the_car: the car is turned over");
    }

private:
    bool done_ = false;
};

}  // namespace

game::AdsHandler* place_ads_handler() {
    // The application key is left empty here: the manager takes it from the build settings.
    return engine::GameObject::create("AdsHandler")->add_component<game::AdsHandler>();
}

void register_services_scenes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Engine::register_scene("CrashTest0-1", [] {
        build_race_scene(map_table()[0]);
        engine::GameObject::create("crash_the_car")->add_component<crash_the_car>();
    });
}

}  // namespace content
