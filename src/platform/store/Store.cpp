#include "platform/store/Store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "platform/core/FloatBits.hpp"
#include "platform/core/FloatRange.hpp"
#include "platform/store/DataFolder.hpp"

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

// save.db.<kind>-<time>, numbered when that name is taken.
fs::path asideName(const fs::path& file, const char* kind) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + "." + kind + "-" + stamp;
    fs::path aside = base;
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

// The double nearest to the float's shortest decimal form, so `sqlite3 save.db` shows 0.3 and not
// 0.300000011920929; it still reads back as exactly the same float.
// printf and strtod rather than to_chars and from_chars: the web build's libc++ has no floating-point
// forms of them.
std::string shortestText(float value) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (floatBits(static_cast<float>(std::strtod(text, nullptr))) == floatBits(value)) return text;
    }
    return text;
}

double readable(float value) {
    return std::strtod(shortestText(value).c_str(), nullptr);
}

// A text that is wholly a decimal number ("12", "-0.5", "1e3"): no spaces, signs of its own or hex.
std::optional<float> decimalFloat(const std::string& text) {
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '.'))
        return std::nullopt;
    if (text.find_first_of("xXnN") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const float f = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(f)) return std::nullopt;
    return f;
}

bool run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

const char* typeName(size_t index) {
    static const char* names[] = {"a whole number", "a number", "a text"};
    return names[index];
}

// `value` as the alternative `want` of StoreValue when it converts without losing anything.
std::optional<StoreValue> exactly(const StoreValue& value, size_t want) {
    if (value.index() == want) return value;
    if (const auto* i = std::get_if<int32_t>(&value)) {
        if (want == 1 && static_cast<int32_t>(static_cast<float>(*i)) == *i &&
            std::abs(static_cast<double>(*i)) < 16777216.0)
            return static_cast<float>(*i);
        if (want == 2) return std::to_string(*i);
        return std::nullopt;
    }
    if (const auto* f = std::get_if<float>(&value)) {
        if (want == 0 && std::isfinite(*f) && std::trunc(*f) == *f && *f >= -2147483648.0f &&
            *f < 2147483648.0f)
            return static_cast<int32_t>(*f);
        if (want == 2 && std::isfinite(*f)) return shortestText(*f);
        return std::nullopt;
    }
    const std::string& text = std::get<std::string>(value);
    const char* end = text.data() + text.size();
    if (want == 0) {
        int32_t i = 0;
        const auto parsed = std::from_chars(text.data(), end, i);
        if (!text.empty() && parsed.ec == std::errc() && parsed.ptr == end) return i;
    } else if (const std::optional<float> f = decimalFloat(text)) {
        return *f;
    }
    return std::nullopt;
}

}  // namespace

Store::Store(std::filesystem::path file, Log& log, StoreOptions options)
    : file_(std::move(file)), log_(log), options_(options), commitsEnabled_(options.commits) {
    if (file_.empty()) return;
    if (options_.lockFolder) {
        lock_.emplace(file_);
        if (lock_->state() == DataFolderLock::State::Busy) return;
    }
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
    tellUnsaved();
    close();
}

void Store::tellUnsaved() {
    std::lock_guard lock(dataMutex_);
    if (file_.empty() || (dirty_.empty() && !erasePending_) || heldElsewhere()) return;
    // What this session loses, so that it can be put back by hand (the values are the player's own).
    constexpr size_t shown = 20;
    std::string list;
    for (size_t i = 0; i < dirty_.size() && i < shown; ++i) {
        const auto& [key, entry] = *dirty_[i];
        std::string value;
        if (const auto* n = std::get_if<int32_t>(&entry.value))
            value = std::to_string(*n);
        else if (const auto* f = std::get_if<float>(&entry.value))
            value = Log::number(*f);
        else
            value = "\"" + std::get<std::string>(entry.value) + "\"";
        list += (list.empty() ? "" : ", ") + key + " = " + value;
    }
    if (dirty_.size() > shown) list += ", and " + std::to_string(dirty_.size() - shown) + " more";
    log_.error("saved state: not saved to " + file_.string() + ": " +
               (erasePending_ ? "an erase of everything" : "") +
               (erasePending_ && !list.empty() ? ", then " : "") + list);
}

int32_t Store::getInt(std::string_view key, int32_t absent) const {
    const auto it = map_.find(key);
    if (it == map_.end()) return absent;
    if (const auto* value = std::get_if<int32_t>(&it->second.value)) return *value;
    const auto loose = looseRead(it->first, it->second.value, 0);
    return loose ? std::get<int32_t>(*loose) : absent;
}

float Store::getFloat(std::string_view key, float absent) const {
    const auto it = map_.find(key);
    if (it == map_.end()) return absent;
    if (const auto* value = std::get_if<float>(&it->second.value)) return *value;
    const auto loose = looseRead(it->first, it->second.value, 1);
    return loose ? std::get<float>(*loose) : absent;
}

std::string Store::getString(std::string_view key, std::string_view absent) const {
    const auto it = map_.find(key);
    if (it == map_.end()) return std::string(absent);
    if (const auto* value = std::get_if<std::string>(&it->second.value)) return *value;
    auto loose = looseRead(it->first, it->second.value, 2);
    return loose ? std::get<std::string>(std::move(*loose)) : std::string(absent);
}

std::optional<StoreValue> Store::looseRead(const std::string& key, const StoreValue& value,
                                           size_t want) const {
    // Only a row whose type tag and value disagreed; a key the game itself gave another type reads
    // as absent, as always.
    if (loose_.empty()) return std::nullopt;
    const auto it = loose_.find(key);
    if (it == loose_.end()) return std::nullopt;
    if (auto converted = exactly(value, want)) return converted;
    // The game will likely write its default next: the file as it was is kept aside first.
    loose_.erase(it);
    if (db_) keepCopy_.store(true, std::memory_order_release);
    log_.error("saved state: \"" + key + "\" is read as " + typeName(want) +
               " but holds none; read as absent" +
               (db_ ? ", and the file as it was is kept as " + file_.string() + ".unreadable-<time>" : ""));
    return std::nullopt;
}

bool Store::hasKey(std::string_view key) const {
    return map_.find(key) != map_.end();
}

template <class Assign>
void Store::write(std::string_view key, Assign&& assign) {
    std::lock_guard lock(dataMutex_);
    if (!loose_.empty()) loose_.erase(std::string(key));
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
    // Kept also while there is no file to write to, so that the end of the session can say what
    // was not saved.
    if (file_.empty() || heldElsewhere() || entry.second.dirty) return;
    entry.second.dirty = true;
    dirty_.push_back(&entry);
}

void Store::eraseAll() {
    std::lock_guard lock(dataMutex_);
    loose_.clear();
    map_.clear();
    dirty_.clear();
    erasePending_ = !file_.empty();
}

void Store::replaceAll(const std::vector<std::pair<std::string, StoreValue>>& entries) {
    std::lock_guard lock(dataMutex_);
    loose_.clear();
    map_.clear();
    dirty_.clear();
    erasePending_ = !file_.empty();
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
    const int tag = sqlite3_column_int(select, 1);
    const auto text = [&] {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(select, 2))) : std::string();
    };
    const std::string name = "saved state: \"" + key + "\" ";
    // What it holds, kept as it is, when that is not what its tag says: read as what it holds, and as
    // the type the game reads it with when it converts exactly (looseRead).
    const auto asHeld = [&](const std::string& why) -> std::optional<StoreValue> {
        std::optional<StoreValue> held;
        if (stored == SQLITE_INTEGER) {
            const sqlite3_int64 wide = sqlite3_column_int64(select, 2);
            if (wide >= std::numeric_limits<int32_t>::min() && wide <= std::numeric_limits<int32_t>::max())
                held = static_cast<int32_t>(wide);
            else
                held = text();
        } else if (stored == SQLITE_FLOAT) {
            const double wide = sqlite3_column_double(select, 2);
            held = fitsFloat(wide) && static_cast<double>(static_cast<float>(wide)) == wide
                       ? StoreValue(static_cast<float>(wide))
                       : StoreValue(text());
        } else if (stored == SQLITE_TEXT) {
            held = text();
        }
        if (!held) {
            keepCopy_.store(true, std::memory_order_release);
            log_.error(name + why +
                       " and holds nothing readable; read as absent, and the file as it was is "
                       "kept as " +
                       file_.string() + ".unreadable-<time>");
            return std::nullopt;
        }
        loose_.insert(key);
        log_.error(name + why + "; read as what it holds, " +
                   (held->index() == 2 ? "the text \"" + std::get<std::string>(*held) + "\"" : text()));
        return held;
    };
    // A value changed to fit its type: the file as it was is kept aside before it is written over.
    const auto narrowed = [&](const std::string& what) {
        keepCopy_.store(true, std::memory_order_release);
        log_.error(name + what + "; the file as it was is kept as " + file_.string() + ".unreadable-<time>");
    };
    const bool number = stored == SQLITE_INTEGER || stored == SQLITE_FLOAT;
    switch (tag) {
        case kTypeInt: {
            if (!number) return asHeld("is marked as a whole number");
            const sqlite3_int64 wide = sqlite3_column_int64(select, 2);
            const auto narrow = static_cast<int32_t>(std::clamp<sqlite3_int64>(
                wide, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
            if (stored == SQLITE_INTEGER && narrow == wide) return narrow;
            if (stored == SQLITE_FLOAT && static_cast<double>(narrow) == sqlite3_column_double(select, 2)) {
                loose_.insert(key);
                return narrow;
            }
            narrowed("holds " + text() + ", not a 32-bit whole number; read as " + std::to_string(narrow));
            return narrow;
        }
        case kTypeFloat: {
            // SQLite stores a NaN as NULL.
            if (stored == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            if (!number) return asHeld("is marked as a number");
            const double wide = sqlite3_column_double(select, 2);
            // The store writes every float as a REAL: a whole number here came from elsewhere.
            if (stored == SQLITE_INTEGER) {
                loose_.insert(key);
                log_.error(name + "is marked as a number but holds the whole number " + text() +
                           "; read as what it holds");
            }
            if (fitsFloat(wide)) return static_cast<float>(wide);
            constexpr double most = std::numeric_limits<float>::max();
            const auto narrow = static_cast<float>(std::clamp(wide, -most, most));
            narrowed("holds " + std::to_string(wide) + ", beyond a 32-bit float; read as " +
                     std::to_string(narrow));
            return narrow;
        }
        case kTypeText:
            if (stored == SQLITE_TEXT) return text();
            return asHeld("is marked as a text");
        default:
            return asHeld("is marked with type " + std::to_string(tag) + ", which this game does not know");
    }
}

void Store::keepUnreadableCopy() {
    const fs::path copy = asideName(file_, "unreadable");
    // VACUUM INTO writes into an empty file; made first, so that it is the user's alone like the save.
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    sqlite3_stmt* vacuum = nullptr;
    const std::string target = copy.string();
    int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &vacuum, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(vacuum, 1, target.data(), static_cast<int>(target.size()), SQLITE_STATIC);
        rc = sqlite3_step(vacuum);
    }
    const std::string why = sqlite3_errmsg(db_);
    sqlite3_finalize(vacuum);
    if (rc == SQLITE_DONE) {
        log_.info("saved state: " + file_.string() + " as it was is kept as " + target);
        return;
    }
    std::error_code ec;
    fs::remove(copy, ec);
    log_.error("saved state: " + file_.string() + " could not be copied to " + target + " (" + why +
               "); the rows that do not read are written over");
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
                // Immutable reads skip the -wal: the last changes of a session that crashed stay in it.
                const fs::path wal = name + "-wal";
                const bool walLeft = std::string_view(query) == "?immutable=1" &&
                                     fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0;
                log_.error("saved state: " + name + " cannot be written (" + reason +
                           "); it was read as it is" +
                           (walLeft ? " without its -wal file (the last changes of a session that ended "
                                      "abruptly, kept there for when the folder can be written)"
                                    : "") +
                           ", and progress made in this session will not be kept");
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
    const fs::path aside = asideName(file_, "corrupt");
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
    if (lock_ && lock_->state() != DataFolderLock::State::Unavailable && !lock_->relock())
        log_.error("saved state: the fresh " + name + " could not be claimed for this copy of the game");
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
    if (keepCopy_.exchange(false, std::memory_order_acquire)) keepUnreadableCopy();

    std::string error;
    if (writeBatch(batch, error)) {
        if (failing_) log_.info("saved state: writing " + file_.string() + " works again");
        failing_ = false;
        failingNow_.store(false, std::memory_order_relaxed);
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
    failingNow_.store(true, std::memory_order_relaxed);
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
