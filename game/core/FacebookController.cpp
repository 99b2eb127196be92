#include "game/core/FacebookController.h"

#include <deque>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/services/Services.h"
#include "game/core/helper.h"
#include "game/core/pref_keys.h"

namespace game {

std::string FacebookController::ADVERTISING_IDENTIFIER;
std::string FacebookController::VENDOR_IDENTIFIER;
int FacebookController::userGroup1 = 1;
int FacebookController::userGroup2 = 0;
int FacebookController::userGroup3 = 0;

namespace {

struct WaitingEvent {
    std::string name;
    FacebookController::Parameters parameters;
};

// Events sent before the SDK was ready, oldest first. One queue for the whole process, so an event sent
// before any controller exists is kept too; one routine on Instance serves it.
std::deque<WaitingEvent>& waiting_events() {
    static std::deque<WaitingEvent> q;
    return q;
}

engine::RoutineHandle& queue_routine() {
    static engine::RoutineHandle h;
    return h;
}

bool sdk_ready() { return engine::Services::social().is_initialized(); }

}  // namespace

std::size_t FacebookController::pending_events() { return waiting_events().size(); }

void FacebookController::reset_statics() {
    waiting_events().clear();
    queue_routine() = engine::RoutineHandle();
    Instance.reset();
    ADVERTISING_IDENTIFIER.clear();
    VENDOR_IDENTIFIER.clear();
    userGroup1 = 1;
    userGroup2 = 0;
    userGroup3 = 0;
}

// ---- app events ----

void FacebookController::sendEvent(const std::string& name, const Parameters& parameters,
                                   const std::optional<Parameters>& extra) {
    Parameters to_send = parameters;
    if (extra) {
        for (const auto& e : *extra) {
            for (const auto& p : parameters) {
                if (p.key == e.key) {
                    engine::Log::error("FacebookController.sendEvent " + name + ": the key \"" + e.key +
                                       "\" is given twice");
                    return;
                }
            }
            to_send.push_back(e);
        }
    }

    // Events wait while the SDK is not ready, and also while earlier ones still wait, so that they reach
    // the SDK in the order they were sent.
    if (!sdk_ready() || !waiting_events().empty()) {
        waiting_events().push_back({name, std::move(to_send)});
        ensure_queue_served();
        return;
    }
    send_now(name, to_send);
}

void FacebookController::send_now(const std::string& name, const Parameters& parameters) {
    engine::Services::social().log_app_event(name, parameters);
    std::string line = "____________" + name;
    for (const auto& p : parameters) line += ":" + p.key + "_" + p.value_text();
    engine::Log::info(line);
}

void FacebookController::ensure_queue_served() {
    if (waiting_events().empty()) return;
    FacebookController* self = Instance.get();
    if (!self || !self->is_active_and_enabled()) return;  // the controller starts it when it wakes
    if (queue_routine().running()) return;
    queue_routine() = self->start_routine(self->sendEventDeferred());
}

engine::Routine FacebookController::sendEventDeferred() {
    co_await engine::wait_until([] { return sdk_ready(); });
    // Events sent while these go out join the end of the queue and are sent in this same pass.
    while (!waiting_events().empty()) {
        WaitingEvent e = std::move(waiting_events().front());
        waiting_events().pop_front();
        send_now(e.name, e.parameters);
    }
}

void FacebookController::trackAdView(const std::string& ad_type) {
    engine::Services::attribution().track_ad_view(ad_type);
    engine::Log::info(std::string("***SendEvent ") + engine::AttributionService::kAdViewEvent + " " +
                      engine::AttributionService::kAdTypeParameter + "=>" + ad_type);
}

// ---- lifecycle ----

void FacebookController::activate_sdk() {
    engine::SocialService& social = engine::Services::social();
    if (social.is_initialized()) {
        social.activate_app();
    } else {
        social.init([] { engine::Services::social().activate_app(); }, [](bool /*game_shown*/) {});
    }
}

void FacebookController::awake() {
    activate_sdk();
    if (!take_instance()) return;
    queue_routine() = engine::RoutineHandle();  // a routine of an earlier controller went with it
    engine::dont_destroy_on_load(game_object());
    draw_cohorts();
    // Events sent before this controller existed.
    ensure_queue_served();
}

void FacebookController::draw_cohorts() {
    static const std::pair<prefs::key<int>, int> kCohorts[] = {
        {prefs::test1_cohort, 4}, {prefs::test2_cohort, 2}, {prefs::test3_cohort, 2}};
    for (const auto& [key, n] : kCohorts) {
        if (prefs::has(key)) continue;
        const int value = engine::Random::range(0, n);
        prefs::set(key, value);
        sendEvent(std::string(key.name) + std::to_string(value));
    }
    userGroup1 = prefs::get(prefs::test1_cohort);
    userGroup2 = prefs::get(prefs::test2_cohort);
    userGroup3 = prefs::get(prefs::test3_cohort);
    // The groups in force; the draws above are only reported.
    userGroup1 = 1;
    userGroup2 = 0;
    userGroup3 = 0;
}

void FacebookController::start() {
    // The desktop has no advertising identifier: the platform's answer comes back empty, a frame later,
    // like an asynchronous one. The identifier goes to the log only in editor mode.
    ADVERTISING_IDENTIFIER.clear();
    start_routine([]() -> engine::Routine {
        co_await engine::next_frame();
        const std::string id;
        const bool tracking_enabled = false;
        const std::string error = "no advertising identifier on this platform";
        helper::LOG_EDITOR("advertisingId " + id + " " + (tracking_enabled ? "True" : "False") + " " + error);
        ADVERTISING_IDENTIFIER = id;
    }());
    VENDOR_IDENTIFIER = engine::Application::device_unique_identifier();

    // The second attribution SDK. Its token is a build secret and never logged.
    engine::Log::info("start attribution sdk");
    engine::AttributionConfig config;
    config.app_token = engine::Settings::attribution_token();
    config.production = true;
    config.allow_suppress_log_level = true;
    config.verbose_log = true;
    config.send_in_background = true;
    engine::GameObject::create("AttributionSdk");
    engine::Services::attribution().start(config);
}

void FacebookController::on_application_pause(bool paused) {
    if (!paused) activate_sdk();
}

void FacebookController::on_destroy() {
    if (Instance.get() == this) {
        Instance.reset();
        queue_routine() = engine::RoutineHandle();
    }
}

}  // namespace game
