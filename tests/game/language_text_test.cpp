/*
 * Checks the translated texts by storing a language setting, loading it into one shared current
 * language, and then calling text functions that take no arguments and answer for whatever
 * language was loaded last. A table pairs the text functions with their English wording, so the
 * tests can loop over it and tell a translation from the English fallback by plain comparison. The
 * load therefore has to come before the call whose answer is checked. Since the current language
 * is static state, the fixture puts English back after each test.
 */
#include "game/core/language_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Preferences.h"
#include "game/core/pref_keys.h"
#include "support/EngineFixture.h"

namespace {

namespace prefs = game::prefs;

using game::language_text;

struct Getter {
    // Besides labelling failures, this is the key expected_for looks up in
    // EachTextIsTranslatedForItsLanguages. A name it doesn't list falls through to the full set of
    // 13 languages, so renaming "great" here alone would make that test expect Portuguese too.
    const char* name;
    std::string (*get)();
    // Serves both as the wording expected under English and as the mark of a missing translation,
    // so it must match the text exactly, punctuation included.
    const char* english;
};

const std::vector<Getter>& getters() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid in every test.
    static const std::vector<Getter> g = {
        {"best_score", language_text::text_best_score, "Best Score"},
        {"great", language_text::text_great, "Great!"},
        {"well_done", language_text::text_well_done, "Well Done"},
        {"good_job", language_text::text_good_job, "Good Job"},
        {"well_played", language_text::text_well_played, "Well Played"},
        {"my_score", language_text::text_my_score, "My Score"},
        {"reward", language_text::text_reward, "reward"},
        {"successful", language_text::text_successful, "Successful"},
        {"todays_gift", language_text::text_todays_gift, "Today's gift"},
        {"day", language_text::text_day, "day"},
        {"congratulations", language_text::text_congratulations, "Congratulations!"},
        {"unlocked_successfully", language_text::text_unlocked_successfully, "Unlocked successfully:"},
        {"play", language_text::text_play, "Play"},
        {"play_it", language_text::text_play_it, "Play it!"},
        {"tap_to_play", language_text::text_tap_to_play, "Tap To Play"},
        {"click_to_see", language_text::text_click_to_see, "Click to see"},
        {"click_to_get", language_text::text_click_to_get, "Click to get"},
    };
    return g;
}

class LanguageTextTest : public testsupport::EngineFixture {
protected:
    void TearDown() override {
        // The current language outlives the fixture object, so without this the last language a
        // test loaded would carry over into whichever test runs next in the same process.
        language_text::current_language = "English";
        EngineFixture::TearDown();
    }
    // Goes through the preference store rather than assigning current_language, so the reading of
    // the setting is tested along with the texts.
    void load(const std::string& setting) {
        engine::Preferences::set_string(prefs::language.name, setting);
        language_text::load_language();
    }
};

TEST_F(LanguageTextTest, FreshStoreGivesEnglishEverywhere) {
    language_text::current_language = "Turkish";  // whatever ran before, the load replaces it
    language_text::load_language();
    EXPECT_EQ(language_text::current_language, "English");
    for (const Getter& g : getters()) EXPECT_EQ(g.get(), g.english) << g.name;
}

// The fallback is decided per text, not per language: under one loaded language the first text is
// translated while the other two come out in English.
TEST_F(LanguageTextTest, TurkishHasBestScoreButNotWellDone) {
    load("Turkish");
    EXPECT_EQ(language_text::text_best_score(), "En iyi skor");
    EXPECT_EQ(language_text::text_well_done(), "Well Done");
    EXPECT_EQ(language_text::text_play_it(), "Play it!");
}

// Names must match an id whole and in the same letter case. "Chinese" is only the start of two
// ids, ChineseSimplified and ChineseTraditional, and selects neither.
TEST_F(LanguageTextTest, UnknownNameOrOtherLetterCaseGivesEnglish) {
    for (const char* setting : {"Klingon", "turkish", "GERMAN", "", "Chinese"}) {
        load(setting);
        for (const Getter& g : getters()) EXPECT_EQ(g.get(), g.english) << setting << " " << g.name;
    }
}

TEST_F(LanguageTextTest, SettingOfAnotherTypeReadsAsEnglish) {
    // Stores an integer under the key that load_language reads as a language name.
    engine::Preferences::set_int(prefs::language.name, 4);
    language_text::load_language();
    EXPECT_EQ(language_text::current_language, "English");
}

// The rows the game's texts must match word for word in every language.
TEST_F(LanguageTextTest, FixedRowsOfBestScoreWellDoneAndPlayIt) {
    struct Row {
        const char* language;
        const char* best_score;
        const char* well_done;
        const char* play_it;
    };
    // A row holding the English wording pins a fallback. For "Well Done" that is Turkish, Spanish,
    // Korean, Japanese and Indonesian, which leaves 13 - 5 = 8 translated languages, the same set
    // as `eight` in the next test.
    const Row rows[] = {
        {"English", "Best Score", "Well Done", "Play it!"},
        {"Russian", "Лучшее", "Хорошо", "Играть"},
        {"Portuguese", "Melhor", "Muito bem", "Reproduzir"},
        {"Vietnamese", "Điểm cao nhất", "Làm tốt", "Chơi"},
        {"Turkish", "En iyi skor", "Well Done", "Play it!"},
        {"German", "Highscore", "Gut gemacht", "Spiele es!"},
        {"French", "Meilleure note", "Bravo", "Jouer"},
        {"Spanish", "Mejor", "Well Done", "¡Tocar!"},
        {"Korean", "최고점수", "Well Done", "플레이"},
        {"Japanese", "ベストスコア", "Well Done", "プレイ"},
        {"ChineseSimplified", "最高分", "干得好", "播放"},
        {"ChineseTraditional", "最高分", "很好", "播放"},
        {"Italian", "Miglior record", "Ben Fatto", "Giocalo"},
        {"Indonesian", "Nilai tertinggi", "Well Done", "Play it!"},
    };
    for (const Row& r : rows) {
        load(r.language);
        EXPECT_EQ(language_text::text_best_score(), r.best_score) << r.language;
        EXPECT_EQ(language_text::text_well_done(), r.well_done) << r.language;
        EXPECT_EQ(language_text::text_play_it(), r.play_it) << r.language;
    }
}

// Each text is translated for exactly its own set of languages; every other language shows English.
TEST_F(LanguageTextTest, EachTextIsTranslatedForItsLanguages) {
    // English is left out because its text equals the reference wording and so never counts as
    // translated.
    const std::set<std::string> all = {"Russian",
                                       "Portuguese",
                                       "Vietnamese",
                                       "Turkish",
                                       "German",
                                       "French",
                                       "Spanish",
                                       "Korean",
                                       "Japanese",
                                       "ChineseSimplified",
                                       "ChineseTraditional",
                                       "Italian",
                                       "Indonesian"};
    const std::set<std::string> eight = {"Russian", "Portuguese",        "Vietnamese",         "German",
                                         "French",  "ChineseSimplified", "ChineseTraditional", "Italian"};
    // Works on a copy, so `all` stays whole for the next call. Erasing a name that isn't in the
    // set does nothing, so a misspelt language here would leave the expected set too large.
    auto all_but = [&](std::initializer_list<const char*> out) {
        std::set<std::string> s = all;
        for (const char* o : out) s.erase(o);
        return s;
    };
    auto expected_for = [&](const std::string& name) {
        if (name == "great") return all_but({"Portuguese"});
        if (name == "well_done" || name == "good_job" || name == "well_played") return eight;
        if (name == "play_it") return all_but({"Turkish", "Indonesian"});
        return all;
    };
    // The 13 names in `all` plus English.
    ASSERT_EQ(language_text::languages().size(), 14u);
    for (const Getter& g : getters()) {
        std::set<std::string> translated;
        for (const game::language_obj& lang : language_text::languages()) {
            // Also shows that the listed ids are ones the loader accepts: an id it didn't know
            // would give English and be missing from the translated set.
            load(lang.internal_id);
            const std::string text = g.get();
            EXPECT_FALSE(text.empty()) << g.name << " " << lang.internal_id;
            // For play_it, Turkish and Indonesian return "Play it!" and are not inserted, leaving
            // 13 - 2 = 11 names. A translation spelt the same as the English would also count as
            // missing.
            if (text != g.english) translated.insert(lang.internal_id);
        }
        // Comparing whole sets catches a lost translation as well as one added without updating
        // expected_for.
        EXPECT_EQ(translated, expected_for(g.name)) << g.name;
    }
}

TEST_F(LanguageTextTest, LanguageListOrderAndCodes) {
    const auto& l = language_text::languages();
    // Stops the test before the fixed indexes below, the highest being 13, could reach past the
    // end of a shorter list.
    ASSERT_EQ(l.size(), 14u);
    EXPECT_EQ(l[0].internal_id, "English");
    // Entries are checked by position, so a language inserted before one of these shifts it and
    // fails the test; new ones fit only at the end, with both size checks raised.
    EXPECT_EQ(l[2].country_code, "PO");
    EXPECT_EQ(l[8].name, "한국어");
    EXPECT_EQ(l[11].internal_id, "ChineseTraditional");
    EXPECT_EQ(l[13].name, "Bahasa Indonesia");
    EXPECT_EQ(language_text::LANGUAGE_KEY, "SETTING_LANGUAGE");
}

}  // namespace
