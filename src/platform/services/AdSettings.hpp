#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The deployment settings of the ads: one ad unit identifier per rewarded placement and the
// mediation application key, read from a JSON file and checked before any ad is asked for.
class AdSettings {
public:
    std::string crystalsUnitId;  // the +3 crystals placement
    std::string reviveUnitId;
    std::string doubleUnitId;  // doubling the round's coins
    std::string mediationAppKey;

    // Reads { "crystalsUnitId", "reviveUnitId", "doubleUnitId", "mediationAppKey" }. Nothing, with
    // `error` naming the file and the setting at fault, when the file is unreadable or a value is malformed.
    static std::optional<AdSettings> load(const std::filesystem::path& file, std::string& error);
    // 38 characters: a 27-character account part of letters, digits and '-', a slash, ten digits.
    static bool validUnitId(std::string_view id);
    // 9 letters and digits.
    static bool validAppKey(std::string_view key);

    // No settings (ads off): used when none is registered.
    static AdSettings& null();
};

}  // namespace platform
