// A few frames of the game compared with stored pictures, so that a change in what draws over what (or a
// drawing fault) fails. After a deliberate change of the look, write the pictures again with
//   BR_UPDATE_GOLDEN=1 build/test_e2e --gtest_filter='GoldenFrames.*'
// and look at them before committing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/E2E.h"
#include "tests/e2e/PictureDiff.h"

namespace {

// A pixel differs when one channel is off by more than this; a frame matches when few pixels differ.
constexpr int kChannelTolerance = 40;
constexpr double kDifferingShare = 0.0005;

struct Frame {
    const char* name;   // the stored picture: tests/golden/<name>.png
    const char* scene;  // started with --scene
    const char* script;
    const char* seconds;
};

TEST(GoldenFrames, FramesMatchTheirStoredPictures) {
    const Frame frames[] = {
        {"race_start", "Level0-1", "at 0.5 screenshot SHOT\n", "0.6"},
        // Coins and XP fly from the pickups to the counters, under the popups and over the world.
        {"race_rewards_flying", "Level0-1", "at 1 press Right\nat 8 screenshot SHOT\n", "8.1"},
        // Mid-air: the nitro lifts the car off the ground, the boost flame behind it.
        {"mid_air", "Level0-1", "at 0.5 press Right\nat 3 click NO2_btn\nat 3.45 screenshot SHOT\n", "3.5"},
        {"continue_offer", "CrashTest0-1", "at 2.3 screenshot SHOT\n", "2.4"},
        {"result_screen", "CrashTest0-1", "at 14 screenshot SHOT\n", "14.1"},
    };
    const bool update = std::getenv("BR_UPDATE_GOLDEN") != nullptr;
    const std::filesystem::path golden = std::filesystem::path(BR_SOURCE_DIR) / "tests" / "golden";
    for (const Frame& f : frames) {
        e2e::Session s(std::string("golden-") + f.name);
        const std::string shot = s.dir.file("shot.png");
        std::string script = f.script;
        script.replace(script.find("SHOT"), 4, shot);
        const e2e::Run r = s.seed(1).scene(f.scene).script(script).arg("--seconds").arg(f.seconds).run();
        ASSERT_TRUE(std::filesystem::exists(shot)) << f.name << ": no picture\n" << r.output;
        const std::filesystem::path stored = golden / (std::string(f.name) + ".png");
        if (update) {
            std::filesystem::create_directories(golden);
            std::filesystem::copy_file(shot, stored, std::filesystem::copy_options::overwrite_existing);
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(stored))
            << stored << " is missing: write it with BR_UPDATE_GOLDEN=1";
        const double share = e2e::differing_share(shot, stored.string(), kChannelTolerance);
        if (share > kDifferingShare) {
            // The picture as drawn now, kept to compare with the stored one by eye.
            // It outlives the test's own folder; mkstemp gives it a name no other run uses.
            std::string actual = (std::filesystem::temp_directory_path() /
                                  (std::string("br-") + f.name + "-XXXXXX.actual.png"))
                                     .string();
            const int fd = ::mkstemps(actual.data(), static_cast<int>(std::strlen(".actual.png")));
            ASSERT_GE(fd, 0) << "cannot make " << actual;
            ::close(fd);
            std::filesystem::copy_file(shot, actual, std::filesystem::copy_options::overwrite_existing);
            ADD_FAILURE() << f.name << ": " << share * 100 << "% of the pixels differ from " << stored
                          << "; drawn now: " << actual;
        }
    }
}

}  // namespace
