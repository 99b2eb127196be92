/*
 * Checks how the race's trigger handlers and per-frame components act on a vehicle: settling,
 * ground contact, flight bonuses, head contact, sunk wheels and body mass. Some tests let stepped
 * physics frames produce the contacts, while others call on_trigger_enter_2d and
 * on_trigger_exit_2d directly to control exactly which collider is reported. The air state is
 * static on ground_trigger_v1, so the tests set it outright before they measure a change. Several
 * tests step many frames first, because a vehicle is held still while it settles.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <vector>

#include "content/Content.h"
#include "content/ui/PopupContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/flow/game_controller.h"
#include "game/race/CarController.h"
#include "game/race/DeadTrigger.h"
#include "game/race/GameManager.h"
#include "game/race/continue_GUI_popup.h"
#include "game/race/double_auto_mass.h"
#include "game/race/ground_trigger_v1.h"
#include "game/race/multi_auto_mass.h"
#include "game/race/wheel_under_ground_detect.h"
#include "support/EngineFixture.h"

namespace {

using game::ground_trigger_v1;

class RaceTriggers : public testsupport::EngineFixture {
protected:
    // Registration comes before everything else, because make_car loads a prefab and several tests
    // load a race scene by name.
    void SetUp() override {
        EngineFixture::SetUp();
        content::register_all();
        content::register_popup_templates();
    }
    // Flat ground tagged "Ground" along y = 0.
    engine::EdgeCollider2D* make_ground(const std::string& tag = "Ground") {
        engine::GameObject* g = engine::GameObject::create("Ground");
        g->set_tag(tag);
        auto* e = g->add_component<engine::EdgeCollider2D>();
        e->set_points({{-100, 0}, {100, 0}});
        return e;
    }
    engine::GameObject* make_car() {
        engine::GameObject* tpl = engine::Resources::load("vesk/prefab/car/car_0");
        engine::GameObject* car = engine::instantiate(tpl, {0, 0, 0}, 0, nullptr);
        // Activated explicitly, so the car runs whatever active state the template has.
        car->set_active(true);
        return car;
    }
};

TEST_F(RaceTriggers, SettleHoldsTheBodyForSixTenthsThenReleasesItOnce) {
    make_ground();
    engine::GameObject* car = make_car();
    engine::GameObject* body = car->transform()->find("Body")->game_object();
    auto* rb = body->get_component<engine::Rigidbody2D>();
    auto* controller = body->get_component<game::CarController>();
    // The key goes down before the first frame, so the whole settle period runs with the pedal
    // pressed. Pressed later, the unchanged position checked below would prove less.
    press(engine::Key::Right);
    step(1);
    auto* trigger = body->get_component<ground_trigger_v1>();
    ASSERT_NE(trigger, nullptr);
    const engine::Vec2 com = rb->center_of_mass();
    const engine::Vec3 start = body->transform()->position();
    // Stops a hundredth of a second short of the 0.6 second limit, so that rounding in the clock
    // can't put the release inside the loop. The three frames stepped further down carry the time
    // past the limit.
    while (static_cast<double>(engine::Time::time() - trigger->settle_start_time) < 0.59) {
        EXPECT_EQ(rb->body_type(), engine::RigidbodyType2D::Static);
        EXPECT_FALSE(trigger->is_settled);
        step(1);
    }
    EXPECT_EQ(body->transform()->position(), start);  // the pedals moved nothing
    // The box covers every collider under the vehicle root.
    auto* box = body->get_component<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->is_trigger());
    engine::Bounds2D fitted = box->bounds();
    for (auto* c : car->get_components_in_children<engine::Collider2D>()) {
        // The box sits on the body, which is itself under the vehicle root, so the search returns
        // it too. It is left out because comparing it with itself would show nothing.
        if (c == box) continue;
        engine::Bounds2D b = c->bounds();
        EXPECT_LE(fitted.min().x, b.min().x + 1e-3f) << c->name();
        EXPECT_GE(fitted.max().x, b.max().x - 1e-3f) << c->name();
        EXPECT_LE(fitted.min().y, b.min().y + 1e-3f) << c->name();
        EXPECT_GE(fitted.max().y, b.max().y - 1e-3f) << c->name();
    }
    step(3);
    EXPECT_TRUE(trigger->is_settled);
    EXPECT_EQ(rb->body_type(), engine::RigidbodyType2D::Dynamic);
    // Doubled mass and the set centre of mass survive the change of body type.
    EXPECT_FLOAT_EQ(rb->mass(), 20.f);
    EXPECT_EQ(rb->center_of_mass(), com);
    EXPECT_EQ(com, controller->centerOfMass->local_position().xy());
    // Made static by hand after the release: if the settle code ran a second time it would turn
    // the body dynamic again, so a body still static one frame later shows that it doesn't. The
    // mass is read again for the same reason, as a second doubling would give 40.
    rb->set_body_type(engine::RigidbodyType2D::Static);
    step(1);
    EXPECT_EQ(rb->body_type(), engine::RigidbodyType2D::Static);  // released once only
    EXPECT_FLOAT_EQ(rb->mass(), 20.f);
}

// The first half relies on real contacts from stepped frames; the second half calls the handlers
// directly with a collider whose tag changes from case to case.
TEST_F(RaceTriggers, TheBoxTellsGroundContactOnlyForGroundAndRope) {
    make_ground();
    engine::GameObject* car = make_car();
    engine::GameObject* body = car->transform()->find("Body")->game_object();
    step(60);
    EXPECT_FALSE(ground_trigger_v1::is_in_air);
    // Lifted far above the ground: the contact ends.
    auto* rb = body->get_component<engine::Rigidbody2D>();
    rb->set_position({0, 30});
    step(2);
    EXPECT_TRUE(ground_trigger_v1::is_in_air);

    auto* trigger = body->get_component<ground_trigger_v1>();
    engine::GameObject* other = engine::GameObject::create("Thing");
    auto* c = other->add_component<engine::BoxCollider2D>();
    struct Case {
        const char* tag;
        bool counts;
    } cases[] = {
        {"Ground", true}, {"rope2D", true}, {"Untagged", false}, {"Car", false}, {"CoinTrigger", false}};
    for (const Case& k : cases) {
        other->set_tag(k.tag);
        // The flag is set to the opposite of what a counted contact would give, so an ignored tag
        // shows up as an unchanged flag. For "Car" it stays true after the enter and false after
        // the exit, while for "rope2D" it flips both times. Each enter is paired with an exit,
        // which leaves no contact open for the check after the loop.
        ground_trigger_v1::is_in_air = true;
        trigger->on_trigger_enter_2d(*c);
        EXPECT_EQ(ground_trigger_v1::is_in_air, !k.counts) << k.tag;
        ground_trigger_v1::is_in_air = false;
        trigger->on_trigger_exit_2d(*c);
        EXPECT_EQ(ground_trigger_v1::is_in_air, k.counts) << k.tag;
    }
    // Two ground pieces touched: leaving one keeps the vehicle on the ground.
    other->set_tag("Ground");
    // The same collider enters twice, so the contacts have to be counted by event: two enters and
    // one exit leave one contact, and the second exit leaves none. A set of distinct colliders
    // would already be empty after the first exit.
    trigger->on_trigger_enter_2d(*c);
    trigger->on_trigger_enter_2d(*c);
    trigger->on_trigger_exit_2d(*c);
    EXPECT_FALSE(ground_trigger_v1::is_in_air);
    trigger->on_trigger_exit_2d(*c);
    EXPECT_TRUE(ground_trigger_v1::is_in_air);
}

// Flights of a given length: when is_fly holds and which airtime bonuses come.
class RaceFlight : public RaceTriggers {
protected:
    // What fly saw during one flight. Times are in seconds since take-off, first_fly stays at -1
    // when is_fly was never true, and each vector has one entry for each frame in which that bonus
    // time changed.
    struct Timeline {
        bool ever_fly = false;
        double first_fly = -1;
        std::vector<double> level1, level2;  // seconds into the flight
    };
    // Simulates a flight without a real jump: a bare body carries the ground trigger, is_in_air is
    // switched by hand, and the state is sampled after every frame. A bonus is recognised by a
    // change in the controller's wing_level_1_time or wing_level_2_time since the previous frame,
    // so the helper needs no hook in the controller. After landing it also checks that the flight
    // state has been reset.
    Timeline fly(double seconds) {
        auto* gc = engine::GameObject::create("game_controller")->add_component<game::game_controller>();
        engine::GameObject* body =
            engine::GameObject::create("Body", engine::GameObject::create("car")->transform());
        body->add_component<engine::Rigidbody2D>();
        body->add_component<ground_trigger_v1>();
        step(200);  // well past the settle and the start windows
        Timeline out;
        // Starting values for the comparison, read after the waiting frames so that anything
        // written during those is not taken for a bonus of this flight.
        float l1 = gc->wing_level_1_time, l2 = gc->wing_level_2_time;
        const double t0 = engine::Time::time();
        // No ground is created in this setup, so the flag holds until it is cleared for the
        // landing.
        ground_trigger_v1::is_in_air = true;  // take-off
        while (static_cast<double>(engine::Time::time()) < t0 + seconds) {
            step(1);
            if (ground_trigger_v1::is_fly() && !out.ever_fly) {
                out.ever_fly = true;
                out.first_fly = static_cast<double>(engine::Time::time()) - t0;
            }
            // An exact comparison is right here: the question is whether the value was rewritten
            // since the last frame, not how close two results are.
            if (gc->wing_level_1_time != l1)
                out.level1.push_back(static_cast<double>(engine::Time::time()) - t0);
            if (gc->wing_level_2_time != l2)
                out.level2.push_back(static_cast<double>(engine::Time::time()) - t0);
            l1 = gc->wing_level_1_time;
            l2 = gc->wing_level_2_time;
        }
        ground_trigger_v1::is_in_air = false;  // landing
        // The landing is noticed when frames run, not when the flag is cleared, so the checks
        // below need these steps.
        step(2);
        EXPECT_FALSE(ground_trigger_v1::is_fly());
        EXPECT_FALSE(ground_trigger_v1::air_noted);
        EXPECT_TRUE(ground_trigger_v1::ground_noted);
        return out;
    }
};

// A flight of 0.25 seconds ends before the 0.3 seconds at which is_fly first holds, so it must
// leave no trace at all, neither a fly state nor a bonus.
TEST_F(RaceFlight, AQuarterSecondJumpNeverFlies) {
    Timeline t = fly(0.25);
    EXPECT_FALSE(t.ever_fly);
    EXPECT_TRUE(t.level1.empty());
    EXPECT_TRUE(t.level2.empty());
}

// The length lies between the small bonus at one second and the first big one at two, so exactly
// one entry is expected. The tolerance of 0.04 allows for events being seen only at whole frames.
TEST_F(RaceFlight, OneAndAHalfSecondsGiveOneSmallBonus) {
    Timeline t = fly(1.5);
    EXPECT_TRUE(t.ever_fly);
    EXPECT_NEAR(t.first_fly, 0.3, 0.04);
    ASSERT_EQ(t.level1.size(), 1u);
    EXPECT_NEAR(t.level1[0], 1.0, 0.04);
    EXPECT_TRUE(t.level2.empty());
}

// The small bonus comes once even though the flight goes on, while the big one repeats every two
// seconds: 2 and 4 fall inside the five seconds, 6 does not. The second tolerance is wider because
// both intervals can end a little late.
TEST_F(RaceFlight, FiveSecondsGiveTheBigBonusAtTwoAndFour) {
    Timeline t = fly(5);
    ASSERT_EQ(t.level1.size(), 1u);
    EXPECT_NEAR(t.level1[0], 1.0, 0.04);
    ASSERT_EQ(t.level2.size(), 2u);
    EXPECT_NEAR(t.level2[0], 2.0, 0.04);
    EXPECT_NEAR(t.level2[1], 4.0, 0.06);
    EXPECT_TRUE(engine::Log::contains("show effect fire 0"));
    EXPECT_TRUE(engine::Log::contains("show effect fire 1"));
}

// Uses a loaded race because the end of the run is read from the GameManager, which fly doesn't
// create.
TEST_F(RaceFlight, NoBonusOnceTheRunHasEnded) {
    ASSERT_TRUE(eng->load_scene_now("Level0-1"));
    step(60);
    auto* gm = game::GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    gm->is_finished = true;
    auto* gc = game::game_controller::instance();
    ASSERT_NE(gc, nullptr);
    float l1 = gc->wing_level_1_time, l2 = gc->wing_level_2_time;
    ground_trigger_v1::is_in_air = true;
    // Cleared so that the trigger sees a new take-off. The 300 frames that follow cover five
    // seconds, long enough for the bonuses at 1, 2 and 4 seconds if the finished run didn't hold
    // them back.
    ground_trigger_v1::air_noted = false;
    step(60 * 5);
    EXPECT_EQ(gc->wing_level_1_time, l1);
    EXPECT_EQ(gc->wing_level_2_time, l2);
}

TEST_F(RaceTriggers, HeadContactPutsTheDriverDownOnce) {
    ASSERT_TRUE(eng->load_scene_now("Level0-1"));
    step(60);
    auto* gm = game::GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    engine::GameObject* head = engine::GameObject::find("Head");
    ASSERT_NE(head, nullptr);
    auto* dead = head->get_component<game::DeadTrigger>();
    engine::GameObject* ground = engine::GameObject::find("Ground");
    auto* ground_col = ground->get_component<engine::Collider2D>();
    engine::GameObject* thing = engine::GameObject::create("Rock");
    auto* rock = thing->add_component<engine::BoxCollider2D>();

    // The contacts that must be ignored come first, while isDead is still false. After the first
    // real hit the driver is down already, and an ignored contact could no longer be told from a
    // counted one.
    dead->on_trigger_exit_2d(*ground_col);  // an ending contact changes nothing
    dead->on_trigger_enter_2d(*rock);       // nor does an untagged one
    EXPECT_FALSE(gm->isDead);
    auto* body = game::CarController::Instance->get_component<engine::Rigidbody2D>();
    // The car gets a speed of its own first, so the zero velocity after the hit comes from the hit
    // and not from a car that was standing still.
    body->set_velocity({5, 3});
    dead->on_trigger_enter_2d(*ground_col);
    EXPECT_TRUE(gm->isDead);
    EXPECT_EQ(body->velocity(), (engine::Vec2{0, 0}));  // the car was stopped
    EXPECT_EQ(game::CarController::Instance->motorPower, 0.f);
    // The continue offer opened and holds the game.
    game::continue_GUI_popup* offer = game::continue_GUI_popup::Instance();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->game_object()->active_self());
    EXPECT_EQ(engine::Time::time_scale(), 0.f);
    // Put away (as when the player lets it run out), further head contacts offer nothing again.
    offer->Hide();
    thing->set_tag("rope2D");
    dead->on_trigger_enter_2d(*rock);  // already down: nothing more
    dead->on_trigger_enter_2d(*ground_col);
    EXPECT_FALSE(offer->game_object()->active_self());
    EXPECT_EQ(engine::Time::time_scale(), 1.f);
}

// The same contact puts the driver down in the test above; here is_finished is set beforehand and
// isDead has to stay false.
TEST_F(RaceTriggers, HeadContactAfterTheFinishDoesNothing) {
    ASSERT_TRUE(eng->load_scene_now("Level0-1"));
    step(60);
    auto* gm = game::GameManager::Instance.get();
    gm->is_finished = true;
    auto* dead = engine::GameObject::find("Head")->get_component<game::DeadTrigger>();
    dead->on_trigger_enter_2d(*engine::GameObject::find("Ground")->get_component<engine::Collider2D>());
    EXPECT_FALSE(gm->isDead);
}

TEST_F(RaceTriggers, ASunkWheelIsLiftedOnlyWhenTheGroundIsAboveIt) {
    engine::EdgeCollider2D* ground = make_ground();
    // Shortened to x from -10 to 10, so the wheel placed at x = 20 lies past the end and has no
    // ground over it.
    ground->set_points({{-10, 0}, {10, 0}});
    struct Case {
        const char* name;
        engine::Vec3 wheel;
        const char* tag;
        float y_after;
    } cases[] = {
        {"centre under the surface", {0, -0.3f, 0}, "Ground", 0.4f},
        {"resting on the ground", {0, 0.3f, 0}, "Ground", 0.3f},
        {"over the end of the track, nothing above", {20, -0.3f, 0}, "Ground", -0.3f},
        {"another tag", {0, -0.3f, 0}, "rope2D", -0.3f},
    };
    step(1);
    for (const Case& c : cases) {
        // Builds the chain car, Wheels, Wheel_1, probe. The handler sits on the probe but moves
        // the wheel above it, which is why the wheel's height is checked. With the surface at 0, a
        // wheel at -0.3 ends at 0.4, while one at 0.3 has its centre above the surface and stays.
        engine::GameObject* root = engine::GameObject::create("car");
        engine::GameObject* wheels = engine::GameObject::create("Wheels", root->transform());
        engine::GameObject* wheel = engine::GameObject::create("Wheel_1", wheels->transform());
        wheel->transform()->set_position(c.wheel);
        engine::GameObject* probe = engine::GameObject::create("probe", wheel->transform());
        auto* detect = probe->add_component<game::wheel_under_ground_detect>();
        engine::GameObject* other = engine::GameObject::create("other");
        other->set_tag(c.tag);
        auto* col = other->add_component<engine::BoxCollider2D>();
        // For "Ground" the handler gets the real track collider, even for the wheel beyond its
        // end, so a matching tag alone must not cause a lift. The other tag uses the box made for
        // this case.
        detect->on_trigger_enter_2d(c.tag == std::string("Ground") ? static_cast<engine::Collider2D&>(*ground)
                                                                   : *col);
        EXPECT_NEAR(wheel->transform()->position().y, c.y_after, 1e-4f) << c.name;
        engine::destroy(root);
        engine::destroy(other);
        step(1);
    }
}

// A probe set off its wheel's centre is brought back onto it at the next frame; one already there is not
// written again (nothing marks it moved); one with no wheel above it stays where it is.
TEST_F(RaceTriggers, AWheelProbeSitsOnItsWheelsCentre) {
    struct Case {
        const char* name;
        bool under_wheel;
        engine::Vec3 local;  // where the probe is placed, from its parent (or the world)
        engine::Vec3 after;  // its place in the world after a frame
        bool written;        // its transform was written in that frame
    } cases[] = {
        {"off the centre", true, {0.4f, -0.2f, 0}, {3, 1, 0}, true},
        {"on the centre", true, {0, 0, 0}, {3, 1, 0}, false},
        {"no wheel above it", false, {0.4f, -0.2f, 0}, {0.4f, -0.2f, 0}, false},
    };
    step(1);
    for (const Case& c : cases) {
        engine::GameObject* wheel = engine::GameObject::create("Wheel_1");
        wheel->transform()->set_position({3, 1, 0});
        engine::GameObject* probe =
            engine::GameObject::create("probe", c.under_wheel ? wheel->transform() : nullptr);
        probe->transform()->set_local_position(c.local);
        probe->add_component<game::wheel_under_ground_detect>();
        // Read after the probe has been placed and given its component, so that only a write made
        // during the next frame counts as a change.
        const std::uint64_t before = probe->transform()->changed_at();
        step(1);
        const engine::Vec3 p = probe->transform()->position();
        // The wheel is at (3, 1), so an offset of (0.4, -0.2) first puts the probe at (3.4, 0.8),
        // and the frame brings it back to (3, 1). Without a parent the same offset is already a
        // world position and must remain.
        EXPECT_NEAR(p.x, c.after.x, 1e-5f) << c.name;
        EXPECT_NEAR(p.y, c.after.y, 1e-5f) << c.name;
        // The position can't tell a probe left alone from one rewritten with the same value; the
        // change mark can.
        EXPECT_EQ(probe->transform()->changed_at() != before, c.written) << c.name;
        engine::destroy(wheel);
        engine::destroy(probe);
        step(1);
    }
}

TEST_F(RaceTriggers, MassMultipliers) {
    struct Case {
        float rate;
        float mass;
    } cases[] = {{2, 6}, {3, 9}, {0.5f, 1.5f}};
    for (const Case& c : cases) {
        engine::GameObject* g = engine::GameObject::create("b");
        auto* rb = g->add_component<engine::Rigidbody2D>();
        rb->set_mass(3);
        // The rate is set after the component is added and before the first frame, and still takes
        // effect: a mass of 3 with a rate of 0.5 becomes 1.5. The multiplication therefore has to
        // wait for the frame.
        g->add_component<game::multi_auto_mass>()->rate = c.rate;
        step(1);
        EXPECT_FLOAT_EQ(rb->mass(), c.mass);
        EXPECT_FALSE(rb->use_auto_mass());
    }
    engine::GameObject* g = engine::GameObject::create("d");
    auto* rb = g->add_component<engine::Rigidbody2D>();
    rb->set_mass(3);
    g->add_component<game::double_auto_mass>();
    step(1);
    EXPECT_FLOAT_EQ(rb->mass(), 6.f);
    // Switching to static and back must neither restore the mass of 3 nor double it again to 12.
    rb->set_body_type(engine::RigidbodyType2D::Static);
    rb->set_body_type(engine::RigidbodyType2D::Dynamic);
    step(1);
    EXPECT_FLOAT_EQ(rb->mass(), 6.f);
}

}  // namespace
