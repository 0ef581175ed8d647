/*
 * Each frame the carousel's scroll_pos is turned into an index, and the text there is activated
 * while the others are deactivated.
 */
#include "menus/StageMenuTexts.hpp"

#include "platform/core/SceneObject.hpp"

void StageMenuTexts::fields(platform::Fields<StageMenuTexts>& f) {
    f("SkinID", &StageMenuTexts::SkinID);
    f("Texts", &StageMenuTexts::Texts);
}

int StageMenuTexts::entryFor(float p) {
    // Rows in order, bounds strict; the first row that holds wins (rows 3-4 and 5-6 overlap).
    if (-0.13f < p && p < 0.13f) return 0;
    if (0.13f < p && p < 0.35f) return 1;
    if (0.35f < p && p < 0.5f) return 2;
    if (0.45f < p && p < 0.65f) return 3;
    if (0.75f < p && p < 0.9f) return 4;
    if (p > 0.86f) return 5;
    return -1;
}

void StageMenuTexts::frameTick() {
    if (!SkinID) return;
    const int shown = entryFor(SkinID->scroll_pos);
    // Between the bands, as at 0.7 or exactly 0.13, the texts stay as an earlier frame left them.
    if (shown < 0) return;
    for (size_t i = 0; i < Texts.size(); ++i)
        if (Texts[i]) Texts[i]->setActive(static_cast<int>(i) == shown);
}
