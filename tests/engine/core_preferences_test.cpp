#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("br-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.sqlite").string();
        Log::clear();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

TEST_F(PrefsFile, ValuesSurviveReopenWithTheirTypes) {
    {
        Preferences p(path);
        p.set("i", 42);
        p.set("f", 0.1f);
        p.set("s", std::string("1e40 text ' \" ; DROP TABLE prefs; --"));
        p.set("gone", 1);
        ASSERT_TRUE(p.commit());
        p.erase("gone");
        ASSERT_TRUE(p.commit());
    }
    Preferences p(path);
    EXPECT_EQ(p.get_int_value("i", 0), 42);
    EXPECT_EQ(p.get_float_value("f", 0), 0.1f) << "floats round-trip bit for bit";
    EXPECT_EQ(p.get_string_value("s", ""), "1e40 text ' \" ; DROP TABLE prefs; --");
    EXPECT_FALSE(p.has("gone"));
    EXPECT_EQ(p.get_float_value("i", -1.f), -1.f) << "another type reads as the default";
    EXPECT_EQ(p.get_string_value("i", "d"), "d");
}

TEST_F(PrefsFile, DeleteAllThenSetKeepsOnlyTheNewKeys) {
    {
        Preferences p(path);
        p.set("a", 1);
        p.set("b", 2);
        p.commit();
        p.clear();
        p.set("c", 3);
        p.commit();
    }
    Preferences p(path);
    EXPECT_FALSE(p.has("a"));
    EXPECT_FALSE(p.has("b"));
    EXPECT_EQ(p.get_int_value("c", 0), 3);
}

TEST_F(PrefsFile, UnreadableStoreIsMovedAsideNotDeleted) {
    {
        std::ofstream bad(path, std::ios::binary);
        bad << "this is not a database, it is a note the player left here";
    }
    Preferences p(path);
    EXPECT_TRUE(p.values().empty());
    bool aside = false;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) {
            aside = true;
            std::ifstream in(e.path());
            std::string first;
            in >> first;
            EXPECT_EQ(first, "this");
        }
    EXPECT_TRUE(aside);
    bool warned = false;
    for (auto& l : Log::lines()) warned |= l.find("unreadable") != std::string::npos;
    EXPECT_TRUE(warned);
    p.set("x", 1);
    EXPECT_TRUE(p.commit());
}

// A child process writes two keys together every frame and reports each committed frame; it is killed
// at random moments. The store must open and hold a consistent frame no older than the last reported one.
TEST_F(PrefsFile, CrashCheckKilledWriterLosesAtMostTheLastFrame) {
    std::mt19937 rng(7);
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Log::set_echo(false);
            Preferences p(path);
            int start = p.get_int_value("frame", 0);
            for (int f = start + 1;; ++f) {
                p.set("frame", f);
                p.set("copy", std::to_string(f));
                p.set("junk" + std::to_string(f % 50), static_cast<float>(f));
                if (!p.commit()) ::_exit(3);
                if (::write(fds[1], &f, sizeof f) != sizeof f) ::_exit(4);
            }
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + rng() % 120));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        int last = 0, f = 0;
        while (::read(fds[0], &f, sizeof f) == sizeof f) last = f;
        ::close(fds[0]);
        Preferences p(path);
        // A writer killed before its first commit leaves no frame (0); otherwise both keys of one frame.
        int stored = p.get_int_value("frame", 0);
        EXPECT_GE(stored, last) << "round " << round;
        EXPECT_LE(stored, last + 1) << "round " << round;
        if (stored > 0) {
            EXPECT_EQ(p.get_string_value("copy", ""), std::to_string(stored))
                << "both keys of a frame land together";
        }
    }
}

TEST(PrefsEngine, EngineCommitsOncePerFrameAndReadsDefaults) {
    EngineOptions o;
    Engine e(o);
    EXPECT_EQ(Preferences::get_int("missing", 7), 7);
    Preferences::set_int("k", 3);
    EXPECT_TRUE(e.preferences().dirty());
    e.step_frame(1.0 / 60);
    EXPECT_FALSE(e.preferences().dirty());
    EXPECT_EQ(Preferences::get_int("k"), 3);
    Preferences::delete_all();
    EXPECT_FALSE(Preferences::has_key("k"));
}

}  // namespace
