// A database of the older desktop format drawn from the input: up to three
// tables of up to eight columns of every kind and up to twenty records,
// written as such a file (tests/support/JetFile.h), converted, and every
// table, column and value of the converted database compared with what was
// written. A difference, or a valid file refused, ends the run.
#include "fuzz/FuzzSupport.h"

#include "tests/support/JetFile.h"

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/dao/AccessImport.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Query.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"

#include <QDateTime>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <stdexcept>

namespace {

using testsupport::JetColumn;
using testsupport::JetTable;

// Checks the import of old databases by a round trip: the input decides tables, columns and rows,
// which are kept in memory, written as a file, converted, and read back for comparison. The
// helpers first draw names and values, then compare by column type, allowing for the changes the
// new format makes. Both halves rely on the same tables, so a value must be drawn in a form its
// comparison understands. Every mismatch ends here, in an abort that the fuzzer records as a crash
// with the message on the error output.
[[noreturn]] void Difference(const QString& what)
{
    std::fprintf(stderr, "conversion differs: %s\n", qPrintable(what));
    std::abort();
}

// A character of the code page that its conversion keeps: any but the five
// bytes it leaves undefined.
QChar CodePageCharacter(FuzzedDataProvider& input, bool printable)
{
    auto byte = input.ConsumeIntegral<uint8_t>();
    const bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
    // Unsuitable bytes are folded into a to z instead of being dropped, so the length drawn stays
    // the length made: 0x81 is 129, 129 % 26 is 25, giving "z".
    if (undefined || (printable && (byte < 0x20 || byte == 0x7F)))
        byte = 'a' + byte % 26;
    return platform::FromAnsi(QByteArray(1, char(byte))).at(0);
}

QString Text(FuzzedDataProvider& input, int longest, bool printable)
{
    QString text;
    // Printable text is used for names and has at least one character; a value may be empty, which
    // is not the same as no value.
    const int length = input.ConsumeIntegralInRange(printable ? 1 : 0, longest);
    for (int i = 0; i < length; ++i)
        text += CodePageCharacter(input, printable);
    return text;
}

// A name not taken yet in its table or database, without case; the new
// database keeps names beginning "sqlite_" for itself.
QString Name(FuzzedDataProvider& input, QStringList& taken)
{
    QString name = Text(input, 24, true);
    while (taken.contains(name, Qt::CaseInsensitive) || name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        name += QLatin1Char('_');
    // Recorded here so that the next name drawn against the same list is checked against this one.
    taken << name;
    return name;
}

// Takes the bits as they come, so infinities, not-a-numbers, tiny values and negative zero all
// turn up. A single is widened to double, which changes no number.
double Real(FuzzedDataProvider& input, bool single)
{
    if (single)
        return double(std::bit_cast<float>(input.ConsumeIntegral<uint32_t>()));
    return std::bit_cast<double>(input.ConsumeIntegral<uint64_t>());
}

QVariant Value(FuzzedDataProvider& input, const JetColumn& column, int row, bool key)
{
    // The numbered column must hold what the engine would give, so it follows the row and uses up
    // no input.
    if (key)
        return row + 1;
    // Comes before the draw for a missing value, as a yes/no column is always given true or false.
    if (column.type == JetColumn::Boolean)
        return input.ConsumeBool();
    // One draw in eight leaves the value out. Once the input is used up the draw gives 0, so the
    // remaining ordinary values are missing ones.
    if (input.ConsumeIntegralInRange(0, 7) == 0)
        return QVariant();
    switch (column.type) {
    case JetColumn::Byte: return int(input.ConsumeIntegral<uint8_t>());
    case JetColumn::Integer: return int(input.ConsumeIntegral<int16_t>());
    case JetColumn::Long: return qlonglong(input.ConsumeIntegral<int32_t>());
    // The raw whole number of ten-thousandths; Compare divides it by 10000.
    case JetColumn::Currency: return qlonglong(input.ConsumeIntegral<int64_t>());
    case JetColumn::Single: return float(Real(input, true));
    case JetColumn::Double:
    case JetColumn::DateTime: return Real(input, false);
    case JetColumn::Text: return Text(input, 30, false);
    case JetColumn::Memo: return Text(input, 60, false);
    case JetColumn::LongBinary: {
        QByteArray bytes = QByteArray::fromStdString(input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, 60)));
        if (bytes.startsWith("\x15\x1c")) // an OLE object's header: its picture is what is kept
            bytes[0] = 0;
        return bytes;
    }
    default: return QVariant();
    }
}

// The same real number, but for the sign of a zero, which the new
// database does not keep; not a number becomes no value.
void CompareReal(double expected, const QVariant& actual, const QString& where)
{
    // Must come first: not a number is unequal even to itself, and no value is expected in its
    // place.
    if (std::isnan(expected)) {
        if (actual.isValid())
            Difference(where + QStringLiteral(": not a number kept as ") + actual.toString());
        return;
    }
    const double got = actual.toDouble();
    // Compares the bits, so a change in the last digit counts. Validity is tested separately
    // because a missing value also reads as 0.
    if (!actual.isValid() || (std::bit_cast<quint64>(got) != std::bit_cast<quint64>(expected) && !(got == 0 && expected == 0)))
        Difference(where + QStringLiteral(": %1 became %2").arg(expected, 0, 'g', 17).arg(actual.toString()));
}

// A date's text: the day and the second nearest its number of days since
// 30 December 1899 (the fraction counted forward from that day's midnight),
// or the number itself outside the years 100 to 9999.
void CompareDate(double days, const QVariant& actual, const QString& where)
{
    const QString text = actual.toString();
    // Infinities and days out of range are expected as the number's text; 17 digits are enough to
    // tell any two doubles apart.
    if (!std::isfinite(days) || days < -657434.0 || days >= 2958466.0) {
        if (text != QString::number(days, 'g', 17))
            Difference(where + QStringLiteral(": date %1 became %2").arg(days, 0, 'g', 17).arg(text));
        return;
    }
    const QDateTime read = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const double whole = std::trunc(days);
    // The fraction counts forward even for negative days: -1.25 is day -1, 29 December 1899, plus
    // 0.25 * 86400 = 21600 seconds, so 06:00.
    const double seconds = std::abs(days - whole) * 86400.0;
    const qint64 day = QDate(1899, 12, 30).daysTo(read.date());
    const int second = read.time().msecsSinceStartOfDay() / 1000;
    // Half a second either way is rounding. Rounding up may reach midnight: 2.999999 has 86399.9
    // seconds and is right as day 3 at 00:00:00, which the second case accepts.
    const bool same = read.isValid()
                      && ((day == qint64(whole) && std::abs(second - seconds) <= 0.5 + 1e-6)
                          || (day == qint64(whole) + 1 && second == 0 && seconds >= 86399.5 - 1e-6));
    if (!same)
        Difference(where + QStringLiteral(": date %1 became %2").arg(days, 0, 'g', 17).arg(text));
}

void Compare(const JetColumn& column, const QVariant& expected, const QVariant& actual, const QString& where)
{
    switch (column.type) {
    case JetColumn::Boolean:
        // Yes is stored as -1 and no as 0; a missing value is a difference, since none was
        // written.
        if (!actual.isValid() || actual.toLongLong() != (expected.toBool() ? -1 : 0))
            Difference(where + QStringLiteral(": yes/no became ") + actual.toString());
        return;
    case JetColumn::Byte:
    case JetColumn::Integer:
    case JetColumn::Long:
        // Both tests are needed: a missing value reads as 0 and would otherwise pass for a written
        // zero.
        if (actual.isValid() != expected.isValid() || actual.toLongLong() != expected.toLongLong())
            Difference(where + QStringLiteral(": %1 became %2").arg(expected.toString(), actual.toString()));
        return;
    default:
        break;
    }
    // Settles missing values for all remaining types, so the cases below can count on an expected
    // value.
    if (!expected.isValid()) {
        if (actual.isValid())
            Difference(where + QStringLiteral(": no value became ") + actual.toString());
        return;
    }
    switch (column.type) {
    // A raw 12345 is expected back as 1.2345.
    case JetColumn::Currency: CompareReal(double(expected.toLongLong()) / 10000.0, actual, where); return;
    case JetColumn::Single:
    case JetColumn::Double: CompareReal(expected.toDouble(), actual, where); return;
    case JetColumn::DateTime: CompareDate(expected.toDouble(), actual, where); return;
    case JetColumn::LongBinary:
        if (!actual.isValid() || actual.toByteArray() != expected.toByteArray())
            Difference(where + QStringLiteral(": bytes changed"));
        return;
    default:
        if (!actual.isValid() || actual.toString() != expected.toString())
            Difference(where + QStringLiteral(": \"%1\" became \"%2\"").arg(expected.toString(), actual.toString()));
        return;
    }
}

// The column type expected after conversion: yes/no and byte widen to integer, currency and single
// to double, and dates fall to the default with the texts because they are kept as text.
int TypeOf(JetColumn::Type type)
{
    namespace dao = platform::dao;
    switch (type) {
    case JetColumn::Boolean:
    case JetColumn::Byte:
    case JetColumn::Integer: return dao::dbInteger;
    case JetColumn::Long: return dao::dbLong;
    case JetColumn::Currency:
    case JetColumn::Single:
    case JetColumn::Double: return dao::dbDouble;
    case JetColumn::LongBinary: return dao::dbLongBinary;
    default: return dao::dbMemo;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace dao = platform::dao;
    fuzz::StartOnce();
    FuzzedDataProvider input(data, size);
    static const JetColumn::Type kinds[] = {JetColumn::Boolean, JetColumn::Byte,     JetColumn::Integer,
                                            JetColumn::Long,    JetColumn::Currency, JetColumn::Single,
                                            JetColumn::Double,  JetColumn::DateTime, JetColumn::Text,
                                            JetColumn::Memo,    JetColumn::LongBinary};
    std::vector<JetTable> tables;
    QStringList tableNames;
    const int tableCount = input.ConsumeIntegralInRange(1, 3);
    for (int t = 0; t < tableCount; ++t) {
        JetTable table;
        table.name = Name(input, tableNames);
        QStringList columnNames;
        int key = -1; // the column the engine numbers, which takes 1, 2, 3 ...
        const int columnCount = input.ConsumeIntegralInRange(1, 8);
        for (int c = 0; c < columnCount; ++c) {
            JetColumn column{Name(input, columnNames), input.PickValueInArray(kinds)};
            // Only a long column draws for numbering, with one chance in four.
            column.autoNumber = column.type == JetColumn::Long && input.ConsumeIntegralInRange(0, 3) == 0;
            // Just the first numbered column becomes the key; a later one keeps its mark but gets
            // drawn values.
            if (column.autoNumber && key < 0)
                key = c;
            table.columns.push_back(column);
        }
        const int rowCount = input.ConsumeIntegralInRange(0, 20);
        for (int r = 0; r < rowCount; ++r) {
            QVariantList row;
            for (int c = 0; c < columnCount; ++c)
                row << Value(input, table.columns[size_t(c)], r, c == key);
            table.rows.push_back(row);
        }
        tables.push_back(table);
    }
    QByteArray file;
    try {
        file = testsupport::JetDatabase(tables);
    } catch (const std::length_error&) {
        // To libFuzzer, -1 means that this input is not to be kept in the corpus.
        return -1; // more than the writer's file holds
    }

    const fuzz::Folder& folder = fuzz::SharedFolder();
    folder.Clear();
    const QString source = folder.Write(QStringLiteral("dati.mdb"), file);
    const QString target = dao::AccessImport::ConvertedPath(source);
    try {
        // In this process, as the helper program reads it: a fault of the
        // library is the fuzzer's to see.
        dao::AccessImport::ConvertInThisProcess(source, platform::HostPath(source), platform::HostPath(target));
        auto db = dao::Database::OpenDatabase(target);
        dao::TableDefs definitions = db->TableDefs();
        // Counts are compared before contents, so an extra table is noticed although the loop
        // looks up only the written ones.
        if (definitions.Count() != int(tables.size()))
            Difference(QStringLiteral("%1 tables of %2").arg(definitions.Count()).arg(tables.size()));
        for (size_t t = 0; t < tables.size(); ++t) {
            const JetTable& table = tables[t];
            // Tables are found by name, so their order does not matter; the columns below are read
            // by position, so theirs does.
            const dao::Fields fields = definitions.Item(table.name).Fields();
            if (fields.Count() != int(table.columns.size()))
                Difference(table.name + QStringLiteral(": columns"));
            for (size_t c = 0; c < table.columns.size(); ++c) {
                const dao::Field field = fields.Item(int(c));
                if (field.Name() != table.columns[c].name || field.Type() != TypeOf(table.columns[c].type))
                    Difference(table.name + QStringLiteral(": column ") + table.columns[c].name);
            }
            auto records = db->OpenRecordset(dao::Query(table.name));
            // Must hold before the loop, which steps through the records once for each written
            // row.
            if (records->RecordCount() != int(table.rows.size()))
                Difference(table.name + QStringLiteral(": %1 records of %2").arg(records->RecordCount()).arg(table.rows.size()));
            // No sorting is asked for: the records are expected in the order they were written.
            for (size_t r = 0; r < table.rows.size(); ++r, records->MoveNext()) {
                for (size_t c = 0; c < table.columns.size(); ++c) {
                    const QString where = QStringLiteral("%1 record %2 column %3").arg(table.name).arg(r + 1).arg(table.columns[c].name);
                    Compare(table.columns[c], table.rows[r].at(qsizetype(c)), records->Value(int(c)), where);
                }
            }
            records->Close();
        }
    } catch (const platform::Error& error) {
        // The file was made to be valid, so a refusal is a failure too; exceptions of other types
        // go through to the fuzzer.
        Difference(QStringLiteral("refused: ") + error.description() + QLatin1Char(' ') + error.detail());
    }
    return 0;
}
