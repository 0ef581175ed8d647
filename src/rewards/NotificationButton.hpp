#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"
#include "rewards/PushNotificationsComponent.hpp"

// The notification switch: on schedules a notification at once and lets each gift claim schedule
// one; off stops further ones ("NotifIndex" 1 or 0, absent counts as 1). Its check mark follows the
// switch.
class NotificationButton final : public platform::Component {
public:
    // Schedules the notifications.
    platform::Ref<PushNotificationsComponent> Push;
    // 1 on, 0 off; the stored "NotifIndex" (1 when absent) once started.
    int notifIndex = 1;
    // The switch's check mark.
    platform::Ref<platform::SceneObject> GalkaNotif;
    // The off side's mark, shown while notifications are off, so the two bells read as one switch
    // whose state shows either way; may be empty.
    platform::Ref<platform::SceneObject> offMark;

    static void fields(platform::Fields<NotificationButton>& f);

    void OnNotif();
    void OffNotif();

private:
    void onStart() override;
};
