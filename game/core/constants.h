#pragma once
#include <string>

namespace game {

// The store, maker and product links the game opens or shares. Hosts and ids come from the build's
// settings (engine::Settings), so every link of the game has one source.
class constants {
public:
    // <store>/store/apps/details?id=<application id>: the game's page in the Android store (rate link).
    static std::string URL_STORE_ANDROID();
    // <amazon store>/gp/mas/dl/android?p=<application id>.
    static std::string URL_STORE_AMAZON();
    // amzn://apps/android?p=<application id>&showAll=1: the Amazon store's list of the publisher's apps.
    static std::string URL_DEVELOPER_AMAZON();
    // <short link host>/play, the short link put into share messages; fixed at its first read.
    static const std::string& URL_STORE_FULL();
    // <store>/store/apps/dev?id=<developer id>: the maker's page in the Android store (more games).
    static std::string URL_DEVELOPER_ANDROID();
    // <channel web base>/channel/<channel id>: the maker's video channel.
    static std::string URL_YOUTUBE_CHANNEL();
    // The maker's social-network page (the page link builds its own address).
    static std::string URL_PAGE_FB();
    // The iOS store's pages of the game and of the maker.
    static std::string URL_STORE_IOS();
    static std::string URL_DEVELOPER_IOS();

    static constexpr int INDEX_SHARE_MAP = 3000;
    static constexpr int INDEX_SHARE_VEHICLE = 4000;
};

}  // namespace game
