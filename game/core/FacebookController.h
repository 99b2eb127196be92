#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/services/SocialService.h"
#include "game/core/has_instance.h"

namespace game {

// The coarse telemetry channel for marketing: business events go to the social network's SDK as app
// events, held back until that SDK has initialised. The controller also starts the social SDK and the
// second attribution SDK, reads the device identifiers, sends the first attribution SDK's ad-view event
// and draws the three A/B cohorts once per installation. The first controller that wakes is kept across
// scene loads; a later one only pokes the SDK and removes its object.
class FacebookController : public engine::Component,
                           public has_instance<FacebookController, instance_rule::keep_first> {
    ENGINE_COMPONENT(FacebookController)
public:
    // Parameters in the order they are added; numbers go as numbers, texts as strings:
    //   FacebookController::sendEvent("CoinsBought", {{"Id", 2}});
    using Parameters = engine::AppEventParameters;

    using has_instance::Instance;
    // Empty until the platform answers.
    static std::string ADVERTISING_IDENTIFIER;
    // The device's unique identifier as the engine reports it.
    static std::string VENDOR_IDENTIFIER;
    // The A/B groups in force: 1, 0, 0 (the stored draws are reported but not used).
    static int userGroup1;
    static int userGroup2;
    static int userGroup3;

    // Sends an app event now when the SDK is initialised; otherwise (or while earlier events still wait)
    // queues it, and the one routine serving the queue sends the waiting events in order once it is.
    // A key in both parameters and extra logs an error and sends nothing.
    static void sendEvent(const std::string& name, const Parameters& parameters = {},
                          const std::optional<Parameters>& extra = std::nullopt);
    // The first attribution SDK's standard ad-view event with the ad type.
    static void trackAdView(const std::string& ad_type);

    // The routine serving the waiting events: once a frame it checks whether the SDK is initialised; the
    // first time it is, it sends every waiting event in order and ends.
    engine::Routine sendEventDeferred();

    // Number of app events waiting for the SDK.
    static std::size_t pending_events();
    // Forgets the waiting events and the cohort statics (a fresh process, for tests).
    static void reset_statics();

    void awake() override;
    void start() override;
    void on_application_pause(bool paused) override;
    void on_destroy() override;

private:
    static void activate_sdk();
    static void send_now(const std::string& name, const Parameters& parameters);
    static void ensure_queue_served();
    void draw_cohorts();
};

}  // namespace game
