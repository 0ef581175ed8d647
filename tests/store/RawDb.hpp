/*
 * Opens an existing database file and runs SQL on it, turning SQLite errors into
 * std::runtime_error with the path or the SQL in the message. Reading goes through query, which
 * scalar narrows to one value; exec is for statements whose rows do not matter. They share one
 * connection, so a transaction begun with exec stays open across calls until another exec ends it
 * or the object goes away.
 */
#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

// A second, independent SQLite connection to a store's file: what `sqlite3 save.db` would see.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file) {
        // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            // A failed open can still leave a handle, and the destructor does not run when the
            // constructor throws. The message is copied first because its text belongs to the
            // handle.
            sqlite3_close(db_);
            throw std::runtime_error("cannot open " + file.string() + ": " + message);
        }
        // Waits up to two seconds for a lock held by another connection before giving up.
        sqlite3_busy_timeout(db_, 2000);
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Every row of the result, each column as text ("NULL" for a null).
    std::vector<std::vector<std::string>> query(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        // Compiles just the first statement in sql; exec runs them all.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
        std::vector<std::vector<std::string>> rows;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row.emplace_back(text ? std::string(text, sqlite3_column_bytes(stmt, c)) : "NULL");
            }
            rows.push_back(std::move(row));
        }
        // Done before the check so that a throw does not leak the statement, which would also stop
        // sqlite3_close from closing.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
        return rows;
    }

    // The single value of a one-row, one-column query.
    std::string scalar(const std::string& sql) {
        const auto rows = query(sql);
        if (rows.size() != 1 || rows[0].size() != 1) throw std::runtime_error(sql + ": not a single value");
        return rows[0][0];
    }

    void exec(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace test
