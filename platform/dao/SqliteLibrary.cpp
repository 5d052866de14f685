/*
 * Fills the table of engine functions from the shared library and hands it out. The first call of
 * Sqlite(source) loads the library and binds each entry by its exported name, and the outcome,
 * good or bad, is kept for the life of the process. On success the table's address is published in
 * loadedSqlite, where the inline Sqlite() finds it without coming back here. After a failure that
 * pointer stays null, so both forms end up here again and throw.
 */
#include "platform/dao/SqliteLibrary.h"

#include "platform/core/Error.h"
#include "platform/core/SystemLibrary.h"
#include "platform/dao/DaoError.h"

namespace platform::dao {

std::atomic<const SqliteApi*> detail::loadedSqlite{nullptr};

namespace {

// The outcome of the one load attempt. The table may be used only when loaded is true: after a
// failed binding the entries that follow it are still null.
struct Engine
{
    SqliteApi api;
    bool loaded = false;
    QString why; // the loader's words when it did not load
};

const Engine& LoadedEngine()
{
    // A local static is initialised once, and other threads that arrive meanwhile wait for it. A
    // failure is remembered too: an engine installed while the program runs is not found until the
    // next start.
    static const Engine engine = [] {
        // Static, so that the library object outlives the lambda: the function pointers taken from
        // it are used long afterwards.
        static SystemLibrary library(BREVANO_SQLITE);
        Engine made;
        SqliteApi& api = made.api;
        // The chain stops at the first failure, and loaded becomes true only when every entry is
        // bound, so no caller receives a table with a gap.
        made.loaded = library.Load()
            && library.Bind(api.bind_blob64, "sqlite3_bind_blob64")
            && library.Bind(api.bind_double, "sqlite3_bind_double")
            && library.Bind(api.bind_int64, "sqlite3_bind_int64")
            && library.Bind(api.bind_null, "sqlite3_bind_null")
            && library.Bind(api.bind_text64, "sqlite3_bind_text64")
            && library.Bind(api.bind_zeroblob, "sqlite3_bind_zeroblob")
            && library.Bind(api.busy_timeout, "sqlite3_busy_timeout")
            && library.Bind(api.changes, "sqlite3_changes")
            && library.Bind(api.close_v2, "sqlite3_close_v2")
            && library.Bind(api.column_blob, "sqlite3_column_blob")
            && library.Bind(api.column_bytes, "sqlite3_column_bytes")
            && library.Bind(api.column_double, "sqlite3_column_double")
            && library.Bind(api.column_int64, "sqlite3_column_int64")
            && library.Bind(api.column_text, "sqlite3_column_text")
            && library.Bind(api.column_type, "sqlite3_column_type")
            && library.Bind(api.create_function_v2, "sqlite3_create_function_v2")
            && library.Bind(api.db_config, "sqlite3_db_config")
            && library.Bind(api.db_filename, "sqlite3_db_filename")
            && library.Bind(api.db_readonly, "sqlite3_db_readonly")
            && library.Bind(api.errmsg, "sqlite3_errmsg")
            && library.Bind(api.errstr, "sqlite3_errstr")
            && library.Bind(api.exec, "sqlite3_exec")
            && library.Bind(api.extended_errcode, "sqlite3_extended_errcode")
            && library.Bind(api.extended_result_codes, "sqlite3_extended_result_codes")
            && library.Bind(api.finalize, "sqlite3_finalize")
            && library.Bind(api.get_autocommit, "sqlite3_get_autocommit")
            && library.Bind(api.last_insert_rowid, "sqlite3_last_insert_rowid")
            && library.Bind(api.open_v2, "sqlite3_open_v2")
            && library.Bind(api.prepare_v2, "sqlite3_prepare_v2")
            && library.Bind(api.reset, "sqlite3_reset")
            && library.Bind(api.result_int, "sqlite3_result_int")
            && library.Bind(api.result_null, "sqlite3_result_null")
            && library.Bind(api.result_text64, "sqlite3_result_text64")
            && library.Bind(api.step, "sqlite3_step")
            && library.Bind(api.value_bytes, "sqlite3_value_bytes")
            && library.Bind(api.value_text, "sqlite3_value_text")
            && library.Bind(api.value_type, "sqlite3_value_type");
        if (!made.loaded)
            made.why = library.errorString();
        return made;
    }();
    return engine;
}

} // namespace

const SqliteApi& Sqlite(const QString& source)
{
    const Engine& engine = LoadedEngine();
    if (!engine.loaded)
        throw Error(ErrorNumber::EngineFailure,
                    QStringLiteral("Impossibile aprire il database: il motore dei database non è installato."), source,
                    engine.why);
    // The release store pairs with the acquire load in the inline Sqlite(): a thread that sees the
    // pointer also sees the filled table. Later calls store the same address again.
    detail::loadedSqlite.store(&engine.api, std::memory_order_release);
    return engine.api;
}

} // namespace platform::dao
