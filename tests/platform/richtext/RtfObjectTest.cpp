/*
 * Checks that embedded objects and pictures in RTF texts keep their bytes while the text is read,
 * edited and saved, and that the right image is shown for them. In a document both are image
 * characters: the format carries the original group or picture data as a property, and names an
 * image resource that holds the pixels. The helpers fetch these two sides, and the tests compare
 * them with what went in, mostly after writing the text and reading it again. Some tests work on a
 * bare QTextDocument, others drive an ATX32 control through files, key presses and member 69. The
 * ZIP checks call the zip and unzip programs where they are installed.
 */
#include "platform/core/HostPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/EmbeddedObject.h"
#include "platform/richtext/Pictures.h"
#include "platform/richtext/TextAttributes.h"
#include "platform/richtext/TextFile.h"

#include "RtfFixtures.h"
#include "tests/platform/imaging/EmfBytes.h"
#include "tests/platform/imaging/PictureBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextImageFormat>

using namespace platform::richtext;

namespace {

// The pictures of a text, in order.
QList<QTextImageFormat> PicturesOf(const QTextDocument& doc)
{
    // Qt joins neighbouring characters of equal format into one fragment, so the same picture
    // twice in a row is a single fragment of length 2. The inner loop adds one entry for each
    // character, to count it as two.
    QList<QTextImageFormat> pictures;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                for (int i = 0; i < it.fragment().length(); ++i)
                    pictures.append(it.fragment().charFormat().toImageFormat());
    return pictures;
}

// The format only names its image; the pixels are a resource of the document under that name.
// Without such a resource the result is a null image, which fails the size checks that follow.
QImage Shown(const QTextDocument& doc, const QTextImageFormat& picture)
{
    return doc.resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
}

// The object group of the fixture exactly as the file holds it.
QByteArray FixtureGroup()
{
    const QByteArray file = RichTextFixture("object.rtf");
    const qsizetype from = file.indexOf("{\\object");
    // Both searches lean on the words of the fixture: the group ends with the three braces right
    // before " dopo", and + 3 takes them in.
    const qsizetype to = file.indexOf("}}} dopo") + 3;
    return file.mid(from, to - from);
}

// A small picture of one colour as hexadecimal digits, the form in which a \pict group holds its
// data. PNG loses nothing, so the colour can be compared exactly after reading.
QByteArray PngHex(QRgb colour)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

} // namespace

TEST(RtfObject, GroupIsKeptWithItsPictureAndWrittenBackUnchanged)
{
    const QByteArray group = FixtureGroup();
    // Checks the cut itself first, as a search that found nothing would give some other piece and
    // make the comparisons below meaningless.
    ASSERT_TRUE(group.startsWith("{\\object\\objemb") && group.endsWith("}}}"));

    QTextDocument doc;
    LoadRtf(doc, RichTextFixture("object.rtf"));
    // The package's object shows its result picture; the other object, whose
    // result is text, shows its text.
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Prima ") + QChar::ObjectReplacementCharacter
                                     + QStringLiteral(" dopo\nTesto del risultato"));
    const QList<QTextImageFormat> pictures = PicturesOf(doc);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].property(ObjectGroup).toByteArray(), group);
    const QImage face = Shown(doc, pictures[0]);
    EXPECT_EQ(face.size(), QSize(3, 2));
    // The last pixel of a picture 3 wide and 2 high, so the whole image has to be there.
    EXPECT_EQ(face.pixelColor(2, 1), QColor(Qt::blue));

    for (const auto flavour : {RtfWriter::Flavour::Rtf, RtfWriter::Flavour::Atx}) {
        const QByteArray written = RtfWriter::Write(doc, flavour);
        EXPECT_EQ(written.count(group), 1);
        EXPECT_EQ(written.count("\\pict"), 1); // the result is not written a second time
        EmbeddedObject object;
        // FromRtf gets the whole written text, not just the group, and has to find the package in
        // it.
        ASSERT_TRUE(EmbeddedObject::FromRtf(written, object));
        EXPECT_EQ(object.name, QStringLiteral("nota.txt"));
        EXPECT_EQ(object.bytes, QByteArray("ciao\n"));

        // Read again, the group is the same bytes still.
        QTextDocument again;
        LoadRtf(again, written);
        ASSERT_EQ(PicturesOf(again).size(), 1);
        EXPECT_EQ(PicturesOf(again)[0].property(ObjectGroup).toByteArray(), group);
    }
}

TEST(RtfObject, GroupsThatCannotBeKeptWhole)
{
    const QByteArray pict = "{\\pict\\pngblip " + PngHex(qRgb(0, 255, 0)) + "}";
    struct Case {
        const char* what;
        QByteArray rtf;
        // True for a piece without an \rtf1 group round it, which goes through ReadFragment
        // instead of ReadDocument.
        bool fragment;
        int kept; // pictures that keep a group
    };
    // The picture shows in each case; what differs is whether its group is kept. In the damaged
    // text the last brace closes \result, so \object and \rtf1 stay open and there is no whole
    // group to keep. In the nested one the four braces close both results and both objects, and
    // the single picture keeps one group.
    const Case cases[] = {
        {"closed", "{\\rtf1 a{\\object{\\*\\objdata 00}{\\result" + pict + "}}b\\par}", false, 1},
        {"left open by a damaged file", "{\\rtf1 a{\\object{\\*\\objdata 00}{\\result" + pict + "}", false, 0},
        {"in a piece of text", "a{\\object{\\*\\objdata 00}{\\result" + pict + "}}b", true, 1},
        {"inside another object", "{\\rtf1 {\\object{\\result{\\object{\\result" + pict + "}}}}\\par}", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTextDocument doc;
        QTextCursor cursor(&doc);
        if (c.fragment)
            RtfReader::ReadFragment(QString::fromLatin1(c.rtf), cursor);
        else
            RtfReader::ReadDocument(c.rtf, cursor);
        const QList<QTextImageFormat> pictures = PicturesOf(doc);
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_EQ(Shown(doc, pictures[0]).pixelColor(0, 0), QColor(Qt::green));
        const QByteArray group = pictures[0].property(ObjectGroup).toByteArray();
        // An empty property means that no group was kept, so this gives 0 or 1 to compare with the
        // case.
        EXPECT_EQ(group.isEmpty() ? 0 : 1, c.kept);
        if (c.kept) {
            // The group must be a literal piece of the input, not one put together again. For the
            // nested objects this leaves open which of the two groups is kept.
            EXPECT_TRUE(group.startsWith("{\\object") && group.endsWith("}}") && c.rtf.contains(group));
        }
        // What is written is whole RTF either way.
        const QByteArray written = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
        // Braces escaped as \{ and \} are text and are taken off the count. The damaged input
        // lacks two closing braces; what is written from it must lack none.
        EXPECT_EQ(written.count('{') - written.count("\\{"), written.count('}') - written.count("\\}"));
    }
}

// An ".ole" file as the authoring program makes it, opened in the control,
// typed around and saved: the group comes out byte for byte and still shows
// its picture.
TEST(RtfObject, ControlKeepsTheObjectOfAnOleFileTypedAround)
{
    QTemporaryDir dir;
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(qRgb(200, 10, 10));
    EmbeddedObject object;
    object.name = QStringLiteral("rosso.png");
    // The buffer writes straight into object.bytes, so the image has to be saved before Rtf()
    // makes the group from those bytes.
    QBuffer buffer(&object.bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray ole = object.Rtf();
    const qsizetype from = ole.indexOf("{\\object");
    // The group runs to the last three closing braces in a row. + 3 takes them in, and - from
    // turns the end into a length.
    const QByteArray group = ole.mid(from, ole.lastIndexOf("}}}") + 3 - from);

    const QString file = dir.filePath(QStringLiteral("rosso.ole"));
    {
        // The block ends the life of the QFile, which flushes and closes it before the control
        // opens the same path.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ole);
    }
    ATX32 control;
    // LoadFile and SaveFile take no arguments: they work with the type and the name set on the
    // control, so both must be set first.
    control.setTextFileType(TypeAtx);
    control.setFileName(platform::SuitePath(file));
    control.LoadFile();
    control.setFocus();
    // After loading, the caret stands before the object, so these letters go in front of it; the
    // move to the end puts the others behind it.
    QTest::keyClicks(&control, QStringLiteral("Sopra "));
    control.moveCursor(QTextCursor::End);
    QTest::keyClicks(&control, QStringLiteral(" sotto"));
    control.setSelStart(0);
    control.SaveFile();

    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray written = saved.readAll();
    EXPECT_EQ(written.count(group), 1);
    // Together with the count before, this shows that the one object in the file is the unchanged
    // group, with no altered copy beside it.
    EXPECT_EQ(written.count("\\object"), 1);

    ATX32 back;
    back.setTextFileType(TypeAtx);
    back.setFileName(platform::SuitePath(file));
    back.LoadFile();
    EXPECT_TRUE(back.toPlainText().startsWith(QStringLiteral("Sopra ") + QChar::ObjectReplacementCharacter));
    EXPECT_TRUE(back.toPlainText().contains(QStringLiteral(" sotto")));
    const QList<QTextImageFormat> pictures = PicturesOf(*back.document());
    ASSERT_EQ(pictures.size(), 1);
    // The last pixel of the 5 x 4 image.
    EXPECT_EQ(Shown(*back.document(), pictures[0]).pixelColor(4, 3), QColor(qRgb(200, 10, 10)));
    EmbeddedObject read;
    ASSERT_TRUE(EmbeddedObject::FromRtf(written, read));
    EXPECT_EQ(read.bytes, object.bytes);
}

// A file embedded through member 69, found under the pointer, given a new
// content as a program of the desktop saves it, and saved and read back.
TEST(RtfObject, EmbeddedFileInsertedReplacedAndSaved)
{
    QTemporaryDir dir;
    // The test calls this again for each comparison, so it relies on equal images giving equal PNG
    // bytes.
    const auto png = [](QRgb colour) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    const QString source = dir.filePath(QStringLiteral("verde.png"));
    {
        QFile out(source);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(png(qRgb(0, 200, 0)));
    }
    ATX32 control;
    control.resize(400, 300);
    control.setSelText(QStringLiteral("ab"));
    control.setSelStart(1);
    // The star before the path asks for the file to be embedded. It goes in at position 1, so the
    // text becomes a, the object, b. Read back, the member gives the star and the bare file name,
    // without the directory.
    control.SetProperty(69, QLatin1Char('*') + platform::SuitePath(source));
    EXPECT_TRUE(control.DataChanged());
    control.setSelStart(1);
    EXPECT_EQ(control.Property(69).toString(), QStringLiteral("*verde.png"));
    EmbeddedObject object;
    QString key;
    // The key names this object for ReplaceEmbeddedObject further down. It is optional, as the
    // call for position 0 shows, where the letter a stands and no object is found.
    ASSERT_TRUE(control.EmbeddedObjectAt(1, object, &key));
    EXPECT_EQ(object.bytes, png(qRgb(0, 200, 0)));
    EXPECT_FALSE(control.EmbeddedObjectAt(0, object));

    // Under the pointer: the picture's middle, not the letter before it.
    QTextCursor at(control.document());
    at.setPosition(1);
    const QRect left = control.cursorRect(at);
    // The image is 40 pixels wide and begins at the cursor's rectangle, so + 20 is its middle. At
    // + 35 the nearest cursor position is already the one behind the picture, yet the object is
    // still 1. - 4 falls on the letter a, and -1 means no object.
    EXPECT_EQ(control.ObjectAt(left.center() + QPoint(20, 0)), 1);
    EXPECT_EQ(control.ObjectAt(left.center() + QPoint(35, 0)), 1);
    EXPECT_EQ(control.ObjectAt(left.center() - QPoint(4, 0)), -1);

    // Cleared so that the check below shows the replacement setting the flag by itself; inserting
    // the file had set it already.
    control.setDataChanged(false);
    // The replacement gets a key of its own, and from then on the old key finds nothing. A caller
    // that wants to replace the object again must go on with the key returned here.
    const QString newKey = control.ReplaceEmbeddedObject(key, {QStringLiteral("verde.png"), png(qRgb(0, 0, 200))});
    ASSERT_FALSE(newKey.isEmpty());
    EXPECT_TRUE(control.DataChanged());
    EXPECT_EQ(control.ReplaceEmbeddedObject(key, object), QString()) << "the old key is gone";
    // One character took the place of one, and the refused second call left the text alone.
    EXPECT_EQ(control.toPlainText(), QStringLiteral("a") + QChar::ObjectReplacementCharacter + QStringLiteral("b"));
    const QList<QTextImageFormat> pictures = PicturesOf(*control.document());
    ASSERT_EQ(pictures.size(), 1);
    // The key is the name of the image resource, which ties the object to the picture shown for
    // it.
    EXPECT_EQ(pictures[0].name(), newKey);
    EXPECT_EQ(Shown(*control.document(), pictures[0]).pixelColor(5, 5), QColor(qRgb(0, 0, 200)));

    // Both file types must carry the new content. The type's number goes into the file name, so
    // the second round does not read the file of the first.
    for (const int type : {TypeRtf, TypeAtx}) {
        const QString file = platform::SuitePath(dir.filePath(QStringLiteral("testo%1").arg(type)));
        control.setTextFileType(type);
        control.setFileName(file);
        control.setSelStart(0);
        control.SaveFile();
        ATX32 back;
        back.setTextFileType(type);
        back.setFileName(file);
        back.LoadFile();
        EmbeddedObject read;
        ASSERT_TRUE(back.EmbeddedObjectAt(1, read));
        EXPECT_EQ(read.name, QStringLiteral("verde.png"));
        EXPECT_EQ(read.bytes, png(qRgb(0, 0, 200)));
    }
}

// A new formula is a package of the desktop's formula kind that any ZIP
// reader takes whole, and it enters a text through member 69.
TEST(RtfObject, NewFormulaIsAnOpenDocumentFormula)
{
    const EmbeddedObject formula = EmbeddedObject::NewFormula();
    EXPECT_EQ(formula.name, QStringLiteral("Formula.odf"));
    EXPECT_TRUE(formula.bytes.startsWith(QByteArray("PK\x03\x04", 4)));
    // A ZIP entry starts with 30 fixed bytes, then its name, here the 8 letters of "mimetype".
    // With no extra field and no compression the content follows at once: the 42 letters of the
    // media type, from byte 38 on. That fixed place lets programs tell the kind of an OpenDocument
    // file without unpacking it.
    EXPECT_EQ(formula.bytes.mid(30, 8 + 42), QByteArray("mimetype") + EmbeddedObject::kFormulaType);
    EXPECT_EQ(QMimeDatabase().mimeTypeForData(formula.bytes).name(), QLatin1String(EmbeddedObject::kFormulaType));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Formula.odf"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(formula.bytes);
    }
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    // Without unzip these checks are left out, but the rest of the test still runs.
    if (!unzip.isEmpty()) {
        QProcess test;
        // -t unpacks each entry and compares its checksum without writing files, so exit code 0
        // means the whole archive can be read.
        test.start(unzip, {QStringLiteral("-tq"), file});
        ASSERT_TRUE(test.waitForFinished(-1));
        EXPECT_EQ(test.exitCode(), 0) << test.readAllStandardOutput().toStdString();
        QProcess content;
        content.start(unzip, {QStringLiteral("-p"), file, QStringLiteral("content.xml")});
        ASSERT_TRUE(content.waitForFinished(-1));
        EXPECT_TRUE(content.readAllStandardOutput().contains("<math xmlns=\"http://www.w3.org/1998/Math/MathML\""));
    }

    ATX32 control;
    // This word makes a new formula, where a star and a path embed a file.
    control.SetProperty(69, QStringLiteral("Equation"));
    EmbeddedObject inserted;
    ASSERT_TRUE(control.EmbeddedObjectAt(0, inserted));
    // Two formulas made by separate calls are compared, so the package must come out the same each
    // time, with nothing such as the current time in it.
    EXPECT_EQ(inserted.bytes, formula.bytes);
}

// An OpenDocument file shows the picture of its first page that it carries,
// whether the archive stores or deflates it; a damaged one shows the icon.
TEST(RtfObject, OpenDocumentShowsThePictureItCarries)
{
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zip.isEmpty())
        GTEST_SKIP() << "no zip program";
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("Thumbnails"));
    QImage page(30, 20, QImage::Format_RGB32);
    page.fill(qRgb(0, 150, 0));
    ASSERT_TRUE(page.save(dir.filePath(QStringLiteral("Thumbnails/thumbnail.png")), "PNG"));
    // The icon to compare with comes from bytes that are no archive. It has the same file name as
    // the cut archives, so the name cannot make a difference.
    const QImage icon = EmbeddedObject{QStringLiteral("formula.odf"), "non è un archivio"}.Face();
    for (const char* level : {"-0", "-9"}) {
        SCOPED_TRACE(level);
        // A name for each level keeps the archives apart, as zip would update an archive that is
        // already there.
        const QString archive = dir.filePath(QStringLiteral("formula%1.odf").arg(QLatin1String(level)));
        QProcess make;
        // zip stores the path as it is given, so it runs inside the directory and gets a relative
        // path. The entry is then called Thumbnails/thumbnail.png, the place where OpenDocument
        // keeps its preview.
        make.setWorkingDirectory(dir.path());
        make.start(zip, {QLatin1String(level), QStringLiteral("-q"), archive, QStringLiteral("Thumbnails/thumbnail.png")});
        ASSERT_TRUE(make.waitForFinished(-1));
        ASSERT_EQ(make.exitCode(), 0);
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QImage face = EmbeddedObject{QStringLiteral("formula.odf"), bytes}.Face();
        EXPECT_EQ(face.size(), QSize(30, 20));
        EXPECT_EQ(face.pixelColor(15, 10), QColor(qRgb(0, 150, 0)));
        // Cut short: no picture can be read, the icon stands in.
        const QImage cut = EmbeddedObject{QStringLiteral("formula.odf"), bytes.left(bytes.size() / 2)}.Face();
        // A ZIP archive has its directory at the end, so half of the bytes are without it.
        EXPECT_EQ(cut, icon);
    }
}

namespace {

// The smallest rectangle holding the pixels of about the colour.
QRect AreaOf(const QImage& image, QRgb colour)
{
    // Joining an empty QRect with another gives the other, so the first matching pixel starts the
    // area. Without a match it stays empty, which the caller must check before measuring. A
    // difference below 40 in each channel lets smoothed edges and slightly changed colours count.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) < 40 && std::abs(qGreen(p) - qGreen(colour)) < 40
                && std::abs(qBlue(p) - qBlue(colour)) < 40)
                area |= QRect(x, y, 1, 1);
        }
    return area;
}

QImage Rendered(QTextDocument& doc, QSize size)
{
    QImage page(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, which AreaOf could take for one of the colours.
    page.fill(Qt::white);
    QPainter painter(&page);
    doc.drawContents(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return page;
}

} // namespace

// An enhanced metafile in a text is drawn at its shown size, in the text
// as it is laid out; written back, its bytes are the same.
TEST(RtfPicture, EnhancedMetafileIsDrawnAtItsShownSizeAndKeptAsRead)
{
    const QByteArray emf = emf_bytes::ShapesAndText();
    for (const bool goal : {false, true}) {
        SCOPED_TRACE(goal ? "with its shown size" : "at its own size");
        // Shown twice as large: 400 x 300 pixels, 15 twips each.
        const QByteArray size = goal ? "\\picwgoal6000\\pichgoal4500" : "";
        QTextDocument doc;
        LoadRtf(doc, "{\\rtf1 {\\pict\\emfblip" + size + " " + emf.toHex() + "}\\par}");
        const QList<QTextImageFormat> pictures = PicturesOf(doc);
        ASSERT_EQ(pictures.size(), 1);
        const int scale = goal ? 2 : 1;
        // Without the goal words the picture takes the metafile's own size, 200 x 150.
        EXPECT_EQ(Shown(doc, pictures[0]).size(), QSize(200, 150) * scale);

        const QImage page = Rendered(doc, QSize(500, 400));
        const QRect red = AreaOf(page, qRgb(255, 0, 0));
        const QRect green = AreaOf(page, qRgb(0, 160, 0));
        const QRect blue = AreaOf(page, qRgb(0, 0, 255));
        ASSERT_FALSE(red.isEmpty() || green.isEmpty() || blue.isEmpty());
        // The shapes are measured against each other, so it does not matter where the text places
        // the picture. At double size the red one must be 160 wide, give or take 6, and the green
        // centre 200 to its right.
        EXPECT_NEAR(red.width(), 80 * scale, 3 * scale);
        EXPECT_NEAR(red.height(), 80 * scale, 3 * scale);
        EXPECT_NEAR(green.center().x() - red.center().x(), 100 * scale, 3 * scale);
        EXPECT_NEAR(green.center().y(), red.center().y(), 2 * scale);
        EXPECT_GT(blue.top(), red.bottom());
        // 150 * scale is the height of the picture, so the blue shape must end within that
        // distance of the red one's top.
        EXPECT_LT(blue.bottom(), red.top() + 150 * scale);

        const QByteArray written = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
        EXPECT_TRUE(written.contains("\\emfblip"));
        QTextDocument again;
        LoadRtf(again, written);
        ASSERT_EQ(PicturesOf(again).size(), 1);
        // The goal words change only the size shown; the data kept is the same in both rounds.
        EXPECT_EQ(PicturesOf(again)[0].property(PictureData).toByteArray(), emf);
    }
}

// A metafile that cannot be drawn shows the placeholder at its shown size
// and is written back as it was read.
TEST(RtfPicture, DamagedMetafileShowsThePlaceholderAndKeepsItsBytes)
{
    // The handler counts for the whole process. The call returns the one it replaces, which is
    // needed to put it back at the end.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QByteArray good = emf_bytes::ShapesAndText();
    QByteArray noSignature = good;
    // The header of an enhanced metafile has its signature " EMF" at byte 40, so this spoils the
    // first of its four characters.
    noSignature[40] = 'X';
    // The third case keeps the 88 bytes of the header and adds a record whose size field, low byte
    // first, claims 0x7FFFFFFF bytes, far more than follow. A reader that trusted it would run
    // past the data.
    const struct
    {
        const char* name;
        QByteArray kind;
        QByteArray bytes;
    } cases[] = {
        {"cut short", "\\emfblip", good.left(good.size() / 2)},
        {"without its signature", "\\emfblip", noSignature},
        {"a record past the end", "\\emfblip", good.left(88) + QByteArray::fromHex("18000000ffffff7f")},
        {"not a metafile at all", "\\emfblip", "non è un metafile"},
        {"a picture of another system", "\\macpict", QByteArray(512, '\0') + QByteArray::fromHex("001102ff")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        LoadRtf(doc, "{\\rtf1 {\\pict" + c.kind + "\\picwgoal1500\\pichgoal750 " + c.bytes.toHex() + "}\\par}");
        const QList<QTextImageFormat> pictures = PicturesOf(doc);
        ASSERT_EQ(pictures.size(), 1);
        const QImage shown = Shown(doc, pictures[0]);
        // 1500 and 750 twips at 15 twips a pixel: the size comes from the goal words, since the
        // data cannot give one.
        EXPECT_EQ(shown.size(), QSize(100, 50));
        // This grey, read near the middle of the top edge, tells the placeholder from a drawn
        // picture.
        EXPECT_EQ(shown.pixel(50, 3), qRgb(0xE0, 0xE0, 0xE0));
        QTextDocument again;
        LoadRtf(again, RtfWriter::Write(doc, RtfWriter::Flavour::Rtf));
        ASSERT_EQ(PicturesOf(again).size(), 1);
        EXPECT_EQ(PicturesOf(again)[0].property(PictureData).toByteArray(), c.bytes);
    }
    qInstallMessageHandler(previous);
}

// Metafiles this system does not draw keep their kind and number when the
// text is saved again: a picture of another system is never written as an
// enhanced metafile.
TEST(RtfPicture, MetafilesNotDrawnAreWrittenBackWithTheirKind)
{
    // The data is a metafile that can be drawn, so the placeholder below shows that the control
    // word decides, not the content.
    const QByteArray emf = emf_bytes::ShapesAndText();
    for (const QByteArray& word : {QByteArray("\\macpict"), QByteArray("\\pmmetafile4"), QByteArray("\\wmetafile1")}) {
        SCOPED_TRACE(word.constData());
        QTextDocument doc;
        LoadRtf(doc, "{\\rtf1 {\\pict" + word + "\\picwgoal1500\\pichgoal750 " + emf.toHex() + "}\\par}");
        ASSERT_EQ(PicturesOf(doc).size(), 1);
        EXPECT_EQ(Shown(doc, PicturesOf(doc)[0]).pixel(50, 3), qRgb(0xE0, 0xE0, 0xE0));
        const QByteArray written = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
        // \picwgoal must follow the word directly, so a lost or changed number, such as the 4 of
        // \pmmetafile4, would not match.
        EXPECT_TRUE(written.contains("{\\pict" + word + "\\picwgoal")) << written.constData();
        EXPECT_FALSE(written.contains("\\emfblip"));
        QTextDocument again;
        LoadRtf(again, written);
        ASSERT_EQ(PicturesOf(again).size(), 1);
        EXPECT_EQ(PicturesOf(again)[0].property(PictureData).toByteArray(), emf);
    }
}

// A Windows metafile, as a text keeps it (without the placeable header), is
// drawn and shown at its size: a blue square left, a red one right.
TEST(RtfPicture, WindowsMetafileIsDrawnAtItsShownSize)
{
    // The placeable header takes the first 22 bytes.
    const QByteArray wmf = picture_bytes::Wmf().mid(22);
    QTextDocument doc;
    LoadRtf(doc, "{\\rtf1 {\\pict\\wmetafile8\\picwgoal6000\\pichgoal3000 " + wmf.toHex() + "}\\par}");
    ASSERT_EQ(PicturesOf(doc).size(), 1);
    const QImage shown = Shown(doc, PicturesOf(doc)[0]);
    // 6000 and 3000 twips at 15 twips a pixel.
    ASSERT_EQ(shown.size(), QSize(400, 200));
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 && std::abs(qBlue(a) - qBlue(b)) < 40;
    };
    // x = 100 and x = 300 are the middles of the left and right halves of the 400 pixels, well
    // away from the edge between the colours.
    EXPECT_TRUE(near(shown.pixel(100, 100), qRgb(0, 0, 255)));
    EXPECT_TRUE(near(shown.pixel(300, 100), qRgb(255, 0, 0)));
    const QByteArray written = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
    EXPECT_TRUE(written.contains("\\wmetafile8\\picwgoal6000"));
}
