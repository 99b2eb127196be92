/*
 * Exercises Signal and Connection, first with local signals and lambdas, then through a component
 * that listens to a signal shared by the whole file. A callback stays attached as long as its
 * Connection is held; resetting the Connection, or the end of the signal itself, ends the link.
 * The component tests add the engine's lifecycle on top: enabling, disabling, destroying and
 * copying an object must each leave the right set of listeners.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Outlives each test, so a listener left connected would still be called by later ones; the tests
// using it destroy their objects and check for a count of 0.
Signal<void(const std::string&)> g_announced;

// A listener that connects when it is enabled and disconnects when it is disabled, as a screen does.
class Listener : public Component {
    ENGINE_COMPONENT(Listener)
public:
    std::vector<std::string> heard;
    void on_enable() override {
        // The callback captures this, so the connection must end before the listener does;
        // on_disable sees to that.
        hold_ = g_announced.connect([this](const std::string& what) { heard.push_back(what); });
    }
    void on_disable() override { hold_.reset(); }

private:
    Connection hold_;
};

using CoreSignal = testsupport::EngineFixture;

TEST_F(CoreSignal, EveryListenerHearsInTheOrderTheyConnected) {
    Signal<void(int)> s;
    std::vector<std::string> calls;
    Connection a = s.connect([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Connection b = s.connect([&](int v) { calls.push_back("b" + std::to_string(v)); });
    s.emit(1);
    b.reset();
    s.emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_EQ(s.listener_count(), 1);
}

TEST_F(CoreSignal, AListenerDisconnectedDuringAnAnnouncementIsNotCalledAfterIt) {
    Signal<void()> s;
    std::vector<std::string> calls;
    Connection second;
    // The lambda refers to second before it is connected; that works because it is captured by
    // reference and filled before emit.
    Connection first = s.connect([&] {
        calls.push_back("first");
        second.reset();
    });
    second = s.connect([&] { calls.push_back("second"); });
    s.emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(CoreSignal, AskGivesTheFirstAnswerThatHoldsSomething) {
    Signal<bool(int)> payer;
    EXPECT_FALSE(payer.ask(3)) << "nobody listens";
    std::vector<int> asked;
    Connection no = payer.connect([&](int v) {
        asked.push_back(v);
        return false;
    });
    Connection yes = payer.connect([&](int v) {
        asked.push_back(v * 10);
        return true;
    });
    Connection never = payer.connect([&](int v) {
        asked.push_back(-1);
        return true;
    });
    EXPECT_TRUE(payer.ask(3));
    // The first listener gets 3 and answers false, the next records 30 and answers true, and there
    // ask stops: the -1 of the third is never recorded.
    EXPECT_EQ(asked, (std::vector<int>{3, 30}));
}

TEST_F(CoreSignal, AConnectionThatOutlivesItsSignalEndsQuietly) {
    Connection c;
    {
        auto s = std::make_unique<Signal<void()>>();
        c = s->connect([] {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    // Resetting a connection whose signal is already gone must be harmless.
    c.reset();
}

TEST_F(CoreSignal, ADisabledOrDestroyedListenerIsNeverCalled) {
    auto* go = GameObject::create("listener");
    Listener* l = go->add_component<Listener>();
    g_announced.emit("one");
    EXPECT_EQ(l->heard, (std::vector<std::string>{"one"}));

    go->set_active(false);
    g_announced.emit("while off");
    go->set_active(true);
    g_announced.emit("two");
    EXPECT_EQ(l->heard, (std::vector<std::string>{"one", "two"}));

    destroy(go);
    // The count is read after a full frame, so the listener need only be gone by the end of it.
    step();
    EXPECT_EQ(g_announced.listener_count(), 0);
    g_announced.emit("after");  // would write into a destroyed listener
}

TEST_F(CoreSignal, ACopyMadeByInstantiateListensOnItsOwn) {
    auto* go = GameObject::create("original");
    Listener* original = go->add_component<Listener>();
    GameObject* copy_go = instantiate(go);
    Listener* copy = copy_go->get_component<Listener>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    // Both lists are emptied so that only what is announced after the copy counts.
    copy->heard.clear();
    original->heard.clear();
    g_announced.emit("both");
    EXPECT_EQ(original->heard, (std::vector<std::string>{"both"}));
    // Exactly one entry each: the copy has a connection of its own, bound to itself and not to the
    // original.
    EXPECT_EQ(copy->heard, (std::vector<std::string>{"both"}));

    destroy(go);
    step();
    g_announced.emit("copy only");
    EXPECT_EQ(copy->heard, (std::vector<std::string>{"both", "copy only"}));
    destroy(copy_go);
    step();
    EXPECT_EQ(g_announced.listener_count(), 0);
}

}  // namespace
