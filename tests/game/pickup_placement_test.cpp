// Placement of the pickups by the race manager: the cans every 400 units, the coin groups and their gap
// rule near the cans, the stop at the third flag, the pools and the snap one frame after placement.
#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "game/core/helper.h"
#include "pickup_support.h"

namespace {

using game::coin_item;
using game::fuel_item;
using pickup_test::PickupRace;
using pickup_test::pickups_under;

std::vector<float> can_xs(const game::GameManager* gm) {
    std::vector<float> xs;
    for (fuel_item* f : pickups_under<fuel_item>(gm)) xs.push_back(f->transform()->position().x);
    return xs;
}

TEST_F(PickupRace, CansLieEvery400AndStopOnceTheLastOneReachesTheThirdFlag) {
    build(1000);
    EXPECT_EQ(can_xs(gm), (std::vector<float>{400}));
    for (float x = 0; x <= 1500; x += 10) drive_to(x);
    // 1200 lies beyond the flag at 1000; after it the check (1200 < 1000) stops the cans.
    EXPECT_EQ(can_xs(gm), (std::vector<float>{400, 800, 1200}));
    EXPECT_FLOAT_EQ(gm->next_fuel_x, 1200);
}

TEST_F(PickupRace, ATrackShorterThanOneCanStillGetsTheCanAt400) {
    build(300);
    for (float x = 0; x <= 600; x += 10) drive_to(x);
    EXPECT_EQ(can_xs(gm), (std::vector<float>{400}));
    // The coin groups stop too, with the last one at or beyond the flag.
    EXPECT_GE(gm->next_coin_x, 300.f);
    EXPECT_LT(gm->next_coin_x, 300.f + 80.f + 26.2f);
}

TEST_F(PickupRace, PlacementGoesOnOneGroupAFrameUntilTheLastIs50Ahead) {
    build(5000);
    // The vehicle stands at 0: one can (at 400) and groups until the last one lies 50 or more ahead.
    std::vector<float> starts{gm->next_coin_x};
    for (int i = 0; i < 10; ++i) {
        step(1);
        if (gm->next_coin_x != starts.back()) starts.push_back(gm->next_coin_x);
    }
    EXPECT_EQ(pickups_under<fuel_item>(gm).size(), 1u);
    EXPECT_GE(starts.back(), 50.f);
    EXPECT_LT(starts.back(), 50.f + 80.f);
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) EXPECT_LT(starts[i], 50.f);
}

// Every group start keeps clear of the can grid, and groups follow each other 40 to 80 apart (more when a
// start was pushed to 5 past a grid point).
TEST_F(PickupRace, CoinGroupsKeepClearOfTheCanGrid) {
    build(6000);
    std::vector<float> starts{0, gm->next_coin_x};
    for (float x = 0; x <= 6100; x += 5) {
        drive_to(x);
        if (gm->next_coin_x != starts.back()) starts.push_back(gm->next_coin_x);
    }
    ASSERT_GT(starts.size(), 70u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const float c = starts[i];
        const float gap = c - starts[i - 1];
        const float k = std::nearbyint(c / 400.f);
        const float d = c - k * 400.f;
        EXPECT_FALSE((d >= 0 && d < 5) || (d < 0 && std::fabs(d) < 21.2f)) << "group at " << c;
        EXPECT_GE(gap, 40.f) << "group at " << c;
        if (gap > 80.f) {
            EXPECT_FLOAT_EQ(d, 5.f) << "group at " << c;
        }
        EXPECT_LE(gap, 80.f + 26.2f) << "group at " << c;
    }
    // Each group's first coin lies at its start.
    std::set<float> first_coins;
    for (coin_item* c : pickups_under<coin_item>(gm)) first_coins.insert(c->transform()->position().x);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_TRUE(first_coins.count(starts[i])) << starts[i];
}

// The gap draw is replayed under a fixed seed, so the pass lands its group start exactly where the table
// wants the unadjusted start to be.
class GapRule : public PickupRace {
protected:
    float place_group_starting_at(float wanted) {
        const int saved = game::helper::last_random;
        eng->random().seed(4242);
        const int gap = game::helper::random_not_duplicate(40, 80);
        game::helper::last_random = saved;
        eng->random().seed(4242);
        gm->next_coin_x = wanted - static_cast<float>(gap);
        gm->next_fuel_x = 100000;  // no can in this pass
        car->transform()->set_position({gm->next_coin_x, pickup_test::kGroundY + 1, 0});
        gm->spawn_pickups_ahead();
        return gm->next_coin_x;
    }
};

TEST_F(GapRule, StartsNearAGridPointMoveTo5PastIt) {
    build(100000);
    const struct {
        float wanted, placed;
    } cases[] = {
        {400, 405}, {404, 405},   {379, 405}, {378, 378}, {405, 405},
        {800, 805}, {1199, 1205}, {380, 405}, {600, 600}, {200, 200},
    };
    for (const auto& tc : cases) EXPECT_FLOAT_EQ(place_group_starting_at(tc.wanted), tc.placed) << tc.wanted;
}

// ---- pools ----

TEST_F(PickupRace, AFreeCanIsReusedAndNamedWithItsUseCount) {
    build(100000);
    auto cans = pickups_under<fuel_item>(gm);
    ASSERT_EQ(cans.size(), 1u);
    fuel_item* can = cans[0];
    EXPECT_EQ(can->game_object()->name(), "[fuel_item: 1]");

    can->set_active(false);
    EXPECT_EQ(gm->get_unuse_fuel(), can);
    can->renew();
    can->set_active(false);
    EXPECT_EQ(gm->get_unuse_fuel(), can);
    can->renew();
    EXPECT_EQ(can->count_use, 3);
    EXPECT_EQ(can->game_object()->name(), "[fuel_item: 3]");

    // None free: a new one under the manager.
    fuel_item* fresh = gm->get_unuse_fuel();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, can);
    EXPECT_EQ(fresh->transform()->parent(), gm->transform());
    EXPECT_EQ(fresh->game_object()->name(), "[fuel_item: 1]");
}

TEST_F(PickupRace, CoinPoolTakesFreeCoinsInChildOrderThenMakesTheRest) {
    build(100000);
    auto before = pickups_under<coin_item>(gm);
    ASSERT_GE(before.size(), 3u);
    before[2]->set_active(false);
    before[0]->set_active(false);

    auto got = gm->get_list_unuse_coin(4);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], before[0]);
    EXPECT_EQ(got[1], before[2]);
    EXPECT_EQ(got[0]->game_object()->name(), "[coin_item: 2]");
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(got[i]->count_use, 1);
        EXPECT_EQ(got[i]->game_object()->name(), "[coin_item: 1]");
        EXPECT_EQ(got[i]->transform()->parent(), gm->transform());
    }
    EXPECT_EQ(pickups_under<coin_item>(gm).size(), before.size() + 2);

    // Asking for fewer than are free takes only that many.
    for (coin_item* c : got) c->set_active(false);
    auto two = gm->get_list_unuse_coin(2);
    EXPECT_EQ(two, (std::vector<coin_item*>{got[0], got[1]}));
    EXPECT_EQ(got[2]->count_use, 1);
}

// Reused pickups sit after the manager in the frame's order; they still snap only on the next frame.
TEST_F(PickupRace, APlacedPickupSnapsOnTheFrameAfterItsPlacement) {
    build(100000);
    for (coin_item* c : pickups_under<coin_item>(gm)) c->set_active(false);
    for (fuel_item* f : pickups_under<fuel_item>(gm)) f->set_active(false);
    // The next pass, inside the manager's update, places a can at 800 and a group from the free coins.
    gm->next_fuel_x = 400;
    gm->next_coin_x = 360;
    car->transform()->set_position({380, pickup_test::kGroundY + 1, 0});
    const float old = gm->next_coin_x;
    step(1);
    ASSERT_NE(gm->next_coin_x, old);
    fuel_item* can = pickups_under<fuel_item>(gm)[0];
    ASSERT_TRUE(can->enabled());
    EXPECT_FLOAT_EQ(can->transform()->position().x, 800);
    EXPECT_FALSE(can->is_snapped);
    EXPECT_FLOAT_EQ(can->transform()->position().y, 60);
    EXPECT_FALSE(pickup_test::collider_on(can));
    std::vector<coin_item*> placed;
    for (coin_item* c : pickups_under<coin_item>(gm))
        if (c->enabled()) placed.push_back(c);
    ASSERT_FALSE(placed.empty());
    for (coin_item* c : placed) {
        EXPECT_FALSE(c->is_init_spawn);
        EXPECT_FLOAT_EQ(c->transform()->position().y, 60);
    }

    step(1);
    EXPECT_TRUE(can->is_snapped);
    EXPECT_NEAR(can->transform()->position().y, pickup_test::kGroundY + 0.8f, 1e-4);
    EXPECT_TRUE(pickup_test::collider_on(can));
    for (coin_item* c : placed) {
        EXPECT_TRUE(c->is_raycast);
        EXPECT_NEAR(c->transform()->position().y, pickup_test::kGroundY + c->distance_Y_vs_ground, 1e-4);
        EXPECT_TRUE(pickup_test::collider_on(c));
    }
}

}  // namespace
