#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// One rewarded advertisement of an ad service: load it, ask whether it has loaded, show it once.
// Events are raised on the main thread, inside a frame.
class RewardedAd {
public:
    // What the service says was earned; the game decides its own rewards.
    struct Reward {
        std::string type;
        double amount = 0.0;
    };
    // Targeting of a load; the game always sends the default (empty) request.
    struct Request {
        std::vector<std::string> keywords;
    };
    using EarnedHandler = std::function<void(RewardedAd& sender, const Reward& reward)>;

    virtual ~RewardedAd() = default;
    // Starts loading; isLoaded() turns true once it can be shown.
    virtual void load(const Request& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows it if loaded; a shown ad is spent (isLoaded() false) and is not shown again.
    virtual void show() = 0;

    // Subscribes to the earned-reward event: the player watched to the end.
    void onUserEarnedReward(EarnedHandler handler) { earned_.push_back(std::move(handler)); }
    // Subscribes to the closing of the ad, earned or not.
    void onClosed(std::function<void()> handler) { closed_.push_back(std::move(handler)); }

protected:
    // For services: raise the events.
    void raiseEarned(const Reward& reward);
    void raiseClosed();

private:
    std::vector<EarnedHandler> earned_;
    std::vector<std::function<void()>> closed_;
};

}  // namespace platform
