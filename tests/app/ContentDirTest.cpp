#include <gtest/gtest.h>

#include "app/ContentDir.hpp"
#include "support/TempDir.hpp"

namespace {

using app::findContentDir;

// An installed game looks in its share folder first; a build folder holds links beside the
// executable; --content is the one place looked at when given; and a failure names every place.
TEST(ContentDir, FoundBesideTheExecutableOrWhereTheOptionSays) {
    testing_support::TempDir t;
    t.write("installed/share/orbit-hop/scenes/scenes.json", "{}");
    t.write("build/scenes/scenes.json", "{}");
    t.write("own/scenes/scenes.json", "{}");

    const auto installed = findContentDir("", t.path() / "installed" / "bin" / "orbit-hop");
    EXPECT_EQ(installed.dir, t.path() / "installed" / "share" / "orbit-hop");
    EXPECT_EQ(findContentDir("", t.path() / "build" / "orbit-hop").dir, t.path() / "build");
    EXPECT_EQ(findContentDir((t.path() / "own").string(), t.path() / "build" / "orbit-hop").dir,
              t.path() / "own");

    const auto nowhere = findContentDir("", t.path() / "empty" / "bin" / "orbit-hop");
    EXPECT_FALSE(nowhere);
    EXPECT_NE(nowhere.error().find((t.path() / "empty" / "share" / "orbit-hop").string()), std::string::npos)
        << nowhere.error();
    EXPECT_NE(nowhere.error().find((t.path() / "empty" / "bin").string()), std::string::npos)
        << nowhere.error();

    // A --content folder without content is an error, not a reason to look elsewhere.
    const auto wrong = findContentDir((t.path() / "none").string(), t.path() / "build" / "orbit-hop");
    EXPECT_FALSE(wrong);
    EXPECT_EQ(wrong.tried.size(), 1u);
    EXPECT_NE(wrong.error().find("--content"), std::string::npos) << wrong.error();
}

}  // namespace
