/*
 * Ties an Image's colour and a marker object's visibility to one stored value, compared afresh on
 * each tick.
 */
#include "state/StoredMark.hpp"

#include "platform/store/Store.hpp"
#include "platform/ui/Image.hpp"

void StoredMark::fields(platform::Fields<StoredMark>& f) {
    f("key", &StoredMark::key);
    f("text", &StoredMark::text);
    f("absentText", &StoredMark::absentText);
    f("number", &StoredMark::number);
    f("absentNumber", &StoredMark::absentNumber);
    f("onColor", &StoredMark::onColor);
    f("offColor", &StoredMark::offColor);
    f("mark", &StoredMark::mark);
}

bool StoredMark::chosen() const {
    // An unset key matches nothing, even where number equals absentNumber.
    if (key.empty()) return false;
    if (text.empty()) return store().getInt(key, absentNumber) == number;
    return store().getString(key, absentText) == text;
}

void StoredMark::frameTick() {
    const bool on = chosen();
    if (auto* image = object().get<platform::Image>()) image->color = on ? onColor : offColor;
    // Acts on a change alone, so a steady choice does not call setActive every frame.
    if (mark && mark->activeSelf() != on) mark->setActive(on);
}
