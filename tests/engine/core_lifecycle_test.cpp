/*
 * Drives the engine through whole frames with step() and checks what its objects report back,
 * either as an ordered log of callbacks or as pointers and poses read afterwards. Probe components
 * append "label.callback" strings to the running test's vector through g_events, so a test creates
 * objects, clears the setup noise, acts, steps and compares the log. Copying is checked by
 * following Ref fields from the copy and seeing whether they land inside it. Later parts run one
 * test body over several parameters, for transform changes and for bulk destruction. Callbacks may
 * run only while the fixture has g_events set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Points at the vector of the fixture now running. Probe's callbacks have no other way to reach
// the test, and they dereference this without a check, so no Probe may wake, update or be
// destroyed while it is null.
std::vector<std::string>* g_events = nullptr;

// Logs each lifecycle callback as it happens. The label is read at the time of the call, so
// changing it between two callbacks shows which one ran before the change. The two Ref fields give
// the copying tests something to remap, one to an object and one to a component.
class Probe : public Component {
    ENGINE_COMPONENT(Probe)
public:
    // An active object wakes its component inside add_component, before the caller can set this,
    // so such a Probe logs "p.awake" and "p.enable" whatever label it is given next.
    std::string label = "p";
    Ref<GameObject> other;
    Ref<Probe> peer;
    void awake() override { g_events->push_back(label + ".awake"); }
    void on_enable() override { g_events->push_back(label + ".enable"); }
    void start() override { g_events->push_back(label + ".start"); }
    void update() override { g_events->push_back(label + ".update"); }
    void on_disable() override { g_events->push_back(label + ".disable"); }
    void on_destroy() override { g_events->push_back(label + ".destroy"); }
};

class CoreLifecycle : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The base is set up first, and events is a member of the fixture, which GoogleTest builds
        // anew for each test, so every log starts empty.
        EngineFixture::SetUp();
        g_events = &events;
    }
    void TearDown() override {
        // The base is torn down while g_events still points at the vector, so a disable or destroy
        // callback raised during that teardown has somewhere to write. Clearing the pointer first
        // would make such a callback dereference null.
        EngineFixture::TearDown();
        g_events = nullptr;
    }
    std::vector<std::string> events;
    // The events that contain `part`, in order.
    static std::vector<std::string> only(const std::vector<std::string>& all, const std::string& part) {
        std::vector<std::string> out;
        for (const auto& e : all)
            if (e.find(part) != std::string::npos) out.push_back(e);
        return out;
    }
};

TEST_F(CoreLifecycle, AwakeEnableAtCreationStartBeforeFirstUpdate) {
    auto* go = GameObject::create("a");
    auto* p = go->add_component<Probe>();
    EXPECT_EQ(events, (std::vector<std::string>{"p.awake", "p.enable"}));
    // Awake and enable have already been logged under "p", so the new label shows up first in the
    // start entry.
    p->label = "q";  // fields set by the caller before start
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"p.awake", "p.enable", "q.start", "q.update"}));
}

TEST_F(CoreLifecycle, InactiveObjectDefersAwakeUntilActivationParentsFirst) {
    auto* parent = GameObject::create("parent");
    parent->set_active(false);
    auto* child = GameObject::create("child", parent->transform());
    // The parent is inactive, so awake has not run when the label is set. That is why the log
    // later reads "P.awake" and not "p.awake".
    parent->add_component<Probe>()->label = "P";
    child->add_component<Probe>()->label = "C";
    EXPECT_TRUE(events.empty());
    parent->set_active(true);
    EXPECT_EQ(events, (std::vector<std::string>{"P.awake", "P.enable", "C.awake", "C.enable"}));
    events.clear();
    parent->set_active(false);
    EXPECT_EQ(events, (std::vector<std::string>{"P.disable", "C.disable"}));
    events.clear();
    step();
    EXPECT_TRUE(events.empty()) << "inactive objects get no update";
}

TEST_F(CoreLifecycle, DisabledComponentGetsNoUpdate) {
    auto* go = GameObject::create("a");
    auto* p = go->add_component<Probe>();
    p->set_enabled(false);
    // Drops the awake, enable and disable entries of the setup, leaving the log to show only what
    // the two frames add.
    events.clear();
    step(2);
    EXPECT_TRUE(events.empty());
    p->set_enabled(true);
    step();
    // Start was never reached before the component was disabled, so it runs now, after the second
    // enable and ahead of the first update. Awake is not repeated.
    EXPECT_EQ(events, (std::vector<std::string>{"p.enable", "p.start", "p.update"}));
}

TEST_F(CoreLifecycle, DestroyAtEndOfFrameAndRefEmpties) {
    auto* go = GameObject::create("a");
    auto* p = go->add_component<Probe>();
    Ref<Probe> ref = p;
    Ref<GameObject> gref = go;
    step();
    // The component has started and updated by now. The final list therefore also shows that the
    // step after destroy() gives it no further update, only disable and destroy.
    events.clear();
    destroy(go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(gref);
    EXPECT_EQ(events, (std::vector<std::string>{"p.disable", "p.destroy"}));
}

TEST_F(CoreLifecycle, InstantiateCopiesHierarchyAndRemapsInnerRefs) {
    auto* outside = GameObject::create("outside");
    auto* root = GameObject::create("car");
    auto* body = GameObject::create("Body", root->transform());
    body->transform()->set_local_position({1, 2, 0});
    auto* rp = root->add_component<Probe>();
    auto* bp = body->add_component<Probe>();
    rp->label = "R";
    bp->label = "B";
    // One ref to an inner object, one to an inner component and one to something outside the
    // copied root. The first two must change in the copy and the third must not.
    rp->other = body;
    rp->peer = bp;
    bp->other = outside;
    events.clear();
    GameObject* copy = instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "car(Clone)");
    // The labels are already copied when awake runs, since the entries say "R" and "B" and not the
    // default "p". The originals log nothing while they are being copied.
    EXPECT_EQ(events, (std::vector<std::string>{"R.awake", "R.enable", "B.awake", "B.enable"}));
    Transform* cbody = copy->transform()->find("Body");
    ASSERT_NE(cbody, nullptr);
    EXPECT_EQ(cbody->local_position(), (Vec3{1, 2, 0}));
    auto* crp = copy->get_component<Probe>();
    EXPECT_EQ(crp->other.get(), cbody->game_object());
    EXPECT_EQ(crp->peer.get(), cbody->game_object()->get_component<Probe>());
    EXPECT_EQ(cbody->game_object()->get_component<Probe>()->other.get(), outside) << "outside refs are kept";
}

namespace {

// Keeps references of every kind a copy must point at its own objects: a list of them (copied with the
// component, then moved into a larger buffer by the copy's reset, as a component that rebuilds a list
// does), one to itself and an empty one.
class Holder : public Component {
    ENGINE_COMPONENT(Holder)
public:
    std::vector<Ref<Object>> list;
    Ref<Holder> self;
    Ref<GameObject> none;
    // The requested size is always above the current capacity, so the buffer is always replaced:
    // an empty list asks for 8 and a copied list of seven for at least 22. The address of a list
    // element taken before this call is stale after it, so refs must be remapped in a way that
    // survives the move.
    void reset_runtime_state() override { list.reserve(list.capacity() * 2 + 8); }
};

// "name#tag@layer[Component,...]{children}", with a "-" after the name of an object switched off.
std::string shape_of(const GameObject* g) {
    std::string s = g->name() + (g->active_self() ? "" : "-") + "#" + g->tag() + "@" + std::to_string(g->layer());
    s += "[";
    for (const auto& c : g->components()) s += std::string(c->type_name()) + ",";
    s += "]{";
    // Children are written in the order children() gives, each followed by a space, so the string
    // pins sibling order as well as nesting. A leaf ends in "{}", and an object with two leaves
    // ends in "{... ... }", with a space before the brace.
    for (Transform* ch : g->transform()->children()) s += shape_of(ch->game_object()) + " ";
    return s + "}";
}

}  // namespace

TEST_F(CoreLifecycle, InstantiateKeepsTheHierarchysShapeAndPointsEveryInnerRefAtTheCopy) {
    auto* outside = GameObject::create("outside");
    auto* root = GameObject::create("rig");
    root->set_tag("Player");
    root->set_layer(5);
    auto* a = GameObject::create("A", root->transform());
    auto* b = GameObject::create("B", root->transform());
    auto* gone = GameObject::create("Gone", root->transform());
    auto* b1 = GameObject::create("B1", b->transform());
    auto* b2 = GameObject::create("B2", b->transform());
    auto* ap = a->add_component<Probe>();
    a->set_active(false);
    auto* b1p = b1->add_component<Probe>();
    // A second Probe on the same object. A ref to it is remapped correctly only if the copy tells
    // components of one type apart by position, not just by finding the first of that type.
    auto* b1q = b1->add_component<Probe>();
    b2->set_layer(3);
    auto* h = root->add_component<Holder>();
    h->list = {Ref<Object>(ap), Ref<Object>(b1->transform()), Ref<Object>(outside), Ref<Object>(b1q),
               Ref<Object>(root), Ref<Object>(), Ref<Object>(gone)};
    h->self = h;
    b1p->other = root;
    b1p->peer = b1q;
    b1q->other = b2;
    b1q->peer = ap;
    ap->other = outside;
    destroy(gone);  // pending: neither it nor what points at it is copied

    GameObject* copy = instantiate(root);
    ASSERT_NE(copy, nullptr);
    // "Gone" is absent although it still exists as a child awaiting destruction, and "A-" shows
    // that the switched-off state is copied. Only the root's name gains "(Clone)".
    EXPECT_EQ(shape_of(copy),
              "rig(Clone)#Player@5[Transform,Holder,]{A-#Untagged@0[Transform,Probe,]{} "
              "B#Untagged@0[Transform,]{B1#Untagged@0[Transform,Probe,Probe,]{} B2#Untagged@3[Transform,]{} } }");

    GameObject* ca = copy->transform()->find("A")->game_object();
    GameObject* cb1 = copy->transform()->find("B/B1")->game_object();
    GameObject* cb2 = copy->transform()->find("B/B2")->game_object();
    auto* ch = copy->get_component<Holder>();
    const std::vector<Probe*> cb1p = cb1->get_components<Probe>();
    ASSERT_EQ(cb1p.size(), 2u);
    // The sizes are asserted before any indexing. The list keeps all seven slots, including the
    // empty one and the one for the object that was not copied, so the indexes below match the
    // order in which h->list was filled.
    ASSERT_EQ(ch->list.size(), 7u);
    EXPECT_EQ(ch->list[0].get(), ca->get_component<Probe>());
    EXPECT_EQ(ch->list[1].get(), cb1->transform());
    EXPECT_EQ(ch->list[2].get(), outside) << "what lies outside the copied hierarchy is kept";
    EXPECT_EQ(ch->list[3].get(), cb1p[1]);
    EXPECT_EQ(ch->list[4].get(), copy);
    EXPECT_EQ(ch->list[5].get(), nullptr);
    EXPECT_EQ(ch->list[6].get(), gone) << "an object not copied is pointed at as it is";
    EXPECT_EQ(ch->self.get(), ch);
    EXPECT_EQ(ch->none.get(), nullptr);
    EXPECT_EQ(cb1p[0]->other.get(), copy);
    EXPECT_EQ(cb1p[0]->peer.get(), cb1p[1]);
    EXPECT_EQ(cb1p[1]->other.get(), cb2);
    EXPECT_EQ(cb1p[1]->peer.get(), ca->get_component<Probe>());
    EXPECT_EQ(ca->get_component<Probe>()->other.get(), outside);
    // The original is left as it was.
    EXPECT_EQ(h->list[0].get(), ap);
    EXPECT_EQ(h->list[3].get(), b1q);
    EXPECT_EQ(h->self.get(), h);
    EXPECT_EQ(b1p->other.get(), root);
    EXPECT_EQ(b1q->peer.get(), ap);
    // A copy of the copy is pointed at its own objects again.
    GameObject* again = instantiate(copy);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->get_component<Holder>()->list[4].get(), again);
    EXPECT_EQ(again->get_component<Holder>()->self.get(), again->get_component<Holder>());
    // A handle taken on a copy only now reads as empty once the copy is gone, as one taken before does.
    auto* watcher = outside->add_component<Probe>();
    watcher->peer = cb1p[1];
    watcher->other = copy;
    Ref<Object> early = ch->list[0];
    destroy(copy);
    // After this step the raw pointers into the copy (ch, ca, cb1, cb1p) dangle, and only Ref
    // values may be used to ask about it. The second copy must be unaffected, as its outside ref
    // still resolves.
    step();
    EXPECT_EQ(watcher->peer.get(), nullptr);
    EXPECT_EQ(watcher->other.get(), nullptr);
    EXPECT_EQ(early.get(), nullptr);
    EXPECT_EQ(again->get_component<Holder>()->list[2].get(), outside);
}

TEST_F(CoreLifecycle, WorldTransformsCompose) {
    auto* a = GameObject::create("a");
    a->transform()->set_position({10, 0, 0});
    a->transform()->set_rotation(90);
    auto* b = GameObject::create("b", a->transform());
    b->transform()->set_local_position({1, 0, 0});
    Vec3 p = b->transform()->position();
    // The parent's quarter turn takes the local offset (1, 0) to (0, 1), and adding the parent's
    // (10, 0) gives (10, 1). A tolerance is used because the rotation goes through floating-point
    // arithmetic.
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    // Setting a world position under a moved and turned parent has to solve for the local one:
    // here the local offset becomes (0, 10), which the quarter turn takes to (-10, 0), cancelling
    // the parent's position. The rotation must not change.
    b->transform()->set_position({0, 0, 0});
    EXPECT_NEAR(b->transform()->position().x, 0, 1e-4);
    EXPECT_NEAR(b->transform()->rotation(), 90, 1e-4);
}

TEST_F(CoreLifecycle, FindByNamePathAndTag) {
    auto* a = GameObject::create("Panel");
    auto* b = GameObject::create("VehicleSelector", a->transform());
    auto* c = GameObject::create("LevelRoot", b->transform());
    c->set_tag("Car");
    EXPECT_EQ(GameObject::find("Panel/VehicleSelector/LevelRoot"), c);
    EXPECT_EQ(GameObject::find("LevelRoot"), c);
    EXPECT_EQ(GameObject::find_with_tag("Car"), c);
    c->set_active(false);
    // The same name was found just before, so the null result comes from the object being
    // inactive, not from a failed match.
    EXPECT_EQ(GameObject::find("LevelRoot"), nullptr);
}

TEST_F(CoreLifecycle, ComponentAddedWhileRunningStartsOnceBeforeItsFirstUpdate) {
    auto* go = GameObject::create("a");
    go->add_component<Probe>()->label = "first";
    step(3);
    events.clear();
    auto* late = go->add_component<Probe>();
    EXPECT_EQ(events, (std::vector<std::string>{"p.awake", "p.enable"})) << "awake and enable at once";
    late->label = "late";  // set by the caller after awake, seen by start
    events.clear();
    step(2);
    // One start and two updates over two frames: the late component starts in the first frame
    // after it is added and is updated in that same frame. The component already running gets no
    // second start.
    EXPECT_EQ(only(events, "late."), (std::vector<std::string>{"late.start", "late.update", "late.update"}));
    EXPECT_EQ(only(events, "first."), (std::vector<std::string>{"first.update", "first.update"}));
}

TEST_F(CoreLifecycle, ActivationFollowsTheHierarchyParentsFirstSiblingsInOrder) {
    auto* root = GameObject::create("root");
    root->set_active(false);
    auto* a = GameObject::create("a", root->transform());
    auto* a1 = GameObject::create("a1", a->transform());
    auto* b = GameObject::create("b", root->transform());
    auto* c = GameObject::create("c", root->transform());
    // The Probes are added in the order c, a1, b, a, root, unlike the tree. The expected log can
    // therefore come only from walking the hierarchy depth first, with a1 before b, and not from
    // the order of adding.
    c->add_component<Probe>()->label = "c";
    a1->add_component<Probe>()->label = "a1";
    b->add_component<Probe>()->label = "b";
    a->add_component<Probe>()->label = "a";
    root->add_component<Probe>()->label = "root";
    ASSERT_TRUE(events.empty());
    root->set_active(true);
    EXPECT_EQ(events,
              (std::vector<std::string>{"root.awake", "root.enable", "a.awake", "a.enable", "a1.awake",
                                        "a1.enable", "b.awake", "b.enable", "c.awake", "c.enable"}));
    events.clear();
    step();
    EXPECT_EQ(only(events, ".start").size(), 5u);
    EXPECT_EQ(only(events, ".update").size(), 5u);
    events.clear();
    // An object under an inactive parent stays asleep when only it is switched on.
    root->set_active(false);
    // Discards the disable entries from switching the root off, so that the empty log below speaks
    // only of toggling b.
    events.clear();
    b->set_active(false);
    b->set_active(true);
    EXPECT_TRUE(events.empty());
}

TEST_F(CoreLifecycle, InstantiateUnderAParentCopiesALiveObjectAndWakesTheCopyAtOnce) {
    auto* holder = GameObject::create("holder");
    auto* original = GameObject::create("coin");
    auto* p = original->add_component<Probe>();
    p->label = "live";
    step(2);
    events.clear();
    GameObject* copy = instantiate(original, holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "coin(Clone)");
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    EXPECT_EQ(holder->transform()->child_count(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"live.awake", "live.enable"})) << "the copy keeps the fields";
    events.clear();
    step();
    EXPECT_EQ(only(events, ".start"), (std::vector<std::string>{"live.start"})) << "the copy starts anew";
    // Original and copy share the label "live", so their updates can only be counted: one from
    // each makes two. The single start belongs to the copy, as the original started in the earlier
    // frames.
    EXPECT_EQ(only(events, ".update").size(), 2u) << "the original goes on";
    destroy(original);
    step();
    EXPECT_NE(copy->get_component<Probe>(), nullptr) << "the copy lives on its own";
}

TEST_F(CoreLifecycle, DestroyingAParentDestroysItsChildren) {
    auto* parent = GameObject::create("parent");
    auto* child = GameObject::create("child", parent->transform());
    child->add_component<Probe>()->label = "C";
    // Only the parent is passed to destroy(), so this ref emptying shows that the destruction
    // reached the child.
    Ref<GameObject> cref = child;
    step();
    events.clear();
    destroy(parent);
    step();
    EXPECT_FALSE(cref);
    EXPECT_EQ(events, (std::vector<std::string>{"C.disable", "C.destroy"}));
}

// A world position read before a change of the transform or of one above it is read again after it: the
// answer is the one a twin hierarchy, never read before, gives.
struct ChainChange {
    const char* name;
    // A plain function pointer, so the lambdas in the table must capture nothing. Everything a
    // change needs comes in as an argument, which lets the same change be applied to two separate
    // chains.
    void (*change)(Transform* top, Transform* mid, Transform* leaf, Transform* other);
};

class CoreTransformChain : public CoreLifecycle, public ::testing::WithParamInterface<ChainChange> {
protected:
    struct Chain {
        Transform *top, *mid, *leaf, *other;
    };
    // Builds top > mid > leaf, plus a separate root called other that can serve as a new parent.
    // Each level has its own offset and the three chain levels have a nonzero z, so a stale value
    // from any level would alter the leaf's result. Both chains must be built by the same steps,
    // because they are compared exactly.
    static Chain make(const std::string& tag) {
        auto* top = GameObject::create(tag + "top")->transform();
        top->set_position({5, 1, 0.3f});
        top->set_rotation(30);
        auto* mid = GameObject::create(tag + "mid", top)->transform();
        mid->set_local_position({2, 0, -0.7f});
        mid->set_local_rotation(15);
        auto* leaf = GameObject::create(tag + "leaf", mid)->transform();
        leaf->set_local_position({0, 3, 0.1f});
        auto* other = GameObject::create(tag + "other")->transform();
        other->set_position({-4, 2, 0});
        other->set_rotation(-50);
        return {top, mid, leaf, other};
    }
};

TEST_P(CoreTransformChain, WorldPoseReadAgainAfterTheChange) {
    // This chain is read before the change and the other is not, and that is the only difference
    // between them. Without the two reads below, a value kept too long could not show up.
    Chain read = make("r");
    (void)read.leaf->position();  // read, so that any kept answer exists before the change
    (void)read.leaf->rotation_raw();
    GetParam().change(read.top, read.mid, read.leaf, read.other);
    Chain fresh = make("f");
    GetParam().change(fresh.top, fresh.mid, fresh.leaf, fresh.other);
    // Exact equality works here because both chains go through the same sequence of arithmetic. A
    // difference means an outdated value was returned, not rounding.
    EXPECT_EQ(read.leaf->position(), fresh.leaf->position());
    EXPECT_EQ(read.leaf->rotation_raw(), fresh.leaf->rotation_raw());
    EXPECT_EQ(read.mid->position(), fresh.mid->position());
    // position_z() is a separate way to get the depth, so it has to agree with the full position
    // of the untouched chain.
    EXPECT_EQ(read.leaf->position_z(), fresh.leaf->position().z);
}

// Each entry runs as a test of its own, named by the last argument from ChainChange::name.
// GoogleTest needs those names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, CoreTransformChain,
    ::testing::Values(
        ChainChange{"TopMoved", [](Transform* t, Transform*, Transform*, Transform*) { t->set_position({7, -2, 0}); }},
        ChainChange{"TopTurned", [](Transform* t, Transform*, Transform*, Transform*) { t->set_rotation(200); }},
        ChainChange{"MidScaled",
                    [](Transform*, Transform* m, Transform*, Transform*) { m->set_local_scale({2, 0.5f, 1.7f}); }},
        ChainChange{"LeafMoved",
                    [](Transform*, Transform*, Transform* l, Transform*) { l->set_local_position({1, 1, 0}); }},
        ChainChange{"MidReparented",
                    [](Transform*, Transform* m, Transform*, Transform* o) { m->set_parent(o, false); }},
        ChainChange{"TopPutUnderAnother",
                    [](Transform* t, Transform*, Transform*, Transform* o) { t->set_parent(o, false); }},
        ChainChange{"LeafTakenOut", [](Transform*, Transform*, Transform* l, Transform*) { l->set_parent(nullptr, false); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Destroyed components leave the engine's list whole: what remains is every live one, in creation order,
// with no empty slot, whether a few go at a time or most of them at once.
class CoreDestroyMany : public CoreLifecycle, public ::testing::WithParamInterface<int> {};

TEST_P(CoreDestroyMany, TheComponentListKeepsTheRestInOrder) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 300; ++i) {
        auto* g = GameObject::create("g" + std::to_string(i));
        auto* p = g->add_component<Probe>();
        p->label = std::to_string(i);
        probes.push_back(p);
    }
    step();
    // Two rounds each remove every n-th object, starting at index 0 and then at 1. With 3, indexes
    // 0, 3, 6... and 1, 4, 7... go, leaving 100 of 300; with 10, 60 go and 240 stay. The parameter
    // must be at least 3, since 1 or 2 would leave no survivor for kept.front() below.
    const int every = GetParam();
    std::vector<std::string> kept;
    for (int round = 0; round < 2; ++round) {
        for (size_t i = static_cast<size_t>(round); i < probes.size(); i += static_cast<size_t>(every))
            if (probes[i]) {
                destroy(probes[i]->game_object());
                // The object is gone after the step, so its slot is cleared now. The loop that
                // fills kept then reads only Probes that still live.
                probes[i] = nullptr;
            }
        step();
    }
    for (Probe* p : probes)
        if (p) kept.push_back(p->label);
    std::vector<std::string> listed;
    for (Component* c : Engine::instance().live_components()) {
        ASSERT_NE(c, nullptr);
        // The engine's list holds components of other types too, such as each object's Transform,
        // so the Probes are picked out before comparing. The null check above covers every slot,
        // whatever its type.
        if (auto* p = dynamic_cast<Probe*>(c)) listed.push_back(p->label);
    }
    EXPECT_EQ(listed, kept);
    auto* first = find_object_of_type<Probe>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->label, kept.front());
    // The list keeps working for what comes after.
    auto* late = GameObject::create("late")->add_component<Probe>();
    late->label = "late";
    destroy(find_object_of_type<Probe>()->game_object());
    step();
    // One Probe was added and the first survivor destroyed, so the count is back at kept.size().
    // The new one must come last, as the list follows creation order.
    EXPECT_EQ(find_objects_of_type<Probe>().size(), kept.size());
    EXPECT_EQ(find_objects_of_type<Probe>().back()->label, "late");
}

// Two in three (most of the list goes, over two rounds) and one in five (a few at a time).
INSTANTIATE_TEST_SUITE_P(Shares, CoreDestroyMany, ::testing::Values(3, 10));

}  // namespace

namespace {
// Every component of g and of its subtree that does not read its own object's transform, as "object:type".
std::vector<std::string> components_off_their_transform(const GameObject* g) {
    std::vector<std::string> off;
    // Checks both directions: the component must return its object's transform, and that transform
    // must name this object as its owner. A copy still tied to its original would fail the first
    // test.
    for (const auto& c : g->components())
        if (c->transform() != g->transform() || c->transform()->game_object() != g)
            off.push_back(g->name() + ":" + c->type_name());
    for (Transform* ch : g->transform()->children()) {
        std::vector<std::string> below = components_off_their_transform(ch->game_object());
        off.insert(off.end(), below.begin(), below.end());
    }
    return off;
}
}  // namespace

// A component reads its object's transform however it came to be there: added, copied from a prototype, or
// copied with its hierarchy (a copy's components read the copies, never the originals).
TEST_F(CoreLifecycle, EveryComponentReadsItsOwnObjectsTransform) {
    auto* root = GameObject::create("root");
    root->add_component<Probe>();
    auto* child = GameObject::create("child", root->transform());
    auto* grandchild = GameObject::create("grandchild", child->transform());
    grandchild->add_component<Probe>();
    auto* asleep = GameObject::create("asleep", root->transform());
    asleep->set_active(false);
    asleep->add_component<Probe>();
    // The prototype lives on the root, so a plain field copy would carry the root's transform over
    // to the child.
    child->add_component_copy(*root->get_component<Probe>());
    EXPECT_EQ(components_off_their_transform(root), std::vector<std::string>{});

    GameObject* copy = instantiate(root);
    // This copy is placed under a child of the very object being copied. It comes after the first
    // copy was made, so neither copy nor copy_of_copy contains it, while the final check on root
    // walks through it as well.
    GameObject* placed = instantiate(root, Vec3{4, 5, 0}, 30, child->transform());
    GameObject* copy_of_copy = instantiate(copy);
    step();
    for (GameObject* g : {copy, placed, copy_of_copy}) {
        SCOPED_TRACE(g->name());
        EXPECT_EQ(components_off_their_transform(g), std::vector<std::string>{});
        // The helper compares within one object, so this adds that the copy's transform is a
        // different one from the original root's.
        EXPECT_NE(g->get_component<Probe>()->transform(), root->transform());
    }
    // One added to a copy later reads the copy's too.
    Probe* late = copy->transform()->find("child")->game_object()->add_component<Probe>();
    EXPECT_EQ(late->transform(), copy->transform()->find("child"));
    EXPECT_EQ(components_off_their_transform(root), std::vector<std::string>{}) << "the originals are untouched";
}
