/*
 * Checks the RTF writer mostly by round trip: a document is written, the bytes are read back by
 * RtfReader, and the two documents are compared. Dump turns a document into text lines, so a
 * mismatch shows as a readable difference, and RoundTrip chains read, write and read for the
 * fixture files. Attributes that Dump leaves out need a check of their own. Some tests also look
 * for exact byte sequences in the output, since a reader and a writer sharing the same mistake
 * would still agree with each other.
 */
#include "platform/richtext/Pictures.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TextAttributes.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "TestPrint.h"

using namespace platform::richtext;

namespace {

// RICHTEXT_FIXTURES must be a string literal macro, because it is joined to "/" at compile time. A
// file that cannot be opened fails the test but does not stop it, so the caller then gets empty
// bytes.
QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(RICHTEXT_FIXTURES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Everything the text keeps, one line per run and per paragraph.
QStringList Dump(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        QStringList tabs;
        for (const TabStop& t : TabStops(f))
            tabs << QStringLiteral("%1/%2").arg(t.twips).arg(t.kind);
        // The arguments fill the markers in numeric order, so a new field needs a matching
        // position in both the format and the chain. Indents and tabs are compared in twips, the
        // unit RTF stores.
        lines << QStringLiteral("P a%1 l%2 r%3 f%4 b%5 s%6 sl%7 brd%8 pg%9 tabs[%10]")
                     .arg(AlignmentCode(f)).arg(IndentTwips(f, Indent::Left)).arg(IndentTwips(f, Indent::Right))
                     .arg(IndentTwips(f, Indent::FirstLine)).arg(IndentTwips(f, Indent::Before))
                     .arg(IndentTwips(f, Indent::After)).arg(f.intProperty(LineSpacingTw))
                     .arg(f.intProperty(BorderCode)).arg(int(f.pageBreakPolicy())).arg(tabs.join(','));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat c = it.fragment().charFormat();
            Picture picture;
            // PictureOf is asked only for image formats. When it returns false the fragment is
            // dumped as ordinary text, with an empty "pic" field.
            const bool isPicture = c.isImageFormat() && PictureOf(c.toImageFormat(), picture);
            // Weight is reduced to bold or not bold, with DemiBold as the threshold, so two
            // different weights on the same side compare as equal. A missing background gives an
            // empty field rather than a colour, which keeps "no highlight" distinct from a black
            // one.
            lines << QStringLiteral("  [%1] %2 %3 b%4 i%5 s%6 u%7 c%8 h%9 up%10 sh%11 ht%12 nt%13 pic%14")
                         .arg(isPicture ? QStringLiteral("<pic>") : it.fragment().text())
                         .arg(c.fontFamilies().toStringList().value(0)).arg(c.fontPointSize())
                         .arg(c.fontWeight() >= QFont::DemiBold).arg(c.fontItalic()).arg(c.fontStrikeOut())
                         .arg(Underline(c)).arg(TextColor(c), 6, 16, QLatin1Char('0'))
                         .arg(c.background().style() == Qt::NoBrush ? QString() : c.background().color().name())
                         .arg(SubSup(c)).arg(c.intProperty(ShadowCode)).arg(c.intProperty(HTag))
                         .arg(c.intProperty(NTag))
                         .arg(isPicture ? QString::number(int(picture.kind)) + ":" + picture.bytes.toHex() : QString());
        }
    }
    return lines;
}

// The reference is the dump of the first reading, not the source bytes: anything the reader drops
// on that first pass goes unnoticed here. What is tested is that writing loses nothing of what the
// reader understood.
QStringList RoundTrip(const QByteArray& rtf, RtfWriter::Flavour flavour, QStringList* original = nullptr)
{
    QTextDocument first;
    QTextCursor c1(&first);
    RtfReader::ReadDocument(rtf, c1);
    if (original)
        *original = Dump(first);
    const QByteArray written = RtfWriter::Write(first, flavour);
    QTextDocument second;
    QTextCursor c2(&second);
    RtfReader::ReadDocument(written, c2);
    return Dump(second);
}

} // namespace

TEST(RtfWriter, WriteThenReadKeepsEveryFixture)
{
    // The Atx flavour is used for all three fixtures because the plain Rtf flavour leaves out the
    // tags, and Dump compares those too.
    for (const char* name : {"formats.rtf", "pictures.rtf", "tags.atx"}) {
        QStringList original;
        const QStringList again = RoundTrip(Fixture(name), RtfWriter::Flavour::Atx, &original);
        EXPECT_EQ(again, original) << name;
    }
}

TEST(RtfWriter, KeepsTheAttributesQtDoesNotDraw)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(12);
    SetUnderline(f, MakeUnderline(4, 1, 12));
    f.setProperty(ShadowCode, MakeShadow(3, 2, 15, 8));
    SetSubSup(f, -4);
    cursor.insertText(QStringLiteral("speciale"), f);
    QTextBlockFormat b;
    b.setProperty(BorderCode, MakeBorder(1 | 8, 1, 0));
    SetLineSpacing(b, 360, true);
    // The block format goes to the paragraph holding the cursor, which after the insertion is
    // still the document's single one.
    cursor.setBlockFormat(b);
    const QByteArray rtf = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
    QTextDocument back;
    QTextCursor c2(&back);
    RtfReader::ReadDocument(rtf, c2);
    EXPECT_EQ(Dump(back), Dump(doc));
    // Dump prints the line spacing value but not whether it is a multiple, so that flag is
    // compared separately.
    EXPECT_EQ(back.begin().blockFormat().boolProperty(LineSpacingMultiple), true);
}

TEST(RtfWriter, WritesStandardWordsAndEscapes)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat bold;
    bold.setFontFamilies({QStringLiteral("Arial")});
    bold.setFontPointSize(10);
    bold.setFontWeight(QFont::Bold);
    bold.setProperty(HTag, 5);
    cursor.insertText(QStringLiteral("Caffè {Ω}\\"), bold);
    const QByteArray rtf = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"));
    // The base colours open the colour table, in their order.
    EXPECT_TRUE(rtf.contains("{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue128;\\red0\\green128\\blue0;"));
    // RTF font sizes are in half points, so 10 points are written as \fs20.
    EXPECT_TRUE(rtf.contains("{\\f0\\fs20\\b Caff\\'e8 \\{\\u937?\\}\\\\}")) << rtf.constData();
    EXPECT_TRUE(rtf.endsWith("\\par\r\n}\r\n"));
    // Tags go only into ".atx", in a destination other readers skip.
    EXPECT_FALSE(rtf.contains("atxhtag"));
    EXPECT_TRUE(RtfWriter::Write(doc, RtfWriter::Flavour::Atx).contains("{\\*\\atxhtag5}"));
}

TEST(RtfWriter, WritesARangeOfTheText)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("uno\ndue\ntre"));
    // Positions count each paragraph break as one character: "uno" takes 0 to 2, its break 3,
    // "due" 4 to 6, its break 7, and "tre" starts at 8. The end is exclusive, so 5 to 9 gives
    // "ue", a break and "t".
    const QByteArray rtf = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf, 5, 9);
    QTextDocument back;
    QTextCursor c2(&back);
    RtfReader::ReadDocument(rtf, c2);
    EXPECT_EQ(back.toPlainText(), QStringLiteral("ue\nt"));
}

TEST(RtfWriter, TheTextWidthGoesWithThePage)
{
    // The width a text wraps at comes back from its file; a file without a
    // page gives none, and one with only some of the page's words takes
    // RTF's defaults for the others.
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("riga"));
    SetTextWidth(doc, 4500);
    const QByteArray rtf = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
    // The width is not stored as such but follows from the page: 11906 - 1134 - 6272 = 4500, the
    // right margin taking up what is left.
    EXPECT_TRUE(rtf.contains("\\paperw11906\\margl1134\\margr6272")) << rtf.constData();
    // A range of the text is no page.
    EXPECT_FALSE(RtfWriter::Write(doc, RtfWriter::Flavour::Rtf, 0, 2).contains("paperw"));
    // This width exceeds the 11906 paper of the previous case, so it cannot be expressed by
    // shrinking the right margin alone.
    SetTextWidth(doc, 20000);
    const QByteArray wide = RtfWriter::Write(doc, RtfWriter::Flavour::Atx);

    // Expected width is paper less both margins, as in 12240 - 1800 - 1800 = 8640. In the last
    // case the margins add up to 1600 on a paper of 1000, and the negative result counts as no
    // width, 0.
    const struct
    {
        QByteArray rtf;
        int width;
    } cases[] = {
        {rtf, 4500},
        {wide, 20000},
        {"{\\rtf1\\ansi riga\\par}", 0},
        {"{\\rtf1\\ansi\\paperw12240\\margl1800\\margr1800 riga\\par}", 8640},
        {"{\\rtf1\\ansi\\margl1000 riga\\par}", 12240 - 1000 - 1800},
        {"{\\rtf1\\ansi\\paperw1000\\margl800\\margr800 riga\\par}", 0},
    };
    for (const auto& c : cases) {
        // A new document for each case keeps the width read in one from showing up in the next.
        QTextDocument back;
        QTextCursor at(&back);
        RtfReader::ReadDocument(c.rtf, at);
        EXPECT_EQ(TextWidthOf(back), c.width) << c.rtf.constData();
    }
}
