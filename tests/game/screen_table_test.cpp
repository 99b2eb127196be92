#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/Content.h"
#include "content/ScreenTable.h"
#include "content/common/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "tests/game/services_fixture.h"

namespace {

bool carries(const engine::GameObject& g, const std::string& type) {
    for (const auto& c : g.components())
        if (type == c->type_name()) return true;
    for (engine::Transform* child : g.transform()->children())
        if (carries(*child->game_object(), type)) return true;
    return false;
}

bool live(const std::string& type) {
    for (engine::Component* c : engine::Engine::instance().live_components())
        if (type == c->type_name()) return true;
    return false;
}

class ScreenTable : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_all();
    }
};

// Each row names files that exist, in folders of the same name, and its template (or scene) really carries the class it names, so
// the table cannot drift from what the game builds.
TEST_F(ScreenTable, EveryRowNamesItsClassItsBuilderAndWhereItComesFrom) {
    const std::filesystem::path source = BR_SOURCE_DIR;
    for (const content::ScreenRow& row : content::screen_table()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(std::filesystem::exists(source / row.class_file)) << row.class_file;
        EXPECT_TRUE(std::filesystem::exists(source / row.builder)) << row.builder;
        // The class and its builder sit in folders of the same name in game/ and content/.
        EXPECT_EQ(std::filesystem::path(row.class_file).parent_path().filename(),
                  std::filesystem::path(row.builder).parent_path().filename())
            << row.class_file << " is built in " << row.builder;
        if (!row.template_path.empty()) {
            engine::GameObject* tpl = engine::Resources::load(content::prefab_path(row.template_path));
            ASSERT_NE(tpl, nullptr) << row.template_path;
            EXPECT_TRUE(carries(*tpl, row.class_name)) << row.template_path << " carries no " << row.class_name;
        } else {
            ASSERT_TRUE(engine::Engine::has_scene(row.scene)) << row.scene;
            ASSERT_TRUE(eng->load_scene_now(row.scene));
            step(2);
            EXPECT_TRUE(live(row.class_name)) << row.scene << " has no " << row.class_name;
        }
    }
}

// A popup template that is registered but missing from the table fails here.
TEST_F(ScreenTable, ListsEveryPopupTemplate) {
    std::set<std::string> listed;
    for (const content::ScreenRow& row : content::screen_table())
        if (!row.template_path.empty()) listed.insert(content::prefab_path(row.template_path));
    const std::string popups = content::prefab_path("popup/");
    for (const std::string& path : engine::Resources::template_paths()) {
        if (path.starts_with(popups)) {
            EXPECT_TRUE(listed.count(path)) << path << " is not in the screen table";
        }
    }
}

}  // namespace
