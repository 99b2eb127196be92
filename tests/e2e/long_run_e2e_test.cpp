// Long runs of the executable, looked at late: the ground keeps its soil to the end of a map, and the
// race and then the home screen are still drawn after the vehicle wedges on a wall near the end of the
// last map.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "content/race/MapTable.h"
#include "tests/e2e/E2E.h"

namespace {

struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (s) SDL_FreeSurface(s);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    const std::uint8_t* at(int x, int y) const {
        return static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    }
    // The mean colour of a rectangle, 0..255 per channel.
    engine::Color mean(int x0, int y0, int x1, int y1) const {
        double acc[3] = {0, 0, 0};
        double n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, n += 1)
                for (int k = 0; k < 3; ++k) acc[k] += at(x, y)[k];
        return {static_cast<float>(acc[0] / n), static_cast<float>(acc[1] / n),
                static_cast<float>(acc[2] / n), 1};
    }
    // Pixels of a rectangle with every channel at least `level`: white text.
    int bright(int x0, int y0, int x1, int y1, int level = 235) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += at(x, y)[0] >= level && at(x, y)[1] >= level && at(x, y)[2] >= level;
        return n;
    }
};

// Under the grass line, between the pedals and above the bottom edge, where only ground is drawn late in
// a run: its mean colour is the map's soil (the picture is the soil colour with darker and lighter
// stones), not the hills of the background behind it.
void expect_soil(const Picture& p, int map, const std::string& what) {
    ASSERT_NE(p.s, nullptr) << what << ": no picture";
    const engine::Color soil = content::map_table()[static_cast<std::size_t>(map)].ground;
    const engine::Color m = p.mean(260, 640, 900, 710);
    EXPECT_NEAR(m.r, soil.r * 255.f, 30.f) << what;
    EXPECT_NEAR(m.g, soil.g * 255.f, 30.f) << what;
    EXPECT_NEAR(m.b, soil.b * 255.f, 30.f) << what;
}

// The race is drawn: the distance at the top in white, and the soil under the track.
void expect_race_drawn(const Picture& p, int map, const std::string& what) {
    ASSERT_NE(p.s, nullptr) << what << ": no picture";
    EXPECT_GT(p.bright(540, 15, 740, 70), 300) << what << ": no distance text";
    expect_soil(p, map, what);
}

// Share of pixels where some channel differs by more than 40.
double differing_share(const Picture& a, const Picture& b) {
    if (!a.s || !b.s || a.s->w != b.s->w || a.s->h != b.s->h) return 1;
    long differing = 0;
    for (int y = 0; y < a.s->h; ++y)
        for (int x = 0; x < a.s->w; ++x) {
            bool off = false;
            for (int k = 0; k < 3; ++k) off = off || std::abs(a.at(x, y)[k] - b.at(x, y)[k]) > 40;
            differing += off;
        }
    return static_cast<double>(differing) / (static_cast<double>(a.s->w) * a.s->h);
}

// The first map aimed at its third flag, the gas held: at 76 s the vehicle is some 850 m in.
TEST(E2ELongRun, MeadowKeepsItsSoilPast800Metres) {
    e2e::TempDir d("long-meadow");
    d.write("s.txt", "at 1 press Right\nat 76 screenshot " + d.file("late.png") + "\n");
    const auto r = e2e::run_game("--headless --seed 1 --data-dir " + d.file("data") +
                                 " --scene Level0-1 --pref level_stars0=int:2 --seconds 76.1 --script " +
                                 d.file("s.txt"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    expect_race_drawn(Picture(d.file("late.png")), 0, "Meadow at 76 s");
}

// The last map with the strongest vehicle fully upgraded, the gas held and every free continue taken:
// the vehicle climbs to about 1643 m, 57 m before the end, and wedges on the wall there. The ground keeps
// its soil, the race is still drawn 10 s later, and after Pause and Exit the home screen is drawn as it is
// when the game starts on it.
TEST(E2ELongRun, VolcanoWedgedNearItsEndThenHomeIsDrawn) {
    e2e::TempDir d("long-volcano");
    std::ostringstream s;
    s << "at 1 press Right\n";
    // The offer's video button, pressed whenever the offer is there (a press with no offer only warns).
    for (int half = 4; half < 300; ++half) s << "at " << half * 0.5 << " click continue_btn\n";
    s << "at 157.7 screenshot " << d.file("wedged.png") << "\n"
      << "at 167.7 screenshot " << d.file("later.png") << "\n"
      << "at 168 click pause_btn\n"
      << "at 169 click Exit_btn\n"
      << "at 173 screenshot " << d.file("home.png") << "\n";
    d.write("s.txt", s.str());
    const std::string prefs =
        " --pref 'tutorial show=int:1' --pref 'is_first_bonus aa=int:1' --pref result_gdpr=int:1"
        " --pref SelectedCar=int:4 --pref Car4=int:1 --pref SelectedLevel=int:7 --pref Level7=int:1"
        " --pref Engine4=int:9 --pref Speed4=int:9 --pref Suspension4=int:9 --pref Fuel4=int:9"
        " --pref level_stars7=int:2";
    const auto r = e2e::run_game("--headless --seed 1 --data-dir " + d.file("data") + prefs +
                                 " --scene Level7 --seconds 173.1 --script " + d.file("s.txt") +
                                 " --state-out " + d.file("state.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const auto state = e2e::read_json(d.file("state.json"));
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["scene"], "Home");
    int continues = 0;
    for (const auto& line : state["log"]) continues += line.get<std::string>() == "PlayContinueLogic()";
    EXPECT_GE(continues, 2) << "the run took its continues";

    expect_race_drawn(Picture(d.file("wedged.png")), 7, "Volcano near its end");
    expect_race_drawn(Picture(d.file("later.png")), 7, "Volcano 10 s after the wedge");

    // The same home screen, drawn by a game that starts on it.
    e2e::TempDir fresh("long-volcano-home");
    fresh.write("s.txt", "at 3 screenshot " + fresh.file("home.png") + "\n");
    const auto h = e2e::run_game("--headless --seed 1 --data-dir " + fresh.file("data") + prefs +
                                 " --scene Home --seconds 3.1 --script " + fresh.file("s.txt"));
    ASSERT_EQ(h.exit_code, 0) << h.output;
    const Picture home(d.file("home.png")), reference(fresh.file("home.png"));
    ASSERT_NE(home.s, nullptr);
    EXPECT_LT(differing_share(home, reference), 0.1) << "the home screen after Exit is not drawn as Home";
}

}  // namespace
