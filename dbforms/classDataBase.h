#pragma once

#include "dbforms/classFrxDocument.h"

#include "common/Asker.h"
#include "common/Notices.h"
#include "platform/dao/Database.h"
#include "platform/dao/Query.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace platform {
class Error;
} // namespace platform

namespace dbforms {

// What opening or changing the database gave: whether it was done and, when
// not, what to tell the user (the engine's message, a missing database). A
// refusal the user chose (no conversion) is not done and tells nothing.
struct [[nodiscard]] DbResult
{
    bool done = true;
    common::Notice notice;

    explicit operator bool() const { return done; }
    static DbResult Failed(common::Notice notice = {}) { return {false, std::move(notice)}; }
};

// The companion database of one form document: the file beside the form with
// the same base name and the extension "mdb" (ConnectString).
//
// A table form (PhotoType 0) has one table named after the form file (the
// name after the last backslash up to the first dot; "Table" without a
// backslash) with the column "Nodo" (16-bit, default -1: the link number of
// a record) and a column Field_n per text field (text) or image field
// (bytes), n being the field's IdNumber. A list form (PhotoType 1) has a
// table Table_n per list: its key column Table_n (auto-increment), "Desc"
// (the item's text, required, not empty), "Nodo", the key Table_p of the
// parent list's item when it hangs from list p, and its detail columns
// Field_n. Tables come in the order they were created; a list form's main
// table is the last one.
//
// It keeps one open recordset per table and makes one current (Query of
// CurrTable). Only a program that creates databases (the form designer)
// makes the database of a new form, and only such a database, made by this
// object for a form never saved, is deleted again by Finish. The player opens
// databases read-only.
//
// Failures of the engine come back as notices with the engine's own text
// (ErrorNotice), which the window that called shows; the conversion of an
// older database asks through the asker the window passes.
class classDataBase
{
public:
    using Recordset = std::shared_ptr<platform::dao::Recordset>;

    classDataBase() = default;
    // Closes what is open; deletes nothing.
    ~classDataBase();
    classDataBase(const classDataBase&) = delete;
    classDataBase& operator=(const classDataBase&) = delete;

    // The error's text with the exclamation icon, for the user; the engine's
    // own words go to the log.
    static common::Notice ErrorNotice(const platform::Error& error);

    // The database files that go with the form file wherever it is copied or
    // packaged, as suite paths: its database (the form's name with "mdb")
    // and, where that one is of the older desktop format and was converted,
    // the converted database beside it, which the form then opens over.
    static QStringList FilesOf(const QString& formFile);

    // The bound form document; binding sets PhotoType from the file's
    // extension ("frl" without regard to case: 1, else 0) and the table name.
    std::shared_ptr<classFrxDocument> FrxDocument() const { return m_FrxDocument.lock(); }
    void setFrxDocument(const std::shared_ptr<classFrxDocument>& document);
    // The path of the database: whatever it is given, the bound form's
    // FileName with the extension "mdb"; once open, the database converted
    // from it where that file is of the older desktop format.
    const QString& ConnectString() const { return m_ConnectString; }
    void setConnectString(const QString& = QString());

    // Creates the database of a new form when this program creates databases
    // (never over an existing file), then opens it; an older database is
    // converted when ask answers Yes. Not done when there is no database.
    DbResult NewOpen(const common::Asker& ask);
    // Closes and opens the database again; for a table form, requeries the
    // main table.
    DbResult OpenDb();
    // The database is opened read-only from the next open on, in any
    // program: the form designer's, while another program has the form
    // open to change.
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    // Binds the form (finishing a form bound before) and opens its database
    // (NewOpen).
    DbResult Start(const std::shared_ptr<classFrxDocument>& document, const common::Asker& ask);
    // Closes the recordsets and the database.
    void CloseDb();
    // CloseDb; then deletes the database when this object created it for a
    // form whose file was never saved and does not exist.
    void Finish();

    // Creates the table (a list form's with its key and "Desc") with "Nodo".
    DbResult AddTable(const QString& name);
    // Adds a column of that type (dbMemo: empty text allowed; dbLong:
    // required) to the table, then requeries the main table. A table in use
    // has its recordsets closed and the column added again. The engine's
    // message when it failed.
    [[nodiscard]] common::Notice AddColumn(const QString& table, const QString& name, int type);
    // Drops what the field number n has in the database: the column Field_n
    // of a table form's table; a list form's table Table_n with every other
    // table's column Table_n; or, when there is no such table, the column
    // Field_n of every table. What is missing is passed over; a table in use
    // has its recordsets closed and the change made again (a table form's
    // main table is then queried again). The engine's message when it
    // failed.
    [[nodiscard]] common::Notice RemoveColumn(const QString& table, int n);
    // The main table: a table form's table as stored, or a list form's last
    // table; "" when there is none.
    QString Table() const;
    // Opens the query's recordset for CurrTable (set CurrTable first),
    // replacing that table's cached one; it becomes Query. Editable while
    // DbEditableQueries is True, else a read-only snapshot. The engine's
    // message when it could not be opened (the table then has none).
    [[nodiscard]] common::Notice ExecQuery(const platform::dao::Query& query);
    // Adds the column, with its type, of the first table that has it to the
    // table; the engine's message when that failed.
    [[nodiscard]] common::Notice AlterLink(const QString& column, const QString& table);
    // For a list table (a name holding "Table_"): the number of its parent
    // list, 0 for the top list. For a column: the number of the first list
    // table holding it, 0 when none does. 0 with the engine's message when
    // the database could not be read.
    struct Link
    {
        qint16 list = 0;
        common::Notice notice;
    };
    Link GetLink(const QString& name) const;
    // The table's definition; none when there is no such table.
    std::optional<platform::dao::TableDef> GetTable(const QString& name) const;
    // The cached recordset of the table; null when there is none.
    Recordset GetQuery(const QString& table) const;
    // Makes the cached recordset of the table current (null when there is
    // none) and the table CurrTable.
    void CurrQuery(const QString& table);

    const Recordset& Query() const { return m_Query; }
    void setQuery(Recordset recordset) { m_Query = std::move(recordset); }
    const QString& CurrTable() const { return m_CurrTable; }
    void setCurrTable(const QString& table) { m_CurrTable = table; }
    bool IsRecordChanged() const { return m_IsRecordChanged; }
    void setIsRecordChanged(bool value) { m_IsRecordChanged = value; }
    const std::shared_ptr<platform::dao::Database>& Connection() const { return m_Connection; }
    // 0 table form, 1 list form.
    qint16 PhotoType() const { return m_PhotoType; }

private:
    // The table name a form file gives.
    static QString FileTableName(const QString& fileName);
    // A database of the older desktop format opens as the suite's database
    // converted from it beside it (ConnectString becomes that one): converted
    // once, when ask answers Yes. False when it does not; a conversion that
    // fails throws.
    bool UseConvertedDatabase(const common::Asker& ask);
    void OpenConnection();
    platform::dao::Database& OpenConnectionOrRaise() const;
    // Closes Query, drops it and takes it from the cache under CurrTable.
    void DropQuery();
    // DropQuery, and the cached recordset of the table goes too: a table
    // whose columns change may have no recordset open.
    void DropRecordsets(const QString& table);
    // Runs a change of the table's columns; when the table is in use, its
    // recordsets go and the change runs again. True after such a retry.
    bool ChangeTable(const QString& table, const std::function<void()>& change);
    // CurrTable becomes the main table, whose records are queried again.
    common::Notice RequeryMainTable();
    void AppendColumn(const QString& table, const QString& name, int type);
    void DropColumn(const QString& table, const QString& column);
    static QString CacheKey(const QString& table);

    std::weak_ptr<classFrxDocument> m_FrxDocument;
    std::shared_ptr<const classFrxDocument::FileState> m_FormFile;
    qint16 m_PhotoType = 0;
    QString m_TableName;
    std::shared_ptr<platform::dao::Database> m_Connection;
    QString m_CurrTable;
    Recordset m_Query;
    std::map<QString, Recordset> m_Cache;
    QString m_ConnectString;
    bool m_IsRecordChanged = false;
    bool m_Open = false;
    bool m_readOnly = false;
    // The database this object created for a new form, "" for none.
    QString m_Created;
};

} // namespace dbforms
