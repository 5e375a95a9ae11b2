// A thin layer over SQLite's C API: a connection and a prepared statement that
// own their handles, and calls that return SQLite's result codes so every one
// of them is checked by the caller.  Nothing here throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace gloam::records::sql {

// Extended result codes pass through; primary(code) strips the extension.
inline int primary(int code)
{
    return code & 0xff;
}

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // Takes the other's handle, closing its own first.
    void take(Connection& other);

    // Opens path with SQLite's open flags; an existing connection is closed
    // first.  On failure the handle is released and the result code returned.
    int open(const std::string& path, int flags);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3* handle() const { return m_db; }

    // Runs statements that return no rows.
    int exec(const char* sql);
    // The value of a one-number query such as "PRAGMA user_version"; the
    // result code tells whether it could be read.
    int queryInt(const char* sql, std::int64_t& value);
    // SQLite's English text for the last failure on this connection.
    std::string errorText() const;

private:
    sqlite3* m_db = nullptr;
};

class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    // Prepares one statement; the result code tells whether it worked.
    int prepare(const Connection& db, std::string_view sql);
    bool isPrepared() const { return m_stmt != nullptr; }
    void finalize();

    // Parameters are numbered from 1.
    int bind(int index, std::int64_t value);
    int bind(int index, std::string_view text);
    int bindNull(int index);
    int bindBlob(int index, std::string_view bytes);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Makes the statement ready to run again, keeping its parameters.
    int reset();

    // Columns are numbered from 0.
    std::int64_t int64At(int column) const;
    double doubleAt(int column) const;
    bool isNullAt(int column) const;
    std::string textAt(int column) const;
    std::string blobAt(int column) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace gloam::records::sql
