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

// Throws the car up and spins it once, a moment into the run, so that it lands on the driver's head.
class crash_the_car : public engine::Component {
    ENGINE_COMPONENT(crash_the_car)
public:
    float after_seconds = 1.f;
    float lift_speed = 9.f;         // metres per second, upwards
    float spin_speed = 260.f;       // degrees per second, counter-clockwise (over the back)

    void update() override {
        if (done_ || engine::Time::time_since_level_load() < after_seconds) return;
        game::CarController* car = game::CarController::Instance.get();
        engine::Rigidbody2D* body = car ? car->body() : nullptr;
        if (!body) return;
        done_ = true;
        body->set_velocity({body->velocity().x, lift_speed});
        body->set_angular_velocity(spin_speed);
        engine::Log::info("crash_the_car: the car is thrown");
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
