/*
 * Drives the rich text control the way its callers do, through numbered properties and methods,
 * and compares the results with its named accessors and the underlying Qt document. Both routes
 * act on one state: the text, the selection, the formats at the selection, the changed flag and
 * the undo history. Most checks therefore first place the caret or selection and then read or
 * write an attribute. File tests set a name, and where needed a type, before the property that
 * starts loading or saving.
 */
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/richtext/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "TestPrint.h"

using namespace platform::richtext;

namespace {

// RICHTEXT_FIXTURES has to be a string literal, because it is joined with the slash at compile
// time. The result is in the path form that the control's file name property takes.
QString FixturePath(const char* name)
{
    return platform::SuitePath(QStringLiteral(RICHTEXT_FIXTURES "/") + QLatin1String(name));
}

// Setting property 39 is what loads the file, so type and name must already be in place. A load
// that fails throws out of this helper.
void Open(ATX32& control, const char* name, int type)
{
    control.Method(125);
    control.SetProperty(29, type);
    control.SetProperty(40, FixturePath(name));
    control.SetProperty(39, 1);
}

} // namespace

TEST(ATX32, ParagraphBreaksAreOnePositionAndReadAsCrLf)
{
    ATX32 control;
    control.SetProperty(88, QStringLiteral("uno\r\ndue\r\ntre"));
    // Three words of three letters and two breaks of one position each: 9 + 2 = 11, although the
    // text that was set has 13 characters.
    EXPECT_EQ(control.Property(130).toInt(), 11);
    EXPECT_EQ(control.document()->blockCount(), 3);
    // Start 2 and length 4 cover "o", the break, "d" and "u". The break counts once in the length
    // but reads as two characters, so the string has five.
    control.SetProperty(87, 2);
    control.SetProperty(86, 4);
    EXPECT_EQ(control.Property(88).toString(), QStringLiteral("o\r\ndu"));
    // The selection runs from character 2 of paragraph 0 to character 2 of paragraph 1; both are
    // counted from zero.
    EXPECT_EQ(control.CurPar(), 0);
    EXPECT_EQ(control.CurChar(), 2);
    EXPECT_EQ(control.SelToPar(), 1);
    EXPECT_EQ(control.SelToChar(), 2);
    EXPECT_TRUE(control.Property(QStringLiteral("Select")).toBool());
    // Setting "" deletes the selection.
    control.setSelText(QString());
    // Taking out the four positions joins what is left of the first two words, "un" and "e". The
    // plain text separates paragraphs with a bare line feed, unlike the selected text.
    EXPECT_EQ(control.toPlainText(), QStringLiteral("une\ntre"));
    EXPECT_FALSE(control.toPlainText().contains(QChar::ParagraphSeparator));
}

TEST(ATX32, CaretByParagraphAndSelectionToTheEnd)
{
    ATX32 control;
    control.setSelText(QStringLiteral("Paragrafo precedente: \r\nParagrafo selezionato esempio\r\nParagrafo successivo: "));
    // Property 20 chooses the paragraph and 19 the character in it. An end character of 32000
    // stops at the end of that paragraph and does not run into the next.
    control.SetProperty(20, 1);
    control.SetProperty(19, 0);
    control.SetProperty(89, 32000);
    EXPECT_EQ(control.SelText(), QStringLiteral("Paragrafo selezionato esempio"));
    control.setSelStart(0);
    // With the end paragraph also set far too high, both values clamp, and the selection reaches
    // the end of the text.
    control.SetProperty(90, 32000);
    control.SetProperty(89, 32000);
    EXPECT_EQ(control.SelLength(), control.TextLength());
    // Starts beyond the end clamp to it.
    control.setSelStart(25000000);
    EXPECT_EQ(control.SelStart(), control.TextLength());
}

TEST(ATX32, MixedSelectionsReadAsMarkers)
{
    ATX32 control;
    control.setSelText(QStringLiteral("uno due\r\ntre"));
    control.setSelStart(0);
    // Formats just "uno" and its paragraph, so that the full selection afterwards holds differing
    // values. Properties 43 and 52 belong to characters, 109 and 62 to whole paragraphs.
    control.setSelLength(3);
    control.SetProperty(43, -1);
    control.SetProperty(52, 14);
    control.SetProperty(109, 2);
    control.SetProperty(62, 567);
    control.setSelStart(0);
    control.setSelLength(control.TextLength());
    // Character and paragraph attributes have separate markers for mixed values. Property 49 was
    // never changed, so it still reads as a plain 0 over the same selection.
    EXPECT_EQ(control.Property(43).toInt(), kMixedAttribute);
    EXPECT_EQ(control.Property(52).toDouble(), double(kMixedAttribute));
    EXPECT_EQ(control.Property(49).toInt(), 0);
    EXPECT_EQ(control.Property(109).toInt(), kMixedParagraph);
    EXPECT_EQ(control.Property(62).toInt(), kMixedParagraph);
    // The complement of the marker is not 0: the whole selection becomes bold.
    control.SetProperty(43, ~control.Property(43).toInt());
    EXPECT_EQ(control.Property(43).toInt(), -1);
    // Moving the start drops the full selection, so the values are now those at one place inside
    // "uno" and its paragraph, no longer markers.
    control.setSelStart(1);
    EXPECT_EQ(control.Property(52).toDouble(), 14.0);
    EXPECT_EQ(control.Property(62).toInt(), 567);
    EXPECT_EQ(control.Property(109).toInt(), 2);
}

TEST(ATX32, CodesOfUnderlineShadowAndBorderReadBack)
{
    ATX32 control;
    control.setSelText(QStringLiteral("testo"));
    control.setSelStart(0);
    control.setSelLength(5);
    // Each code packs several small values into one number. The parts differ within each code, so
    // a swapped pair would not go unnoticed when they are unpacked.
    control.SetProperty(56, MAKE_UNDERLINE(2, 1, 12));
    control.SetProperty(51, MAKE_SHADOW(3, 2, 15, 8));
    // Sides are bits that can be combined: 1 | 4 comes back as 5.
    control.SetProperty(15, MAKE_BORDER(1 | 4, 2, 1));
    int kind, dbl, colour;
    GET_UNDERLINE(control.Property(56).toInt(), kind, dbl, colour);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(colour, 12);
    int up, low, uc, lc;
    GET_SHADOW(control.Property(51).toInt(), up, low, uc, lc);
    EXPECT_EQ(up, 3);
    EXPECT_EQ(low, 2);
    EXPECT_EQ(uc, 15);
    EXPECT_EQ(lc, 8);
    int sides, line, shadow;
    GET_BORDER(control.Property(15).toInt(), sides, line, shadow);
    EXPECT_EQ(sides, 5);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(shadow, 1);
}

TEST(ATX32, MembersByNumberAndByNameAreOneTable)
{
    ATX32 control;
    // Written by name and read by number here, then the other way round below, so both lookups are
    // shown to reach the same value.
    control.SetProperty(QStringLiteral("FontName"), QStringLiteral("Courier"));
    EXPECT_EQ(control.Property(50).toString(), QStringLiteral("Courier"));
    control.SetProperty(31, 4000);
    EXPECT_EQ(control.Property(QStringLiteral("DocWidth")).toInt(), 4000);
    control.SetProperty(96, 1134);
    EXPECT_EQ(control.Property(QStringLiteral("TabStep")).toInt(), 1134);
    for (int option : {3, 4, 18, 30, 37, 79, 91, 113}) {
        control.SetProperty(option, true);
        EXPECT_TRUE(control.Property(option).toBool()) << option;
    }
    try {
        control.Property(7777);
        // Reached when the unknown number did not throw. Callers can tell this case by error
        // number 438.
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 438);
    }
    // Property 130, the text length, can be read but not set.
    EXPECT_THROW(control.SetProperty(130, 5), platform::Error);
    // No number appears twice in the table.
    QList<int> numbers;
    for (const auto& m : ATX32::Members())
        if (m.number) {
            EXPECT_FALSE(numbers.contains(m.number)) << m.number;
            numbers << m.number;
        }
}

TEST(ATX32, UndoAndTheChangedFlag)
{
    ATX32 control;
    EXPECT_EQ(control.UnDoAction(), 0);
    control.setFocus();
    // Inserting through the Qt base class, not through the control's own members, must still set
    // the changed flag and be open to undo.
    control.insertPlainText(QStringLiteral("abc"));
    EXPECT_TRUE(control.DataChanged());
    EXPECT_GT(control.UnDoAction(), 0);
    // Writing 1 to property 99 takes back the last action, which empties the text again.
    control.SetProperty(99, 1);
    EXPECT_EQ(control.TextLength(), 0);
    control.insertPlainText(QStringLiteral("x"));
    // Writing 0 forgets the history: the "x" stays in the text but can no longer be undone.
    control.SetProperty(99, 0);
    EXPECT_EQ(control.UnDoAction(), 0);

    // Loading and layout leave the flag alone.
    control.setDataChanged(false);
    Open(control, "tags.atx", TypeAtx);
    control.setDocWidth(2000);
    EXPECT_FALSE(control.DataChanged());
}

TEST(ATX32, PagesFollowThePageHeightAndPageBreaks)
{
    ATX32 control;
    control.setPageHeight(1000);
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("riga %1\r\n").arg(i);
    control.setSelText(text);
    control.setSelStart(0);
    EXPECT_EQ(control.PageNumber(), 0);
    EXPECT_EQ(control.PageLineNumber(), 0);
    // Walks down until the caret reaches page 1. Pages and paragraphs count from zero and each
    // paragraph takes one line, so the index of the first paragraph on page 1 is also the number
    // of lines on page 0. The result is -1 if all twelve fit on one page.
    const int linesPerPage = [&] {
        for (int p = 0; p < 12; ++p) {
            control.setCurPar(p);
            if (control.PageNumber() == 1)
                return p;
        }
        return -1;
    }();
    // At least two lines must fit on a page. Otherwise paragraph 1 would not be on page 0 before
    // the manual break, and the second line of page 1 would not exist.
    ASSERT_GT(linesPerPage, 1);
    control.setCurPar(linesPerPage + 1);
    EXPECT_EQ(control.PageLineNumber(), 1);
    // Ctrl+Enter starts a new page.
    control.setCurPar(1);
    QTest::keyClick(&control, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(control.PageNumber(), 1);
    EXPECT_EQ(control.PageLineNumber(), 0);
    // The policy is a set of flags, so the one bit is tested and not the whole value.
    EXPECT_TRUE(control.textCursor().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    // Escape is swallowed.
    QTest::keyClick(&control, Qt::Key_Escape);
    EXPECT_EQ(control.PageNumber(), 1);
}

TEST(ATX32, WrapWidthNeverBelowOnePixel)
{
    ATX32 control;
    control.setDocWidth(-400);
    EXPECT_GE(control.lineWrapColumnOrWidth(), 1);
}

// Whatever way a text comes in, its runs are laid out with the plain glyphs
// of their fonts: shaping is left to the scripts that need it, which keeps
// laying out a long text fast.
TEST(ATX32, TextRunsAreLaidOutWithoutOptionalShaping)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("semplice.txt"));
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Riga di testo semplice\r\nseconda riga\r\n");
    }
    // Each source fills a fresh control by a different route: a whole RTF document, a text file,
    // selected text, an RTF fragment and the font table. The file name is captured by reference,
    // so it has to outlive the list.
    const std::vector<std::pair<const char*, std::function<void(ATX32&)>>> sources = {
        {"rtf", [](ATX32& c) { c.LoadRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f1\\b fiore {\\f0\\i affitto}\\par}"); }},
        {"txt", [&plain](ATX32& c) {
             c.setTextFileType(TypeTxt);
             c.setFileName(platform::SuitePath(plain));
             c.LoadFile();
         }},
        {"typed", [](ATX32& c) { c.setSelText(QStringLiteral("fluido e affine")); }},
        {"inserted", [](ATX32& c) { c.InsertRtf(QStringLiteral("\\fs40\\ul sottolineato \\par fine")); }},
        {"font table", [](ATX32& c) {
             FontTablePut(c, 0, QStringLiteral("Times New Roman"), 14);
             c.setSelText(QStringLiteral("ufficio"));
         }},
    };
    for (const auto& [name, fill] : sources) {
        ATX32 control;
        fill(control);
        int runs = 0;
        // Visits each run of equal format in each paragraph. An empty paragraph has no runs and
        // adds nothing to the count.
        for (QTextBlock block = control.document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it, ++runs)
                EXPECT_TRUE(it.fragment().charFormat().font().styleStrategy() & QFont::PreferNoShaping)
                    << name << ": " << it.fragment().text().toStdString();
        // Without this a source that produced no text would pass, since the loop above would have
        // nothing to check.
        EXPECT_GT(runs, 0) << name;
    }
}

TEST(ATX32, FragmentsOfTheQuestionnaireReport)
{
    ATX32 control;
    FontTablePut(control, 0, QStringLiteral("Arial"), 10);
    control.InsertRtf(QStringLiteral("\\cf1 Questionario effettuato il \\cf0 12/05/99"));
    // The leading \par ends the first line and the closing one opens an empty paragraph. The caret
    // is left there, and that position is kept so that the user's data can be filled in later.
    control.InsertRtf(QStringLiteral("\\par \\sb50 \\cf1 Dati dell' utente: \\cf0 \\par "));
    const int userData = control.SelStart();
    // Begins with \par, so the empty paragraph at the kept position survives. Of the two blanks
    // after \b1 the first ends the control word and the second is text.
    control.InsertRtf(QStringLiteral("\\par \\cf1 \\b0 Punteggio totale = \\cf0 \\b1  7\\b0"));
    control.setSelStart(userData);
    control.InsertRtf(QStringLiteral("\\li300 \\b0 \\cf0 Nome = Anna \\par "));
    const QStringList paragraphs = control.toPlainText().split(QLatin1Char('\n'));
    // The late insertion brings its own \par, which pushes the empty paragraph down to index 3.
    // The order is title, heading, name, empty line, score.
    ASSERT_EQ(paragraphs.size(), 5);
    EXPECT_EQ(paragraphs[0], QStringLiteral("Questionario effettuato il 12/05/99"));
    EXPECT_EQ(paragraphs[1], QStringLiteral("Dati dell' utente: "));
    EXPECT_EQ(paragraphs[2], QStringLiteral("Nome = Anna "));
    EXPECT_EQ(paragraphs[4], QStringLiteral("Punteggio totale =  7"));
    // Indents belong to the paragraph: \li300 must apply to the inserted line and \sb50 to the
    // heading, and both read back in the numbers that were written.
    control.setCurPar(2);
    EXPECT_EQ(control.LeftIndent(), 300);
    EXPECT_EQ(control.FontName(), QStringLiteral("Arial"));
    control.setCurPar(1);
    EXPECT_EQ(control.TopIndent(), 50);
    control.setCurPar(0);
    control.setSelLength(5);
    EXPECT_EQ(control.FontColor(), 0x800000);
}

TEST(ATX32, FilesThroughTheNumberedMembers)
{
    QTemporaryDir dir;
    ATX32 control;
    Open(control, "formats.rtf", TypeRtf);
    EXPECT_EQ(control.document()->blockCount(), 7);
    const QString target = platform::SuitePath(dir.filePath(QStringLiteral("copia.atx")));
    // Loading leaves the changed flag off, so an edit is needed to show that the save below clears
    // it.
    control.setSelText(QStringLiteral("nuovo "));
    EXPECT_TRUE(control.DataChanged());
    control.SetProperty(29, TypeAtx);
    control.SetProperty(40, target);
    // Setting property 41 saves under the current name and type, both of which have just been
    // switched away from the loaded file.
    control.SetProperty(41, 1);
    EXPECT_FALSE(control.DataChanged());

    ATX32 other;
    Open(other, "formats.rtf", TypeRtf);
    // The name comes before the type here, the reverse of Open. Their order does not matter as
    // long as both precede property 39.
    other.SetProperty(40, target);
    other.SetProperty(29, TypeAtx);
    other.Method(125);
    other.SetProperty(39, 1);
    EXPECT_EQ(other.toPlainText(), control.toPlainText());

    // A save that fails is reported and the text still counts as changed.
    control.setSelText(QStringLiteral("ancora "));
    // The folder "manca" does not exist, so the file cannot be created.
    control.SetProperty(40, platform::SuitePath(dir.filePath(QStringLiteral("manca/x.atx"))));
    EXPECT_THROW(control.SetProperty(41, 1), platform::Error);
    EXPECT_TRUE(control.DataChanged());

    // The old control's binary text fails; the text stays as it was.
    const QString before = other.toPlainText();
    other.SetProperty(40, FixturePath("old.atx"));
    // The loader must reject the content before it touches the document. Replacing the text first
    // would lose the user's work on a bad file.
    EXPECT_THROW(other.SetProperty(39, 1), platform::Error);
    EXPECT_EQ(other.toPlainText(), before);
}

TEST(ATX32, PicturesThroughMember69)
{
    QTemporaryDir dir;
    // Sides of different length, so that swapped width and height would be noticed after reading
    // back.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString bmp = dir.filePath(QStringLiteral("blu.bmp"));
    ASSERT_TRUE(image.save(bmp, "BMP"));
    ATX32 control;
    control.setSelText(QStringLiteral("ab"));
    control.setSelStart(1);
    // There is no picture at the caret yet, which reads as an empty string and not as an error.
    EXPECT_EQ(control.Property(69).toString(), QString());
    const QString code = QStringLiteral("ATXPIC:") + platform::SuitePath(bmp);
    control.SetProperty(69, code);
    // The picture now takes the position between "a" and "b", so the caret is set to 1 again to
    // read it.
    control.setSelStart(1);
    EXPECT_EQ(control.Property(69).toString(), code);
    // A file that is not there cannot be embedded.
    EXPECT_THROW(control.SetProperty(69, QStringLiteral("*C:\\non-esiste\\doc.xls")), platform::Error);

    // Saved and read back.
    const QString file = platform::SuitePath(dir.filePath(QStringLiteral("pic.atx")));
    control.setFileName(file);
    control.SetProperty(41, 1);
    ATX32 back;
    back.setFileName(file);
    back.LoadFile();
    back.setSelStart(1);
    // The saved file holds the picture itself but not where it came from, so just the prefix is
    // left of the code.
    EXPECT_EQ(back.Property(69).toString(), QStringLiteral("ATXPIC:"));
    QTextCursor at(back.document());
    // A Qt cursor reports the format of the character before it. Position 2 therefore describes
    // the picture, which sits at position 1.
    at.setPosition(2);
    const QImage read = back.document()->resource(QTextDocument::ImageResource,
                                                  QUrl(at.charFormat().toImageFormat().name())).value<QImage>();
    EXPECT_EQ(read.size(), QSize(4, 3));
    EXPECT_EQ(read.pixelColor(1, 1), QColor(Qt::blue));
}
