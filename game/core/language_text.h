#pragma once
#include <string>
#include <vector>

#include "game/core/language_obj.h"

namespace game {

// The texts that the code composes (result words, reward messages, the share call to action), with every
// translation written into its getter. A getter returns its text in the current language, or the English
// text when that language has no translation of it. Language names are compared exactly.
class language_text {
public:
    language_text() = delete;

    // Internal name of the current language; "English" until load_language runs.
    static std::string current_language;
    // The preference key of the language setting.
    static const std::string LANGUAGE_KEY;
    // The 14 languages, English first.
    static const std::vector<language_obj>& languages();

    // Reads the language setting ("English" when absent). Called once at start; nothing writes the setting.
    static void load_language();

    static std::string text_best_score();
    static std::string text_great();
    static std::string text_well_done();
    static std::string text_good_job();
    static std::string text_well_played();
    static std::string text_my_score();
    static std::string text_reward();
    static std::string text_successful();
    static std::string text_todays_gift();
    static std::string text_day();
    static std::string text_congratulations();
    static std::string text_unlocked_successfully();
    static std::string text_play();
    static std::string text_play_it();
    static std::string text_tap_to_play();
    static std::string text_click_to_see();
    static std::string text_click_to_get();
};

}  // namespace game
