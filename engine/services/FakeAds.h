#pragma once
#include <vector>

#include "engine/services/AdService.h"

namespace engine {

// A scripted ad network for tests. It records every call; its notices are queued like the real ones and
// arrive on the next frame.
class FakeAds : public AdService {
public:
    // What a show does by itself.
    enum class ShowOutcome {
        Manual,      // the video stays on show until the test plays its notices (play_closed...)
        Finish,      // shown, finished, closed(true)
        CloseEarly,  // shown, closed(false)
        Fail,        // show failed
    };

    // ---- script ----
    bool available = true;               // is_rewarded_video_available once initialised
    AdvertisingIdResult advertising_id;  // the answer to advertising identifier requests
    ShowOutcome on_show = ShowOutcome::Manual;

    // ---- plays ----
    void play_loaded(bool is_precache = false);
    void play_failed_to_load();
    void play_show_failed();
    void play_shown();
    void play_finished(double amount = 1, const std::string& name = "reward");
    // Ends the video on show (if any) and sends closed(finished).
    void play_closed(bool finished);
    void play_expired();
    void play_clicked();

    // ---- records ----
    std::vector<std::string> initialized_with;  // the application keys passed to initialize
    std::vector<std::string> shows;             // the placements of every show call
    int listener_sets = 0;
    int advertising_id_requests = 0;

    // ---- AdService ----
    void initialize(const std::string& app_key) override;
    bool is_initialized() const override { return !initialized_with.empty(); }
    void set_rewarded_video_listener(RewardedVideoListener listener) override;
    bool is_rewarded_video_available() const override { return is_initialized() && available && !showing_; }
    void show_rewarded_video(const std::string& placement = {}) override;
    bool is_showing() const override { return showing_; }
    void request_advertising_identifier(std::function<void(const AdvertisingIdResult&)> on_answer) override;

private:
    RewardedVideoListener listener_;
    bool showing_ = false;
};

}  // namespace engine
