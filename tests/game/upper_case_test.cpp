#include <gtest/gtest.h>

#include <string>

#include "game/core/helper.h"
#include "game/core/language_text.h"
#include "game/flow/game_controller.h"

namespace {

// Every upper-casing of the game (the result titles, the map cards, the cheers, the gift labels) goes
// through helper::ToUpper, by the language in force, so they agree on letters beyond ASCII too.
TEST(UpperCase, TheResultTitlesFollowTheLanguageInForceBeyondAscii) {
    struct Case {
        const char* language;
        const char* text;
        const char* upper;
    } cases[] = {
        {"English", "driver down", "DRIVER DOWN"},
        {"German", "straße über", "STRASSE ÜBER"},
        {"Russian", "день", "ДЕНЬ"},
        {"Turkish", "iyi iş", "İYİ İŞ"},
        {"English", "iyi iş", "IYI IŞ"},
    };
    const std::string before = game::language_text::current_language;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.text);
        game::language_text::current_language = c.language;
        EXPECT_EQ(game::game_controller::upper(c.text), c.upper);
        EXPECT_EQ(game::helper::ToUpper(c.text), c.upper);
    }
    game::language_text::current_language = before;
}

}  // namespace
