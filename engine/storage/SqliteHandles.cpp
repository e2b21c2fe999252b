/*
 * Frees SQLite handles; sqlite3_close_v2 keeps a connection alive until its last statement is
 * finalized.
 */
#include "engine/storage/SqliteHandles.h"

#include <sqlite3.h>

namespace engine {

void SqliteClose::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteFinalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

}  // namespace engine
