#include "app/StateJson.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/FloatRange.hpp"
#include "platform/data/JsonText.hpp"

namespace app {

std::string dumpState(const platform::Store& store) {
    // Written key by key: an ordered JSON object looks each key up as it goes in, which is quadratic
    // (300,000 keys took close to a minute). The keys come sorted and unique.
    // Keys and texts come from play and may hold any bytes; never fail the dump on them.
    const auto quoted = [](const std::string& text) {
        return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : store.entries()) {
        std::string shown;
        if (const auto* i = std::get_if<int32_t>(&value)) {
            shown = std::to_string(*i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            // JSON has no infinity or NaN (they would print as null, which does not load back).
            if (!std::isfinite(*f)) continue;
            shown = nlohmann::json(static_cast<double>(*f)).dump();
        } else {
            shown = quoted(std::get<std::string>(value));
        }
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += quoted(key) + ": " + shown;
    }
    out += first ? "}" : "\n}";
    return out;
}

std::optional<std::vector<std::pair<std::string, platform::StoreValue>>> parseState(const std::string& text,
                                                                                    std::string& error) {
    std::optional<nlohmann::json> parsed = platform::JsonText::parse(text, error, /*comments=*/false);
    if (!parsed) return std::nullopt;
    const nlohmann::json& j = *parsed;
    if (!j.is_object()) {
        error = "expected one JSON object of key -> value";
        return std::nullopt;
    }
    std::vector<std::pair<std::string, platform::StoreValue>> entries;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        if (v.is_number_integer()) {
            // An unsigned beyond int64 would read back as a negative int64: compare it as unsigned.
            const bool tooBig =
                v.is_number_unsigned()
                    ? v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                    : v.get<int64_t>() > std::numeric_limits<int32_t>::max();
            if (tooBig ||
                (!v.is_number_unsigned() && v.get<int64_t>() < std::numeric_limits<int32_t>::min())) {
                error = "\"" + it.key() + "\": integer out of 32-bit range";
                return std::nullopt;
            }
            entries.emplace_back(it.key(), static_cast<int32_t>(v.get<int64_t>()));
        } else if (v.is_number_float()) {
            // The store keeps single precision: 1e39 would become infinity and dump as null.
            const double d = v.get<double>();
            if (!platform::fitsFloat(d)) {
                error = "\"" + it.key() + "\": number out of single-precision range";
                return std::nullopt;
            }
            entries.emplace_back(it.key(), static_cast<float>(d));
        } else if (v.is_string()) {
            entries.emplace_back(it.key(), v.get<std::string>());
        } else {
            error = "\"" + it.key() + "\": expected a number or a string";
            return std::nullopt;
        }
    }
    return entries;
}

}  // namespace app
