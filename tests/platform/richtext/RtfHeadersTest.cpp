/*
 * Checks what becomes of the headers and footers of an RTF text when it is read, written, printed
 * and edited. Each part is kept as RTF bytes in the PageParts of a document, so the tests load a
 * part into a QTextDocument of its own before they look at its words and formats. Three of the
 * four tests start from headers.rtf; the other fills a PageParts by hand to check which part a
 * page shows. Printed pages are read back from a PDF through the pdftotext program, which the
 * printing test therefore needs.
 */
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TextAttributes.h"
#include "platform/richtext/TextFile.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "RtfFixtures.h"
#include "TestPrint.h"

using namespace platform::richtext;

// Headers and footers: kept beside the text, written back, printed in the
// page margins.
namespace {

// ASSERT_TRUE leaves only this helper, not the test that calls it: after a missing part the test
// goes on with an empty document, and its own checks fail as well.
void LoadPart(QTextDocument& part, const PageParts& parts, const char* kind)
{
    ASSERT_TRUE(parts.parts.contains(QLatin1String(kind))) << kind;
    LoadRtf(part, parts.parts.value(QLatin1String(kind)).toByteArray());
}

// The text of each printed page.
QStringList PrintedPages(ATX32& control, int margin, const QString& pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The width handed over below is the printable width less 600, twice the 300 passed just
    // before it, so it follows the printer's page.
    const PageParams params = ATX_GETPAGE_EXTPARAM(&printer);
    EXPECT_EQ(PRINT_ATEXT(control, margin, margin, 300, params.printableWidth - 600, 0, 0, 0, &printer), 0);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Where pdftotext is missing or takes over 20 seconds this check fails, and the test goes on
    // with whatever output there is. With no output the list ends up empty, so callers must check
    // its size before they index it.
    EXPECT_TRUE(pdftotext.waitForFinished(20000));
    // pdftotext ends each page with a form feed, so three pages split into four pieces, the last
    // one empty. Only that one piece is dropped: a blank last page still counts.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

TEST(RtfHeaders, KeptBesideTheTextAndWrittenBack)
{
    CheckBothWays("headers.rtf", [](QTextDocument& doc) {
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("Primo paragrafo del testo.\nSecondo foglio.\nTerzo foglio."));
        const PageParts parts = PagePartsOf(doc);
        // The keys are compared as a list, so their alphabetical order counts too.
        EXPECT_EQ(parts.parts.keys(), (QStringList{"footer", "header", "headerf"}));
        EXPECT_TRUE(parts.titlePage);
        EXPECT_FALSE(parts.facingPages);
        EXPECT_EQ(parts.headerY, 567);
        EXPECT_EQ(parts.footerY, 500);

        QTextDocument header;
        LoadPart(header, parts, "header");
        EXPECT_EQ(header.toPlainText(), QStringLiteral("Relazione annuale"));
        EXPECT_EQ(AlignmentCode(header.begin().blockFormat()), 1);
        const QTextCharFormat title = FormatAt(header, QStringLiteral("Relazione"));
        EXPECT_EQ(TextColor(title), 0x0000FFu);
        EXPECT_EQ(title.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
        EXPECT_EQ(title.fontPointSize(), 10.0);

        QTextDocument footer;
        LoadPart(footer, parts, "footer");
        EXPECT_EQ(footer.toPlainText(), QStringLiteral("Pagina 2 di tre"));
        // The 2 is only the result stored in the field. The property marks it as a page number,
        // and printing puts each page's own number in its place.
        EXPECT_TRUE(FormatAt(footer, QStringLiteral("2")).boolProperty(PageNumberField));
        EXPECT_FALSE(FormatAt(footer, QStringLiteral("Pagina")).boolProperty(PageNumberField));

        QTextDocument first;
        LoadPart(first, parts, "headerf");
        EXPECT_EQ(first.toPlainText(), QStringLiteral("Frontespizio"));
    });

    QTextDocument doc;
    LoadRtf(doc, RichTextFixture("headers.rtf"));
    const QByteArray rtf = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
    // Each string is searched as one run, so the order of its words counts. The page number must
    // come out as a PAGE field again, not as a plain 2.
    for (const char* words : {"\\sectd\\titlepg\\headery567\\footery500", "{\\header \\pard\\qr ",
                              "{\\field{\\*\\fldinst PAGE }{\\fldrslt 2}}"})
        EXPECT_TRUE(rtf.contains(words)) << words << "\n" << rtf.constData();
    // A part of the text carries no headers; nor does a text inserted into another.
    EXPECT_FALSE(RtfWriter::Write(doc, RtfWriter::Flavour::Rtf, 0, 5).contains("\\header"));
    QTextDocument other;
    QTextCursor cursor(&other);
    cursor.insertText(QStringLiteral("Testo già scritto. "));
    RtfReader::ReadDocument(RichTextFixture("headers.rtf"), cursor);
    EXPECT_TRUE(PagePartsOf(other).isEmpty());
}

TEST(RtfHeaders, WhichPartEachPageShows)
{
    PageParts parts;
    // Only the keys decide, so empty bytes will do.
    parts.parts = {{"header", QByteArray()}, {"headerl", QByteArray()}, {"headerf", QByteArray()},
                   {"footerr", QByteArray()}};
    // The page counts from 0, and an empty kind means that the page shows no part.
    struct Case { bool titlePage, facing, footer; int page; const char* kind; };
    // With neither "headerr" nor "footerf" among the parts, a right page falls back to "header",
    // but a title page without its own footer shows none instead of falling back to "footerr".
    const Case cases[] = {
        {false, false, false, 0, "header"},
        {true, false, false, 0, "headerf"},
        {true, false, false, 1, "header"},
        {false, true, false, 1, "headerl"}, // the second page is a left one
        {false, true, false, 2, "header"},  // a right one, without a right header
        {false, false, true, 0, "footerr"},
        {true, false, true, 0, ""},          // the first page's own footer: none
    };
    for (const Case& c : cases) {
        parts.titlePage = c.titlePage;
        parts.facingPages = c.facing;
        EXPECT_EQ(parts.KindFor(c.footer, c.page), QLatin1String(c.kind))
            << c.titlePage << c.facing << c.footer << c.page;
    }
}

TEST(RtfHeaders, PrintedInTheMarginsWithTheirPageNumbers)
{
    QTemporaryDir dir;
    ATX32 control;
    control.setTextFileType(TypeRtf);
    control.setFileName(platform::SuitePath(QStringLiteral(RICHTEXT_FIXTURES "/headers.rtf")));
    control.LoadFile();

    // The parts lie 567 and 500 from the edges of the page: within a margin of 1440, but not
    // within the 60 of the second printing below.
    const QStringList pages = PrintedPages(control, 1440, dir.filePath(QStringLiteral("margini.pdf")));
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QLatin1String("Frontespizio")));
    EXPECT_FALSE(pages[0].contains(QLatin1String("Relazione")));
    EXPECT_FALSE(pages[0].contains(QLatin1String("Pagina")));
    for (int page : {1, 2}) {
        EXPECT_TRUE(pages[page].contains(QLatin1String("Relazione annuale"))) << page;
        // Index 1 is the second page, whose number equals the 2 stored in the field. Only the
        // third page, "Pagina 3 di tre", proves that the number is really replaced.
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Pagina %1 di tre").arg(page + 1))) << pages[page].toStdString();
        // Above the text and below it.
        EXPECT_LT(pages[page].indexOf(QLatin1String("Relazione")), pages[page].indexOf(QLatin1String("foglio")));
        // The order of the words in the extracted text stands for their order down the page. Both
        // pages hold the word: "Secondo foglio." and "Terzo foglio."
        EXPECT_GT(pages[page].indexOf(QLatin1String("Pagina")), pages[page].indexOf(QLatin1String("foglio")));
    }

    // Margins too narrow for them: the text alone.
    const QStringList narrow = PrintedPages(control, 60, dir.filePath(QStringLiteral("stretti.pdf")));
    ASSERT_EQ(narrow.size(), 3);
    EXPECT_FALSE(narrow.join(QString()).contains(QLatin1String("Relazione")));
    EXPECT_TRUE(narrow[1].contains(QLatin1String("Secondo foglio.")));

    // Emptying the text drops them with it.
    control.ClearText();
    EXPECT_TRUE(PagePartsOf(*control.document()).isEmpty());
}

// The editor gives an edited part back to the text: the file carries it, and
// it is no change of the text's lines and no undo step of its own.
TEST(RtfHeaders, AnEditedPartGoesBackIntoTheTextAndItsFile)
{
    ATX32 control;
    control.LoadRtf(RichTextFixture("headers.rtf"));
    EXPECT_TRUE(control.document()->toPlainText().startsWith(QStringLiteral("Primo paragrafo")));
    // The starting point for the same two checks after setPageParts, which would prove nothing if
    // loading had already left a change or an undo step.
    EXPECT_FALSE(control.DataChanged());
    EXPECT_EQ(control.UnDoAction(), 0);
    // What cannot be read leaves the text as it was.
    EXPECT_THROW(control.LoadRtf("testo qualsiasi"), platform::Error);
    EXPECT_TRUE(control.document()->toPlainText().startsWith(QStringLiteral("Primo paragrafo")));

    // This is a copy: what is changed in it reaches the document only through setPageParts.
    PageParts parts = PagePartsOf(*control.document());
    QTextDocument footer;
    LoadPart(footer, parts, "footer");
    QTextCursor end(&footer);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(" (rivista)"));
    // The part goes back in the Atx flavour, yet the Rtf file written below must still give its
    // words and its page number field.
    parts.parts.insert(QStringLiteral("footer"), RtfWriter::Write(footer, RtfWriter::Flavour::Atx));
    parts.parts.remove(QStringLiteral("headerf"));
    control.setPageParts(parts);
    EXPECT_FALSE(control.DataChanged());
    EXPECT_EQ(control.UnDoAction(), 0);

    QTextDocument back;
    LoadRtf(back, RtfWriter::Write(*control.document(), RtfWriter::Flavour::Rtf));
    const PageParts written = PagePartsOf(back);
    EXPECT_EQ(written.parts.keys(), (QStringList{"footer", "header"}));
    QTextDocument footerBack;
    LoadPart(footerBack, written, "footer");
    EXPECT_EQ(footerBack.toPlainText(), QStringLiteral("Pagina 2 di tre (rivista)"));
    EXPECT_TRUE(FormatAt(footerBack, QStringLiteral("2")).boolProperty(PageNumberField));
    EXPECT_EQ(written.headerY, 567);

    // After an edit of the text they are a step of their own, before it.
    QTextCursor typing(control.document());
    typing.insertText(QStringLiteral("X"));
    // Two steps now stand on the undo stack, the typed X and then the removal of the parts. The
    // first setUnDo(1) brings back footer and header, the second takes out the X.
    control.setPageParts(PageParts{});
    EXPECT_TRUE(PagePartsOf(*control.document()).isEmpty());
    control.setUnDo(1);
    EXPECT_EQ(PagePartsOf(*control.document()).parts.keys(), (QStringList{"footer", "header"}));
    control.setUnDo(1);
    EXPECT_TRUE(control.document()->toPlainText().startsWith(QStringLiteral("Primo paragrafo")));
}
