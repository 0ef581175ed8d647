/*
 * Supplies the mediation service used while none is registered: it never has a video and answers a
 * show request at once with false, so the caller isn't left waiting.
 */
#include "platform/services/MediationService.hpp"

namespace platform {

namespace {
class NullMediation final : public MediationService {
public:
    void initialize(const std::string&, const std::vector<Format>&) override {}
    bool isRewardedVideoAvailable() const override { return false; }
    void showRewardedVideo(std::function<void(bool)> done) override {
        if (done) done(false);
    }
};
}  // namespace

MediationService& MediationService::null() {
    static NullMediation service;
    return service;
}

}  // namespace platform
