#pragma once
#include <map>
#include <string>

namespace engine {

// Whether the desktop's simulated rewarded video is there to be shown.
enum class VideoAvailability { Available, None, Fails };

// Build settings: the service addresses, ids, keys and links the game needs. Built-in defaults, each
// overridable by a text value of the same key in settings.json in the data folder:
//
//   { "server_url": "https://...", "video_availability": "none" }
//
// Keys and tokens are secrets of the build: nothing here writes a value to the log.
class Settings {
public:
    // Keys of settings.json.
    static constexpr const char* kServerUrl = "server_url";  // game service base address; none built in
    static constexpr const char* kSocialPageId = "social_page_id";         // the product's page id
    static constexpr const char* kSocialWebBase = "social_web_base";       // web address before the page id
    static constexpr const char* kSocialPageUrl = "social_page_url";       // the maker's page
    static constexpr const char* kAdAppKey = "ad_app_key";                 // 48 lowercase hex digits
    static constexpr const char* kAttributionToken = "attribution_token";  // 12 lowercase letters/digits
    static constexpr const char* kStoreWebBase = "store_web_base";         // the Android store's web address
    static constexpr const char* kAmazonStoreWebBase = "amazon_store_web_base";
    static constexpr const char* kDeveloperId = "developer_id";  // the maker's id in the Android store
    static constexpr const char* kShortLinkHost = "short_link_host";
    static constexpr const char* kChannelWebBase = "channel_web_base";
    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kIosStoreUrl = "ios_store_url";
    static constexpr const char* kIosDeveloperUrl = "ios_developer_url";
    static constexpr const char* kVideoAvailability = "video_availability";  // "available", "none", "fails"
    static constexpr const char* kVideoSeconds = "video_seconds";            // length of the simulated video

    // A setting's text: settings.json's value, else the built-in default, else empty.
    static std::string get(const std::string& key);
    static double get_number(const std::string& key, double fallback);

    static std::string server_url() { return get(kServerUrl); }
    static std::string social_page_id() { return get(kSocialPageId); }
    static std::string social_web_base() { return get(kSocialWebBase); }
    static std::string social_page_url() { return get(kSocialPageUrl); }
    static std::string ad_app_key() { return get(kAdAppKey); }
    static std::string attribution_token() { return get(kAttributionToken); }
    // The store links, built from the hosts and ids above.
    static std::string store_android_url();      // <store>/store/apps/details?id=<application id>
    static std::string store_amazon_url();       // <amazon store>/gp/mas/dl/android?p=<application id>
    static std::string developer_android_url();  // <store>/store/apps/dev?id=<developer id>
    static std::string developer_amazon_url();   // amzn://apps/android?p=<application id>&showAll=1
    static std::string short_link();             // <short link host>/play
    static std::string channel_url();            // <channel web base>/channel/<channel id>
    static std::string store_ios_url() { return get(kIosStoreUrl); }
    static std::string developer_ios_url() { return get(kIosDeveloperUrl); }
    static VideoAvailability video_availability();
    static double video_seconds() { return get_number(kVideoSeconds, 5.0); }

    // Reads settings.json from the data folder of the running engine (none: defaults only). A file that
    // is not a JSON object of texts and numbers logs one warning naming the file and is ignored.
    static void reload();
    // Sets one value for this run (tests, tools); reload() drops it.
    static void set(const std::string& key, const std::string& value);
    static const std::map<std::string, std::string>& defaults();
};

}  // namespace engine
