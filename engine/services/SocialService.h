#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/PlatformService.h"

namespace engine {

// One parameter of an app event: a number or a text, kept in the order it was added.
struct AppEventParameter {
    std::string key;
    std::variant<std::int64_t, std::string> value;
    bool is_number() const { return std::holds_alternative<std::int64_t>(value); }
    // The value's default text: the decimal number, or the text itself.
    std::string value_text() const;
};
using AppEventParameters = std::vector<AppEventParameter>;

struct SocialLoginResult {
    bool cancelled = false;
    std::string error;
};

struct SocialShareResult {
    bool cancelled = false;
    std::string error;
    std::string post_id;
    std::string raw_result;  // the SDK's own text of the result
};

// The social network's SDK.
class SocialService : public PlatformService {
public:
    // Starts the SDK. on_initialized comes once it is ready (is_initialized may still be false when it
    // failed); on_hide_game(game_shown) whenever the SDK covers the game or gives it back.
    virtual void init(std::function<void()> on_initialized,
                      std::function<void(bool game_shown)> on_hide_game) = 0;
    virtual bool is_initialized() const = 0;
    virtual void activate_app() = 0;
    virtual void log_in_with_read_permissions(const std::vector<std::string>& permissions,
                                              std::function<void(const SocialLoginResult&)> on_result) = 0;
    virtual bool is_logged_in() const = 0;
    // The current access token's user id and granted permissions (empty when not logged in).
    virtual std::string user_id() const = 0;
    virtual std::vector<std::string> granted_permissions() const = 0;
    virtual void share_link(const std::string& url, const std::string& title, const std::string& description,
                            const std::string& picture_url,
                            std::function<void(const SocialShareResult&)> on_result) = 0;
    virtual void log_app_event(const std::string& name, const AppEventParameters& parameters) = 0;
};

}  // namespace engine
