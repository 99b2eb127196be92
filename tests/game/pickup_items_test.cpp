// The coin group shapes, the ground snap and its ray, the group gate, collecting coins and cans, and the two
// spin components.
#include <cmath>

#include "content/ui/RewardContent.h"
#include "engine/core/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/Canvas.h"
#include "game/core/economy_helper.h"
#include "game/race/coin_rotator.h"
#include "game/race/rotation.h"
#include "game/ui/effect_earning.h"
#include "pickup_support.h"

namespace {

using game::coin_item;
using game::coin_pattern;
using game::fuel_item;
using pickup_test::collider_on;
using pickup_test::kGroundY;
using pickup_test::make_ground;
using pickup_test::make_trigger;

// The shares carried by the particles of a type (each used once in these tests).
double shares(game::earning_type type) {
    double sum = 0;
    for (auto* c : engine::Engine::instance().live_components())
        if (auto* p = dynamic_cast<game::effect_earning*>(c); p && p->type == type) sum += p->value_bring;
    return sum;
}
int in_flight(game::earning_type type) {
    int n = 0;
    for (auto* c : engine::Engine::instance().live_components())
        if (auto* p = dynamic_cast<game::effect_earning*>(c); p && p->type == type && p->is_flying) ++n;
    return n;
}

class PickupItems : public testsupport::EngineFixture {
protected:
    // n loose coins, built from the coin template.
    std::vector<coin_item*> coins(int n) {
        content::register_pickup_templates();
        engine::GameObject* tpl = engine::Resources::load("vesk/prefab/racing/spawn/coin");
        std::vector<coin_item*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(engine::instantiate(tpl, nullptr)->get_component<coin_item>());
        return out;
    }
    fuel_item* can() {
        content::register_pickup_templates();
        engine::GameObject* tpl = engine::Resources::load("vesk/prefab/racing/spawn/fuel");
        return engine::instantiate(tpl, nullptr)->get_component<fuel_item>();
    }
    // Places the coins as one group of that shape at (x0, 60) and runs the frame in which they snap.
    std::vector<coin_item*> group(coin_pattern shape, int n, float x0 = 100) {
        auto list = coins(n);
        coin_item::layout(list, shape, {x0, 60, 0});
        coin_item::arm_group(list);
        return list;
    }
    void with_canvas() {
        content::register_reward_templates();
        engine::GameObject::create("Canvas")->add_component<engine::Canvas>();
    }
};

// ---- shapes ----

TEST_F(PickupItems, ShapeDrawsMapToTheFourShapes) {
    const coin_pattern expected[11] = {
        coin_pattern::LINE_HORIZONTAL, coin_pattern::LINE_HORIZONTAL, coin_pattern::LINE_HORIZONTAL,
        coin_pattern::LINE_HORIZONTAL, coin_pattern::LINE_HORIZONTAL, coin_pattern::LINE_HORIZONTAL,
        coin_pattern::LINE_VERTICAL,   coin_pattern::LINE_2,          coin_pattern::LINE_2,
        coin_pattern::ZIG_ZAG,         coin_pattern::ZIG_ZAG};
    for (int p = 1; p <= 10; ++p) EXPECT_EQ(coin_item::pattern_for_draw(p), expected[p]) << p;
}

TEST_F(PickupItems, DoubleLinesKeepEvenCountsAndZigZagsOddOnes) {
    const struct {
        coin_pattern shape;
        int drawn, count;
    } cases[] = {
        {coin_pattern::LINE_2, 6, 6},          {coin_pattern::LINE_2, 7, 6},
        {coin_pattern::LINE_2, 8, 8},          {coin_pattern::ZIG_ZAG, 5, 5},
        {coin_pattern::ZIG_ZAG, 6, 7},         {coin_pattern::ZIG_ZAG, 7, 7},
        {coin_pattern::LINE_HORIZONTAL, 5, 5}, {coin_pattern::LINE_VERTICAL, 3, 3},
    };
    for (const auto& tc : cases) EXPECT_EQ(coin_item::adjust_count(tc.shape, tc.drawn), tc.count) << tc.drawn;

    // Over many draws every size stays in its shape's set.
    for (int i = 0; i < 300; ++i) {
        const int h = coin_item::draw_count(coin_pattern::LINE_HORIZONTAL);
        const int v = coin_item::draw_count(coin_pattern::LINE_VERTICAL);
        const int d = coin_item::draw_count(coin_pattern::LINE_2);
        const int z = coin_item::draw_count(coin_pattern::ZIG_ZAG);
        EXPECT_TRUE(h >= 3 && h <= 6) << h;
        EXPECT_TRUE(v >= 3 && v <= 4) << v;
        EXPECT_TRUE(d == 6 || d == 8) << d;
        EXPECT_TRUE(z == 5 || z == 7) << z;
    }
}

struct Spot {
    float dx, height;
};

TEST_F(PickupItems, EachShapeLaysItsCoinsOut) {
    const struct {
        coin_pattern shape;
        std::vector<Spot> spots;
    } cases[] = {
        {coin_pattern::LINE_HORIZONTAL, {{0, 1}, {4, 1}, {8, 1}, {12, 1}, {16, 1}}},
        {coin_pattern::LINE_VERTICAL, {{0, 1}, {0, 3.25f}, {0, 5.5f}, {0, 7.75f}}},
        {coin_pattern::LINE_2, {{0, 1}, {0, 3.25f}, {4, 1}, {4, 3.25f}, {8, 1}, {8, 3.25f}}},
        {coin_pattern::ZIG_ZAG, {{0, 1}, {4, 1}, {2, 3.25f}, {8, 1}, {6, 3.25f}}},
        {coin_pattern::ZIG_ZAG, {{0, 1}, {4, 1}, {2, 3.25f}, {8, 1}, {6, 3.25f}, {12, 1}, {10, 3.25f}}},
    };
    for (const auto& tc : cases) {
        auto list = coins(static_cast<int>(tc.spots.size()));
        for (coin_item* c : list) c->distance_Y_vs_ground = 9;  // left over from an earlier use
        coin_item::layout(list, tc.shape, {100, 60, 0});
        for (std::size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(tc.shape) << " coin " << i);
            EXPECT_FLOAT_EQ(list[i]->transform()->position().x, 100 + tc.spots[i].dx);
            EXPECT_FLOAT_EQ(list[i]->transform()->position().y, 60);
            EXPECT_FLOAT_EQ(list[i]->distance_Y_vs_ground, tc.spots[i].height);
            EXPECT_EQ(list[i]->type, tc.shape);
        }
    }
}

// ---- ground snap ----

TEST_F(PickupItems, TheSnapRayLandsOnGroundOnlyAndAMissReadsAsY0) {
    make_ground(-50, 50, kGroundY);
    make_ground(60, 80, 7, "rope2D");
    // Between the pickups and the ground: a solid non-ground body on the default layer, one on the
    // vehicle's layer, and a trigger tagged "Ground".
    engine::GameObject* crate = engine::GameObject::create("Crate");
    crate->transform()->set_position({0, 20, 0});
    crate->add_component<engine::BoxCollider2D>()->set_size({10, 2});
    engine::GameObject* body = engine::GameObject::create("Body");
    body->set_tag("Car");
    body->set_layer(2);
    body->transform()->set_position({0, 10, 0});
    body->add_component<engine::BoxCollider2D>()->set_size({10, 2});
    engine::GameObject* zone = engine::GameObject::create("Zone");
    zone->set_tag("Ground");
    zone->transform()->set_position({0, 30, 0});
    auto* zone_box = zone->add_component<engine::BoxCollider2D>();
    zone_box->set_size({10, 2});
    zone_box->set_is_trigger(true);

    EXPECT_NEAR(coin_item::ground_y_below({0, 60}), kGroundY, 1e-4);
    EXPECT_NEAR(coin_item::ground_y_below({70, 60}), 7, 1e-4);
    EXPECT_FLOAT_EQ(coin_item::ground_y_below({200, 60}), 0);
    // Ground beyond the ray's 1000 units is a miss as well.
    make_ground(300, 400, -1200);
    EXPECT_FLOAT_EQ(coin_item::ground_y_below({350, 60}), 0);

    auto list = group(coin_pattern::LINE_VERTICAL, 2, 0);
    fuel_item* f = can();
    f->transform()->set_position({200, 60, 0});
    f->renew();
    step(2);
    EXPECT_NEAR(list[0]->transform()->position().y, kGroundY + 1, 1e-4);
    EXPECT_NEAR(list[1]->transform()->position().y, kGroundY + 3.25f, 1e-4);
    EXPECT_FLOAT_EQ(f->transform()->position().y, 0.8f);  // no ground under it
}

// Moves a coin once, in its first update: set up between two coins of a group, it moves the later one after
// the group's first coin has had its update.
class CoinMover : public engine::Component {
    ENGINE_COMPONENT(CoinMover)
public:
    engine::Ref<coin_item> coin;
    engine::Vec3 to;
    void update() override {
        if (coin) coin->transform()->set_position(to);
        coin = nullptr;
    }
};

// The coins of a group take the ground under each of them, as it is where each stands when it snaps: a
// coin moved in the frame by something that runs before it, or one that snaps in a later frame than the
// rest over ground that changed meanwhile, lands where it stands then.
TEST_F(PickupItems, EachCoinOfAGroupLandsOnTheGroundUnderItselfWhenItSnaps) {
    make_ground(90, 103, 2);
    make_ground(103, 107, 4);
    make_ground(107, 200, 6);
    std::vector<coin_item*> list = coins(3);
    auto* mover = engine::GameObject::create("Mover")->add_component<CoinMover>();
    for (coin_item* c : coins(3)) list.push_back(c);
    // Pairs at 100, 104 and 108.
    coin_item::layout(list, coin_pattern::LINE_2, {100, 60, 0});
    coin_item::arm_group(list);
    mover->coin = list[3];
    mover->to = {150, 60, 0};
    list[5]->set_enabled(false);  // misses the group's frame
    step(1);
    const struct { float x, y; } landed[] = {{100, 3}, {100, 5.25f}, {104, 5}, {150, 9.25f}, {108, 7}};
    for (std::size_t i = 0; i < std::size(landed); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(list[i]->is_raycast);
        EXPECT_FLOAT_EQ(list[i]->transform()->position().x, landed[i].x);
        EXPECT_NEAR(list[i]->transform()->position().y, landed[i].y, 1e-4);
    }
    EXPECT_FALSE(list[5]->is_raycast);

    // A plank laid over the last coin's spot before it snaps: it lands on the plank.
    make_ground(100, 115, 12, "rope2D");
    step(1);
    list[5]->set_enabled(true);
    step(1);
    EXPECT_FLOAT_EQ(list[5]->transform()->position().x, 108);
    EXPECT_NEAR(list[5]->transform()->position().y, 15.25f, 1e-4);
    for (coin_item* c : list) EXPECT_TRUE(collider_on(c));
}

TEST_F(PickupItems, APickupSnapsOncePerPlacement) {
    make_ground(-50, 300, kGroundY);
    fuel_item* f = can();
    f->transform()->set_position({100, 60, 0});
    f->renew();
    step(1);
    EXPECT_NEAR(f->transform()->position().y, kGroundY + 0.8f, 1e-4);
    EXPECT_TRUE(f->resting()) << "a can on the ground has no per-frame work";
    f->transform()->set_position({100, 40, 0});
    step(3);
    EXPECT_FLOAT_EQ(f->transform()->position().y, 40);
    // Renewed, it snaps again.
    f->transform()->set_position({100, 60, 0});
    f->renew();
    EXPECT_FALSE(collider_on(f));
    step(1);
    EXPECT_NEAR(f->transform()->position().y, kGroundY + 0.8f, 1e-4);
    EXPECT_TRUE(collider_on(f));
}

// ---- group gate ----

TEST_F(PickupItems, NoCoinOfAGroupCanBeTakenBeforeAllOfItsCoinsSnapped) {
    make_ground(-50, 300, kGroundY);
    auto list = group(coin_pattern::LINE_VERTICAL, 3);
    // The top coin misses its frames (disabled): the other two snap but stay shut.
    list[2]->set_enabled(false);
    step(3);
    EXPECT_TRUE(list[0]->is_raycast);
    EXPECT_TRUE(list[1]->is_raycast);
    EXPECT_FALSE(list[0]->is_group_raycast());
    for (coin_item* c : list) EXPECT_FALSE(collider_on(c));
    engine::GameObject* trigger = make_trigger({100, kGroundY + 1, 0});
    step(3);
    EXPECT_TRUE(list[0]->enabled());

    list[2]->set_enabled(true);
    trigger->transform()->set_position({100, 200, 0});
    step(1);
    // All colliders come on in the frame in which the last coin snaps.
    for (coin_item* c : list) {
        EXPECT_TRUE(c->is_collider_on);
        EXPECT_TRUE(collider_on(c));
    }
}

TEST_F(PickupItems, ASettledCoinRestsAndSnapsAgainWhenItsGroupIsArmedAgain) {
    make_ground(-50, 300, kGroundY);
    auto list = group(coin_pattern::LINE_HORIZONTAL, 2);
    step(2);
    for (coin_item* c : list) {
        EXPECT_TRUE(c->resting()) << "a coin on the ground with its collider on has no per-frame work";
        EXPECT_NEAR(c->transform()->position().y, kGroundY + 1, 1e-4);
    }
    // Laid out again while still enabled (not taken back to the pool first): the same coins drop again.
    coin_item::layout(list, coin_pattern::LINE_HORIZONTAL, {150, 60, 0});
    coin_item::arm_group(list);
    step(2);
    for (coin_item* c : list) {
        EXPECT_NEAR(c->transform()->position().y, kGroundY + 1, 1e-4);
        EXPECT_TRUE(collider_on(c));
    }
}

TEST_F(PickupItems, ArmingAGroupResetsEveryCoin) {
    auto list = coins(2);
    for (coin_item* c : list) {
        c->is_init_spawn = c->is_raycast = c->is_collider_on = true;
        c->game_object()->get_component<engine::Collider2D>()->set_enabled(true);
        c->set_active(false);
    }
    coin_item::arm_group(list);
    for (coin_item* c : list) {
        EXPECT_TRUE(c->enabled());
        EXPECT_FALSE(c->is_init_spawn || c->is_raycast || c->is_collider_on);
        EXPECT_FALSE(collider_on(c));
        ASSERT_EQ(c->list_items_in_group.size(), 2u);
        EXPECT_EQ(c->list_items_in_group[1].get(), list[1]);
        for (auto* r : c->game_object()->get_components_in_children<engine::Renderer2D>(true))
            EXPECT_TRUE(r->enabled());
    }
}

// ---- collecting ----

TEST_F(PickupItems, ACoinIsCollectedOnceByThePickupTriggerOnly) {
    with_canvas();
    make_ground(-50, 300, kGroundY);
    auto list = group(coin_pattern::LINE_HORIZONTAL, 1);
    step(2);
    coin_item* coin = list[0];
    ASSERT_TRUE(collider_on(coin));
    const double soft0 = game::economy_helper::get_soft();
    const float earned0 = game::economy_helper::get_earned_usd();
    const double value = static_cast<double>(0.00005f) * game::economy_helper::get_soft_per_usd() * 2.0;

    // Another tag is ignored.
    engine::GameObject* other = make_trigger({100, kGroundY + 1, 0}, "Car");
    step(3);
    EXPECT_TRUE(coin->enabled());
    EXPECT_DOUBLE_EQ(game::economy_helper::get_soft(), soft0);
    engine::destroy(other);

    engine::GameObject* trigger = make_trigger({100, kGroundY + 1, 0});
    step(3);
    EXPECT_FALSE(coin->enabled());
    EXPECT_FALSE(collider_on(coin));
    for (auto* r : coin->game_object()->get_components_in_children<engine::Renderer2D>(true))
        EXPECT_FALSE(r->enabled());
    EXPECT_NEAR(game::economy_helper::get_soft(), soft0 + value, 1e-6);
    EXPECT_FLOAT_EQ(game::economy_helper::get_earned_usd(), earned0 + 0.0001f);
    // The fly-ins carry the coins and the experience (the dollars times 24000).
    EXPECT_NEAR(shares(game::earning_type::COIN), value, 1e-9);
    EXPECT_NEAR(shares(game::earning_type::EXP), static_cast<double>(0.0001f * 24000.f), 1e-6);

    // Leaving and entering again, or a contact reported twice, pays nothing more.
    trigger->transform()->set_position({100, 200, 0});
    step(3);
    trigger->transform()->set_position({100, kGroundY + 1, 0});
    step(3);
    coin->on_trigger_enter_2d(*trigger->get_component<engine::Collider2D>());
    EXPECT_NEAR(game::economy_helper::get_soft(), soft0 + value, 1e-6);
    EXPECT_FLOAT_EQ(game::economy_helper::get_earned_usd(), earned0 + 0.0001f);
}

class FullTank : public pickup_test::PickupRace {};

TEST_F(FullTank, ACanTakenWithAFullTankBrings10AndTheTankStaysFull) {
    content::register_reward_templates();
    engine::GameObject::create("Canvas")->add_component<engine::Canvas>();
    build(100000);
    step(1);
    fuel_item* f = pickup_test::pickups_under<fuel_item>(gm)[0];
    ASSERT_TRUE(f->is_snapped);
    ASSERT_FLOAT_EQ(gm->TotalFuel, 100);

    pickup_test::make_trigger(f->transform()->position());
    step(2);
    EXPECT_FALSE(f->enabled());
    EXPECT_FALSE(pickup_test::collider_on(f));
    EXPECT_NEAR(shares(game::earning_type::FUEL), 10.0, 1e-5);
    for (int i = 0; i < 180; ++i) {
        step(1);
        ASSERT_LE(gm->TotalFuel, 100.f);
    }
    EXPECT_FLOAT_EQ(gm->TotalFuel, 100);
    EXPECT_EQ(in_flight(game::earning_type::FUEL), 0);  // all three arrived and refilled
}

// ---- spin ----

TEST_F(PickupItems, CoinSpinStepsEvery0Point3sAndRestsASecondAfterEachTurn) {
    auto* spin = engine::GameObject::create("Sprite")->add_component<game::coin_rotator>();
    step(1);
    const float t0 = spin->last_step_time;
    spin->step(t0 + 0.3f);
    EXPECT_EQ(spin->step_count, 0);
    float t = t0;
    for (int i = 1; i <= 6; ++i) {
        t += 0.31f;
        spin->step(t);
        EXPECT_EQ(spin->step_count, i);
    }
    EXPECT_FLOAT_EQ(spin->last_step_time, t + 1.f);
    EXPECT_FLOAT_EQ(std::fabs(spin->y_angle - 360.f) < 1e-3f ? 0.f : spin->y_angle, 0.f);
    spin->step(t + 1.3f);
    EXPECT_EQ(spin->step_count, 6);
    spin->step(t + 1.31f);
    EXPECT_EQ(spin->step_count, 7);
    // 60 degrees about the upright axis shows half the width.
    EXPECT_NEAR(spin->transform()->local_scale().x, 0.5f, 1e-5f);
}

namespace {
// Steps a spinner at every frame's game time, as one that looks every frame would.
class EveryFrame : public engine::Component {
    ENGINE_COMPONENT(EveryFrame)
public:
    game::coin_rotator* spinner = nullptr;
    void update() override { spinner->step(engine::Time::time()); }
};
}  // namespace

// A spinner rests between its steps; driven by the frames it still steps in the very frames, to the same
// angle and width, as one stepped every frame: through a pause, a long frame and a faster clock.
TEST_F(PickupItems, ASpinnerRestingBetweenStepsStepsInTheFramesOneLookingEveryFrameDoes) {
    auto* spin = engine::GameObject::create("Sprite")->add_component<game::coin_rotator>();
    auto* reference = engine::GameObject::create("Reference")->add_component<game::coin_rotator>();
    step(1);  // both start in this frame
    reference->set_enabled(false);
    engine::GameObject::create("Driver")->add_component<EveryFrame>()->spinner = reference;
    int steps_seen = 0;
    auto frames = [&](int n, double dt) {
        for (int i = 0; i < n; ++i) {
            eng->step_frame(dt);
            ASSERT_EQ(spin->step_count, reference->step_count) << "at game time " << engine::Time::time();
            ASSERT_EQ(spin->last_step_time, reference->last_step_time);
            ASSERT_EQ(spin->transform()->local_scale().x, reference->transform()->local_scale().x);
        }
        steps_seen = spin->step_count;
    };
    frames(200, 1.0 / 60.0);
    EXPECT_GT(steps_seen, 6);
    EXPECT_TRUE(spin->resting()) << "between steps it has nothing to do";
    engine::Time::set_time_scale(0);
    frames(40, 1.0 / 60.0);
    engine::Time::set_time_scale(1);
    frames(3, 0.25);
    engine::Time::set_time_scale(2.5f);
    frames(150, 1.0 / 60.0);
    engine::Time::set_time_scale(1);
    frames(100, 1.0 / 30.0);
    EXPECT_GT(steps_seen, 25);
}

TEST_F(PickupItems, ItemTurnsMinusOneDegreeEveryTenthOfASecond) {
    auto* turn = engine::GameObject::create("Glow")->add_component<game::rotation>();
    step(1);
    const float t0 = turn->last_step_time;
    turn->step(t0 + 0.1f);
    EXPECT_FLOAT_EQ(turn->transform()->local_rotation(), 0);
    turn->step(t0 + 0.11f);
    turn->step(t0 + 0.22f);
    EXPECT_FLOAT_EQ(turn->transform()->local_rotation(), -2);
}

}  // namespace
