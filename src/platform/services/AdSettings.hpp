#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ContentFiles;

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
    // The same for the content's assets/ads.json.
    static std::optional<AdSettings> load(const ContentFiles& files, std::string& error);
    // 38 characters: a 27-character account part of letters, digits and '-', a slash, ten digits.
    static bool validUnitId(std::string_view id);
    // 9 letters and digits.
    static bool validAppKey(std::string_view key);

    // No settings (ads off): used when none is registered.
    static AdSettings& null();

private:
    // Far more than four settings need.
    static constexpr size_t maxBytes = 64 * 1024;
    static std::optional<AdSettings> parse(const std::string& text, const std::string& file,
                                           std::string& error);
};

}  // namespace platform
