/*
 * Loads a table of translated texts from JSON and looks wordings up in it. Reading a file hands
 * the parsed JSON to parse, which checks it and throws DataError at the first fault, so a table is
 * returned whole or not at all. Rows are stored under the first language's text plus a context,
 * and get builds its key the same way.
 */
#include "platform/data/TextTable.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/data/DataError.hpp"
#include "platform/data/SceneLoader.hpp"

namespace platform {

TextTable TextTable::read(const std::filesystem::path& file) {
    const LoadedFile loaded = SceneLoader::readFile(file);
    if (!loaded.error.empty()) throw DataError(file.string(), "", loaded.error);
    // The JSON is dereferenced only once the error is known to be empty.
    return parse(*loaded.json, file.string());
}

std::string TextTable::keyOf(std::string_view english, std::string_view context) {
    // The separator gettext puts between a context and its text: it is in no text.
    return std::string(context) + '\x04' + std::string(english);
}

TextTable TextTable::parse(const nlohmann::json& j, const std::string& file) {
    TextTable table;
    // The tests run left to right: indexing a const JSON object by a key it lacks is not allowed,
    // so contains comes first. An empty list is refused because column 0 serves as both key and
    // fallback.
    if (!j.is_object() || !j.contains("languages") || !j["languages"].is_array() || j["languages"].empty())
        throw DataError(file, "languages", "expected a list of language names");
    for (size_t i = 0; i < j["languages"].size(); ++i) {
        const auto& l = j["languages"][i];
        if (!l.is_string()) throw DataError(file, "languages[" + std::to_string(i) + "]", "expected a text");
        table.languages_.push_back(l.get<std::string>());
    }
    if (!j.contains("texts") || !j["texts"].is_array())
        throw DataError(file, "texts", "expected a list of { language: text, \"context\": text }");
    for (size_t i = 0; i < j["texts"].size(); ++i) {
        const auto& entry = j["texts"][i];
        const std::string path = "texts[" + std::to_string(i) + "]";
        if (!entry.is_object()) throw DataError(file, path, "expected { language: text }");
        std::vector<std::string> row;
        // Each row gets exactly one text per language, in list order, which lets get index it
        // unchecked.
        for (const std::string& language : table.languages_) {
            const auto it = entry.find(language);
            if (it == entry.end() || !it->is_string())
                throw DataError(file, path + "." + language, "expected the text in every language");
            row.push_back(it->get<std::string>());
        }
        std::string context;
        if (entry.contains("context")) {
            if (!entry["context"].is_string()) throw DataError(file, path + ".context", "expected a text");
            context = entry["context"].get<std::string>();
        }
        // A later entry with the same first text and context replaces the earlier one.
        table.texts_[keyOf(row[0], context)] = std::move(row);
    }
    return table;
}

std::string TextTable::get(std::string_view language, std::string_view english,
                           std::string_view context) const {
    const auto row = texts_.find(keyOf(english, context));
    if (row == texts_.end()) return std::string(english);
    const auto lang = std::find(languages_.begin(), languages_.end(), language);
    // With languages Eng and Ru, "Ru" gives column 1 and an unlisted language gives column 0.
    const size_t i = lang == languages_.end() ? 0 : static_cast<size_t>(lang - languages_.begin());
    return row->second[i];
}

}  // namespace platform
