/*
 * Checks which components hear the application's focus, pause and quit notices, and in what order.
 * Probes on several objects append labelled words to one list owned by the fixture, so a single
 * comparison covers both the receivers and the sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class NoticeProbe : public Component {
    ENGINE_COMPONENT(NoticeProbe)
public:
    // Points at the fixture's list and is not owned. The handlers dereference it unchecked, so
    // probe() must set it before a notice is sent.
    std::vector<std::string>* out = nullptr;
    std::string label;
    void on_application_focus(bool focus) override {
        out->push_back(label + ".focus " + (focus ? "True" : "False"));
    }
    void on_application_pause(bool paused) override {
        out->push_back(label + ".pause " + (paused ? "True" : "False"));
    }
    void on_application_quit() override { out->push_back(label + ".quit"); }
};

class ApplicationNotices : public testsupport::EngineFixture {
protected:
    NoticeProbe* probe(const std::string& name) {
        auto* go = GameObject::create(name);
        auto* p = go->add_component<NoticeProbe>();
        p->out = &events;
        p->label = name;
        return p;
    }
    std::vector<std::string> events;
};

TEST_F(ApplicationNotices, FocusPauseAndQuitReachEveryActiveEnabledComponent) {
    probe("a");
    auto* kept = probe("kept");
    dont_destroy_on_load(kept->game_object());
    auto* off = probe("off");
    off->game_object()->set_active(false);
    auto* disabled = probe("disabled");
    disabled->set_enabled(false);
    step();

    eng->notify_focus(false);
    eng->notify_pause(true);
    eng->notify_pause(false);
    eng->notify_focus(true);
    eng->notify_quit();
    // Both receivers hear one notice before the next goes out, "a" ahead of "kept" as they were
    // created. Nothing from "off" or "disabled" may appear, while "kept" still hears everything
    // after dont_destroy_on_load.
    EXPECT_EQ(events, (std::vector<std::string>{"a.focus False", "kept.focus False", "a.pause True",
                                                "kept.pause True", "a.pause False", "kept.pause False",
                                                "a.focus True", "kept.focus True", "a.quit", "kept.quit"}));
}

}  // namespace
