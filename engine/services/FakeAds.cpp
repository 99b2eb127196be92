#include "engine/services/FakeAds.h"

#include "engine/services/Services.h"

namespace engine {

// Being initialised is read from this list, so even an empty key counts.
void FakeAds::initialize(const std::string& app_key) { initialized_with.push_back(app_key); }

void FakeAds::set_rewarded_video_listener(RewardedVideoListener listener) {
    ++listener_sets;
    listener_ = std::move(listener);
}

void FakeAds::show_rewarded_video(const std::string& placement) {
    // Recorded before the checks, so failed shows are listed too.
    shows.push_back(placement);
    if (!is_rewarded_video_available() || on_show == ShowOutcome::Fail) {
        play_show_failed();
        return;
    }
    showing_ = true;
    switch (on_show) {
        case ShowOutcome::Manual:
            break;
        case ShowOutcome::Finish:
            play_shown();
            play_finished();
            play_closed(true);
            break;
        case ShowOutcome::CloseEarly:
            play_shown();
            play_closed(false);
            break;
        // Already handled above; listed so that the switch names every outcome.
        case ShowOutcome::Fail:
            break;
    }
}

void FakeAds::request_advertising_identifier(std::function<void(const AdvertisingIdResult&)> on_answer) {
    ++advertising_id_requests;
    // Copied now, so changing the script later does not affect a request already made.
    AdvertisingIdResult answer = advertising_id;
    Services::post(this, [answer, cb = std::move(on_answer)] {
        if (cb) cb(answer);
    });
}

void FakeAds::play_loaded(bool is_precache) {
    Services::post(this, [this, is_precache] {
        if (listener_.on_loaded) listener_.on_loaded(is_precache);
    });
}
void FakeAds::play_failed_to_load() {
    Services::post(this, [this] {
        if (listener_.on_failed_to_load) listener_.on_failed_to_load();
    });
}
void FakeAds::play_show_failed() {
    Services::post(this, [this] {
        if (listener_.on_show_failed) listener_.on_show_failed();
    });
}
void FakeAds::play_shown() {
    Services::post(this, [this] {
        if (listener_.on_shown) listener_.on_shown();
    });
}
void FakeAds::play_finished(double amount, const std::string& name) {
    Services::post(this, [this, amount, name] {
        if (listener_.on_finished) listener_.on_finished(amount, name);
    });
}
void FakeAds::play_closed(bool finished) {
    Services::post(this, [this, finished] {
        // Cleared when the notice runs, not when play_closed is called: until then is_showing()
        // stays true and another show fails.
        showing_ = false;
        if (listener_.on_closed) listener_.on_closed(finished);
    });
}
void FakeAds::play_expired() {
    Services::post(this, [this] {
        if (listener_.on_expired) listener_.on_expired();
    });
}
void FakeAds::play_clicked() {
    Services::post(this, [this] {
        if (listener_.on_clicked) listener_.on_clicked();
    });
}

}  // namespace engine
