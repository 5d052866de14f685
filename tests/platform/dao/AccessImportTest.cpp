/*
 * Builds small Jet database files in memory, converts them with AccessImport and reads the results
 * back through the dao classes. In each test the bytes from JetDatabase are written to the test's
 * folder, ConvertedPath derives the target's name from the source, Convert fills the target, and
 * OpenDatabase then opens it as an ordinary database. The tests look at values, column types and
 * names, and at the folder itself: a conversion adds just its target, and a refused one leaves the
 * same list of files as before.
 */
#include "platform/dao/AccessImport.h"

#include "DaoTestSupport.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Query.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"
#include "tests/support/JetFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <bit>
#include <iterator>
#include <limits>

namespace {

namespace dao = platform::dao;
using testsupport::JetColumn;
using testsupport::JetTable;

// Encodes a 2 by 2 image of one colour. The test keeps the returned bytes and expects the same
// ones back from the converted database, so a picture stored without a wrapping must not be
// encoded again on the way.
QByteArray Png(QRgb colour)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture as an OLE object wraps it: the object's header (0x1C15, its
// size, the class name) before the picture file's bytes.
QByteArray WrappedBitmap()
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // QByteArrayLiteral takes its length from the literal, so the zero bytes inside the header are
    // kept. Built from a plain C string, the array would end at the first of them.
    return QByteArrayLiteral("\x15\x1c\x2f\x00\x02\x00\x00\x00PBrush\0\0\0") + bmp;
}

// Adds to the dao fixture a way to place a source file in the test's folder and a way to list what
// the folder holds.
class AccessImportTest : public daotest::DaoTest
{
protected:
    // The file is written through its host path, but the suite's form of the path is returned,
    // which is what ConvertedPath and Convert are given. An existing file of that name is
    // overwritten. The file is closed on return, so the caller can convert it straight away.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(HostFile(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return SuiteFile(name);
    }
    // Hidden files are listed too, so that a temporary file with a leading dot left by a
    // conversion would show up in the comparisons.
    QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(AccessImportTest, ConvertsTablesColumnsRowsAndPicturesAndLeavesTheOriginal)
{
    const QByteArray red = Png(qRgb(255, 0, 0));
    // The first row of Schede fills each column, with quotes, an accent and a line break in its
    // texts; the second holds nulls, an empty text and a wrapped picture. Table_1 has a column of
    // the table's own name, marked as the automatic number.
    const std::vector<JetTable> tables{
        {QStringLiteral("Schede"),
         {{QStringLiteral("Nodo"), JetColumn::Integer},
          {QStringLiteral("Field_1"), JetColumn::Text},
          {QStringLiteral("Field_2"), JetColumn::LongBinary},
          {QStringLiteral("Prezzo"), JetColumn::Double},
          {QStringLiteral("Note"), JetColumn::Memo},
          {QStringLiteral("Data"), JetColumn::DateTime}},
         {{3, QStringLiteral("Caffè \"ristretto\", l'originale"), red, 2.5, QStringLiteral("riga 1\nriga 2"), 45000.5},
          {QVariant(), QString(), WrappedBitmap(), QVariant(), QVariant(), QVariant()}}},
        {QStringLiteral("Table_1"),
         {{QStringLiteral("Table_1"), JetColumn::Long, true},
          {QStringLiteral("Desc"), JetColumn::Memo},
          {QStringLiteral("Fatto"), JetColumn::Boolean},
          {QStringLiteral("Livello"), JetColumn::Byte}},
         {{7, QStringLiteral("sette"), true, 200}, {9, QStringLiteral("nove"), false, QVariant()}}}};
    const QString source = Write(QStringLiteral("Schede.mdb"), testsupport::JetDatabase(tables));
    // Taken before the conversion, so that the comparison after it shows whether the source's
    // content was touched.
    const QString before = daotest::Fingerprint(HostFile(QStringLiteral("Schede.mdb")));

    EXPECT_TRUE(dao::AccessImport::IsAccessFile(HostFile(QStringLiteral("Schede.mdb"))));
    const QString target = dao::AccessImport::ConvertedPath(source);
    EXPECT_EQ(target, SuiteFile(QStringLiteral("Schede.brevano.mdb")));
    dao::AccessImport::Convert(source, target);

    EXPECT_EQ(daotest::Fingerprint(HostFile(QStringLiteral("Schede.mdb"))), before);
    // The whole list is compared, not just the target's presence: a leftover working file would
    // make it longer.
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("Schede.brevano.mdb"), QStringLiteral("Schede.mdb")}));

    auto db = dao::Database::OpenDatabase(target);
    dao::TableDefs defs = db->TableDefs();
    ASSERT_EQ(defs.Count(), 2);
    const dao::TableDef schede = defs.Item(QStringLiteral("Schede"));
    QList<int> types;
    for (const dao::Field& field : schede.Fields())
        types << field.Type();
    // Text, memo and date columns all arrive as dbMemo, while integer, binary and double columns
    // keep their own types.
    EXPECT_EQ(types, (QList<int>{dao::dbInteger, dao::dbMemo, dao::dbLongBinary, dao::dbDouble, dao::dbMemo, dao::dbMemo}));

    auto records = db->OpenRecordset(dao::Query(QStringLiteral("Schede")));
    ASSERT_EQ(records->RecordCount(), 2);
    EXPECT_EQ(records->Value(QStringLiteral("Nodo")).toInt(), 3);
    EXPECT_EQ(records->Value(QStringLiteral("Field_1")).toString(), QStringLiteral("Caffè \"ristretto\", l'originale"));
    EXPECT_EQ(records->Value(QStringLiteral("Field_2")).toByteArray(), red);
    EXPECT_EQ(records->Value(QStringLiteral("Prezzo")).toDouble(), 2.5);
    EXPECT_EQ(records->Value(QStringLiteral("Note")).toString(), QStringLiteral("riga 1\nriga 2"));
    // The source stores a date as days since 30 December 1899: 45000 is 15 March 2023 and the
    // remaining .5 is noon. It is read back as text because the column became a memo.
    EXPECT_EQ(records->Value(QStringLiteral("Data")).toString(), QStringLiteral("2023-03-15 12:00:00"));
    records->MoveNext();
    // A null number stays null and does not turn into 0, which toInt alone could not tell apart.
    EXPECT_FALSE(records->Value(QStringLiteral("Nodo")).isValid());
    EXPECT_EQ(records->Value(QStringLiteral("Field_1")).toString(), QString());
    const QImage picture = QImage::fromData(records->Value(QStringLiteral("Field_2")).toByteArray());
    // The assertion stops the test here if the bytes are no picture, before a pixel is asked of a
    // null image.
    ASSERT_FALSE(picture.isNull()) << "the OLE object's picture is kept without its wrapping";
    EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 255));
    records->Close();

    // Yes is -1, no 0; a byte is unsigned.
    auto table1 = db->OpenRecordset(dao::Query(QStringLiteral("Table_1")));
    EXPECT_EQ(daotest::ColumnValues(*table1, QStringLiteral("Fatto")), (QStringList{QStringLiteral("-1"), QStringLiteral("0")}));
    // 200 needs all eight bits and would read as -56 if the byte were taken as signed. The null in
    // the second row is listed as an empty text.
    EXPECT_EQ(daotest::ColumnValues(*table1, QStringLiteral("Livello")), (QStringList{QStringLiteral("200"), QString()}));
    table1->Close();

    // The automatic number stays the list's key, and numbers what is added.
    EXPECT_TRUE(defs.Item(QStringLiteral("Table_1")).Fields().Item(QStringLiteral("Table_1")).IsAutoIncrement());
    // No value is given for the key. The rows brought over hold 7 and 9, so the new one must get
    // 10, continuing from the highest number converted.
    daotest::AddRecord(*db, QStringLiteral("Table_1"), {QStringLiteral("Desc"), QStringLiteral("dieci")});
    auto list = db->OpenRecordset(dao::Query(QStringLiteral("Table_1")));
    EXPECT_EQ(daotest::ColumnValues(*list, QStringLiteral("Table_1")),
              (QStringList{QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("10")}));
}

TEST_F(AccessImportTest, NamesFromTheFileStayNames)
{
    // Each name holds characters that would end a quoted name or a value list if it were pasted
    // into SQL unescaped. The row's first value does the same with an apostrophe, and "-T" and
    // "-x" look like command options.
    const QString table = QStringLiteral("t\"; DROP TABLE x; --");
    const QString column = QStringLiteral("c') , (\"evil");
    const QString source = Write(QStringLiteral("nomi.mdb"),
                                 testsupport::JetDatabase({{table,
                                                            {{column, JetColumn::Text}, {QStringLiteral("-T"), JetColumn::Text}},
                                                            {{QStringLiteral("'); DELETE FROM x; --"), QStringLiteral("-x")}}}}));
    const QString target = dao::AccessImport::ConvertedPath(source);
    dao::AccessImport::Convert(source, target);
    auto db = dao::Database::OpenDatabase(target);
    auto records = db->OpenRecordset(dao::Query(table));
    ASSERT_EQ(records->RecordCount(), 1);
    EXPECT_EQ(records->Value(column).toString(), QStringLiteral("'); DELETE FROM x; --"));
    EXPECT_EQ(records->Value(QStringLiteral("-T")).toString(), QStringLiteral("-x"));
}

TEST_F(AccessImportTest, RefusesWhatItCannotConvertAndLeavesNothing)
{
    // A valid file with one table and one row. The cases below derive their damage from copies of
    // it, so it stays intact from one case to the next.
    const QByteArray good = testsupport::JetDatabase(
        {{QStringLiteral("T"), {{QStringLiteral("A"), JetColumn::Text}}, {{QStringLiteral("a")}}}});
    struct Case
    {
        const char* name;
        // A function, so that each case's file is built when its turn comes.
        std::function<QByteArray()> bytes;
        bool huge;
        bool targetExists;
        int error;
    };
    // The damage ranges from a file whose first 2048 bytes are intact to one that is merely 100
    // bytes short. The zeroed catalogue offsets keep the file's length, so a check of the size
    // alone would not notice them. The last two cases start from the good file and are refused for
    // its size or for the existing target.
    const Case cases[] = {
        {"damaged after the header", [&] { return good.left(2048) + QByteArray(4096, '\xd3'); }, false, false,
         dao::ErrorNumber::DamagedDatabase},
        {"cut short", [&] { return good.left(good.size() - 2048); }, false, false, dao::ErrorNumber::DamagedDatabase},
        {"cut inside a page", [&] { return good.left(good.size() - 100); }, false, false,
         dao::ErrorNumber::DamagedDatabase},
        {"not such a database", [] { return QByteArray("SQLite format 3\0 and the rest", 30); }, false, false,
         dao::ErrorNumber::NotADatabase},
        // The catalogue's records at offset 0 of their page: the reading
        // library follows them to address 0.
        {"catalogue records at offset 0", [&] { return QByteArray(good).replace(0x80A, 4, QByteArray(4, '\0')); },
         false, false, dao::ErrorNumber::DamagedDatabase},
        {"a table without a name",
         [] {
             return testsupport::JetDatabase(
                 {{QString(), {{QStringLiteral("A"), JetColumn::Text}}, {{QStringLiteral("a")}}}});
         },
         false, false, dao::ErrorNumber::DamagedDatabase},
        {"huge", [&] { return good; }, true, false, platform::ErrorNumber::BadFileFormat},
        {"target there already", [&] { return good; }, false, true, dao::ErrorNumber::DatabaseExists},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This removes the folder itself along with the previous case's files, so it has to be
        // made again before anything is written.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        const QString source = Write(QStringLiteral("db.mdb"), c.bytes());
        // The good content is kept and the file is extended to one byte over the limit, so its
        // size is the reason for the refusal.
        if (c.huge)
            QFile(HostFile(QStringLiteral("db.mdb"))).resize(dao::AccessImport::MaxFileSize + 1);
        const QString target = dao::AccessImport::ConvertedPath(source);
        if (c.targetExists)
            Write(QStringLiteral("db.brevano.mdb"), "mine");
        // Listed after the setup, so a target that was already there counts as part of the folder
        // and must survive the refusal.
        const QStringList before = Files();
        // If Convert throws nothing, the message stays empty and the check for the path in it
        // fails.
        int error = 0;
        QString message;
        try {
            dao::AccessImport::Convert(source, target);
        } catch (const platform::Error& failure) {
            error = failure.number();
            message = failure.description();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(Files(), before);
        // The message names the file as the system writes its paths.
        EXPECT_TRUE(message.contains(platform::ShownPath(c.targetExists ? target : source))) << message.toStdString();
        // A path in drive form, such as one beginning with C:\, must not appear in the message.
        EXPECT_FALSE(message.contains(QStringLiteral(":\\"))) << message.toStdString();
    }
}

} // namespace

// Faults found by fuzzing: a table whose name begins with "-" read as an
// option of the programs that once read these files, and real numbers cut
// to sixteen digits.
class FuzzFound : public AccessImportTest
{
};

TEST_F(FuzzFound, TableNamedLikeAnOptionIsConvertedWithItsRows)
{
    // Tables, columns and values all begin with dashes here. Both tables are read back, since a
    // name mistaken for an option could lose the rows of one and leave the other whole.
    const QString source =
        Write(QStringLiteral("opzioni.mdb"),
              testsupport::JetDatabase({{QStringLiteral("-x"),
                                         {{QStringLiteral("-T"), JetColumn::Text}, {QStringLiteral("--"), JetColumn::Long}},
                                         {{QStringLiteral("uno"), 1}, {QStringLiteral("-D"), 2}, {QStringLiteral("--"), 3}}},
                                        {QStringLiteral("--help"), {{QStringLiteral("A"), JetColumn::Text}}, {{QStringLiteral("a")}}}}));
    const QString target = dao::AccessImport::ConvertedPath(source);
    dao::AccessImport::Convert(source, target);
    auto db = dao::Database::OpenDatabase(target);
    auto records = db->OpenRecordset(dao::Query(QStringLiteral("-x")));
    EXPECT_EQ(daotest::ColumnValues(*records, QStringLiteral("-T")),
              (QStringList{QStringLiteral("uno"), QStringLiteral("-D"), QStringLiteral("--")}));
    EXPECT_EQ(daotest::ColumnValues(*records, QStringLiteral("--")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    records->Close();
    auto help = db->OpenRecordset(dao::Query(QStringLiteral("--help")));
    EXPECT_EQ(daotest::ColumnValues(*help, QStringLiteral("A")), QStringList{QStringLiteral("a")});
}

TEST_F(FuzzFound, RealNumbersKeepEveryBit)
{
    // 0.1 + 0.2 needs seventeen digits: cut to sixteen it becomes 0.3, which is a different
    // double. The largest and the smallest positive values cover the ends of the range.
    const double doubles[] = {0.1 + 0.2, 1.0 / 3.0, -2.0 / 3.0, std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min(), 6.02214076e23, 123456789.12345679};
    // 16777217 has no exact float and is already 16777216 in this array; the expected value comes
    // from the same entry, so the two still agree.
    const float singles[] = {0.1f, 1.0f / 3.0f, std::numeric_limits<float>::max(), -1.17549435e-38f, 16777217.0f,
                             2.5f, 7.0f};
    // Currency amounts are given in ten-thousandths: 123456789 stands for 12345.6789 and 10000 for
    // 1.
    const qint64 currencies[] = {123456789, -1, 99999, 10000, 5000000000000, 1, -123456789};
    std::vector<QVariantList> rows;
    // The three arrays are walked together by the length of the first, so they must keep the same
    // number of entries. The index goes into column N to identify the row later.
    for (size_t i = 0; i < std::size(doubles); ++i)
        rows.push_back({int(i), doubles[i], singles[i], currencies[i]});
    const QString source = Write(QStringLiteral("numeri.mdb"),
                                 testsupport::JetDatabase({{QStringLiteral("Numeri"),
                                                            {{QStringLiteral("N"), JetColumn::Integer},
                                                             {QStringLiteral("Doppio"), JetColumn::Double},
                                                             {QStringLiteral("Singolo"), JetColumn::Single},
                                                             {QStringLiteral("Valuta"), JetColumn::Currency}},
                                                            rows}}));
    const QString target = dao::AccessImport::ConvertedPath(source);
    dao::AccessImport::Convert(source, target);
    auto db = dao::Database::OpenDatabase(target);
    auto records = db->OpenRecordset(dao::Query(QStringLiteral("Numeri")));
    // Without this count, missing rows would go unnoticed, because the loop checks just the rows
    // it finds.
    ASSERT_EQ(records->RecordCount(), int(std::size(doubles)));
    for (; !records->Eof(); records->MoveNext()) {
        // The expected values are looked up by the number stored in the row, so the check does not
        // depend on the order in which rows come back.
        const int i = records->Value(QStringLiteral("N")).toInt();
        SCOPED_TRACE(i);
        // Bits are compared because == would accept 0.0 for -0.0.
        EXPECT_EQ(std::bit_cast<quint64>(records->Value(QStringLiteral("Doppio")).toDouble()),
                  std::bit_cast<quint64>(doubles[i]));
        // A single is read back as a double, so the expected float is widened first: 0.1f must
        // come back as about 0.100000001490116, not as 0.1.
        EXPECT_EQ(std::bit_cast<quint64>(records->Value(QStringLiteral("Singolo")).toDouble()),
                  std::bit_cast<quint64>(double(singles[i])));
        // The expected amount is the double nearest to the scaled integer, so -1 must come back as
        // exactly the double for -0.0001.
        EXPECT_EQ(std::bit_cast<quint64>(records->Value(QStringLiteral("Valuta")).toDouble()),
                  std::bit_cast<quint64>(double(currencies[i]) / 10000.0));
    }
}
