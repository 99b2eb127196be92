#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

// A player's click on a UI object: a press and a release on its middle, one frame apart (`step` runs one
// frame). `what` names the target in failures; it must exist and be shown.
inline void click_ui(engine::Engine& eng, engine::GameObject* target, const std::string& what,
                     const std::function<void()>& step) {
    ASSERT_NE(target, nullptr) << what;
    ASSERT_TRUE(target->active_in_hierarchy()) << what;
    engine::EventSystem::layout_all();
    const engine::Vec2 p = target->get_component<engine::RectTransform>()->screen_center();
    eng.input().pointer_event(3, p, engine::PointerPhase::Down);
    step();
    eng.input().pointer_event(3, p, engine::PointerPhase::Up);
    step();
}

}  // namespace testsupport
