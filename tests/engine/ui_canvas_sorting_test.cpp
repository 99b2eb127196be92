#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTree.h"
#include "ui_test_support.h"

using namespace engine;

namespace {

using UiCanvasSorting = uitest::UiFixture;

// A nested canvas with override sorting leaves its root's turn and draws, and takes pointers, at its own
// order: here above a popup canvas that sorts above its root.
TEST_F(UiCanvasSorting, NestedOverrideCanvasSortsAmongTheRoots) {
    GameObject* scene = make_canvas("scene", 0);
    GameObject* popups = make_canvas("popups", 20);
    GameObject* popup = make_box("popup", popups, {0, 0, 1280, 720});
    GameObject* effects = make_box("effects", scene, {0, 0, 1280, 720}, false);
    GameObject* coin = make_box("coin", effects, {600, 300, 80, 80});
    GameObject* under = make_box("under", scene, {600, 300, 80, 80});

    std::vector<std::string> order;
    auto record = [&] {
        order.clear();
        UiTree::walk([&](const UiTree::Visit& v) { order.push_back(v.object->name()); });
    };
    record();
    EXPECT_EQ(order, (std::vector<std::string>{"scene", "effects", "coin", "under", "popups", "popup"}));
    EXPECT_EQ(EventSystem::raycast_all({640, 340}).front(), popup);

    auto* c = effects->add_component<Canvas>();
    c->set_override_sorting(true);
    c->set_sort_order(30);
    record();
    EXPECT_EQ(order, (std::vector<std::string>{"scene", "under", "popups", "popup", "effects", "coin"}));
    EXPECT_EQ(EventSystem::raycast_all({640, 340}).front(), coin);
    EXPECT_EQ(Canvas::root_canvas_of(coin), scene->get_component<Canvas>())
        << "it still lays out in its root";

    // Layout still goes parents first, whatever the sort order.
    c->set_sort_order(-5);
    std::vector<std::string> layout;
    UiTree::walk([&](const UiTree::Visit& v) { layout.push_back(v.object->name()); }, nullptr, true);
    EXPECT_EQ(layout, (std::vector<std::string>{"scene", "effects", "coin", "under", "popups", "popup"}));
    (void)under;
}

}  // namespace
