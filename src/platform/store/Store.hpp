#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "platform/log/Log.hpp"
#include "platform/store/DataFolderLock.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

using StoreValue = std::variant<int32_t, float, std::string>;

struct StoreOptions {
    // How often the writer thread commits the keys written since its last commit.
    std::chrono::milliseconds commitInterval{100};
    // False: no background commits at all; only flush() and the destructor write the file.
    bool commits = true;
    // Claim the data folder for this process first (DataFolderLock); when another process holds it,
    // the store opens nothing and heldElsewhere() says so.
    bool lockFolder = false;
    // False (the web, which has no threads): no writer thread; the owner calls flush() on its own
    // schedule, about every commitInterval.
    bool writerThread = true;
    // Called after each commit that wrote something, on the thread that committed (the browser copies
    // the file to its lasting storage then).
    std::function<void()> committed;
};

// The saved state: a flat, case-sensitive map from text keys to an int32, a float or a text, kept in
// memory and persisted to one SQLite file by a background writer thread. Reads and writes are a hash
// lookup and never wait on the disk. Used from one thread (the game's main thread) only.
class Store {
public:
    // Opens or creates `file` (SQLite, WAL), the file 0600 and the folders it makes 0700. An empty path
    // keeps everything in memory. A file that SQLite finds corrupt or not a database is moved aside (never
    // deleted), with one error line in `log`, and the store starts empty. A file that cannot be opened for
    // another reason (a full disk, a read-only folder) is left as it is: its content is read if it can be,
    // and the session keeps its state in memory only, with one error line.
    Store(std::filesystem::path file, Log& log, StoreOptions options = {});
    // Stops the writer thread, then commits whatever is left.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The key's value, or `absent` when the key does not exist or holds another type. A row of the
    // file whose type tag and value disagreed is read as what it holds, converted when that is exact
    // (a text "500" read as a whole number is 500); one that does not convert reads as absent, and
    // the file as it was is copied to save.db.unreadable-<time> before anything is written over it.
    int32_t getInt(std::string_view key, int32_t absent = 0) const;
    float getFloat(std::string_view key, float absent = 0.f) const;
    std::string getString(std::string_view key, std::string_view absent = {}) const;

    // Creates or overwrites the key; a new type replaces the old one.
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    // Removes every key; on disk this is one transaction, together with any writes made after it.
    void eraseAll();
    // Synchronous: everything written before the call is in the file when it returns (unless the disk
    // refuses it; then the error is logged and the keys stay pending for the next commit).
    void flush();

    // Every key with its value, sorted by key (for --dump-state).
    std::vector<std::pair<std::string, StoreValue>> entries() const;
    // Makes the content exactly `entries` (for --load-state); a repeated key keeps its last value.
    void replaceAll(const std::vector<std::pair<std::string, StoreValue>>& entries);

    // Switches background commits on or off (benchmarks); flush() and the destructor still write.
    void setCommitsEnabled(bool on);
    // False when the store has no file behind it (empty path, or the file could not be made).
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }
    // Progress made now is not reaching the file: the last commit failed (a full disk; it is retried)
    // or there was a file to keep and it cannot be written (a read-only folder). Any thread.
    bool notSaving() const {
        return !file_.empty() && !heldElsewhere() && (!db_ || failingNow_.load(std::memory_order_relaxed));
    }
    // Another process owns the data folder (StoreOptions::lockFolder): nothing was read or written.
    bool heldElsewhere() const { return lock_ && lock_->state() == DataFolderLock::State::Busy; }

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    struct Entry {
        StoreValue value;
        // Written since the writer last took it; only read or changed under dataMutex_.
        bool dirty = false;
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    // What one commit writes: an optional erase of everything, then these rows.
    struct Batch {
        bool eraseAll = false;
        std::vector<std::pair<std::string, StoreValue>> rows;
        bool empty() const { return !eraseAll && rows.empty(); }
    };

    template <class Assign>
    void write(std::string_view key, Assign&& assign);
    void markDirty(Map::value_type& entry);

    bool open(std::string& error, int& code);
    void close();
    bool load(std::string& error, int& code);
    // One row's value; nothing for a row that holds nothing readable (logged).
    std::optional<StoreValue> rowValue(sqlite3_stmt* select, const std::string& key);
    // A read of a loose key (below) with another type than it holds: its value converted exactly, or
    // nothing (logged once, and a copy of the file asked for).
    std::optional<StoreValue> looseRead(const std::string& key, const StoreValue& value, size_t want) const;
    // Copies the file as it is now to save.db.unreadable-<time> (writer side, before a commit).
    void keepUnreadableCopy();
    // After an open that failed for another reason than a broken file: loads the file read-only.
    bool keepReadOnly(const std::string& reason);
    void moveAsideAndReopen(const std::string& reason, int code);

    // Takes the pending writes and writes them in one transaction; on failure they become pending again.
    void commit();
    bool writeBatch(const Batch& batch, std::string& error);
    void writerLoop();
    // At the end: the changes that never reached the file, in the log.
    void tellUnsaved();

    std::filesystem::path file_;
    Log& log_;
    StoreOptions options_;
    // Released after the destructor has closed the database: closing another descriptor of the file
    // while SQLite has it open would drop SQLite's own locks.
    std::optional<DataFolderLock> lock_;

    // Read without a lock: only the main thread changes the map, and the writer thread only reads it
    // (and flips dirty flags) under dataMutex_.
    Map map_;
    std::mutex dataMutex_;
    // Nodes of map_ whose dirty flag is set; node pointers stay valid until the key is erased.
    std::vector<Map::value_type*> dirty_;
    bool erasePending_ = false;
    // Keys loaded from rows whose type tag and value disagreed, until the game writes them; main thread.
    mutable std::unordered_set<std::string> loose_;
    // A row could not be read as it was: copy the file before the next commit writes over it.
    mutable std::atomic<bool> keepCopy_{false};

    // Held for a whole commit, so commits from the writer thread and from flush() never interleave.
    std::mutex commitMutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commitStmt_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* eraseStmt_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    // A run of failing commits logs one error line, and one info line when it ends.
    bool failing_ = false;
    std::atomic<bool> failingNow_{false};  // failing_, for other threads

    std::atomic<bool> commitsEnabled_{true};
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace platform
