#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdService.hpp"

namespace testing_support {

// A rewarded-ad service whose loads, shows, rewards and early closes the test scripts.
class FakeAdService final : public platform::AdService {
public:
    class Ad final : public platform::RewardedAd {
    public:
        Ad(FakeAdService& service, std::string unit) : unitId(std::move(unit)), service_(&service) {}
        void load(const Request&) override {
            loadRequested = true;
            if (service_->loadsSucceed && !service_->loadsLater) loaded = true;
        }
        bool isLoaded() const override { return loaded; }
        void show() override {
            if (!loaded) return;
            loaded = false;
            ++shows;
        }
        // The player watched to the end.
        void watch() {
            raiseEarned(Reward{"coins", 10});
            raiseClosed();
        }
        // The player closed the ad early.
        void closeEarly() { raiseClosed(); }

        std::string unitId;
        bool loadRequested = false;
        bool loaded = false;
        int shows = 0;

    private:
        FakeAdService* service_;
    };

    void initialize(std::function<void()> done) override {
        ++initializeCalls;
        if (done) done();
    }
    std::shared_ptr<platform::RewardedAd> createRewardedAd(const std::string& unitId) override {
        ads.push_back(std::make_shared<Ad>(*this, unitId));
        return ads.back();
    }
    Ad& last() { return *ads.back(); }

    bool loadsSucceed = true;  // false: every load fails (never loads)
    bool loadsLater = false;   // true: loads wait until the test sets `loaded`
    int initializeCalls = 0;
    std::vector<std::shared_ptr<Ad>> ads;
};

}  // namespace testing_support
