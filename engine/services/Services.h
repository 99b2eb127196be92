#pragma once
#include <functional>
#include <memory>

#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "engine/services/ShareSheet.h"
#include "engine/services/SocialService.h"

namespace engine {

class FakeAnalytics;
class FakeSocial;
class FakeAds;
class FakeAttribution;
class FakeShareSheet;

// The recording fakes installed by Services::install_fakes.
struct FakeServices {
    FakeAnalytics* analytics = nullptr;
    FakeSocial* social = nullptr;
    FakeAds* ads = nullptr;
    FakeAttribution* attribution = nullptr;
    FakeShareSheet* share_sheet = nullptr;
};

// The registry of the phone SDK stand-ins, and the queue that brings their notices to the main thread:
// a service posts a notice, and the services subsystem runs it at the start of the next frame (after
// input, before the game's updates). Until something is installed the desktop implementations serve.
class Services {
public:
    static AnalyticsService& analytics();
    static SocialService& social();
    static AdService& ads();
    static AttributionService& attribution();
    static ShareSheet& share_sheet();

    // The desktop implementations, fresh (install_modules calls this for each engine).
    static void install_desktop();
    // Recording fakes for tests, fresh; also reachable through fakes().
    static FakeServices install_fakes();
    // The installed fakes; null members when the desktop implementations serve.
    static FakeServices fakes();

    static void set_analytics(std::unique_ptr<AnalyticsService> s);
    static void set_social(std::unique_ptr<SocialService> s);
    static void set_ads(std::unique_ptr<AdService> s);
    static void set_attribution(std::unique_ptr<AttributionService> s);
    static void set_share_sheet(std::unique_ptr<ShareSheet> s);

    // Queues a notice of a service; it runs on the main thread at the next dispatch. A notice of a
    // service that is replaced before then is dropped.
    static void post(const PlatformService* from, std::function<void()> notice);
    static size_t pending_notices();
    // One frame: ticks every service with the real seconds of the frame, then runs the notices queued
    // so far (a notice posted while they run waits for the next frame).
    static void dispatch(double real_dt);
    // The engine is going away: every service lets go of it, queued notices are dropped, and the
    // desktop implementations serve again.
    static void shutdown();
};

}  // namespace engine
