/*
 * Gives NaN and both infinities to the physics setters and checks that each is refused with one
 * warning and no visible change. A table of lambdas supplies the setters, build() makes a car and
 * a wheel joined in a live world, and state_of() turns everything readable into text for
 * comparison before and after. Warnings are counted in the shared Log, so the tests work with
 * differences or clear it first, and forget_reported_checks() must run before a place that has
 * already reported can report again. The last test uses the same log to check that a joint which
 * cannot work says so once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A body on a wheel: every kind of physics setter has a component here to be given a bad number.
struct Rig {
    // Borrowed pointers: the components sit on the objects build() creates, so a Rig can be copied
    // and dropped freely but is of no use once those objects are gone.
    Rigidbody2D* body = nullptr;
    BoxCollider2D* box = nullptr;
    Rigidbody2D* wheel = nullptr;
    CircleCollider2D* circle = nullptr;
    WheelJoint2D* joint = nullptr;
};

// Everything the setters could change, as text, so that a changed value shows in the failure.
std::string state_of(const Rig& r) {
    // Text also makes NaN comparable: two equal "nan" texts match, where two NaN floats would not.
    std::ostringstream o;
    auto v = [&](const char* name, Vec2 p) { o << name << "=(" << p.x << "," << p.y << ") "; };
    auto f = [&](const char* name, float x) { o << name << "=" << x << " "; };
    f("mass", r.body->mass());
    v("com", r.body->center_of_mass());
    f("drag", r.body->drag());
    f("angular_drag", r.body->angular_drag());
    f("gravity_scale", r.body->gravity_scale());
    v("velocity", r.body->velocity());
    f("angular_velocity", r.body->angular_velocity());
    v("position", r.body->position());
    f("rotation", r.body->rotation());
    v("offset", r.box->offset());
    f("friction", r.box->friction());
    f("bounciness", r.box->bounciness());
    f("density", r.box->density());
    v("size", r.box->size());
    f("edge_radius", r.box->edge_radius());
    f("radius", r.circle->radius());
    v("anchor", r.joint->anchor());
    v("connected_anchor", r.joint->connected_anchor());
    v("axis", r.joint->axis());
    f("motor_speed", r.joint->motor().motor_speed);
    f("max_motor_torque", r.joint->motor().max_motor_torque);
    f("damping_ratio", r.joint->suspension().damping_ratio);
    f("frequency", r.joint->suspension().frequency);
    // Gravity belongs to the world and not to the rig, so a Physics2D must exist whenever this is
    // called.
    v("gravity", Physics2D::instance()->gravity());
    return o.str();
}

struct SetterCase {
    // Must be the setter's exact name, because the test looks for it in the logged warning.
    const char* name;
    // Passes on the one number under test; setters that take a pair get a finite value in the
    // other place.
    std::function<void(Rig&, float)> give;
};

const std::vector<SetterCase>& setters() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The lambdas capture nothing and receive the rig when called, which lets one table serve any
    // rig.
    static const std::vector<SetterCase> cases = {
        {"set_mass", [](Rig& r, float x) { r.body->set_mass(x); }},
        {"set_center_of_mass",
         [](Rig& r, float x) {
             r.body->set_center_of_mass({x, 0});
         }},
        {"set_drag", [](Rig& r, float x) { r.body->set_drag(x); }},
        {"set_angular_drag", [](Rig& r, float x) { r.body->set_angular_drag(x); }},
        {"set_gravity_scale", [](Rig& r, float x) { r.body->set_gravity_scale(x); }},
        {"set_velocity",
         [](Rig& r, float x) {
             // Here the bad number is y, while set_position and set_size get it as x; between them
             // the rows require a check that looks at both halves of a pair.
             r.body->set_velocity({1, x});
         }},
        {"set_angular_velocity", [](Rig& r, float x) { r.body->set_angular_velocity(x); }},
        {"set_position",
         [](Rig& r, float x) {
             r.body->set_position({x, 2});
         }},
        {"set_rotation", [](Rig& r, float x) { r.body->set_rotation(x); }},
        {"set_offset",
         [](Rig& r, float x) {
             r.box->set_offset({0, x});
         }},
        {"set_friction", [](Rig& r, float x) { r.box->set_friction(x); }},
        {"set_bounciness", [](Rig& r, float x) { r.box->set_bounciness(x); }},
        {"set_density", [](Rig& r, float x) { r.box->set_density(x); }},
        {"set_size",
         [](Rig& r, float x) {
             r.box->set_size({x, 1});
         }},
        {"set_edge_radius", [](Rig& r, float x) { r.box->set_edge_radius(x); }},
        {"set_radius", [](Rig& r, float x) { r.circle->set_radius(x); }},
        {"set_anchor",
         [](Rig& r, float x) {
             r.joint->set_anchor({x, -1});
         }},
        {"set_connected_anchor",
         [](Rig& r, float x) {
             r.joint->set_connected_anchor({0, x});
         }},
        {"set_axis",
         [](Rig& r, float x) {
             r.joint->set_axis({0, x});
         }},
        {"set_motor",
         [](Rig& r, float x) {
             r.joint->set_motor({x, 100});
         }},
        {"set_suspension",
         [](Rig& r, float x) {
             r.joint->set_suspension({0.5f, x});
         }},
        {"set_gravity",
         [](Rig&, float x) {
             // Ignores the rig: this setter acts on the current world.
             Physics2D::instance()->set_gravity({0, x});
         }},
    };
    return cases;
}

class PhysicsFiniteSetters : public testsupport::EngineFixture {
protected:
    Rig build() {
        Rig r;
        GameObject* car = GameObject::create("Car");
        car->transform()->set_position({0, 2, 0});
        r.body = car->add_component<Rigidbody2D>();
        r.box = car->add_component<BoxCollider2D>();
        r.box->set_size({2, 1});
        GameObject* wheel = GameObject::create("Wheel");
        wheel->transform()->set_position({0.5f, 1.2f, 0});
        r.wheel = wheel->add_component<Rigidbody2D>();
        r.circle = wheel->add_component<CircleCollider2D>();
        r.circle->set_radius(0.4f);
        r.joint = car->add_component<WheelJoint2D>();
        r.joint->set_connected_body(r.wheel);
        // The anchor is local to the car: (0, 2) plus (0.5, -0.8) is (0.5, 1.2), exactly where the
        // wheel stands, so the joint starts without strain.
        r.joint->set_anchor({0.5f, -0.8f});
        r.joint->set_use_motor(true);
        r.joint->set_motor({-200, 500});
        step(3);  // the bodies and the joint live in the world
        return r;
    }
    // Counts the refusals by the phrase they share, so other log lines do not disturb the count.
    static int warnings() {
        int n = 0;
        for (const std::string& line : Log::lines())
            if (line.find("was given") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(PhysicsFiniteSetters, EverySetterRefusesNaNAndInfinitiesWithOneWarningAndKeepsItsValue) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    // One rig serves every case, which works because a refused value must leave nothing behind for
    // the next one.
    Rig r = build();
    for (const SetterCase& c : setters()) {
        for (float x : bad) {
            SCOPED_TRACE(std::string(c.name) + " given " + number_text(x));
            // The same line below reports once and then stays quiet. Without forgetting, the
            // second bad number given to a setter would add no warning and the count would fall
            // short.
            forget_reported_checks();
            const std::string before = state_of(r);
            const int warned = warnings();
            c.give(r, x);
            EXPECT_EQ(warnings(), warned + 1);
            // Looks at the last line only, so the refusal must be the latest thing logged.
            EXPECT_NE(Log::lines().back().find(c.name), std::string::npos) << Log::lines().back();
            EXPECT_EQ(state_of(r), before);
            // Given again from the same place, the refusal stays quiet.
            c.give(r, x);
            EXPECT_EQ(warnings(), warned + 1);
        }
    }
    // A bad number that slipped into the simulation without showing in a getter would spread to
    // the positions within these frames.
    step(30);
    EXPECT_TRUE(std::isfinite(r.body->position().x) && std::isfinite(r.body->position().y));
    EXPECT_TRUE(std::isfinite(r.wheel->position().x) && std::isfinite(r.wheel->position().y));
}

TEST_F(PhysicsFiniteSetters, AFiniteValueIsTakenWithoutAWord) {
    Rig r = build();
    r.body->set_drag(0.25f);
    r.box->set_friction(0.8f);
    r.joint->set_suspension({0.5f, 4});
    EXPECT_FLOAT_EQ(r.body->drag(), 0.25f);
    EXPECT_FLOAT_EQ(r.box->friction(), 0.8f);
    EXPECT_FLOAT_EQ(r.joint->suspension().frequency, 4.f);
    // Covers build() too: its own finite settings must not warn either.
    EXPECT_EQ(warnings(), 0);
}

struct JointCase {
    const char* name;
    // Sets up the faulty joint on a fresh car and a wheel that already has a body.
    std::function<void(GameObject& car, GameObject& wheel)> mistake;
    const char* said;
};

TEST_F(PhysicsFiniteSetters, AJointThatCannotJoinSaysSoOnce) {
    const JointCase cases[] = {
        {"no body on its object",
         [](GameObject& car, GameObject& wheel) {
             auto* j = car.add_component<WheelJoint2D>();
             j->set_connected_body(wheel.get_component<Rigidbody2D>());
         },
         "WheelJoint2D on 'Car' has no Rigidbody2D on its object; the joint does nothing"},
        {"connected body gone",
         [](GameObject& car, GameObject& wheel) {
             car.add_component<Rigidbody2D>();
             auto* j = car.add_component<WheelJoint2D>();
             j->set_connected_body(wheel.get_component<Rigidbody2D>());
             // The joint was connected first and loses its body afterwards, which the message
             // tells apart from the other two mistakes.
             destroy(&wheel);
         },
         "WheelJoint2D on 'Car' was connected to a body that is gone; the joint does nothing"},
        {"connected to itself",
         [](GameObject& car, GameObject&) {
             auto* own = car.add_component<Rigidbody2D>();
             car.add_component<WheelJoint2D>()->set_connected_body(own);
         },
         "WheelJoint2D on 'Car' is connected to its own body; the joint does nothing"},
    };
    for (const JointCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one log, so each starts from an empty one and counts its own message.
        Log::clear();
        forget_reported_checks();
        GameObject* car = GameObject::create("Car");
        // A Ref turns false once its object is destroyed, so the cleanup below skips the wheel
        // that the second case has already destroyed.
        Ref<GameObject> wheel = GameObject::create("Wheel");
        wheel->add_component<Rigidbody2D>();
        c.mistake(*car, *wheel);
        // Several frames give the joint the chance to repeat itself; the count must still be one.
        step(5);
        int said = 0;
        for (const std::string& line : Log::lines())
            if (line.find(c.said) != std::string::npos) ++said;
        EXPECT_EQ(said, 1);
        destroy(car);
        if (wheel) destroy(wheel.get());
        // Destruction is completed by a frame, so the next car does not share the world with this
        // one.
        step();
    }
}

}  // namespace
