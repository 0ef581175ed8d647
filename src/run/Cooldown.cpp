#include "run/Cooldown.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasMetrics.hpp"
#include "platform/ui/RectTransform.hpp"
#include "run/InvokeStart.hpp"

void Cooldown::fields(platform::Fields<Cooldown>& f) {
    f("pages", &Cooldown::pages);
    f("rebirth", &Cooldown::rebirth);
    f("cooldown", &Cooldown::cooldown);
    f("restart", &Cooldown::restart);
    f.op("Fill", &Cooldown::Fill);
    f.op("Decline", &Cooldown::Decline);
    f.op("QuickRestart", &Cooldown::QuickRestart);
}

void Cooldown::onStart() {
    isCooldown = true;
}

void Cooldown::onShow() {
    shownFor_ = 0.0f;
    // Shown again for a second death: the offer must not flash up for a frame (and take a tap)
    // just because this object ticks before the one that showed it.
    if (started() && (!isCooldown || revived || declined)) showFinalPage();
}

void Cooldown::showFinalPage() {
    if (pages[0]) pages[0]->setActive(false);
    if (pages[1]) pages[1]->setActive(true);
}

float Cooldown::ratePerSecond() const {
    const float length = cooldown - 0.5f;
    return length > 0.0f ? 1.0f / length : 0.0f;
}

bool Cooldown::onOfferButton() const {
    if (!pages[0]) return false;
    std::vector<const platform::SceneObject*> open{pages[0].get()};
    while (!open.empty()) {
        const platform::SceneObject* o = open.back();
        open.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (o->get<platform::Button>())
            if (const auto* rt = o->get<platform::RectTransform>()) {
                // Taps come in reference points; the canvas is wider or taller than that.
                glm::vec2 at = input().pointerPosition();
                if (const auto* canvas = rt->canvas())
                    at += (canvas->size - platform::CanvasMetrics::reference) * 0.5f;
                if (rt->drawnRect().contains(at)) return true;
            }
        for (const auto& child : o->children()) open.push_back(child.get());
    }
    return false;
}

void Cooldown::playerInput() {
    shownFor_ += time().unscaledDeltaTime;
    if (shownFor_ < kKeyGuard) return;
    auto& in = input();
    const bool key = in.keyDown(platform::Key::Space) || in.keyDown(platform::Key::Return);
    const bool offering = pages[0] && pages[0]->activeInHierarchy();
    if (offering) {
        // A tap a button took is no longer down here; one on a greyed-out button still is.
        const bool tapBeside = in.pointerDown() && !onOfferButton();
        const bool back = in.keyDown(platform::Key::Escape);
        if (!key && !tapBeside && !back) return;
        // The key that declines must not also restart, jump or go back.
        in.consumeKeyDown(platform::Key::Space);
        in.consumeKeyDown(platform::Key::Return);
        in.consumeKeyDown(platform::Key::Escape);
        in.consumePointerDown();
        Decline();
    } else if (key && restart && restart->clickable()) {
        in.consumeKeyDown(platform::Key::Space);
        in.consumeKeyDown(platform::Key::Return);
        restart->click();
    }
}

void Cooldown::QuickRestart() {
    InvokeStart::quickStartScene = scene().index();
}

void Cooldown::Decline() {
    declined = true;
    showFinalPage();
}

void Cooldown::frameTick() {
    playerInput();
    if (isCooldown) {
        bool ranOut = false;
        if (auto* ring = rebirth.get()) {
            // A length of 0.5 s or less leaves nothing to count: the ring is empty at once,
            // instead of dividing by zero and sticking on a NaN fill.
            const float rate = ratePerSecond();
            if (rate > 0.0f) ring->fillAmount += time().deltaTime * -rate;
            if (rate == 0.0f || ring->fillAmount <= 0.0f) {
                ring->fillAmount = 1.0f;
                isCooldown = false;
                ranOut = true;
            }
        }
        if (!ranOut && !revived && !declined) return;
    }
    showFinalPage();
}

void Cooldown::Fill() {
    if (auto* ring = rebirth.get()) ring->fillAmount -= ratePerSecond();
}
