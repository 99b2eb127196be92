/*
 * Runs small physics scenes inside the engine fixture and checks what bodies, joints, contact
 * reports and ray casts say afterwards. The Physics fixture builds ground, boxes and a two-wheeled
 * car; a test changes something, lets time pass with step(), which counts frames, or advance(),
 * which counts seconds, and reads the result. Many suites are tables whose rows carry a function
 * that makes one change, so the surrounding scene is written once. A frame lasts 1/60 s and a
 * physics step 0.02 s, so a single frame may hold no physics step. Some tests end the engine and
 * start another in the same process, to show that nothing carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Records the contact reports an object receives.
class ContactRecorder : public Component {
    ENGINE_COMPONENT(ContactRecorder)
public:
    // Triggers and solid contacts arrive through different callbacks, and each has its own
    // counters, so a test can demand exactly one enter and one exit of the right kind.
    int trigger_enters = 0, trigger_exits = 0, collision_enters = 0, collision_exits = 0;
    // Names in the order they were met, triggers and solid contacts together; some tests compare
    // the order itself.
    std::vector<std::string> others;
    // A copy of the latest report, since the callback's argument is a reference and the tests look
    // at it after stepping.
    Collision2D last_collision;
    void on_trigger_enter_2d(Collider2D& other) override {
        ++trigger_enters;
        others.push_back(other.name());
    }
    void on_trigger_exit_2d(Collider2D&) override { ++trigger_exits; }
    void on_collision_enter_2d(const Collision2D& c) override {
        ++collision_enters;
        last_collision = c;
        // The report's object pointer is tested for null before its name is read; a "?" in the
        // list marks such a report.
        others.push_back(c.game_object ? c.game_object->name() : "?");
    }
    void on_collision_exit_2d(const Collision2D&) override { ++collision_exits; }
};

// The first solid collider a ray straight down from (0, 10) meets, and how far down.
void expect_solid_below(const std::string& name, float distance) {
    // Triggers are left out, and the start at y = 10 makes the distance 10 minus the height of the
    // surface. A box one unit high centred at y = 3 has its top at 3.5 and is met at 6.5; the
    // ground at y = 0 is met at 10.
    auto hit = Physics2D::raycast({0, 10}, {0, -1}, 1000, Physics2D::kAllLayers, false);
    // In a helper, ASSERT returns from the helper alone; the calling test carries on, already
    // marked as failed.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->name(), name);
    EXPECT_NEAR(hit->distance, distance, 1e-3f);
}

class Physics : public testsupport::EngineFixture {
protected:
    // A flat chain at y = 0 without a Rigidbody2D. Its points run left to right, which matters
    // once it is made one-sided: that order makes the upper side the one that holds.
    GameObject* ground(float x0 = -50, float x1 = 300) {
        auto* g = GameObject::create("Ground");
        g->set_tag("Ground");
        g->add_component<EdgeCollider2D>()->set_points({{x0, 0}, {x1, 0}});
        return g;
    }
    // The position is in world space even when a parent is given. The size is the full width and
    // height, so {1, 1} reaches half a unit to each side of the object.
    GameObject* box(const std::string& name, Vec2 pos, Vec2 size, Transform* parent = nullptr) {
        auto* g = GameObject::create(name, parent);
        g->transform()->set_position(Vec3(pos));
        g->add_component<Rigidbody2D>();
        g->add_component<BoxCollider2D>()->set_size(size);
        return g;
    }

    // Root "Car" with "Body" (box, mass 10, two wheel joints, motor on the rear) and "Wheels"
    // ("Wheel_1" rear, "Wheel_2" front), like the vehicle templates.
    GameObject* car(Vec2 at, float motor_speed) {
        auto* root = GameObject::create("Car");
        root->transform()->set_position(Vec3(at));
        auto* body = GameObject::create("Body", root->transform());
        // Body at 1.0 and wheels at 0.45 with a radius of 0.45 put the bottom of each wheel
        // exactly on y = 0, so a car created at y = 0 starts touching the ground instead of
        // falling or overlapping it.
        body->transform()->set_local_position({0, 1.0f, 0});
        auto* rb = body->add_component<Rigidbody2D>();
        rb->set_mass(10);
        body->add_component<BoxCollider2D>()->set_size({2.4f, 0.5f});
        auto* wheels = GameObject::create("Wheels", root->transform());
        std::vector<Rigidbody2D*> wrb;
        for (int i = 0; i < 2; ++i) {
            auto* w = GameObject::create(i == 0 ? "Wheel_1" : "Wheel_2", wheels->transform());
            w->transform()->set_local_position({i == 0 ? -0.9f : 0.9f, 0.45f, 0});
            auto* r = w->add_component<Rigidbody2D>();
            r->set_mass(1);
            auto* c = w->add_component<CircleCollider2D>();
            c->set_radius(0.45f);
            c->set_friction(1.0f);
            wrb.push_back(r);
        }
        for (int i = 0; i < 2; ++i) {
            auto* j = body->add_component<WheelJoint2D>();
            // Joints are added in wheel order, rear first. Tests rely on this: get_component() and
            // the first entry of get_components() are taken as the rear joint.
            j->set_connected_body(wrb[static_cast<size_t>(i)]);
            // Local to the body: 1.0 - 0.55 = 0.45 is the height of the wheel's centre, so the
            // joint is built without initial strain.
            j->set_anchor({i == 0 ? -0.9f : 0.9f, -0.55f});
            j->set_suspension({0.7f, 4});
            // Both joints receive the motor's values but only the rear one uses them, so the car
            // has rear-wheel drive and the front wheel rolls freely.
            j->set_use_motor(i == 0);
            j->set_motor({motor_speed, 2000});
        }
        return root;
    }
};

TEST_F(Physics, MotorAtMinus360TurnsTheWheelOnceASecondAndDrivesTowardsPlusX) {
    ground();
    GameObject* c = car({0, 0}, -360);
    Transform* wheel = c->transform()->find("Wheels/Wheel_1");
    auto* wrb = wheel->game_object()->get_component<Rigidbody2D>();
    auto* joint = c->transform()->find("Body")->game_object()->get_component<WheelJoint2D>();
    advance(1.0);  // settle and spin up
    // rotation() has to keep counting past a full turn. An angle folded back into one turn would
    // show a difference near 0 here instead of -360.
    float angle0 = wrb->rotation();
    float x0 = c->transform()->find("Body")->position().x;
    advance(1.0);
    float turned = wrb->rotation() - angle0;
    EXPECT_NEAR(turned, -360.f, 40.f);                // clockwise, about one turn
    EXPECT_NEAR(joint->joint_speed(), -360.f, 30.f);  // degrees per second relative to the body
    float dx = c->transform()->find("Body")->position().x - x0;
    EXPECT_GT(dx, 2.0f);  // one turn of a 0.45 radius wheel rolls 2.8 m
    EXPECT_LT(dx, 3.2f);
}

TEST_F(Physics, PositiveMotorSpeedReverses) {
    ground();
    GameObject* c = car({0, 0}, 360);
    advance(2.0);
    // Two seconds at one turn a second are at most about 5.7 units of rolling; asking for 1.5
    // leaves room for the spin-up.
    EXPECT_LT(c->transform()->find("Body")->position().x, -1.5f);
}

// Each case sets the mass in one type, passes through a second type and ends as a dynamic body.
struct TypeChange {
    RigidbodyType2D from;
    RigidbodyType2D via;
};

class PhysicsTypeChange : public Physics, public ::testing::WithParamInterface<TypeChange> {};

TEST_P(PhysicsTypeChange, MassAndCenterOfMassSurviveABodyTypeChange) {
    auto* g = box("b", {0, 10}, {2, 1});
    auto* rb = g->get_component<Rigidbody2D>();
    // Without gravity the velocities read below come from the impulses alone.
    rb->set_gravity_scale(0);
    rb->set_body_type(GetParam().from);
    rb->set_mass(7);
    // Box2D gives static and kinematic bodies no mass of their own, so the component has to
    // remember these values and apply them when the body becomes dynamic again.
    rb->set_center_of_mass({0.3f, -0.2f});
    step();
    rb->set_body_type(GetParam().via);
    step();
    // Mass and centre are read straight after this change, with no frame in between, so they must
    // be back at once.
    rb->set_body_type(RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(rb->mass(), 7.f);
    EXPECT_NEAR(rb->center_of_mass().x, 0.3f, 1e-5f);
    EXPECT_NEAR(rb->center_of_mass().y, -0.2f, 1e-5f);
    // The body really moves with that mass: an impulse of 7 gives 1 m/s ...
    rb->set_velocity({0, 0});
    rb->set_angular_velocity(0);
    rb->add_force({0, 7}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().y, 1.f, 1e-4f);
    // ... and a push through the centre of mass does not turn it, while one through the origin does.
    rb->set_velocity({0, 0});
    rb->add_force_at_position({0, 7}, rb->world_center_of_mass(), ForceMode2D::Impulse);
    EXPECT_NEAR(rb->angular_velocity(), 0.f, 1e-3f);
    // The centre of mass is at (0.3, -0.2), so an upward impulse of 7 through the body's origin
    // acts 0.3 to its left: a turning impulse of 0.3 * 7 = 2.1. The push before it had no lever
    // arm.
    rb->add_force_at_position({0, 7}, rb->position(), ForceMode2D::Impulse);
    EXPECT_GT(std::fabs(rb->angular_velocity()), 1.f);
}

// In the first row the body is static from before the mass is set until the last change, so the
// values have not yet been used by a dynamic body when they are asked for.
INSTANTIATE_TEST_SUITE_P(Types, PhysicsTypeChange,
                         ::testing::Values(TypeChange{RigidbodyType2D::Static, RigidbodyType2D::Static},
                                           TypeChange{RigidbodyType2D::Dynamic, RigidbodyType2D::Static},
                                           TypeChange{RigidbodyType2D::Kinematic, RigidbodyType2D::Static},
                                           TypeChange{RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic}));

TEST_F(Physics, ForceModeForceActsForOneStep) {
    auto* rb = box("b", {0, 10}, {1, 1})->get_component<Rigidbody2D>();
    rb->set_gravity_scale(0);
    rb->set_mass(2);
    step();
    rb->add_force({10, 0});  // 10 N on 2 kg for one 0.02 s step: 0.1 m/s
    // Five frames hold about four physics steps. A force that stayed on after its step would bring
    // the speed to about 0.4 instead of 0.1.
    step(5);
    EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-4f);
    rb->add_torque(0, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->angular_velocity(), 0.f, 1e-6f);
}

// The value reads back as given but must not act. Box2D's damping multiplies the spin by 1 / (1 +
// step * drag); with -5 and 0.02 s that is 1 / 0.9, which would speed the body up by about 11
// percent at each step.
TEST_F(Physics, NegativeAngularDragActsAsNone) {
    auto* rb = box("b", {0, 10}, {1, 1})->get_component<Rigidbody2D>();
    rb->set_gravity_scale(0);
    rb->set_angular_drag(-5);
    EXPECT_FLOAT_EQ(rb->angular_drag(), -5.f);
    rb->set_angular_velocity(90);
    step(30);
    EXPECT_NEAR(rb->angular_velocity(), 90.f, 1e-3f);
}

struct SlideCase {
    bool trigger;
    // Becomes the test's name suffix, so it may hold only letters, digits and underscores.
    const char* what;
};

class PhysicsChainSlide : public Physics, public ::testing::WithParamInterface<SlideCase> {};

// A box sliding across a chain of three edges touches the chain once: one enter and one exit, none
// in between where the edges meet.
TEST_P(PhysicsChainSlide, OneEnterAndOneExitAcrossAThreeEdgeChain) {
    auto* chain = GameObject::create("Chain");
    chain->add_component<EdgeCollider2D>()->set_points({{0, 0}, {2, 0}, {4, 0}, {6, 0}});
    auto* chain_rec = chain->add_component<ContactRecorder>();
    // The trigger starts left of the chain, level with it, and sweeps through all three edges. The
    // solid box starts above the first edge: its bottom is at 0.26 - 0.25 = 0.01, so it drops a
    // hair and slides from there.
    GameObject* b =
        box("Slider", {GetParam().trigger ? -2.f : 0.6f, GetParam().trigger ? 0.f : 0.26f}, {1, 0.5f});
    auto* rb = b->get_component<Rigidbody2D>();
    auto* col = b->get_component<BoxCollider2D>();
    col->set_is_trigger(GetParam().trigger);
    // Without friction the box keeps its 4 units a second, and three seconds carry it about 12
    // units, well past the chain's end at 6.
    col->set_friction(0);
    // A trigger is not held up by the chain, so gravity would pull it away before it had crossed.
    if (GetParam().trigger) rb->set_gravity_scale(0);
    auto* rec = b->add_component<ContactRecorder>();
    rb->set_velocity({4, 0});
    advance(3.0);
    // The box is half a unit wide to each side and leaves the chain at x = 6.5. Before that a
    // missing exit would be correct, so the counts below need this to hold first.
    ASSERT_GT(b->transform()->position().x, 7.f) << "the box should have passed the chain";
    if (GetParam().trigger) {
        EXPECT_EQ(rec->trigger_enters, 1);
        EXPECT_EQ(rec->trigger_exits, 1);
        EXPECT_EQ(chain_rec->trigger_enters, 1);
        EXPECT_EQ(chain_rec->trigger_exits, 1);
        EXPECT_EQ(rec->others, (std::vector<std::string>{"Chain"}));
    } else {
        EXPECT_EQ(rec->collision_enters, 1);
        EXPECT_EQ(rec->collision_exits, 1);
        EXPECT_EQ(chain_rec->collision_enters, 1);
        EXPECT_EQ(chain_rec->collision_exits, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PhysicsChainSlide,
                         ::testing::Values(SlideCase{true, "trigger"}, SlideCase{false, "collision"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Physics, CollisionReportNamesTheOtherSideOnEachObject) {
    auto* g = ground();
    auto* ground_rec = g->add_component<ContactRecorder>();
    GameObject* b = box("Crate", {0, 2}, {1, 1});
    auto* rec = b->add_component<ContactRecorder>();
    advance(1.5);
    // Both counts are asserted because the reports read below are filled in by the enter callback.
    ASSERT_EQ(rec->collision_enters, 1);
    ASSERT_EQ(ground_rec->collision_enters, 1);
    EXPECT_EQ(rec->last_collision.game_object, g);
    EXPECT_EQ(rec->last_collision.collider, g->get_component<Collider2D>());
    // In a report, collider is the other party's and other_collider is the receiver's own, which
    // is easy to read the wrong way round.
    EXPECT_EQ(rec->last_collision.other_collider, b->get_component<Collider2D>());
    EXPECT_EQ(ground_rec->last_collision.game_object, b);
    ASSERT_FALSE(rec->last_collision.contacts.empty());
    // The normal points from the other collider towards this one: up for the crate.
    EXPECT_NEAR(rec->last_collision.contacts[0].normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(ground_rec->last_collision.contacts[0].normal.y, -1.f, 1e-3f);
    // It fell onto the ground: the ground moves up relative to the crate.
    EXPECT_GT(rec->last_collision.relative_velocity.y, 1.f);
    // Resting on the ground is one lasting contact, so no exit may arrive while the crate lies
    // still.
    EXPECT_EQ(rec->collision_exits, 0);
}

TEST_F(Physics, DisablingATriggerReportsItsExit) {
    ground();
    auto* t = GameObject::create("Zone");
    t->transform()->set_position({0, 0, 0});
    auto* c = t->add_component<BoxCollider2D>();
    c->set_is_trigger(true);
    c->set_size({1, 1});
    // The crate settles with its centre at 0.25, inside the zone that reaches up to 0.5. It stays
    // there for the rest of the test, so later reports come from switching the zone and not from
    // movement.
    GameObject* b = box("Crate", {0, 0.4f}, {0.5f, 0.5f});
    auto* rec = b->add_component<ContactRecorder>();
    advance(0.5);
    EXPECT_EQ(rec->trigger_enters, 1);
    // Nothing moves apart here. Taking the collider out of the world has to send the exit by
    // itself, and switching it on again has to count as a new enter.
    c->set_enabled(false);
    advance(0.2);
    EXPECT_EQ(rec->trigger_exits, 1);
    c->set_enabled(true);
    advance(0.2);
    EXPECT_EQ(rec->trigger_enters, 2);
}

struct RayCase {
    const char* name;
    Vec2 origin;
    Vec2 direction;
    // The greatest length of the cast; a surface further away is a miss.
    float distance;
    // Bit n stands for layer n, so 1 << 8 admits layer 8 alone and its complement admits
    // everything else.
    int mask;
    bool include_triggers;
    const char* expect_hit;  // null: no hit
    float expect_distance;
};

class PhysicsRay : public Physics, public ::testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsRay, ClosestHitWithMaskAndTriggers) {
    ground();  // layer 0, y = 0, points running left to right
    auto* zone = GameObject::create("Zone");
    zone->transform()->set_position({10, 3, 0});
    auto* zc = zone->add_component<BoxCollider2D>();
    zc->set_size({2, 2});
    zc->set_is_trigger(true);
    auto* shelf = GameObject::create("Shelf");
    shelf->set_layer(8);
    shelf->transform()->set_position({20, 5, 0});
    shelf->add_component<BoxCollider2D>()->set_size({4, 1});
    auto* reversed = GameObject::create("Reversed");
    // The points run right to left, against the order of the ground. An ordinary chain must be met
    // from either side whatever its order.
    reversed->add_component<EdgeCollider2D>()->set_points({{40, 1}, {30, 1}});
    const RayCase& rc = GetParam();
    auto hit = Physics2D::raycast(rc.origin, rc.direction, rc.distance, rc.mask, rc.include_triggers);
    if (!rc.expect_hit) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->name(), rc.expect_hit);
    EXPECT_NEAR(hit->distance, rc.expect_distance, 1e-3f);
    // The hit point has to agree with the distance: origin plus unit direction times distance.
    EXPECT_NEAR(hit->point.y, rc.origin.y + rc.direction.normalized().y * rc.expect_distance, 1e-3f);
}

constexpr int kAll = Physics2D::kAllLayers;
// The zone's top is at 3 + 1 = 4, so a ray from 8 meets it after 4, or reaches the ground after 8
// when triggers are skipped. The shelf's top is at 5.5, met from 8 after 2.5. A ray starting
// inside the shelf at y = 5 passes it by and reports the ground after 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRay,
    ::testing::Values(RayCase{"DownOntoGround", {0, 5}, {0, -1}, 1000, kAll, true, "Ground", 5},
                      RayCase{"UpMisses", {0, 5}, {0, 1}, 1000, kAll, true, nullptr, 0},
                      RayCase{"TooShort", {0, 5}, {0, -1}, 4, kAll, true, nullptr, 0},
                      RayCase{"FromBelowTheEdge", {0, -3}, {0, 1}, 1000, kAll, true, "Ground", 3},
                      RayCase{"ReversedChainFromAbove", {35, 4}, {0, -1}, 1000, kAll, true, "Reversed", 3},
                      RayCase{"TriggerHit", {10, 8}, {0, -1}, 1000, kAll, true, "Zone", 4},
                      RayCase{"TriggerSkipped", {10, 8}, {0, -1}, 1000, kAll, false, "Ground", 8},
                      RayCase{"LayerInMask", {20, 8}, {0, -1}, 1000, 1 << 8, true, "Shelf", 2.5f},
                      RayCase{"LayerMaskedOut", {20, 8}, {0, -1}, 1000, ~(1 << 8), true, "Ground", 8},
                      RayCase{"StartInsideIsNotReported", {20, 5}, {0, -1}, 1000, kAll, true, "Ground", 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, IgnoreRaycastLayerIsSkippedByDefault) {
    ground();
    auto* b = GameObject::create("Hidden");
    // The box stands between the ray's start and the ground, so the cast below reaches the ground
    // only if its default mask leaves out layer 2.
    b->set_layer(2);
    b->transform()->set_position({0, 2, 0});
    b->add_component<BoxCollider2D>();
    auto hit = Physics2D::raycast({0, 5}, {0, -1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->name(), "Ground");
}

TEST_F(Physics, StartInsideReportsDistanceZeroWhenAskedFor) {
    ground();
    auto* b = GameObject::create("Lump");
    b->transform()->set_position({0, 1, 0});
    b->add_component<CircleCollider2D>()->set_radius(1);
    // A setting of the world, not of one cast: it applies to every later cast in this world. The
    // ray starts at y = 1.5, inside a circle that spans 0 to 2.
    Physics2D::instance()->queries_start_in_colliders = true;
    auto hit = Physics2D::raycast({0, 1.5f}, {0, -1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->name(), "Lump");
    EXPECT_FLOAT_EQ(hit->distance, 0.f);
}

TEST_F(Physics, ColliderMovedByTheGameIsFoundAtItsNewPlace) {
    auto* coin = GameObject::create("Coin");
    auto* c = coin->add_component<CircleCollider2D>();
    c->set_radius(0.5f);
    EXPECT_TRUE(Physics2D::raycast({0, 5}, {0, -1}).has_value());
    // No frame runs in this test, so the casts themselves must take up a moved transform and a
    // disabled collider.
    coin->transform()->set_position({10, 0, 0});
    EXPECT_FALSE(Physics2D::raycast({0, 5}, {0, -1}).has_value());
    EXPECT_TRUE(Physics2D::raycast({10, 5}, {0, -1}).has_value());
    c->set_enabled(false);
    EXPECT_FALSE(Physics2D::raycast({10, 5}, {0, -1}).has_value());
}

// A change made between two ray casts, with no step between them, is seen by the second cast.
struct ChangeCase {
    const char* name;
    // A plain function pointer, so the rows' lambdas cannot capture; they reach the scene through
    // these three objects and leave the unused ones unnamed.
    void (*change)(GameObject* holder, GameObject* lump, GameObject* shelf);
    const char* expect_hit;
    float expect_distance;
};

class PhysicsChangeBetweenCasts : public Physics, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PhysicsChangeBetweenCasts, SecondCastSeesTheChange) {
    ground();
    auto* holder = GameObject::create("Holder");
    auto* lump = GameObject::create("Lump", holder->transform());
    lump->transform()->set_local_position({0, 3, 0});
    lump->add_component<BoxCollider2D>()->set_size({1, 1});
    auto* shelf = GameObject::create("Shelf");
    // The shelf has no collider. It serves as another parent to move the lump under.
    shelf->transform()->set_position({20, 0, 0});
    // This first cast makes the world take in the colliders, so the change that follows hits
    // something already built and not a collider still waiting to be added.
    expect_solid_below("Lump", 6.5f);
    const ChangeCase& cc = GetParam();
    // For destroyed objects the second cast comes before the frame has ended, so a collider marked
    // for destruction must already be out of reach.
    cc.change(holder, lump, shelf);
    expect_solid_below(cc.expect_hit, cc.expect_distance);
}

// Scaling the parent by 2 in y moves the lump's centre from 3 to 6 and doubles its height, so the
// top is at 7 and the distance 3. Turning the parent by 90 degrees swings the lump from (0, 3) to
// (-3, 0), out of the ray's path, and the ray reaches the ground at 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsChangeBetweenCasts,
    ::testing::Values(
        ChangeCase{"ParentMoved",
                   [](GameObject* h, GameObject*, GameObject*) {
                       h->transform()->set_position({10, 0, 0});
                   },
                   "Ground", 10},
        ChangeCase{"ParentScaled",
                   [](GameObject* h, GameObject*, GameObject*) {
                       h->transform()->set_local_scale({1, 2, 1});
                   },
                   "Lump", 3},
        ChangeCase{"ParentTurned",
                   [](GameObject* h, GameObject*, GameObject*) { h->transform()->set_local_rotation(90); },
                   "Ground", 10},
        ChangeCase{"OwnPlaceMoved",
                   [](GameObject*, GameObject* l, GameObject*) {
                       l->transform()->set_local_position({0, 1, 0});
                   },
                   "Lump", 8.5f},
        ChangeCase{"MovedUnderAnotherParent",
                   [](GameObject*, GameObject* l, GameObject* s) {
                       // With false the local position (0, 3) is kept, so the lump jumps to (20,
                       // 3) with its new parent. Keeping the world position would leave it under
                       // the ray.
                       l->transform()->set_parent(s->transform(), false);
                   },
                   "Ground", 10},
        ChangeCase{"Resized",
                   [](GameObject*, GameObject* l, GameObject*) {
                       l->get_component<BoxCollider2D>()->set_size({1, 3});
                   },
                   "Lump", 5.5f},
        ChangeCase{"Offset",
                   [](GameObject*, GameObject* l, GameObject*) {
                       l->get_component<BoxCollider2D>()->set_offset({0, 1});
                   },
                   "Lump", 5.5f},
        ChangeCase{"ShrunkToNothingThenGrown",
                   [](GameObject*, GameObject* l, GameObject*) {
                       auto* box = l->get_component<BoxCollider2D>();
                       // A box without area has nothing to hit. The cast in between makes the
                       // world take up that state, so growing the box again has to bring its shape
                       // back from nothing.
                       box->set_size({0, 0});
                       expect_solid_below("Ground", 10);
                       box->set_size({1, 3});
                   },
                   "Lump", 5.5f},
        ChangeCase{"MadeATrigger",
                   [](GameObject*, GameObject* l, GameObject*) {
                       l->get_component<BoxCollider2D>()->set_is_trigger(true);
                   },
                   "Ground", 10},
        ChangeCase{"ParentDeactivated", [](GameObject* h, GameObject*, GameObject*) { h->set_active(false); },
                   "Ground", 10},
        ChangeCase{"ParentDestroyed", [](GameObject* h, GameObject*, GameObject*) { destroy(h); }, "Ground",
                   10},
        ChangeCase{
            "ColliderDestroyed",
            [](GameObject*, GameObject* l, GameObject*) { destroy(l->get_component<BoxCollider2D>()); },
            "Ground", 10},
        ChangeCase{"DeactivatedThenBack",
                   [](GameObject* h, GameObject*, GameObject*) {
                       h->set_active(false);
                       // This cast settles the removal before the object returns; without it the
                       // two switches could cancel out unnoticed.
                       expect_solid_below("Ground", 10);
                       h->set_active(true);
                   },
                   "Lump", 6.5f},
        ChangeCase{"ColliderRemoved",
                   [](GameObject*, GameObject* l, GameObject*) {
                       l->get_component<BoxCollider2D>()->set_enabled(false);
                   },
                   "Ground", 10}),
    [](const auto& info) { return std::string(info.param.name); });

// A collider on a rigid body changed after the body was built, with no step between: the next cast sees
// the change. The body hangs still (no gravity), so only the change can move what the cast finds.
struct BodyColliderChange {
    const char* name;
    void (*change)(BoxCollider2D& box);
    const char* expect_hit;
    float expect_distance;
};

class PhysicsBodyColliderChange : public Physics, public ::testing::WithParamInterface<BodyColliderChange> {};

TEST_P(PhysicsBodyColliderChange, NextCastSeesTheChange) {
    ground();
    GameObject* b = box("Crate", {0, 3}, {1, 1});
    b->get_component<Rigidbody2D>()->set_gravity_scale(0);
    // Lets the body be built first, so each row changes a collider that is already attached.
    step();
    expect_solid_below("Crate", 6.5f);
    const BodyColliderChange& cc = GetParam();
    cc.change(*b->get_component<BoxCollider2D>());
    expect_solid_below(cc.expect_hit, cc.expect_distance);
    // And the steps that follow keep it.
    step(2);
    // A step that wrote an older shape back, or rebuilt the body from stale settings, would show
    // here.
    expect_solid_below(cc.expect_hit, cc.expect_distance);
}

// The crate's centre is at 3. Three units high, its top is at 4.5 and met after 5.5; offset by 2,
// the top is at 5.5 and met after 4.5. The edge radius grows outwards from the given size: 3.5 +
// 0.5 = 4, met after 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsBodyColliderChange,
    ::testing::Values(
        BodyColliderChange{"Resized",
                           [](BoxCollider2D& c) {
                               c.set_size({1, 3});
                           },
                           "Crate", 5.5f},
        BodyColliderChange{"Offset",
                           [](BoxCollider2D& c) {
                               c.set_offset({0, 2});
                           },
                           "Crate", 4.5f},
        BodyColliderChange{"OffsetAside",
                           [](BoxCollider2D& c) {
                               c.set_offset({5, 0});
                           },
                           "Ground", 10},
        BodyColliderChange{"RoundedEdges", [](BoxCollider2D& c) { c.set_edge_radius(0.5f); }, "Crate", 6},
        BodyColliderChange{"MadeATrigger", [](BoxCollider2D& c) { c.set_is_trigger(true); }, "Ground", 10},
        BodyColliderChange{"Disabled", [](BoxCollider2D& c) { c.set_enabled(false); }, "Ground", 10}),
    [](const auto& info) { return std::string(info.param.name); });

// A collider's density, changed after its body was built, reaches the body's mass when the body takes
// its mass from its colliders.
TEST_F(Physics, DensityChangedAfterTheBodyWasBuiltReachesAnAutoMass) {
    GameObject* b = box("Crate", {0, 3}, {2, 1});
    auto* rb = b->get_component<Rigidbody2D>();
    rb->set_use_auto_mass(true);
    // One frame of 1/60 s may pass without a step of 0.02 s; two frames are sure to hold one.
    step(2);  // one physics step
    EXPECT_NEAR(rb->mass(), 2.f, 1e-4f);
    // The box covers 2 * 1 = 2 units of area, so the mass goes from 2 at the default density to 2
    // * 3 = 6.
    b->get_component<BoxCollider2D>()->set_density(3);
    step(2);
    EXPECT_NEAR(rb->mass(), 6.f, 1e-4f);
}

// Each world keeps its own components: a drive in the engine's world comes out the same to the last bit
// whatever other world came and went before it or during it.
class PhysicsWorlds;
struct WorldCase {
    const char* name;
    void (*before)(PhysicsWorlds& t);  // before the drive starts
    // May be null, and so may the function before it; a null entry leaves that moment of the drive
    // undisturbed.
    void (*midway)(PhysicsWorlds& t);  // half a second into it
};

// The using-declarations make protected helpers public, because the rows' lambdas and
// second_world_comes_and_goes() call them from outside the class.
class PhysicsWorlds : public Physics, public ::testing::WithParamInterface<WorldCase> {
public:
    using Physics::advance;
    using Physics::box;
    void restart() {
        // The old engine is ended before SetUp() makes the next, so the two do not exist side by
        // side.
        eng.reset();
        SetUp();
    }
    // Ground and a car, driven for half a second, the midway call, then a second more; the body's pose.
    Vec3 drive(void (*midway)(PhysicsWorlds&)) {
        ground();
        GameObject* c = car({0, 0}, -360);
        advance(0.5);
        if (midway) midway(*this);
        advance(1.0);
        Transform* body = c->transform()->find("Body");
        // Packs the pose into one vector: z holds the rotation and not a depth.
        return {body->position().x, body->position().y, body->rotation()};
    }
};

TEST_P(PhysicsWorlds, ADriveComesOutTheSame) {
    // The reference run uses the fixture's first engine; the run under test gets a fresh one, so
    // both drives start from the same state.
    const Vec3 expected = drive(nullptr);
    restart();
    if (GetParam().before) GetParam().before(*this);
    const Vec3 got = drive(GetParam().midway);
    // Compared exactly, not within a tolerance. The same steps on the same numbers give the same
    // bits, so any influence of another world, even on the order in which things are solved, shows
    // as a difference.
    EXPECT_EQ(got.x, expected.x);
    EXPECT_EQ(got.y, expected.y);
    EXPECT_EQ(got.z, expected.z);
    EXPECT_EQ(Physics2D::instance(), eng->subsystem<Physics2D>());
}

// A second world with a crate of its own: the crate falls there, and once that world is gone it is in
// neither world.
void second_world_comes_and_goes(PhysicsWorlds&) {
    Physics2D* engine_world = Physics2D::instance();
    {
        // Constructing a world makes it the current one, so the components added below join it and
        // not the engine's. Leaving the block must hand that role back to the earlier world.
        Physics2D other;
        EXPECT_EQ(Physics2D::instance(), &other);
        auto* g = GameObject::create("Stray");
        g->transform()->set_position({100, 5, 0});
        g->add_component<Rigidbody2D>();
        g->add_component<BoxCollider2D>();
        // The engine does not drive this world, so it is stepped by hand: ten steps of 0.02 s are
        // 0.2 s of falling.
        for (int i = 0; i < 10; ++i) other.step(0.02);
        EXPECT_LT(g->transform()->position().y, 5.f);
        auto hit = Physics2D::raycast({100, 10}, {0, -1});
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->name(), "Stray");
    }
    EXPECT_EQ(Physics2D::instance(), engine_world);
    auto hit = Physics2D::raycast({100, 10}, {0, -1});
    // The stray's object is not destroyed, but its components went with the other world. In
    // mid-drive the ray meets the ground, which reaches x = 300; before the drive there is nothing
    // to meet. Both outcomes are accepted, and finding the stray is not.
    EXPECT_TRUE(!hit.has_value() || hit->collider->name() != "Stray");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsWorlds,
    ::testing::Values(WorldCase{"EngineStartedAgain",
                                [](PhysicsWorlds& t) {
                                    // A busier world first, with bodies, joints and colliders left in it at
                                    // the end.
                                    t.drive(nullptr);
                                    for (int i = 0; i < 20; ++i)
                                        t.box("Crate", {10.f + static_cast<float>(i), 2}, {1, 1});
                                    t.advance(0.2);
                                    // Ends the engine with the crates, the car and its joints
                                    // still in the world, then starts the one the drive will use.
                                    t.restart();
                                },
                                nullptr},
                      WorldCase{"SecondWorldCameAndWent", nullptr, second_world_comes_and_goes},
                      WorldCase{"SecondWorldBeforeTheDrive", second_world_comes_and_goes, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The engine ends with physics components in the world at different moments. Every component goes
// with it without touching a freed Box2D object (the sanitizer build checks), and the next engine's world
// works.
class PhysicsEngineEnd;
struct EngineEndCase {
    const char* name;
    // Leaves the world in the state in which the engine is to end; the test restarts straight
    // after it, with no frame in between.
    void (*before_the_end)(PhysicsEngineEnd&);
};

class PhysicsEngineEnd : public Physics, public ::testing::WithParamInterface<EngineEndCase> {
public:
    using Physics::advance;
    using Physics::box;
    using Physics::car;
    using Physics::ground;
    void restart() {
        eng.reset();
        SetUp();
    }
};

TEST_P(PhysicsEngineEnd, ComponentsGoWithTheWorldAndTheNextWorldWorks) {
    GetParam().before_the_end(*this);
    restart();
    ground();
    box("Crate", {3, 5}, {1, 1});
    // From y = 5 to rest at 0.5 the crate falls 4.5 units, which takes about 0.96 s. One second is
    // just enough, so a higher start would need a longer wait.
    advance(1.0);
    auto hit = Physics2D::raycast({3, 10}, {0, -1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->name(), "Crate");
    EXPECT_NEAR(hit->point.y, 1.f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsEngineEnd,
    ::testing::Values(
        // Built but never stepped: many fixtures still wait for the broad phase's first pair search.
        EngineEndCase{"NoStepRan",
                      [](PhysicsEngineEnd& t) {
                          t.ground();
                          t.car({0, 0}, -360);
                          for (int i = 0; i < 200; ++i)
                              t.box("Crate", {static_cast<float>(i % 20), 3.f + static_cast<float>(i / 20)},
                                    {0.5f, 0.5f});
                          // Brings the waiting components into the physics world without running a
                          // step.
                          Physics2D::instance()->sync();
                      }},
        // Mid-drive, with contacts touching and a trigger overlapping the ground.
        EngineEndCase{"MidDrive",
                      [](PhysicsEngineEnd& t) {
                          t.ground();
                          GameObject* c = t.car({0, 0}, -360);
                          auto* sensor =
                              c->transform()->find("Body")->game_object()->add_component<BoxCollider2D>();
                          sensor->set_is_trigger(true);
                          // Three units high and centred on the body at about y = 1, the sensor
                          // reaches below y = 0 and so overlaps the ground throughout the drive.
                          sensor->set_size({4, 3});
                          t.advance(0.5);
                      }},
        // Parts marked for destruction whose end of frame never came: a whole object and single
        // components, among them a body with colliders still on it.
        EngineEndCase{"DestructionPending",
                      [](PhysicsEngineEnd& t) {
                          t.ground();
                          GameObject* c = t.car({0, 0}, -360);
                          t.advance(0.3);
                          destroy(c->transform()->find("Wheels/Wheel_1")->game_object());
                          GameObject* body = c->transform()->find("Body")->game_object();
                          // The body is marked before the joint that hangs on it, so the teardown
                          // meets parts whose partners are also on their way out.
                          destroy(body->get_component<Rigidbody2D>());
                          destroy(body->get_component<WheelJoint2D>());
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, StaticColliderMovedWhileABodyFallsIsFoundAtItsNewPlace) {
    ground();
    // Keeps a moving body in the world, so the steps have real work to do while the static lump is
    // moved through its parent.
    box("Falling", {50, 20}, {1, 1});
    auto* holder = GameObject::create("Holder");
    auto* lump = GameObject::create("Lump", holder->transform());
    lump->transform()->set_local_position({0, 3, 0});
    lump->add_component<BoxCollider2D>();
    for (int i = 0; i < 3; ++i) {
        // A cast after each frame checks that stepping does not lose a static collider that has
        // not moved.
        step();
        auto hit = Physics2D::raycast({0, 10}, {0, -1});
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->name(), "Lump");
    }
    holder->transform()->set_position({10, 0, 0});
    step();
    auto hit = Physics2D::raycast({10, 10}, {0, -1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->name(), "Lump");
    auto falling = Physics2D::raycast({50, 30}, {0, -1});
    ASSERT_TRUE(falling.has_value());
    EXPECT_EQ(falling->collider->name(), "Falling");
    EXPECT_LT(falling->point.y, 20.5f - 0.01f);  // its top has come down
}

TEST_F(Physics, ChildColliderAttachesToTheBodyAbove) {
    GameObject* b = box("Body", {0, 5}, {1, 1});
    auto* head = GameObject::create("Head", b->transform());
    head->transform()->set_local_position({0, 1, 0});
    auto* hc = head->add_component<CircleCollider2D>();
    hc->set_radius(0.3f);
    step();
    // The circle has no body on its own object, so the search goes up the parents and finds the
    // box's body.
    EXPECT_EQ(hc->attached_rigidbody(), b->get_component<Rigidbody2D>());
    float y0 = head->transform()->position().y;
    advance(0.5);
    EXPECT_LT(head->transform()->position().y, y0 - 0.5f);  // falls with the body
    auto hit = Physics2D::raycast({0, 20}, {0, -1});
    ASSERT_TRUE(hit.has_value());
    // The head's top is above the box, so the ray meets it first. The hit names the child's
    // collider but the parent's body.
    EXPECT_EQ(hit->collider, hc);
    EXPECT_EQ(hit->rigidbody, b->get_component<Rigidbody2D>());
}

// A collider belongs to the nearest body above it, through every change of the hierarchy and of the
// bodies: its density goes to that body's mass (auto mass on), and nowhere else.
TEST_F(Physics, ColliderMassGoesToTheBodyAboveAcrossReparentsAndNewBodies) {
    auto body = [&](const std::string& name, float x) {
        GameObject* g = box(name, {x, 5}, {1, 1});
        auto* rb = g->get_component<Rigidbody2D>();
        rb->set_gravity_scale(0);
        // The mass now comes from the attached colliders, which makes it a measure of which
        // colliders belong to the body.
        rb->set_use_auto_mass(true);
        return rb;
    };
    Rigidbody2D* a = body("A", 0);
    Rigidbody2D* b = body("B", 10);
    step();
    const float box_mass = a->mass();
    ASSERT_GT(box_mass, 0);
    auto* probe = GameObject::create("Probe", a->transform());
    probe->transform()->set_local_position({0, 2, 0});
    probe->add_component<CircleCollider2D>()->set_radius(0.5f);
    step();
    // The probe's share is measured as a difference, so the checks below hold whatever the default
    // density is. At density 1 a circle of radius 0.5 would add about 0.785.
    const float probe_mass = a->mass() - box_mass;
    ASSERT_GT(probe_mass, 0.1f);
    EXPECT_FLOAT_EQ(b->mass(), box_mass);

    // Moved under the other body: the bodies stay as they were, the hierarchy changed.
    probe->transform()->set_parent(b->transform(), false);
    // Neither body changed, so the world has to notice the new parent itself and move the mass: A
    // loses the probe's share and B gains it.
    step();
    EXPECT_FLOAT_EQ(a->mass(), box_mass);
    EXPECT_FLOAT_EQ(b->mass(), box_mass + probe_mass);

    // A body of its own: the nearest body above it is now on its own object.
    auto* own = probe->add_component<Rigidbody2D>();
    // The new body needs the same settings as the others, or its mass would not be taken from the
    // probe.
    own->set_gravity_scale(0);
    own->set_use_auto_mass(true);
    step();
    EXPECT_FLOAT_EQ(b->mass(), box_mass);
    EXPECT_NEAR(own->mass(), probe_mass, 1e-4f);

    // And back to B when that body goes.
    engine::destroy(own);
    // Two frames cover both the end of the frame in which the body is destroyed and at least one
    // physics step.
    step(2);
    EXPECT_FLOAT_EQ(b->mass(), box_mass + probe_mass);
    EXPECT_FLOAT_EQ(a->mass(), box_mass);
}

TEST_F(Physics, TransformMovedByTheGameTeleportsTheBody) {
    GameObject* b = box("b", {0, 5}, {1, 1});
    auto* rb = b->get_component<Rigidbody2D>();
    rb->set_gravity_scale(0);
    rb->set_velocity({1, 0});
    step(10);
    // A transform written by the game outranks the simulated pose: the body jumps there instead of
    // pulling the object back.
    b->transform()->set_position({100, 50, 0});
    b->transform()->set_rotation(90);
    step();
    // The looser tolerance leaves room for the body to drift at 1 unit a second in the frame after
    // the jump.
    EXPECT_NEAR(rb->position().x, 100.f, 0.1f);
    EXPECT_NEAR(rb->position().y, 50.f, 1e-3f);
    EXPECT_NEAR(rb->rotation(), 90.f, 1e-2f);
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-4f);  // velocity kept
}

// Bodies parked on inactive objects while another drives: one woken later is simulated from where the
// game put it, and its object follows it, whether it wakes by itself or with its parent; one parked again
// stops following while the driven one goes on.
class PhysicsParkedBody : public Physics, public ::testing::WithParamInterface<bool> {};

TEST_P(PhysicsParkedBody, WokenLaterFallsFromWhereItWasPut) {
    const bool under_parent = GetParam();
    GameObject* driven = box("driven", {0, 50}, {1, 1});
    auto* drb = driven->get_component<Rigidbody2D>();
    drb->set_gravity_scale(0);
    drb->set_velocity({3, 0});
    GameObject* holder = GameObject::create("holder");
    std::vector<GameObject*> parked;
    for (int i = 0; i < 4; ++i) {
        GameObject* b = box("parked" + std::to_string(i), {static_cast<float>(10 * i), 20},
                            {1, 1}, under_parent ? holder->transform() : nullptr);
        // Parked before the first frame, so no step has yet run with these bodies active.
        if (!under_parent) b->set_active(false);
        parked.push_back(b);
    }
    if (under_parent) holder->set_active(false);
    step(30);
    GameObject* woken = parked[2];
    // Moved from x = 20 to x = 40 while inactive; the body has to start from the new place and not
    // from where it was parked.
    woken->transform()->set_position({40, 30, 0});
    if (under_parent) {
        holder->set_active(true);
        // Waking the holder wakes all four children, so the other three are switched off one by
        // one before a frame can move them.
        for (GameObject* b : parked)
            if (b != woken) b->set_active(false);
    } else {
        woken->set_active(true);
    }
    step(30);  // half a second of falling from rest: 1.2 m
    const Vec3 p = woken->transform()->position();
    EXPECT_NEAR(p.x, 40.f, 1e-3f);
    EXPECT_LT(p.y, 29.5f);
    EXPECT_GT(p.y, 28.0f);
    for (GameObject* b : parked) {
        if (b == woken) continue;
        EXPECT_FLOAT_EQ(b->transform()->position().y, 20.f) << b->name();
    }
    woken->set_active(false);
    step(10);
    // Compared exactly: a body parked again must not write even one more pose to its object.
    EXPECT_EQ(woken->transform()->position(), p);
    // 30 + 30 + 10 frames of 1/60 s at 3 units a second make 3.5 units; the driven body must not
    // lose time to the waking and parking.
    EXPECT_NEAR(driven->transform()->position().x, 3.f * 70.f / 60.f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Wakes, PhysicsParkedBody, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithItsParent" : "ByItself"; });

enum class Pause { Deactivate, DisableComponent, NotSimulated };

class PhysicsPause : public Physics, public ::testing::WithParamInterface<Pause> {
protected:
    // One switch for the three ways of pausing, so the test body is the same for all of them.
    void set(GameObject* b, bool on) {
        auto* rb = b->get_component<Rigidbody2D>();
        switch (GetParam()) {
            case Pause::Deactivate:
                b->set_active(on);
                break;
            case Pause::DisableComponent:
                rb->set_enabled(on);
                break;
            case Pause::NotSimulated:
                rb->set_simulated(on);
                break;
        }
    }
};

TEST_P(PhysicsPause, PausedBodyHoldsStillAndResumes) {
    GameObject* b = box("b", {0, 5}, {1, 1});
    step(5);
    set(b, false);
    float y = b->transform()->position().y;
    advance(0.5);
    EXPECT_FLOAT_EQ(b->transform()->position().y, y);
    // Deactivating the object and ending its simulation both take the collider out of ray casts.
    // For a disabled component nothing is claimed, so that case is left out.
    if (GetParam() != Pause::DisableComponent) {
        EXPECT_FALSE(Physics2D::raycast({0, 20}, {0, -1}).has_value());
    }
    set(b, true);
    advance(0.5);
    // Half a second of falling is more than a unit even from rest, so this holds whether or not
    // the body resumes with its earlier speed.
    EXPECT_LT(b->transform()->position().y, y - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsPause,
                         ::testing::Values(Pause::Deactivate, Pause::DisableComponent, Pause::NotSimulated));

TEST_F(Physics, RigidSuspensionHoldsTheWheelAtTheAnchor) {
    ground();
    GameObject* c = car({0, 0}, 0);
    auto* body = c->transform()->find("Body")->game_object();
    // Frequency 0 means no spring at all: the wheel is held at its anchor instead of sinking under
    // the car's weight.
    for (auto* j : body->get_components<WheelJoint2D>()) j->set_suspension({0.7f, 0});
    advance(1.5);
    for (auto* j : body->get_components<WheelJoint2D>()) EXPECT_NEAR(j->joint_translation(), 0.f, 0.02f);
}

// A joint setting changed while the car drives reaches the joint that is already built.
struct JointChange {
    const char* name;
    void (*change)(WheelJoint2D& rear);
    // The rear suspension's travel before the change, and the rear joint a second after it.
    void (*expect)(float travel_before, const WheelJoint2D& rear);
};

class PhysicsJointChange : public Physics, public ::testing::WithParamInterface<JointChange> {};

TEST_P(PhysicsJointChange, TheBuiltJointTakesIt) {
    ground();
    GameObject* c = car({0, 0}, -360);
    // The first joint is the rear one, as car() adds it first, and the only one with its motor on.
    auto* rear = c->transform()->find("Body")->game_object()->get_components<WheelJoint2D>()[0];
    advance(1.0);
    // Taken before the change, because the softened spring is judged by how much further it gives
    // than it did.
    const float before = rear->joint_translation();
    GetParam().change(*rear);
    advance(1.0);
    GetParam().expect(before, *rear);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsJointChange,
    ::testing::Values(
        JointChange{"MadeRigid",
                    [](WheelJoint2D& j) {
                        j.set_suspension({0.7f, 0});
                    },
                    [](float, const WheelJoint2D& j) { EXPECT_NEAR(j.joint_translation(), 0.f, 0.02f); }},
        JointChange{"SpringSoftened",
                    [](WheelJoint2D& j) {
                        // A spring's stiffness grows with the square of its frequency, so going
                        // from 4 to 1 makes it sixteen times softer and the body sinks further.
                        j.set_suspension({0.7f, 1});
                    },
                    [](float before, const WheelJoint2D& j) {
                        EXPECT_GT(std::fabs(j.joint_translation()), std::fabs(before) + 0.05f);
                    }},
        JointChange{"MotorReversed",
                    [](WheelJoint2D& j) {
                        j.set_motor({360, 2000});
                    },
                    [](float, const WheelJoint2D& j) { EXPECT_NEAR(j.joint_speed(), 360.f, 40.f); }},
        JointChange{"MotorOffThenOnReversed",
                    [](WheelJoint2D& j) {
                        j.set_use_motor(false);
                        // Set while the motor is off; the value has to be kept and in force when
                        // the motor comes back on.
                        j.set_motor({360, 2000});
                        j.set_use_motor(true);
                    },
                    [](float, const WheelJoint2D& j) { EXPECT_NEAR(j.joint_speed(), 360.f, 40.f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, CopiedVehicleDrivesLikeTheOriginal) {
    ground();
    GameObject* original = car({0, 0}, -360);
    GameObject* copy = instantiate(original, Vec3(30, 0, 0), 0);
    auto* copy_body = copy->transform()->find("Body")->game_object();
    // The copy's joints hold the copy's wheels.
    for (auto* j : copy_body->get_components<WheelJoint2D>()) {
        ASSERT_NE(j->connected_body(), nullptr);
        // References inside the copied tree must point at the copy's own parts. A joint still
        // holding an original wheel would tie the two cars together.
        EXPECT_TRUE(j->connected_body()->transform()->is_child_of(copy->transform()));
    }
    float ox = original->transform()->find("Body")->position().x;
    float cx = copy->transform()->find("Body")->position().x;
    advance(2.0);
    float odx = original->transform()->find("Body")->position().x - ox;
    float cdx = copy->transform()->find("Body")->position().x - cx;
    EXPECT_GT(odx, 3.f);
    // Both cars start at rest at the same height on flat ground, so they should cover the same
    // distance.
    EXPECT_NEAR(cdx, odx, 0.05f);
    // The wheels stayed on their axles.
    for (GameObject* root : {original, copy}) {
        Vec3 body = root->transform()->find("Body")->position();
        Vec3 wheel = root->transform()->find("Wheels/Wheel_2")->position();
        EXPECT_NEAR(wheel.x - body.x, 0.9f, 0.1f);
    }
}

TEST_F(Physics, WreckSplitLeavesABodyWithoutWheelsAndFreeWheels) {
    ground();
    GameObject* original = car({0, 0}, -360);
    advance(1.0);
    GameObject* wheels = original->transform()->find("Wheels")->game_object();
    // Off while the copy is made, so the copy gets inactive wheels and its joints find nothing to
    // hold.
    wheels->set_active(false);
    GameObject* copy =
        instantiate(original, original->transform()->position(), original->transform()->rotation());
    // The original then goes the other way: wheels on, body off. Each half of the car thus lives
    // on once, the body in the copy and the wheels here.
    wheels->set_active(true);
    original->transform()->find("Body")->game_object()->set_active(false);
    Vec2 v_orig =
        original->transform()->find("Body")->game_object()->get_component<Rigidbody2D>()->velocity();
    // Read before any further frame, so it compares the copied velocity itself, while the original
    // still reports its own although it is switched off.
    Vec2 v_copy = copy->transform()->find("Body")->game_object()->get_component<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v_copy.x, v_orig.x, 1e-4f);  // the copy carries on at the speed of the original
    Vec3 orig_body = original->transform()->find("Body")->position();
    advance(1.5);
    // The copy is the body alone, with no joints made to its inactive wheels; the original's body is out of
    // the world and its wheels are no longer held apart by it.
    EXPECT_EQ(original->transform()->find("Body")->position(), orig_body);
    for (auto* j : copy->transform()->find("Body")->game_object()->get_components<WheelJoint2D>())
        EXPECT_EQ(j->joint_speed(), 0.f);
    auto* w1 = original->transform()->find("Wheels/Wheel_1");
    auto* w2 = original->transform()->find("Wheels/Wheel_2");
    // The axles stand 0.9 + 0.9 = 1.8 apart while the body holds them. Without it the driven and
    // the free wheel part ways, and the gap changes.
    EXPECT_GT(std::fabs(w2->position().x - w1->position().x - 1.8f), 0.05f);  // no longer held apart
    destroy(copy);
    destroy(original);
    step(3);
}

TEST_F(Physics, DestroyingPartsMidRunIsSafe) {
    ground();
    GameObject* c = car({0, 0}, -360);
    advance(0.5);
    // A joint on the body still refers to this wheel, so half a second of driving follows to show
    // that the joint copes with losing it.
    destroy(c->transform()->find("Wheels/Wheel_1")->game_object());
    advance(0.5);
    auto* body = c->transform()->find("Body")->game_object();
    destroy(body->get_component<BoxCollider2D>());
    advance(0.5);
    destroy(c);
    advance(0.5);
    // The ground has to outlive the car and still be found.
    EXPECT_TRUE(Physics2D::raycast({0, 10}, {0, -1}).has_value());
}

// Each kind of shape, on a rigid body that is turned or carries it on a child, is solid where its collider
// says: a ray straight down from (0, 10) and one straight up from (0, -10) meet it at the expected heights.
struct ShapeCase {
    const char* name;
    void (*make)(GameObject* body);  // the body stands at (0, 3), upright
    // World heights at x = 0: where the ray from above and the ray from below first meet the
    // shape.
    float top, bottom;
};

class PhysicsShapeOnABody : public Physics, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PhysicsShapeOnABody, RaysMeetItWhereItIs) {
    auto* body = GameObject::create("Body");
    body->transform()->set_position({0, 3, 0});
    body->add_component<Rigidbody2D>()->set_gravity_scale(0);
    GetParam().make(body);
    // No frame has run, so the cast itself has to bring the new body and its shape into the world.
    auto down = Physics2D::raycast({0, 10}, {0, -1}, 100, Physics2D::kAllLayers, false);
    auto up = Physics2D::raycast({0, -10}, {0, 1}, 100, Physics2D::kAllLayers, false);
    ASSERT_TRUE(down.has_value());
    ASSERT_TRUE(up.has_value());
    EXPECT_NEAR(down->point.y, GetParam().top, 1e-3f);
    EXPECT_NEAR(up->point.y, GetParam().bottom, 1e-3f);
    EXPECT_EQ(down->rigidbody, body->get_component<Rigidbody2D>());
}

// The body stands at y = 3. A 2 by 1 box turned by 90 degrees is two units high and spans 2 to 4;
// a circle of radius 0.5 on a child one below is centred at 2 and spans 1.5 to 2.5.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PhysicsShapeOnABody,
    ::testing::Values(ShapeCase{"Box",
                                [](GameObject* b) {
                                    b->add_component<BoxCollider2D>()->set_size({2, 1});
                                },
                                3.5f, 2.5f},
                      ShapeCase{"BoxOnATurnedBody",
                                [](GameObject* b) {
                                    b->transform()->set_rotation(90);
                                    b->add_component<BoxCollider2D>()->set_size({2, 1});
                                },
                                4, 2},
                      ShapeCase{"CircleOffset",
                                [](GameObject* b) {
                                    auto* c = b->add_component<CircleCollider2D>();
                                    c->set_radius(0.5f);
                                    c->set_offset({0, 1});
                                },
                                4.5f, 3.5f},
                      ShapeCase{"CircleOnAChild",
                                [](GameObject* b) {
                                    auto* child = GameObject::create("Child", b->transform());
                                    child->transform()->set_local_position({0, -1, 0});
                                    child->add_component<CircleCollider2D>()->set_radius(0.5f);
                                },
                                2.5f, 1.5f},
                      ShapeCase{
                          "ConvexPolygon",
                          [](GameObject* b) {
                              b->add_component<PolygonCollider2D>()->set_points({{-1, -1}, {1, -1}, {0, 1}});
                          },
                          4, 2},
                      ShapeCase{"ConcavePolygonNotch",
                                [](GameObject* b) {
                                    // The notch's floor is at the body's own height, so the ray
                                    // from above stops at 3. Box2D's polygons are convex, and
                                    // filling the outline to its hull would stop the ray at 3.5.
                                    b->add_component<PolygonCollider2D>()->set_points({{-1, -0.5f},
                                                                                       {1, -0.5f},
                                                                                       {1, 0.5f},
                                                                                       {0.5f, 0.5f},
                                                                                       {0.5f, 0},
                                                                                       {-0.5f, 0},
                                                                                       {-0.5f, 0.5f},
                                                                                       {-1, 0.5f}});
                                },
                                3, 2.5f},
                      ShapeCase{"EdgeFromBothSides",
                                [](GameObject* b) {
                                    b->add_component<EdgeCollider2D>()->set_points({{-1, 0}, {1, 0}});
                                },
                                3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, ConcavePolygonCollides) {
    auto* cup = GameObject::create("Cup");
    cup->add_component<PolygonCollider2D>()->set_points(
        {{-2, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 2}, {-2, 2}});
    GameObject* b = box("Ball", {0, 3}, {0.5f, 0.5f});
    advance(1.5);
    EXPECT_NEAR(b->transform()->position().y, 0.75f, 0.05f);  // rests on the inner floor at 0.5
    // x = 1.75 runs down the middle of the right wall, between 1.5 and 2, whose top is at 2.
    auto hit = Physics2D::raycast({1.75f, 5}, {0, -1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 2.f, 1e-3f);
}

// Time scale 0 stops the fixed steps and with them the simulation; it goes on where it stood.
TEST_F(Physics, TimeScaleZeroFreezesBodiesAndTheyResume) {
    ground();
    GameObject* b = box("b", {0, 5}, {1, 1});
    auto* rb = b->get_component<Rigidbody2D>();
    step(10);
    const Vec3 at = b->transform()->position();
    const Vec2 v = rb->velocity();
    ASSERT_LT(v.y, 0.f);
    Time::set_time_scale(0);
    // Frames go on during this second but no simulated time passes, so position and velocity must
    // match exactly.
    advance(1.0);
    EXPECT_EQ(b->transform()->position(), at);
    EXPECT_EQ(rb->velocity(), v);
    // The time scale is set through a static call and not on the scene, so it is put back before
    // going on.
    Time::set_time_scale(1);
    step(5);
    EXPECT_LT(b->transform()->position().y, at.y);
}

}  // namespace

// ---- filters and one-sided edges ----

// A box dropped from (0, 3) onto a static shelf at y = 0: where it comes to rest, and what it was told.
struct FilterCase {
    const char* name;
    // Each filter is a pair: the bits the collider belongs to, then the bits it accepts. Two
    // colliders meet when each one's own bits are found in what the other accepts.
    CollisionFilter2D falling, shelf;
    bool shelf_is_trigger;
    bool meets;  // it lands on the shelf (solid) or is told it entered it (trigger)
};

class PhysicsFilter : public Physics, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(PhysicsFilter, CollidersMeetOnlyWhenEachAcceptsTheOther) {
    const FilterCase& fc = GetParam();
    auto* shelf = GameObject::create("Shelf");
    auto* sc = shelf->add_component<BoxCollider2D>();
    sc->set_size({10, 1});
    sc->set_is_trigger(fc.shelf_is_trigger);
    sc->set_filter(fc.shelf);
    auto* rec = shelf->add_component<ContactRecorder>();
    GameObject* b = box("Falling", {0, 3}, {1, 1});
    b->get_component<BoxCollider2D>()->set_filter(fc.falling);
    advance(1.5);
    // Unheld, the box falls about 11 units in 1.5 s, so y is far below -2. Held, it rests at 0.5 +
    // 0.5 = 1, on top of the shelf.
    const float y = b->transform()->position().y;
    if (fc.shelf_is_trigger) {
        EXPECT_EQ(rec->trigger_enters, fc.meets ? 1 : 0);
        EXPECT_LT(y, -2.f);  // a trigger never holds it
    } else if (fc.meets) {
        EXPECT_NEAR(y, 1.f, 0.05f);
        EXPECT_EQ(rec->collision_enters, 1);
    } else {
        EXPECT_LT(y, -2.f);
        EXPECT_EQ(rec->collision_enters, 0);
    }
}

// ShelfRefuses: the falling box belongs to 0x0002 and the shelf accepts 0xFFFD, which lacks that
// bit, so one refusal is enough although the box accepts everything. In FallingRefuses the roles
// swap: 0x0004 does not contain the shelf's 0x0001. Triggers follow the same rule for their
// reports.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsFilter,
    ::testing::Values(FilterCase{"Defaults", {}, {}, false, true},
                      FilterCase{"ShelfRefuses", {0x0002, 0xFFFF}, {0x0001, 0xFFFD}, false, false},
                      FilterCase{"FallingRefuses", {0x0002, 0x0004}, {0x0001, 0xFFFF}, false, false},
                      FilterCase{"BothAccept", {0x0002, 0x0004}, {0x0004, 0x0002}, false, true},
                      FilterCase{"TriggerRefuses", {0x0002, 0xFFFF}, {0x0004, 0x0001}, true, false},
                      FilterCase{"TriggerAccepts", {0x0002, 0xFFFF}, {0x0004, 0x0002}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, FilterChangedOnABuiltColliderTakesEffect) {
    auto* shelf = GameObject::create("Shelf");
    auto* sc = shelf->add_component<BoxCollider2D>();
    sc->set_size({10, 1});
    GameObject* b = box("Falling", {0, 3}, {1, 1});
    advance(1.0);
    EXPECT_NEAR(b->transform()->position().y, 1.f, 0.05f);
    // Accepts nothing from now on. The box already rests on the shelf, so the standing contact has
    // to be dropped as well as new ones refused.
    sc->set_filter({0x0001, 0x0000});
    advance(1.0);
    EXPECT_LT(b->transform()->position().y, -1.f);
}

// A one-sided ground (points left to right) holds what falls on it from above and lets what rises from
// below through, while rays meet it from both sides. The same ground two-sided stops both.
class PhysicsOneSided : public Physics, public ::testing::WithParamInterface<bool> {};

TEST_P(PhysicsOneSided, HoldsFromAboveOnlyAndRaysMeetItFromBothSides) {
    const bool one_sided = GetParam();
    auto* g = ground(-20, 20);
    g->get_component<EdgeCollider2D>()->set_one_sided(one_sided);
    GameObject* above = box("Above", {-5, 2}, {1, 1});
    GameObject* below = box("Below", {5, -2}, {1, 1});
    // Reversed gravity drives it against the underside of the ground. The two boxes are 10 units
    // apart and do not disturb each other.
    below->get_component<Rigidbody2D>()->set_gravity_scale(-1);  // it "falls" upwards
    advance(1.5);
    EXPECT_NEAR(above->transform()->position().y, 0.5f, 0.05f);
    if (one_sided)
        EXPECT_GT(below->transform()->position().y, 2.f);
    else
        EXPECT_NEAR(below->transform()->position().y, -0.5f, 0.05f);

    auto down = Physics2D::raycast({0, 4}, {0, -1}, 100, Physics2D::kAllLayers, false);
    ASSERT_TRUE(down.has_value());
    // One-sidedness applies to bodies alone: the casts give the same answers for both parameters.
    EXPECT_EQ(down->collider->name(), "Ground");
    EXPECT_NEAR(down->distance, 4.f, 1e-4f);
    EXPECT_NEAR(down->normal.y, 1.f, 1e-4f);
    auto up = Physics2D::raycast({0, -4}, {0, 1}, 100, Physics2D::kAllLayers, false);
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->collider->name(), "Ground");
    EXPECT_NEAR(up->distance, 4.f, 1e-4f);
    EXPECT_NEAR(up->normal.y, -1.f, 1e-4f);  // facing the ray's origin
}

INSTANTIATE_TEST_SUITE_P(Sides, PhysicsOneSided, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OneSided" : "TwoSided"; });

// A collider on a child of a moving body follows the body as built, and takes a change made between it and
// the body, or to a scale anywhere up its chain, at the next step.
struct ChildMove {
    const char* name;
    void (*change)(GameObject* root, GameObject* body, GameObject* child);
    // Relative, because the body drifts sideways and scaling the root also changes the body's own
    // height.
    float top;  // where a ray from above meets the child's box afterwards, relative to the body's y
};

class PhysicsChildOnAMovingBody : public Physics, public ::testing::WithParamInterface<ChildMove> {};

TEST_P(PhysicsChildOnAMovingBody, RaysMeetTheChildWhereItIs) {
    auto* root = GameObject::create("Root");
    auto* body = GameObject::create("Body", root->transform());
    body->transform()->set_position({0, 3, 0});
    auto* rb = body->add_component<Rigidbody2D>();
    rb->set_gravity_scale(0);
    rb->set_velocity({2, 0});  // the body moves every step, as a driven vehicle's does
    auto* child = GameObject::create("Child", body->transform());
    child->transform()->set_local_position({0, 1, 0});
    child->add_component<BoxCollider2D>()->set_size({1, 1});
    advance(0.5);
    GetParam().change(root, body, child);
    // Several physics steps run here, so a change that was taken once but lost at a later step
    // would show too.
    advance(0.1);
    const Vec3 at = body->transform()->position();
    // The cast starts above the body's present x, since the body has been moving at 2 units a
    // second.
    auto down = Physics2D::raycast({at.x, at.y + 10}, {0, -1}, 100, Physics2D::kAllLayers, false);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->collider->name(), "Child");
    EXPECT_NEAR(down->point.y - at.y, GetParam().top, 2e-3f);
}

// The child's box is centred 1 above the body and reaches 0.5 further, so its top is at 1.5.
// Scaling the child by 2 grows only the box: 1 + 1 = 2. Scaling the body or the root doubles the
// distance as well: 2 + 1 = 3.
INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsChildOnAMovingBody,
    ::testing::Values(ChildMove{"NoChange", [](GameObject*, GameObject*, GameObject*) {}, 1.5f},
                      ChildMove{"ChildMovedOnTheBody",
                                [](GameObject*, GameObject*, GameObject* c) {
                                    c->transform()->set_local_position({0, 2, 0});
                                },
                                2.5f},
                      ChildMove{"ChildScaled",
                                [](GameObject*, GameObject*, GameObject* c) {
                                    c->transform()->set_local_scale({2, 2, 1});
                                },
                                2.f},
                      ChildMove{"BodyScaled",
                                [](GameObject*, GameObject* b, GameObject*) {
                                    b->transform()->set_local_scale({2, 2, 1});
                                },
                                3.f},
                      ChildMove{"RootScaled",
                                [](GameObject* r, GameObject*, GameObject*) {
                                    r->transform()->set_local_scale({2, 2, 1});
                                },
                                3.f}),
    [](const auto& info) { return std::string(info.param.name); });

// Static colliders moved by the game within one frame, as pickups are placed and set on the ground: each is
// found where it now is and nowhere else, whichever colliders the world takes again for it.
namespace {
struct PegMove {
    const char* name;
    // Pegs 0 to 39 stand 4 apart along y = 0, the odd ones under "Row" (at the origin).
    void (*move)(const std::vector<GameObject*>& pegs, GameObject* row, testsupport::EngineFixture& t);
};
// Works in world space, so a peg under the row moves by dy whatever its parent has done; lifting
// the row carries its pegs along.
void lift(GameObject* g, float dy) {
    const Vec3 p = g->transform()->position();
    g->transform()->set_position({p.x, p.y + dy, p.z});
}
}  // namespace

class PhysicsPegsMoved : public Physics, public ::testing::WithParamInterface<PegMove> {
public:
    using Physics::step;
};

TEST_P(PhysicsPegsMoved, EachIsFoundWhereItIsAndNowhereElse) {
    auto* row = GameObject::create("Row");
    std::vector<GameObject*> pegs;
    std::vector<Vec3> was;
    for (int i = 0; i < 40; ++i) {
        auto* g = GameObject::create("Peg" + std::to_string(i), i % 2 ? row->transform() : nullptr);
        // The pegs stand 4 apart and are one unit wide, so a ray down through one cannot touch its
        // neighbour.
        g->transform()->set_position({4.f * static_cast<float>(i), 0, 0});
        g->add_component<BoxCollider2D>();
        pegs.push_back(g);
        was.push_back(g->transform()->position());
    }
    // The world takes in all forty where they stand, so the moves below are changes to colliders
    // it already knows.
    step(2);
    GetParam().move(pegs, row, *this);
    for (std::size_t i = 0; i < pegs.size(); ++i) {
        GameObject* g = pegs[i];
        const Vec3 p = g->transform()->position();
        const bool on = g->get_component<BoxCollider2D>()->enabled();
        auto hit = Physics2D::raycast({p.x, p.y + 10}, {0, -1}, 100, Physics2D::kAllLayers, true);
        if (on) {
            ASSERT_TRUE(hit.has_value()) << g->name();
            EXPECT_EQ(hit->collider->game_object(), g) << g->name();
            EXPECT_NEAR(hit->point.y, p.y + 0.5f, 1e-3f) << g->name();
        } else {
            EXPECT_FALSE(hit.has_value()) << g->name();
        }
        // A peg that moved less than its own size could still cover its old centre, so the old
        // place is checked only after a real move.
        if (Vec3::distance(p, was[i]) > 1.f) {
            // The point query looks for a shape left behind, which the ray at the new place would
            // not notice.
            EXPECT_TRUE(Physics2D::overlap_point_all(was[i].xy(), Physics2D::kAllLayers).empty()) << g->name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsPegsMoved,
    ::testing::Values(
        PegMove{"TwoAtTheRoot",
                [](const std::vector<GameObject*>& p, GameObject*, testsupport::EngineFixture&) {
                    lift(p[2], 5);
                    lift(p[0], 5);
                }},
        PegMove{"OneUnderTheRowAndOneAtTheRoot",
                [](const std::vector<GameObject*>& p, GameObject*, testsupport::EngineFixture&) {
                    lift(p[1], 5);
                    lift(p[4], 6);
                }},
        PegMove{"TheRowAndOneOfItsOwnAndOneAtTheRoot",
                [](const std::vector<GameObject*>& p, GameObject* row, testsupport::EngineFixture&) {
                    lift(p[0], 5);
                    // Peg 3 rises twice, by 3 with the row and by 5 on its own, and must be found
                    // 8 up, while the row's other pegs rise by 3.
                    lift(row, 3);
                    lift(p[3], 5);
                }},
        PegMove{"MovedAndBackWhileAnotherMoved",
                [](const std::vector<GameObject*>& p, GameObject*, testsupport::EngineFixture&) {
                    lift(p[0], 5);
                    lift(p[2], 5);
                    // Back where it began, although it has been marked as moved; it must still be
                    // found once, in its old place.
                    lift(p[0], -5);
                }},
        PegMove{"EveryPeg",
                [](const std::vector<GameObject*>& p, GameObject*, testsupport::EngineFixture&) {
                    for (GameObject* g : p) lift(g, 5);
                }},
        PegMove{"OneMovedAndAnotherSwitchedOff",
                [](const std::vector<GameObject*>& p, GameObject*, testsupport::EngineFixture&) {
                    lift(p[0], 5);
                    // The disabled peg has to vanish from the casts in the same frame in which
                    // others are only moved.
                    p[2]->get_component<BoxCollider2D>()->set_enabled(false);
                    lift(p[5], 5);
                }},
        PegMove{"MovedWhileNewOnesAreMade",
                [](const std::vector<GameObject*>& p, GameObject* row, testsupport::EngineFixture&) {
                    lift(p[2], 5);
                    // A collider made between two moves: the world has to add the new ones without
                    // losing the moves still waiting.
                    auto* late = GameObject::create("Late", row->transform());
                    late->transform()->set_position({-8, 0, 0});
                    late->add_component<BoxCollider2D>();
                    lift(p[1], 5);
                    auto* copy = instantiate(p[4]);
                    copy->transform()->set_position({-16, 3, 0});
                    // Both new objects stand left of peg 0, clear of the row, and are cast for at
                    // once, before the test's own loop looks at the forty pegs.
                    for (auto [x, g] : {std::pair{-8.f, late}, std::pair{-16.f, copy}}) {
                        auto hit = Physics2D::raycast({x, 10}, {0, -1});
                        ASSERT_TRUE(hit.has_value()) << x;
                        EXPECT_EQ(hit->collider->game_object(), g);
                        EXPECT_NEAR(hit->point.y, g->transform()->position().y + 0.5f, 1e-3f);
                    }
                }},
        PegMove{"MovedOverSeveralFrames",
                [](const std::vector<GameObject*>& p, GameObject*, testsupport::EngineFixture& t) {
                    lift(p[0], 5);
                    // The row's function type knows only the base fixture, so the cast down
                    // reaches the step() that PhysicsPegsMoved makes public.
                    static_cast<PhysicsPegsMoved&>(t).step();
                    lift(p[0], 2);
                    lift(p[3], 5);
                    static_cast<PhysicsPegsMoved&>(t).step();
                    lift(p[6], 5);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Triggers moved within one frame into a resting body's reach: the body meets them in the same order
// whether the world takes the moved ones again alone or every collider (a collider made in the same frame
// has it take all of them).
class PhysicsTriggersMoved : public Physics {
protected:
    std::vector<std::string> met(bool with_new_collider) {
        auto* sweeper = GameObject::create("Sweeper");
        sweeper->transform()->set_position({0, 20, 0});
        sweeper->add_component<Rigidbody2D>()->set_gravity_scale(0);
        // Twelve units wide at x = 0, the body reaches from -6 to 6 and covers all five places the
        // pegs are moved to.
        sweeper->add_component<BoxCollider2D>()->set_size({12, 2});
        auto* heard = sweeper->add_component<ContactRecorder>();
        std::vector<GameObject*> pegs;
        for (int i = 0; i < 6; ++i) {
            auto* g = GameObject::create("Peg" + std::to_string(i));
            g->transform()->set_position({4.f * static_cast<float>(i), 0, 0});
            auto* c = g->add_component<CircleCollider2D>();
            c->set_radius(0.5f);
            c->set_is_trigger(true);
            pegs.push_back(g);
        }
        step(2);
        float x = -5;
        // Neither the order of creation nor its reverse, so the order of meeting cannot match by
        // luck. The pegs land at x = -5, -3, -1, 1 and 3, and peg 2 stays behind.
        for (int i : {4, 1, 5, 0, 3}) {
            pegs[static_cast<std::size_t>(i)]->transform()->set_position({x, 20, 0});
            x += 2;
        }
        if (with_new_collider) {
            auto* far = GameObject::create("Far");
            // Far out of the body's reach: it changes how the world takes in the colliders, but
            // not what there is to meet.
            far->transform()->set_position({500, 0, 0});
            far->add_component<BoxCollider2D>();
        }
        step();
        return heard->others;
    }
};

TEST_F(PhysicsTriggersMoved, AreMetInTheOrderOfAFullLook) {
    const std::vector<std::string> full = met(true);
    // A fresh engine, so the second run starts from the same empty world and differs in nothing
    // but the extra collider.
    eng.reset();
    SetUp();
    const std::vector<std::string> moved_alone = met(false);
    // Five of the six pegs were moved. Without this check two empty lists would also count as
    // equal.
    EXPECT_EQ(full.size(), 5u);
    EXPECT_EQ(moved_alone, full);
}

// A collider on a moving body's own object takes a scale of that object, or of one above it, at the next
// step, while nothing else in the world is reshaped.
TEST_F(Physics, ColliderOnAMovingBodyTakesAScaleUpItsChain) {
    for (const bool scale_root : {false, true}) {
        auto* root = GameObject::create("Root");
        auto* body = GameObject::create("Body", root->transform());
        body->transform()->set_position({0, 3, 0});
        auto* rb = body->add_component<Rigidbody2D>();
        rb->set_gravity_scale(0);
        rb->set_velocity({2, 0});
        body->add_component<BoxCollider2D>()->set_size({1, 1});
        advance(0.5);
        (scale_root ? root : body)->transform()->set_local_scale({2, 2, 1});
        advance(0.1);
        const Vec3 at = body->transform()->position();
        auto down = Physics2D::raycast({at.x, at.y + 10}, {0, -1}, 100, Physics2D::kAllLayers, false);
        ASSERT_TRUE(down.has_value()) << scale_root;
        EXPECT_EQ(down->collider->game_object(), body) << scale_root;
        // The box's half height of 0.5 is doubled to 1, whether the scale was set on the body's
        // object or on the root above it.
        EXPECT_NEAR(down->point.y - at.y, 1.f, 2e-3f) << scale_root;
        destroy(root);
        // Lets the destruction finish, so the second round does not find the first round's body in
        // its way.
        step();
    }
}
