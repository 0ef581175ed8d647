/*
 * Gives the registry the six rewards component types, each under a string equal to its class name;
 * renaming a class does not change its string, so the two have to be kept in step by hand.
 */
#include "rewards/RewardsComponents.hpp"

#include "rewards/AchievmentCheker.hpp"
#include "rewards/AchievmentManager.hpp"
#include "rewards/NotificationButton.hpp"
#include "rewards/PushNotificationsComponent.hpp"
#include "rewards/Reward.hpp"
#include "rewards/RewardsContainer.hpp"

void registerRewardsComponents(platform::Registry& registry) {
    registry.add<AchievmentManager>("AchievmentManager");
    registry.add<AchievmentCheker>("AchievmentCheker");
    registry.add<RewardsContainer>("RewardsContainer");
    registry.add<Reward>("Reward");
    registry.add<PushNotificationsComponent>("PushNotificationsComponent");
    registry.add<NotificationButton>("NotificationButton");
}
