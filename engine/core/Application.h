#pragma once
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer };

// What the game knows of the application and the device.
class Application {
public:
    explicit Application(std::string data_dir, bool headless, bool editor);

    static const std::string& persistent_data_path();
    static std::string identifier() { return "com.velmora.brackenrush"; }
    static std::string product_name() { return "Bracken Rush"; }
    static std::string version() { return "1.0.0"; }
    static RuntimePlatform platform();
    static void set_platform(RuntimePlatform p);
    // The system language as an engine names it ("English", "German", ...), from LANG.
    static std::string system_language();
    static void set_target_frame_rate(int fps);
    static int target_frame_rate();
    static bool is_editor();
    static bool is_headless();
    // Opens a link in the desktop's browser (no shell involved); headless runs only log it.
    static void open_url(const std::string& url);
    static const std::vector<std::string>& opened_urls();
    static void quit();
    // A device identifier generated once and kept in the data folder.
    static std::string device_unique_identifier();
    static std::string device_model() { return "Desktop"; }

    const std::string& data_dir() const { return data_dir_; }

private:
    std::string data_dir_;
    bool headless_;
    bool editor_;
    RuntimePlatform platform_ = RuntimePlatform::Android;
    int target_frame_rate_ = -1;
    std::vector<std::string> opened_urls_;
    std::string device_id_;
    std::string language_override_;
    friend struct ApplicationTestAccess;

public:
    // Tests set the language an engine would report.
    static void set_system_language(const std::string& lang);
};

}  // namespace engine
