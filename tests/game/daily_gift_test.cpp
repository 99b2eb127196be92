/*
 * Drives the daily gift popup through taps and frames and checks the cells shown, the money paid,
 * the dates stored and the events sent. Two clocks are at work: set_server_time decides which day
 * it is for a claim, while engine::Clock drives the countdown text. A typical test seeds
 * Preferences, calls open_on, claims with claim_today, compares the wallet and the receipt popup,
 * then calls collect_receipt before opening the gift again. The popup, the receipt and the wallet
 * are reached through static state, so the fixture resets the day, the clock and the language
 * around the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/PopupContent.h"
#include "content/ui/RewardContent.h"
#include "content/ui/ShopContent.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/services/FakeSocial.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/economy_helper.h"
#include "game/core/language_text.h"
#include "game/core/resources_controller_v1.h"
#include "game/flow/home_GUI.h"
#include "game/rewards/daily_reward_v2.h"
#include "game/rewards/gift_day_record.h"
#include "game/rewards/gift_item.h"
#include "game/services/AdsHandler.h"
#include "game/services/VideoPurpose.h"
#include "game/ui/receive_GUI_popup.h"
#include "game/ui/share_GUI.h"
#include "tests/game/services_fixture.h"

namespace {

using engine::DateTime;
using engine::GameObject;
using engine::Preferences;
using game::daily_reward_v2;
using game::economy_helper;
using game::gift_item;
using game::receive_GUI_popup;

// A home screen in its simplest form: the popup root, the money counters and the home screen component
// that pays the gifts.
void build_home_stand_in() {
    content::create_popup_root();
    auto* canvas = GameObject::create("Canvas");
    canvas->add_component<engine::Canvas>();
    canvas->add_component<engine::RectTransform>();
    content::build_money_counters(canvas->transform());
    // The claim is paid through this component, and one test finds the object by the name "home"
    // in order to destroy it.
    GameObject::create("home")->add_component<game::home_GUI>();
}

// Takes day, month, year, the order of the stored text, while from_parts wants the year first.
// day(5, 3, 2024) is 5 March at noon and is stored as "05_03_2024".
DateTime day(int d, int m, int y, int hour = 12) { return DateTime::from_parts(y, m, d, hour); }

// Notes what the store and the wallet hold at the moment the receipt opens.
class receipt_witness : public engine::Component {
    ENGINE_COMPONENT(receipt_witness)
public:
    // Static, so the test can read the notes without holding the component. The -1 values can't be
    // mistaken for a real balance or count, so a witness that never ran shows up as a failed
    // comparison.
    static inline std::string dates;
    static inline int total = -1;
    static inline float earned = -1;
    static inline float gold = -1;
    static inline bool first_cell_received = false;
    // Runs when the receipt object becomes active, which is in the middle of a claim. That fixes
    // the order of steps: whatever the claim does after opening the receipt is not yet in these
    // values.
    void on_enable() override {
        dates = Preferences::get_string(daily_reward_v2::DATA_KEY);
        total = Preferences::get_int(daily_reward_v2::TOTAL_DAYS_KEY);
        earned = economy_helper::get_earned_usd();
        gold = economy_helper::get_hard();
        daily_reward_v2* gift = daily_reward_v2::Instance.get();
        // The receipt can also be opened without a gift popup, so the cell is looked up just when
        // an instance exists.
        GameObject* cell = gift ? gift->item_container->transform()->get_child(0)->game_object() : nullptr;
        first_cell_received =
            cell && cell->get_component<gift_item>()->part(gift_item::RECEIVED_GROUP)->active_self();
    }
};

// Each test gets a freshly loaded home scene. The helpers that read cells go through
// daily_reward_v2::Instance, so open_on has to come before them.
class DailyGiftTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        content::register_reward_templates();
        // SetUp runs once per test, but the scene name needs registering just once per process,
        // hence the static flag.
        static bool registered = false;
        if (!registered) {
            engine::Engine::register_scene("GiftHomeStandIn", build_home_stand_in);
            registered = true;
        }
        // The day is static and would carry over from the test before. The zero date test relies
        // on this reset, as it never sets a day itself.
        daily_reward_v2::server_time = {};
        ASSERT_TRUE(eng->load_scene_now("GiftHomeStandIn"));
        step(1);
    }
    void TearDown() override {
        engine::Clock::reset();
        game::language_text::current_language = "English";
        ServicesFixture::TearDown();
    }

    // The home screen's gift button on a given day: the day is set as the home screen sets it, then the
    // popup opens.
    daily_reward_v2* open_on(const DateTime& today) {
        // The day must be set before load, because the cells are laid out for the day known at
        // opening.
        daily_reward_v2::set_server_time(today);
        daily_reward_v2::load();
        advance(0.6);  // the pop-in is over
        daily_reward_v2* gift = daily_reward_v2::Instance.get();
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and can't
        // be used in a function that returns one.
        EXPECT_NE(gift, nullptr);
        return gift;
    }

    // Cells count from 0 and slots from 1: cell(0) shows what is stored under data_key(1), and
    // cell(3) is the fourth slot.
    gift_item* cell(int i) {
        return daily_reward_v2::Instance->item_container->transform()
            ->get_child(i)
            ->game_object()
            ->get_component<gift_item>();
    }
    std::string title(int i) {
        return cell(i)->part(gift_item::TITLE)->get_component<engine::Text>()->text();
    }

    // What a cell shows: R received, C claim button, T waiting with the countdown, W waiting.
    std::string states() {
        // Gives one letter per cell, left to right, so "RTWW" means the first gift is taken and
        // the second counts down. Groups that exclude each other but are both active give '?',
        // which matches no expected string and so fails the comparison.
        std::string out;
        for (int i = 0; i < 4; ++i) {
            gift_item* c = cell(i);
            if (c->part(gift_item::RECEIVED_GROUP)->active_self())
                out += c->part(gift_item::NO_RECEIVE_GROUP)->active_self() ? '?' : 'R';
            else if (c->available_group()->active_self())
                out += c->waiting_group()->active_self() ? '?' : 'C';
            else
                out += c->tomorrow_txt()->active_self() ? 'T' : 'W';
        }
        return out;
    }
    // This is the popup's own countdown, used once all four cells read received. The 'T' in
    // states() is a separate text inside a cell.
    bool popup_countdown_shown() { return daily_reward_v2::Instance->tomorrow_txt->active_self(); }

    // A press and release of the pointer on the middle of an object, as a player's tap.
    void tap(GameObject* g) {
        // A failed ASSERT here leaves tap alone, not the calling test, so the checks after the
        // call still run.
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->active_in_hierarchy()) << g->name();
        // Positions are read straight from the layout, so it is brought up to date first;
        // otherwise the centre could belong to an older arrangement.
        engine::EventSystem::layout_all();
        const engine::Vec2 p = g->get_component<engine::RectTransform>()->screen_center();
        // Down and Up are each followed by a frame, so the event system sees a press and then a
        // release rather than both at once.
        eng->input().pointer_event(0, p, engine::PointerPhase::Down);
        step(1);
        eng->input().pointer_event(0, p, engine::PointerPhase::Up);
        step(1);
    }
    // Taps the claim button of the cell that offers one.
    void claim_today() {
        for (int i = 0; i < 4; ++i)
            if (cell(i)->get_btn()->active_in_hierarchy()) return tap(cell(i)->get_btn());
        ADD_FAILURE() << "no cell offers a claim: " << states();
    }
    // Collects the receipt that a claim opened and lets it close.
    void collect_receipt() {
        receive_GUI_popup* r = receive_GUI_popup::instance.get();
        ASSERT_NE(r, nullptr);
        tap(engine::GameObject::find("buttonsForDaily/collect_btn"));
        // Leaves time for the receipt to finish closing. It is hidden and not destroyed, which is
        // why r can still be read afterwards.
        advance(3.0);
        EXPECT_FALSE(r->game_object()->active_self());
    }
};

TEST_F(DailyGiftTest, DueDayAndCellsFollowTheStoredDates) {
    // Here slot counts from 1 to 4 and names the cell to claim, or, when due is false, the cell
    // claimed last.
    struct Case {
        const char* what;
        const char* stored;
        DateTime today;
        bool due;
        int slot;
        const char* cells;
        bool popup_countdown;
    };
    // A gift is due when the last entry differs from today's text; earlier or later makes no
    // difference, so a clock set back also gives a gift. The slot is the number of entries, plus
    // one if due, held at 4. Two entries and a new day give slot 3 and "RRCW"; "x||" counts as
    // three entries and gives slot 4.
    const Case cases[] = {
        {"fresh install", "", day(5, 3, 2024), true, 1, "CWWW", false},
        {"first gift taken today", "01_01_2024", day(1, 1, 2024), false, 1, "RTWW", false},
        {"second gift taken today", "01_01_2024|02_01_2024", day(2, 1, 2024), false, 2, "RRTW", false},
        {"a gap of days costs nothing", "01_01_2024|02_01_2024", day(5, 1, 2024), true, 3, "RRCW", false},
        {"after three gifts the fourth slot", "01_01_2024|02_01_2024|05_01_2024", day(6, 1, 2024), true, 4,
         "RRRC", false},
        {"fourth slot taken today", "01_01_2024|02_01_2024|05_01_2024|06_01_2024", day(6, 1, 2024), false, 4,
         "RRRR", true},
        {"fourth slot again the next day", "01_01_2024|02_01_2024|05_01_2024|06_01_2024", day(7, 1, 2024),
         true, 4, "RRRC", false},
        {"clock set back before the last claim", "10_01_2024", day(5, 1, 2024), true, 2, "RCWW", false},
        {"garbled list with empty entries", "x||", day(5, 1, 2024), true, 4, "RRRC", false},
        {"more than four entries, last today", "a|b|c|d|e|05_01_2024", day(5, 1, 2024), false, 4, "RRRR",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences::set_string(daily_reward_v2::DATA_KEY, c.stored);
        // open_on sets the same day again, but the two checks below read it before the popup
        // opens.
        daily_reward_v2::set_server_time(c.today);
        EXPECT_EQ(daily_reward_v2::is_available(), c.due);
        EXPECT_EQ(daily_reward_v2::current_slot(), c.slot);
        open_on(c.today);
        EXPECT_EQ(states(), c.cells);
        EXPECT_EQ(popup_countdown_shown(), c.popup_countdown);
    }
}

TEST_F(DailyGiftTest, BeforeTheHomeScreenSetsTheDayTodayIsTheZeroDate) {
    // With no day set, the date is day 1, month 1, year 1. It is compared like any other date, so
    // a list that ends in it counts as taken today.
    EXPECT_EQ(daily_reward_v2::get_today_string(), "01_01_0001");
    Preferences::set_string(daily_reward_v2::DATA_KEY, "01_01_0001");
    EXPECT_FALSE(daily_reward_v2::is_available());
}

TEST_F(DailyGiftTest, FiveClaimsOnFiveDaysPayTheLadder) {
    // An image index of -1 stands for a currency the gift does not pay. The slot stays at 4 from
    // the fourth claim on, so claims four and five write to the same record.
    struct Claim {
        DateTime today;
        double gold_gain;
        double coin_gain;     // as the receipt shows it
        double wallet_coins;  // the wallet keeps whole coins
        int gold_image;
        int coin_image;
        int slot;
        const char* stored;
        bool stored_gold;
    };
    // The record keeps whole numbers: 2.4000001 is stored as "2" and 2.5999999 as "3", while the
    // wallet keeps the fraction of the gold. Coins are rounded on the way into the wallet, so
    // 43999.9998 adds 44000 and 51999.99735 brings the total to 96000.
    const Claim claims[] = {
        {day(1, 1, 2024), 2, 0, 0, 1, -1, 1, "2", true},
        {day(2, 1, 2024), 0, 43999.9998, 44000, -1, 1, 2, "44000", false},
        {day(5, 1, 2024), 2.4000001, 0, 44000, 1, -1, 3, "2", true},
        {day(6, 1, 2024), 2.5999999, 0, 44000, 1, -1, 4, "3", true},
        {day(8, 1, 2024), 0, 51999.99735, 96000, -1, 2, 4, "52000", false},
    };
    int n = 0;
    for (const Claim& c : claims) {
        SCOPED_TRACE("claim " + std::to_string(++n));
        open_on(c.today);
        if (n == 5) {
            EXPECT_EQ(title(3), "DAY 5");  // the running day, before its claim
        }
        // Gold is checked as a gain because fractions build up from claim to claim; coins below
        // are checked as a running total.
        const float gold_before = economy_helper::get_hard();
        claim_today();
        EXPECT_NEAR(economy_helper::get_hard() - gold_before, c.gold_gain, 1e-5);
        EXPECT_EQ(economy_helper::get_soft(), c.wallet_coins);
        receive_GUI_popup* r = receive_GUI_popup::instance.get();
        ASSERT_NE(r, nullptr);
        // The tolerance is tight enough to need a double: as a float 43999.9998 would become
        // 44000, which is 0.0002 off and would fail.
        EXPECT_NEAR(r->coin_amount, c.coin_gain, 1e-4);
        EXPECT_NEAR(r->gold_amount, c.gold_gain, 1e-6);
        EXPECT_EQ(r->gold_image_index, c.gold_image);
        EXPECT_EQ(r->coin_image_index, c.coin_image);
        // Checked inside the loop because the fifth claim overwrites the "3" that the fourth left
        // in slot 4.
        EXPECT_EQ(Preferences::get_string(game::gift_day_record::data_key(c.slot)), c.stored);
        EXPECT_EQ(Preferences::get_int(game::gift_day_record::kind_key(c.slot)), c.stored_gold ? 1 : 0);
        EXPECT_FALSE(daily_reward_v2::is_available());
        // The receipt has to be gone before the next day's popup is opened and tapped.
        collect_receipt();
    }
    // Gold of days 1, 3 and 4 adds up to exactly seven.
    EXPECT_EQ(economy_helper::get_hard(), 7.f);
    // The list keeps the last four dates, so 01_01_2024 has dropped out. The count of days is kept
    // apart from it and goes on to 5.
    EXPECT_EQ(Preferences::get_string(daily_reward_v2::DATA_KEY),
              "02_01_2024|05_01_2024|06_01_2024|08_01_2024");
    EXPECT_EQ(daily_reward_v2::total_days(), 5);

    // The popup after the fifth claim: every cell shows the whole amount stored at its claim, the fourth
    // with the coin icon of its last gift.
    EXPECT_EQ(states(), "RRRR");
    // The texts come from the stored whole amounts, so the third cell reads "2" although 2.4000001
    // was paid.
    const char* shown[] = {"2", "44.0K", "2", "52.0K"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cell(i)->unit_txt()->text(), shown[i]) << i;
    GameObject* unit = cell(3)->unit_txt()->game_object();
    // Child 0 is the coin icon and child 1 the gold one. This slot held gold at the fourth claim,
    // so the icons must have switched over.
    EXPECT_TRUE(unit->transform()->get_child(0)->game_object()->active_self());
    EXPECT_FALSE(unit->transform()->get_child(1)->game_object()->active_self());
    EXPECT_EQ(title(3), "DAY 5");

    // The next day the fourth card offers day 6, gold again.
    open_on(day(9, 1, 2024));
    EXPECT_EQ(states(), "RRRC");
    EXPECT_EQ(title(3), "DAY 6");
    const float gold_before = economy_helper::get_hard();
    claim_today();
    EXPECT_NEAR(economy_helper::get_hard() - gold_before, 2.5999999, 1e-5);
    // ASSERT, because calling back() on an empty vector is undefined; the size check below guards
    // parameters[0] in the same way.
    ASSERT_FALSE(fakes.social->app_events.empty());
    const auto& last = fakes.social->app_events.back();
    EXPECT_EQ(last.name, "DailyGiftCollected");
    ASSERT_EQ(last.parameters.size(), 1u);
    EXPECT_EQ(last.parameters[0].key, "Day");
    EXPECT_EQ(last.parameters[0].value_text(), "6");
    EXPECT_EQ(messages("gift").back(), "DAY_6");
}

TEST_F(DailyGiftTest, AClaimIsStoredBeforeTheReceiptOpensAndPaysTheGiftOnce) {
    // Make the receipt once and let it note what holds when it opens again.
    receive_GUI_popup::load("", 0, -1, 0, -1, 0, 0, std::nullopt, false);
    receive_GUI_popup* r = receive_GUI_popup::instance.get();
    ASSERT_NE(r, nullptr);
    r->game_object()->add_component<receipt_witness>();
    // The receipt is reused, so closing it now makes the claim's opening enable it again and run
    // the witness with the claim's values.
    r->close();
    // A start of 1 tells "not yet added" apart from both an empty balance and the witness's -1.
    economy_helper::set_earned_usd(1.f);

    open_on(day(5, 3, 2024));
    engine::Log::clear();
    claim_today();

    // Date, day count, cell state and gold must all be in place by the time the receipt opens, so
    // a game that ends at that moment has neither lost the gift nor left it open for a second
    // claim.
    EXPECT_EQ(receipt_witness::dates, "05_03_2024");
    EXPECT_EQ(receipt_witness::total, 1);
    EXPECT_TRUE(receipt_witness::first_cell_received);
    EXPECT_EQ(receipt_witness::gold, 2.f);    // paid before the receipt shows it
    EXPECT_EQ(receipt_witness::earned, 1.f);  // the experience comes after
    EXPECT_EQ(economy_helper::get_earned_usd(), 1.f + economy_helper::DAILY_GIFT_USD_1);

    EXPECT_TRUE(r->game_object()->active_self());
    EXPECT_EQ(r->message_txt->text(), "Today's gift: DAY 1");
    EXPECT_EQ(r->exp_amount, 1920.f);
    EXPECT_EQ(r->gold_amount, 2.f);
    EXPECT_EQ(r->reward_usd, economy_helper::DAILY_GIFT_USD_1);
    // The receipt opened over the gift: it offers the doubling video.
    EXPECT_TRUE(r->buttonsForDaily->active_self());
    EXPECT_TRUE(engine::Log::contains("gold_amount: 2"));

    EXPECT_EQ(messages("gift"), std::vector<std::string>{"DAY_1"});
    ASSERT_EQ(fakes.social->app_events.size(), 1u);
    EXPECT_EQ(fakes.social->app_events[0].name, "DailyGiftCollected");
    EXPECT_EQ(fakes.social->app_events[0].parameters[0].value_text(), "1");

    // Once taken, the card pays nothing more, whatever the player taps.
    collect_receipt();
    open_on(day(5, 3, 2024));
    EXPECT_EQ(states(), "RTWW");
    // Taps the group that covers the claimed cell; gold stays at 2 and the day count at 1.
    tap(cell(0)->part(gift_item::RECEIVED_GROUP));
    EXPECT_EQ(economy_helper::get_hard(), 2.f);
    EXPECT_EQ(daily_reward_v2::total_days(), 1);
}

// The doubling video pays the gift once more: the receipt's COLLECT moves to the middle where the video
// button stood, and today's cell shows the doubled amount, as does the next opening of the popup.
TEST_F(DailyGiftTest, ADoubledGiftCentresCollectAndTheCellShowsWhatWasPaid) {
    open_on(day(5, 3, 2024));
    claim_today();
    receive_GUI_popup* r = receive_GUI_popup::instance.get();
    ASSERT_NE(r, nullptr);
    engine::Transform* daily = r->buttonsForDaily->transform();
    // In this button row child 0 is the video button and child 1 is COLLECT.
    auto* collect = daily->get_child(1)->game_object()->get_component<engine::RectTransform>();
    EXPECT_NE(collect->anchored_position().x, 0.f) << "beside the video button";
    // Asks for the doubling payout directly instead of tapping the video button. The first gift's
    // 2 gold is paid a second time, which makes 4.
    EXPECT_TRUE(game::AdsHandler::pay_video.ask(game::VideoPurpose::DoubleDaily, true));
    EXPECT_EQ(economy_helper::get_hard(), 4.f);
    EXPECT_FALSE(daily->get_child(0)->game_object()->active_self());
    EXPECT_EQ(collect->anchored_position().x, 0.f);
    EXPECT_EQ(cell(0)->unit_txt()->text(), "4");
    collect_receipt();
    // Opening again fills the cell from the stored record, so this shows the doubled amount was
    // saved and not just drawn.
    open_on(day(5, 3, 2024));
    EXPECT_EQ(cell(0)->unit_txt()->text(), "4");
}

TEST_F(DailyGiftTest, CountdownRunsToTheNextLocalMidnight) {
    Preferences::set_string(daily_reward_v2::DATA_KEY, "05_03_2024");
    struct Case {
        DateTime now;
        const char* text;
    };
    // From 18:56:51 to 24:00:00 is 5h 3m 9s. Less than a second left is cut to 0h 0m 0s, and
    // midnight itself counts as the start of a full day, 24h, not as zero.
    const Case cases[] = {
        {DateTime::from_parts(2024, 3, 5, 18, 56, 51), "5h 3m 9s"},
        {DateTime::from_parts(2024, 3, 5, 23, 59, 59, 200), "0h 0m 0s"},
        {DateTime::from_parts(2024, 3, 5, 0, 0, 0), "24h 0m 0s"},
    };
    for (const Case& c : cases) {
        // Set before opening and followed by a frame below, so that the text is worked out from
        // this time.
        engine::Clock::set_fixed(c.now);
        open_on(day(5, 3, 2024));
        step(1);
        EXPECT_EQ(cell(1)->tomorrow_txt()->get_component<engine::Text>()->text(), c.text);
    }

    // Past midnight the countdown starts again while the gift waits for the home screen to set the new day.
    engine::Clock::set_fixed(DateTime::from_parts(2024, 3, 6, 0, 0, 1));
    step(1);
    EXPECT_EQ(cell(1)->tomorrow_txt()->get_component<engine::Text>()->text(), "23h 59m 59s");
    EXPECT_EQ(states(), "RTWW");
    open_on(day(6, 3, 2024));
    EXPECT_EQ(states(), "RCWW");
}

TEST_F(DailyGiftTest, PopupCountdownOnceTheFourthGiftIsTakenToday) {
    Preferences::set_string(daily_reward_v2::DATA_KEY, "01_01_2024|02_01_2024|03_01_2024|04_01_2024");
    // The day number in the title comes from this count and not from the length of the date list,
    // so both are seeded.
    Preferences::set_int(daily_reward_v2::TOTAL_DAYS_KEY, 4);
    engine::Clock::set_fixed(DateTime::from_parts(2024, 1, 4, 18, 56, 51));
    open_on(day(4, 1, 2024));
    step(1);
    EXPECT_TRUE(popup_countdown_shown());
    EXPECT_EQ(daily_reward_v2::Instance->tomorrow_txt->get_component<engine::Text>()->text(), "5h 3m 9s");
    // With all four gifts taken there is no next cell to wait for, so the popup's own text counts
    // down instead.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(cell(i)->tomorrow_txt()->active_self()) << i;
    EXPECT_EQ(title(3), "DAY 4");
}

TEST_F(DailyGiftTest, BadStoredAmountsReadAsZero) {
    Preferences::set_string(daily_reward_v2::DATA_KEY, "01_01_2024|02_01_2024");
    Preferences::set_string(game::gift_day_record::data_key(1), "lots");
    Preferences::set_string(game::gift_day_record::data_key(2), "44000");
    Preferences::set_int(game::gift_day_record::kind_key(4), 7);  // only 1 means gold
    // Cleared just before opening, so the count of one below covers this opening alone: one
    // warning for slot 1, none for the valid slot 2.
    engine::Log::clear();
    open_on(day(2, 1, 2024));
    EXPECT_EQ(cell(0)->unit_txt()->text(), "0");
    EXPECT_EQ(cell(1)->unit_txt()->text(), "44.0K");
    EXPECT_EQ(engine::Log::count(
                  "daily gift: stored amount under '1gift_day_data data' is not a number; read as 0"),
              1);

    // With the fourth slot's kind unreadable as gold, its next gift is gold.
    Preferences::set_string(daily_reward_v2::DATA_KEY, "01_01_2024|02_01_2024|03_01_2024");
    open_on(day(4, 1, 2024));
    const float before = economy_helper::get_hard();
    claim_today();
    EXPECT_NEAR(economy_helper::get_hard() - before, 2.5999999, 1e-5);
}

TEST_F(DailyGiftTest, DayLabelIsUpperCaseInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* label;
    };
    // The labels include letters beyond ASCII, such as Í, À, Ü and Cyrillic, so upper-casing byte
    // by byte would not produce them. The Japanese word has no case and stays as it is.
    const Case cases[] = {
        {"English", "DAY 1"},     {"Russian", "ДЕНЬ 1"}, {"Spanish", "DÍA 1"},
        {"Vietnamese", "NGÀY 1"}, {"Turkish", "GÜN 1"},  {"Japanese", "日 1"},
    };
    for (const Case& c : cases) {
        // The language is set before opening because the titles are written at that point; each
        // pass opens the popup again to refresh them.
        game::language_text::current_language = c.language;
        open_on(day(5, 3, 2024));
        EXPECT_EQ(title(0), c.label) << c.language;
    }
}

TEST_F(DailyGiftTest, WithoutAHomeScreenAClaimChangesNothing) {
    open_on(day(5, 3, 2024));
    engine::destroy(GameObject::find("home"));
    // Gives the destroy a frame to take effect before the tap. The popup does not belong to the
    // home object, so its claim button can still be pressed.
    step(1);
    claim_today();
    EXPECT_TRUE(daily_reward_v2::is_available());
    EXPECT_EQ(economy_helper::get_hard(), 0.f);
    // Checks for the key itself, since reading a value could not tell a stored empty text from no
    // record at all.
    EXPECT_FALSE(Preferences::has_key(game::gift_day_record::data_key(1)));
    EXPECT_TRUE(fakes.social->app_events.empty());
}

TEST_F(DailyGiftTest, TheCloseButtonAndTheBackKeyCloseThePopup) {
    daily_reward_v2* gift = open_on(day(5, 3, 2024));
    tap(GameObject::find("panel/close_btn"));
    EXPECT_FALSE(gift->game_object()->active_self());

    // Closing hides the popup and keeps the object, so the pointer from the first opening stays
    // valid and must equal the second one.
    EXPECT_EQ(open_on(day(5, 3, 2024)), gift);  // the same popup, reused
    // The key is held for a frame and then released for another, so that the press is seen and
    // does not stay down.
    press(engine::Key::Escape);
    step(1);
    release(engine::Key::Escape);
    step(1);
    EXPECT_FALSE(gift->game_object()->active_self());
}

}  // namespace
