/*
 * Sets up the game's content at start-up by running one registration function per group of sounds,
 * templates and scenes, in a fixed order. A process-wide flag makes repeated calls do nothing. The
 * preference merge rule is installed ahead of all registrations, and the first scene's name is
 * handed out separately without triggering any of them.
 */
#include "content/Content.h"

#include "content/flow/FlowContent.h"
#include "content/flow/HomeContent.h"
#include "content/flow/LevelPopupContent.h"
#include "content/flow/SettingsContent.h"
#include "content/flow/StartContent.h"
#include "content/flow/TutorialContent.h"
#include "content/menu/TemplateMenuContent.h"
#include "content/race/DevContent.h"
#include "content/race/GameOverContent.h"
#include "content/race/HudContent.h"
#include "content/race/PickupContent.h"
#include "content/race/RaceContent.h"
#include "content/services/ServicesContent.h"
#include "content/sound/Sounds.h"
#include "content/ui/PopupContent.h"
#include "content/ui/RewardContent.h"
#include "content/ui/SharePopupContent.h"
#include "engine/core/Preferences.h"
#include "game/core/store_merge.h"

namespace content {

void register_all() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a call made from inside one of the registrations returns at once
    // instead of starting the list again.
    done = true;
    engine::Preferences::set_merge_rule(game::prefs::merge_rule);
    register_sounds();
    register_popup_templates();
    register_hud_templates();
    register_flow_templates();
    register_dev_templates();
    register_pickup_templates();
    register_reward_templates();
    register_level_popup_template();
    register_settings_template();
    register_game_over_template();
    register_tutorial_templates();
    register_share_popup_template();
    register_race();
    register_services_scenes();
    register_template_menu();
    register_start_scenes();
    register_home_scene();
}

std::string start_scene() { return kBootScene; }

}  // namespace content
