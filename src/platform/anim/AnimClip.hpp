#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/data/AssetPath.hpp"
#include "platform/data/Registry.hpp"

namespace platform {

// What an animation track drives on the Animator's own object.
// scale: [x,y,z] multiplier of the object's own scale (1 = unchanged);
// position: [x,y,z] offset added to the local position; rotation: z degrees added to the local turn;
// tint: [r,g,b,a] written to the object's Tintable (picture renderer or Image); picture: a picture
// path, swapped in at each key's time (no blending).
enum class AnimProperty { Scale, Position, Rotation, Tint, Picture };

// An animation clip: tracks of timed keys, linearly interpolated (pictures step).
struct AnimClip {
    struct Key {
        float t = 0.0f;         // seconds from the clip start
        glm::vec4 value{0.0f};  // used components depend on the property
        AssetPath picture;      // picture tracks only
    };
    struct Track {
        AnimProperty property = AnimProperty::Scale;
        std::vector<Key> keys;  // ascending t, at least one
    };

    float duration = 1.0f;  // seconds, >= 0
    bool loop = false;
    std::vector<Track> tracks;

    // The track for a property, or nullptr.
    const Track* track(AnimProperty p) const;
    // Value of a (non-picture) track at clip time t (clamped to the first and last keys).
    static glm::vec4 sample(const Track& track, float t);
    // The picture of the last key at or before t (the first key before it starts).
    static const AssetPath& samplePicture(const Track& track, float t);
    // Clip time for `elapsed` seconds in the state: wraps when looping, stops at the end otherwise.
    float clipTime(double elapsed) const;

    // Defined after the track codec below, which it needs.
    static void fields(Fields<AnimClip>& f);
};

// { "property": "scale"|"position"|"rotation"|"tint"|"picture", "keys": [ { "t": 0, "value": ... } ] }.
// "value" is [x,y,z] for scale and position, a number (or [z]) for rotation, [r,g,b,a] for tint and a
// picture path for picture. Keys must be in ascending time.
template <>
struct FieldCodec<AnimClip::Track> {
    static void load(AnimClip::Track& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path);
};

inline void AnimClip::fields(Fields<AnimClip>& f) {
    f("duration", &AnimClip::duration);
    f("loop", &AnimClip::loop);
    f("tracks", &AnimClip::tracks);
}

}  // namespace platform
