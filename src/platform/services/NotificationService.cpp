/*
 * Supplies one shared notification service that drops channels and notifications alike, so callers
 * can use it without checking that one exists.
 */
#include "platform/services/NotificationService.hpp"

namespace platform {

namespace {
class NullNotifications final : public NotificationService {
public:
    void registerChannel(const NotificationChannel&) override {}
    void send(const Notification&, const std::string&) override {}
};
}  // namespace

NotificationService& NotificationService::null() {
    static NullNotifications service;
    return service;
}

}  // namespace platform
