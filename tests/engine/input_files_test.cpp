#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/EngineModules.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/SmallFile.h"
#include "support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// What can stand where the game reads a file from its data folder, and the word the refusal uses.
struct Fault {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* why;
};

const Fault kFaults[] = {
    {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
    {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file"},
    {"a link to /dev/full", [](const fs::path& p) { fs::create_symlink("/dev/full", p); }, "is not a regular file"},
    {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "is a folder, not a file"},
    {"200 MB", [](const fs::path& p) {
         std::ofstream(p) << "{}";
         fs::resize_file(p, 200u << 20);
     },
     "is larger than 64 KB"},
};

class InputFiles : public ::testing::Test {
protected:
    void TearDown() override {
        eng.reset();
        Settings::reload();
    }
    void start(const fs::path& dir) {
        EngineOptions o;
        o.data_dir = dir.string();
        eng = std::make_unique<Engine>(o);
        install_modules(*eng, true);
    }
    static int warnings_with(const std::string& part) {
        int n = 0;
        for (auto& l : Log::lines()) n += l.find(part) != std::string::npos;
        return n;
    }
    std::unique_ptr<Engine> eng;
};

// settings.json that is not a small regular file: the built-in settings, one line saying why, at once.
TEST_F(InputFiles, SettingsThatAreNoSmallFileAreRefusedWithOneLine) {
    for (const Fault& f : kFaults) {
        SCOPED_TRACE(f.name);
        testsupport::TempDir dir;
        f.make(dir.path / "settings.json");
        eng.reset();
        Log::clear();
        const auto began = std::chrono::steady_clock::now();
        start(dir.path);  // reads the settings
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
        EXPECT_EQ(Settings::server_url(), "");
        EXPECT_EQ(warnings_with(std::string("settings.json ") + f.why), 1);
    }
}

// A device id file that is not a small regular file: a fresh id, one line saying why, and only a
// regular file is written over.
TEST_F(InputFiles, ADeviceIdThatIsNoSmallFileGivesANewIdWithOneLine) {
    for (const Fault& f : kFaults) {
        SCOPED_TRACE(f.name);
        testsupport::TempDir dir;
        const fs::path file = dir.path / "device_id";
        f.make(file);
        const bool regular = fs::is_regular_file(fs::symlink_status(file));
        eng.reset();
        Log::clear();
        start(dir.path);
        const auto began = std::chrono::steady_clock::now();
        const std::string id = Application::device_unique_identifier();
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(warnings_with(std::string("device_id ") + f.why), 1);
        if (regular) {
            std::ifstream in(file);
            std::string stored;
            in >> stored;
            EXPECT_EQ(stored, id) << "the oversize file now holds the new id";
        }
    }
}

// The reader itself: a regular file within its cap is read whole; at the cap plus one it is refused.
TEST(SmallFile, ReadsWithinTheCapAndRefusesPastIt) {
    testsupport::TempDir dir;
    const fs::path p = dir.path / "f";
    std::ofstream(p) << std::string(100, 'a');
    std::string why;
    EXPECT_EQ(read_small_file(p.string(), 100, why).value_or(""), std::string(100, 'a'));
    EXPECT_FALSE(read_small_file(p.string(), 99, why));
    EXPECT_EQ(why, "is larger than 99 bytes");
    EXPECT_FALSE(read_small_file((dir.path / "none").string(), 100, why));
    EXPECT_EQ(why, "does not exist");
}

}  // namespace
