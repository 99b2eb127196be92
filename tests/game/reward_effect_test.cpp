#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/ui/PopupContent.h"
#include "content/ui/RewardContent.h"
#include "content/ui/ShopContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeSocial.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/core/FacebookController.h"
#include "game/core/economy_helper.h"
#include "game/core/resources_controller_v1.h"
#include "game/race/GameManager.h"
#include "game/ui/effect_coins_text.h"
#include "game/ui/effect_earning.h"
#include "game/ui/effect_earning_body.h"
#include "game/ui/effect_earning_controller.h"
#include "game/ui/effect_zoom_v1.h"
#include "game/ui/share_GUI.h"
#include "game/ui/shop_GUI.h"
#include "support/EngineFixture.h"
#include "tests/game/services_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::earning_type;
using game::economy_helper;
using game::effect_earning;
using game::effect_earning_controller;
using game::shop_GUI;

// ---------------------------------------------------------------------------------------------------------
// The tables

TEST(RewardWaves, FirstWaveHasElevenThenTensEachATenthLater) {
    struct Case {
        int n;
        float returned;
        int at_zero;
        int at_one;
        int at_two;
    };
    const float one = 0.1f;
    const float two = 0.1f + 0.1f;
    const Case cases[] = {
        {1, 0.f, 1, 0, 0},   {10, 0.f, 10, 0, 0},  {11, one, 11, 0, 0},  {15, one, 11, 4, 0},
        {20, one, 11, 9, 0}, {21, two, 11, 10, 0}, {25, two, 11, 10, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(effect_earning::last_wave_delay(c.n), c.returned) << c.n;
        const std::vector<float> d = effect_earning::wave_delays(c.n);
        ASSERT_EQ(static_cast<int>(d.size()), c.n);
        int zero = 0, first = 0, second = 0;
        for (float v : d) {
            if (v == 0.f)
                ++zero;
            else if (v == one)
                ++first;
            else if (v == two)
                ++second;
            else
                ADD_FAILURE() << "unexpected delay " << v << " for " << c.n;
        }
        EXPECT_EQ(zero, c.at_zero) << c.n;
        EXPECT_EQ(first, c.at_one) << c.n;
        EXPECT_EQ(second, c.at_two) << c.n;
        // The delays never go down along the list.
        for (std::size_t k = 1; k < d.size(); ++k) EXPECT_LE(d[k - 1], d[k]);
    }
    // Three additions of 0.1 in single precision, not 0.3 computed otherwise.
    EXPECT_EQ(effect_earning::last_wave_delay(31), 0.1f + 0.1f + 0.1f);
}

struct CountCase {
    float dollars;
    int count;
};

TEST(RewardCounts, CoinTableComparesExactSinglePrecisionValues) {
    const float offer1 = economy_helper::EXCHANGE_OFFER_1.get_unit_value();
    const float offer2 = economy_helper::EXCHANGE_OFFER_2.get_unit_value();
    const float offer3 = economy_helper::EXCHANGE_OFFER_3.get_unit_value();
    const CountCase cases[] = {
        {offer1, 10},
        {offer2, 15},
        {offer3, 25},
        // A hair off an offer's value falls to the ranges.
        {std::nextafter(offer1, 1.f), 7},
        {std::nextafter(offer3, 100.f), 30},
        {0.005f, 3},
        {0.015f, 10},
        {0.0004f, 2},
        {0.002f, 3},
        {std::nextafter(0.005f, 1.f), 1},
        {0.f, 1},
        {0.05f, 1},
        {0.09f, 5},
        {0.1f, 5},
        {std::nextafter(0.1f, 1.f), 7},
        {1.f, 7},
        {1.5f, 30},
    };
    for (const CountCase& c : cases)
        EXPECT_EQ(effect_earning::count_for_coins(c.dollars), c.count) << c.dollars;
}

TEST(RewardCounts, GoldTable) {
    const CountCase cases[] = {
        {0.f, 4},   {0.1f, 4},  {std::nextafter(0.1f, 1.f), 10}, {2.f, 10}, {5.f, 15}, {10.f, 20}, {20.f, 25},
        {50.f, 30}, {60.f, 35},
    };
    for (const CountCase& c : cases)
        EXPECT_EQ(effect_earning::count_for_gold(c.dollars), c.count) << c.dollars;
}

TEST(RewardCounts, ExperienceTable) {
    const CountCase cases[] = {
        {economy_helper::EXCHANGE_OFFER_1.get_unit_value(), 2},
        {economy_helper::EXCHANGE_OFFER_2.get_unit_value(), 3},
        {economy_helper::EXCHANGE_OFFER_3.get_unit_value(), 4},
        {0.0004f, 1},
        {0.002f, 2},
        {0.05f, 1},
        {0.09f, 5},
        {0.1f, 5},
        {0.9f, 10},
        {2.f, 10},
        {5.f, 15},
        {10.f, 17},
        {19.f, 20},
        {50.f, 25},
        {51.f, 30},
    };
    for (const CountCase& c : cases)
        EXPECT_EQ(effect_earning::count_for_exp(c.dollars), c.count) << c.dollars;
}

TEST(RewardCounts, CoinLevelFactor) {
    const std::pair<int, int> cases[] = {{0, 1}, {7, 1}, {8, 2}, {11, 2}, {12, 3}, {15, 3}, {16, 4}, {40, 4}};
    for (auto [level, factor] : cases) EXPECT_EQ(effect_earning::coin_level_factor(level), factor) << level;
}

TEST(RewardCounts, BurstBaseAndFlightTimeFollowTheScreenHeight) {
    EXPECT_EQ(effect_earning::burst_base(1800.f), 24.f);
    EXPECT_EQ(effect_earning::flight_duration(450.f, 1800.f), 0.25f);
    // Half of an odd height is taken as a whole number.
    EXPECT_EQ(effect_earning::flight_duration(360.f, 721.f), 0.5f);
}

// ---------------------------------------------------------------------------------------------------------
// The effect in a scene

// A home-like scene: a camera, the popup root and a canvas with the money bar, plus a far-away target and a
// source inside the canvas.
void build_reward_effect_scene() {
    GameObject::create("Main Camera")->add_component<engine::Camera>();
    auto* canvas = GameObject::create("Canvas");
    canvas->add_component<engine::Canvas>();
    canvas->add_component<engine::RectTransform>();
    content::build_money_counters(canvas->transform());

    GameObject* source = GameObject::create("source", canvas->transform());
    source->add_component<engine::RectTransform>()->place({0.5f, 0.5f}, {100, 100}, {0, -200});
    GameObject* target = GameObject::create("target", canvas->transform());
    target->add_component<engine::RectTransform>()->place({0.5f, 0.5f}, {60, 60}, {500, 250});
}

// The same without a shop screen.
void build_bare_reward_scene() {
    auto* canvas = GameObject::create("Canvas");
    canvas->add_component<engine::Canvas>();
    canvas->add_component<engine::RectTransform>();
    GameObject* source = GameObject::create("source", canvas->transform());
    source->add_component<engine::RectTransform>()->place({0.5f, 0.5f}, {100, 100}, {0, -200});
    GameObject* target = GameObject::create("target", canvas->transform());
    target->add_component<engine::RectTransform>()->place({0.5f, 0.5f}, {60, 60}, {500, 250});
}

class RewardEffectTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_reward_templates();
        static bool registered = false;
        if (!registered) {
            engine::Engine::register_scene("RewardEffectScene", build_reward_effect_scene);
            engine::Engine::register_scene("BareRewardScene", build_bare_reward_scene);
            registered = true;
        }
    }

    shop_GUI* open(const std::string& scene = "RewardEffectScene") {
        economy_helper::set_soft(0);
        economy_helper::set_hard(0);
        economy_helper::set_earned_usd(0);
        EXPECT_TRUE(eng->load_scene_now(scene));
        step(1);
        return shop_GUI::Instance.get();
    }

    GameObject* obj(const std::string& path) {
        for (GameObject* g : eng->all_objects())
            if (g->name() == path && g->active_in_hierarchy()) return g;
        return nullptr;
    }

    GameObject* container() {
        effect_earning_controller* c = effect_earning_controller::Instance.get();
        return c ? c->effect_earning_container.get() : nullptr;
    }

    // The container's particles (active or not), in child order.
    std::vector<effect_earning*> particles() {
        std::vector<effect_earning*> out;
        if (GameObject* c = container())
            for (engine::Transform* ch : c->transform()->children())
                if (auto* p = ch->game_object()->get_component<effect_earning>()) out.push_back(p);
        return out;
    }

    int active_particles() {
        int n = 0;
        for (auto* p : particles())
            if (p->game_object()->active_self()) ++n;
        return n;
    }
};

TEST_F(RewardEffectTest, SpawnReturnsTheLastWaveAndSetsEachParticlesDelay) {
    open();
    GameObject* source = obj("source");
    GameObject* target = obj("target");
    struct Case {
        float dollars;  // gold table: 1 -> 10, 3 -> 15, 15 -> 25 particles
        int n;
        float returned;
    };
    const Case cases[] = {{1.f, 10, 0.f}, {3.f, 15, 0.1f}, {15.f, 25, 0.1f + 0.1f}};
    for (const Case& c : cases) {
        const std::size_t before = particles().size();
        EXPECT_EQ(effect_earning::spawn_GUI(earning_type::GOLD, source, target, 100, c.dollars), c.returned);
        std::vector<effect_earning*> all = particles();
        ASSERT_EQ(all.size(), before + static_cast<std::size_t>(c.n)) << c.dollars;
        const std::vector<float> expected = effect_earning::wave_delays(c.n);
        for (int k = 0; k < c.n; ++k) {
            effect_earning* p = all[before + static_cast<std::size_t>(k)];
            EXPECT_EQ(p->time_start_wave, expected[static_cast<std::size_t>(k)]) << k;
            EXPECT_EQ(p->value_bring, 100.0 / c.n);
            EXPECT_TRUE(p->is_flying);
        }
    }
}

TEST_F(RewardEffectTest, NoneSpawnsNothingAndFuelAlwaysThree) {
    open();
    EXPECT_EQ(effect_earning::spawn_GUI(earning_type::NONE, obj("source"), obj("target"), 10, 5.f), 0.f);
    EXPECT_TRUE(particles().empty());
    effect_earning::spawn_GUI(earning_type::FUEL, obj("source"), obj("target"), 30, 0.f);
    EXPECT_EQ(particles().size(), 3u);
}

TEST_F(RewardEffectTest, CoinCountIsMultipliedByTheLevelFactor) {
    open();
    economy_helper::set_earned_usd(economy_helper::level_table()[16].usd_request_total);
    ASSERT_EQ(economy_helper::get_current_level().level, 16);
    const float offer2 = economy_helper::EXCHANGE_OFFER_2.get_unit_value();
    EXPECT_EQ(effect_earning::particle_count(earning_type::COIN, offer2), 60);
    effect_earning::spawn_GUI(earning_type::COIN, obj("source"), obj("target"), 600, offer2);
    EXPECT_EQ(particles().size(), 60u);
    // Experience has no level factor.
    EXPECT_EQ(effect_earning::particle_count(earning_type::EXP, offer2), 3);
}

TEST_F(RewardEffectTest, PoolReusesFinishedParticlesAndNamesThem) {
    open();
    GameObject* source = obj("source");
    GameObject* target = obj("target");
    effect_earning::spawn_GUI(earning_type::COIN, source, target, 500, 0.0004f);  // 2 particles
    ASSERT_EQ(particles().size(), 2u);
    for (auto* p : particles()) EXPECT_EQ(p->game_object()->name(), "COIN(1)");
    // The text and two particles.
    EXPECT_EQ(container()->name(), "effect_container(3)");

    // A second reward while the first is in the air takes new particles.
    effect_earning::spawn_GUI(earning_type::COIN, source, target, 500, 0.0004f);
    EXPECT_EQ(particles().size(), 4u);

    advance(3.0);
    ASSERT_EQ(active_particles(), 0);

    // Five wanted: the four put-away coins come back as COIN(2), one more is made as COIN(1).
    effect_earning::spawn_GUI(earning_type::COIN, source, target, 500, 0.09f);  // 5 particles
    std::vector<effect_earning*> all = particles();
    ASSERT_EQ(all.size(), 5u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(all[static_cast<std::size_t>(k)]->game_object()->name(), "COIN(2)");
    EXPECT_EQ(all[4]->game_object()->name(), "COIN(1)");
    EXPECT_EQ(all[4]->count_use, 1);
    EXPECT_EQ(all[4]->type, earning_type::COIN);
    EXPECT_EQ(active_particles(), 5);

    // Gold never takes a coin particle.
    effect_earning::spawn_GUI(earning_type::GOLD, source, target, 4, 0.1f);
    EXPECT_EQ(particles().size(), 9u);
    // Two texts now (the first still rising), five coins and four gold.
    EXPECT_EQ(container()->name(), "effect_container(11)");
}

// What a player could tell apart in a fresh object: its parts, their order and what they hold, where they
// sit and whether they show.
std::string describe(const GameObject* g, int depth = 0) {
    std::string out = std::string(static_cast<std::size_t>(depth) * 2, ' ') + g->name() +
                      (g->active_self() ? "" : " (off)");
    for (const auto& c : g->components()) out += std::string(" ") + c->type_name();
    const Vec3 p = g->transform()->local_position(), s = g->transform()->local_scale();
    out += " at " + std::to_string(p.x) + "," + std::to_string(p.y) + " scale " + std::to_string(s.x) + "," +
           std::to_string(s.y);
    if (auto* image = g->get_component<engine::Image>()) {
        const engine::Color c = image->color();
        out += " colour " + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
               "," + std::to_string(c.a) + (image->enabled() ? "" : " hidden");
    }
    if (auto* text = g->get_component<engine::Text>()) out += " text '" + text->text() + "'";
    out += "\n";
    for (engine::Transform* ch : g->transform()->children()) out += describe(ch->game_object(), depth + 1);
    return out;
}

TEST_F(RewardEffectTest, TheObjectsMadeAheadComeOutAsFreshCopiesOnceEachThenNewOnesAreMade) {
    open();
    effect_earning_controller* pool = effect_earning_controller::Instance.get();
    ASSERT_NE(pool, nullptr);
    GameObject* box = container();
    ASSERT_NE(box, nullptr);
    // A copy made now, outside the pool, is what every object handed out must look like.
    GameObject* elsewhere = GameObject::create("elsewhere");
    const std::string paths[] = {effect_earning_controller::kTextTemplate, effect_earning::kCoinTemplate,
                                 effect_earning::kGoldTemplate, effect_earning::kExpTemplate,
                                 effect_earning::kFuelTemplate};
    std::vector<std::string> expected;
    for (const std::string& path : paths) {
        GameObject* fresh =
            game::resources_controller_v1::load_prefab_CLONE(path, elsewhere->transform(), true);
        ASSERT_NE(fresh, nullptr) << path;
        expected.push_back(describe(fresh));
    }
    std::vector<GameObject*> taken;
    // One of each kind in turn, past the copies made ahead: then new ones are made.
    for (int k = 0; k < effect_earning_controller::kCopiesAhead + 2; ++k) {
        for (std::size_t i = 0; i < std::size(paths); ++i) {
            GameObject* g = pool->take_fresh_copy(paths[i]);
            ASSERT_NE(g, nullptr) << paths[i] << " " << k;
            EXPECT_EQ(describe(g), expected[i]) << paths[i] << " " << k;
            EXPECT_TRUE(g->active_in_hierarchy()) << paths[i] << " " << k;
            // At the end of the container, as a copy made there at this moment.
            EXPECT_EQ(box->transform()->children().back(), g->transform()) << paths[i] << " " << k;
            EXPECT_EQ(std::count(taken.begin(), taken.end(), g), 0) << paths[i] << " handed out twice";
            taken.push_back(g);
        }
    }
    EXPECT_EQ(pool->take_fresh_copy("effect/no_such_thing"), nullptr);
}

// The pool's container and the copies made ahead gone (the objects under the canvas cleared, say): the pool
// is set up again on the next reward and hands out the new copies made ahead, not copies made then.
TEST_F(RewardEffectTest, APoolSetUpAgainHandsOutItsNewCopiesMadeAhead) {
    open();
    effect_earning_controller* pool = effect_earning_controller::Instance.get();
    ASSERT_NE(pool, nullptr);
    auto holder = [&]() -> GameObject* {
        for (GameObject* g : eng->all_objects())
            if (g->name() == "effect_copies_ahead" && !g->is_destroy_pending()) return g;
        return nullptr;
    };
    ASSERT_NE(holder(), nullptr);
    ASSERT_NE(container(), nullptr);
    engine::destroy(holder());
    engine::destroy(container());
    step();
    ASSERT_EQ(holder(), nullptr);
    ASSERT_EQ(effect_earning_controller::init_or_refresh(), pool);
    GameObject* again = holder();
    ASSERT_NE(again, nullptr);
    const std::size_t made_ahead = again->transform()->children().size();
    ASSERT_GT(made_ahead, 0u);
    GameObject* g = pool->take_fresh_copy(effect_earning_controller::kTextTemplate);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(container()->transform()->children().back(), g->transform());
    EXPECT_EQ(again->transform()->children().size(), made_ahead - 1);
}

TEST_F(RewardEffectTest, RisingTextShowsTheAmountRisesAndIsPutAway) {
    open();
    effect_earning::spawn_GUI(earning_type::COIN, obj("source"), obj("target"), 1500, 0.0004f);
    GameObject* text = obj("text(1)");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_component<engine::Text>()->text(), "+1500");
    const float y0 = text->transform()->position().y;
    step(30);
    EXPECT_TRUE(text->active_self());
    EXPECT_NEAR(text->transform()->position().y - y0, 30.f, 1.5f);
    // Shown 0.5 s, then faded out in steps of at least 0.02 s (one per frame at most).
    advance(1.0);
    EXPECT_FALSE(text->active_self());
    // Reused for the next reward.
    effect_earning::spawn_GUI(earning_type::GOLD, obj("source"), obj("target"), 3, 0.1f);
    EXPECT_TRUE(text->active_self());
    EXPECT_EQ(text->name(), "text(2)");
    EXPECT_EQ(text->get_component<engine::Text>()->text(), "+3");
}

TEST_F(RewardEffectTest, BurstBodiesAreOurOwnAndFlightEndsAtTheTarget) {
    open();
    GameObject* target = obj("target");
    effect_earning::spawn_GUI(earning_type::GOLD, obj("source"), target, 8, 0.1f);
    std::vector<effect_earning*> all = particles();
    ASSERT_EQ(all.size(), 4u);
    const Vec3 start = obj("source")->transform()->position();
    for (auto* p : all) {
        EXPECT_EQ(p->transform()->position(), start);
        auto* body = p->get_component<game::effect_earning_body>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(p->body.get(), body);
        EXPECT_EQ(body->mass, 0.001f);
        EXPECT_EQ(body->gravity_scale, -0.5f);
        EXPECT_TRUE(body->is_static);
        // Never a body of the race's physics world.
        EXPECT_EQ(p->get_component<engine::Rigidbody2D>(), nullptr);
    }
    step(3);
    int moved = 0;
    for (auto* p : all)
        if (Vec3::distance(p->transform()->position(), start) > 1.f) ++moved;
    EXPECT_EQ(moved, 4);  // the burst scattered them

    advance(0.5);  // flying now: bodies gone, tweens running
    for (auto* p : all) {
        EXPECT_EQ(p->get_component<game::effect_earning_body>(), nullptr);
        EXPECT_TRUE(engine::Tween::is_tweening(p->game_object()));
    }
    // The first arrival makes the counter pulse.
    for (int i = 0; i < 120 && active_particles() == 4; ++i) step(1);
    ASSERT_LT(active_particles(), 4);
    EXPECT_NE(target->get_component<game::effect_zoom_v1>(), nullptr);
    advance(1.5);
    EXPECT_EQ(active_particles(), 0);
}

TEST_F(RewardEffectTest, FlightRunsOnUnscaledTime) {
    open();
    effect_earning::spawn_GUI(earning_type::GOLD, obj("source"), obj("target"), 8, 0.1f);
    advance(0.6);  // the flights have started
    ASSERT_EQ(active_particles(), 4);
    engine::Time::set_time_scale(0.f);
    advance(1.5);
    EXPECT_EQ(active_particles(), 0);
    engine::Time::set_time_scale(1.f);
}

TEST_F(RewardEffectTest, ArrivalCreditsTheShownCounterOfEachType) {
    shop_GUI* shop = open();
    ASSERT_NE(shop, nullptr);
    GameObject* source = obj("source");
    effect_earning::spawn_GUI(earning_type::COIN, source, shop->icon_coin.get(), 500, 0.0004f);
    effect_earning::spawn_GUI(earning_type::GOLD, source, shop->icon_gold.get(), 8, 0.1f);
    effect_earning::spawn_GUI(earning_type::EXP, source, shop->icon_exp.get(), 2400, 0.1f);
    advance(3.0);
    EXPECT_EQ(active_particles(), 0);
    EXPECT_NEAR(shop->coins_shown, 500, 1e-9);
    EXPECT_NEAR(shop->gold_shown, 8, 1e-9);
    EXPECT_NEAR(shop->exp_shown, 2400, 1e-9);
    // The wallet is the caller's: the particles never touch it.
    EXPECT_EQ(economy_helper::get_soft(), 0);
    EXPECT_EQ(economy_helper::get_hard(), 0);
}

TEST_F(RewardEffectTest, FuelFillsTheTankThroughTheRaceManager) {
    open();
    GameObject* race = GameObject::create("GameManager");
    auto* gm = race->add_component<game::GameManager>();
    gm->set_enabled(false);  // only the tank is wanted here, not the run
    gm->TotalFuel = 40.f;
    ASSERT_EQ(game::GameManager::Instance.get(), gm);
    effect_earning::spawn_GUI(earning_type::FUEL, obj("source"), obj("target"), 30, 0.f);
    advance(3.0);
    EXPECT_EQ(active_particles(), 0);
    EXPECT_NEAR(gm->TotalFuel, 70.f, 1e-3f);
}

TEST_F(RewardEffectTest, ATargetDestroyedMidFlightStillCredits) {
    shop_GUI* shop = open();
    GameObject* target = obj("target");
    effect_earning::spawn_GUI(earning_type::COIN, obj("source"), target, 500, 0.0004f);
    advance(0.6);
    ASSERT_EQ(active_particles(), 2);
    engine::destroy(target);
    step(2);
    EXPECT_EQ(active_particles(), 0);
    advance(0.7);
    EXPECT_NEAR(shop->coins_shown, 500, 1e-9);
}

TEST_F(RewardEffectTest, AParticleStartingOnItsTargetArrivesInItsFirstFrame) {
    shop_GUI* shop = open();
    GameObject* icon = shop->icon_gold.get();
    effect_earning::spawn_GUI(earning_type::GOLD, icon, icon, 4, 0.1f);
    step(1);
    EXPECT_EQ(active_particles(), 0);
    advance(0.7);
    EXPECT_NEAR(shop->gold_shown, 4, 1e-9);
}

TEST_F(RewardEffectTest, AParticleDisabledEarlyNeverFliesLater) {
    open();
    GameObject* source = obj("source");
    GameObject* target = obj("target");
    effect_earning::spawn_GUI(earning_type::GOLD, source, target, 4, 0.1f);
    effect_earning* early = particles().front();
    step(6);
    early->disable_effect();

    // Reused by a second reward 0.3 s after the first: its old flight (due at 0.5 s) must not move it.
    advance(0.2);
    effect_earning::spawn_GUI(earning_type::GOLD, source, target, 4, 0.1f);
    ASSERT_TRUE(early->game_object()->active_self());
    EXPECT_EQ(early->game_object()->name(), "GOLD(2)");
    advance(0.3);  // 0.6 s after the first reward
    EXPECT_FALSE(engine::Tween::is_tweening(early->game_object()));
    EXPECT_NE(early->get_component<game::effect_earning_body>(), nullptr);
    advance(0.3);  // past its own flight time (0.5 s after the second reward): it flies now
    EXPECT_TRUE(engine::Tween::is_tweening(early->game_object()));
    EXPECT_TRUE(early->game_object()->active_self());
    advance(0.5);  // and arrives
    EXPECT_FALSE(early->game_object()->active_self());
}

TEST_F(RewardEffectTest, AParkedParticleStaysParked) {
    open();
    effect_earning::spawn_GUI(earning_type::GOLD, obj("source"), obj("target"), 4, 0.1f);
    effect_earning* p = particles().front();
    step(2);
    p->disable_effect();
    const Vec3 parked = p->transform()->position();
    advance(1.5);
    EXPECT_FALSE(p->game_object()->active_self());
    EXPECT_FALSE(engine::Tween::is_tweening(p->game_object()));
    EXPECT_EQ(p->transform()->position(), parked);
}

TEST_F(RewardEffectTest, WithoutAShopScreenParticlesStillArriveAndCreditNothing) {
    EXPECT_EQ(open("BareRewardScene"), nullptr);
    effect_earning::spawn_GUI(earning_type::COIN, obj("source"), obj("target"), 500, 0.0004f);
    effect_earning::spawn_GUI(earning_type::FUEL, obj("source"), obj("target"), 30, 0.f);
    EXPECT_EQ(particles().size(), 5u);
    advance(3.0);
    EXPECT_EQ(active_particles(), 0);
}

TEST_F(RewardEffectTest, TextPoolSkipsParticlesAndParticlePoolSkipsTexts) {
    open();
    GameObject* source = obj("source");
    GameObject* target = obj("target");
    effect_earning::spawn_GUI(earning_type::GOLD, source, target, 4, 0.1f);
    advance(3.0);
    // Everything is put away: a coin reward reuses the text and makes coins, and takes neither the
    // gold particles as texts nor the text as a particle.
    effect_earning::spawn_GUI(earning_type::COIN, source, target, 10, 0.0004f);
    int texts = 0;
    for (engine::Transform* ch : container()->transform()->children())
        if (ch->game_object()->get_component<game::effect_coins_text>()) ++texts;
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(particles().size(), 6u);
    EXPECT_NE(obj("text(2)"), nullptr);
}

TEST_F(RewardEffectTest, SpriteSourceIsProjectedAndAnchorsTheText) {
    open();
    GameObject* coin = GameObject::create("coin");  // a world object at the camera's centre line
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    cam->transform()->set_position({0, 0, -10});
    coin->transform()->set_position({0, 0, 0});
    effect_earning::spawn_sprite(earning_type::COIN, coin, obj("target"), 100, 0.0004f);
    std::vector<effect_earning*> all = particles();
    ASSERT_EQ(all.size(), 2u);
    // The middle of the screen, on the canvas.
    EXPECT_NEAR(all[0]->start_position.x, 640.f, 0.5f);
    EXPECT_NEAR(all[0]->start_position.y, 360.f, 0.5f);
    auto* text = obj("text(1)")->get_component<game::effect_coins_text>();
    EXPECT_EQ(text->anchor_sprite.get(), coin);
    // It starts above the pickup, clear of the vehicle that took it, and the particles burst upward only,
    // never down through the ground.
    EXPECT_GE(text->transform()->position().y, 360.f + effect_earning::kWorldTextLift - 0.5f);
    for (effect_earning* p : all) EXPECT_TRUE(p->burst_up_only);
    // The text keeps to the coin's screen x as it moves.
    coin->transform()->set_position({1, 0, 0});
    step(1);
    const float expected_x = effect_earning_controller::world_to_canvas_point({1, 0, 0}).x;
    EXPECT_NEAR(text->transform()->position().x, expected_x, 0.01f);
    EXPECT_GT(expected_x, 640.f);
}

// A particle shows no picture, neither its own nor its parts', from when its wave is armed until the wave
// bursts, and shows them all from then on: at the first use and again when the pool hands it out anew.
TEST_F(RewardEffectTest, ALaterWaveShowsNoPictureUntilItBursts) {
    open();
    auto pictures_shown = [](effect_earning* p) {
        int shown = 0;
        for (engine::Graphic* g : p->game_object()->get_components_in_children<engine::Graphic>(true))
            shown += g->enabled() ? 1 : 0;
        return shown;
    };
    for (int use = 1; use <= 2; ++use) {
        SCOPED_TRACE("use " + std::to_string(use));
        effect_earning::spawn_GUI(earning_type::EXP, obj("source"), obj("target"), 100, 60.f);  // 30 particles
        step(1);
        std::vector<effect_earning*> last_wave;
        for (effect_earning* p : particles())
            if (p->game_object()->active_self() && p->time_start_wave >= 0.15f) last_wave.push_back(p);
        ASSERT_EQ(last_wave.size(), 9u);
        const std::size_t parts =
            last_wave.front()->game_object()->get_components_in_children<engine::Graphic>(true).size();
        // An experience point is a disc with an inner disc: a picture on the particle and one on a child.
        ASSERT_GE(parts, 2u);
        for (effect_earning* p : last_wave) EXPECT_EQ(pictures_shown(p), 0);
        advance(0.3);
        for (effect_earning* p : last_wave) EXPECT_EQ(pictures_shown(p), static_cast<int>(parts));
        advance(3.0);
        ASSERT_EQ(active_particles(), 0);
    }
}

// The rising text over a coin sits at the coin's x as the camera shows it, whatever the camera does
// between frames: moves, a set aspect, a shifted lens. Worked out here from the camera's own figures:
// 60 degrees of view at distance 10, on the 1280x720 output that is the reference screen itself.
TEST_F(RewardEffectTest, TextOverACoinFollowsTheCameraFrameByFrame) {
    struct Case {
        const char* what;
        float camera_x, coin_x, aspect, lens_x;
    };
    const Case cases[] = {
        {"centred", 0.f, 0.f, 0.f, 0.f},
        {"camera moved right of the coin", 3.f, 1.f, 0.f, 0.f},
        {"coin far ahead", -2.f, 4.f, 0.f, 0.f},
        {"a set aspect wider than the screen's", 1.f, 3.f, 2.5f, 0.f},
        {"a shifted lens", 0.5f, 2.f, 0.f, 0.25f},
    };
    open();
    GameObject* coin = GameObject::create("coin");
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    effect_earning::spawn_sprite(earning_type::COIN, coin, obj("target"), 100, 0.0004f);
    auto* text = obj("text(1)")->get_component<game::effect_coins_text>();
    ASSERT_NE(text, nullptr);
    const float half_height = 10.f * std::tan(30.f * engine::math::deg2rad);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam->transform()->set_position({c.camera_x, 0, -10});
        if (c.aspect > 0)
            cam->set_aspect(c.aspect);
        else
            cam->reset_aspect();
        cam->set_lens_shift({c.lens_x, 0});
        coin->transform()->set_position({c.coin_x, 0, 0});
        step(1);
        const float aspect = c.aspect > 0 ? c.aspect : 1280.f / 720.f;
        const float expected =
            1280.f * ((c.coin_x - c.camera_x) / (2.f * half_height * aspect) + 0.5f - c.lens_x);
        EXPECT_NEAR(text->transform()->position().x, expected, 0.05f);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Draw order

namespace draw_order {

// Records the colour of every draw call, in order.
class ColourLog : public engine::Painter {
public:
    std::vector<engine::Color> calls;
    int width() const override { return 1280; }
    int height() const override { return 720; }
    void clear(engine::Color) override {}
    void fill_rect(engine::Rect, engine::Color c) override { calls.push_back(c); }
    void fill_polygon(const std::vector<Vec2>&, engine::Color c) override { calls.push_back(c); }
    void fill_triangles(const std::vector<Vec2>&, engine::Color c) override { calls.push_back(c); }
    void fill_circle(Vec2, float, engine::Color c) override { calls.push_back(c); }
    void draw_line(Vec2, Vec2, float, engine::Color c) override { calls.push_back(c); }
    void draw_image(const engine::ImageData&, engine::Rect, float, engine::Color c, bool) override {
        calls.push_back(c);
    }
    Vec2 measure_text(const std::string& s, int px, bool) override {
        return {static_cast<float>(s.size() * static_cast<std::size_t>(px)) * 0.5f, static_cast<float>(px)};
    }
    void draw_text(const std::string&, int, bool, Vec2, engine::Color c) override { calls.push_back(c); }
    void set_clip(const engine::Rect*) override {}

    // Index of the first call in that colour (alpha aside), or -1.
    int first(engine::Color want) const {
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const engine::Color& c = calls[i];
            if (std::fabs(c.r - want.r) < 1e-3f && std::fabs(c.g - want.g) < 1e-3f &&
                std::fabs(c.b - want.b) < 1e-3f)
                return static_cast<int>(i);
        }
        return -1;
    }
};

// Paints an object and everything under it in one colour, so its draw calls can be told apart.
void paint(GameObject* g, engine::Color c) {
    for (auto* img : g->get_components_in_children<engine::Image>(true)) img->set_color(c);
    for (auto* t : g->get_components_in_children<engine::Text>(true)) t->set_color(c);
}

// A race-like frame: a world sprite with an effect in front of it, the HUD on the scene's canvas, a
// popup on the popup root, and a source inside the popup.
void build_scene() {
    GameObject::create("Main Camera")->add_component<engine::Camera>();
    auto* car = GameObject::create("car")->add_component<engine::SpriteRenderer>();
    car->set_size({2, 2});
    auto* dust = GameObject::create("dust")->add_component<engine::ParticleEmitter>();
    dust->set_sorting_order(5);
    dust->emit(3);
    auto* canvas = GameObject::create("Canvas");
    canvas->add_component<engine::Canvas>();
    canvas->add_component<engine::RectTransform>();
    content::build_money_counters(canvas->transform());
    GameObject* hud = GameObject::create("hud", canvas->transform());
    hud->add_component<engine::RectTransform>()->place({0.5f, 0.5f}, {200, 200}, {0, 0});
    hud->add_component<engine::Image>();
    game::share_GUI* root = content::create_popup_root();
    GameObject* popup = GameObject::create("popup", root->transform());
    popup->add_component<engine::RectTransform>()->place({0.5f, 0.5f}, {600, 400}, {0, 0});
    popup->add_component<engine::Image>();
    GameObject* chest = GameObject::create("chest", popup->transform());
    chest->add_component<engine::RectTransform>()->place({0.5f, 0.5f}, {100, 100}, {0, 0});
}

}  // namespace draw_order

TEST_F(RewardEffectTest, WorldRewardsPassUnderPopupsAndPopupRewardsFlyOverThem) {
    static bool registered = false;
    if (!registered) {
        engine::Engine::register_scene("DrawOrderScene", draw_order::build_scene);
        registered = true;
    }
    shop_GUI* shop = open("DrawOrderScene");
    ASSERT_NE(shop, nullptr);
    GameObject* car = obj("car");
    effect_earning::spawn_sprite(earning_type::COIN, car, shop->icon_coin.get(), 10, 0.05f);
    std::vector<engine::Transform*> from_world = container()->transform()->children();
    effect_earning::spawn_GUI(earning_type::GOLD, obj("chest"), shop->icon_gold.get(), 5, 1.f);
    step(1);

    struct Case {
        const char* layer;
        engine::Color colour;
    };
    const Case cases[] = {
        {"world", engine::Color::rgb(10, 0, 0)}, {"world effect", engine::Color::rgb(20, 0, 0)},
        {"HUD", engine::Color::rgb(30, 0, 0)},   {"reward from the world", engine::Color::rgb(40, 0, 0)},
        {"popup", engine::Color::rgb(50, 0, 0)}, {"reward from the popup", engine::Color::rgb(60, 0, 0)},
    };
    car->get_component<engine::SpriteRenderer>()->set_color(cases[0].colour);
    obj("dust")->get_component<engine::ParticleEmitter>()->set_color(cases[1].colour);
    draw_order::paint(obj("hud"), cases[2].colour);
    // The coin text and coins come from the world; the gold text and gold from the popup.
    for (engine::Transform* ch : container()->transform()->children()) {
        const bool world = std::find(from_world.begin(), from_world.end(), ch) != from_world.end();
        draw_order::paint(ch->game_object(), world ? cases[3].colour : cases[5].colour);
    }
    draw_order::paint(obj("popup"), cases[4].colour);

    draw_order::ColourLog log;
    engine::RenderSystem::draw_frame(log);
    int previous = -1;
    for (const Case& c : cases) {
        const int at = log.first(c.colour);
        EXPECT_GT(at, previous) << c.layer << " draws out of order";
        if (at >= 0) previous = at;
    }
}
