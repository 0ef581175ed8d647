#pragma once
#include <string>

#include "platform/data/Registry.hpp"

namespace platform {

// How a body moves: by forces and contacts, by following its scene object, or not at all
// (moved only by teleporting).
enum class BodyKind { Dynamic, Kinematic, Static };

// "dynamic", "kinematic" or "static".
inline const char* bodyKindName(BodyKind kind) {
    switch (kind) {
        case BodyKind::Dynamic:
            return "dynamic";
        case BodyKind::Kinematic:
            return "kinematic";
        case BodyKind::Static:
            return "static";
    }
    return "dynamic";
}

// Scene data names the kind; any other text is a load error at its path.
template <>
struct FieldCodec<BodyKind> {
    static void load(BodyKind& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path);
};

}  // namespace platform
