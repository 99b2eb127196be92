#include "game/core/constants.h"

#include "engine/core/Settings.h"

namespace game {

using engine::Settings;

std::string constants::URL_STORE_ANDROID() { return Settings::store_android_url(); }
std::string constants::URL_STORE_AMAZON() { return Settings::store_amazon_url(); }
std::string constants::URL_DEVELOPER_AMAZON() { return Settings::developer_amazon_url(); }

const std::string& constants::URL_STORE_FULL() {
    static const std::string link = Settings::short_link();
    return link;
}

std::string constants::URL_DEVELOPER_ANDROID() { return Settings::developer_android_url(); }
std::string constants::URL_YOUTUBE_CHANNEL() { return Settings::channel_url(); }
std::string constants::URL_PAGE_FB() { return Settings::social_page_url(); }
std::string constants::URL_STORE_IOS() { return Settings::store_ios_url(); }
std::string constants::URL_DEVELOPER_IOS() { return Settings::developer_ios_url(); }

}  // namespace game
