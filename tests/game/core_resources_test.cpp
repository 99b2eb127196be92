/*
 * Tests the prefab cache of resources_controller_v1 and its lists of sprites and sounds.
 * load_prefab_CLONE either makes a fresh instance, which it does not record, or hands out one
 * shared copy for each path and counts its uses in list_prefabs. That list is static and outlives
 * both scenes and controllers, so SetUp empties it before the test scene is loaded. Most of the
 * cases turn on whether a recorded copy is still alive: a live one is reused, while one that was
 * destroyed, directly or with its scene, is replaced.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/resource_item_prefab.h"
#include "game/core/resources_controller_v1.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Ref;
using game::resource_item_prefab;
using game::resources_controller_v1;

namespace {

// Templates and scenes of these tests, registered once for the process.
void register_test_content() {
    // SetUp calls this for each test, and the flag makes the later calls return at once.
    static bool done = false;
    if (done) return;
    done = true;
    for (const char* path : {"core_test/receive_GUI", "core_test/coins/coin_effect"}) {
        // The controller puts "vesk/prefab/" before the paths it is given, so the templates are
        // registered under the full path while the tests load them by the short one.
        const std::string full = std::string("vesk/prefab/") + path;
        const std::string name = full.substr(full.rfind('/') + 1);
        // The name is captured by value because the function runs when a template is loaded, long
        // after this loop variable is gone.
        engine::Resources::register_template(full, [name] {
            GameObject* root = GameObject::create(name);
            GameObject::create("Panel", root->transform());
            return root;
        });
    }
    for (const char* scene : {"core_test_scene_a", "core_test_scene_b"}) {
        // Both scenes bring a controller of their own, so a scene change replaces the controller
        // while the static list stays.
        engine::Engine::register_scene(scene, [] {
            GameObject::create("resources")->add_component<resources_controller_v1>();
            GameObject::create("Canvas");
        });
    }
}

class ResourceCache : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The base comes first because it provides eng, used below.
        EngineFixture::SetUp();
        register_test_content();
        resources_controller_v1::list_prefabs.clear();
        ASSERT_TRUE(eng->load_scene_now("core_test_scene_a"));
        // Made after the scene is loaded, so that they belong to it and are not removed by that
        // load.
        root = GameObject::create("popup_root");
        other = GameObject::create("other_parent");
    }
    // The last argument, false, asks for the shared copy; true would make a new instance.
    static GameObject* reuse(GameObject* parent) {
        return resources_controller_v1::load_prefab_CLONE("core_test/receive_GUI", parent->transform(),
                                                          false);
    }
    GameObject* root = nullptr;
    GameObject* other = nullptr;
};

TEST_F(ResourceCache, ReuseReturnsTheSameActiveCopyAndCountsItsUses) {
    GameObject* first = reuse(root);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "[1]receive_GUI");
    EXPECT_EQ(first->transform()->parent(), root->transform());
    // Hidden so that the second call has to show it again: reuse hands back a copy that is ready
    // to be seen.
    first->set_active(false);
    GameObject* second = reuse(root);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->name(), "[2]receive_GUI");
    EXPECT_TRUE(second->active_in_hierarchy());
    ASSERT_EQ(resources_controller_v1::list_prefabs.size(), 1u);
    // Entries are recorded under the full path. The object's name is rebuilt from the use count
    // and the part after the last slash, hence "[2]receive_GUI".
    EXPECT_EQ(resources_controller_v1::list_prefabs[0].name, "vesk/prefab/core_test/receive_GUI");
    EXPECT_EQ(resources_controller_v1::list_prefabs[0].count_use, 2);
}

TEST_F(ResourceCache, ReuseWithAnotherParentKeepsTheFirstParent) {
    GameObject* first = reuse(root);
    GameObject* again = reuse(other);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->transform()->parent(), root->transform());
    // On reuse the parent argument has no effect: the copy is neither moved nor made a second time
    // under the new parent.
    EXPECT_EQ(other->transform()->child_count(), 0);
}

TEST_F(ResourceCache, NewInstancesAreIndependentAndNotCached) {
    GameObject* a =
        resources_controller_v1::load_prefab_CLONE("core_test/receive_GUI", root->transform(), true);
    GameObject* b =
        resources_controller_v1::load_prefab_CLONE("core_test/receive_GUI", root->transform(), true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "receive_GUI(Clone)");
    EXPECT_TRUE(resources_controller_v1::list_prefabs.empty());
    GameObject* c = reuse(root);
    // Instances made earlier from the same template are not picked up as the shared copy, so root
    // ends with three children: a, b and c.
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(c->name(), "[1]receive_GUI");
    EXPECT_EQ(root->transform()->child_count(), 3);
}

TEST_F(ResourceCache, ATemplateIsGivenAsItIs) {
    GameObject* t = resources_controller_v1::load_prefab("core_test/coins/coin_effect");
    ASSERT_NE(t, nullptr);
    // The result is the template itself, not a copy, so whatever a caller changes on it is changed
    // in the template.
    EXPECT_EQ(t, engine::Resources::load("vesk/prefab/core_test/coins/coin_effect"));
    EXPECT_TRUE(resources_controller_v1::list_prefabs.empty());
    EXPECT_EQ(resources_controller_v1::load_prefab("core_test/none"), nullptr);
}

TEST_F(ResourceCache, MissingTemplateGivesNothingAndLogs) {
    EXPECT_EQ(resources_controller_v1::load_prefab_CLONE("core_test/none", root->transform(), false),
              nullptr);
    EXPECT_TRUE(engine::Log::contains("resources_controller_v1: no template at vesk/prefab/core_test/none"));
    // A failed load leaves no entry behind that would later pass for a cached copy.
    EXPECT_TRUE(resources_controller_v1::list_prefabs.empty());
}

TEST_F(ResourceCache, ShortNameAndTextForm) {
    struct Case {
        const char* name;
        const char* short_name;
    } cases[] = {{"vesk/prefab/effect/coins/coin_effect", "coin_effect"},
                 {"vesk/prefab/popup/settings_GUI", "settings_GUI"},
                 {"plain", "plain"},
                 {"trailing/", ""}};
    // The short name is what follows the last slash: the whole text if there is none, and nothing
    // if the slash is the last character.
    for (const Case& c : cases) EXPECT_EQ(resource_item_prefab(c.name, nullptr).name_short(), c.short_name);
    resource_item_prefab item("vesk/prefab/popup/settings_GUI", nullptr);
    // The count starts at zero and mark_used() adds one, so two calls give the "[2]" below. No
    // object is needed for this.
    item.mark_used();
    item.mark_used();
    EXPECT_EQ(item.to_string(), "[2]settings_GUI");
}

TEST_F(ResourceCache, ACopyKeptAcrossASceneLoadIsReusedThere) {
    // Keeps root, and with it the child that reuse() makes under it, while "other" and its child
    // go with the scene.
    engine::dont_destroy_on_load(root);
    GameObject* kept = reuse(root);
    GameObject* in_scene =
        resources_controller_v1::load_prefab_CLONE("core_test/coins/coin_effect", other->transform(), false);
    Ref<GameObject> in_scene_ref(in_scene);
    Ref<resources_controller_v1> first_controller = resources_controller_v1::Instance;

    ASSERT_TRUE(eng->load_scene_now("core_test_scene_b"));
    EXPECT_FALSE(in_scene_ref);
    EXPECT_NE(resources_controller_v1::Instance.get(), nullptr);
    // The first controller is gone, yet the next call still finds the kept copy, because the list
    // does not belong to the instance.
    EXPECT_FALSE(first_controller);

    GameObject* again = reuse(root);
    EXPECT_EQ(again, kept);
    // The count goes on from 1 to 2 across the scene change instead of starting again.
    EXPECT_EQ(again->name(), "[2]receive_GUI");
    EXPECT_EQ(root->transform()->child_count(), 1);
    // The copy that went with the old scene is made anew.
    auto* holder = GameObject::create("holder");
    GameObject* fresh =
        resources_controller_v1::load_prefab_CLONE("core_test/coins/coin_effect", holder->transform(), false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name(), "[1]coin_effect");
    // One entry for receive_GUI and one for coin_effect: the entry of the lost copy was replaced
    // and not left beside the new one.
    EXPECT_EQ(resources_controller_v1::list_prefabs.size(), 2u);
}

TEST_F(ResourceCache, ADestroyedCopyIsDroppedAndMadeAgain) {
    GameObject* first = reuse(root);
    Ref<GameObject> first_ref(first);
    engine::destroy(first);
    // Still there until the end of the frame, but already on its way out.
    GameObject* second = reuse(root);
    EXPECT_NE(second, first);
    // The replacement starts its own count at 1. It is made while the first copy still exists, so
    // being marked for destruction is enough to rule a copy out.
    EXPECT_EQ(second->name(), "[1]receive_GUI");
    step();
    EXPECT_FALSE(first_ref);
    EXPECT_EQ(reuse(root), second);
    EXPECT_EQ(resources_controller_v1::list_prefabs.size(), 1u);
}

TEST_F(ResourceCache, SpriteAndSoundListsAreMadeOnFirstUse) {
    resources_controller_v1* c = resources_controller_v1::Instance.get();
    ASSERT_NE(c, nullptr);
    // Removing or unloading something that was never loaded must not create the lists, which stay
    // without a value until something is added.
    EXPECT_FALSE(c->remove_sprite("vesk/sprite/a"));
    EXPECT_FALSE(c->list_sprites.has_value());
    resources_controller_v1::unload_sprite("never_loaded");
    resources_controller_v1::unload_sound("never_loaded");
    EXPECT_FALSE(c->list_sprites.has_value());
    EXPECT_FALSE(c->list_sound.has_value());

    auto image = std::make_shared<engine::ImageData>();
    c->add_sprite("vesk/sprite/a", image);
    // Adding a name again drops the new image and counts one more use of the entry already there.
    c->add_sprite("vesk/sprite/a", std::make_shared<engine::ImageData>());
    EXPECT_EQ(c->check_sprite("vesk/sprite/a"), image);  // the first entry wins
    EXPECT_EQ(c->list_sprites->front().count_use, 2);
    EXPECT_EQ(c->check_sprite("vesk/sprite/A"), nullptr);
    // load_sprite puts "vesk/sprite/" before the name, so "a" finds the entry added above and
    // raises its count from 2 to 3.
    EXPECT_EQ(resources_controller_v1::load_sprite("a"), image);
    EXPECT_EQ(c->list_sprites->front().count_use, 3);
    // Unloading leaves the entry in place here, where it has been used three times; remove_sprite
    // drops it whatever the count.
    resources_controller_v1::unload_sprite("a");
    EXPECT_EQ(c->list_sprites->size(), 1u);
    EXPECT_TRUE(c->remove_sprite("vesk/sprite/a"));
    EXPECT_FALSE(c->remove_sprite("vesk/sprite/a"));
    EXPECT_EQ(resources_controller_v1::load_sprite("missing"), nullptr);
    // The missing sprite left no entry behind. The list itself still has a value, but it is empty.
    EXPECT_TRUE(c->list_sprites->empty());
}

}  // namespace
