// The content file layer: what a content folder may hold and what is refused, by name, without
// ever waiting on a FIFO or following a link out of the content.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/data/DesktopContentFiles.hpp"
#include "platform/data/MemoryContentFiles.hpp"
#include "support/TempDir.hpp"

using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* reference;
    const char* refusal;  // nullptr: read, with the bytes "ok"
};

}  // namespace

TEST(ContentFilesTest, RegularFilesInsideTheContentAreReadAndAnythingElseIsRefusedByName) {
    TempDir outside;
    const fs::path secret = outside.write("secret.txt", "not content");
    TempDir sources;
    sources.write("assets/art/star.svg", "ok");
    sources.write("scenes/menu.json", "ok");
    // The content folder as a build tree has it: scenes/ and assets/ are links to the sources.
    TempDir dir;
    fs::create_directory_symlink(sources / "assets", dir / "assets");
    fs::create_directory_symlink(sources / "scenes", dir / "scenes");
    fs::create_symlink(sources / "assets" / "art" / "star.svg", sources / "assets" / "art" / "alias.svg");
    fs::create_symlink(secret, sources / "assets" / "art" / "leak.svg");
    fs::create_directory_symlink(outside.path(), sources / "assets" / "out");
    fs::create_symlink(sources / "scenes" / "menu.json", sources / "assets" / "sideways.json");
    ASSERT_EQ(::mkfifo((sources / "scenes" / "fifo.json").c_str(), 0600), 0);
    fs::create_directory(sources / "scenes" / "folder.json");

    const Case cases[] = {
        {"assets/art/star.svg", nullptr},
        {"scenes/menu.json", nullptr},
        {"assets/art/alias.svg", nullptr},  // a link that stays inside assets/
        {"assets/art/leak.svg", "leads out of assets/"},
        {"assets/out/secret.txt", "leads out of assets/"},
        {"assets/sideways.json", "leads out of assets/"},
        {"scenes/fifo.json", "not a regular file"},
        {"scenes/folder.json", "not a regular file"},
        {"scenes/none.json", "no such file"},
        {"assets/../scenes/menu.json", "no \"..\""},
        {"/etc/passwd", "relative path"},
        {"", "empty"},
        {"scenes", "not a regular file"},
    };
    const platform::DesktopContentFiles files(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        std::string error;
        const auto bytes = files.load(c.reference, error);
        if (!c.refusal) {
            ASSERT_TRUE(bytes) << error;
            EXPECT_EQ(*bytes, "ok");
            continue;
        }
        EXPECT_FALSE(bytes);
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        if (*c.reference) {
            EXPECT_NE(error.find(fs::path(c.reference).filename().string()), std::string::npos);
        }
    }

    // A FIFO named directly (as a tool's own file) is refused too, not waited on.
    std::string error;
    EXPECT_FALSE(
        platform::DesktopContentFiles::anywhere().read((sources / "scenes" / "fifo.json").string(), error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(files.load("scenes/menu.json", error, 1));
    EXPECT_NE(error.find("more than the 1"), std::string::npos) << error;
}

TEST(ContentFilesTest, TheMemoryFormKeepsTheSameRules) {
    platform::MemoryContentFiles files;
    files.put("scenes/a.json", "{}");
    std::string error;
    EXPECT_EQ(files.load("scenes/a.json", error).value_or("-"), "{}");
    for (const char* bad : {"scenes/b.json", "scenes/../scenes/a.json", "/scenes/a.json"})
        EXPECT_FALSE(files.load(bad, error)) << bad;
    EXPECT_FALSE(files.load("scenes/a.json", error, 1));
}
