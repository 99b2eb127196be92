/*
 * Keeps one slot per service kind and two lists of notices in a single registry. Getters fill an
 * empty slot with a desktop implementation, and setters retire the old service before storing the
 * new one. Services post into the queue; dispatch ticks them, moves the queue into the running
 * batch and calls each notice in posting order. Replacing a service also withdraws its notices
 * from both lists, so callbacks that capture the service do not outlive it that way.
 */
#include "engine/services/Services.h"

#include <utility>
#include <vector>

#include "engine/services/DesktopAds.h"
#include "engine/services/DesktopAnalytics.h"
#include "engine/services/DesktopAttribution.h"
#include "engine/services/DesktopShareSheet.h"
#include "engine/services/DesktopSocial.h"
#include "engine/services/FakeAds.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeAttribution.h"
#include "engine/services/FakeShareSheet.h"
#include "engine/services/FakeSocial.h"

namespace engine {

namespace {

struct Notice {
    // Only compared as an identity when notices are dropped, never dereferenced.
    const PlatformService* from;
    std::function<void()> run;
};

struct Registry {
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<SocialService> social;
    std::unique_ptr<AdService> ads;
    std::unique_ptr<AttributionService> attribution;
    std::unique_ptr<ShareSheet> share_sheet;
    FakeServices fakes;
    std::vector<Notice> queue;
    // Held here rather than as a local of dispatch, so that drop_notices can reach notices of the
    // current batch that have not run yet.
    std::vector<Notice> running;  // the batch being dispatched
};

Registry& reg() {
    static Registry r;
    return r;
}

// Queued notices are erased, but running ones are only emptied: erasing them would shift the
// indices dispatch is walking and skip a notice. A null sender matches nothing, so notices posted
// without one stay until they run or shutdown clears them.
void drop_notices(const PlatformService* from) {
    if (!from) return;
    auto& r = reg();
    std::erase_if(r.queue, [from](const Notice& n) { return n.from == from; });
    for (auto& n : r.running)
        if (n.from == from) n.run = nullptr;
}

// The old service loses its notices, then gets shutdown(), and is destroyed only by the
// assignment. A null replacement leaves the slot empty, and the next getter call creates a desktop
// service.
template <class T>
void replace(std::unique_ptr<T>& slot, std::unique_ptr<T> next) {
    if (slot) {
        drop_notices(slot.get());
        slot->shutdown();
    }
    slot = std::move(next);
}

template <class T, class D>
T& get_or_desktop(std::unique_ptr<T>& slot) {
    if (!slot) slot = std::make_unique<D>();
    return *slot;
}

}  // namespace

AnalyticsService& Services::analytics() {
    return get_or_desktop<AnalyticsService, DesktopAnalytics>(reg().analytics);
}
SocialService& Services::social() { return get_or_desktop<SocialService, DesktopSocial>(reg().social); }
AdService& Services::ads() { return get_or_desktop<AdService, DesktopAds>(reg().ads); }
AttributionService& Services::attribution() {
    return get_or_desktop<AttributionService, DesktopAttribution>(reg().attribution);
}
ShareSheet& Services::share_sheet() {
    return get_or_desktop<ShareSheet, DesktopShareSheet>(reg().share_sheet);
}

void Services::set_analytics(std::unique_ptr<AnalyticsService> s) {
    // Cleared before the replacement destroys the object it may point to; the other setters do the
    // same.
    reg().fakes.analytics = nullptr;
    replace(reg().analytics, std::move(s));
}
void Services::set_social(std::unique_ptr<SocialService> s) {
    reg().fakes.social = nullptr;
    replace(reg().social, std::move(s));
}
void Services::set_ads(std::unique_ptr<AdService> s) {
    reg().fakes.ads = nullptr;
    replace(reg().ads, std::move(s));
}
void Services::set_attribution(std::unique_ptr<AttributionService> s) {
    reg().fakes.attribution = nullptr;
    replace(reg().attribution, std::move(s));
}
void Services::set_share_sheet(std::unique_ptr<ShareSheet> s) {
    reg().fakes.share_sheet = nullptr;
    replace(reg().share_sheet, std::move(s));
}

void Services::install_desktop() {
    set_analytics(std::make_unique<DesktopAnalytics>());
    set_social(std::make_unique<DesktopSocial>());
    set_ads(std::make_unique<DesktopAds>());
    set_attribution(std::make_unique<DesktopAttribution>());
    set_share_sheet(std::make_unique<DesktopShareSheet>());
}

FakeServices Services::install_fakes() {
    FakeServices f;
    auto analytics = std::make_unique<FakeAnalytics>();
    auto social = std::make_unique<FakeSocial>();
    auto ads = std::make_unique<FakeAds>();
    auto attribution = std::make_unique<FakeAttribution>();
    auto share = std::make_unique<FakeShareSheet>();
    f.analytics = analytics.get();
    f.social = social.get();
    f.ads = ads.get();
    f.attribution = attribution.get();
    f.share_sheet = share.get();
    set_analytics(std::move(analytics));
    set_social(std::move(social));
    set_ads(std::move(ads));
    set_attribution(std::move(attribution));
    set_share_sheet(std::move(share));
    // Must follow the setters, since each of them nulls its own entry in fakes.
    reg().fakes = f;
    return f;
}

FakeServices Services::fakes() { return reg().fakes; }

void Services::post(const PlatformService* from, std::function<void()> notice) {
    // An empty function is not queued, so it does not count in pending_notices().
    if (notice) reg().queue.push_back({from, std::move(notice)});
}

size_t Services::pending_notices() { return reg().queue.size(); }

void Services::dispatch(double real_dt) {
    auto& r = reg();
    PlatformService* services[] = {r.analytics.get(), r.social.get(), r.ads.get(), r.attribution.get(),
                                   r.share_sheet.get()};
    for (PlatformService* s : services)
        if (s) s->tick(real_dt);
    if (r.queue.empty()) return;
    // The running list is empty here, so the swap leaves an empty queue for new posts. With three
    // notices queued, if the second posts another, three run now and one stays pending.
    r.running.swap(r.queue);
    // By index: a notice may post more (they go to the queue for the next frame) or drop some of these.
    for (size_t i = 0; i < r.running.size(); ++i) {
        // Moved into a local so the callable stays alive while it runs, even if it calls
        // shutdown(), which clears this list and so ends the loop.
        auto run = std::move(r.running[i].run);
        if (run) run();
    }
    r.running.clear();
}

void Services::shutdown() {
    auto& r = reg();
    // Notices go first because their callbacks may capture the services destroyed below.
    r.queue.clear();
    r.running.clear();
    PlatformService* services[] = {r.analytics.get(), r.social.get(), r.ads.get(), r.attribution.get(),
                                   r.share_sheet.get()};
    for (PlatformService* s : services)
        if (s) s->shutdown();
    r.analytics.reset();
    r.social.reset();
    r.ads.reset();
    r.attribution.reset();
    r.share_sheet.reset();
    r.fakes = {};
}

}  // namespace engine
