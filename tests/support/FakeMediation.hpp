#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/services/MediationService.hpp"

namespace testing_support {

// A mediation service whose availability the test sets; a show waits for finish(watched).
class FakeMediation final : public platform::MediationService {
public:
    void initialize(const std::string& key, const std::vector<Format>& f) override {
        appKey = key;
        formats = f;
    }
    bool isRewardedVideoAvailable() const override { return available; }
    void showRewardedVideo(std::function<void(bool)> done) override {
        ++showRequests;
        if (!available) {
            if (done) done(false);
            return;
        }
        pending = std::move(done);
    }
    // The video shown ends, watched to the end or not.
    void finish(bool watched) {
        auto done = std::move(pending);
        pending = nullptr;
        if (done) done(watched);
    }

    std::string appKey;
    std::vector<Format> formats;
    bool available = false;
    int showRequests = 0;
    std::function<void(bool)> pending;
};

}  // namespace testing_support
