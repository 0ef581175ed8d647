#pragma once
#include <string>

namespace platform {

// A channel that notifications are posted on; the system's settings list it by name.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // none 0, low 2, default 3, high 4
    bool bypassDoNotDisturb = false;
    bool showBadge = false;
    bool lights = false;
    bool vibration = false;
    int lockScreenVisibility = 0;  // 0 private
};

}  // namespace platform
