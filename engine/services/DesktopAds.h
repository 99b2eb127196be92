#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/services/AdService.h"

namespace engine {

class Painter;

// Rewarded videos on the desktop: a simulated video. Showing one covers the screen with an overlay that
// counts down a few seconds of real time (it keeps running while the game's time scale is 0) and has a
// close button in the top right corner. The video finishes when the countdown ends; a press on the
// close button closes it unfinished. The setting "video_availability" says whether a video is there
// ("available"), missing ("none") or loaded but failing to show ("fails"); "video_seconds" is its length.
class DesktopAds : public AdService {
public:
    // Above every UI canvas.
    static constexpr int kOverlayOrder = 100000;

    DesktopAds();
    ~DesktopAds() override;

    void initialize(const std::string& app_key) override;
    bool is_initialized() const override { return initialized_; }
    void set_rewarded_video_listener(RewardedVideoListener listener) override;
    bool is_rewarded_video_available() const override;
    void show_rewarded_video(const std::string& placement = {}) override;
    bool is_showing() const override;
    // The desktop has no advertising identifier: an empty one, tracking off, and an error text.
    void request_advertising_identifier(std::function<void(const AdvertisingIdResult&)> on_answer) override;
    void tick(double real_dt) override;
    void shutdown() override;

    // Seconds left of the video on show.
    double seconds_left() const;
    // The close button, in the 1280x720 reference pixels of the pointer (origin top left).
    static Rect close_button_rect();
    // Draws the overlay of the video on show (nothing otherwise) into a painter of any size.
    void draw_overlay(Painter& p) const;

private:
    struct Video;
    void post_loaded_state();
    void close(bool finished);

    bool initialized_ = false;
    RewardedVideoListener listener_;
    std::shared_ptr<Video> video_;  // the video on show; the overlay holds it weakly
    int overlay_id_ = 0;
};

}  // namespace engine
