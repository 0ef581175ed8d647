/*
 * Runs Store against saves it cannot use normally: garbage, foreign schemas, locked files, a full
 * disk, read-only folders and mistyped rows. A test usually prepares the path by hand, opens a
 * Store on it, and then judges the result from three sides: what the store reads back, which error
 * lines the shared log captured, and which bytes or rows are on disk. A second Store or a raw
 * SQLite connection gives the view from outside. Scopes matter throughout, because closing a Store
 * both saves pending values and logs what could not be saved.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

#include "platform/store/Store.hpp"
#include "store/FullDiskVfs.hpp"
#include "store/RawDb.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Store;
using platform::StoreOptions;

// GoogleTest builds a new fixture for every test, so the folder and the log start empty each time.
// Stores are locals of the test bodies and so are destroyed before the log they were given.
class StoreFailure : public ::testing::Test {
protected:
    StoreFailure() {
        log.setEcho(false);
        // errors() reads the captured lines, so capture has to be on before the first Store opens.
        log.setCapture(true);
    }

    std::filesystem::path file() const { return dir / "save.db"; }

    // Returns a copy in log order, covering the whole test so far. Counts are therefore
    // cumulative: an unchanged size after a later step means that step logged no new error.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& line : log.captured())
            if (line.level == platform::LogLevel::Error) out.push_back(line.text);
        return out;
    }

    // The files beside save.db that a failed open moved aside; with `sideFiles` also their -wal and -shm.
    std::vector<fs::path> movedAside(bool sideFiles = false) const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            const bool side = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("save.db.corrupt-") && (sideFiles || !side)) out.push_back(e.path());
        }
        // Directory order is unspecified. Sorting puts a moved file before its own side files, as
        // a name sorts before its extensions and -shm before -wal, so indexes 0, 1 and 2 are the
        // database, -shm and -wal.
        std::sort(out.begin(), out.end());
        return out;
    }

    static void writeFile(const fs::path& path, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are out before a
        // Store opens the path. Existing content is truncated.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string rather than failing.
    static std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testing_support::TempDir dir;
    platform::Log log;
};

// The explicit length 35 is the 34 visible and escaped characters plus the literal's closing zero
// byte; with 5000 letters the file is 5035 bytes long.
const std::string kGarbage =
    std::string("this is not a database at all \x01\x02\x03\xff", 35) + std::string(5000, 'z');

TEST_F(StoreFailure, ACorruptFileIsMovedAsideAndTheStoreStartsFresh) {
    writeFile(file(), kGarbage);
    {
        Store store(file(), log);
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.entries().empty());
        // There is no flush here: closing the store at the end of the block has to save both
        // values, which the reopened store below checks.
        store.setInt("coins", 3);
        store.setString("Language", "Ru");
    }
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("save.db.corrupt-"), std::string::npos) << errors()[0];

    const auto aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of a failure message.
    EXPECT_TRUE(readFile(aside[0]) == kGarbage);  // kept byte for byte, never deleted

    Store reopened(file(), log);
    EXPECT_EQ(reopened.getInt("coins"), 3);
    EXPECT_EQ(reopened.getString("Language"), "Ru");
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(test::RawDb(file()).scalar("PRAGMA quick_check"), "ok");
}

TEST_F(StoreFailure, TheWalAndShmFilesOfACorruptFileMoveWithIt) {
    writeFile(file(), kGarbage);
    writeFile(dir / "save.db-wal", "stale wal");
    writeFile(dir / "save.db-shm", "stale shm");
    {
        Store store(file(), log);
        EXPECT_TRUE(store.entries().empty());
        store.setInt("coins", 1);
    }
    ASSERT_EQ(errors().size(), 1u);
    const auto aside = movedAside(true);
    ASSERT_EQ(aside.size(), 3u);
    EXPECT_TRUE(readFile(aside[0]) == kGarbage);
    // SQLite rebuilds the -shm index whenever it opens a file, so only the -wal keeps its bytes.
    EXPECT_EQ(aside[1].string(), aside[0].string() + "-shm");
    EXPECT_EQ(aside[2].string(), aside[0].string() + "-wal");
    EXPECT_EQ(readFile(aside[2]), "stale wal");
    // The fresh database may have a -wal of its own, so the name may exist again; what must not be
    // there is the old content. The existence test comes first so that a missing file is not read.
    EXPECT_FALSE(fs::exists(dir / "save.db-wal") && readFile(dir / "save.db-wal") == "stale wal");
    Store reopened(file(), log);
    EXPECT_EQ(reopened.getInt("coins"), 1);
}

TEST_F(StoreFailure, ADamagedDatabaseIsMovedAside) {
    {
        Store store(file(), log);
        for (int i = 0; i < 3000; ++i) store.setString("key" + std::to_string(i), std::string(100, 'v'));
    }
    // Wreck the pages after the header: the file still looks like SQLite, but its content is broken.
    std::string bytes = readFile(file());
    // 3000 values of 100 bytes come to at least 300000 bytes, so a smaller file would mean the
    // rows had not reached the main database file when the store closed.
    ASSERT_GT(bytes.size(), 20000u);
    // Leaves the first 4096 bytes alone and then overwrites every seventh byte. For i = 4103 the
    // product is 127193, whose low byte is 217.
    for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
    writeFile(file(), bytes);

    Store store(file(), log);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(movedAside().size(), 1u);
    store.setInt("after", 1);
    store.flush();
    EXPECT_EQ(test::RawDb(file()).scalar("SELECT value FROM kv WHERE key = 'after'"), "1");
}

TEST_F(StoreFailure, AFileWithAnotherSchemaIsMovedAside) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        // A valid database whose table has the expected name but lacks the key and value columns,
        // so an integrity check alone would not reject it.
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv(a, b)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    Store store(file(), log);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(movedAside().size(), 1u);
    store.setInt("x", 2);
    store.flush();
    EXPECT_EQ(test::RawDb(file()).scalar("SELECT value FROM kv WHERE key = 'x'"), "2");
}

TEST_F(StoreFailure, ADirectoryInTheWayKeepsTheStateInMemory) {
    // The child makes the directory non-empty, so its survival can be checked at the end.
    fs::create_directories(file() / "inside");
    {
        Store store(file(), log);
        EXPECT_FALSE(store.persistent());
        store.setInt("coins", 5);
        store.setString("Language", "Ru");
        EXPECT_EQ(store.getInt("coins"), 5);
        EXPECT_EQ(store.getString("Language"), "Ru");
        store.flush();
        // The erase comes last, so the closing message has to name it rather than the coins and
        // Language set earlier.
        store.eraseAll();
        EXPECT_FALSE(store.hasKey("coins"));
    }
    // The open, and at the end what the session could not keep.
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_NE(errors()[1].find("not saved to " + file().string() + ": an erase of everything"),
              std::string::npos)
        << errors()[1];
    // Not ours, so not moved.
    EXPECT_TRUE(fs::is_directory(file() / "inside"));
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(StoreFailure, AFileWhereTheDataFolderShouldBeKeepsTheStateInMemory) {
    writeFile(dir / "data", "a file, not a folder");
    Store store(dir / "data" / "save.db", log);
    EXPECT_FALSE(store.persistent());
    store.setInt("coins", 5);
    EXPECT_EQ(store.getInt("coins"), 5);
    store.flush();
    // The store is still open, so the closing line about unsaved values, which the previous test
    // counts as its second error, has not been logged yet.
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(readFile(dir / "data"), "a file, not a folder");
}

TEST_F(StoreFailure, AFailedCommitLogsOnceKeepsTheValuesAndIsRetried) {
    // flush() still commits with commits = false, so the test makes its attempts at moments it
    // chooses.
    Store store(file(), log, StoreOptions{.commits = false});
    store.setInt("kept", 1);
    store.flush();

    test::RawDb other(file());
    other.exec("BEGIN IMMEDIATE");  // another writer holds the file: every commit of ours fails
    store.setInt("coins", 10);
    store.setString("Language", "Ru");
    store.flush();
    store.setInt("coins", 11);
    store.flush();
    store.eraseAll();
    store.setInt("coins", 12);
    store.flush();
    // Three flushes failed under the lock, yet only the first of the run may log an error.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("save.db"), std::string::npos);
    EXPECT_EQ(store.getInt("coins"), 12);
    EXPECT_FALSE(store.hasKey("kept"));
    // The other connection wrote nothing, so this just releases the lock, and the rows read below
    // come from the store alone.
    other.exec("ROLLBACK");

    store.flush();
    EXPECT_TRUE(log.contains("works again"));
    EXPECT_EQ(errors().size(), 1u);
    const auto rows = other.query("SELECT key, value FROM kv ORDER BY key");
    // The retry must carry the erase as well as the last value: "kept" was already on disk and has
    // to go, Language was set before the erase, and coins ends at 12, not 10 or 11.
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"coins", "12"}}));
}

TEST_F(StoreFailure, TheWriterThreadRetriesAFailedCommitByItself) {
    using namespace std::chrono_literals;
    Store store(file(), log, StoreOptions{.commitInterval = 5ms});
    test::RawDb other(file());
    other.exec("BEGIN IMMEDIATE");
    store.setInt("Jumps", 3);
    // The writer keeps trying while the file is held; wait until it has reported the failure.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (errors().empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
    // Released only after the failure was seen; otherwise the first commit could succeed and there
    // would be no error to count.
    other.exec("ROLLBACK");
    // Both loops share one deadline, so a writer that never retries makes the checks below fail
    // instead of hanging the test.
    while (other.scalar("SELECT count(*) FROM kv") != "1" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    EXPECT_EQ(other.scalar("SELECT value FROM kv WHERE key = 'Jumps'"), "3");
    EXPECT_EQ(errors().size(), 1u);
}

}  // namespace

namespace {

// A save with progress in it, written and closed as the game leaves it.
void writeProgress(const fs::path& file, platform::Log& log) {
    // Closed on return, so callers can snapshot the file's bytes straight afterwards.
    Store store(file, log);
    store.setInt("coins", 4321);
    store.setInt("LevelComplete", 5);
}

}  // namespace

TEST_F(StoreFailure, AFullDiskAtStartKeepsTheSaveWhereItIsAndReadsIt) {
    writeProgress(file(), log);
    const std::string before = readFile(file());
    {
        // Declared before the store so that it is destroyed after it: the store's open files go
        // through this layer until they are closed. The save had to be written before this point,
        // since writes now fail.
        test::FullDiskVfs full;
        Store store(file(), log);
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.getInt("coins"), 4321) << "the progress is there to play with";
        store.setInt("coins", 1);
        store.flush();
    }
    // One error from the open and one from the close; the flush in between adds none.
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_NE(errors()[0].find("will not be kept"), std::string::npos) << errors()[0];
    EXPECT_NE(errors()[1].find("not saved to " + file().string() + ": coins = 1"), std::string::npos)
        << errors()[1];
    EXPECT_TRUE(movedAside().empty());
    EXPECT_TRUE(readFile(file()) == before) << "never written over, least of all with an empty save";

    // Space comes back: everything is still there.
    Store later(file(), log);
    // The full-disk layer went away with the block above, so this open uses the real one again.
    EXPECT_TRUE(later.persistent());
    EXPECT_EQ(later.getInt("coins"), 4321);
    EXPECT_EQ(later.getInt("LevelComplete"), 5);
}

TEST_F(StoreFailure, AReadOnlyFolderStillLoadsTheSave) {
    writeProgress(file(), log);
    const std::string before = readFile(file());
    // The file becomes 0444 and the folder 0555: both can be read, but SQLite can neither write
    // the save nor create side files next to it.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The modes do not hold for root, so a root run looks from a user they do hold for.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which runs no destructors and does not return into the test
    // runner, so the fixture's cleanup stays with the parent.
    if (child == 0) {
        // The group is dropped first, because after setuid the process would no longer have the
        // right to change it. The drop cannot be undone, which is why it happens in a child.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        // Lines captured in the child never reach the parent's memory, so the child counts them
        // itself and reports through its exit code.
        platform::Log childLog;
        childLog.setEcho(false);
        childLog.setCapture(true);
        {
            Store store(file(), childLog);
            if (store.persistent()) ::_exit(11);
            if (store.getInt("coins") != 4321 || store.getInt("LevelComplete") != 5) ::_exit(12);
            store.setInt("coins", 2);
            store.flush();
        }
        // Counted after the store has closed, so a repeat of the message at closing would be
        // noticed too.
        int said = 0;
        for (const auto& line : childLog.captured())
            said += line.text.find("will not be kept") != std::string::npos;
        ::_exit(said == 1 ? 0 : 13);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Write permission returns before the checks below, which can end the test early; without it
    // the folder's entries could not be removed.
    fs::permissions(dir.path(), fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10 no user to drop to, 11 writable, 12 save not read, 13 not said once";
    EXPECT_TRUE(movedAside().empty());
    EXPECT_TRUE(readFile(file()) == before);
}

TEST_F(StoreFailure, RowsWhoseTypeAndValueDisagreeKeepTheirValueAndAreNeverZeroedUnseen) {
    {
        Store store(file(), log);
        store.setInt("ok", 5);
    }
    test::RawDb raw(file());
    // The columns are key, type tag and value. As the checks below show, 0 is read as an int, 1 as
    // a float and 2 as a string, while 7 and 9 match no type and the value itself decides.
    raw.exec(
        "INSERT INTO kv VALUES ('big', 0, 5000000000), ('small', 0, -5000000000), ('real', 0, 2.5), "
        "('whole', 0, 500.0), ('huge', 1, 1e39), ('tiny', 1, -1e300), ('asText', 2, 500), ('seven', 7, 500), "
        "('other', 9, 'x'), ('digits', 0, '500'), ('word', 0, 'abc'), ('fdigits', 1, '2.5'), "
        "('ftext', 1, 'x'), ('intAsFloat', 1, 500), ('blob', 0, x'00')");
    Store store(file(), log, StoreOptions{.commits = false});
    // One line for each row whose value is not what its tag says, or did not fit its type.
    const auto atLoad = errors();
    for (const char* key : {"big", "small", "real", "huge", "tiny", "asText", "seven", "other", "digits",
                            "word", "fdigits", "ftext", "intAsFloat", "blob"})
        EXPECT_EQ(std::count_if(atLoad.begin(), atLoad.end(),
                                [&](const std::string& l) {
                                    // The quotes are part of the search, so "digits" does not also
                                    // match the line for "fdigits".
                                    return l.find("\"" + std::string(key) + "\"") != std::string::npos;
                                }),
                  1)
            << key;
    // Of the 16 rows, "ok" and "whole" must stay silent: 500.0 becomes the int 500 without loss.
    EXPECT_EQ(atLoad.size(), 14u);

    const struct {
        const char* key;
        int32_t asInt;  // -1: absent
    } ints[] = {{"ok", 5},           {"big", std::numeric_limits<int32_t>::max()},
                {"real", 2},         {"small", std::numeric_limits<int32_t>::min()},
                {"whole", 500},      {"asText", 500},
                {"seven", 500},      {"digits", 500},
                {"intAsFloat", 500}, {"blob", -1}};
    // Out-of-range values are clamped, so 5000000000 reads as 2147483647, and 2.5 is cut to 2. The
    // default -1 shows that "blob" is absent.
    for (const auto& c : ints) EXPECT_EQ(store.getInt(c.key, -1), c.asInt) << c.key;
    EXPECT_EQ(store.getFloat("huge"), std::numeric_limits<float>::max());
    EXPECT_EQ(store.getFloat("tiny"), -std::numeric_limits<float>::max());
    EXPECT_EQ(store.getFloat("fdigits"), 2.5f);
    EXPECT_EQ(store.getFloat("intAsFloat"), 500.0f);
    EXPECT_EQ(store.getString("other"), "x");
    // A converted row answers for more than one type: "asText" gave the int 500 above and gives
    // the text here.
    EXPECT_EQ(store.getString("asText"), "500");
    EXPECT_FALSE(store.hasKey("blob"));
    EXPECT_TRUE(store.hasKey("word")) << "kept as the text it is";

    // What does not convert reads as absent, and the file as it was is kept before the game's
    // default goes over it.
    EXPECT_EQ(store.getInt("word", -1), -1);
    EXPECT_EQ(store.getFloat("ftext", -1.0f), -1.0f);
    // The two reads that could not convert add one line each, 14 + 2 = 16.
    EXPECT_EQ(errors().size(), atLoad.size() + 2);
    store.setInt("word", 0);
    store.flush();
    std::vector<fs::path> copies;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().starts_with("save.db.unreadable-")) copies.push_back(e.path());
    // Two values failed to convert, but a single copy of the file is expected.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(fs::status(copies[0]).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    test::RawDb copy(copies[0]);
    EXPECT_EQ(copy.scalar("SELECT value FROM kv WHERE key = 'word'"), "abc");
    // The copy holds the stored number, not the clamped one the store returned.
    EXPECT_EQ(copy.scalar("SELECT value FROM kv WHERE key = 'big'"), "5000000000");
    EXPECT_EQ(raw.scalar("SELECT value FROM kv WHERE key = 'word'"), "0");
    EXPECT_TRUE(movedAside().empty());
    // A real value replaces a converted one for good; the game's own type mismatches stay absent.
    store.setInt("asText", 7);
    // Before the write this read gave "500"; now the entry is a plain int and the string read
    // falls back to its default.
    EXPECT_EQ(store.getString("asText", "-"), "-");
}

TEST_F(StoreFailure, TheSaveAndTheFoldersMadeForItAreTheUsersAlone) {
    const fs::path inner = dir / "made" / "for" / "it";
    {
        Store store(inner / "save.db", log);
        store.setInt("coins", 1);
        store.flush();  // the -wal file exists now too
        // Checked while the store is open, since SQLite normally removes the side files when the
        // last connection closes.
        for (const char* name : {"save.db", "save.db-wal", "save.db-shm"})
            EXPECT_EQ(fs::status(inner / name).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write)
                << name;
    }
    for (const fs::path& folder : {dir / "made", dir / "made" / "for", inner})
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
    // This relies on the temporary folder having a mode other than 0700 to begin with.
    EXPECT_NE(fs::status(dir.path()).permissions() & fs::perms::all, fs::perms::owner_all)
        << "an existing folder keeps its mode";

    // An older, readable save is narrowed too.
    fs::permissions(inner / "save.db",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // The save is at 0604 here, and opening it alone, without a write, must bring it back to 0600.
    Store again(inner / "save.db", log);
    EXPECT_EQ(fs::status(inner / "save.db").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}
