/*
 * Shows the first-run panel and tip until the player closes them, remembering this in the store:
 * InfoClose writes 1 under InfoID, and onStart hides both objects when it reads that 1.
 */
#include "menus/InfoScript.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/log/Log.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

void InfoScript::fields(platform::Fields<InfoScript>& f) {
    f("Info", &InfoScript::Info);
    f("Tip", &InfoScript::Tip);
    f("TipAnim", &InfoScript::TipAnim);
    f.op("InfoClose", &InfoScript::InfoClose);
}

void InfoScript::onStart() {
    if (TipAnim) TipAnim->setBool("TipOn", true);
    currentID = store().getInt(keys::InfoID);
    if (currentID == 1) {
        if (Info) Info->setActive(false);
        if (Tip) Tip->setActive(false);
    }
}

void InfoScript::InfoClose() {
    if (TipAnim) TipAnim->setBool("TipOn", false);
    currentID = 1;
    store().setInt(keys::InfoID, currentID);
    log().debug("INFO =1");
    // Info is not hidden here, only on the next start.
    if (Tip) Tip->setActive(false);
}
