/*
 * Checks how load_root_popup finds, reuses and parents a popup, and what it logs when the template
 * or the popup root is not as expected. The fixture registers two templates, one with the probe
 * component and one without, and each test decides whether a share_GUI root exists before it opens
 * anything.
 */
#include "game/ui/root_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/resources_controller_v1.h"
#include "game/ui/share_GUI.h"
#include "support/EngineFixture.h"

namespace {

// An empty component, enough to give the loader a type to look for.
class probe_popup : public engine::Component {
    ENGINE_COMPONENT(probe_popup)
};

constexpr const char* kWithPopup = "popup/probe_popup";
constexpr const char* kWithout = "popup/probe_without_popup";

class RootPopup : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Templates are registered under the full path, prefix included, while load_root_popup is
        // given the path without it.
        const std::string root = game::resources_controller_v1::PREFAB_ROOT;
        engine::Resources::register_template(root + kWithPopup, [] {
            engine::GameObject* g = engine::GameObject::create("probe_popup");
            g->add_component<probe_popup>();
            return g;
        });
        engine::Resources::register_template(
            root + kWithout, [] { return engine::GameObject::create("probe_without_popup"); });
    }
    // The registrations are the process's own: taken back so that the tests after these (which list
    // every popup template) see only the game's.
    void TearDown() override {
        const std::string root = game::resources_controller_v1::PREFAB_ROOT;
        engine::Resources::unregister_template(root + kWithPopup);
        engine::Resources::unregister_template(root + kWithout);
        EngineFixture::TearDown();
    }
    // Counts the log lines that contain the text; a line counts once even if the text occurs in it
    // twice.
    static int said(const std::string& part) {
        int n = 0;
        for (const std::string& line : engine::Log::lines()) n += line.find(part) != std::string::npos;
        return n;
    }
    engine::GameObject* make_root() {
        engine::GameObject* g = engine::GameObject::create("popup_root");
        g->add_component<game::share_GUI>();
        return g;
    }
};

TEST_F(RootPopup, OpensTheKeptCopyUnderThePopupRootOrAFreshOne) {
    engine::GameObject* root = make_root();
    probe_popup* first = game::load_root_popup<probe_popup>(kWithPopup, "probe_popup");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), root->transform());
    EXPECT_EQ(game::load_root_popup<probe_popup>(kWithPopup, "probe_popup"), first);
    // The last argument asks for a new copy, so the result must differ from the one kept by the
    // calls above.
    probe_popup* fresh = game::load_root_popup<probe_popup>(kWithPopup, "probe_popup", true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, first);
    // Opening with a root and a proper template logs no complaint.
    EXPECT_EQ(said("probe_popup:"), 0);
}

TEST_F(RootPopup, ATemplateWithoutThePopupIsSaidOnceWithItsPlace) {
    make_root();
    // All three calls are made from the same source line and fail alike, yet the message may
    // appear once.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(game::load_root_popup<probe_popup>(kWithout, "probe_popup", true), nullptr);
    // The message names the place of the call, here this test, and not the loader's own source.
    EXPECT_EQ(said("tests/game/root_popup_test.cpp:"), 1);
    EXPECT_EQ(
        said("probe_popup: the template 'popup/probe_without_popup' carries no probe_popup; nothing opens"),
        1);
}

TEST_F(RootPopup, WithoutAPopupRootThePopupGoesToTheSceneRootAndThatIsSaidOnce) {
    probe_popup* opened[2] = {};
    // No root is made in this test. The loop variable is a reference to the pointer, so both
    // results land in the array, and both calls come from one source line.
    for (probe_popup*& p : opened) p = game::load_root_popup<probe_popup>(kWithPopup, "probe_popup");
    probe_popup* a = opened[0];
    ASSERT_NE(a, nullptr);
    // The kept copy is reused even when it sits at the scene root, where its parent is null.
    EXPECT_EQ(a, opened[1]);
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(said("probe_popup: there is no popup root; the popup is placed at the scene root"), 1);
}

}  // namespace
