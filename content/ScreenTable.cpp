/*
 * Keeps a fixed index of the game's screens, tying each one to its component, its header, the
 * source that builds it and the place it comes from. It is plain data: reading it creates no
 * object and loads no template. A row names either a template path or a scene, so a reader can
 * tell from the filled one how the screen is reached. Template paths come from constants in the
 * component headers, which is why those headers are included, while the rows for scene panels need
 * none.
 */
#include "content/ScreenTable.h"

#include "game/flow/first_bonus_GUI.h"
#include "game/flow/help_GUI.h"
#include "game/flow/level_GUI.h"
#include "game/flow/settings_GUI.h"
#include "game/flow/tutorial_GUI.h"
#include "game/race/continue_GUI_popup.h"
#include "game/race/dev_screen_log.h"
#include "game/race/game_over_GUI.h"
#include "game/race/pause_GUI.h"
#include "game/race/play_GUI.h"
#include "game/rewards/daily_reward_v2.h"
#include "game/ui/ask_popup_v0_1.h"
#include "game/ui/loading_GUI_v1.h"
#include "game/ui/receive_GUI_popup.h"
#include "game/ui/social_share_GUI.h"

namespace content {

// Class names, header paths and builder paths are plain text that the compiler does not check, so
// renaming or moving a component means editing its row by hand. A template path constant that is
// renamed stops the build instead. The class name is no unique key: ask_popup_v0_1 has two rows,
// "question" and "social question", which differ in their template path.
const std::vector<ScreenRow>& screen_table() {
    // Built on the first call and kept until the program ends, so even another file's static
    // initialiser can ask for it. Fields are filled by position, in the order ScreenRow declares
    // them; since text literals fit each of them, two swapped values would still compile.
    static const std::vector<ScreenRow> table = {
        // The home scene and its panels.
        {"home screen", "home_GUI", "game/flow/home_GUI.h", "content/flow/HomeContent.cpp", "", "Home"},
        {"home tabs", "tab_manager", "game/flow/tab_manager.h", "content/flow/HomeContent.cpp", "", "Home"},
        {"garage vehicle carousel", "vehicle_selector", "game/garage/vehicle_selector.h",
         "content/garage/VehiclePanelContent.cpp", "", "Home"},
        {"garage vehicle cells", "garage_selector_GUI", "game/garage/garage_selector_GUI.h",
         "content/garage/VehiclePanelContent.cpp", "", "Home"},
        {"garage upgrades", "UpgradeCar", "game/garage/UpgradeCar.h", "content/garage/UpgradePanelContent.cpp",
         "", "Home"},
        {"map panel", "map_selector", "game/flow/map_selector.h", "content/flow/MapPanelContent.cpp", "",
         "Home"},
        // Popups under the popup root.
        {"settings", "settings_GUI", "game/flow/settings_GUI.h", "content/flow/SettingsContent.cpp",
         game::settings_GUI::kTemplatePath, ""},
        {"level popup", "level_GUI", "game/flow/level_GUI.h", "content/flow/LevelPopupContent.cpp",
         game::level_GUI::kTemplatePath, ""},
        {"help", "help_GUI", "game/flow/help_GUI.h", "content/flow/TutorialContent.cpp",
         game::help_GUI::kTemplatePath, ""},
        {"welcome gift", "first_bonus_GUI", "game/flow/first_bonus_GUI.h", "content/flow/TutorialContent.cpp",
         game::first_bonus_GUI::kTemplatePath, ""},
        {"control tutorial", "tutorial_GUI", "game/flow/tutorial_GUI.h", "content/flow/TutorialContent.cpp",
         game::tutorial_GUI::kTemplatePath, ""},
        {"daily gift", "daily_reward_v2", "game/rewards/daily_reward_v2.h", "content/rewards/GiftContent.cpp",
         game::daily_reward_v2::kTemplatePath, ""},
        {"receipt", "receive_GUI_popup", "game/ui/receive_GUI_popup.h", "content/ui/RewardContent.cpp",
         game::receive_GUI_popup::kTemplatePath, ""},
        {"question", "ask_popup_v0_1", "game/ui/ask_popup_v0_1.h", "content/ui/RewardContent.cpp",
         game::ask_popup_v0_1::kTemplatePath, ""},
        {"social question", "ask_popup_v0_1", "game/ui/ask_popup_v0_1.h", "content/ui/RewardContent.cpp",
         game::ask_popup_v0_1::kSocialTemplatePath, ""},
        {"share popup", "social_share_GUI", "game/ui/social_share_GUI.h", "content/ui/SharePopupContent.cpp",
         game::social_share_GUI::kTemplatePath, ""},
        {"loading overlay", "loading_GUI_v1", "game/ui/loading_GUI_v1.h", "content/ui/PopupContent.cpp",
         game::loading_GUI_v1::kTemplatePath, ""},
        // The race's screens.
        {"race HUD", "play_GUI", "game/race/play_GUI.h", "content/race/HudContent.cpp",
         game::play_GUI::kTemplatePath, ""},
        {"pause", "pause_GUI", "game/race/pause_GUI.h", "content/race/HudContent.cpp",
         game::pause_GUI::kTemplatePath, ""},
        {"continue offer", "continue_GUI_popup", "game/race/continue_GUI_popup.h",
         "content/race/ContinueContent.cpp", game::continue_GUI_popup::kTemplatePath, ""},
        {"result screen", "game_over_GUI", "game/race/game_over_GUI.h", "content/race/GameOverContent.cpp",
         game::game_over_GUI::kTemplatePath, ""},
        {"developer overlay", "dev_screen_log", "game/race/dev_screen_log.h", "content/race/DevContent.cpp",
         game::dev_screen_log::kTemplatePath, ""},
        // The car-template menus.
        {"template menu tools", "MenuTools", "game/menu/MenuTools.h", "content/menu/TemplateMenuContent.cpp",
         "", "TemplateMenu"},
        {"template menu picker", "ItemSelect", "game/menu/ItemSelect.h",
         "content/menu/TemplateMenuContent.cpp", "", "TemplateMenu"},
        {"template menu upgrade", "Upgrade", "game/menu/Upgrade.h", "content/menu/TemplateMenuContent.cpp",
         "", "TemplateMenu"},
        {"template menu settings", "SettingsMenu", "game/menu/SettingsMenu.h",
         "content/menu/TemplateMenuContent.cpp", "", "TemplateMenu"},
    };
    // Callers share this one table by reference and cannot change it. The rows stay in the order
    // written above, and pointers to them remain valid because nothing is added later.
    return table;
}

}  // namespace content
