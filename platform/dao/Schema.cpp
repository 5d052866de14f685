/*
 * Translates between fields, conditions and values on one side and SQLite's SQL on the other.
 * ColumnDefinition and ReadFields form a pair: the second recognises in a table's stored SQL what
 * the first wrote, so type words, AUTOINCREMENT and the length check must change in both together.
 * Condition values travel as parameters, while defaults are written as literals. Text comparison
 * without regard to case rests on FoldCase, both in ValuesEqual and in the SQL functions, so
 * RegisterFunctions has to run on a connection before a text or prefix condition is prepared
 * there.
 */
#include "platform/dao/Schema.h"

#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Query.h"
#include "platform/dao/SqliteLibrary.h"
#include "platform/dao/Statement.h"

#include <QRegularExpression>
#include <limits>

namespace platform::dao::Schema {

namespace {

// Each word is chosen so that TypeOfDeclaration turns it back into the same type. The null result
// for other types makes ColumnDefinition raise InvalidFieldType.
const char* Declaration(int type)
{
    switch (type) {
    case dbInteger: return "SMALLINT";
    case dbLong: return "INTEGER";
    case dbDouble: return "REAL";
    case dbLongBinary: return "BLOB";
    case dbMemo: return "TEXT";
    default: return nullptr;
    }
}

// The field type of a declared column type, by the engine's own affinity
// rules, so tables made elsewhere read sensibly too.
int TypeOfDeclaration(const QString& declared)
{
    const QString d = declared.trimmed().toUpper();
    // Must come before the test for INT, which SMALLINT also contains. By the tests below BIGINT
    // becomes dbLong, VARCHAR(20) dbMemo, and DATETIME falls through to dbDouble.
    if (d == QLatin1String("SMALLINT"))
        return dbInteger;
    if (d.contains(QLatin1String("INT")))
        return dbLong;
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("CLOB")) || d.contains(QLatin1String("TEXT")))
        return dbMemo;
    if (d.isEmpty() || d.contains(QLatin1String("BLOB")))
        return dbLongBinary;
    return dbDouble;
}

// ReadFields searches the stored SQL for exactly this text, so a change of even one space would
// make existing tables read as allowing empty text. Null passes the check, because its length is
// Null and SQLite fails a CHECK on zero alone.
QString ZeroLengthCheck(const QString& column)
{
    return QStringLiteral("CHECK(length(%1)>0)").arg(QuoteName(column));
}

// Turns a default, which SQLite reports as SQL source text, back into a value, reversing Literal.
// 'it''s' gives it's, and 12 gives a number; a fraction such as 1.5 stays text.
QVariant ParseDefault(const QVariant& stored)
{
    if (!stored.isValid())
        return QVariant();
    const QString text = stored.toString().trimmed();
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (ok)
        return QVariant(number);
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        return QVariant(text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
    // For x'0aff', 7 characters long, mid(2, 4) takes 0aff and gives two bytes.
    if (text.size() >= 3 && text.startsWith(QLatin1String("x'"), Qt::CaseInsensitive) && text.endsWith(QLatin1Char('\'')))
        return QVariant(QByteArray::fromHex(text.mid(2, text.size() - 3).toLatin1()));
    if (text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QVariant();
    return QVariant(text);
}

QString Literal(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        // 17 significant digits are enough to read back the same double. A whole value such as 2.0
        // is written as 2.
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        return QStringLiteral("x'%1'").arg(QString::fromLatin1(value.toByteArray().toHex()));
    default:
        return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
}

bool IsText(const QVariant& value)
{
    return value.metaType().id() == QMetaType::QString;
}

QString TextArgument(sqlite3_value* value)
{
    // The text is fetched before its length, because fetching may convert the value to UTF-8 and
    // so change the number of bytes.
    const auto* text = reinterpret_cast<const char*>(Sqlite().value_text(value));
    return QString::fromUtf8(text, Sqlite().value_bytes(value));
}

void FoldFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // Null gives Null, and a comparison with Null is not true in SQL, so such records do not
    // match.
    if (Sqlite().value_type(arguments[0]) == SQLITE_NULL) {
        Sqlite().result_null(context);
        return;
    }
    const QByteArray folded = FoldCase(TextArgument(arguments[0])).toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, which is needed because folded is
    // destroyed on return.
    Sqlite().result_text64(context, folded.constData(), sqlite3_uint64(folded.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void PrefixFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (Sqlite().value_type(arguments[0]) == SQLITE_NULL || Sqlite().value_type(arguments[1]) == SQLITE_NULL) {
        Sqlite().result_null(context);
        return;
    }
    // Numbers are compared by their text, so 123 begins with 12. A % or _ is an ordinary character
    // here, unlike in LIKE.
    const bool match = FoldCase(TextArgument(arguments[0])).startsWith(FoldCase(TextArgument(arguments[1])));
    Sqlite().result_int(context, match ? 1 : 0);
}

} // namespace

// Doubles quotes inside the name, so a"b becomes "a""b" and stays one identifier.
QString QuoteName(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Keeps the order of the fields; Recordset relies on it to find field i in result column i + 1.
QString ColumnList(const std::vector<Field>& fields)
{
    QStringList columns;
    for (const Field& field : fields)
        columns << QuoteName(field.Name());
    return columns.join(QStringLiteral(", "));
}

// Folds letters beyond ASCII too, such as É and é, which SQLite's built-in NOCASE keeps apart.
QString FoldCase(const QString& text)
{
    return text.toCaseFolded();
}

QStringList TableNames(sqlite3* db, const QString& source)
{
    // The underscore is escaped because LIKE takes it for any one character; a table named
    // sqlitedata would otherwise be left out.
    Statement statement(db,
                        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
                        source);
    QStringList names;
    while (statement.Step())
        names << statement.Column(0).toString();
    return names;
}

// Gives the spelling kept in the database, or a null string when there is no such table.
QString StoredTableName(sqlite3* db, const QString& name, const QString& source)
{
    const QStringList names = TableNames(db, source);
    for (const QString& stored : names) {
        if (stored.compare(name, Qt::CaseInsensitive) == 0)
            return stored;
    }
    return QString();
}

std::vector<Field> ReadFields(sqlite3* db, const QString& table, const QString& source)
{
    // This comparison is exact, so table must have its stored spelling. Otherwise sql stays empty,
    // and the automatic key and the length checks go unrecognised.
    Statement create(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), source);
    create.Bind(1, table);
    const QString sql = create.Step() ? create.Column(0).toString() : QString();
    const bool autoIncrement = sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);

    Statement info(db, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"),
                   source);
    info.Bind(1, table);
    std::vector<Field> fields;
    while (info.Step()) {
        const QString declared = info.Column(1).toString();
        Field field(info.Column(0).toString(), TypeOfDeclaration(declared));
        // The word AUTOINCREMENT is looked for in the whole statement, so the column must also be
        // a key declared INTEGER. Without that word an INTEGER key remains an ordinary field.
        const bool key = info.Int64(4) > 0 && declared.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        if (key && autoIncrement)
            field.setAttributes(dbAutoIncrField);
        field.setRequired(info.Int64(2) != 0 || field.IsAutoIncrement());
        field.setDefaultValue(ParseDefault(info.Column(3)));
        if (field.Type() == dbMemo)
            field.setAllowZeroLength(!sql.contains(ZeroLengthCheck(field.Name())));
        fields.push_back(field);
    }
    return fields;
}

QString ColumnDefinition(const Field& field, bool addedToTable, const QString& source)
{
    const char* declared = Declaration(field.Type());
    // SQLite allows AUTOINCREMENT on an INTEGER key alone, which is what dbLong is declared as.
    if (!declared || field.Name().isEmpty() || (field.IsAutoIncrement() && field.Type() != dbLong))
        Raise(ErrorNumber::InvalidFieldType, source, field.Name());
    QStringList parts{QuoteName(field.Name()), QLatin1String(declared)};
    if (field.IsAutoIncrement()) {
        // The key numbered by the database: the table's rowid under the field's name.
        parts << QStringLiteral("PRIMARY KEY AUTOINCREMENT NOT NULL");
        return parts.join(QLatin1Char(' '));
    }
    if (field.Required())
        parts << QStringLiteral("NOT NULL");
    QVariant defaultValue = FitValue(field, field.DefaultValue(), source);
    // SQLite refuses to add a NOT NULL column to an existing table without a default other than
    // Null, so an empty or zero one is supplied. A QVariant holding an empty QString is still
    // valid and is written as ''.
    if (!defaultValue.isValid() && field.Required() && addedToTable) {
        if (field.Type() == dbMemo)
            defaultValue = QString();
        else if (field.Type() == dbLongBinary)
            defaultValue = QByteArray();
        else
            defaultValue = qlonglong(0);
    }
    if (defaultValue.isValid())
        parts << QStringLiteral("DEFAULT ") + Literal(defaultValue);
    if (field.Type() == dbMemo && !field.AllowZeroLength())
        parts << ZeroLengthCheck(field.Name());
    return parts.join(QLatin1Char(' '));
}

QVariant FitValue(const Field& field, const QVariant& value, const QString& source)
{
    // Null fits each type; whether a field may be Null is checked in Recordset::Update.
    if (!value.isValid())
        return QVariant();
    switch (field.Type()) {
    case dbInteger:
    case dbLong: {
        bool ok = false;
        // Text is trimmed and must then be a whole number: " 42 " gives 42, while "4.5" raises
        // TypeConversion.
        const qlonglong number = value.metaType().id() == QMetaType::QString ? value.toString().trimmed().toLongLong(&ok)
                                                                            : value.toLongLong(&ok);
        if (!ok || value.metaType().id() == QMetaType::QByteArray)
            Raise(ErrorNumber::TypeConversion, source, field.Name());
        // The limits belong to the field type: 32767 fits dbInteger and 32768 raises
        // NumericOverflow. The result is a qlonglong for both types, the type Literal writes
        // without quotes.
        const bool fits = field.Type() == dbInteger
                              ? number >= std::numeric_limits<qint16>::min() && number <= std::numeric_limits<qint16>::max()
                              : number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max();
        if (!fits)
            Raise(ErrorNumber::NumericOverflow, source, field.Name());
        return QVariant(number);
    }
    case dbDouble: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            Raise(ErrorNumber::TypeConversion, source, field.Name());
        return QVariant(number);
    }
    case dbMemo:
        if (!value.canConvert<QString>())
            Raise(ErrorNumber::TypeConversion, source, field.Name());
        return QVariant(value.toString());
    case dbLongBinary:
        if (value.metaType().id() != QMetaType::QByteArray && value.metaType().id() != QMetaType::QString)
            Raise(ErrorNumber::TypeConversion, source, field.Name());
        // Text becomes its UTF-8 bytes.
        return QVariant(value.toByteArray());
    default:
        return value;
    }
}

// Appends one value for each question mark, in the same order: conditions on A and B with numbers
// give WHERE "A" = ? AND "B" = ? and two parameters. Without conditions the result is empty and
// can be appended to a statement as it stands.
QString WhereClause(const Query& query, const std::vector<Field>& fields, QVariantList& parameters,
                    const QString& source)
{
    QStringList terms;
    for (const Query::Condition& condition : query.Conditions()) {
        const int known = IndexOfName(fields, condition.column);
        if (known < 0)
            Raise(ErrorNumber::NotFound, source, condition.column);
        // Uses the field's own name instead of the caller's, so a name that matches no field has
        // raised NotFound before it could enter the SQL.
        const QString column = QuoteName(fields[size_t(known)].Name());
        if (condition.kind == Query::Condition::Prefix)
            terms << QStringLiteral("brevano_prefix(%1, ?)").arg(column);
        else if (IsText(condition.value))
            terms << QStringLiteral("brevano_fold(%1) = brevano_fold(?)").arg(column);
        else
            terms << QStringLiteral("%1 = ?").arg(column);
        parameters << condition.value;
    }
    return terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

// Compares a snapshot's copies for FindFirst, where no SQL runs. Null equals nothing, not even
// Null. If either side is text both are compared as folded text, so 5 equals "5"; two numbers
// compare as doubles, so 2 equals 2.0.
bool ValuesEqual(const QVariant& stored, const QVariant& wanted)
{
    if (!stored.isValid() || !wanted.isValid())
        return false;
    if (IsText(wanted) || IsText(stored))
        return FoldCase(stored.toString()) == FoldCase(wanted.toString());
    if (stored.metaType().id() == QMetaType::QByteArray || wanted.metaType().id() == QMetaType::QByteArray)
        return stored.toByteArray() == wanted.toByteArray();
    return stored.toDouble() == wanted.toDouble();
}

void RegisterFunctions(sqlite3* db)
{
    // Deterministic lets SQLite reuse the result for a constant argument instead of folding it
    // again for each row. The counts 1 and 2 below are what let the functions index their
    // arguments without checking.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    Sqlite().create_function_v2(db, "brevano_fold", 1, flags, nullptr, FoldFunction, nullptr, nullptr, nullptr);
    Sqlite().create_function_v2(db, "brevano_prefix", 2, flags, nullptr, PrefixFunction, nullptr, nullptr, nullptr);
}

} // namespace platform::dao::Schema
