// Writes one valid input of each kind into <folder>/<target>/, as the
// targets read them (side files joined by "--8<--" lines), so that the
// fuzzers start from files the readers accept.
#include "fuzz/FuzzSupport.h"

#include "builder/setup/classSetupDef.h"
#include "common/classRefCntArray.h"
#include "dbforms/DbForms.h"
#include "dbforms/OrderList.h"
#include "dbforms/OrderSupport.h"
#include "dbforms/classFrxDocument.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjGrid.h"
#include "dbforms/classMxObjImageField.h"
#include "dbforms/classProdOrder.h"
#include "model/LinkActions.h"
#include "model/classButtonLibrary.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjText.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinText.h"
#include "model/classOvdDocument.h"
#include "model/classPlyDocument.h"
#include "model/classShwDocument.h"
#include "runtime/classRouteArray.h"

#include "platform/archive/MhZip.h"
#include "platform/core/Ansi.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/HostPaths.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Query.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/registry/ChangeLog.h"
#include "platform/richtext/EmbeddedObject.h"
#include "tests/platform/imaging/EmfBytes.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// A file that cannot be opened gives empty bytes and no message, so a step that failed to write
// its file shows up as an empty seed or an empty part.
QByteArray ReadHost(const QString& host)
{
    QFile file(host);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the target's folder when needed and replaces a seed of the same name. A target with
// several seeds must therefore give each its own name, as the default is the same for all.
void WriteSeed(const QString& folder, const char* target, const QByteArray& bytes,
               const QString& name = QStringLiteral("seed"))
{
    QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(target));
    QFile file(folder + QLatin1Char('/') + QLatin1String(target) + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Takes a full host path and makes the missing parent folders first, since opening a file for
// writing does not create them.
void WriteHost(const QString& host, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(host).absolutePath());
    QFile file(host);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Must stay the same bytes that fuzz::Parts looks for. Both line feeds belong to the cut and are
// removed with it, so a part keeps its own line ending and comes back byte for byte.
const QByteArray kCut("\n--8<--\n");

// Bytes that do not compress.
QByteArray Noise(int size, quint32 seed)
{
    // The memory starts uninitialized, which is fine because the loop below sets every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes) {
        // Unsigned arithmetic wraps at 32 bits, so the sequence is well defined and the same seed
        // always gives the same bytes. The byte is taken from bits 16 to 23, because the low bits
        // of such a generator repeat quickly. Seed 1 becomes 1103527590, and shifted by 16 that is
        // 16838, whose low byte is 0xC6.
        seed = seed * 1103515245u + 12345u;
        byte = char(seed >> 16);
    }
    return bytes;
}

// Archives of a small tree: one whole, and one cut into volumes on a disk
// of 1,500 bytes, each full disk taken out when the next is asked for.
void ArchiveSeeds(const QString& out, const fuzz::Folder& folder)
{
    namespace archive = platform::archive;
    // The three files differ in kind: 960 bytes of one repeated line that pack well, 1,200 bytes
    // of noise that do not, and a short list in a subfolder. The noise alone takes up most of a
    // 1,500-byte disk.
    WriteHost(folder.Host(QStringLiteral("albero/doc.ovd")), QByteArray("nodo 1 salta al nodo 2\r\n").repeated(40));
    WriteHost(folder.Host(QStringLiteral("albero/img/p1.bmp")), Noise(1200, 7));
    WriteHost(folder.Host(QStringLiteral("albero/Font/Font.lst")), "Arial (TrueType)\r\narial.ttf\r\n");
    archive::MhZip zip;
    // The settings come first because setAction does the work: the archive is read from disk right
    // after that call. The names in the file list are relative to the base folder.
    zip.setKeepFolders(true);
    zip.setBaseFolder(folder.Suite(QStringLiteral("albero")));
    zip.setFileList(QStringLiteral("doc.ovd img Font\\Font.lst"));
    zip.setArchiveFile(folder.Suite(QStringLiteral("intero.zip")));
    zip.setAction(archive::ZipAction::Compress);
    WriteSeed(out, "fuzz_archive", ReadHost(folder.Host(QStringLiteral("intero.zip"))), QStringLiteral("intero"));

    const QString floppy = folder.Host(QStringLiteral("floppy"));
    QDir().mkpath(floppy);
    // The disk settings are made only after the whole archive is done and are removed again after
    // the second one, so that they touch nothing but the volumes.
    qputenv("BREVANO_DRIVES", (QStringLiteral("A=") + floppy).toLocal8Bit());
    qputenv("BREVANO_DISK_SIZE", "1500");
    QList<QByteArray> volumes;
    // Empties the disk folder and keeps the contents in the order they were taken out, which
    // becomes the order of the volumes in the seed. The list of names is complete before the first
    // file is removed.
    const auto takeOut = [&floppy, &volumes] {
        for (const QString& name : QDir(floppy).entryList(QDir::Files)) {
            volumes << ReadHost(floppy + QLatin1Char('/') + name);
            QFile::remove(floppy + QLatin1Char('/') + name);
        }
    };
    // The handler runs inside setAction, in the same thread, so the reply is already set when the
    // signal returns. It holds takeOut by reference, which is valid because the archive is made
    // while this function is still running.
    QObject::connect(&zip, &archive::MhZip::Prompt, &zip,
                     [&takeOut](int, int, int*, const QString&, const QString&, int* reply) {
                         takeOut();
                         *reply = archive::ZipReply::GoOn;
                     });
    zip.setArchiveFile(QStringLiteral("A:\\Documento.001"));
    zip.setAction(archive::ZipAction::Compress);
    // The last volume brings no request for another disk, so what is still in the folder is
    // collected here.
    takeOut();
    qunsetenv("BREVANO_DRIVES");
    qunsetenv("BREVANO_DISK_SIZE");
    // Joins the tail until at most three parts remain, without losing bytes. Five volumes a, b, c,
    // d, e become a, b, c, de and then a, b, cde.
    while (volumes.size() > 3) {
        volumes[volumes.size() - 2] += volumes.last();
        volumes.removeLast();
    }
    WriteSeed(out, "fuzz_archive", volumes.join(kCut), QStringLiteral("volumi"));
}

// Records of the table, each with one text in the column.
void AddRecords(platform::dao::Database& db, const QString& table, const QString& column,
                std::initializer_list<const char*> texts)
{
    auto records = db.OpenRecordset(platform::dao::Query(table));
    for (const char* text : texts) {
        // A value belongs to the record begun by AddNew and is stored by Update, so the three
        // calls stay in this order for each text.
        records->AddNew();
        records->setValue(column, QString::fromLatin1(text));
        records->Update();
    }
    records->Close();
}

// The column "Nodo" of a form's table, the link of each record.
void AppendLinkColumn(platform::dao::TableDef& definition)
{
    // AddRecords never sets this column, so the default given here is the only value the seeds
    // state for it.
    platform::dao::Field node = definition.CreateField(QStringLiteral("Nodo"), platform::dao::dbInteger);
    node.setDefaultValue(-1);
    definition.Append(node);
}

// A form and its database as fuzz_formdoc reads them: the kind byte (1 for
// a list form), the form, the database.
void WriteFormSeed(const QString& out, const fuzz::Folder& folder, const QString& form, const QString& name)
{
    // The database is found by name: "modulo.frt" leads to "modulo.mdb". It has to lie beside the
    // form in the shared folder and be closed already, since both are read from disk here.
    const QString database = form.left(form.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".mdb");
    // The kind byte agrees with the target's test for odd values, and the target cuts the rest in
    // two, the form first.
    WriteSeed(out, "fuzz_formdoc",
              QByteArray(1, form.endsWith(QStringLiteral(".frl")) ? '\1' : '\0') + ReadHost(folder.Host(form)) + kCut
                  + ReadHost(folder.Host(database)),
              name);
}

// A table form over a table of two records, and a list form over a list.
void FormSeeds(const QString& out, const fuzz::Folder& folder)
{
    namespace dao = platform::dao;
    // The objects share one coordinate system, and the field, the picture, the grid and the button
    // are all placed within the 6000 by 4000 of this background.
    auto background = std::make_shared<model::classMxObjBackg>();
    background->setBackColor(0x00C0E0C0);
    background->setAutosize(4);
    background->setWidth(6000);
    background->setHeight(4000);
    auto label = std::make_shared<model::classMxObjText>();
    label->setText(QStringLiteral("Cliente"));
    label->setFontName(QStringLiteral("Arial"));
    label->setWidth(1500);
    label->setHeight(300);
    auto field = std::make_shared<dbforms::classMxObjField>();
    field->setObjType(dbforms::classMxObjField::KindTextField);
    // The numbers 1 and 2 of this field and the picture match the columns Field_1 and Field_2 made
    // below; the names "Nome" and "Foto" are no columns of the table.
    field->setIdNumber(1);
    field->setFieldName(QStringLiteral("Nome"));
    field->setLeft(300);
    field->setTop(600);
    field->setWidth(2400);
    field->setHeight(450);
    auto picture = std::make_shared<dbforms::classMxObjImageField>();
    picture->setIdNumber(2);
    picture->setFieldName(QStringLiteral("Foto"));
    picture->setLeft(3000);
    picture->setTop(600);
    picture->setWidth(1500);
    picture->setHeight(1500);
    auto grid = std::make_shared<dbforms::classMxObjGrid>();
    grid->setTop(2200);
    grid->setWidth(4000);
    grid->setHeight(1200);
    auto button = std::make_shared<model::classMxButton>();
    // Initialize comes before the setters, so that it cannot undo the values given here.
    button->Initialize();
    button->setId(0);
    button->setTop(3500);
    button->setWidth(900);
    button->setHeight(400);

    auto table = std::make_shared<dbforms::classFrxDocument>();
    // Save takes no path, so the document needs its file name by then.
    table->setFileName(folder.Suite(QStringLiteral("modulo.frt")));
    for (const std::shared_ptr<model::ModelObject>& object :
         std::vector<std::shared_ptr<model::ModelObject>>{background, label, field, picture, grid, button})
        table->AddObj(object);
    table->Save(false);
    {
        auto db = dao::Database::CreateDatabase(folder.Suite(QStringLiteral("modulo.mdb")));
        // The table bears the base name of the form, "modulo", unlike that of the list form, which
        // is "Table_1".
        dao::TableDef definition = db->CreateTableDef(QStringLiteral("modulo"));
        AppendLinkColumn(definition);
        definition.Append(definition.CreateField(QStringLiteral("Field_1"), dao::dbMemo));
        // AddRecords fills Field_1 only, so the picture column gets no data in either record.
        definition.Append(definition.CreateField(QStringLiteral("Field_2"), dao::dbLongBinary));
        db->TableDefs().Append(definition);
        AddRecords(*db, QStringLiteral("modulo"), QStringLiteral("Field_1"), {"Anna", "Bruno"});
        // The database is closed before WriteFormSeed reads its file, so the seed is taken from a
        // finished file.
        db->Close();
    }
    WriteFormSeed(out, folder, QStringLiteral("modulo.frt"), QStringLiteral("tabella"));

    auto list = std::make_shared<dbforms::classFrxDocument>();
    list->setFileName(folder.Suite(QStringLiteral("elenco.frl")));
    auto listField = std::make_shared<dbforms::classMxObjField>();
    listField->setObjType(dbforms::classMxObjField::KindList);
    listField->setIdNumber(1);
    listField->setFieldName(QStringLiteral("Regioni"));
    listField->setWidth(2400);
    listField->setHeight(1800);
    auto listBackground = std::make_shared<model::classMxObjBackg>();
    listBackground->setBackColor(0x00E0C0C0);
    listBackground->setWidth(4000);
    listBackground->setHeight(3000);
    list->AddObj(listBackground);
    list->AddObj(listField);
    list->Save(false);
    {
        auto db = dao::Database::CreateDatabase(folder.Suite(QStringLiteral("elenco.mdb")));
        // This name must stay "Table_1": the target opens a list form's table by that constant and
        // would show no records with another one.
        dao::TableDef definition = db->CreateTableDef(QStringLiteral("Table_1"));
        dao::Field key = definition.CreateField(QStringLiteral("Table_1"), dao::dbLong);
        // The key is required, yet AddRecords does not set it; the automatic number supplies it.
        key.setAttributes(dao::dbAutoIncrField);
        key.setRequired(true);
        definition.Append(key);
        definition.Append(definition.CreateField(QStringLiteral("Desc"), dao::dbMemo));
        AppendLinkColumn(definition);
        db->TableDefs().Append(definition);
        AddRecords(*db, QStringLiteral("Table_1"), QStringLiteral("Desc"), {"Lazio", "Umbria"});
        db->Close();
    }
    WriteFormSeed(out, folder, QStringLiteral("elenco.frl"), QStringLiteral("elenco"));
}

// A catalogue of two companies, and the order files that an order of their
// products writes into the installation's "Ordini".
void OrderSeeds(const QString& out, const fuzz::Folder& folder)
{
    // Each line is a row with its fields parted by semicolons, and the first field, AZ1 or AZ2, is
    // what ties a product to its company.
    const QStringList companies = {
        QStringLiteral("AZ1;Società Rossi;Via Roma 1;00100 Roma;RM;Banca d'Italia;123456;03002;01005"),
        QStringLiteral("AZ2;Bianchi & C.;Corso Po 2;10100 Torino;TO;Banca Sella;654321;30600;03268")};
    // The code P10 occurs three times, told apart by the third field or by the company, so the
    // code alone does not identify a product. The last row has a price of zero.
    const QStringList products = {QStringLiteral("AZ1;P10;;Caffè macinato;12000"),
                                  QStringLiteral("AZ1;P10;B;Caffè in grani;15000"),
                                  QStringLiteral("AZ2;P10;;Tazzina;3500"), QStringLiteral("AZ2;Z1;;Calendario;0")};
    dbforms::WriteAnsiLines(folder.Suite(QStringLiteral("Aziende.txt")), companies);
    dbforms::WriteAnsiLines(folder.Suite(QStringLiteral("Prodotti[ITA].txt")), products);
    // Companies come first and products second, read back from disk so that the seed holds the
    // bytes as WriteAnsiLines wrote them.
    WriteSeed(out, "fuzz_catalogue",
              ReadHost(folder.Host(QStringLiteral("Aziende.txt"))) + kCut
                  + ReadHost(folder.Host(QStringLiteral("Prodotti[ITA].txt"))));

    // The date is fixed, so the orders do not change with the day on which the seeds are made. The
    // folder is captured by reference and must outlive the order.
    dbforms::classProdOrder order([&folder] { return folder.Suite(QString()); }, [] { return QDate(1999, 5, 12); });
    order.LoadDatabase();
    // The fields have no names here, so their meaning depends on their position in the list.
    order.setCustomerFields({QStringLiteral("Ottica Verdi"), QStringLiteral("Via Po 9"), QStringLiteral("Asti"),
                             QStringLiteral("AT"), QStringLiteral("14100"), QStringLiteral("0141 1234"),
                             QStringLiteral("0141 4321"), QStringLiteral("v@verdi.it"), QStringLiteral("01234567890"),
                             QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("20"),
                             QStringLiteral("Rimessa diretta")});
    // A reference to the list inside the order's own form, so the rows appended below are what
    // SaveOrder works on.
    dbforms::OrderList& list = order.OrderForm().List();
    list.Append({QStringLiteral("P10"), QStringLiteral("Caffè macinato"), QStringLiteral("12000"), 3,
                 QStringLiteral("Società Rossi")});
    // The code P10B is the catalogue's P10 followed by the B of its third field.
    list.Append({QStringLiteral("P10B"), QStringLiteral("Caffè in grani"), QStringLiteral("15000"), 1000,
                 QStringLiteral("Società Rossi")});
    // Thirty more rows make the order long. The codes run from P0 to P29 and the quantities from 1
    // to 30, so the row with i equal to 10 uses the code P10 again.
    for (int i = 0; i < 30; ++i)
        list.Append({QStringLiteral("P%1").arg(i), QStringLiteral("Tazzina"), QStringLiteral("3500"), i + 1,
                     QStringLiteral("Bianchi & C.")});
    const QStringList files = order.SaveOrder().files.split(QLatin1Char(';'));
    // The list is read in pairs, and the first of each pair is the file name. An odd piece at the
    // end, such as the empty one after a closing semicolon, is skipped: five pieces give the names
    // at 0 and 2. An empty list gives one piece and no seeds.
    for (qsizetype i = 0; i + 1 < files.size(); i += 2) {
        // OrderFolder gives a suite path with backslashes, so it is turned into a host path before
        // Qt opens the file. The folder lies in the installation that main prepares, which has to
        // exist before this runs.
        const QString host = platform::HostPath(dbforms::classProdOrder::OrderFolder() + QLatin1Char('\\') + files[i]);
        WriteSeed(out, "fuzz_order", ReadHost(host), files[i]);
    }
    order.HideOrder();
}

// A package template with its paths, and a package's own definition.
void SetupSeeds(const QString& out, const fuzz::Folder& folder)
{
    // One definition is saved twice, as a template and then as a package's own file, so both seeds
    // describe the same package and differ only in how they are saved.
    builder::classSetupDef definition;
    definition.SetupType = builder::classSetupDef::MxRuntimeFiles;
    definition.DocFile = QStringLiteral("C:\\Lavori\\demo.ovd");
    definition.ExportType = builder::classSetupDef::DocOnCdWithRuntime;
    definition.IconFile = QStringLiteral("C:\\Lavori\\icona.ico");
    definition.StpBackgStyle = builder::classSetupDef::BackgImage;
    definition.StpImageFile = QStringLiteral("C:\\Lavori\\sfondo.bmp");
    definition.Autorun = true;
    definition.AutorunImage = QStringLiteral("C:\\Lavori\\avvio.bmp");
    definition.ShowReadme = true;
    definition.ReadmeFile = QStringLiteral("C:\\Lavori\\leggimi.txt");
    definition.SaveToFile(folder.Suite(QStringLiteral("modello.pkm")), true, QString());
    // The leading byte is odd here and even for the package below, as the target picks the file
    // name, and with it the format, from that byte.
    WriteSeed(out, "fuzz_setupdef", QByteArray(1, '\1') + ReadHost(folder.Host(QStringLiteral("modello.pkm"))),
              QStringLiteral("modello"));
    // This file must stay in the shared folder, because DrawnSeeds reads it again for the autorun
    // seed.
    definition.SaveToFile(folder.Suite(QStringLiteral("StpProp.ini")), false, QStringLiteral("Documento"));
    WriteSeed(out, "fuzz_setupdef", QByteArray(1, '\0') + ReadHost(folder.Host(QStringLiteral("StpProp.ini"))),
              QStringLiteral("pacchetto"));
}

// A removal log of every kind of change.
void RemovalLogSeed(const QString& out, const fuzz::Folder& folder)
{
    namespace registry = platform::registry;
    // The folder and the file exist on disk before the log records them by path.
    WriteHost(folder.Host(QStringLiteral("Brevano/leggimi.txt")), "Benvenuti\r\n");
    registry::ChangeLog log;
    log.RecordFolder(folder.Suite(QStringLiteral("Brevano")));
    log.RecordFile(folder.Suite(QStringLiteral("Brevano\\leggimi.txt")));
    log.RecordKey(QStringLiteral("C:\\registro.ini"), QStringLiteral("HKEY_CLASSES_ROOT\\.ovd"));
    // The value holds a tab and a percent sign. Both must survive being written as text, since the
    // target aborts if a log reads back with other changes.
    log.RecordValue(QStringLiteral("C:\\registro.ini"), QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brevano"),
                    QStringLiteral("InstallPath"), registry::RegistryValue::String(QStringLiteral("C:\\Vecchia\t%")));
    log.RecordValue(QStringLiteral("C:\\registro.ini"), QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brevano"),
                    QStringLiteral("Versione"), registry::RegistryValue::Number(9));
    log.RecordDefault(QStringLiteral("C:\\mimeapps.list"), QStringLiteral("application/x-brevano-ovd"),
                      QStringLiteral("Orvanto.desktop"), std::nullopt);
    log.RecordIni(QStringLiteral("C:\\Windows\\brevano.ini"), QStringLiteral("Brevano"),
                  QStringLiteral("InstallPath"), QStringLiteral("C:\\Brevano\\"));
    // Encoded as UTF-8 because the target decodes its input that way.
    WriteSeed(out, "fuzz_removallog", log.ToText().toUtf8());
}

// The inputs of the targets that draw a database from their bytes; plain
// texts in the code page, in UTF-8 and marked UTF-8; a disc's autorun with
// its package; an enhanced metafile.
void DrawnSeeds(const QString& out, const fuzz::Folder& folder)
{
    // Four different seeds of 400 bytes, the same at each run because the noise depends only on
    // its number.
    for (quint32 seed = 1; seed <= 4; ++seed)
        WriteSeed(out, "fuzz_access", Noise(400, seed), QStringLiteral("dati%1").arg(seed));
    // Converted straight to the code page with lines ending in CR LF, while the next text is given
    // as raw UTF-8 bytes with plain line feeds.
    WriteSeed(out, "fuzz_plaintext", platform::ToAnsi(QStringLiteral("PERCHÉ… è così\r\nseconda riga\r\n")),
              QStringLiteral("codepage"));
    WriteSeed(out, "fuzz_plaintext", "perch\xC3\xA8 \xE2\x80\x94 citt\xC3\xA0\nseconda\n", QStringLiteral("utf8"));
    // The omega and the arrow are not in the Western code page, and the encoding is left to
    // ToTextBytes, which has to keep them.
    WriteSeed(out, "fuzz_plaintext", platform::ToTextBytes(QStringLiteral("Ω → fine\r\n")), QStringLiteral("marked"));
    // Three parts: the autorun settings, the package definition and the player's settings. The
    // middle one is the StpProp.ini left by SetupSeeds; if that had not run yet, the part would be
    // empty.
    WriteSeed(out, "fuzz_autorun",
              "[Grafica]\r\nFontDim=12\r\nFontBold=1\r\nModo=2\r\nLegendaX=40\r\nLegendaY=20\r\nRightDist=120\r\n"
              "Esegui=Avvia il documento\r\nInstalla=Installa\r\nDisinstalla=Disinstalla\r\n"
                  + kCut + ReadHost(folder.Host(QStringLiteral("StpProp.ini"))) + kCut
                  + "[Player]\r\nInstallPath=C:\\Programmi\\Brevano\\\r\n");
    WriteSeed(out, "fuzz_emf", emf_bytes::ShapesAndText());
}

// A pointer: an icon as the installation set writes its own, made a
// cursor with its hot spot at (3, 5).
QByteArray PointerSeed()
{
    // A new QImage holds undefined pixels, so it is filled before the line is drawn.
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawLine(3, 5, 12, 14);
    // Painting has to end before the picture is written, so that the painter no longer holds it.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take a format from, so the format is given here.
    QImageWriter writer(&buffer, "ico");
    writer.write(picture);
    // The last field changed below occupies bytes 12 and 13, so at least 14 bytes are needed. If
    // the icon could not be written, the bytes are returned as they are.
    if (bytes.size() < 14)
        return bytes;
    // Icons and cursors share one layout: a header of 6 bytes, then entries. Byte 2 is the type, 1
    // for an icon and 2 for a cursor. In the first entry, bytes 10 and 12 start two little-endian
    // numbers that hold the planes and bits per pixel of an icon, and the hot spot's x and y in a
    // cursor. Both are small, so changing the low byte is enough.
    bytes[2] = 2;
    bytes[10] = 3;
    bytes[12] = 5;
    return bytes;
}

} // namespace

// Gives exit code 2 when the folder is missing from the command line and 0 otherwise. Failed
// writes are not reported, so the final message does not show that each seed has content.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "fuzz_seeds <folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Settings and installation in a folder of their own: the order files
    // land in its "Ordini".
    QTemporaryDir windows;
    // The variables and the INI file are in place before StartOnce, as the program finds its
    // settings and its installation through them when it starts.
    qputenv("BREVANO_WINDIR", windows.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", windows.filePath(QStringLiteral("data")).toLocal8Bit());
    {
        // The block closes the file, so its text is on disk before the program starts.
        QFile ini(windows.filePath(QStringLiteral("brevano.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Brevano]\r\nInstallPath=" + platform::SuitePath(windows.path()).toLocal8Bit() + "\r\n");
    }
    fuzz::StartOnce([](model::ModelServices& services) { dbforms::Install(services); });
    // The folder is never cleared here, because later steps read files that earlier ones leave in
    // it.
    const fuzz::Folder& folder = fuzz::SharedFolder();

    // A document of two nodes with a button, a text field and a text window.
    auto doc = std::make_shared<model::classOvdDocument>();
    doc->setFileName(folder.Suite(QStringLiteral("doc.ovd")));
    for (int n = 1; n <= 2; ++n) {
        auto node = std::make_shared<model::classMxNode>();
        node->Initialize();
        doc->AddNode(node);
        auto backg = std::make_shared<model::classMxWinBackg>();
        backg->Initialize();
        node->AddWindow(backg, true);
        backg->setFileName(folder.Suite(QStringLiteral("sfondo.ply")));
        auto button = std::make_shared<model::classMxButton>();
        button->Initialize();
        backg->AddButton(button);
        button->setCaption(QStringLiteral("Avanti"));
        button->setFontName(QStringLiteral("Arial"));
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(model::ActJumpToNode);
        // Each node's button leads to the other one: 3 - 1 is 2 for the first node, and 3 - 2 is 1
        // for the second.
        link->setData(QString::number(3 - n));
        button->AddLink(link, true);
        auto field = std::make_shared<model::classMxTextField>();
        field->Initialize();
        backg->AddTextField(field);
        auto text = std::make_shared<model::classMxWinText>();
        text->Initialize();
        node->AddWindow(text, false);
        text->setFileName(folder.Suite(QStringLiteral("testo.rtf")));
    }
    // One Save leaves the three files read below, with the extensions .ovd, .ovf and .ovt; reading
    // them earlier would give empty parts.
    doc->Save();
    const QByteArray ovd = ReadHost(folder.Host(QStringLiteral("doc.ovd")));
    const QByteArray ovf = ReadHost(folder.Host(QStringLiteral("doc.ovf")));
    WriteSeed(out, "fuzz_document", ovd + kCut + ovf + kCut + ReadHost(folder.Host(QStringLiteral("doc.ovt"))));
    // The .ovf file is used twice: as the second part of the document and alone as a name list.
    WriteSeed(out, "fuzz_namelist", ovf);

    // Counted strings.
    QByteArray strings;
    // The writer puts its output into the array through a pointer, so the array has to outlive it.
    platform::BinaryWriter writer(&strings);
    writer.WriteString(QStringLiteral("Pulsante"));
    writer.WriteString(QString());
    writer.WriteString(QStringLiteral("C:\\Lavori\\demo.ovd"));
    WriteSeed(out, "fuzz_strings", strings);

    // The keys cover what the INI target asks for by name, among them the last order, the link
    // colour and the window's place, so those calls find values to parse.
    WriteSeed(out, "fuzz_ini", "[Brevano]\r\nInstallPath=C:\\Programmi\\Brevano\\\r\n[Orvanto]\r\nGraphEditor=\r\n"
                               "GridProp= 10, 10,0\r\nDoBackup=No\r\nHtxLinkColor=&H00008000\r\nLastOrder=3\r\n"
                               "MainWindow= 120, 90, 9600, 7200\r\nMainWindowState= 0\r\n");
    // Four cuts in a row make five parts: the block of spaces, three empty ones and the closing
    // text. Each cut brings its own two line feeds, so neighbours are still told apart.
    WriteSeed(out, "fuzz_document45", QByteArray(6975, ' ') + kCut + kCut + kCut + kCut + "1\r\n0 5\r\n1 10\r\nON\r\nLOOP\r\nKEY\r\n");

    // A presentation of three slides with a sound track.
    model::classShwDocument presentation;
    presentation.setFileName(folder.Suite(QStringLiteral("giro.shw")));
    // The slides vary in folder, drive and wait: 5, the click constant and 0.
    presentation.AddItem(folder.Suite(QStringLiteral("uno.ply")), 5);
    presentation.AddItem(folder.Suite(QStringLiteral("diapositive\\due.ply")), model::classShwDocument::kClickWait);
    presentation.AddItem(QStringLiteral("D:\\cd\\tre.ply"), 0);
    presentation.setPresLoop(true);
    presentation.SoundTrack()->PutFileName(folder.Suite(QStringLiteral("musica.mid")), 0);
    // Slot 2 is filled while slot 1 is left alone, so the sound track has a gap.
    presentation.SoundTrack()->PutFileName(folder.Suite(QStringLiteral("voce.wav")), 2);
    presentation.SoundTrack()->setLoopList(true);
    presentation.Save();
    WriteSeed(out, "fuzz_presentation", ReadHost(folder.Host(QStringLiteral("giro.shw"))));

    // A path through two documents, with a click wait.
    WriteSeed(out, "fuzz_path",
              runtime::classRouteArray::FileBytes({{QStringLiteral("doc.ovd"), 1, 4},
                                                   {QStringLiteral("capitolo 2\\seconda, bis.ovd"), 3, -1},
                                                   {QStringLiteral("D:\\cd\\c.ovd"), 2, 1800}},
                                                  true, false, true));

    // An embedded object holding a picture, and one holding a text file.
    QImage face(24, 16, QImage::Format_RGB32);
    face.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    // The format is named because the buffer has no extension, and the PNG bytes are complete in
    // the array before the object below takes them.
    face.save(&pngBuffer, "PNG");
    WriteSeed(out, "fuzz_oleobject", platform::richtext::EmbeddedObject{QStringLiteral("foto.png"), png}.Rtf(),
              QStringLiteral("immagine"));
    WriteSeed(out, "fuzz_oleobject",
              platform::richtext::EmbeddedObject{QStringLiteral("leggimi.txt"), "Benvenuti\r\n"}.Rtf(),
              QStringLiteral("testo"));

    // The path is a string literal that the build must define; if that file cannot be read, the
    // seed is empty.
    WriteSeed(out, "fuzz_versionnote", ReadHost(QStringLiteral(VERSION_SEED)));
    WriteSeed(out, "fuzz_pointer", PointerSeed());
    ArchiveSeeds(out, folder);
    FormSeeds(out, folder);
    OrderSeeds(out, folder);
    // Must run before DrawnSeeds, which needs the package definition saved here.
    SetupSeeds(out, folder);
    DrawnSeeds(out, folder);
    RemovalLogSeed(out, folder);
    std::printf("seeds written to %s\n", argv[1]);
    return 0;
}
