/*
 * Checks which component the class-wide Instance names when two of one type wake, by default and
 * under keep_first. Both components claim the place in awake(), which has run by the time
 * add_component returns, so Instance is read at once, while removals are checked after a step().
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/core/has_instance.h"
#include "support/EngineFixture.h"

namespace {

class latest_screen : public engine::Component, public game::has_instance<latest_screen> {
    ENGINE_COMPONENT(latest_screen)
public:
    void awake() override { take_instance(); }
};

class kept_manager : public engine::Component,
                     public game::has_instance<kept_manager, game::instance_rule::keep_first> {
    ENGINE_COMPONENT(kept_manager)
public:
    bool went_on = false;
    void awake() override {
        // False means an earlier instance holds the place, so a later copy must skip the rest of
        // its setup.
        if (!take_instance()) return;
        went_on = true;
    }
};

using HasInstance = testsupport::EngineFixture;

TEST_F(HasInstance, TheLastWokenAnswersAndAGoneOneLeavesItEmpty) {
    auto* first = engine::GameObject::create("a")->add_component<latest_screen>();
    EXPECT_EQ(latest_screen::Instance.get(), first);
    engine::GameObject* b = engine::GameObject::create("b");
    auto* second = b->add_component<latest_screen>();
    EXPECT_EQ(latest_screen::Instance.get(), second);
    EXPECT_TRUE(second->is_instance());
    EXPECT_FALSE(first->is_instance()) << "an earlier screen no longer answers for the class";
    engine::destroy(b);
    step();
    // Empty, not handed back to first, which still exists.
    EXPECT_EQ(latest_screen::Instance.get(), nullptr);
}

TEST_F(HasInstance, UnderKeepFirstALaterCopyRemovesItsOwnObject) {
    auto* first = engine::GameObject::create("first")->add_component<kept_manager>();
    // A Ref tests false once its object is destroyed; a raw pointer would dangle.
    engine::Ref<engine::GameObject> later = engine::GameObject::create("later");
    auto* copy = later->add_component<kept_manager>();
    EXPECT_TRUE(first->went_on);
    // Read copy before step(), which removes it with its object.
    EXPECT_FALSE(copy->went_on);
    EXPECT_EQ(kept_manager::Instance.get(), first);
    step();
    EXPECT_FALSE(later) << "the later copy's object is destroyed";
    EXPECT_EQ(kept_manager::Instance.get(), first);
}

}  // namespace
