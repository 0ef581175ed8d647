/*
 * Turns a clip's timed keys into values at a given moment, and reads tracks from JSON. Elapsed
 * seconds go through clipTime first, which gives the time to sample at. The sampling methods
 * search the keys front to back and count on ascending times, which the loader enforces by failing
 * on the first key out of order.
 */
#include "platform/anim/AnimClip.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

namespace platform {

// The first track with the property wins, so a second one for it has no effect through here.
const AnimClip::Track* AnimClip::track(AnimProperty p) const {
    for (const Track& t : tracks)
        if (t.property == p) return &t;
    return nullptr;
}

// Blends from the key before t to the first key after it: with 2 at one second and 6 at three, t =
// 1.5 gives u = 0.25 and the value 3.
glm::vec4 AnimClip::sample(const Track& track, float t) {
    const auto& keys = track.keys;
    if (keys.empty()) return glm::vec4(0.0f);
    if (t <= keys.front().t) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        // Strictly less, so a time shared by two keys skips past both and the later value holds
        // from that moment: keys at 0, 1 and 1 make a jump at 1.
        if (t < b.t) {
            const Key& a = keys[i - 1];
            const float span = b.t - a.t;
            const float u = span > 0.0f ? (t - a.t) / span : 1.0f;
            return a.value + (b.value - a.value) * u;
        }
    }
    return keys.back().value;
}

const AssetPath& AnimClip::samplePicture(const Track& track, float t) {
    static const AssetPath none;
    if (track.keys.empty()) return none;
    const Key* at = &track.keys.front();
    for (const Key& k : track.keys)
        if (k.t <= t) at = &k;
    return at->picture;
}

float AnimClip::clipTime(double elapsed) const {
    // Also keeps a zero duration out of fmod. With a duration of 2, five elapsed seconds give 1 in
    // a loop and 2 in a one-shot clip; a loop at exactly 2 is back at 0.
    if (!(duration > 0.0f)) return 0.0f;
    if (loop) return static_cast<float>(std::fmod(elapsed, static_cast<double>(duration)));
    return elapsed < duration ? static_cast<float>(elapsed) : duration;
}

namespace {

AnimProperty propertyNamed(const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    const std::string s = j.is_string() ? j.get<std::string>() : std::string();
    if (s == "scale") return AnimProperty::Scale;
    if (s == "position") return AnimProperty::Position;
    if (s == "rotation") return AnimProperty::Rotation;
    if (s == "tint") return AnimProperty::Tint;
    if (s == "picture") return AnimProperty::Picture;
    ctx.fail(path,
             "expected \"scale\", \"position\", \"rotation\", \"tint\" or \"picture\", got " + j.dump());
}

void loadKeyValue(AnimClip::Key& k, AnimProperty p, const nlohmann::json& j, LoadContext& ctx,
                  const std::string& path) {
    switch (p) {
        case AnimProperty::Scale:
        case AnimProperty::Position: {
            glm::vec3 v(0.0f);
            FieldCodec<glm::vec3>::load(v, j, ctx, path);
            k.value = glm::vec4(v, 0.0f);
            break;
        }
        case AnimProperty::Rotation:
            // A one-element array counts as a bare number; its path gains [0] so that an error
            // points at the element.
            if (j.is_array() && j.size() == 1)
                FieldCodec<float>::load(k.value.x, j[0], ctx, path + "[0]");
            else if (j.is_number())
                FieldCodec<float>::load(k.value.x, j, ctx, path);
            else
                ctx.fail(path, "expected degrees about z, as a number");
            break;
        case AnimProperty::Tint:
            FieldCodec<glm::vec4>::load(k.value, j, ctx, path);
            break;
        case AnimProperty::Picture:
            if (!j.is_string() || j.get<std::string>().empty()) ctx.fail(path, "expected a picture path");
            FieldCodec<AssetPath>::load(k.picture, j, ctx, path);
            break;
    }
}

}  // namespace

void FieldCodec<AnimClip::Track>::load(AnimClip::Track& v, const nlohmann::json& j, LoadContext& ctx,
                                       const std::string& path) {
    if (!j.is_object() || !j.contains("property") || !j.contains("keys"))
        ctx.fail(path, "expected { \"property\": name, \"keys\": [ { \"t\": seconds, \"value\": ... } ] }");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "property" && it.key() != "keys" && it.key() != "comment")
            ctx.fail(path + "." + it.key(), "unknown field");
    // Read before the keys, since the property decides what form each value must have.
    v.property = propertyNamed(j["property"], ctx, path + ".property");
    const auto& keys = j["keys"];
    const std::string kpath = path + ".keys";
    if (!keys.is_array() || keys.empty()) ctx.fail(kpath, "expected a non-empty array of keys");
    // The order check below compares with the last key stored, so keys left from before must go
    // first.
    v.keys.clear();
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string p = kpath + "[" + std::to_string(i) + "]";
        const auto& kj = keys[i];
        if (!kj.is_object() || !kj.contains("t") || !kj.contains("value"))
            ctx.fail(p, "expected { \"t\": seconds, \"value\": ... }");
        for (auto it = kj.begin(); it != kj.end(); ++it)
            if (it.key() != "t" && it.key() != "value") ctx.fail(p + "." + it.key(), "unknown field");
        AnimClip::Key k;
        FieldCodec<float>::load(k.t, kj["t"], ctx, p + ".t");
        if (k.t < 0.0f) ctx.fail(p + ".t", "key time must not be negative");
        // Equal times pass, which allows a jump: 0, 1, 1 loads, while 0, 1, 0.5 fails.
        if (!v.keys.empty() && k.t < v.keys.back().t) ctx.fail(p + ".t", "key times must not decrease");
        loadKeyValue(k, v.property, kj["value"], ctx, p + ".value");
        v.keys.push_back(std::move(k));
    }
}

}  // namespace platform
