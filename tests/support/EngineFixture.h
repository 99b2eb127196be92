#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace testsupport {

// A headless engine with an in-memory store, a simulated clock of 1/60 s per frame and a fixed seed.
// Installers registered with add_installer (physics, UI, audio, recording services) run for each engine.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::clear();
        engine::EngineOptions o;
        o.headless = true;
        o.seed = 1234;
        o.in_memory_preferences = true;
        eng = std::make_unique<engine::Engine>(o);
        install_subsystems(*eng);
    }
    void TearDown() override { eng.reset(); }

    // Replaces the engine with a fresh one in editor mode (the developer diagnostics on).
    void restart_in_editor() {
        eng.reset();
        engine::EngineOptions o;
        o.headless = true;
        o.seed = 1234;
        o.in_memory_preferences = true;
        o.editor = true;
        eng = std::make_unique<engine::Engine>(o);
        install_subsystems(*eng);
    }

    // Runs n frames of 1/60 s.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) eng->step_frame(1.0 / 60.0);
    }
    // Runs frames until at least s seconds of unscaled time have passed.
    void advance(double s) {
        int frames = static_cast<int>(s * 60.0 + 0.5);
        step(frames < 1 ? 1 : frames);
    }
    void press(engine::Key k) { eng->input().key_event(k, true); }
    void release(engine::Key k) { eng->input().key_event(k, false); }
    // A key pressed for one frame and let go in the next.
    void tap_key(engine::Key k) {
        press(k);
        step();
        release(k);
        step();
    }
    // The mouse wheel turned by `notches` (positive away from the player) in one frame.
    void turn_wheel(float notches) {
        eng->input().wheel_event(notches);
        step();
    }

    // Hook for the suites to add the engine modules they need.
    static void install_subsystems(engine::Engine& e);

    std::unique_ptr<engine::Engine> eng;
};

}  // namespace testsupport
