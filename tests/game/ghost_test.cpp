/*
 * Checks how a race ghost's samples are turned into text and back, and how a run is recorded,
 * played back and kept in Preferences. The text tests need no engine. The run tests first put a
 * record in Preferences or leave it absent, then load a race scene through begin_run, advance it
 * with step and end it with stop, Replay or Home. The record has to be in place before begin_run,
 * since playback is already decided when it returns. Results are read from the ghost's transforms,
 * the stored texts and the log.
 */
#include "game/race/Ghost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/race/GhostContent.h"
#include "content/ui/PopupContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/pref_keys.h"
#include "game/race/CarController.h"
#include "game/race/GameManager.h"
#include "game/race/StartPoint.h"
#include "game/race/racing_controller.h"
#include "support/EngineFixture.h"

namespace {

namespace prefs = game::prefs;

using engine::Preferences;
using game::Ghost;

// ---- the channel text ----

TEST(GhostText, SamplesAreWrittenInTheGeneralSevenDigitForm) {
    // Seven significant digits turn 1234.5678 into 1234.568, a whole number has no decimal point,
    // and small values get a capital E with a signed two-digit exponent.
    const struct {
        float value;
        const char* text;
    } cases[] = {{12.34567f, "12.34567"},    {1234.5678f, "1234.568"}, {90.f, "90"},
                 {0.00001234f, "1.234E-05"}, {-0.25f, "-0.25"},        {1.5e-06f, "1.5E-06"}};
    std::vector<float> all;
    std::string joined;
    for (const auto& c : cases) {
        EXPECT_EQ(Ghost::join_channel({c.value}), c.text) << c.value;
        all.push_back(c.value);
        // The separator goes in front of each piece but the first, so the expected text has no
        // trailing ";".
        joined += (joined.empty() ? "" : ";") + std::string(c.text);
    }
    // Joined by ";" with none at the end.
    EXPECT_EQ(Ghost::join_channel(all), joined);
    // No samples give an empty text, and parse_channel refuses that text, so an empty channel does
    // not survive a round trip.
    EXPECT_EQ(Ghost::join_channel({}), "");
}

TEST(GhostText, ChannelTextsAreReadBack) {
    // An optional equals a plain vector only when it holds a value, so a rejected text would fail
    // here too.
    EXPECT_EQ(Ghost::parse_channel("1.5;2;-0.25"), (std::vector<float>{1.5f, 2.f, -0.25f}));
    EXPECT_EQ(Ghost::parse_channel("1.234E-05;90"), (std::vector<float>{1.234e-05f, 90.f}));
    EXPECT_EQ(Ghost::parse_channel("7"), (std::vector<float>{7.f}));
    // What the writer writes reads back to the samples it came from, to seven digits.
    std::optional<std::vector<float>> back =
        Ghost::parse_channel(Ghost::join_channel({12.34567f, -1234.5678f}));
    // Both checks have to stop the test, because the lines after them dereference the optional and
    // index into it.
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_FLOAT_EQ((*back)[0], 12.34567f);
    // The eighth digit is lost in writing: -1234.5678 is stored as -1234.568, so that is the value
    // to expect.
    EXPECT_FLOAT_EQ((*back)[1], -1234.568f);
}

// One bad piece rejects the whole text, wherever it stands. 1E+40 is well formed but lies above
// the largest float, about 3.4E+38.
TEST(GhostText, TextsThatAreNotSamplesAreRejected) {
    // An empty text is one empty piece; a decimal comma comes from another culture.
    for (const char* bad :
         {"", "1.5;", ";2", "1.5;;2", "1,5;2", "abc", "1.5;x;2", "NaN", "Infinity", "1E+40"})
        EXPECT_FALSE(Ghost::parse_channel(bad)) << '"' << bad << '"';
}

// ---- runs on a race map ----

// A record of n samples: every channel i holds base + i * 10 + k at sample k (channel 0 the frame time).
void write_record(int map, int n, int skin, float last_x = 0, bool set_last_x = false) {
    // Hundreds give the channel and units the sample: with n = 3, channel 4 is stored as
    // "400;401;402". A value found in the wrong place therefore tells where it came from.
    for (int i = 0; i < Ghost::kChannels; ++i) {
        std::vector<float> samples;
        for (int k = 0; k < n; ++k) samples.push_back(static_cast<float>(100 * i + k));
        // Channel 1 is the body's x, and its last sample is how far the stored run got. n must be
        // at least 1 here, since back() needs an element.
        if (i == 1 && set_last_x) samples.back() = last_x;
        Preferences::set_string(Ghost::channel_key(map, i), Ghost::join_channel(samples));
    }
    // The skin is the index of the vehicle that drove the record, which may differ from the
    // selected car.
    Preferences::set_int(Ghost::skin_key(map), skin);
}

// Matches a piece of a line, so a test need not know the rest of the message.
bool logged_containing(const std::string& part) {
    for (const std::string& l : engine::Log::lines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

std::vector<std::string> stored_texts(int map) {
    std::vector<std::string> out;
    for (int i = 0; i < Ghost::kChannels; ++i)
        out.push_back(Preferences::get_string(Ghost::channel_key(map, i), "<none>"));
    out.push_back(std::to_string(Preferences::get_int(Ghost::skin_key(map), -1)));
    return out;
}

class GhostRun : public testsupport::EngineFixture {
protected:
    // Content is registered after the base set-up and before a test loads a scene by name.
    void SetUp() override {
        EngineFixture::SetUp();
        content::register_all();
        content::register_popup_templates();
    }

    // Loads a race map with the kept ghost and runs until the race manager has begun the ghost's run.
    Ghost* begin_run(const std::string& scene) {
        // Null stands for any failure to get going, so callers assert on the result before using
        // it.
        if (!eng->load_scene_now(scene)) return nullptr;
        content::create_ghost_object();  // a second copy, when the scene brings one, goes by itself
        // Stops at the first frame that has logged the start, so a test's own steps count from
        // sample 0. The limit of 120 frames keeps a ghost that never starts from hanging the test.
        for (int i = 0; i < 120 && !engine::Log::contains("Ghost init"); ++i) step(1);
        Ghost* g = Ghost::instance.get();
        // is_recording is required even when a record is being played: a run is recorded alongside
        // the playback so that it can replace the record.
        if (!g || !g->is_recording || !game::CarController::Instance) return nullptr;
        return g;
    }

    // The ghost's body hangs under a root object, and that root's active state tells whether the
    // ghost is shown.
    static engine::GameObject* ghost_root(Ghost* g) { return g->body->parent()->game_object(); }
    static engine::Transform* live_body() { return game::CarController::Instance->transform(); }
    // Moves the car to a chosen x and keeps its height. Tests call stop() straight afterwards,
    // with no step between that could shift x.
    static void place_live_body(float x) {
        engine::Vec3 p = live_body()->position();
        live_body()->set_position({x, p.y, 0});
    }
};

TEST_F(GhostRun, PlaybackFrameNShowsSampleNAndHoldsPastTheEnd) {
    Preferences::set_int(prefs::selected_car.name, 0);
    const int n = 4;
    // The skin differs from the selected car 0, as it may in a real record.
    write_record(0, n, 1);  // driven with vehicle 1
    Ghost* g = begin_run("Level0-1");
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->playback);
    EXPECT_TRUE(ghost_root(g)->active_in_hierarchy());
    EXPECT_EQ(g->frame_index, 0);
    EXPECT_TRUE(engine::Log::contains("True"));

    for (int frame = 0; frame < n + 3; ++frame) {
        step(1);
        // With n = 4, frames 0 to 3 expect samples 0 to 3, and frames 4 to 6 stay on sample 3.
        const float k = static_cast<float>(frame < n ? frame : n - 1);
        SCOPED_TRACE("frame " + std::to_string(frame));
        // The index goes on counting past the last sample and reaches 7 here, so it cannot be used
        // to index a channel without a limit.
        EXPECT_EQ(g->frame_index, frame + 1);
        // The hundreds are the channel numbers: 1 to 3 are the body's x, y and angle, 4 to 6 those
        // of the first wheel, 7 to 9 those of the second.
        EXPECT_FLOAT_EQ(g->body->position().x, 100 + k);
        EXPECT_FLOAT_EQ(g->body->position().y, 200 + k);
        EXPECT_FLOAT_EQ(g->body->rotation(), 300 + k);
        EXPECT_FLOAT_EQ(g->wheel1->position().x, 400 + k);
        EXPECT_FLOAT_EQ(g->wheel1->position().y, 500 + k);
        EXPECT_FLOAT_EQ(g->wheel2->position().x, 700 + k);
        EXPECT_FLOAT_EQ(g->wheel2->position().y, 800 + k);
        // The wheels take the stored angle (never the sum of all angles so far) and keep it past the end.
        EXPECT_FLOAT_EQ(g->wheel1->rotation_raw(), 600 + k);
        EXPECT_FLOAT_EQ(g->wheel2->rotation_raw(), 900 + k);
    }
    // Running out of samples leaves the ghost standing at its last place, not hidden.
    EXPECT_TRUE(ghost_root(g)->active_in_hierarchy());
}

TEST_F(GhostRun, TheGhostLooksLikeTheVehicleThatDroveTheStoredRun) {
    Preferences::set_int(prefs::selected_car.name, 0);
    write_record(0, 3, 1);
    Ghost* g = begin_run("Level0-1");
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->playback);
    const auto* sp = game::GameManager::Instance->startPoint->get_component<game::StartPoint>();
    // Index 1 is the skin written above, while car 0 is selected, so a ghost dressed as the
    // selected car would be compared with the wrong vehicle.
    const engine::GameObject* stored = sp->cars[1].get();

    // Pairs each ghost part with the path of its model inside the stored vehicle.
    struct Part {
        engine::Transform* ghost;
        const char* path;
    } parts[] = {{g->body->get_child(0), "Body/VehicleSprite"},
                 {g->wheel1.get(), "Wheels/Wheel_1"},
                 {g->wheel2.get(), "Wheels/Drive_Wheel"}};
    for (const Part& p : parts) {
        SCOPED_TRACE(p.path);
        const engine::Transform* src = stored->transform()->find(p.path);
        ASSERT_NE(src, nullptr);
        const auto* want = src->game_object()->get_component<engine::SpriteRenderer>();
        const auto* got = p.ghost->game_object()->get_component<engine::SpriteRenderer>();
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->shape(), want->shape());
        EXPECT_EQ(got->polygon(), want->polygon());
        EXPECT_EQ(got->size(), want->size());
        EXPECT_FLOAT_EQ(got->color().r, want->color().r);
        EXPECT_LT(got->color().a, want->color().a);  // see-through
        // A lower sorting order draws the ghost behind the vehicle's own parts.
        EXPECT_LT(got->sorting_order(), want->sorting_order());
        EXPECT_EQ(p.ghost->local_scale(), src->local_scale());
        // Every part of the look comes along (cabin, stripe, hub, spoke).
        EXPECT_EQ(p.ghost->child_count(), src->child_count());
    }
}

TEST_F(GhostRun, WithoutARecordTheFirstStopStoresTheRunWithTheSelectedCar) {
    Preferences::set_int(prefs::selected_car.name, 2);
    Ghost* g = begin_run("Level0-1");
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->playback);
    EXPECT_TRUE(engine::Log::contains("False"));
    step(20);
    // With no record to play, the ghost is hidden although the run is being recorded.
    EXPECT_FALSE(ghost_root(g)->active_in_hierarchy());
    // Samples keep coming while the game is paused.
    engine::Time::set_time_scale(0);
    // Three frames at time scale 0 still add samples: 20 + 3 gives the 23 expected below.
    step(3);
    engine::Time::set_time_scale(1);

    g->stop();
    EXPECT_FALSE(g->is_recording);
    EXPECT_EQ(Preferences::get_int(Ghost::skin_key(0), -1), 2);
    for (int i = 0; i < Ghost::kChannels; ++i) {
        std::optional<std::vector<float>> ch =
            Ghost::parse_channel(Preferences::get_string(Ghost::channel_key(0, i)));
        ASSERT_TRUE(ch) << i;
        EXPECT_EQ(ch->size(), 23u) << i;
    }
    std::optional<std::vector<float>> xs =
        Ghost::parse_channel(Preferences::get_string(Ghost::channel_key(0, 1)));
    // The tolerance allows for the digits lost when x is written as text.
    EXPECT_NEAR(xs->back(), live_body()->position().x, 1e-3f);
    // Storing logs one such line per channel, so this count means the record was written exactly
    // once.
    EXPECT_EQ(engine::Log::count("Ghost set map: 0"), Ghost::kChannels);
    // After the stop nothing more is recorded.
    step(5);
    EXPECT_EQ(g->recording.size(), 23u);
}

// Driven for a while, the stored run holds each frame's sample in its place: channel c's sample n is what
// channel c stands for (time, the body's x, y and angle, each wheel's x, y and angle) in frame n.
TEST_F(GhostRun, TheStoredRunHoldsEveryFrameOfEveryPartInItsOwnChannel) {
    Preferences::set_int(prefs::selected_car.name, 0);
    Ghost* g = begin_run("Level0-1");
    ASSERT_NE(g, nullptr);
    engine::Transform* vehicle = live_body()->parent();
    const engine::Transform* w1 = vehicle->find("Wheels/Wheel_1");
    const engine::Transform* w2 = vehicle->find("Wheels/Drive_Wheel");
    ASSERT_TRUE(w1 && w2);
    // Samples taken before the loop shift the stored ones, so frame n of the loop is found at
    // first + n.
    const std::size_t first = g->recording.size();
    std::vector<std::array<float, Ghost::kChannels>> seen;
    press(engine::Key::Right);
    for (int frame = 0; frame < 90; ++frame) {
        step(1);
        const engine::Vec3 b = live_body()->position(), p1 = w1->position(), p2 = w2->position();
        // The order must match the channel numbers, because the comparison below uses the position
        // in this array as the channel.
        seen.push_back({engine::Time::time_since_level_load(), b.x, b.y, live_body()->rotation(), p1.x, p1.y,
                        w1->rotation(), p2.x, p2.y, w2->rotation()});
    }
    release(engine::Key::Right);
    // Had the car stood still, samples shifted by a frame could pass unnoticed.
    ASSERT_GT(seen.back()[1] - seen.front()[1], 1.f) << "the vehicle drove";
    g->stop();
    for (int c = 0; c < Ghost::kChannels; ++c) {
        std::optional<std::vector<float>> ch =
            Ghost::parse_channel(Preferences::get_string(Ghost::channel_key(0, c)));
        ASSERT_TRUE(ch) << c;
        ASSERT_EQ(ch->size(), first + seen.size()) << c;
        for (std::size_t n = 0; n < seen.size(); ++n) {
            // The tolerance grows with the value: 5e-4 for a want of 50, and 1e-5 for anything of
            // size 1 or less.
            const float want = seen[n][static_cast<std::size_t>(c)];
            // Stored as text with seven significant digits.
            EXPECT_NEAR((*ch)[first + n], want, 1e-6f * std::max(1.f, std::fabs(want)) * 10.f)
                << "channel " << c << " frame " << n;
        }
    }
}

TEST_F(GhostRun, ARunEndingExactlyAtTheStoredXDoesNotReplaceIt) {
    Preferences::set_int(prefs::selected_car.name, 3);
    // 10.5 is exact both as a float and as text, so the two ends compare as truly equal.
    write_record(0, 3, 1, 10.5f, true);
    const std::vector<std::string> before = stored_texts(0);
    Ghost* g = begin_run("Level0-1");
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->playback);
    place_live_body(10.5f);
    g->stop();
    EXPECT_FALSE(g->is_recording);
    EXPECT_EQ(stored_texts(0), before);
    EXPECT_FALSE(engine::Log::contains("Ghost set map: 0"));
}

TEST_F(GhostRun, AFartherRunIsStoredWithItsCarAndAgainUnchangedByASecondStop) {
    Preferences::set_int(prefs::selected_car.name, 3);
    write_record(0, 3, 1, 10.5f, true);
    const std::vector<std::string> before = stored_texts(0);
    Ghost* g = begin_run("Level0-1");
    ASSERT_NE(g, nullptr);
    step(10);
    // 10.75 lies just beyond the stored 10.5, which is enough to replace the record.
    place_live_body(10.75f);
    g->stop();
    const std::vector<std::string> after = stored_texts(0);
    EXPECT_NE(after, before);
    EXPECT_EQ(Preferences::get_int(Ghost::skin_key(0)), 3);
    EXPECT_EQ(Ghost::parse_channel(Preferences::get_string(Ghost::channel_key(0, 1)))->size(), 10u);

    // The game-over screen stops first, then the replay or home action stops again.
    step(4);
    // Four more frames have passed, yet the record must stay the same, so frames after the first
    // stop may not reach it.
    g->stop();
    EXPECT_EQ(stored_texts(0), after);
}

TEST_F(GhostRun, TheRecordOfTheMapRacedIsReadAndWrittenNotTheCarouselsMap) {
    Preferences::set_int(prefs::selected_level.name, 2);
    Preferences::set_int(prefs::last_show_index_map.name, 0);
    // The two preferences name different maps. Reading map 0 by mistake would find this record and
    // start a playback, and this short run could hardly beat its x of 1e6.
    write_record(0, 3, 0, 1e6f, true);  // a far ghost of another map
    const std::vector<std::string> other = stored_texts(0);
    Ghost* g = begin_run("Level2-1");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(engine::Log::contains("map: 2"));
    EXPECT_FALSE(g->playback);
    step(5);
    g->stop();
    EXPECT_TRUE(Preferences::has_key(Ghost::channel_key(2, 0)));
    EXPECT_TRUE(engine::Log::contains("Ghost set map: 2"));
    EXPECT_EQ(stored_texts(0), other);
}

TEST_F(GhostRun, AReplayStoresTheRunAndTheNextRunReplaysIt) {
    Ghost* g = begin_run("Level0-1");
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->playback);
    step(15);
    game::racing_controller::Replay();
    // Checked with no step after Replay(), so the run must be stored within that call and not in a
    // later frame.
    EXPECT_TRUE(Preferences::has_key(Ghost::channel_key(0, 0)));
    const std::string xs = Preferences::get_string(Ghost::channel_key(0, 1));

    // Without clearing, the first run's "Ghost init" would end the wait at once, before the
    // reloaded scene has started.
    engine::Log::clear();
    for (int i = 0; i < 120 && !engine::Log::contains("Ghost init"); ++i) step(1);
    ASSERT_EQ(Ghost::instance.get(), g);  // the kept ghost outlived the reload
    ASSERT_TRUE(g->playback);
    // Playback is indexed by channel first, so [1] is the body's x over the whole run.
    EXPECT_EQ(Ghost::join_channel((*g->playback)[1]), xs);
    EXPECT_TRUE(ghost_root(g)->active_in_hierarchy());
}

// Leaving for home stops the ghost like a replay does: a first run of the map is stored.
TEST_F(GhostRun, LeavingForHomeStoresTheRun) {
    // Home() needs a scene of this name to go to. An empty one is registered only if there is none
    // yet.
    if (!engine::Engine::has_scene("Home")) engine::Engine::register_scene("Home", [] {});
    Preferences::set_int(prefs::selected_car.name, 1);
    Ghost* g = begin_run("Level0-1");
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->playback);
    step(12);
    // Nothing is stored while driving, which ties the keys found below to the call to Home().
    ASSERT_FALSE(Preferences::has_key(Ghost::channel_key(0, 0)));
    game::racing_controller::Home();
    EXPECT_FALSE(g->is_recording);
    for (int i = 0; i < Ghost::kChannels; ++i)
        EXPECT_TRUE(Preferences::has_key(Ghost::channel_key(0, i))) << i;
    EXPECT_EQ(Preferences::get_int(Ghost::skin_key(0), -1), 1);
    std::optional<std::vector<float>> xs =
        Ghost::parse_channel(Preferences::get_string(Ghost::channel_key(0, 1)));
    ASSERT_TRUE(xs);
    EXPECT_FALSE(xs->empty());
}

// One way to spoil a sound record. With a channel of 0 or more, text replaces that channel and
// skin is not used; with -1 it is the other way round.
struct Corruption {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    int channel;  // -1: the skin
    const char* text;
    int skin;
};

class GhostCorruptRecord : public GhostRun, public ::testing::WithParamInterface<Corruption> {};

TEST_P(GhostCorruptRecord, CountsAsNoGhostAndIsReplacedByTheNextStop) {
    const Corruption& c = GetParam();
    // The record starts out whole and very far, at x 1e6. If it still counted after the damage,
    // the short run below would not replace it.
    write_record(0, 3, 0, 1e6f, true);
    if (c.channel >= 0)
        Preferences::set_string(Ghost::channel_key(0, c.channel), c.text);
    else
        Preferences::set_int(Ghost::skin_key(0), c.skin);

    Ghost* g = begin_run("Level0-1");
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->playback);
    EXPECT_TRUE(logged_containing("no ghost"));
    step(5);
    EXPECT_FALSE(ghost_root(g)->active_in_hierarchy());
    g->stop();
    std::optional<std::vector<float>> xs =
        Ghost::parse_channel(Preferences::get_string(Ghost::channel_key(0, 1)));
    ASSERT_TRUE(xs);
    // Five samples are those of the new run; the spoiled record had three, so it is really gone.
    EXPECT_EQ(xs->size(), 5u);
    EXPECT_EQ(Preferences::get_int(Ghost::skin_key(0)), 0);
}

// ShortChannel parses well but has two samples against three in the other channels, so uneven
// length alone must reject a record. The skins 99 and -1 come with sound channels, so there the
// index alone must do it.
INSTANTIATE_TEST_SUITE_P(Records, GhostCorruptRecord,
                         ::testing::Values(Corruption{"Letters", 3, "300;abc;302", 0},
                                           Corruption{"DecimalComma", 1, "100,5;101;102", 0},
                                           Corruption{"EmptyChannel", 7, "", 0},
                                           Corruption{"ShortChannel", 5, "500;501", 0},
                                           Corruption{"UnknownSkin", -1, "", 99},
                                           Corruption{"NegativeSkin", -1, "", -1}),
                         [](const ::testing::TestParamInfo<Corruption>& info) { return info.param.name; });

}  // namespace
