/*
 * Counts real frame time as an engine system, creates ads that time their loading by that count,
 * and spawns the card when an ad is shown. If the card cannot be shown, the ad is finished as
 * unwatched, so its listeners still hear that it closed.
 */
#include "platform/services/HouseAdService.hpp"

#include "platform/core/Scene.hpp"
#include "platform/data/DataError.hpp"
#include "platform/log/Log.hpp"
#include "platform/services/HouseAdCard.hpp"
#include "platform/services/HouseRewardedAd.hpp"

namespace platform {

HouseAdService::HouseAdService(Engine& engine) : engine_(&engine) {
    engine.addSystem(this);
}

HouseAdService::~HouseAdService() {
    // Undoes the constructor's registration, so the engine must outlive this service.
    engine_->removeSystem(this);
}

void HouseAdService::initialize(std::function<void()> done) {
    // Nothing needs starting, so the callback runs before initialize returns.
    if (done) done();
}

std::shared_ptr<RewardedAd> HouseAdService::createRewardedAd(const std::string& unitId) {
    return std::make_shared<HouseRewardedAd>(*this, unitId);
}

void HouseAdService::showCard(const std::shared_ptr<HouseRewardedAd>& ad) {
    Scene* scene = engine_->scene();
    if (!scene) {
        ad->finish(false);
        return;
    }
    SceneObject* shown = nullptr;
    try {
        shown = &scene->spawn(engine_->loader().findTemplate("adCard"));
    } catch (const DataError& e) {
        engine_->log().error(std::string("Ad card not shown: ") + e.what());
        ad->finish(false);
        return;
    }
    HouseAdCard* control = shown->get<HouseAdCard>();
    if (!control) {
        engine_->log().error("Ad card not shown: the root of the adCard template has no HouseAdCard");
        shown->remove();
        ad->finish(false);
        return;
    }
    control->begin(ad);
}

}  // namespace platform
