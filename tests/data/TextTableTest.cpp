// The table of texts that code puts together: a text in each language, by its English and context;
// what a missing language or text gives; broken tables refused with the file, the JSON path and the
// reason, and a game with a broken one still starts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/data/DataError.hpp"
#include "platform/data/TextTable.hpp"
#include "support/TestGame.hpp"

using platform::TextTable;

TEST(TextTable, ATextReadsInTheChosenLanguageAndInEnglishWhereTheTableHasNone) {
    const auto table = TextTable::parse(nlohmann::json::parse(R"({ "languages": ["Eng", "Ru"], "texts": [
        { "Eng": "s", "Ru": "с", "context": "countdown" }, { "Eng": "s", "Ru": "ю", "context": "compass" },
        { "Eng": "Gift!", "Ru": "Подарок!" } ] })"),
                                        "texts.json");
    EXPECT_EQ(table.get("Eng", "s", "countdown"), "s");
    EXPECT_EQ(table.get("Ru", "s", "countdown"), "с");
    EXPECT_EQ(table.get("Ru", "s", "compass"), "ю");
    EXPECT_EQ(table.get("Ru", "s"), "s");  // no such text without a context
    EXPECT_EQ(table.get("Ru", "Gift!"), "Подарок!");
    EXPECT_EQ(table.get("", "Gift!"), "Gift!");    // no choice yet: English
    EXPECT_EQ(table.get("De", "Gift!"), "Gift!");  // no such language in the table
    EXPECT_EQ(table.get("Ru", "Not in the table"), "Not in the table");
}

TEST(TextTable, BrokenTablesAreRefusedNamingWhereAndWhy) {
    struct Case {
        const char* json;
        const char* where;
    };
    for (const Case& c :
         {Case{R"([])", "languages"}, Case{R"({ "languages": [] })", "languages"},
          Case{R"({ "languages": ["Eng", 3] })", "languages[1]"},
          Case{R"({ "languages": ["Eng"] })", "texts"},
          Case{R"({ "languages": ["Eng"], "texts": ["b"] })", "texts[0]"},
          Case{R"({ "languages": ["Eng", "Ru"], "texts": [ { "Eng": "b" } ] })", "texts[0].Ru"},
          Case{R"({ "languages": ["Eng"], "texts": [ { "Eng": "b", "context": 1 } ] })",
               "texts[0].context"}}) {
        try {
            TextTable::parse(nlohmann::json::parse(c.json), "texts.json");
            ADD_FAILURE() << c.json << " was taken";
        } catch (const platform::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("texts.json: ") + c.where + ": "),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST(TextTable, AGameWithABrokenTableStartsSaysSoAndReadsInEnglish) {
    testing_support::TempDir content;
    content.write("scenes/scenes.json", R"({ "scenes": [], "layers": ["Default"] })");
    content.write("scenes/texts.json", R"({ "languages": ["Eng", "Ru"], "texts": [ { "Eng": "Gift!" } ] })");
    testing_support::TestGame game(content.path());
    EXPECT_EQ(game.engine->lastError(), "");
    EXPECT_TRUE(game.log.contains("Texts unusable: " + (content.path() / "scenes" / "texts.json").string() +
                                  ": texts[0].Ru: expected the text in every language"));
    EXPECT_EQ(game.engine->texts().get("Ru", "Gift!"), "Gift!");
}
