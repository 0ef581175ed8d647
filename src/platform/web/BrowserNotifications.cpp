#include "platform/web/BrowserNotifications.hpp"

#include <emscripten.h>

#include <algorithm>

#include "platform/log/Log.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/LocalTime.hpp"

namespace platform {

namespace {
// The page's own timer shows it, if the player allows notifications (asked once, the first time
// one is scheduled; a browser asks only after a gesture, and a schedule always follows a tap). The
// body is JavaScript, which clang-format would split apart.
// clang-format off
EM_JS(void, scheduleInPage, (const char* channel, const char* title, const char* text, double delayMs), {
    if (typeof Notification == 'undefined') return;
    var c = UTF8ToString(channel);
    var t = UTF8ToString(title);
    var body = UTF8ToString(text);
    if (Notification.permission == 'default') Notification.requestPermission();
    // One pending notification a channel: a new one replaces the one still to come.
    Module.notificationTimers = Module.notificationTimers || {};
    if (Module.notificationTimers[c] !== undefined) clearTimeout(Module.notificationTimers[c]);
    // Timers hold at most 2^31-1 ms (24.8 days); later ones are past any gift's wait.
    Module.notificationTimers[c] = setTimeout(
        function() {
            if (Notification.permission != 'granted') return;
            try {
                new Notification(t, {body : body, icon : 'icons/orbit-hop-256.png'});
            } catch (e) {
                console.warn('Notification not shown: ' + e.message);
            }
        },
        Math.min(Math.max(delayMs, 0), 2147483647));
});
}  // namespace

void BrowserNotifications::registerChannel(const NotificationChannel& channel) {
    if (std::find(channels_.begin(), channels_.end(), channel.id) == channels_.end())
        channels_.push_back(channel.id);
}

void BrowserNotifications::send(const Notification& n, const std::string& channelId) {
    record_.replace(channelId, n);
    const uint64_t now = clock_->now();
    const double delayMs =
        n.fireTime > now ? static_cast<double>(n.fireTime - now) / LocalTime::ticksPerMillisecond : 0.0;
    scheduleInPage(channelId.c_str(), n.title.c_str(), n.text.c_str(), delayMs);
    log_->info("Notification \"" + n.title + "\" on \"" + channelId + "\" set for " +
               LocalTime::toIso(n.fireTime) + " while the page is open");
}

}  // namespace platform
