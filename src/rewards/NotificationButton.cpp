/*
 * Keeps the notification switch's state in the store and shows it with two opposite marks.
 * Reward::Click reads the same stored value before it schedules a notification for a claim.
 */
#include "rewards/NotificationButton.hpp"

#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

void NotificationButton::fields(platform::Fields<NotificationButton>& f) {
    f("Push", &NotificationButton::Push);
    f("GalkaNotif", &NotificationButton::GalkaNotif);
    f("offMark", &NotificationButton::offMark);
    f.op("OnNotif", &NotificationButton::OnNotif);
    f.op("OffNotif", &NotificationButton::OffNotif);
}

void NotificationButton::onStart() {
    // Absent (a fresh install) counts as on: every claim schedules the gift's notification.
    notifIndex = store().getInt(keys::NotifIndex, 1);
    // Any stored value other than 1 shows as off.
    if (GalkaNotif) GalkaNotif->setActive(notifIndex == 1);
    if (offMark) offMark->setActive(notifIndex != 1);
}

void NotificationButton::OnNotif() {
    notifIndex = 1;
    if (Push) Push->SendNotification();
    store().setInt(keys::NotifIndex, 1);
    if (GalkaNotif) GalkaNotif->setActive(true);
    if (offMark) offMark->setActive(false);
}

// Changes only the switch and its marks; a notification already scheduled through Push is not
// withdrawn here.
void NotificationButton::OffNotif() {
    notifIndex = 0;
    store().setInt(keys::NotifIndex, 0);
    if (GalkaNotif) GalkaNotif->setActive(false);
    if (offMark) offMark->setActive(true);
}
