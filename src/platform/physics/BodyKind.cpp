/*
 * Parses a body kind from JSON by matching against bodyKindName, so spellings are exact and
 * case-sensitive.
 */
#include "platform/physics/BodyKind.hpp"

#include <nlohmann/json.hpp>

namespace platform {

void FieldCodec<BodyKind>::load(BodyKind& v, const nlohmann::json& j, LoadContext& ctx,
                                const std::string& path) {
    // get<std::string>() would throw on a number or object, so the type is checked first.
    const std::string text = j.is_string() ? j.get<std::string>() : std::string();
    for (BodyKind k : {BodyKind::Dynamic, BodyKind::Kinematic, BodyKind::Static}) {
        if (text == bodyKindName(k)) {
            v = k;
            return;
        }
    }
    // No name matched, and `v` keeps its earlier value.
    ctx.fail(path, "expected \"dynamic\", \"kinematic\" or \"static\", got " +
                       (j.is_string() ? "\"" + text + "\"" : detail::kindOf(j)));
}

}  // namespace platform
