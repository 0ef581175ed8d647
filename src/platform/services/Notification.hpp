#pragma once
#include <cstdint>
#include <string>

namespace platform {

// One local notification as the game asks for it.
struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;  // icon names, looked up by the notification service
    std::string largeIcon;
    uint64_t fireTime = 0;  // LocalTime ticks
};

}  // namespace platform
