/*
 * Runs a timed coin gift: a button that pays, then stays disabled while a countdown runs. onStart
 * loads the last claim time and finds the button and the countdown text. frameTick works only
 * while the button is disabled, redrawing the countdown until isReady lets it enable the button
 * again. Click stores a new claim time and disables the button, which sets frameTick counting once
 * more.
 */
#include "rewards/Reward.hpp"

#include <charconv>
#include <cstdio>
#include <string>

#include "platform/core/SceneObject.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"
#include "settings/CodeTexts.hpp"
#include "state/Keys.hpp"
#include "state/MoneyText.hpp"
#include "state/Saturating.hpp"

namespace {
constexpr int kGift = 1000;
const char* const kReady = "Ready!";
const char* const kUnits = "gift countdown";  // the context of the units in lang/*.po

// A whole unsigned decimal number and nothing else; anything else is 0 (the gift is ready).
uint64_t parseTicks(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    // Checking the end rejects partial numbers: "12x" parses as 12 but stops before the x, so the
    // result is 0. A number too large for 64 bits sets ec and also gives 0.
    return ec == std::errc() && at == end && !text.empty() ? value : 0;
}
}  // namespace

// Static, so the count is shared by all instances; onStart reloads it from the store.
int Reward::picked = 0;

void Reward::fields(platform::Fields<Reward>& f) {
    f("msToWait", &Reward::msToWait);
    f("push", &Reward::push);
    f.op("Click", &Reward::Click);
}

void Reward::onStart() {
    RewardButton.reset(object().get<platform::Button>());
    lastOpen = parseTicks(store().getString(keys::lastOpen));
    picked = store().getInt(keys::CheckedReward);
    Timer.reset(nullptr);
    // The first child with a Text in its subtree supplies the timer. If none has one, Timer stays
    // empty and the countdown is simply not drawn.
    for (const auto& child : object().children())
        if (auto* t = child->getInChildren<platform::Text>()) {
            Timer.reset(t);
            break;
        }
    if (!isReady() && RewardButton) RewardButton->setInteractable(false);
}

float Reward::secondsLeft() const {
    // Unsigned on purpose: a clock set back before the last claim makes the gift ready at once.
    const uint64_t elapsedMs = (services().get<platform::Clock>().now() - lastOpen) / 10'000u;
    // Milliseconds in, seconds out: a wait of 10,800,000 with 3,600,000 elapsed leaves 7200.
    return (msToWait - static_cast<float>(elapsedMs)) / 1000.0f;
}

// Also writes the ready text when the wait is over, so it is more than a query. Exactly 0 seconds
// left still counts as waiting.
bool Reward::isReady() {
    if (secondsLeft() < 0.0f) {
        if (Timer) Timer->text = kReady;
        return true;
    }
    return false;
}

std::string Reward::countdownText(float s, const Units& units) {
    const int whole = static_cast<int>(s);
    const int h = whole / 3600;
    // For 7384.6 seconds, h is 2 and r is 184, which prints as "2h 03m 04s " with English units.
    const int r = static_cast<int>(s - static_cast<float>(h) * 3600.0f);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d%s %02d%s %02d%s ", h, units.hours.c_str(), r / 60,
                  units.minutes.c_str(), r % 60, units.seconds.c_str());
    return buf;
}

void Reward::frameTick() {
    if (!RewardButton || RewardButton->interactable) return;
    if (isReady()) {
        RewardButton->setInteractable(true);
        if (Timer) Timer->text = kReady;
        return;
    }
    if (Timer)
        Timer->text = countdownText(secondsLeft(),
                                    {CodeTexts::get(*this, "h", kUnits), CodeTexts::get(*this, "m", kUnits),
                                     CodeTexts::get(*this, "s", kUnits)});
}

void Reward::Click() {
    lastOpen = services().get<platform::Clock>().now();
    store().setString(keys::lastOpen, std::to_string(lastOpen));
    if (RewardButton) RewardButton->setInteractable(false);
    MoneyText::Coin = saturatingAdd(MoneyText::Coin, kGift);
    store().setInt(keys::coins, MoneyText::Coin);
    // Only while the player wants notifications (on until switched off); a claim with them
    // switched off schedules none.
    if (push && store().getInt(keys::NotifIndex, 1) == 1) push->SendNotification();
    picked = saturatingAdd(picked, 1);
    store().setInt(keys::CheckedReward, picked);
}
