#pragma once

#include <QString>
#include <atomic>
#include <sqlite3.h>

// The database engine's library, loaded with the first database a program
// opens instead of with the program: a document without database windows
// never loads it. Every call of the layer goes through this table, bound
// from the engine's own declarations.
//
//   const platform::dao::SqliteApi& sqlite = platform::dao::Sqlite(source);
//   sqlite.open_v2(path, &db, flags, nullptr);
namespace platform::dao {

struct SqliteApi
{
    decltype(&::sqlite3_bind_blob64) bind_blob64 = nullptr;
    decltype(&::sqlite3_bind_double) bind_double = nullptr;
    decltype(&::sqlite3_bind_int64) bind_int64 = nullptr;
    decltype(&::sqlite3_bind_null) bind_null = nullptr;
    decltype(&::sqlite3_bind_text64) bind_text64 = nullptr;
    decltype(&::sqlite3_bind_zeroblob) bind_zeroblob = nullptr;
    decltype(&::sqlite3_busy_timeout) busy_timeout = nullptr;
    decltype(&::sqlite3_changes) changes = nullptr;
    decltype(&::sqlite3_close_v2) close_v2 = nullptr;
    decltype(&::sqlite3_column_blob) column_blob = nullptr;
    decltype(&::sqlite3_column_bytes) column_bytes = nullptr;
    decltype(&::sqlite3_column_double) column_double = nullptr;
    decltype(&::sqlite3_column_int64) column_int64 = nullptr;
    decltype(&::sqlite3_column_text) column_text = nullptr;
    decltype(&::sqlite3_column_type) column_type = nullptr;
    decltype(&::sqlite3_create_function_v2) create_function_v2 = nullptr;
    decltype(&::sqlite3_db_config) db_config = nullptr;
    decltype(&::sqlite3_db_filename) db_filename = nullptr;
    decltype(&::sqlite3_db_readonly) db_readonly = nullptr;
    decltype(&::sqlite3_errmsg) errmsg = nullptr;
    decltype(&::sqlite3_errstr) errstr = nullptr;
    decltype(&::sqlite3_exec) exec = nullptr;
    decltype(&::sqlite3_extended_errcode) extended_errcode = nullptr;
    decltype(&::sqlite3_extended_result_codes) extended_result_codes = nullptr;
    decltype(&::sqlite3_finalize) finalize = nullptr;
    decltype(&::sqlite3_get_autocommit) get_autocommit = nullptr;
    decltype(&::sqlite3_last_insert_rowid) last_insert_rowid = nullptr;
    decltype(&::sqlite3_open_v2) open_v2 = nullptr;
    decltype(&::sqlite3_prepare_v2) prepare_v2 = nullptr;
    decltype(&::sqlite3_reset) reset = nullptr;
    decltype(&::sqlite3_result_int) result_int = nullptr;
    decltype(&::sqlite3_result_null) result_null = nullptr;
    decltype(&::sqlite3_result_text64) result_text64 = nullptr;
    decltype(&::sqlite3_step) step = nullptr;
    decltype(&::sqlite3_value_bytes) value_bytes = nullptr;
    decltype(&::sqlite3_value_text) value_text = nullptr;
    decltype(&::sqlite3_value_type) value_type = nullptr;
};

// The engine, loaded at the first call. Throws the layer's error
// (ErrorNumber::EngineFailure, naming the source) when the library cannot
// be loaded, and again at each later call.
const SqliteApi& Sqlite(const QString& source);
namespace detail {
// The engine's table once it has loaded; null before.
extern std::atomic<const SqliteApi*> loadedSqlite;
} // namespace detail

// The engine once a database is open (its handle came from it). Every call
// of the layer comes here, a few for each value read: once the engine has
// loaded, it costs one read of a pointer.
inline const SqliteApi& Sqlite()
{
    if (const SqliteApi* api = detail::loadedSqlite.load(std::memory_order_acquire))
        return *api;
    return Sqlite(QString());
}

} // namespace platform::dao
