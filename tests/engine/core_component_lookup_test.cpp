#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Part : public Component {
    ENGINE_COMPONENT(Part)
public:
    std::string label;
};

class Wheel : public Part {
    ENGINE_COMPONENT(Wheel)
};

class Seat : public Component {
    ENGINE_COMPONENT(Seat)
public:
    std::string label;
};

// Adds a Seat to its own object when it wakes: a look-up from inside a callback sees it at once.
class SeatFitter : public Component {
    ENGINE_COMPONENT(SeatFitter)
public:
    Seat* seen = nullptr;
    void awake() override {
        game_object()->add_component<Seat>()->label = "fitted";
        seen = get_component<Seat>();
    }
};

template <class T>
std::string label_of(const GameObject* g) {
    T* t = g->get_component<T>();
    return t ? t->label : "-";
}

// The answer walked out of the component list, as a look-up without any kept answer gives it.
template <class T>
std::string walked_label(const GameObject* g) {
    for (auto& c : g->components())
        if (!c->is_destroy_pending())
            if (auto* t = dynamic_cast<T*>(c.get())) return t->label;
    return "-";
}

// Every T's label in order, as get_components answers and as the component list walked gives it.
template <class T>
std::string labels_of(const GameObject* g) {
    std::string out;
    for (T* t : g->get_components<T>()) out += t->label + ";";
    return out;
}
template <class T>
std::string walked_labels(const GameObject* g) {
    std::string out;
    for (auto& c : g->components())
        if (!c->is_destroy_pending())
            if (auto* t = dynamic_cast<T*>(c.get())) out += t->label + ";";
    return out;
}

using CoreComponentLookup = testsupport::EngineFixture;

// Each case asks every type once (so an answer is kept), changes the object, and asks again: the second
// answers must follow the change exactly, in the order the components were added.
TEST_F(CoreComponentLookup, AnswersFollowEveryChangeOfTheComponents) {
    struct Case {
        const char* what;
        std::function<void(GameObject*, const std::function<void()>& next_frame)> change;
        const char* part;   // first Part (a Wheel is one)
        const char* wheel;  // first Wheel
        const char* seat;
    };
    auto add_part = [](GameObject* g, const char* l) { g->add_component<Part>()->label = l; };
    auto add_wheel = [](GameObject* g, const char* l) { g->add_component<Wheel>()->label = l; };
    const std::vector<Case> cases = {
        {"nothing changes", [](GameObject*, const std::function<void()>&) {}, "wheel", "wheel", "-"},
        {"a seat where none was",
         [](GameObject* g, const std::function<void()>&) { g->add_component<Seat>()->label = "s"; }, "wheel",
         "wheel", "s"},
        {"a second wheel comes after the first",
         [&](GameObject* g, const std::function<void()>&) { add_wheel(g, "wheel2"); }, "wheel", "wheel", "-"},
        {"the first wheel marked for destruction",
         [&](GameObject* g, const std::function<void()>&) {
             add_wheel(g, "wheel2");
             destroy(g->get_component<Wheel>());
         },
         "part", "wheel2", "-"},
        {"the first wheel gone at the frame's end",
         [&](GameObject* g, const std::function<void()>& next_frame) {
             add_wheel(g, "wheel2");
             destroy(g->get_component<Wheel>());
             next_frame();
         },
         "part", "wheel2", "-"},
        {"every part marked for destruction",
         [](GameObject* g, const std::function<void()>&) {
             for (Part* p : g->get_components<Part>()) destroy(p);
         },
         "-", "-", "-"},
        {"the object marked for destruction", [](GameObject* g, const std::function<void()>&) { destroy(g); },
         "-", "-", "-"},
        {"the wheel gone, then another part added",
         [&](GameObject* g, const std::function<void()>& next_frame) {
             destroy(g->get_component<Part>());
             next_frame();
             add_part(g, "part3");
         },
         "part", "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* g = GameObject::create("car");
        add_wheel(g, "wheel");
        add_part(g, "part");
        EXPECT_EQ(label_of<Part>(g), "wheel");
        EXPECT_EQ(label_of<Wheel>(g), "wheel");
        EXPECT_EQ(label_of<Seat>(g), "-");
        EXPECT_EQ(labels_of<Part>(g), "wheel;part;");
        EXPECT_EQ(labels_of<Seat>(g), "");
        c.change(g, [this] { step(); });
        EXPECT_EQ(label_of<Part>(g), c.part);
        EXPECT_EQ(label_of<Wheel>(g), c.wheel);
        EXPECT_EQ(label_of<Seat>(g), c.seat);
        EXPECT_EQ(label_of<Part>(g), walked_label<Part>(g));
        EXPECT_EQ(label_of<Wheel>(g), walked_label<Wheel>(g));
        EXPECT_EQ(label_of<Seat>(g), walked_label<Seat>(g));
        EXPECT_EQ(labels_of<Part>(g), walked_labels<Part>(g));
        EXPECT_EQ(labels_of<Wheel>(g), walked_labels<Wheel>(g));
        EXPECT_EQ(labels_of<Seat>(g), walked_labels<Seat>(g));
        step();
    }
}

// Not a component: a second base of one.
class Lit {
public:
    virtual ~Lit() = default;
    int lumens = 7;
};

// A wheel whose component part does not start the object.
class Lamp : public Lit, public Wheel {
    ENGINE_COMPONENT(Lamp)
};

// Each object is asked for each type; the answers of classes asked before must not leak into those of
// another class, nor the casts kept for one type into another type's, whichever class is asked first.
TEST_F(CoreComponentLookup, EveryClassAnswersForItselfWhicheverIsAskedFirst) {
    using Make = std::function<void(GameObject*)>;
    const std::vector<std::pair<std::string, Make>> kinds = {
        {"part", [](GameObject* g) { g->add_component<Part>()->label = "part"; }},
        {"wheel", [](GameObject* g) { g->add_component<Wheel>()->label = "wheel"; }},
        {"seat", [](GameObject* g) { g->add_component<Seat>()->label = "seat"; }},
        {"lamp", [](GameObject* g) { g->add_component<Lamp>()->label = "lamp"; }},
    };
    for (int order = 0; order < 2; ++order) {
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const auto& [name, make] = kinds[order == 0 ? i : kinds.size() - 1 - i];
            SCOPED_TRACE(name);
            auto* g = GameObject::create(name);
            make(g);
            EXPECT_EQ(label_of<Part>(g), walked_label<Part>(g));
            EXPECT_EQ(label_of<Wheel>(g), walked_label<Wheel>(g));
            EXPECT_EQ(label_of<Seat>(g), walked_label<Seat>(g));
            EXPECT_EQ(label_of<Lamp>(g), walked_label<Lamp>(g));
            EXPECT_EQ(labels_of<Part>(g), walked_labels<Part>(g));
            Lit* lit = g->get_component<Lit>();
            EXPECT_EQ(lit != nullptr, name == "lamp");
            if (lit) {
                EXPECT_EQ(lit->lumens, 7);
            }
            if (name == "lamp") {
                EXPECT_EQ(static_cast<Component*>(g->get_component<Lamp>()), g->components().back().get());
                EXPECT_EQ(g->get_component<Part>(), static_cast<Part*>(g->get_component<Lamp>()));
            }
        }
    }
}

TEST_F(CoreComponentLookup, ACopyAnswersWithItsOwnComponentsAndACallbackSeesWhatItAdded) {
    auto* original = GameObject::create("car");
    original->add_component<Wheel>()->label = "w";
    EXPECT_EQ(label_of<Part>(original), "w");
    auto* fitter = original->add_component<SeatFitter>();
    ASSERT_NE(fitter->seen, nullptr) << "the seat added in awake is found from awake";
    EXPECT_EQ(fitter->seen, original->get_component<Seat>());

    GameObject* copy = instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->get_component<Wheel>(), original->get_component<Wheel>());
    EXPECT_EQ(copy->get_component<Wheel>()->game_object(), copy);
    EXPECT_EQ(copy->get_component<Part>(), copy->get_component<Wheel>());
    ASSERT_NE(copy->get_component<SeatFitter>(), nullptr);
    // The copy has the original's seat and fits one more when it wakes: the first one answers.
    EXPECT_EQ(copy->get_component<Seat>(), copy->get_component<SeatFitter>()->seen);
    EXPECT_EQ(copy->get_components<Seat>().size(), 2u);
    EXPECT_EQ(copy->get_component<Seat>(), copy->get_components<Seat>().front());
}

}  // namespace
