/*
 * Connects the game to the engine's SocialService, whose results come back through callbacks.
 * Starting up leads to activate_app, either directly from awake or by way of on_init. A login ends
 * in on_login, which stores the user id in the preferences before it emits login_finished, and a
 * share ends in on_share_link, which writes the outcome to the log and to test_txt. Login and the
 * user id are static and need no fb object, while sharing and opening the page use the component's
 * own fields.
 */
#include "game/services/fb.h"

#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/core/analytics_v3.h"
#include "game/core/helper.h"
#include "game/core/pref_keys.h"

namespace game {

void fb::awake() {
    engine::SocialService& social = engine::Services::social();
    // An SDK that is already initialized is not set up twice; only the activation is reported
    // again.
    if (social.is_initialized())
        social.activate_app();
    else
        social.init(&fb::on_init, &fb::on_hide_game);
}

void fb::on_init() {
    engine::SocialService& social = engine::Services::social();
    if (!social.is_initialized()) {
        engine::Log::info("Failed to Initialize the Facebook SDK");
        return;
    }
    social.activate_app();
    analytics_v3::log("facebook", "facebook initialized", "");
}

// False sets the time scale to 0, which freezes scaled time; true sets it to 1, whatever the scale
// was before.
void fb::on_hide_game(bool game_shown) { engine::Time::set_time_scale(game_shown ? 1.f : 0.f); }

void fb::OpenFacebookPage() {
    const std::string app_link = "fb://page/" + page_id;
    const std::string web_link = web_base + page_id;
    if (!helper::is_ios()) {
        // When the network's app opens, the game is left and the level clock runs on before the next
        // read; within one frame it stands still, and the browser link is opened as well.
        const float before = engine::Time::time_since_level_load();
        engine::Application::open_url(app_link);
        const float after = engine::Time::time_since_level_load();
        // Readings of 12.0 and then 14.5 differ by 2.5, so the web link is skipped; 12.0 and 12.0
        // differ by 0, so it opens too.
        if (after - before > 1.f) return;
    }
    engine::Application::open_url(web_link);
}

// ---- login ----

void fb::login(bool /*unused*/) {
    // One result notice for every login.
    static const std::function<void(const engine::SocialLoginResult&)> notice = &fb::on_login;
    engine::Services::social().log_in_with_read_permissions({"public_profile", "email", "user_friends"},
                                                            notice);
}

void fb::on_login(const engine::SocialLoginResult& /*result*/) {
    engine::SocialService& social = engine::Services::social();
    // The service's login state decides, not the result passed in, so whatever leaves the player
    // logged out emits false. The stored user id is then left as it was.
    if (!social.is_logged_in()) {
        engine::Log::info("User cancelled login");
        login_finished.emit(false);
        return;
    }
    // Stored before the signal goes out, so a listener that calls user_id or is_need_login sees
    // the new player.
    set_user_id(social.user_id());
    for (const std::string& permission : social.granted_permissions()) engine::Log::info(permission);
    login_finished.emit(true);
}

std::string fb::user_id() { return prefs::get(prefs::fb_user_id); }

void fb::set_user_id(const std::string& id) { prefs::set(prefs::fb_user_id, id); }

// ---- link share ----

void fb::share(const std::string& url) {
    // The Ref reads as empty once this component is destroyed, so a result that arrives later is
    // dropped.
    engine::Ref<fb> self(this);
    engine::Services::social().share_link(url, "", "", "", [self](const engine::SocialShareResult& result) {
        if (fb* page = self.get()) page->on_share_link(result);
    });
}

void fb::on_share_link(const engine::SocialShareResult& result) {
    std::string line;
    std::string shown;
    if (result.cancelled || !result.error.empty()) {
        line = "ShareLink Error: " + result.error;
        // A cancelled share takes this branch even with no error text, and the line then ends
        // after the colon.
        shown = line;
    } else if (result.post_id.empty()) {
        line = "ShareLink success!";
        shown = result.raw_result + " sharelink success";
    } else {
        line = result.post_id;
        shown = result.raw_result;
    }
    engine::Log::info(line);
    if (engine::Text* text = test_txt.get()) text->set_text(shown);
}

}  // namespace game
