/*
 * Exercises the library routines that work on a rich text control from outside: searching for tags
 * and phrases, changing case, walking formats and characters, and printing. The searches begin at
 * the control's selection and leave what they find selected, so repeated calls move through the
 * text and a test has to set the start again for a new search. Printing is a job of three steps,
 * start, print and finish, with the control's PrintThisPage signal deciding which pages are left
 * out. The results are checked in the control, in PDF files and in the pixels of a picture.
 */
#include "platform/core/HostPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/richtext/TextFile.h"
#include "platform/richtext/RtfReader.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <climits>
#include <gtest/gtest.h>

#include "TestPrint.h"

using namespace platform::richtext;

namespace {

// Type and name have to be set before LoadFile, which takes no arguments and works from them.
void OpenTags(ATX32& control)
{
    control.setTextFileType(TypeAtx);
    control.setFileName(platform::SuitePath(QStringLiteral(RICHTEXT_FIXTURES "/tags.atx")));
    control.LoadFile();
}

} // namespace

TEST(ATXLibrary, HypertextAndNamedTagsOfAnAtxText)
{
    ATX32 control;
    OpenTags(control);
    control.setSelStart(0);
    // The result is the position of the tagged word. The word is selected as well, so SelText and
    // HTag can be read right after the call.
    EXPECT_EQ(FIND_HTAG(control, 12, kSearchForward), 26);
    EXPECT_EQ(control.SelText(), QStringLiteral("glossario"));
    EXPECT_EQ(control.HTag(), 12);
    control.setSelStart(0);
    const int first = FIND_HTAG(control, 7, kSearchForward);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(control.SelText(), QStringLiteral("capitolo"));
    // Goes on from the selection left by the call before and finds the second word with tag 7. One
    // more call finds nothing and returns -1.
    const int second = FIND_HTAG(control, 7, kSearchForward);
    EXPECT_GT(second, first);
    EXPECT_EQ(FIND_HTAG(control, 7, kSearchForward), -1);
    EXPECT_EQ(FIND_HTAG(control, 99, kSearchForward), -1);

    // A named tag is searched backward from after the end.
    control.setSelStart(25000000);
    // Backward, 0 means that the tag was found and is not a position; saving and loading below
    // gives 0 for a word that starts at 11.
    EXPECT_EQ(FIND_NTAG(control, 3, kSearchBackward), 0);
    EXPECT_EQ(control.SelText(), QStringLiteral("punto"));
    EXPECT_EQ(control.NTag(), 3);
    control.setSelStart(25000000);
    // A tag that is missing gives INT_MIN when searching backward, and the caret stays where it
    // was. Callers must not compare with -1 here.
    EXPECT_EQ(FIND_NTAG(control, 4, kSearchBackward), INT_MIN);
    EXPECT_EQ(control.SelStart(), control.TextLength());
    control.setSelStart(0);
    EXPECT_LT(FIND_NTAG(control, 4, kSearchForward), 0);

    // Any RTF reader that skips the destinations sees the formatted text.
    QFile file(QStringLiteral(RICHTEXT_FIXTURES "/tags.atx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray plain = file.readAll();
    // Renames the control's own destination to one that the reader does not know. RTF marks
    // optional destinations with \*, and a reader has to skip those it does not recognise, so the
    // tags vanish and the text must stay the same.
    plain.replace("\\*\\atx", "\\*\\unknown");
    QTextDocument doc;
    QTextCursor cursor(&doc);
    RtfReader::ReadDocument(plain, cursor);
    EXPECT_EQ(doc.toPlainText(), control.toPlainText());
}

TEST(ATXLibrary, TagsSurviveSavingAsAtx)
{
    QTemporaryDir dir;
    ATX32 control;
    control.setSelText(QStringLiteral("una parola marcata"));
    // "parola" takes positions 4 to 9 and "marcata" 11 to 17. Each word gets a different kind of
    // tag, so that neither can stand in for the other after loading.
    control.setSelStart(4);
    control.setSelLength(6);
    control.setHTag(21);
    control.setSelStart(11);
    control.setSelLength(7);
    control.setNTag(5);
    control.setFileName(platform::SuitePath(dir.filePath(QStringLiteral("t.atx"))));
    control.setTextFileType(TypeAtx);
    control.setSelStart(0);
    control.SaveFile();
    ATX32 back;
    // The second control shares nothing but the file name with the first, so the tags it finds
    // must come from the file.
    back.setFileName(control.FileName());
    back.LoadFile();
    back.setSelStart(0);
    EXPECT_EQ(FIND_HTAG(back, 21, kSearchForward), 4);
    EXPECT_EQ(back.SelText(), QStringLiteral("parola"));
    back.setSelStart(25000000);
    EXPECT_EQ(FIND_NTAG(back, 5, kSearchBackward), 0);
    EXPECT_EQ(back.SelText(), QStringLiteral("marcata"));
}

TEST(ATXLibrary, FindPhrase)
{
    ATX32 control;
    // The break counts as one position, which puts the matches at 3, 14 and 27 and "perché" at 20.
    control.setSelText(QStringLiteral("Il gatto e il Gatto\r\nperché gatto"));
    struct Case { const char* name; int start; const char* phrase; bool forward; bool matchCase; int expected; };
    // A forward search accepts a match that begins at the start position, so a caller has to move
    // on by one to find the next. A backward search wants the whole match before the start: from
    // 31 the word at 27 to 31 does not fit any more and the one at 14 is found. Starts beyond the
    // end count as the end of the text.
    const Case cases[] = {
        {"forward from 0", 0, "gatto", true, false, 3},
        {"forward from the match itself", 3, "gatto", true, false, 3},
        {"forward past the first", 4, "gatto", true, false, 14},
        {"case sensitive skips Gatto", 4, "gatto", true, true, 27},
        {"backward from past the end", 25000000, "gatto", false, false, 27},
        {"backward from 32000", 32000, "GATTO", false, false, 27},
        {"backward repeat from the last character of the match", 31, "gatto", false, false, 14},
        {"absent", 0, "cane", true, false, -1},
        {"accents in the code page", 0, "perch\xE9", true, false, 20},
        {"backward before anything", 2, "gatto", false, false, -1},
    };
    for (const Case& c : cases) {
        control.setSelStart(c.start);
        // The phrase is passed as bytes in the code page, not as UTF-8: the byte E9 has to match
        // "é".
        EXPECT_EQ(find_phrase(control, QByteArray(c.phrase), c.forward, c.matchCase), c.expected) << c.name;
    }
}

TEST(ATXLibrary, CaseAndCursorKeepFormats)
{
    ATX32 control;
    control.setSelText(QStringLiteral("Ciao mondo"));
    control.setSelStart(0);
    control.setSelLength(4);
    control.setFontBold(-1);
    // The length counts from the unchanged start, so this widens the selection from "Ciao" to all
    // ten characters, bold and plain together.
    control.setSelLength(10);
    ATX_SAVECURSOR(control);
    ATX_TOUPPER(control);
    EXPECT_EQ(control.toPlainText(), QStringLiteral("CIAO MONDO"));
    // Still mixed, which shows that the letters were replaced without spreading one format over
    // the whole selection.
    EXPECT_EQ(control.FontBold(), kMixedAttribute);
    // Drops the selection, so that the length of 10 below can only come from the saved cursor.
    control.setSelStart(3);
    ATX_RESTORECURSOR(control);
    EXPECT_EQ(control.SelLength(), 10);
    ATX_TOLOWER(control);
    EXPECT_EQ(control.toPlainText(), QStringLiteral("ciao mondo"));
    EXPECT_EQ(ATX_REGNEWEXTERN(1, QStringLiteral("atx32pic.dll")), 0);
}

TEST(ATXLibrary, FormatTableWalk)
{
    ATX32 control;
    // Four pieces of text but three formats: the last piece is plain again, like the second, and
    // adds no entry of its own.
    control.InsertRtf(QStringLiteral("\\b1 uno\\b0  due \\i1 tre\\i0  quattro"));
    std::vector<std::tuple<QString, int, int>> seen;
    control.setFormatIndex(0);
    int last = -1;
    // An index beyond the table is not taken over, so the walk ends when raising the index no
    // longer changes it. Starting from -1 lets the first entry, 0, through.
    while (control.FormatIndex() != last) {
        last = control.FormatIndex();
        seen.emplace_back(control.FormatFontName(), control.FormatBold(), control.FormatItalic());
        control.setFormatIndex(last + 1);
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(std::get<1>(seen[0]), -1);
    EXPECT_EQ(std::get<1>(seen[1]), 0);
    EXPECT_EQ(std::get<2>(seen[2]), -1);
}

TEST(ATXLibrary, CharacterWalkOfThePackageBuilder)
{
    ATX32 control;
    OpenTags(control);
    QString text;
    int tagChanges = 0, tag = 0;
    control.setSelStart(0);
    control.setSelLength(1);
    // At the end of the text nothing more can be selected, and the length of 0 ends the loop.
    while (control.SelLength() > 0) {
        const QString x = control.SelText();
        if (control.HTag() != tag) {
            tag = control.HTag();
            ++tagChanges;
        }
        text += x;
        // One step crosses a whole paragraph break, because it is one position. SelText still
        // gives it as two characters, which is why the plain text is converted before the
        // comparison.
        control.setSelStart(control.SelStart() + 1);
        control.setSelLength(1);
    }
    EXPECT_EQ(text, control.toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    EXPECT_EQ(tagChanges, 6); // into and out of each of the three tagged words
}

TEST(ATXLibrary, PrintsPagesToPdfWithTheirNotices)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    ATX32 control;
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("Riga numero %1 del testo stampato\r\n").arg(i);
    control.setSelText(text);
    QList<int> asked;
    // The control asks before each page, counting from 0, and the handler answers through the skip
    // pointer. The page numbers are kept to compare them with the sheets in the file.
    QObject::connect(&control, &ATX32::PrintThisPage, [&](int page, const QString&, bool* skip) {
        asked << page;
        *skip = page == 1; // the second page is left out
    });
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const PageParams params = ATX_GETPAGE_EXTPARAM(&printer);
    EXPECT_GT(params.pageWidth, params.printableWidth);
    // Printing needs a job that has been started, so the test stops here if the start fails.
    ASSERT_EQ(ATX_PRINT_START(nullptr, &printer, 1, 1), 0);
    int top = 500;
    EXPECT_EQ(ATX_PRINT(control, top, 500, 4000, 300, params.printableWidth - 600, 0, -1, 0), 0);
    EXPECT_EQ(ATX_PRINT_FINISH(), 0);
    // With at least three pages there is text both before and after the one left out, and the
    // first and last lines can be looked for.
    ASSERT_GE(asked.size(), 3);
    EXPECT_EQ(asked.first(), 0);

    QProcess pdftotext;
    // The final "-" sends the text to standard output, where a form feed closes each page.
    // Counting form feeds counts sheets.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Riga numero 0 del testo stampato")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Riga numero 59")));
    // The skipped page takes no sheet: one page fewer than the control counted.
    EXPECT_EQ(printed.count(QLatin1Char('\f')), asked.size() - 1);

    // The same routine draws a preview into a picture.
    QImage preview(400, 600, QImage::Format_RGB32);
    // A new QImage has undefined content. It must be white before drawing, since the count below
    // takes any other colour for ink.
    preview.fill(Qt::white);
    ASSERT_EQ(ATX_PRINT_START(nullptr, &preview, 1, 1), 0);
    top = 0;
    EXPECT_EQ(ATX_PRINT(control, top, 0, 4000, 0, 3000, 0, -1, 0), 0);
    EXPECT_EQ(ATX_PRINT_FINISH(), 0);
    int inked = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            inked += preview.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, 50);

    const QString second = dir.filePath(QStringLiteral("atext.pdf"));
    printer.setOutputFileName(second);
    // Takes the printer as an argument and runs without a start or finish call around it. The new
    // file name keeps it from writing over the first PDF.
    EXPECT_EQ(PRINT_ATEXT(control, 800, 1000, 1000, 6000, 0, 0, 0, &printer), 0);
    EXPECT_TRUE(QFile::exists(second));
}

TEST(ATXLibrary, APrintJobOpensWithItsFirstPrintedPage)
{
    QTemporaryDir dir;
    ATX32 control;
    control.setSelText(QStringLiteral("Ombra e bordo\r\nseconda pagina"));
    // The shadowed word is printed once in the page's text.
    control.setSelStart(0);
    // Selects "Ombra", the word that is later counted in the printed text.
    control.setSelLength(5);
    control.setFontShadow(MAKE_SHADOW(3, 3, 12, 10));
    control.setSelStart(0);
    control.setBorder(MAKE_BORDER(15, 2, 1));
    int skipFrom = 0; // pages from this one on are left out
    QObject::connect(&control, &ATX32::PrintThisPage,
                     [&](int page, const QString&, bool* skip) { *skip = page >= skipFrom; });
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Runs one whole job into a file of the given name and returns its path, whether or not a file
    // came out of it. The handler reads skipFrom at the time of printing, so changing the variable
    // between calls changes which pages are printed.
    const auto print = [&](const QString& name) {
        printer.setOutputFileName(dir.filePath(name));
        EXPECT_EQ(ATX_PRINT_START(nullptr, &printer, 1, 1), 0);
        int top = 0;
        EXPECT_EQ(ATX_PRINT(control, top, 0, 4000, 0, 6000, 0, -1, 0), 0);
        EXPECT_EQ(ATX_PRINT_FINISH(), 0);
        return dir.filePath(name);
    };
    // Every page left out: nothing is sent, not even a blank sheet.
    EXPECT_FALSE(QFile::exists(print(QStringLiteral("vuoto.pdf"))));

    // Now page 0 is printed and the pages from 1 on are still left out.
    skipFrom = 1;
    const QString pdf = print(QStringLiteral("pagina.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // A shadow drawn as a second copy of the text would make the word appear twice here, and in
    // anything copied or searched from the PDF.
    EXPECT_EQ(printed.count(QStringLiteral("Ombra")), 1) << printed.toStdString();

    // A job cannot start on a second device while one runs.
    QImage picture(100, 100, QImage::Format_RGB32);
    // The picture's job is still open when the printer asks for one, and a result other than 0
    // refuses it. The finish that follows closes the first job, so no open job is carried into a
    // later test.
    ASSERT_EQ(ATX_PRINT_START(nullptr, &picture, 1, 1), 0);
    EXPECT_NE(ATX_PRINT_START(nullptr, &printer, 1, 1), 0);
    EXPECT_EQ(ATX_PRINT_FINISH(), 0);
}
