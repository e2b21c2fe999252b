#pragma once
// Owning handles for an SQLite connection and a prepared statement: closed and finalized when
// they go, so no early return leaves one open. Declare a connection before its statements, so
// that the statements go first.
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteClose {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalize {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteClose>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalize>;

}  // namespace engine
