/*
 * Wraps SQLite's C handles so each Connection and Statement owns one and releases it on close,
 * finalize, destruction, move or take. Every call hands back SQLite's result code, and calls on a
 * missing handle return SQLITE_MISUSE (or an empty value) instead of reaching SQLite. Statements
 * are prepared on an open Connection; queryInt does prepare and one step together.
 */
#include "records/Sqlite.h"

#include <sqlite3.h>

#include <utility>

namespace gloam::records::sql {

Connection::~Connection()
{
    close();
}

int Connection::open(const std::string& path, int flags)
{
    close();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still hand back a handle that must be released.
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close(db);
        return code == SQLITE_OK ? rc : code;
    }
    // From here on, failures report extended codes, so callers compare sql::primary(code) with the
    // primary codes.
    sqlite3_extended_result_codes(db, 1);
    m_db = db;
    return SQLITE_OK;
}

void Connection::take(Connection& other)
{
    // Without this guard, close() would release the very handle about to be taken.
    if (this == &other)
        return;
    close();
    m_db = std::exchange(other.m_db, nullptr);
}

void Connection::close()
{
    if (m_db) {
        // Every statement is owned by a Statement that finalizes it first;
        // close_v2 defers the close rather than failing should one remain.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

int Connection::exec(const char* sql)
{
    if (!m_db)
        return SQLITE_MISUSE;
    // Any rows the SQL produces are dropped, since no callback is given.
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

int Connection::queryInt(const char* sql, std::int64_t& value)
{
    // The statement is local, so it is finalized on every return path.
    Statement statement;
    int rc = statement.prepare(*this, sql);
    if (rc != SQLITE_OK)
        return rc;
    rc = statement.step();
    if (rc == SQLITE_ROW) {
        value = statement.int64At(0);
        return SQLITE_OK;
    }
    // Having no row becomes SQLITE_NOTFOUND, telling it apart from success; value is then left
    // untouched.
    return rc == SQLITE_DONE ? SQLITE_NOTFOUND : rc;
}

std::string Connection::errorText() const
{
    return m_db ? sqlite3_errmsg(m_db) : "no database is open";
}

Statement::~Statement()
{
    finalize();
}

Statement::Statement(Statement&& other) noexcept : m_stmt(std::exchange(other.m_stmt, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        finalize();
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

int Statement::prepare(const Connection& db, std::string_view sql)
{
    // Finalizing first lets one Statement be prepared again and again without leaking the old one.
    finalize();
    if (!db.isOpen())
        return SQLITE_MISUSE;
    // The size is passed, so the view need not end in a zero byte.
    return sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &m_stmt,
                              nullptr);
}

void Statement::finalize()
{
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

int Statement::bind(int index, std::int64_t value)
{
    return m_stmt ? sqlite3_bind_int64(m_stmt, index, value) : SQLITE_MISUSE;
}

int Statement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may vanish right after
    // binding.
    return m_stmt ? sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                        SQLITE_UTF8)
                  : SQLITE_MISUSE;
}

int Statement::bindBlob(int index, std::string_view bytes)
{
    return m_stmt ? sqlite3_bind_blob64(m_stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT)
                  : SQLITE_MISUSE;
}

std::string Statement::blobAt(int column) const
{
    if (!m_stmt)
        return {};
    const void* bytes = sqlite3_column_blob(m_stmt, column);
    // A NULL column and a zero-length blob both read back as an empty string.
    if (!bytes)
        return {};
    return {static_cast<const char*>(bytes),
            static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))};
}

int Statement::bindNull(int index)
{
    return m_stmt ? sqlite3_bind_null(m_stmt, index) : SQLITE_MISUSE;
}

int Statement::step()
{
    return m_stmt ? sqlite3_step(m_stmt) : SQLITE_MISUSE;
}

int Statement::reset()
{
    return m_stmt ? sqlite3_reset(m_stmt) : SQLITE_MISUSE;
}

std::int64_t Statement::int64At(int column) const
{
    return m_stmt ? sqlite3_column_int64(m_stmt, column) : 0;
}

double Statement::doubleAt(int column) const
{
    return m_stmt ? sqlite3_column_double(m_stmt, column) : 0.0;
}

bool Statement::isNullAt(int column) const
{
    // With no statement, every column counts as NULL.
    return !m_stmt || sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::string Statement::textAt(int column) const
{
    if (!m_stmt)
        return {};
    const auto* text = sqlite3_column_text(m_stmt, column);
    if (!text)
        return {};
    // The length comes from sqlite3_column_bytes, so zero bytes inside the text survive.
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))};
}

} // namespace gloam::records::sql
