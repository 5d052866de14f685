/*
 * Reads RTF and plain text into a QTextDocument and compares the resulting paragraphs, formats,
 * pictures and error messages with exact values. Full documents come from fixture files or inline
 * bytes and go through Load, after which small lookups pick out the format of a word or of a
 * numbered paragraph. Fragments are inserted at a caret whose format is set beforehand, because
 * they build on it. The text file cases go through InsertText and EncodeText, covering both what
 * is refused and how characters survive being read and saved again. Expected numbers are mostly
 * twips, half of them packed with the same Make functions that the library offers.
 */
#include "platform/core/Error.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/TextAttributes.h"
#include "platform/richtext/TextFile.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <gtest/gtest.h>

#include "TestPrint.h"

using namespace platform::richtext;

namespace {

// RICHTEXT_FIXTURES has to be a string literal supplied by the build, since it is joined to "/" at
// compile time. The check on open() is not fatal, because gtest's ASSERT macros need a function
// returning void; a fixture that can't be opened is reported by name and the test goes on with
// empty bytes.
QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(RICHTEXT_FIXTURES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

void Load(QTextDocument& doc, const QByteArray& rtf)
{
    QTextCursor cursor(&doc);
    RtfReader::ReadDocument(rtf, cursor, QStringLiteral("test"));
}

// Finds the first match, ignoring case and accepting part of a longer word, so a test word must
// not occur earlier in the text, even inside another word. QTextCursor::charFormat() describes the
// character before the cursor, hence the step to one past the start of the match; at the start
// itself it could report the format of the preceding run.
QTextCharFormat FormatOf(QTextDocument& doc, const QString& word)
{
    const QTextCursor found = doc.find(word);
    EXPECT_FALSE(found.isNull()) << word.toStdString();
    QTextCursor at(&doc);
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

// Numbers count from 0 across the whole document. A number past the end gives an invalid block
// with a default format, not an error.
QTextBlockFormat BlockOf(QTextDocument& doc, int number)
{
    return doc.findBlockByNumber(number).blockFormat();
}

} // namespace

TEST(RtfReader, ReadsTheTextOfEveryParagraph)
{
    QTextDocument doc;
    Load(doc, Fixture("formats.rtf"));
    // Tables of fonts, colours, styles, the information group and ignorable
    // destinations leave no text; unknown words drop nothing around them.
    ASSERT_EQ(doc.blockCount(), 7);
    EXPECT_EQ(doc.findBlockByNumber(0).text(), QStringLiteral("Titolo"));
    EXPECT_EQ(doc.findBlockByNumber(1).text(),
              QStringLiteral("Normale grassetto corsivo sottolineato doppio punti barrato"));
    EXPECT_EQ(doc.findBlockByNumber(2).text(), QStringLiteral("Caffè € costa – poco visibile fine"));
    EXPECT_EQ(doc.findBlockByNumber(3).text(), QStringLiteral("a\tb\tc"));
    // The line break stays inside paragraph 6 as U+2028. Were it turned into a paragraph, the
    // block count above would be 8 and this text would end at "salto".
    EXPECT_EQ(doc.findBlockByNumber(6).text(), QStringLiteral("Dopo il salto") + QChar::LineSeparator + "riga");
}

TEST(RtfReader, ReadsCharacterFormats)
{
    QTextDocument doc;
    Load(doc, Fixture("formats.rtf"));
    const QTextCharFormat title = FormatOf(doc, QStringLiteral("Titolo"));
    EXPECT_EQ(title.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_EQ(title.fontPointSize(), 16.0);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(title.intProperty(FontFamilyCode), 2);

    const QTextCharFormat normal = FormatOf(doc, QStringLiteral("Normale"));
    EXPECT_EQ(normal.fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    EXPECT_EQ(normal.fontPointSize(), 10.0);
    EXPECT_NE(normal.fontWeight(), QFont::Bold);

    EXPECT_EQ(FormatOf(doc, QStringLiteral("grassetto")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(doc, QStringLiteral("corsivo")).fontItalic());
    EXPECT_TRUE(FormatOf(doc, QStringLiteral("barrato")).fontStrikeOut());
    // Qt has no underline style for a double line, so the packed value is compared. Only the
    // second argument separates "doppio" (1, 1, 0) from "sottolineato" (1, 0, 0), while the dotted
    // one differs in the first.
    EXPECT_EQ(Underline(FormatOf(doc, QStringLiteral("sottolineato"))), MakeUnderline(1, 0, 0));
    EXPECT_EQ(Underline(FormatOf(doc, QStringLiteral("doppio"))), MakeUnderline(1, 1, 0));
    EXPECT_EQ(Underline(FormatOf(doc, QStringLiteral("punti"))), MakeUnderline(3, 0, 0));
    EXPECT_EQ(Underline(normal), 0);

    // Colour numbers hold red in the lowest byte and blue in the highest, the reverse of QRgb:
    // 0x0000FF is full red, and 0x800000 below is blue at 128.
    EXPECT_EQ(TextColor(FormatOf(doc, QStringLiteral("rosso"))), 0x0000FFu);
    const QTextCharFormat blue = FormatOf(doc, QStringLiteral("blu"));
    EXPECT_EQ(TextColor(blue), 0x800000u);
    EXPECT_EQ(blue.background().color(), QColor(0, 128, 0));
    // The sign carries the direction: positive raises the text and negative lowers it, so both
    // checks are needed to catch a lost sign.
    EXPECT_EQ(SubSup(FormatOf(doc, QStringLiteral("su"))), 6);
    EXPECT_EQ(SubSup(FormatOf(doc, QStringLiteral("giu"))), -4);
    EXPECT_EQ(FormatOf(doc, QStringLiteral("ombra")).intProperty(ShadowCode), MakeShadow(1, 1, 15, 8));
}

TEST(RtfReader, ReadsParagraphFormats)
{
    QTextDocument doc;
    Load(doc, Fixture("formats.rtf"));
    EXPECT_EQ(AlignmentCode(BlockOf(doc, 0)), 2);
    EXPECT_EQ(IndentTwips(BlockOf(doc, 0), Indent::Before), 120);
    EXPECT_EQ(IndentTwips(BlockOf(doc, 0), Indent::After), 240);
    const QTextBlockFormat second = BlockOf(doc, 1);
    EXPECT_EQ(AlignmentCode(second), 0);
    EXPECT_EQ(IndentTwips(second, Indent::Left), 720);
    EXPECT_EQ(IndentTwips(second, Indent::Right), 360);
    EXPECT_EQ(IndentTwips(second, Indent::FirstLine), -360);
    // The sign has to survive as read: in RTF a negative line spacing is an exact height, while a
    // positive one is a minimum.
    EXPECT_EQ(second.intProperty(LineSpacingTw), -300);
    EXPECT_EQ(AlignmentCode(BlockOf(doc, 2)), 3);

    const QList<TabStop> tabs = TabStops(BlockOf(doc, 3));
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_EQ(tabs[0].twips, 1440);
    EXPECT_EQ(tabs[0].kind, 1);
    EXPECT_EQ(tabs[1].twips, 2880);
    EXPECT_EQ(tabs[1].kind, 2);
    EXPECT_EQ(tabs[2].twips, 4320);
    EXPECT_EQ(tabs[2].kind, 0);

    // GetBorder unpacks one stored integer into three outputs. The sides are bit flags that add
    // up, so 4 | 8 means two sides are drawn, while line and shadow are plain codes.
    int sides, line, shadow;
    GetBorder(BlockOf(doc, 4).intProperty(BorderCode), sides, line, shadow);
    EXPECT_EQ(sides, 4 | 8);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(shadow, 1);

    // The break belongs to the paragraph after it. Checking that paragraph 5 has none guards
    // against setting it on the one before.
    EXPECT_TRUE(BlockOf(doc, 6).pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_FALSE(BlockOf(doc, 5).pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    // Qt keeps the tab distance in its own units, at 15 twips each: 567 twips are stored as 37.8,
    // and 37.8 * 15 is rounded back to 567 to absorb floating-point error.
    EXPECT_EQ(qRound(doc.defaultTextOption().tabStopDistance() * 15), 567);
}

TEST(RtfReader, ReadsPictures)
{
    QTextDocument doc;
    Load(doc, Fixture("pictures.rtf"));
    QList<QTextImageFormat> images;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images.append(it.fragment().charFormat().toImageFormat());
    // The metafile of \nonshppict is the fallback of the one before: skipped.
    ASSERT_EQ(images.size(), 3);
    // The image format holds only a name; the pixels are a document resource under that name. If
    // the reader failed to register it, value<QImage>() would give a null image and the size check
    // would fail.
    const QImage png = doc.resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    EXPECT_EQ(png.size(), QSize(2, 1));
    EXPECT_EQ(png.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(images[0].width(), 20.0); // 300 twips
    const QImage dib = doc.resource(QTextDocument::ImageResource, QUrl(images[1].name())).value<QImage>();
    EXPECT_EQ(dib.size(), QSize(2, 1));
    EXPECT_EQ(dib.pixelColor(0, 0), QColor(0, 255, 0));
    EXPECT_EQ(images[2].intProperty(PictureType), 4); // a metafile, kept as a placeholder
    EXPECT_EQ(images[2].property(PictureData).toByteArray(), QByteArray::fromHex("010009000003"));
    // Each double space marks where a picture stood between two spaces, so PlainText must leave
    // out the object character and keep the spaces on both sides.
    EXPECT_EQ(PlainText(doc, 0, -1), QStringLiteral("Prima  fra  e  dopo"));
}

TEST(RtfReader, FragmentsStartFromTheCaretFormatWithTheBaseColours)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat start;
    start.setFontFamilies({QStringLiteral("Arial")});
    start.setFontPointSize(10);
    // This must come before the fragments are read: neither of them names a font or a size, so
    // Arial 10 can reach the text only from the caret.
    cursor.setCharFormat(start);
    RtfReader::ReadFragment(QStringLiteral("\\b0 \\cf0 Di seguito sono riportate \\b1 tutte \\b0 le risposte. \\par"),
                            cursor);
    // The second fragment continues in the empty paragraph left by the first one's \par. One space
    // after a control word is its delimiter and vanishes, but the tab after \fi-450 is text and
    // must be kept. There is no colour table, so \cf1 and \cf12 have to resolve to the base
    // colours.
    RtfReader::ReadFragment(QStringLiteral("\\b0 \\cf1 RD\\cf0 : \\tx450 \\li450 \\fi-450\tsì, \\cf12 errato\\cf0 \\par"),
                            cursor);
    ASSERT_EQ(doc.blockCount(), 3);
    EXPECT_EQ(doc.findBlockByNumber(0).text(), QStringLiteral("Di seguito sono riportate tutte le risposte. "));
    EXPECT_EQ(doc.findBlockByNumber(1).text(), QStringLiteral("RD: \tsì, errato"));
    const QTextCharFormat tutte = FormatOf(doc, QStringLiteral("tutte"));
    EXPECT_EQ(tutte.fontWeight(), QFont::Bold);
    EXPECT_EQ(tutte.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_EQ(tutte.fontPointSize(), 10.0);
    EXPECT_EQ(TextColor(FormatOf(doc, QStringLiteral("RD"))), 0x800000u);
    EXPECT_EQ(TextColor(FormatOf(doc, QStringLiteral("errato"))), 0x0000FFu);
    const QTextBlockFormat answer = BlockOf(doc, 1);
    EXPECT_EQ(IndentTwips(answer, Indent::Left), 450);
    EXPECT_EQ(IndentTwips(answer, Indent::FirstLine), -450);
    ASSERT_EQ(TabStops(answer).size(), 1);
    EXPECT_EQ(TabStops(answer)[0].twips, 450);
    // The indent set by the second fragment must not reach back to the paragraph already finished.
    EXPECT_EQ(IndentTwips(BlockOf(doc, 0), Indent::Left), 0);
    // The caret ends on the new, empty paragraph.
    EXPECT_EQ(cursor.position(), doc.characterCount() - 1);
}

TEST(RtfReader, DamagedInputOpensWhatCanBeReadOrFailsClearly)
{
    // A null text means that the exact result is left open and loading merely has to return: an
    // exception would escape the test body and fail it.
    struct Case { const char* name; QByteArray rtf; const char* text; };
    const Case cases[] = {
        {"unclosed groups", "{\\rtf1 testo {\\b grassetto", "testo grassetto"},
        {"stray closing braces", "{\\rtf1 a}}}} b}", "a b"},
        {"huge bin", "{\\rtf1 a{\\pict\\bin999999999 xyz}}", "a"},
        {"enormous numbers", "{\\rtf1\\fs99999999999999999999 a\\li-99999999999 b\\u99999999999?c}", nullptr},
        {"broken hex", "{\\rtf1 a\\'zz\\'4 b}", nullptr},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        Load(doc, c.rtf);
        if (c.text) {
            EXPECT_EQ(doc.toPlainText(), QLatin1String(c.text)) << c.name;
        }
    }
    QTextDocument deep;
    // The outer group makes the depth 5001 at the "x". The braces balance, so depth alone is the
    // reason for the refusal, which must arrive as an Error and not as exhausted stack.
    QByteArray nested = "{\\rtf1 " + QByteArray(5000, '{') + "x" + QByteArray(5000, '}') + "}";
    try {
        Load(deep, nested);
        FAIL() << "deep nesting accepted";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Il testo RTF non è valido: troppi gruppi annidati."));
    }
}

TEST(TextFile, RefusesTheOldBinaryFormatAndNonRtf)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("resta"));
    try {
        InsertText(cursor, Fixture("old.atx"), TypeAtx, QStringLiteral("C:\\vecchio.atx"));
        FAIL() << "old format read";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::ErrorNumber::BadFileFormat);
        EXPECT_EQ(e.description(),
                  QStringLiteral("Il file C:\\vecchio.atx non contiene un testo RTF: è un file danneggiato o di altro "
                                 "tipo, oppure un testo ATX del vecchio formato, che non può essere letto."));
    }
    EXPECT_THROW(InsertText(cursor, "testo semplice", TypeRtf, QStringLiteral("x.rtf")), platform::Error);
    // An empty file is not taken for a text of any kind.
    for (const QByteArray& empty : {QByteArray(), QByteArray(" \r\n")}) {
        try {
            InsertText(cursor, empty, TypeAtx, QStringLiteral("C:\\vuoto.atx"));
            FAIL() << "empty file read";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.description(), QStringLiteral("Il file C:\\vuoto.atx è vuoto: non contiene alcun testo."));
        }
    }
    // Checked after all four refused inserts, so that each of them must fail before it touches the
    // text already in the document.
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("resta"));
}

TEST(TextFile, PlainTextIsWindows1252WithCrLfParagraphs)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    // Two CR LF pairs separate three paragraphs, and saving adds none after the last. Byte E9
    // followed by CR can't be UTF-8, so the code page applies: E9 is é and 80 is the euro sign.
    InsertText(cursor, QByteArray("Perch\xE9\r\nsecondo\r\n\x80"), TypeTxt);
    EXPECT_EQ(doc.blockCount(), 3);
    EXPECT_EQ(doc.findBlockByNumber(0).text(), QStringLiteral("Perché"));
    EXPECT_EQ(doc.findBlockByNumber(2).text(), QStringLiteral("€"));
    EXPECT_EQ(EncodeText(doc, TypeTxt), QByteArray("Perch\xE9\r\nsecondo\r\n\x80"));
}

// A plain text from a desktop's editor is UTF-8; one that holds characters
// beyond the code page is written in UTF-8 after a byte-order mark, so that
// none becomes "?".
TEST(TextFile, PlainTextInUtf8IsReadAsSuchAndWhatTheCodePageCannotHoldIsWrittenInUtf8)
{
    // The saved bytes may differ from those read: "Perché €" arrives as UTF-8 but fits the code
    // page and is saved in it, and the mark before "ciao è" is dropped for the same reason. Only Ω
    // and 中 force UTF-8. The literal after the mark is split because the "c" of "ciao" is a hex
    // digit and would otherwise join the \xBF escape.
    const struct {
        const char* bytes;  // the file
        const char* text;   // as shown (UTF-8 here)
        const char* saved;  // as written back
    } cases[] = {
        {"Perch\xC3\xA9 \xE2\x82\xAC", "Perché €", "Perch\xE9 \x80"},
        {"\xEF\xBB\xBF" "ciao \xC3\xA8", "ciao è", "ciao \xE8"},
        {"\xCE\xA9 \xE4\xB8\xAD?", "Ω 中?", "\xEF\xBB\xBF\xCE\xA9 \xE4\xB8\xAD?"},
        {"caf\xE9 \xC3", "café Ã", "caf\xE9 \xC3"}, // not whole UTF-8: the code page
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        QTextCursor cursor(&doc);
        InsertText(cursor, QByteArray(c.bytes), TypeTxt);
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.text)) << c.bytes;
        EXPECT_EQ(EncodeText(doc, TypeTxt), QByteArray(c.saved)) << c.bytes;
    }
}
