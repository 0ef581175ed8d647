#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/services/AdSettings.hpp"
#include "platform/services/RewardedAd.hpp"
#include "platform/ui/Button.hpp"

// What the three rewarded-ad placements share: each time its object is shown it asks the service
// for a fresh ad and loads it; ShowAd shows it once loaded; the reward follows the service's
// earned-reward event. Its button is greyed out while no ad is ready (ads off, loading, or spent).
class RewardedPlacement : public platform::Component {
public:
    // This placement's ad unit identifier, from the deployment settings.
    std::string RewardedUnitId;
    // The ad loading or loaded for this placement.
    std::shared_ptr<platform::RewardedAd> rewardedAd;
    // The button that shows the ad; empty: the button of the own object.
    platform::Ref<platform::Button> button;

    // Shows the ad if it has loaded; otherwise nothing.
    void ShowAd();
    // The service's earned-reward event: grants this placement's reward.
    virtual void HandleUserEarnedReward(platform::RewardedAd& sender,
                                        const platform::RewardedAd::Reward& reward) = 0;

protected:
    template <class T>
    static void placementFields(platform::Fields<T>& f) {
        f("button", static_cast<platform::Ref<platform::Button> T::*>(&T::button));
        f.op("ShowAd", static_cast<void (T::*)()>(&T::ShowAd));
    }
    // The placement's identifier among the settings.
    virtual std::string unitIdFrom(const platform::AdSettings& settings) const = 0;
    // Before showing: counters reload from their keys.
    virtual void beforeShow() {}

    void onCreate() override;
    void onShow() override;
    void frameTick() override;

private:
    void prepare();
};
