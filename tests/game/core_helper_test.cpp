/*
 * Checks helper against tables of inputs and expected results for its conversions, and against a
 * running engine for its random draws, object look-ups and log. The conversion tests are plain
 * cases; the others use HelperScene, which gives them an engine. State that outlives a call
 * matters in three places: the language in force steers Capitalize, last_random links one
 * non-repeating draw to the next, and GUI() keeps its answer until the objects change. Tests that
 * lean on the first two set them to a known value before the checks. Destroyed objects stay until
 * the end of the frame, so the check that one is gone comes after step().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/helper.h"
#include "game/core/language_text.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using game::helper;

namespace {

// Below 10000 a value is written whole; from there it is divided by the unit of its tier and gets
// a suffix. After T the suffixes are doubled letters, one for each factor of 1000: aa starts at
// 1e15, so ll, the twelfth, starts at 1e48 and 1e49 reads "10.0ll". The last is zz at 1e90; 1e93
// would need another letter and reads "error", as do infinity and NaN.
TEST(HelperShortMoney, Table) {
    struct Case {
        double value;
        // Counts only once a suffix is used: 8.5 and 9999.4 ask for one decimal here and are still
        // written without any.
        int decimals;
        const char* text;
    } cases[] = {
        {0, 1, "0"},
        {8.5, 1, "8"},  // the whole-number step rounds half to even
        {9.5, 1, "10"},
        {-12345, 1, "-12345"},
        {9999.4, 1, "9999"},
        {9999.5, 1, "10.0K"},
        {10000, 0, "10K"},
        {12345.6, 1, "12.3K"},
        {999499, 1, "999.5K"},
        {999500, 1, "1.0M"},  // the tier test rounds 999.5 to the even 1000, so it moves up
        {999600, 1, "1.0M"},
        {2500000, 0, "3M"},  // the tier test rounds 2.5 to 2, the text rounds it away from zero
        {3500000, 0, "4M"},
        {1234567, 2, "1.23M"},
        {999999999, 1, "1.0B"},
        {1e9, 1, "1.0B"},
        {1e12, 1, "1.0T"},
        {999e12, 2, "999.00T"},
        {1e15, 1, "1.0aa"},
        {2.5e17, 1, "250.0aa"},
        {1e18, 1, "1.0bb"},
        {4.2e20, 2, "420.00bb"},
        {1e21, 1, "1.0cc"},
        {1e49, 1, "10.0ll"},
        {1e90, 1, "1.0zz"},
        {9.99e92, 1, "999.0zz"},
        {1e93, 1, "error"},
        {HUGE_VAL, 1, "error"},
        {std::nan(""), 1, "error"},
    };
    // The tier is chosen from a rounded value, the text is rounded from the exact one. 999499
    // gives 999.499, which rounds to 999 and stays in K, yet one decimal shows it as "999.5K".
    for (const Case& c : cases) EXPECT_EQ(helper::format_short_money(c.value, c.decimals), c.text) << c.value;
}

// Leaving out the second argument gives one decimal, but the limit of 10000 still comes first:
// 9999 stays whole.
TEST(HelperShortMoney, IntegerValueUsesOneDecimal) {
    EXPECT_EQ(helper::format_short_money(25000), "25.0K");
    EXPECT_EQ(helper::format_short_money(9999), "9999");
}

TEST(HelperNumbers, ThousandSpaceAndRoundOneDecimal) {
    EXPECT_EQ(helper::format_thousand_space(999), "999");
    EXPECT_EQ(helper::format_thousand_space(1000), "1 000");
    // The minus sign is not counted as a digit when the groups of three are made, so no space
    // follows it.
    EXPECT_EQ(helper::format_thousand_space(-1234567), "-1 234 567");
    EXPECT_EQ(helper::format_thousand_space(1234567.5), "1 234 568");
    // The value is scaled by ten and rounded half to even: 1.25 becomes 12.5, then 12, so 1.2,
    // while 0.75 becomes 7.5, then 8, so 0.8. Both inputs are exact in binary, so they are true
    // ties.
    EXPECT_EQ(helper::round_1_decimal(1.25f), 1.2f);
    EXPECT_EQ(helper::round_1_decimal(0.75f), 0.8f);
    EXPECT_EQ(helper::round_1_decimal(2.36f), 2.4f);
}

// A word written wholly in capitals is kept; in other words the first letter is raised and the
// rest lowered, so "hELLO" becomes "Hello". A digit or an apostrophe inside a word does not end it
// ("A3b", "O'neil"), but a digit in front does not begin one either, so the r in "3rd" is raised.
// An underscore does separate words.
TEST(HelperCapitalize, TitleCaseKeepsUpperCaseWords) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"hello world", "Hello World"},
                 {"HELLO world", "HELLO World"},
                 {"hELLO", "Hello"},
                 {"reward video", "Reward Video"},
                 {"game_over", "Game_Over"},
                 {"successful!", "Successful!"},
                 {"  two  spaces ", "  Two  Spaces "},
                 {"3rd time", "3Rd Time"},
                 {"a3b", "A3b"},
                 {"o'neil", "O'neil"},
                 {"", ""},
                 {"GAME over NOW", "GAME Over NOW"}};
    for (const Case& c : cases) EXPECT_EQ(helper::Capitalize(c.in), c.out) << c.in;
}

// Title case follows the rules of the language in force, beyond the ASCII letters.
TEST(HelperCapitalize, FollowsTheLanguageInForce) {
    struct Case {
        const char* language;
        const char* in;
        const char* out;
    } cases[] = {
        {"French", "élan vital", "Élan Vital"},
        {"French", "ÉCOLE élan", "ÉCOLE Élan"},
        {"Russian", "лучший результат", "Лучший Результат"},
        {"Russian", "ЛУЧШИЙ рЕЗУЛЬТАТ", "ЛУЧШИЙ Результат"},
        {"Turkish", "iyi ışık", "İyi Işık"},
        {"Turkish", "kIRMIZI İSTANBUL", "Kırmızı İSTANBUL"},
        {"English", "istanbul", "Istanbul"},
        {"German", "straße über", "Straße Über"},
        {"Vietnamese", "tiếng việt", "Tiếng Việt"},
        {"Portuguese", "melhor pontuação", "Melhor Pontuação"},
        {"Japanese", "日本語 reward", "日本語 Reward"},
        {"Spanish", "¡bien hecho!", "¡Bien Hecho!"},
    };
    // The language is a static shared by the whole process, so it is saved here and put back after
    // the loop; otherwise later tests would run in the last language of the table.
    const std::string before = game::language_text::current_language;
    for (const Case& c : cases) {
        game::language_text::current_language = c.language;
        // EXPECT_EQ lets the loop go on after a mismatch. An ASSERT_EQ would leave the test here
        // and skip the line that restores the language.
        EXPECT_EQ(helper::Capitalize(c.in), c.out) << c.language << ": " << c.in;
    }
    game::language_text::current_language = before;
}

// Three bytes become four characters, and a shorter last group is filled up with '='. The single
// byte of "f" is 01100110: its first six bits are 25, written Z, the other two with four zero bits
// are 32, written g, and two '=' complete the group.
TEST(HelperBase64, RoundTripAndKnownTexts) {
    struct Case {
        const char* text;
        const char* b64;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"foobar", "Zm9vYmFy"},
                 {"0", "MA=="},
                 {"h\xC3\xA9llo \xE2\x9C\x93", "aMOpbGxvIOKckw=="}};
    for (const Case& c : cases) {
        EXPECT_EQ(helper::encode64(c.text), c.b64);
        // The result is optional, so the empty text, which decodes to an empty string, differs
        // from a failed decode, which holds no value.
        EXPECT_EQ(helper::decode64(c.b64), std::optional<std::string>(c.text));
    }
    // Line breaks between groups are skipped, so text wrapped over several lines still decodes.
    EXPECT_EQ(helper::decode64("Zm9v\r\nYmFy"), std::optional<std::string>("foobar"));
}

TEST(HelperBase64, BadInputIsReportedNotThrown) {
    // The entries break different rules: a length that is not a multiple of four ("abc", "Zm9vY"),
    // padding in the wrong place or in excess ("ab=c", "a==="), and characters outside the
    // alphabet ("@@@@"). The '-' in "Zm9-" belongs to the URL form of Base64, which is not
    // accepted.
    const char* bad[] = {"abc", "ab=c", "a===", "====", "@@@@", "Zm9v!", "Zg=", "Zm9vY", "Zm9-"};
    for (const char* b : bad) EXPECT_FALSE(helper::decode64(b).has_value()) << b;
}

TEST(HelperBase64, InvalidUtf8ReadsAsReplacementCharacter) {
    // The literal is split because a hex escape takes in as many hex digits as follow, and b is
    // one: "\xFFb" would be read as a single escape. The byte FF can't occur in UTF-8, so it comes
    // back as EF BF BD, the encoding of U+FFFD, with its neighbours unchanged.
    EXPECT_EQ(helper::decode64(helper::encode64("a\xFF"
                                                "b")),
              std::optional<std::string>("a\xEF\xBF\xBD"
                                         "b"));
    // A sequence cut short is one replacement, and the byte after it is read again.
    EXPECT_EQ(helper::decode64(helper::encode64("\xE2\x9C"
                                                "z")),
              std::optional<std::string>("\xEF\xBF\xBDz"));
}

TEST(HelperColour, HtmlColourTexts) {
    EXPECT_EQ(helper::color_from_hex("#F2F3EE"), engine::Color::rgb(0xF2, 0xF3, 0xEE));
    EXPECT_EQ(helper::color_from_hex("#242522"), engine::Color::rgb(0x24, 0x25, 0x22));
    // With eight digits the last pair is the alpha; the six-digit forms above are compared with
    // colours that name no alpha.
    EXPECT_EQ(helper::color_from_hex("#FFFFFF80"), engine::Color::rgb(255, 255, 255, 0x80));
    // Three digits are a short form in which each is doubled, so a stands for AA.
    EXPECT_EQ(helper::color_from_hex("#abc"), engine::Color::rgb(0xAA, 0xBB, 0xCC));
    EXPECT_EQ(helper::color_from_hex("red"), engine::Color(1, 0, 0, 1));
    // Text that can't be read, here five digits or a letter that is no hex digit, gives white
    // rather than an error.
    EXPECT_EQ(helper::color_from_hex("#12345"), engine::Color::white());
    EXPECT_EQ(helper::color_from_hex("#GG0000"), engine::Color::white());
}

TEST(HelperVectors, CornersAndShifts) {
    const engine::Vec3 p{10, 20, 3};
    const engine::Vec2 size{4, 2};
    // Corners lie half a size away from the centre, with y growing upwards: corner 1 is 10 - 2 = 8
    // and 20 + 1 = 21, the top left, and corner 4 is the bottom right. The z value is passed
    // through, and a number outside 1 to 4 returns the centre itself.
    EXPECT_EQ(helper::get_corner(p, size, 1), engine::Vec3(8, 21, 3));
    EXPECT_EQ(helper::get_corner(p, size, 4), engine::Vec3(12, 19, 3));
    EXPECT_EQ(helper::get_corner(p, size, 9), p);
    // The centre that puts a corner on the point is the inverse of get_corner.
    for (int corner = 1; corner <= 4; ++corner)
        EXPECT_EQ(helper::get_corner(helper::position_from_corner(p, size, corner), size, corner), p)
            << corner;
    EXPECT_EQ(helper::shift_position_left(p, 1), engine::Vec3(9, 20, 3));
    EXPECT_EQ(helper::shift_position_top(p, 1), engine::Vec3(10, 21, 3));
    EXPECT_EQ(helper::shift_position(p, 1, 0), p);
    EXPECT_EQ(helper::set_vector3_z(p, 7), engine::Vec3(10, 20, 7));
}

// Maker and model must both fit. The maker is compared without regard to case; a known maker with
// another model fails, and so does a fitting model from another maker.
TEST(HelperFlags, AmazonDeviceRule) {
    EXPECT_TRUE(helper::is_amazon_device("Amazon", "AFTMM"));
    EXPECT_TRUE(helper::is_amazon_device("amazon", "KFTRWI"));
    EXPECT_FALSE(helper::is_amazon_device("Amazon", "Echo"));
    EXPECT_FALSE(helper::is_amazon_device("Samsung", "KF"));
}

// Adds nothing to the base; it gives the tests that need an engine a suite name of their own.
class HelperScene : public testsupport::EngineFixture {};

TEST_F(HelperScene, RandomFavoursTheLowerEndOnly) {
    struct Case {
        int min, max;
    } ranges[] = {{0, 1}, {0, 3}, {1, 4}};
    // With 60000 draws the standard deviation of a share is about 0.002, so the tolerance of 0.01
    // below is some five times that and chance alone hardly ever fails the test.
    const int n = 60000;
    for (const Case& r : ranges) {
        std::map<int, int> counts;
        for (int i = 0; i < n; ++i) ++counts[helper::random(r.min, r.max)];
        // The map is sorted by key, so its ends are the smallest and largest values drawn: both
        // limits must turn up, and nothing may lie beyond them.
        ASSERT_EQ(counts.begin()->first, r.min);
        ASSERT_EQ(counts.rbegin()->first, r.max);
        // The range is cut into one part more than it has values, and the lowest value gets two of
        // them. For 0 to 3 that is 3 - 0 + 2 = 5 parts: 0 is expected in 2/5 of the draws, and 1,
        // 2 and 3 in 1/5 each.
        const double share = 1.0 / (r.max - r.min + 2);
        for (auto [value, count] : counts) {
            const double expected = value == r.min ? 2 * share : share;
            EXPECT_NEAR(static_cast<double>(count) / n, expected, 0.01)
                << r.min << ".." << r.max << " " << value;
        }
    }
    for (int i = 0; i < 100; ++i) EXPECT_EQ(helper::random(5, 5), 5);
}

TEST_F(HelperScene, RandomNotDuplicateSharesOneLastValue) {
    helper::last_random = 0;  // as at the start of the process
    // With 0 as the last value and only 0 and 1 to choose from, the result has to be 1. From then
    // on the two must alternate, which the loop checks starting with 0.
    EXPECT_EQ(helper::random_not_duplicate(0, 1), 1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(helper::random_not_duplicate(0, 1), i % 2 == 0 ? 0 : 1);
    // Another caller's draw frees the next one: over many rounds both values follow it.
    std::map<int, int> after_other;
    for (int i = 0; i < 2000; ++i) {
        // A value from 40 to 80 replaces the shared last value, so neither 0 nor 1 is barred in
        // the draw after it.
        const int other = helper::random_not_duplicate(40, 80);
        EXPECT_EQ(helper::last_random, other);
        ++after_other[helper::random_not_duplicate(0, 1)];
    }
    // About two thirds of 2000, or 1333, should be 0 and about 667 should be 1. Both limits lie
    // far below that, so they hold whatever the seed.
    EXPECT_GT(after_other[0], 1000);  // 0 is twice as likely as 1 once nothing blocks it
    EXPECT_GT(after_other[1], 400);
    int previous = helper::random_not_duplicate(1, 10);
    for (int i = 0; i < 500; ++i) {
        const int r = helper::random_not_duplicate(1, 10);
        EXPECT_NE(r, previous);
        EXPECT_GE(r, 1);
        EXPECT_LE(r, 10);
        previous = r;
    }
    // A single value is drawn again and again instead of waiting for another one.
    EXPECT_EQ(helper::random_not_duplicate(5, 5), 5);
    // This is the call that would never return if a repeat were refused even in a range of one
    // value.
    EXPECT_EQ(helper::random_not_duplicate(5, 5), 5);
    EXPECT_EQ(helper::last_random, 5);
}

// The first list is drawn without seeding, so the test also relies on the fixture starting the
// engine's generator with the same seed, 1234.
TEST_F(HelperScene, RandomDrawsFollowTheEngineSeed) {
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(helper::random(0, 100));
    eng->random().seed(1234);
    std::vector<int> again;
    for (int i = 0; i < 20; ++i) again.push_back(helper::random(0, 100));
    EXPECT_EQ(first, again);
}

TEST_F(HelperScene, ChildLookUpsSeeOnlyDirectChildren) {
    auto* root = GameObject::create("root");
    // Made before "Button" on purpose: a look-up by exact name has to pass over it, while a
    // look-up by part of a name stops at it.
    auto* a = GameObject::create("Button_play", root->transform());
    auto* b = GameObject::create("Button", root->transform());
    GameObject::create("deep", a->transform());
    EXPECT_EQ(helper::get_child(root, "Button"), b);
    EXPECT_EQ(helper::get_child(root, "button"), nullptr);
    EXPECT_EQ(helper::get_child(root, "Butt"), nullptr);
    EXPECT_EQ(helper::get_child(root, "deep"), nullptr);
    EXPECT_EQ(helper::get_child_contains(root, "Button"), a);  // first in child order, not the exact match
    EXPECT_EQ(helper::get_child_contains(root, "play"), a);
    EXPECT_EQ(helper::get_child_contains(root, "deep"), nullptr);
    EXPECT_EQ(helper::get_child(nullptr, "x"), nullptr);
}

TEST_F(HelperScene, GuiTopMovesACopyOnTopAndDropsTheSource) {
    auto* root = GameObject::create("root");
    auto* panel = GameObject::create("panel", root->transform());
    GameObject::create("child", panel->transform());
    GameObject::create("other", root->transform());
    // Hidden beforehand so that the check below can tell whether the copy is switched on or just
    // takes over the state of its source.
    panel->set_active(false);
    GameObject* top = helper::GUI_top(panel);
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top, panel);
    // The copy carries the plain name, so look-ups by name still find it.
    EXPECT_EQ(top->name(), "panel");
    EXPECT_TRUE(top->active_self());
    EXPECT_EQ(root->transform()->get_child(root->transform()->child_count() - 1), top->transform());
    // The source is destroyed at the end of the frame, and after step() the raw pointer dangles. A
    // Ref turns false instead and can still be asked.
    engine::Ref<GameObject> old(panel);
    step();
    EXPECT_FALSE(old);
    EXPECT_NE(helper::get_child(top, "child"), nullptr);
}

TEST_F(HelperScene, GuiIsTheFirstCanvasOfTheCurrentSceneNotAKeptOne) {
    // Two canvases come before the right one and must both be passed over: this root, made first
    // but kept across scenes, and the one switched off below. "Second" is active too but comes
    // later in the order.
    auto* kept = GameObject::create("popup_root");
    kept->add_component<engine::Canvas>();
    engine::dont_destroy_on_load(kept);
    auto* holder = GameObject::create("UI");
    auto* off = GameObject::create("Canvas_off", holder->transform());
    off->add_component<engine::Canvas>();
    off->set_active(false);
    auto* canvas = GameObject::create("Canvas", holder->transform());
    canvas->add_component<engine::Canvas>();
    GameObject::create("Second")->add_component<engine::Canvas>();
    EXPECT_EQ(helper::GUI(), canvas);
}

// The answer follows the order of the objects: a root put last or a child moved first changes which
// canvas comes first, even though no object was made, destroyed or switched.
TEST_F(HelperScene, GuiFollowsRootsAndChildrenThatChangeOrder) {
    auto* first = GameObject::create("First");
    first->add_component<engine::Canvas>();
    auto* holder = GameObject::create("Holder");
    auto* a = GameObject::create("A", holder->transform());
    a->add_component<engine::Canvas>();
    auto* b = GameObject::create("B", holder->transform());
    b->add_component<engine::Canvas>();
    ASSERT_EQ(helper::GUI(), first);
    // The order of roots is now Holder, First, so the walk reaches A before the canvas that was
    // the answer until now.
    first->transform()->set_as_last_sibling();
    EXPECT_EQ(helper::GUI(), a);
    b->transform()->set_as_first_sibling();
    EXPECT_EQ(helper::GUI(), b);
}

// Only roots start the walk: a canvas made first but then put under a later root is looked at in its
// place under that root, after the root's earlier children. Each answer is asked for twice, the second
// time with nothing changed in between, so that the kept answer is checked as well as the walk.
TEST_F(HelperScene, GuiFindsACanvasMovedUnderALaterRootInItsNewPlace) {
    auto* moved = GameObject::create("Moved");
    moved->add_component<engine::Canvas>();
    ASSERT_EQ(helper::GUI(), moved);
    auto* holder = GameObject::create("Holder");
    auto* earlier = GameObject::create("Earlier", holder->transform());
    earlier->add_component<engine::Canvas>();
    // "Moved" joins behind "Earlier", which was already a child, so it loses first place although
    // it is the older object.
    moved->transform()->set_parent(holder->transform(), false);
    EXPECT_EQ(helper::GUI(), earlier);
    EXPECT_EQ(helper::GUI(), earlier) << "asked again with nothing changed";
    // Switching an object off has to discard the kept answer; otherwise GUI() would go on
    // returning a hidden canvas.
    earlier->set_active(false);
    EXPECT_EQ(helper::GUI(), moved);
    EXPECT_EQ(helper::GUI(), moved) << "asked again with nothing changed";
}

TEST_F(HelperScene, ResetFullAlphaKeepsTheColour) {
    auto* with_image = GameObject::create("img");
    auto* image = with_image->add_component<engine::Image>();
    image->set_color({0.2f, 0.4f, 0.6f, 0.1f});
    helper::reset_full_alpha(with_image);
    EXPECT_EQ(image->color(), engine::Color(0.2f, 0.4f, 0.6f, 1.f));

    auto* with_text = GameObject::create("txt");
    auto* text = with_text->add_component<engine::Text>();
    text->set_color({1, 0, 0, 0.3f});
    text->add_outline({0, 0, 1, 0.2f}, {2, -2});
    text->add_shadow({0, 1, 0, 0.5f});
    helper::reset_full_alpha(with_text);
    EXPECT_EQ(text->color(), engine::Color(1, 0, 0, 1));
    // Stops the test before the indexing below could run past the end. Effects keep the order in
    // which they were added: outline 0, shadow 1.
    ASSERT_EQ(text->effects().size(), 2u);
    EXPECT_EQ(text->effects()[0].kind, engine::TextEffect::Kind::Outline);
    EXPECT_EQ(text->effects()[0].color, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(text->effects()[0].offset, engine::Vec2(2, -2));
    EXPECT_EQ(text->effects()[1].color, engine::Color(0, 1, 0, 1));
    // Passing no object must simply do nothing; the test passes if this returns.
    helper::reset_full_alpha(nullptr);
}

TEST_F(HelperScene, SpriteCornersUseTheSpriteBounds) {
    auto* obj = GameObject::create("sprite");
    obj->add_component<engine::SpriteRenderer>()->set_size({2, 1});
    obj->transform()->set_position({10, 20, 0});
    obj->transform()->set_local_scale({2, 2, 1});
    // The bounds include the scale: size 2 by 1 at scale 2 is 4 by 2, so the top left lies at 10 -
    // 2 = 8 and 20 + 1 = 21.
    EXPECT_EQ(helper::get_corner_top_left(obj), engine::Vec3(8, 21, 0));
    EXPECT_EQ(helper::get_corner_bottom_right(obj), engine::Vec3(12, 19, 0));
    EXPECT_EQ(helper::position_from_corner_top_left(obj, {8, 21, 0}), engine::Vec3(10, 20, 0));
    auto* bare = GameObject::create("bare");
    // Without a sprite there are no bounds, and the corner falls back to the object's own
    // position.
    EXPECT_EQ(helper::get_corner_top_right(bare), bare->transform()->position());
}

TEST_F(HelperScene, EditorLogOnlyInEditorMode) {
    EXPECT_FALSE(helper::is_editor());
    helper::LOG_EDITOR("core test: not in editor");
    EXPECT_FALSE(engine::Log::contains("core test: not in editor"));
    EXPECT_TRUE(helper::is_android());
    EXPECT_FALSE(helper::is_ios());
    EXPECT_FALSE(helper::is_amazon());

    // is_editor() was already asked above, so this also shows that its answer follows the running
    // engine and is not kept from the first call.
    restart_in_editor();
    EXPECT_TRUE(helper::is_editor());
    helper::LOG_EDITOR("core test: in editor");
    EXPECT_TRUE(engine::Log::contains("core test: in editor"));
}

}  // namespace
