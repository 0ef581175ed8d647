#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/AssetPath.hpp"
#include "platform/data/Registry.hpp"
#include "platform/render/SpriteRenderer.hpp"

// Dresses a character drawn in two pieces in the chosen skin: on every frame tick it reads "SkinId"
// and puts that skin's face and body pictures on the two renderers.
class changeSpriteScin final : public platform::Component {
public:
    // Face and body pictures of the twelve skins, in skin-number order.
    platform::AssetPath BrunkFace, BrunkBody, IceFace, IceBody, OchkiFace, OchkiBody, ZombiFace, ZombiBody,
        NinjaFace, NinjaBody, SwordmanFace, SwordmanBody, KingFace, KingBody, BatmanFace, BatmanBody,
        AmericaFace, AmericaBody, KnopkaFace, KnopkaBody, SpaceFace, SpaceBody, MaskFace, MaskBody;
    // Draws the face.
    platform::Ref<platform::SpriteRenderer> srFace;
    // Draws the body.
    platform::Ref<platform::SpriteRenderer> srBody;

    // Lists the scene-set fields.
    static void fields(platform::Fields<changeSpriteScin>& f);

private:
    void frameTick() override;
};
