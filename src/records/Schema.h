// The score store's tables and the steps that bring a store of any earlier
// version up to the current one.  The version is kept in PRAGMA user_version:
// 0 for a file that has nothing of ours yet.
#pragma once

#include "records/Sqlite.h"

#include <cstdint>
#include <span>

namespace gloam::records {

// One step forward: the statements that turn a store of version - 1 into one
// of version, then, when a step needs more than statements, fill (in the same
// transaction).  Steps are never edited once released; a change of the
// tables is a new step at the end of the list in Schema.cpp.
struct Migration {
    int version;
    const char* sql;
    int (*fill)(sql::Connection& db) = nullptr;
};

std::span<const Migration> migrations();

// The version this program reads and writes: the last step's.
int schemaVersion();

// Applies every step after from, in order, each with the version it sets, in
// the caller's transaction.  Returns SQLite's result code.
int applyMigrations(sql::Connection& db, std::int64_t from);

// Whether the tables, indexes and triggers of db are exactly those our steps
// make for version: nothing missing, nothing foreign.  A file that fails this
// is not a store of ours (or no longer one) whatever its version says.
bool hasSchemaOf(sql::Connection& db, std::int64_t version);

// Counts the statistics since the latest reset afresh from the games
// themselves into the summary the statistics are read from (kept up to date
// by the store's triggers as games are added).
int recountStatistics(sql::Connection& db);

} // namespace gloam::records
