#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace uitest {

// A canvas and helpers to place boxes by their screen rectangle (reference pixels, origin top left)
// and to press and release pointers through the engine's input.
class UiFixture : public testsupport::EngineFixture {
protected:
    engine::GameObject* make_canvas(const std::string& name = "Canvas", int sort_order = 0) {
        engine::GameObject* g = engine::GameObject::create(name);
        g->add_component<engine::Canvas>()->set_sort_order(sort_order);
        g->add_component<engine::RectTransform>();
        return g;
    }
    // An object under parent (which has a RectTransform) covering the screen rectangle (x, y, w, h).
    engine::GameObject* make_box(const std::string& name, engine::GameObject* parent, engine::Rect screen,
                                 bool with_image = true) {
        engine::GameObject* g = engine::GameObject::create(name, parent->transform());
        auto* rt = g->add_component<engine::RectTransform>();
        // Anchored at the parent's centre: the offset is the wanted centre in the parent's space.
        auto* prt = parent->get_component<engine::RectTransform>();
        engine::Vec2 centre{screen.x + screen.w / 2, screen.y + screen.h / 2};
        engine::Vec2 local = prt->screen_to_local(centre) - prt->rect().center();
        rt->place({0.5f, 0.5f}, {screen.w, screen.h}, local);
        if (with_image) g->add_component<engine::Image>();
        return g;
    }
    void down(int id, engine::Vec2 p) { eng->input().pointer_event(id, p, engine::PointerPhase::Down); }
    void move(int id, engine::Vec2 p) { eng->input().pointer_event(id, p, engine::PointerPhase::Move); }
    void up(int id, engine::Vec2 p) { eng->input().pointer_event(id, p, engine::PointerPhase::Up); }
    // Press in one frame, release in the next.
    void tap(engine::Vec2 p, int id = 0) {
        down(id, p);
        step();
        up(id, p);
        step();
    }
};

// Records the pointer events that reach its object.
class PointerProbe : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
    ENGINE_COMPONENT(PointerProbe)
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    void on_pointer_down(const engine::PointerEventData& e) override { add("down", e); }
    void on_pointer_up(const engine::PointerEventData& e) override { add("up", e); }
    void on_pointer_click(const engine::PointerEventData& e) override { add("click", e); }

private:
    void add(const char* what, const engine::PointerEventData& e) {
        if (log) log->push_back(label + "." + what + "#" + std::to_string(e.pointer_id));
    }
};

}  // namespace uitest
