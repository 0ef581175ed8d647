/*
 * Sets up the clock, purchases, notifications and ads in the engine's service table, and prints
 * pending notifications for a run that only lists them. The clock goes in first because the
 * notification services read it back from the table. Ads come last, since bad ad settings end the
 * set-up early. The listing needs no engine: it reads the record file directly.
 */
#include "app/AppServices.hpp"

#include <cstdio>
#include <memory>

#include "app/Target.hpp"
#include "platform/log/Log.hpp"
#include "platform/services/AdSettings.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/DesktopPurchaseService.hpp"
#include "platform/services/HouseAdService.hpp"
#include "platform/services/HouseMediation.hpp"
#include "platform/services/LocalTime.hpp"
#include "platform/services/NotificationRecord.hpp"
#include "platform/services/RecordingNotifications.hpp"
#include "platform/services/SteppedClock.hpp"
#include "platform/services/SystemClock.hpp"

namespace app {

void registerServices(platform::Engine& engine, const Options& o, const std::filesystem::path& dataDir,
                      Target& target) {
    auto& services = engine.services();
    services.set<platform::PurchaseService>(std::make_unique<platform::DesktopPurchaseService>(engine));
    if (o.headless) {
        // Headless time is game time: the same script reads the same clock on every run.
        auto clock = std::make_unique<platform::SteppedClock>(o.now ? *o.now : platform::LocalTime::now());
        // Attached while the local pointer still owns the clock; the move into the table leaves it
        // null.
        clock->attach(engine);
        services.set<platform::Clock>(std::move(clock));
    } else {
        services.set<platform::Clock>(o.now ? std::make_unique<platform::SystemClock>(*o.now)
                                            : std::make_unique<platform::SystemClock>());
    }

    // The callback looks the clock up at each call, so the record follows running time; it holds
    // the table by reference and must not outlive the engine.
    platform::NotificationRecord record(platform::NotificationRecord::fileIn(dataDir), engine.log(),
                                        [&services] { return services.get<platform::Clock>().now(); });
    // A headless run with systemNotifications set also takes the target's service.
    if (o.headless && !o.systemNotifications)
        services.set<platform::NotificationService>(
            std::make_unique<platform::RecordingNotifications>(std::move(record), engine.log()));
    else
        services.set<platform::NotificationService>(target.notifications(
            std::move(record), engine.log(), engine.config().contentDir / "assets" / "icons",
            services.get<platform::Clock>()));

    // Crystal packs: a confirmation card stands in for a store that charges.
    services.set<platform::PurchaseService>(std::make_unique<platform::DesktopPurchaseService>(engine));

    std::string error;
    auto settings = platform::AdSettings::load(engine.content(), error);
    // Returning here leaves AdSettings, AdService and MediationService unset; the services above
    // stay registered.
    if (!settings) {
        engine.log().error("Ads off: " + error);
        return;
    }
    services.set<platform::AdSettings>(std::make_unique<platform::AdSettings>(std::move(*settings)));
    auto ads = std::make_unique<platform::HouseAdService>(engine);
    // Mediation is built on the ad service, so it is made before that pointer is moved; the move
    // changes the owner, not the object's address.
    auto mediation = std::make_unique<platform::HouseMediation>(*ads);
    services.set<platform::AdService>(std::move(ads));
    services.set<platform::MediationService>(std::move(mediation));
}

int listNotifications(const Options& o, const std::filesystem::path& dataDir) {
    platform::Log log;
    log.setEcho(!o.quiet);
    log.setVerbose(o.verbose);
    const uint64_t now = o.now ? *o.now : platform::LocalTime::now();
    std::vector<platform::NotificationRecord::Entry> pending;
    // Strictly later than now: with now at 1000, an entry for 1000 is dropped and one for 1001 is
    // kept.
    for (auto& e : platform::NotificationRecord(platform::NotificationRecord::fileIn(dataDir), log).read())
        if (e.notification.fireTime > now) pending.push_back(std::move(e));
    std::printf("%s\n", platform::NotificationRecord::toJson(pending).c_str());
    return 0;
}

}  // namespace app
