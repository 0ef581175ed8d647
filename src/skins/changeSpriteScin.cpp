/*
 * Turns the stored skin number into two pictures through a table of member pointers. The table
 * says which fields to read, not which pictures to show, so one constant table serves every
 * instance while each supplies the asset paths its scene set. Row order is the skin number: slot N
 * of the shop stores N - 1, and moving a row would dress characters in the wrong skin.
 */
#include "skins/changeSpriteScin.hpp"

#include <array>
#include <utility>

#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

namespace {
using Picture = platform::AssetPath changeSpriteScin::*;
using C = changeSpriteScin;

// Face and body of each skin number.
constexpr std::array<std::pair<Picture, Picture>, 12> kSkins = {{
    {&C::BrunkFace, &C::BrunkBody},
    {&C::IceFace, &C::IceBody},
    {&C::OchkiFace, &C::OchkiBody},
    {&C::ZombiFace, &C::ZombiBody},
    {&C::NinjaFace, &C::NinjaBody},
    {&C::SwordmanFace, &C::SwordmanBody},
    {&C::KingFace, &C::KingBody},
    {&C::BatmanFace, &C::BatmanBody},
    {&C::AmericaFace, &C::AmericaBody},
    {&C::KnopkaFace, &C::KnopkaBody},
    {&C::SpaceFace, &C::SpaceBody},
    {&C::MaskFace, &C::MaskBody},
}};
}  // namespace

void changeSpriteScin::fields(platform::Fields<changeSpriteScin>& f) {
    f("BrunkFace", &C::BrunkFace);
    f("BrunkBody", &C::BrunkBody);
    f("IceFace", &C::IceFace);
    f("IceBody", &C::IceBody);
    f("OchkiFace", &C::OchkiFace);
    f("OchkiBody", &C::OchkiBody);
    f("ZombiFace", &C::ZombiFace);
    f("ZombiBody", &C::ZombiBody);
    f("NinjaFace", &C::NinjaFace);
    f("NinjaBody", &C::NinjaBody);
    f("SwordmanFace", &C::SwordmanFace);
    f("SwordmanBody", &C::SwordmanBody);
    f("KingFace", &C::KingFace);
    f("KingBody", &C::KingBody);
    f("BatmanFace", &C::BatmanFace);
    f("BatmanBody", &C::BatmanBody);
    f("AmericaFace", &C::AmericaFace);
    f("AmericaBody", &C::AmericaBody);
    f("KnopkaFace", &C::KnopkaFace);
    f("KnopkaBody", &C::KnopkaBody);
    f("SpaceFace", &C::SpaceFace);
    f("SpaceBody", &C::SpaceBody);
    f("MaskFace", &C::MaskFace);
    f("MaskBody", &C::MaskBody);
    f("srFace", &C::srFace);
    f("srBody", &C::srBody);
}

void changeSpriteScin::frameTick() {
    // Read again on each tick, so a new choice shows without any message from the shop.
    const int skin = store().getInt(keys::SkinId);
    // Any other number keeps the pictures the character already wears.
    if (skin < 0 || skin >= static_cast<int>(kSkins.size())) return;
    // Number 6, stored by slot 7, picks the KingFace and KingBody fields, which `this->*` then
    // reads from this instance.
    const auto& [face, body] = kSkins[static_cast<size_t>(skin)];
    if (srFace) srFace->picture = this->*face;
    if (srBody) srBody->picture = this->*body;
}
