#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/services/SocialService.h"
#include "engine/ui/Text.h"

namespace game {

// The game's link to the social network, on the game controller's object: starts the network's SDK and
// reports the app's activation, pauses the game while the SDK covers it, opens the product's page, logs
// the player in with read permissions (keeping the user id) and shares a link.
class fb : public engine::Component {
    ENGINE_COMPONENT(fb)
public:
    // The product's page on the social network, a number written as text (the setting
    // "social_page_id").
    std::string page_id;
    // The network's web address that the page id follows (the setting "social_web_base").
    std::string web_base;
    // Shows the result of the last link share, when set.
    engine::Ref<engine::Text> test_txt;

    void awake() override;

    // Opens the page in the network's app, and in the browser unless the app link took the game away
    // for more than a second (an iOS build always opens the browser link).
    void OpenFacebookPage();

    // Logs in with the read permissions "public_profile", "email" and "user_friends". The flag has no
    // effect.
    static void login(bool unused = false);
    // Shares the link to `url` with no title, description or picture.
    void share(const std::string& url);

    // "FB_USER_ID": the logged-in player's id, empty when missing.
    static std::string user_id();
    static void set_user_id(const std::string& id);
    static bool is_need_login() { return user_id().empty(); }
    // Announces the end of each login: true when the player is logged in, false when it was cancelled.
    static inline engine::Signal<void(bool logged_in)> login_finished;

    // The SDK's notices.
    static void on_init();
    static void on_hide_game(bool game_shown);
    static void on_login(const engine::SocialLoginResult& result);
    void on_share_link(const engine::SocialShareResult& result);
};

}  // namespace game
