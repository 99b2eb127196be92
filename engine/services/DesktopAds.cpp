/*
 * Plays a simulated rewarded video: a show creates the video and its overlay layer, each tick
 * takes real time off the countdown, and the close button or the end of the countdown closes it.
 * The video pointer is the state the rest reads: while it is set, a video is on show. Listener
 * notices are posted through Services rather than called in place, and the listener's callbacks
 * are looked up when a notice runs, not when it is posted. No video can be shown before
 * initialize.
 */
#include "engine/services/DesktopAds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/Painter.h"
#include "engine/services/Services.h"

namespace engine {

namespace {
constexpr float kReferenceWidth = 1280.f;
constexpr float kReferenceHeight = 720.f;
}  // namespace

struct DesktopAds::Video {
    double seconds_left = 0;
    std::string placement;
};

DesktopAds::DesktopAds() = default;

DesktopAds::~DesktopAds() { shutdown(); }

void DesktopAds::initialize(const std::string& /*app_key*/) {
    // The key is a secret of the build: never logged.
    if (initialized_) return;
    initialized_ = true;
    Log::info("ads: initialised for rewarded videos");
    post_loaded_state();
}

void DesktopAds::set_rewarded_video_listener(RewardedVideoListener listener) {
    listener_ = std::move(listener);
}

void DesktopAds::post_loaded_state() {
    // Read now, so a setting changed before the notice runs does not alter it. Fails counts as
    // loaded here: only the show goes wrong.
    const bool loaded = Settings::video_availability() != VideoAvailability::None;
    Services::post(this, [this, loaded] {
        if (loaded) {
            if (listener_.on_loaded) listener_.on_loaded(false);
        } else if (listener_.on_failed_to_load) {
            listener_.on_failed_to_load();
        }
    });
}

bool DesktopAds::is_rewarded_video_available() const {
    return initialized_ && !video_ && Settings::video_availability() != VideoAvailability::None;
}

bool DesktopAds::is_showing() const { return video_ != nullptr; }

void DesktopAds::request_advertising_identifier(std::function<void(const AdvertisingIdResult&)> on_answer) {
    if (!on_answer) return;
    Services::post(this, [cb = std::move(on_answer)] {
        AdvertisingIdResult r;
        r.error = "no advertising identifier on the desktop";
        cb(r);
    });
}

double DesktopAds::seconds_left() const { return video_ ? video_->seconds_left : 0.0; }

void DesktopAds::show_rewarded_video(const std::string& placement) {
    // Fails needs its own test because availability treats it as loaded. A show before initialize
    // or during another video also ends here, and the video already playing is left alone.
    if (!is_rewarded_video_available() || Settings::video_availability() == VideoAvailability::Fails) {
        Log::info("ads: the rewarded video failed to show");
        Services::post(this, [this] {
            if (listener_.on_show_failed) listener_.on_show_failed();
        });
        return;
    }
    video_ = std::make_shared<Video>();
    video_->seconds_left = Settings::video_seconds();
    video_->placement = placement;
    Log::info("ads: showing a rewarded video");
    // A strong pointer captured by the layer would keep the video alive after close or shutdown
    // drops it.
    std::weak_ptr<Video> weak = video_;
    overlay_id_ = add_overlay_layer(kOverlayOrder, [this, weak](Painter& p) {
        if (weak.lock()) draw_overlay(p);
    });
    Services::post(this, [this] {
        if (listener_.on_shown) listener_.on_shown();
    });
}

void DesktopAds::tick(double real_dt) {
    if (!video_) return;
    if (Engine::exists()) {
        Input& input = Engine::instance().input();
        // In the pointer's own reference pixels, so the test needs no scaling. Presses are read
        // before they are consumed below.
        const Rect close_rect = close_button_rect();
        bool close_pressed = false;
        for (const Pointer& ptr : input.pointer_list())
            if (ptr.pressed_this_frame && close_rect.contains(ptr.position)) close_pressed = true;
        // The video covers the whole screen: no press made on it, nor any key pressed while it plays
        // (Return, Escape, Space), reaches the game below.
        input.consume_pointers();
        input.consume_key_presses();
        // Returning before the countdown means that a press on the very frame the time would run
        // out still closes the video unfinished.
        if (close_pressed) {
            close(false);
            return;
        }
    }
    video_->seconds_left -= real_dt;
    // The margin absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1.4e-16, which would
    // otherwise cost another frame.
    if (video_->seconds_left <= 1e-9) close(true);
}

void DesktopAds::close(bool finished) {
    if (!video_) return;
    // Cleared before the notices are posted, so a listener may already ask for the next video from
    // on_closed.
    video_.reset();
    if (overlay_id_) remove_overlay_layer(overlay_id_);
    overlay_id_ = 0;
    Log::info(finished ? "ads: the rewarded video finished" : "ads: the rewarded video was closed early");
    Services::post(this, [this, finished] {
        if (finished && listener_.on_finished) listener_.on_finished(1.0, "reward");
        if (listener_.on_closed) listener_.on_closed(finished);
    });
    // The next video loads at once.
    post_loaded_state();
}

void DesktopAds::shutdown() {
    // The overlay list outlives engines: take the layer away (its drawing also holds the video only
    // weakly, so a layer left behind would draw nothing).
    if (overlay_id_) remove_overlay_layer(overlay_id_);
    // Zero means no layer, so the destructor can run this again after an explicit shutdown.
    overlay_id_ = 0;
    video_.reset();
}

// x runs from 1280 - 24 - 64 = 1192 to 1256, and y from 24 to 88.
Rect DesktopAds::close_button_rect() { return {kReferenceWidth - 24.f - 64.f, 24.f, 64.f, 64.f}; }

void DesktopAds::draw_overlay(Painter& p) const {
    if (!video_) return;
    const float sx = static_cast<float>(p.width()) / kReferenceWidth;
    const float sy = static_cast<float>(p.height()) / kReferenceHeight;
    // Text follows the smaller scale to fit the tighter side: at 2560x720, sx is 2 and sy is 1, so
    // the title stays 44 pixels high.
    const float s = std::min(sx, sy);
    p.set_clip(nullptr);
    p.fill_rect({0, 0, static_cast<float>(p.width()), static_cast<float>(p.height())},
                Color::rgb(12, 14, 20, 245));

    const int title_px = static_cast<int>(std::lround(44 * s));
    const std::string title = "Rewarded video";
    Vec2 tsize = p.measure_text(title, title_px, true);
    p.draw_text(title, title_px, true, {(static_cast<float>(p.width()) - tsize.x) / 2, 260 * sy},
                Color::white());

    // Rounded up, so 4.2 seconds left reads 5.
    const int secs = static_cast<int>(std::ceil(video_->seconds_left));
    const std::string count = "Reward in " + std::to_string(secs < 0 ? 0 : secs) + " s";
    const int count_px = static_cast<int>(std::lround(32 * s));
    Vec2 csize = p.measure_text(count, count_px, false);
    p.draw_text(count, count_px, false, {(static_cast<float>(p.width()) - csize.x) / 2, 340 * sy},
                Color::rgb(255, 214, 90));

    Rect r = close_button_rect();
    Rect out{r.x * sx, r.y * sy, r.w * sx, r.h * sy};
    p.fill_rect(out, Color::rgb(70, 70, 80, 255));
    const float pad = out.w * 0.3f;
    const float lw = std::max(2.f, 4 * s);
    p.draw_line({out.x + pad, out.y + pad}, {out.x + out.w - pad, out.y + out.h - pad}, lw, Color::white());
    p.draw_line({out.x + out.w - pad, out.y + pad}, {out.x + pad, out.y + out.h - pad}, lw, Color::white());
}

}  // namespace engine
