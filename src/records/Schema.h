// The score store's tables and the steps that bring a store of any earlier
// version up to the current one.  The version is kept in PRAGMA user_version:
// 0 for a file that has nothing of ours yet.
#pragma once

#include "records/Sqlite.h"

#include <cstdint>
#include <span>

namespace gloam::records {

// One step forward: the statements that turn a store of version - 1 into one
// of version.  Steps are never edited once released; a change of the tables
// is a new step at the end.
struct Migration {
    int version;
    const char* sql;
};

std::span<const Migration> migrations();

// The version this program reads and writes: the last step's.
int schemaVersion();

// Applies every step after from, in order, each with the version it sets, in
// the caller's transaction.  Returns SQLite's result code.
int applyMigrations(sql::Connection& db, std::int64_t from);

} // namespace gloam::records
