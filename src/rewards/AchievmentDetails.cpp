/*
 * Gives an entry two ways to be filled: directly through the constructor, or by name through the
 * registered fields. The constructor takes no taked argument, so that flag starts false either
 * way.
 */
#include "rewards/AchievmentDetails.hpp"

AchievmentDetails::AchievmentDetails(std::string achTitle, platform::Text* title_,
                                     platform::Text* achDescript, int id_, bool complete_,
                                     platform::Text* progress_, platform::SceneObject* progressGm_,
                                     platform::SceneObject* reward_, platform::SceneObject* iconOfReward_)
    : achievementTitle(std::move(achTitle)),
      title(title_),
      achDescription(achDescript),
      id(id_),
      complete(complete_),
      progress(progress_),
      progressGm(progressGm_),
      reward(reward_),
      iconOfReward(iconOfReward_) {}

// complete and taked are not registered here, so they are not bound by name; AchievmentManager
// works them out from the saved counters and flags.
void AchievmentDetails::fields(platform::Fields<AchievmentDetails>& f) {
    f("achievementTitle", &AchievmentDetails::achievementTitle);
    f("title", &AchievmentDetails::title);
    f("achDescription", &AchievmentDetails::achDescription);
    f("id", &AchievmentDetails::id);
    f("progress", &AchievmentDetails::progress);
    f("progressGm", &AchievmentDetails::progressGm);
    f("reward", &AchievmentDetails::reward);
    f("iconOfReward", &AchievmentDetails::iconOfReward);
}
