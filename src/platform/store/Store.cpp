#include "platform/store/Store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "platform/core/FloatBits.hpp"
#include "platform/core/FloatRange.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

// The kv.type column; the value column holds the same thing as a real SQLite INTEGER, REAL or TEXT.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

// Long enough to ride out a sqlite3 shell reading the file, short enough that a flush on pause never
// hangs the game; the writer thread simply retries later.
constexpr int kBusyTimeoutMs = 250;

// Makes the missing folders of `folder` for the user alone; folders that exist keep their mode.
void makePrivateFolders(const fs::path& folder) {
    std::error_code ec;
    if (folder.empty() || fs::exists(folder, ec)) return;
    makePrivateFolders(folder.parent_path() == folder ? fs::path() : folder.parent_path());
    if (fs::create_directory(folder, ec)) fs::permissions(folder, fs::perms::owner_all, ec);
}

fs::path asideName(const fs::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + ".corrupt-" + stamp;
    fs::path aside = base;
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

// The double nearest to the float's shortest decimal form, so `sqlite3 save.db` shows 0.3 and not
// 0.300000011920929; it still reads back as exactly the same float.
double readable(float value) {
    // printf and strtod rather than to_chars: the web build's libc++ has no floating-point to_chars.
    for (int digits = 1; digits <= 9; ++digits) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        const double nearest = std::strtod(text, nullptr);
        if (floatBits(static_cast<float>(nearest)) == floatBits(value)) return nearest;
    }
    return static_cast<double>(value);
}

bool run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

Store::Store(std::filesystem::path file, Log& log, StoreOptions options)
    : file_(std::move(file)), log_(log), options_(options), commitsEnabled_(options.commits) {
    if (file_.empty()) return;
    std::string error;
    int code = SQLITE_OK;
    if (!open(error, code)) {
        const int primary = code & 0xff;
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
            moveAsideAndReopen(error, code);
        else
            keepReadOnly(error);
    }
    if (db_ && options_.writerThread) writer_ = std::thread(&Store::writerLoop, this);
}

Store::~Store() {
    {
        std::lock_guard lock(wakeMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
    commit();
    close();
}

int32_t Store::getInt(std::string_view key, int32_t absent) const {
    const auto it = map_.find(key);
    if (it == map_.end()) return absent;
    const auto* value = std::get_if<int32_t>(&it->second.value);
    return value ? *value : absent;
}

float Store::getFloat(std::string_view key, float absent) const {
    const auto it = map_.find(key);
    if (it == map_.end()) return absent;
    const auto* value = std::get_if<float>(&it->second.value);
    return value ? *value : absent;
}

std::string Store::getString(std::string_view key, std::string_view absent) const {
    const auto it = map_.find(key);
    if (it == map_.end()) return std::string(absent);
    const auto* value = std::get_if<std::string>(&it->second.value);
    return value ? *value : std::string(absent);
}

bool Store::hasKey(std::string_view key) const {
    return map_.find(key) != map_.end();
}

template <class Assign>
void Store::write(std::string_view key, Assign&& assign) {
    std::lock_guard lock(dataMutex_);
    auto it = map_.find(key);
    const bool created = it == map_.end();
    if (created) it = map_.try_emplace(std::string(key)).first;
    const bool changed = assign(it->second.value);
    // Rewriting the same value (the achievements screen does it every frame) costs the disk nothing.
    if (changed || created) markDirty(*it);
}

void Store::setInt(std::string_view key, int32_t value) {
    write(key, [value](StoreValue& slot) {
        if (const auto* old = std::get_if<int32_t>(&slot); old && *old == value) return false;
        slot = value;
        return true;
    });
}

void Store::setFloat(std::string_view key, float value) {
    write(key, [value](StoreValue& slot) {
        // Bitwise, so that -0 replaces 0 and a NaN counts as unchanged.
        if (const auto* old = std::get_if<float>(&slot); old && floatBits(*old) == floatBits(value))
            return false;
        slot = value;
        return true;
    });
}

void Store::setString(std::string_view key, std::string_view value) {
    write(key, [value](StoreValue& slot) {
        if (auto* old = std::get_if<std::string>(&slot)) {
            if (*old == value) return false;
            old->assign(value);
            return true;
        }
        slot.emplace<std::string>(value);
        return true;
    });
}

void Store::markDirty(Map::value_type& entry) {
    if (!db_ || entry.second.dirty) return;
    entry.second.dirty = true;
    dirty_.push_back(&entry);
}

void Store::eraseAll() {
    std::lock_guard lock(dataMutex_);
    map_.clear();
    dirty_.clear();
    erasePending_ = db_ != nullptr;
}

void Store::replaceAll(const std::vector<std::pair<std::string, StoreValue>>& entries) {
    std::lock_guard lock(dataMutex_);
    map_.clear();
    dirty_.clear();
    erasePending_ = db_ != nullptr;
    for (const auto& [key, value] : entries) markDirty(*map_.insert_or_assign(key, Entry{value}).first);
}

std::vector<std::pair<std::string, StoreValue>> Store::entries() const {
    std::vector<std::pair<std::string, StoreValue>> out;
    out.reserve(map_.size());
    for (const auto& [key, entry] : map_) out.emplace_back(key, entry.value);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

void Store::flush() {
    commit();
}

void Store::setCommitsEnabled(bool on) {
    commitsEnabled_.store(on, std::memory_order_relaxed);
}

bool Store::open(std::string& error, int& code) {
    // A missing data folder is made here; one that cannot be made shows up as the open failing below.
    if (file_.has_parent_path()) makePrivateFolders(file_.parent_path());

    code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        close();
        return false;
    }
    // The save is the player's alone. SQLite gives the -wal and -shm files the mode of the main file,
    // so this comes before journal_mode makes them; older files beside it are narrowed too.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ec;
        const fs::path f = file_.string() + suffix;
        if (fs::is_regular_file(f, ec))
            fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write, ec);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Closing normally would checkpoint the -wal into a broken file and delete it; the files are left as
    // they are, to be moved aside together.
    const auto abandon = [&] {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        close();
        return false;
    };
    const auto fail = [&] {
        code = sqlite3_errcode(db_);
        error = sqlite3_errmsg(db_);
        return abandon();
    };
    // SQLite reads the file lazily, so a file of garbage is found by the first statement.
    if (!run(db_, "PRAGMA journal_mode=WAL") || !run(db_, "PRAGMA synchronous=NORMAL")) return fail();

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return fail();
    std::string verdict;
    int rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail();
    if (verdict != "ok") {
        code = SQLITE_CORRUPT;
        error = "integrity check: " + verdict;
        return abandon();
    }

    if (!run(db_,
             "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"))
        return fail();
    if (!load(error, code)) return abandon();

    const auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK;
    };
    if (!prepare("BEGIN IMMEDIATE", &begin_) || !prepare("COMMIT", &commitStmt_) ||
        !prepare("ROLLBACK", &rollback_) || !prepare("DELETE FROM kv", &eraseStmt_) ||
        !prepare("INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                 &upsert_))
        return fail();
    return true;
}

bool Store::load(std::string& error, int& code) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv", -1, &select, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        // A kv table without our columns: some other program's file, not a save that could not be read.
        code = sqlite3_errcode(db_) == SQLITE_ERROR ? SQLITE_NOTADB : sqlite3_errcode(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!key) continue;
        std::string name(key, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        if (auto value = rowValue(select, name))
            map_.insert_or_assign(std::move(name), Entry{std::move(*value)});
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        code = sqlite3_errcode(db_);
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) map_.clear();
    return rc == SQLITE_DONE;
}

std::optional<StoreValue> Store::rowValue(sqlite3_stmt* select, const std::string& key) {
    const int stored = sqlite3_column_type(select, 2);
    const bool number = stored == SQLITE_INTEGER || stored == SQLITE_FLOAT;
    switch (sqlite3_column_int(select, 1)) {
        case kTypeInt: {
            if (!number) break;
            const sqlite3_int64 wide = sqlite3_column_int64(select, 2);
            const auto narrow = static_cast<int32_t>(std::clamp<sqlite3_int64>(
                wide, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
            if (stored == SQLITE_INTEGER && narrow == wide) return narrow;
            log_.error("saved state: \"" + key + "\" holds " +
                       reinterpret_cast<const char*>(sqlite3_column_text(select, 2)) +
                       ", not a 32-bit whole number; read as " + std::to_string(narrow));
            return narrow;
        }
        case kTypeFloat: {
            // SQLite stores a NaN as NULL.
            if (stored == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            if (!number) break;
            const double wide = sqlite3_column_double(select, 2);
            if (fitsFloat(wide)) return static_cast<float>(wide);
            constexpr double most = std::numeric_limits<float>::max();
            const auto narrow = static_cast<float>(std::clamp(wide, -most, most));
            log_.error("saved state: \"" + key + "\" holds " + std::to_string(wide) +
                       ", beyond a 32-bit float; read as " + std::to_string(narrow));
            return narrow;
        }
        case kTypeText: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(select, 2)))
                        : std::string();
        }
        default:
            return std::nullopt;  // a row some other program added; not ours to interpret
    }
    log_.error("saved state: \"" + key + "\" holds no number where one belongs; read as absent");
    return std::nullopt;
}

bool Store::keepReadOnly(const std::string& reason) {
    const std::string name = file_.string();
    std::error_code ec;
    if (!fs::is_regular_file(file_, ec)) {
        log_.error("saved state: cannot open " + name + " (" + reason +
                   "); this session's state is kept in memory only");
        return false;
    }
    // The file may be fine and only the folder or the disk refuse writes: read what it holds and
    // leave it exactly as it is. Immutable, a WAL file opens even where its -shm cannot be made.
    std::string uri = "file:";
    for (const unsigned char c : name) {
        static const char* hex = "0123456789ABCDEF";
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        const std::string target = uri + query;
        if (sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK) {
            std::string error;
            int code = SQLITE_OK;
            const bool loaded = load(error, code);
            close();
            if (loaded) {
                log_.error("saved state: " + name + " cannot be written (" + reason +
                           "); it was read as it is, and progress made in this session will not be kept");
                return true;
            }
        } else {
            close();
        }
    }
    map_.clear();
    log_.error("saved state: cannot open " + name + " (" + reason +
               "); the file is left as it is and this session's state is kept in memory only");
    return false;
}

void Store::close() {
    for (sqlite3_stmt** stmt : {&begin_, &commitStmt_, &rollback_, &eraseStmt_, &upsert_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Store::moveAsideAndReopen(const std::string& reason, int code) {
    map_.clear();
    const std::string name = file_.string();
    std::error_code ec;
    // Only a file of ours is moved: a directory in the way is someone else's, and a file that another
    // process holds locked is not broken.
    if (!fs::is_regular_file(file_, ec) || code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        log_.error("saved state: cannot open " + name + " (" + reason +
                   "); this session's state is kept in memory only");
        return;
    }
    const fs::path aside = asideName(file_);
    fs::rename(file_, aside, ec);
    if (ec) {
        log_.error("saved state: " + name + " cannot be read (" + reason + ") nor moved aside (" +
                   ec.message() + "); this session's state is kept in memory only");
        return;
    }
    // A stale -wal or -journal left beside a fresh file would be replayed into it, so they go along.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path side = name + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, aside.string() + suffix, ec);
        if (ec) {
            log_.error("saved state: " + name + " cannot be read (" + reason + "); moved it to " +
                       aside.string() + ", but not its " + suffix + " file (" + ec.message() +
                       "); this session's state is kept in memory only");
            return;
        }
    }
    std::string error;
    int retryCode = SQLITE_OK;
    if (!open(error, retryCode)) {
        log_.error("saved state: " + name + " cannot be read (" + reason + "); moved it to " +
                   aside.string() + ", but a fresh file cannot be made either (" + error +
                   "); this session's state is kept in memory only");
        return;
    }
    log_.error("saved state: " + name + " cannot be read (" + reason + "); moved it to " + aside.string() +
               " and started fresh");
}

void Store::commit() {
    std::lock_guard commitLock(commitMutex_);
    if (!db_) return;
    Batch batch;
    {
        std::lock_guard lock(dataMutex_);
        batch.eraseAll = std::exchange(erasePending_, false);
        batch.rows.reserve(dirty_.size());
        for (Map::value_type* entry : dirty_) {
            entry->second.dirty = false;
            batch.rows.emplace_back(entry->first, entry->second.value);
        }
        dirty_.clear();
    }
    if (batch.empty()) return;

    std::string error;
    if (writeBatch(batch, error)) {
        if (failing_) log_.info("saved state: writing " + file_.string() + " works again");
        failing_ = false;
        if (options_.committed) options_.committed();
        return;
    }
    {
        // The map holds the newest values, so marking the keys dirty again retries with those; keys that an
        // erase has removed since are covered by the erase itself.
        std::lock_guard lock(dataMutex_);
        if (batch.eraseAll) erasePending_ = true;
        for (const auto& row : batch.rows) {
            const auto it = map_.find(row.first);
            if (it != map_.end()) markDirty(*it);
        }
    }
    if (!failing_)
        log_.error("saved state: cannot write " + file_.string() + " (" + error +
                   "); the changes are kept in memory and retried");
    failing_ = true;
}

bool Store::writeBatch(const Batch& batch, std::string& error) {
    const auto step = [&](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE && error.empty()) error = sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    };
    bool ok = step(begin_);
    if (ok && batch.eraseAll) ok = step(eraseStmt_);
    for (auto it = batch.rows.begin(); ok && it != batch.rows.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 2, kTypeInt);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert_, 2, kTypeFloat);
            sqlite3_bind_double(upsert_, 3, readable(*f));
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_int(upsert_, 2, kTypeText);
            sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        ok = step(upsert_);
    }
    // The bound texts belong to the batch, which is about to go away.
    sqlite3_clear_bindings(upsert_);
    if (ok) ok = step(commitStmt_);
    if (!ok && !sqlite3_get_autocommit(db_)) step(rollback_);
    return ok;
}

void Store::writerLoop() {
    const auto interval = std::max(options_.commitInterval, std::chrono::milliseconds(1));
    std::unique_lock lock(wakeMutex_);
    while (!stopping_) {
        if (wake_.wait_for(lock, interval, [this] { return stopping_; })) break;
        if (!commitsEnabled_.load(std::memory_order_relaxed)) continue;
        lock.unlock();
        commit();
        lock.lock();
    }
}

}  // namespace platform
