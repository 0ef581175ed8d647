/*
 * Appends each registered channel and each sent notification to public lists in call order, so a
 * test can read back what was asked for; a send is recorded even if its channel was never
 * registered.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/services/NotificationService.hpp"

namespace testing_support {

// Records the channels registered and the notifications sent; schedules nothing.
class FakeNotifications final : public platform::NotificationService {
public:
    struct Sent {
        platform::Notification notification;
        std::string channel;
    };
    void registerChannel(const platform::NotificationChannel& channel) override {
        channels.push_back(channel);
    }
    void send(const platform::Notification& n, const std::string& channelId) override {
        sent.push_back({n, channelId});
    }

    std::vector<platform::NotificationChannel> channels;
    std::vector<Sent> sent;
};

}  // namespace testing_support
