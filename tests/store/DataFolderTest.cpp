// Where the save goes when no --data-dir is given: the XDG rules, and a word when there is no
// per-user folder at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/store/DataFolder.hpp"

namespace {

// Sets (or, with nothing, removes) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(DataFolderTest, TheXdgFolderWhenAbsoluteElseHomeElseTheCurrentFolderSaidInTheLog) {
    const struct {
        std::optional<std::string> xdg, home;
        std::string folder;  // empty: the current folder
    } cases[] = {
        {"/data/me", "/home/me", "/data/me/OrbitHop/orbit-hop"},
        {"relative/data", "/home/me", "/home/me/.local/share/OrbitHop/orbit-hop"},
        {"", "/home/me", "/home/me/.local/share/OrbitHop/orbit-hop"},
        {std::nullopt, "/home/me", "/home/me/.local/share/OrbitHop/orbit-hop"},
        {std::nullopt, std::nullopt, ""},
        {"relative/data", "also/relative", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)") + " " + c.home.value_or("(unset)"));
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        std::string note;
        const auto folder = platform::defaultDataFolder(note);
        if (!c.folder.empty()) {
            EXPECT_EQ(folder, c.folder);
            EXPECT_TRUE(note.empty()) << note;
            continue;
        }
        EXPECT_EQ(folder, std::filesystem::current_path());
        EXPECT_NE(note.find("kept in the current folder, " + std::filesystem::current_path().string()),
                  std::string::npos)
            << note;
    }
}
