/*
 * Offers scene data two operations that each play their own clip on a shared source, or nothing
 * while myFx is unset.
 */
#include "settings/BtnFx.hpp"

void BtnFx::fields(platform::Fields<BtnFx>& f) {
    f("myFx", &BtnFx::myFx);
    f("OpenFx", &BtnFx::OpenFx);
    f("CloseFx", &BtnFx::CloseFx);
    f.op("OpenSound", &BtnFx::OpenSound);
    f.op("CloseSound", &BtnFx::CloseSound);
}

void BtnFx::OpenSound() {
    if (myFx) myFx->playOneShot(OpenFx);
}

void BtnFx::CloseSound() {
    if (myFx) myFx->playOneShot(CloseFx);
}
