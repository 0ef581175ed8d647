/*
 * Turns the JSON word for a text alignment into its enum value and reports anything else through
 * the load context.
 */
#include "platform/ui/Text.hpp"

#include <nlohmann/json.hpp>

namespace platform {

void FieldCodec<TextAlignment>::load(TextAlignment& v, const nlohmann::json& j, LoadContext& ctx,
                                     const std::string& path) {
    // A number or object matches no word and reaches the failure below.
    const std::string s = j.is_string() ? j.get<std::string>() : std::string();
    if (s == "left")
        v = TextAlignment::Left;
    else if (s == "center")
        v = TextAlignment::Center;
    else if (s == "right")
        v = TextAlignment::Right;
    else
        ctx.fail(path, "expected \"left\", \"center\" or \"right\", got " + j.dump());
}

}  // namespace platform
