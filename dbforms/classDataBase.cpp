/*
 * Manages the database that accompanies a form: it creates or converts the file, opens it, changes
 * its tables and keeps one recordset per table. Start binds a form and runs NewOpen, which must
 * succeed before the table and query methods have a connection to work on. Recordsets live in
 * m_Cache under the case-folded table name, while m_Query and m_CurrTable mark the current one.
 * Column changes pass through ChangeTable, which closes recordsets only when the engine reports
 * the table in use. Engine errors are thrown internally and turned into notices or empty results
 * by most of the public methods.
 */
#include "dbforms/classDataBase.h"

#include "dbforms/DbForms.h"

#include "common/AppContext.h"
#include "common/PlayerMode.h"
#include "common/Utility.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/dao/AccessImport.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/TableDefs.h"

namespace dbforms {

namespace dao = platform::dao;

namespace {

// These strings are stored in the databases as table and column names, and the prefixes are used
// to find them again. A changed prefix would no longer match tables made before.
const QString kNodeColumn = QStringLiteral("Nodo");
const QString kDescColumn = QStringLiteral("Desc");
const QString kListPrefix = QStringLiteral("Table_");
const QString kFieldPrefix = QStringLiteral("Field_");

// The player opens form databases read-only.
bool ReadOnlyProgram()
{
    return common::IsPlayer();
}

// Table_n and Field_n, built from the number alone.
QString Numbered(const QString& prefix, int n)
{
    return prefix + QString::number(n);
}

// The number that follows the prefix in a name ("Table_12" -> 12).
qint16 NumberAfter(const QString& name, qsizetype at)
{
    // The caller passes the index just past the prefix, which is 6 for "Table_12", so only "12" is
    // read.
    return static_cast<qint16>(platform::Val(name.mid(at)));
}

bool IsError(const platform::Error& error, int number)
{
    return error.number() == number;
}

} // namespace

classDataBase::~classDataBase()
{
    // CloseDb returns at once while m_Open is false, so a connection left by an opening that
    // stopped halfway is closed separately below.
    CloseDb();
    if (m_Connection)
        m_Connection->Close();
}

common::Notice classDataBase::ErrorNotice(const platform::Error& error)
{
    // The engine's own words go to the log only.
    if (!error.detail().isEmpty())
        common::Utility::LogError(QStringLiteral("classDataBase: errore del database"), &error);
    return {error.description(), platform::MsgIcon::Exclamation};
}

void classDataBase::setFrxDocument(const std::shared_ptr<classFrxDocument>& document)
{
    m_FrxDocument = document;
    // The document is held weakly but its file state is shared, so Finish can still read the file
    // name and the saved flag after the document is gone.
    m_FormFile = document ? document->File() : nullptr;
    const QString fileName = document ? document->FileName() : QString();
    m_PhotoType = common::Utility::GetExtension(fileName) == QLatin1String("frl") ? 1 : 0;
    m_TableName = FileTableName(fileName);
}

void classDataBase::setConnectString(const QString&)
{
    const QString fileName = m_FormFile ? m_FormFile->fileName : QString();
    // After a conversion this puts the path back to the original file, until NewOpen looks for the
    // converted one again.
    m_ConnectString = fileName.isEmpty() ? QString() : common::Utility::ChangeExtension(fileName, QStringLiteral("mdb"));
}

QStringList classDataBase::FilesOf(const QString& formFile)
{
    const QString database = common::Utility::ChangeExtension(formFile, QStringLiteral("mdb"));
    QStringList files{database};
    const QString host = platform::HostPath(database);
    const QString converted = dao::AccessImport::ConvertedPath(database);
    // Only a conversion beside the original is listed; one kept in the user's cache is not.
    if (!host.isEmpty() && dao::AccessImport::IsAccessFile(host) && platform::IsFile(converted))
        files << converted;
    return files;
}

QString classDataBase::FileTableName(const QString& fileName)
{
    // A path like C:\Forms\Ordini.old.frx gives "Ordini", because the cut is at the first dot.
    // Forward slashes are not looked for, so a path with only those gives "Table".
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('\\'));
    if (slash < 0)
        return QStringLiteral("Table");
    const QString name = fileName.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

DbResult classDataBase::Start(const std::shared_ptr<classFrxDocument>& document, const common::Asker& ask)
{
    if (!document)
        return DbResult::Failed();
    // Finish has to run before the new form is bound: it reads m_FormFile to decide whether the
    // former form's database is deleted, and would otherwise test the new form's file.
    if (m_FormFile)
        Finish();
    setFrxDocument(document);
    setConnectString();
    return NewOpen(ask);
}

DbResult classDataBase::NewOpen(const common::Asker& ask)
{
    CloseDb();
    try {
        const bool formExists = m_FormFile && platform::IsFile(m_FormFile->fileName);
        if (!formExists && CreatesDatabases()) {
            // A new form gets a new database. A file already there is never
            // replaced unasked: it may hold the records of a form renamed
            // since, so creating fails with the engine's message ("esiste
            // già"). Replacing a form and its database is asked by New.
            auto created = dao::Database::CreateDatabase(m_ConnectString);
            // Recorded as soon as the file exists, so that a failure in any later step lets Finish
            // delete it. When CreateDatabase itself throws, the name is not recorded and a file
            // already there stays.
            m_Created = m_ConnectString;
            // A list form's database starts without tables; AddTable makes them later, one per
            // list.
            if (m_PhotoType == 0) {
                // AddTable works through m_Connection, so the new database is lent to it for this
                // one call. m_Open is still false, which means CloseDb would not close it; the
                // failure branch therefore closes it before Finish removes the file.
                m_Connection = created;
                DbResult added = AddTable(m_TableName);
                m_Connection.reset();
                if (!added) {
                    created->Close();
                    Finish();
                    return added;
                }
            }
            // Closed here because OpenConnection opens the file again in the mode that applies to
            // this program.
            created->Close();
        }
        // This comes before the existence test because it may point m_ConnectString at the
        // converted file, which is the one that must exist. A refusal returns an empty notice, so
        // the user is told nothing more.
        if (!UseConvertedDatabase(ask))
            return DbResult::Failed();
        if (!platform::IsFile(m_ConnectString))
            return DbResult::Failed({QStringLiteral("Non è possibile trovare il database collegato al documento (")
                                         + m_ConnectString + QStringLiteral(").") + QChar(10)
                                         + QStringLiteral("Il documento non può essere aperto."),
                                     platform::MsgIcon::Critical});
        OpenConnection();
        m_Open = true;
        return {};
    } catch (const platform::Error& error) {
        common::Notice told = ErrorNotice(error);
        // Clears away a database created earlier in this call, provided the form has no file and
        // was not saved.
        Finish();
        return DbResult::Failed(std::move(told));
    }
}

bool classDataBase::UseConvertedDatabase(const common::Asker& ask)
{
    const QString host = platform::HostPath(m_ConnectString);
    if (host.isEmpty() || !dao::AccessImport::IsAccessFile(host))
        return true;
    // Beside the original where it is or can be written; on a disc or another
    // folder this user cannot write, in the user's cache.
    QString converted = dao::AccessImport::ConvertedPath(m_ConnectString);
    // A converted file already beside the original is used even if the folder cannot be written;
    // write access matters only when one has yet to be made.
    const bool beside = platform::IsFile(converted) || dao::AccessImport::CanWriteBeside(m_ConnectString);
    if (!beside) {
        converted = dao::AccessImport::CachedConvertedPath(m_ConnectString);
        if (converted.isEmpty())
            converted = dao::AccessImport::ConvertedPath(m_ConnectString); // Convert says why it cannot
    }
    // An existing converted file is taken as it is, with no question and no new conversion, so
    // later changes to the original do not reach it.
    if (!platform::IsFile(converted)) {
        const QString where =
            beside ? QStringLiteral("i dati convertiti vanno in %1, nella stessa cartella.")
                         .arg(common::Utility::StripPath(converted))
                   : QStringLiteral("la sua cartella non si può scrivere, perciò i dati convertiti vanno tra i dati "
                                    "di Brevano del tuo utente.");
        const QString text =
            QStringLiteral("Il database %1 è un database di Microsoft Access, che Brevano non apre direttamente.")
                .arg(common::Utility::StripPath(m_ConnectString))
            + QChar(10) + QStringLiteral("Convertirlo in un database di Brevano? Il file originale resta com'è; ")
            + where;
        if (ask({text, platform::MsgIcon::Question}, platform::MsgButtons::YesNo, QString()) != platform::MsgResult::Yes)
            return false;
        dao::AccessImport::Convert(m_ConnectString, converted);
    }
    // Reached only when the converted file was there or Convert did not throw. After a refusal or
    // a failure the path still names the original.
    m_ConnectString = converted;
    return true;
}

void classDataBase::OpenConnection()
{
    // Either condition alone is enough for read-only: the player, or setReadOnly(true) in any
    // program. A changed flag has no effect on a connection already open.
    m_Connection = dao::Database::OpenDatabase(m_ConnectString, ReadOnlyProgram() || m_readOnly
                                                                    ? dao::Database::OpenMode::ReadOnly
                                                                    : dao::Database::OpenMode::ReadWrite);
}

dao::Database& classDataBase::OpenConnectionOrRaise() const
{
    // Raising the engine's own kind of error lets the callers' catch blocks treat a closed
    // database like any other failure.
    if (!m_Connection || !m_Connection->IsOpen())
        dao::Raise(dao::ErrorNumber::ObjectClosed, QStringLiteral("classDataBase"));
    return *m_Connection;
}

DbResult classDataBase::OpenDb()
{
    common::Notice queried;
    try {
        if (m_Open && m_Connection) {
            // Closing the database closes its recordsets too.
            m_Connection->Close();
            m_Connection.reset();
            m_Cache.clear();
            m_Query.reset();
        }
        // m_ConnectString already names the converted file where there is one, so reopening asks
        // no question.
        OpenConnection();
        // Only a table form gets its recordset here. A list form's recordsets have to be opened
        // through ExecQuery, table by table.
        if (m_PhotoType == 0) {
            DropQuery();
            const QString table = Table();
            if (!table.isEmpty()) {
                m_CurrTable = table;
                queried = ExecQuery(dao::Query(table));
            }
        }
        m_Open = true;
        // Open even when the table's records could not be read.
        return {true, std::move(queried)};
    } catch (const platform::Error& error) {
        return DbResult::Failed(ErrorNotice(error));
    }
}

void classDataBase::CloseDb()
{
    if (!m_Open)
        return;
    // Recordsets are closed before the connection they were opened on. The path and m_CurrTable
    // are kept, so OpenDb can open the same file again.
    for (auto& [table, recordset] : m_Cache) {
        if (recordset)
            recordset->Close();
    }
    m_Cache.clear();
    m_Query.reset();
    if (m_Connection)
        m_Connection->Close();
    m_Connection.reset();
    m_Open = false;
}

void classDataBase::Finish()
{
    // The database must be closed before its file can be removed below.
    CloseDb();
    if (m_Created.isEmpty())
        return;
    // Existence alone tells whether the form was written: a form file that
    // cannot be read, or one saved and then renamed, keeps its database.
    const bool formExists = m_FormFile && platform::IsFile(m_FormFile->fileName);
    // The saved flag covers a form that was saved and whose file has since gone from that name;
    // the database then stays although formExists is false.
    const bool formSaved = m_FormFile && m_FormFile->saved;
    if (!formExists && !formSaved && platform::IsFile(m_Created))
        platform::RemoveFile(m_Created);
    // Cleared whether or not the file was deleted, so a second Finish cannot remove a database
    // that was kept once.
    m_Created.clear();
}

DbResult classDataBase::AddTable(const QString& name)
{
    try {
        dao::Database& db = OpenConnectionOrRaise();
        dao::TableDef table = db.CreateTableDef(name);
        // The key column bears the table's own name: Table_3 has a key Table_3. GetLink relies on
        // this to tell a list's own key from the column that links it to its parent.
        if (m_PhotoType == 1) {
            dao::Field key = table.CreateField(name, dao::dbLong);
            key.setAttributes(dao::dbAutoIncrField);
            key.setRequired(true);
            table.Append(key);
            dao::Field desc = table.CreateField(kDescColumn, dao::dbMemo);
            desc.setRequired(true);
            desc.setAllowZeroLength(false);
            table.Append(desc);
        }
        dao::Field node = table.CreateField(kNodeColumn, dao::dbInteger);
        node.setDefaultValue(-1);
        node.setRequired(false);
        table.Append(node);
        // The fields are appended to the definition first; adding the finished definition to
        // TableDefs is what creates the table.
        db.TableDefs().Append(table);
        return {};
    } catch (const platform::Error& error) {
        return DbResult::Failed(ErrorNotice(error));
    }
}

void classDataBase::AppendColumn(const QString& table, const QString& name, int type)
{
    dao::Field field(name, type);
    // Types other than these two keep the defaults of a new field. A dbLong column arises, for
    // example, when AlterLink copies a list's key into another table.
    if (type == dao::dbMemo) {
        field.setAllowZeroLength(true);
        field.setRequired(false);
    } else if (type == dao::dbLong) {
        field.setRequired(true);
    }
    dao::TableDef definition = OpenConnectionOrRaise().TableDefs().Item(table);
    definition.Append(field);
}

common::Notice classDataBase::AddColumn(const QString& table, const QString& name, int type)
{
    try {
        ChangeTable(table, [&] { AppendColumn(table, name, type); });
    } catch (const platform::Error& error) {
        return ErrorNotice(error);
    }
    // A recordset opened before the change lacks the new column. DropQuery must come first, since
    // it finds the cache entry by m_CurrTable, which RequeryMainTable then overwrites.
    DropQuery();
    return RequeryMainTable();
}

void classDataBase::DropColumn(const QString& table, const QString& column)
{
    dao::TableDef definition = OpenConnectionOrRaise().TableDefs().Item(table);
    definition.Delete(column);
}

common::Notice classDataBase::RemoveColumn(const QString& table, int n)
{
    const QString field = Numbered(kFieldPrefix, n);
    // Drops a column that may be missing; true when the table was in use.
    const auto dropIfThere = [this](const QString& from, const QString& column) {
        try {
            return ChangeTable(from, [&] { DropColumn(from, column); });
        } catch (const platform::Error& error) {
            // A missing column counts as already dropped, which lets the loop below try every
            // table. Other errors pass on to the outer catch and become the notice.
            if (!IsError(error, dao::ErrorNumber::NotFound))
                throw;
            return false;
        }
    };
    try {
        // The table is queried again only when the retry closed its recordsets; otherwise they are
        // still open and stay in use.
        if (m_PhotoType == 0)
            return dropIfThere(table, field) ? RequeryMainTable() : common::Notice();
        const QString list = Numbered(kListPrefix, n);
        // For n = 2 with a Table_2 present, that table is deleted and then the column Table_2 of
        // the others, which linked them to it. Without it, Field_2 is dropped wherever it occurs.
        // The answer is kept because the table is gone by the time the loop needs it.
        const bool isList = OpenConnectionOrRaise().TableDefs().Contains(list);
        if (isList)
            ChangeTable(list, [&] { OpenConnectionOrRaise().TableDefs().Delete(list); });
        for (const dao::TableDef& other : OpenConnectionOrRaise().TableDefs())
            dropIfThere(other.Name(), isList ? list : field);
        return {};
    } catch (const platform::Error& error) {
        return ErrorNotice(error);
    }
}

QString classDataBase::Table() const
{
    try {
        if (!m_Connection || !m_Connection->IsOpen())
            return QString();
        const dao::TableDefs tables = m_Connection->TableDefs();
        if (m_PhotoType == 0)
            return tables.Contains(m_TableName) ? tables.Item(m_TableName).Name() : QString();
        // Without this test the index of the last table would be -1.
        if (tables.Count() == 0)
            return QString();
        return tables.Item(tables.Count() - 1).Name();
    } catch (const platform::Error&) {
        return QString();
    }
}

common::Notice classDataBase::ExecQuery(const dao::Query& query)
{
    // The old recordset goes before the new one is opened, so a failed query leaves the table with
    // none rather than with outdated records. m_Query is reset only if it is that same recordset;
    // one belonging to another table stays current.
    if (const auto it = m_Cache.find(CacheKey(m_CurrTable)); it != m_Cache.end()) {
        const Recordset previous = it->second;
        m_Cache.erase(it);
        if (previous)
            previous->Close();
        if (m_Query == previous)
            m_Query.reset();
    }
    try {
        Recordset recordset = OpenConnectionOrRaise().OpenRecordset(
            query, DbEditableQueries() ? dao::dbOpenDynaset : dao::dbOpenSnapshot);
        // Bof and Eof are both true only when there are no records, and moving in an empty
        // recordset is an error in DAO. Going to the last record and back makes a DAO record count
        // complete and leaves the first record current.
        if (!(recordset->Bof() && recordset->Eof())) {
            recordset->MoveLast();
            recordset->MoveFirst();
        }
        m_Query = recordset;
        m_Cache[CacheKey(m_CurrTable)] = recordset;
        return {};
    } catch (const platform::Error& error) {
        return ErrorNotice(error);
    }
}

common::Notice classDataBase::AlterLink(const QString& column, const QString& table)
{
    QString name;
    int type = 0;
    try {
        // For example, AlterLink("Table_1", "Table_3") finds the key in Table_1 and adds a
        // required dbLong column Table_1 to Table_3, after which GetLink("Table_3") gives 1. A
        // column found nowhere changes nothing and returns an empty notice.
        for (const dao::TableDef& definition : OpenConnectionOrRaise().TableDefs()) {
            const dao::Fields fields = definition.Fields();
            const int at = fields.IndexOf(column);
            if (at >= 0) {
                name = fields.Item(at).Name();
                type = fields.Item(at).Type();
                break;
            }
        }
    } catch (const platform::Error& error) {
        return ErrorNotice(error);
    }
    return name.isEmpty() ? common::Notice() : AddColumn(table, name, type);
}

classDataBase::Link classDataBase::GetLink(const QString& name) const
{
    try {
        const dao::TableDefs tables = OpenConnectionOrRaise().TableDefs();
        if (name.contains(kListPrefix)) {
            if (!tables.Contains(name))
                return {};
            for (const dao::Field& field : tables.Item(name).Fields()) {
                // The table's own key also holds the prefix and is passed over by the name test,
                // so in Table_3 with the columns Table_3 and Table_1 the result is 1.
                const qsizetype at = field.Name().indexOf(kListPrefix);
                if (at >= 0 && field.Name() != name)
                    return {NumberAfter(field.Name(), at + kListPrefix.size()), {}};
            }
            return {};
        }
        // A column such as Field_7 found in Table_2 gives 2; the first table holding it decides.
        for (const dao::TableDef& table : tables) {
            if (table.Fields().Contains(name))
                return {NumberAfter(table.Name(), kListPrefix.size()), {}};
        }
        return {};
    } catch (const platform::Error& error) {
        return {0, ErrorNotice(error)};
    }
}

std::optional<dao::TableDef> classDataBase::GetTable(const QString& name) const
{
    try {
        // A read error and a missing table both give no value, so the caller cannot tell them
        // apart.
        const dao::TableDefs tables = OpenConnectionOrRaise().TableDefs();
        if (tables.Contains(name))
            return tables.Item(name);
    } catch (const platform::Error&) {
    }
    return std::nullopt;
}

classDataBase::Recordset classDataBase::GetQuery(const QString& table) const
{
    const auto it = m_Cache.find(CacheKey(table));
    return it == m_Cache.end() ? nullptr : it->second;
}

void classDataBase::CurrQuery(const QString& table)
{
    // The recordset that was current is not closed and remains cached under its own table.
    // m_CurrTable changes even when nothing is cached, so a following ExecQuery fills the entry
    // for this table.
    m_Query = GetQuery(table);
    m_CurrTable = table;
}

void classDataBase::DropQuery()
{
    // With no current recordset the cache is left alone, even if it has an entry for m_CurrTable.
    if (!m_Query)
        return;
    m_Query->Close();
    m_Query.reset();
    // After setQuery the cached recordset may be a different object from m_Query, so it is closed
    // in its own right.
    if (const auto it = m_Cache.find(CacheKey(m_CurrTable)); it != m_Cache.end()) {
        if (it->second)
            it->second->Close();
        m_Cache.erase(it);
    }
}

bool classDataBase::ChangeTable(const QString& table, const std::function<void()>& change)
{
    try {
        // The change may run twice, so it must be something that can be repeated after a "table in
        // use" error. If the second run fails, the error goes to the caller.
        change();
        return false;
    } catch (const platform::Error& error) {
        if (!IsError(error, dao::ErrorNumber::TableInUse))
            throw;
    }
    DropRecordsets(table);
    change();
    return true;
}

void classDataBase::DropRecordsets(const QString& table)
{
    // The current recordset is dropped even when it belongs to another table. The lookup below
    // then handles the changed table's own entry, which is already gone if that table was the
    // current one.
    DropQuery();
    if (const auto it = m_Cache.find(CacheKey(table)); it != m_Cache.end()) {
        if (it->second)
            it->second->Close();
        m_Cache.erase(it);
    }
}

common::Notice classDataBase::RequeryMainTable()
{
    // Set before the query because ExecQuery stores its recordset under m_CurrTable.
    m_CurrTable = Table();
    return ExecQuery(dao::Query(m_CurrTable));
}

QString classDataBase::CacheKey(const QString& table)
{
    // "Clienti" and "CLIENTI" share one entry, as table names in DAO do not depend on case. Every
    // access to m_Cache by name has to use this key.
    return table.toCaseFolded();
}

} // namespace dbforms
