/*
 * Reads a fill method from its JSON name, reporting any other value through the load context.
 */
#include "platform/ui/Image.hpp"

#include <nlohmann/json.hpp>

namespace platform {

void FieldCodec<FillMethod>::load(FillMethod& v, const nlohmann::json& j, LoadContext& ctx,
                                  const std::string& path) {
    // A non-string such as 2 skips get, which would throw on it, and ends at ctx.fail.
    const std::string s = j.is_string() ? j.get<std::string>() : std::string();
    // Case matters: "Radial" matches nothing, and v is left unassigned.
    if (s == "none")
        v = FillMethod::None;
    else if (s == "horizontal")
        v = FillMethod::Horizontal;
    else if (s == "vertical")
        v = FillMethod::Vertical;
    else if (s == "radial")
        v = FillMethod::Radial;
    else
        ctx.fail(path, "expected \"none\", \"horizontal\", \"vertical\" or \"radial\", got " + j.dump());
}

}  // namespace platform
