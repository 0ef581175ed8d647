#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// The texts that code puts together itself (a countdown's units, a notification) in each language:
// scenes/texts.json, which the scene generators write from the translators' files. Code names a
// text by its English, as the translators' files do, with a context where one English text has two
// translations; a text the table lacks reads in English, so nothing is lost without the table.
class TextTable {
public:
    // Reads the table; throws DataError naming the file, the JSON path and the reason.
    static TextTable read(const std::filesystem::path& file);
    static TextTable parse(const nlohmann::json& j, const std::string& file);

    // The wording of `english` in `language` ("Eng", "Ru"); in the table's first language where
    // that language is not in the table; `english` itself where the table does not have the text.
    std::string get(std::string_view language, std::string_view english, std::string_view context = {}) const;
    const std::vector<std::string>& languages() const { return languages_; }

private:
    static std::string keyOf(std::string_view english, std::string_view context);

    std::vector<std::string> languages_;
    // context and English -> one wording per language, in the order of languages_
    std::unordered_map<std::string, std::vector<std::string>> texts_;
};

}  // namespace platform
