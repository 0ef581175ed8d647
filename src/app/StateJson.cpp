#include "app/StateJson.hpp"

#include <limits>
#include <nlohmann/json.hpp>

namespace app {

std::string dumpState(const platform::Store& store) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : store.entries()) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            out[key] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            out[key] = static_cast<double>(*f);
        } else {
            out[key] = std::get<std::string>(value);
        }
    }
    // Keys and texts come from play and may hold any bytes; never fail the dump on them.
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<std::pair<std::string, platform::StoreValue>>> parseState(const std::string& text,
                                                                                     std::string& error) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "expected one JSON object of key -> value";
        return std::nullopt;
    }
    std::vector<std::pair<std::string, platform::StoreValue>> entries;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        if (v.is_number_integer()) {
            const auto n = v.get<int64_t>();
            if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
                error = "\"" + it.key() + "\": integer out of 32-bit range";
                return std::nullopt;
            }
            entries.emplace_back(it.key(), static_cast<int32_t>(n));
        } else if (v.is_number_float()) {
            entries.emplace_back(it.key(), v.get<float>());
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
