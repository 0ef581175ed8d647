/*
 * Reads the advertising identifiers from a JSON file and checks their form. Both loaders fetch the
 * text with a size limit and pass it to the parser, which accepts the settings whole or not at
 * all: the first bad entry ends it with an empty result and a message naming the file and the
 * entry.
 */
#include "platform/services/AdSettings.hpp"

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/data/DesktopContentFiles.hpp"
#include "platform/data/JsonText.hpp"

namespace platform {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// The cast matters: a plain char may be negative for bytes above 127, and std::isalnum is
// undefined for such values.
bool isAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
}  // namespace

// The length is 27 + 1 + 10 = 38. It is tested first, so the fixed indexes below stay in range.
bool AdSettings::validUnitId(std::string_view id) {
    if (id.size() != 38 || id[27] != '/') return false;
    for (size_t i = 0; i < 27; ++i)
        if (!isAlnum(id[i]) && id[i] != '-') return false;
    for (size_t i = 28; i < 38; ++i)
        if (!isDigit(id[i])) return false;
    return true;
}

bool AdSettings::validAppKey(std::string_view key) {
    if (key.size() != 9) return false;
    for (char c : key)
        if (!isAlnum(c)) return false;
    return true;
}

std::optional<AdSettings> AdSettings::load(const std::filesystem::path& file, std::string& error) {
    const auto text = DesktopContentFiles::anywhere().read(file.string(), error, maxBytes);
    return text ? parse(*text, file.string(), error) : std::nullopt;
}

// A failed step skips those after it. The located path, not the asset name, is what the parser's
// messages show.
std::optional<AdSettings> AdSettings::load(const ContentFiles& files, std::string& error) {
    const auto located = files.locate("assets/ads.json", error);
    const auto text = located ? files.read(*located, error, maxBytes) : std::nullopt;
    return text ? parse(*text, *located, error) : std::nullopt;
}

std::optional<AdSettings> AdSettings::parse(const std::string& text, const std::string& file,
                                            std::string& error) {
    std::string why;
    const auto parsed = JsonText::parse(text, why, /*comments=*/true);
    if (!parsed || !parsed->is_object()) {
        error = file + ": not a JSON object";
        return std::nullopt;
    }
    const nlohmann::json& j = *parsed;
    AdSettings s;
    // Each row is a required entry. The pointers lead into the local result, so the loop fills it
    // in place.
    const struct {
        const char* name;
        std::string* into;
        bool (*valid)(std::string_view);
        const char* form;
    } wanted[] = {
        {"crystalsUnitId", &s.crystalsUnitId, validUnitId,
         "an ad unit identifier (27 characters, '/', 10 digits)"},
        {"reviveUnitId", &s.reviveUnitId, validUnitId,
         "an ad unit identifier (27 characters, '/', 10 digits)"},
        {"doubleUnitId", &s.doubleUnitId, validUnitId,
         "an ad unit identifier (27 characters, '/', 10 digits)"},
        {"mediationAppKey", &s.mediationAppKey, validAppKey, "an application key (9 letters and digits)"},
    };
    for (const auto& w : wanted) {
        // The contains test must come first, since indexing a const JSON object with an absent key
        // is undefined.
        if (!j.contains(w.name) || !j[w.name].is_string()) {
            error = file + ": \"" + w.name + "\" is missing or not a text";
            return std::nullopt;
        }
        *w.into = j[w.name].get<std::string>();
        // The value is stored before it is checked, which does no harm because a failure discards
        // the whole result.
        if (!w.valid(*w.into)) {
            // The value itself is not secret (it ships in every build), and it is what needs mending;
            // a long one is cut so that it cannot flood the log.
            const std::string shown = w.into->size() > 60 ? w.into->substr(0, 60) + "…" : *w.into;
            error = file + ": \"" + w.name + "\" = \"" + shown + "\" is not " + w.form;
            return std::nullopt;
        }
    }
    return s;
}

// One shared object, made on first use; it is returned by mutable reference, so a change would be
// seen by every caller.
AdSettings& AdSettings::null() {
    static AdSettings none;
    return none;
}

}  // namespace platform
