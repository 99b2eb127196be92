/*
 * Tests how a setting gets its value: a built-in default, replaced key by key from settings.json
 * in the engine's data folder, or a value set for the run. The file is read when the engine starts
 * and again on reload, so tests write it before either. Settings and log lines are static and
 * outlast an engine, which is why the fixture clears the log before each test and reloads the
 * settings after it.
 */
#include "engine/core/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// An engine over a fresh data folder, started after settings.json was written (or not).
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests count warnings and search the whole log, so lines left by an earlier test would
        // distort both.
        Log::clear();
    }
    void TearDown() override {
        // While an engine is alive, a reload reads the settings.json in its data folder. The
        // engine therefore has to go before the reload, or the file's values would come back
        // instead of the defaults.
        eng.reset();
        Settings::reload();  // back to the defaults for the next suite
    }
    // Replaces the previous content. The temporary stream closes at the end of the statement, so
    // the text is complete on disk when start() or a reload follows.
    void write(const std::string& text) { std::ofstream(dir / "settings.json") << text; }
    void start() {
        EngineOptions o;
        o.headless = true;
        o.data_dir = dir.string();
        o.in_memory_preferences = true;
        eng = std::make_unique<Engine>(o);
        install_modules(*eng, true);
    }
    bool log_mentions(const std::string& text) const {
        for (auto& l : Log::lines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Counts lines that hold the file's full path, so messages about other things do not affect
    // the result.
    int warnings_naming_file() const {
        int n = 0;
        for (auto& l : Log::lines())
            if (l.find((dir / "settings.json").string()) != std::string::npos) ++n;
        return n;
    }

    testsupport::TempDir tmp;  // a fresh folder for each test
    const std::filesystem::path dir = tmp.path;
    std::unique_ptr<Engine> eng;
};

TEST_F(SettingsFile, WithoutAFileTheBuiltInDefaultsServe) {
    start();
    for (auto& [key, value] : Settings::defaults()) EXPECT_EQ(Settings::get(key), value) << key;
    // Compares lengths, so a failure prints a number and not the key itself.
    EXPECT_EQ(Settings::ad_app_key().size(), 48u);
    EXPECT_EQ(Settings::attribution_token().size(), 12u);
    EXPECT_EQ(Settings::video_availability(), VideoAvailability::Available);
    EXPECT_EQ(Settings::video_seconds(), 5.0);
    EXPECT_EQ(Settings::get("no_such_key"), "");
    EXPECT_EQ(warnings_naming_file(), 0);
}

TEST_F(SettingsFile, FileValuesOverrideTheirKeysAndTheRestKeepsItsDefaults) {
    write(R"({
        "server_url": "https://game.test.example",
        "ad_app_key": "0000000000000000000000000000000000000000000000ff",
        "store_web_base": "https://shop.test/",
        "short_link_host": "https://go.test",
        "channel_web_base": "https://tube.test",
        "channel_id": "C42",
        "video_availability": "none",
        "video_seconds": 2.5
    })");
    start();
    EXPECT_EQ(Settings::server_url(), "https://game.test.example");
    EXPECT_EQ(Settings::ad_app_key(), "0000000000000000000000000000000000000000000000ff");
    // The file does not mention this key, so its default must survive next to the overridden ones.
    EXPECT_EQ(Settings::social_page_id(), Settings::defaults().at(Settings::kSocialPageId));
    EXPECT_EQ(Settings::video_availability(), VideoAvailability::None);
    // The file may give a bare JSON number, while Settings::set takes the value as text.
    EXPECT_EQ(Settings::video_seconds(), 2.5);
    // The base in the file ends in a slash and the joined address must hold just one. The channel
    // and short link bases have no final slash and must gain one.
    EXPECT_EQ(Settings::store_android_url(),
              "https://shop.test/store/apps/details?id=com.velmora.brackenrush");
    EXPECT_EQ(Settings::developer_android_url(),
              "https://shop.test/store/apps/dev?id=" + Settings::defaults().at(Settings::kDeveloperId));
    EXPECT_EQ(Settings::short_link(), "https://go.test/play");
    EXPECT_EQ(Settings::channel_url(), "https://tube.test/channel/C42");
    // Built without the web base, so the override above leaves it unchanged.
    EXPECT_EQ(Settings::developer_amazon_url(), "amzn://apps/android?p=com.velmora.brackenrush&showAll=1");
    EXPECT_EQ(warnings_naming_file(), 0);
}

TEST_F(SettingsFile, VideoAvailabilityTexts) {
    start();
    // The last row fixes the fallback: a text that is not recognised counts as available and is
    // not an error.
    const std::pair<const char*, VideoAvailability> cases[] = {{"available", VideoAvailability::Available},
                                                               {"none", VideoAvailability::None},
                                                               {"fails", VideoAvailability::Fails},
                                                               {"garbage", VideoAvailability::Available}};
    for (auto& [text, want] : cases) {
        Settings::set(Settings::kVideoAvailability, text);
        EXPECT_EQ(Settings::video_availability(), want) << text;
    }
    Settings::reload();  // drops values set for the run
    EXPECT_EQ(Settings::video_availability(), VideoAvailability::Available);
}

TEST_F(SettingsFile, MalformedFileLogsOneWarningNamingItAndUsesTheDefaults) {
    // Among these are JSON that breaks off, valid JSON whose top level is not an object, and an
    // object with a nested value. The nested one also holds a good server_url, yet the default is
    // expected: a file is taken whole or not at all.
    const char* bad[] = {R"({"server_url": "https://x.test",)", R"(["server_url"])", R"("text")",
                         R"({"server_url": "https://x.test", "nested": {"a": 1}})", ""};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Cleared for each text, since the expected count of one is per file and not a running
        // total.
        Log::clear();
        write(text);
        start();
        EXPECT_EQ(warnings_naming_file(), 1);
        EXPECT_EQ(Settings::server_url(), Settings::defaults().at(Settings::kServerUrl));
        // Ends this engine before the next round builds another over the same folder.
        eng.reset();
    }
}

TEST_F(SettingsFile, KeysAndTokensNeverReachTheLog) {
    const std::string key = "abcdef0123456789abcdef0123456789abcdef0123456789";
    const std::string token = "zz9token9zz1";
    // The open bracket at the end makes the file malformed after both values, so a warning that
    // quoted the text it had read would reveal them.
    write(R"({"ad_app_key": ")" + key + R"(", "attribution_token": ")" + token + R"(", "bad": [)");
    start();  // malformed: the warning names the file only
    write(R"({"ad_app_key": ")" + key + R"(", "attribution_token": ")" + token + R"("})");
    // Reads the repaired file under the same engine. The log is not cleared in between, so the
    // searches below cover the failed load and the good one.
    Settings::reload();
    // Shows that the values really were loaded; without this, their absence from the log would
    // prove nothing.
    EXPECT_EQ(Settings::ad_app_key(), key);
    EXPECT_EQ(Settings::attribution_token(), token);
    EXPECT_FALSE(log_mentions(key));
    EXPECT_FALSE(log_mentions(token));
    // The defaults were in force after the malformed load, so they must stay out of the log as
    // well.
    EXPECT_FALSE(log_mentions(Settings::defaults().at(Settings::kAdAppKey)));
    EXPECT_FALSE(log_mentions(Settings::defaults().at(Settings::kAttributionToken)));
}

}  // namespace
