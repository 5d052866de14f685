/*
 * Checks paragraph, list, tab, border and table formats of RTF texts, both as properties of the
 * blocks and as distances in the finished layout. Most tests hand their checks to CheckBothWays;
 * some also write the document with RtfWriter and search the result for the control words
 * expected. The tests on editing load a fixture into an ATX32 control, change it with key presses
 * or numbered members, undo, and measure again. Expected distances are in twips, so layout
 * positions are converted before they are compared.
 */
#include "platform/core/HostPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TextAttributes.h"
#include "platform/richtext/TextFile.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

#include "RtfFixtures.h"
#include "TestPrint.h"

using namespace platform::richtext;

// Paragraph formats of texts written by word processors: lists with levels
// without numbers, page breaks before, tab leaders and decimal tabs, the
// spaces between paragraphs, border widths and colours, and the empty
// paragraph after a table.
namespace {

QRectF BlockRect(QTextDocument& doc, const QString& text)
{
    return doc.documentLayout()->blockBoundingRect(BlockWithText(doc, text));
}

// The distance in twips from the bottom of the first paragraph to the top of the second.
int GapTwips(QTextDocument& doc, const QString& upper, const QString& lower)
{
    // The rectangles leave out the spaces before and after, so the difference between the edges is
    // the gap as laid out: 360 for a space after of 240 and one before of 120. 0 means that the
    // paragraphs touch.
    const QRectF a = BlockRect(doc, upper), b = BlockRect(doc, lower);
    return UnitsToTwips(b.top() - a.bottom());
}

void LoadFixture(ATX32& control, const char* name)
{
    // Name and type must both be set before LoadFile, which takes no arguments and works with
    // them.
    control.setFileName(platform::SuitePath(QStringLiteral(RICHTEXT_FIXTURES "/") + QLatin1String(name)));
    control.setTextFileType(TypeRtf);
    control.LoadFile();
}

} // namespace

TEST(RtfParagraphs, LevelsWithoutNumbersStayOutOfTheNumbering)
{
    CheckBothWays("nonumber.rtf", [](QTextDocument& doc) {
        for (const char* heading : {"Capitolo primo", "Capitolo secondo"}) {
            const QTextBlock block = BlockWithText(doc, QLatin1String(heading));
            EXPECT_EQ(block.textList(), nullptr) << heading;
            // Its own indent stays, as no list indent replaces it.
            EXPECT_EQ(IndentTwips(block.blockFormat(), Indent::Left), 567) << heading;
            EXPECT_EQ(IndentTwips(block.blockFormat(), Indent::Before), 240) << heading;
        }
        struct Case { const char* text; int item; };
        // Items count from 0 within their own list. "Voce tre" is 0 again, so it is the first of
        // another list and does not go on from "Voce due".
        for (const Case& c : {Case{"Voce uno", 0}, Case{"Voce due", 1}, Case{"Voce tre", 0}}) {
            const QTextBlock block = BlockWithText(doc, QLatin1String(c.text));
            ASSERT_NE(block.textList(), nullptr) << c.text;
            EXPECT_EQ(block.textList()->format().style(), QTextListFormat::ListDecimal) << c.text;
            EXPECT_EQ(block.textList()->itemNumber(block), c.item) << c.text;
        }
    });
}

TEST(RtfParagraphs, PageBreakBeforeAParagraph)
{
    CheckBothWays("pagebb.rtf", [](QTextDocument& doc) {
        // The policy is a set of flags, so the one for a break before is picked out with &; a
        // break after the paragraph would not count.
        const auto breaks = [&](const char* text) {
            return bool(BlockWithText(doc, QLatin1String(text)).blockFormat().pageBreakPolicy()
                        & QTextFormat::PageBreak_AlwaysBefore);
        };
        EXPECT_FALSE(breaks("Introduzione"));
        EXPECT_TRUE(breaks("Capitolo"));
        EXPECT_FALSE(breaks("Seguito del capitolo"));
    });

    ATX32 control;
    control.setFileName(platform::SuitePath(QStringLiteral(RICHTEXT_FIXTURES "/pagebb.rtf")));
    control.setTextFileType(TypeRtf);
    control.LoadFile();
    // Paragraphs and pages both count from 0: this is the second paragraph, and the break before
    // it puts it on the second page, number 1.
    control.setCurPar(1);
    EXPECT_EQ(control.PageNumber(), 1);
    EXPECT_EQ(control.TopIndent(), 240);
}

TEST(RtfParagraphs, TabLeadersAndDecimalTabsOnTheComma)
{
    CheckBothWays("tabs.rtf", [](QTextDocument& doc) {
        const QList<TabStop> decimal = TabStops(doc.begin().blockFormat());
        ASSERT_EQ(decimal.size(), 1);
        EXPECT_EQ(decimal[0].twips, 3000);
        EXPECT_EQ(decimal[0].kind, 3);
        EXPECT_EQ(decimal[0].leader, LeaderNone);

        const QList<TabStop> led = TabStops(doc.lastBlock().blockFormat());
        ASSERT_EQ(led.size(), 3);
        // The words written at the end of the test show what the kinds mean: 0 has no alignment
        // word, 2 is \tqr and 3 is \tqdec.
        const TabStop expected[] = {{4000, 0, LeaderDots}, {6000, 2, LeaderHyphens}, {7000, 0, LeaderUnderline}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(led[i].twips, expected[i].twips) << i;
            EXPECT_EQ(led[i].kind, expected[i].kind) << i;
            EXPECT_EQ(led[i].leader, expected[i].leader) << i;
        }

        // The decimal commas of the amounts stand at the stop, one above the other.
        doc.setDocumentMargin(0);
        doc.setTextWidth(800);
        // The size itself is not used. Asking for it makes Qt lay out the whole text, and the
        // lines read below exist only after that.
        doc.documentLayout()->documentSize();
        for (int number : {0, 1}) {
            const QTextBlock block = doc.findBlockByNumber(number);
            const qreal x = block.layout()->lineAt(0).cursorToX(block.text().indexOf(QLatin1Char(',')));
            EXPECT_NEAR(x, TwipsToUnits(3000), 0.5) << block.text().toStdString();
        }
        // A whole number ends at the stop, and the stop stays a decimal one.
        const QTextBlock whole = BlockWithText(doc, QStringLiteral("Intero\t100"));
        // length() counts the paragraph's separator too, so length() - 1 is the position after the
        // last digit.
        EXPECT_NEAR(whole.layout()->lineAt(0).cursorToX(whole.length() - 1), TwipsToUnits(3000), 0.5);
        EXPECT_EQ(TabStops(whole.blockFormat()).value(0).kind, 3);
    });
    QTextDocument doc;
    LoadRtf(doc, RichTextFixture("tabs.rtf"));
    // In RTF the words for alignment and leader apply to the \tx that follows them, so each string
    // is checked as one run in that order.
    const QByteArray rtf = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
    for (const char* words : {"\\tqdec\\tx3000", "\\tldot\\tx4000", "\\tqr\\tlhyph\\tx6000", "\\tlul\\tx7000"})
        EXPECT_TRUE(rtf.contains(words)) << words;
}

TEST(RtfParagraphs, ANumberThatLosesOrGainsItsCommaMovesAtItsDecimalStop)
{
    ATX32 control;
    LoadFixture(control, "tabs.rtf");
    QTextDocument& doc = *control.document();
    // Gives the place where the last digit of a paragraph ends. The layout is brought up to date
    // on each call, since the text is edited between calls.
    const auto end = [&doc](const QString& text) {
        doc.setDocumentMargin(0);
        doc.documentLayout()->documentSize();
        const QTextBlock block = BlockWithText(doc, text);
        return block.layout()->lineAt(0).cursorToX(block.length() - 1);
    };
    const double stop = TwipsToUnits(3000);
    // With a comma, the 12 stands before the stop and ",5" reaches past it; without one the whole
    // number ends at the stop. The end of the number therefore tells which alignment is in force.
    ASSERT_GT(end(QStringLiteral("Sconto\t12,5")), stop + 1);

    QTextCursor comma(&doc);
    // "Sconto" and the tab take positions 0 to 6 and the 12 takes 7 and 8, so + 9 is right before
    // the comma, which Delete then removes.
    comma.setPosition(BlockWithText(doc, QStringLiteral("Sconto\t12,5")).position() + 9);
    control.setTextCursor(comma);
    QTest::keyClick(&control, Qt::Key_Delete);
    EXPECT_NEAR(end(QStringLiteral("Sconto\t125")), stop, 0.5);
    // One undo step brings back the comma and its alignment.
    control.setUnDo(1);
    EXPECT_GT(end(QStringLiteral("Sconto\t12,5")), stop + 1);
}

TEST(RtfParagraphs, TheGapBetweenParagraphsIsTheSumOfBothSpaces)
{
    CheckBothWays("spacing.rtf", [](QTextDocument& doc) {
        // Qt's own layout takes the larger of two margins that meet, which would give 240 here,
        // not 360.
        EXPECT_EQ(GapTwips(doc, QStringLiteral("Primo"), QStringLiteral("Secondo")), 240 + 120);
        EXPECT_EQ(GapTwips(doc, QStringLiteral("Secondo"), QStringLiteral("Terzo")), 0);
        // Each paragraph still reads its own spaces.
        EXPECT_EQ(IndentTwips(BlockWithText(doc, QStringLiteral("Primo")).blockFormat(), Indent::After), 240);
        EXPECT_EQ(IndentTwips(BlockWithText(doc, QStringLiteral("Secondo")).blockFormat(), Indent::Before), 120);
        EXPECT_EQ(IndentTwips(BlockWithText(doc, QStringLiteral("Secondo")).blockFormat(), Indent::After), 0);
    });
}

TEST(RtfParagraphs, GapsFollowEditsAndUndo)
{
    ATX32 control;
    LoadFixture(control, "spacing.rtf");
    QTextDocument& doc = *control.document();

    // A paragraph split in two: both halves keep the space after, so the
    // gap inside is 240 and the one below still 240 + 120.
    control.setSelStart(3);
    QTest::keyClick(&control, Qt::Key_Return);
    EXPECT_EQ(GapTwips(doc, QStringLiteral("Pri"), QStringLiteral("mo")), 240);
    EXPECT_EQ(GapTwips(doc, QStringLiteral("mo"), QStringLiteral("Secondo")), 360);
    control.setUnDo(1);
    EXPECT_EQ(GapTwips(doc, QStringLiteral("Primo"), QStringLiteral("Secondo")), 360);

    // The space after set through the member moves the gap below.
    control.setCurPar(1);
    control.SetProperty(16, 90);
    EXPECT_EQ(control.Property(16).toInt(), 90);
    EXPECT_EQ(GapTwips(doc, QStringLiteral("Secondo"), QStringLiteral("Terzo")), 90);
    // Member 98 is the space before. With it at 0 for "Secondo", only the 240 after "Primo" is
    // left of the gap.
    control.SetProperty(98, 0);
    EXPECT_EQ(GapTwips(doc, QStringLiteral("Primo"), QStringLiteral("Secondo")), 240);

    // Joining two paragraphs: the one below now sits under "Primo".
    control.setCurPar(2);
    QTest::keyClick(&control, Qt::Key_Backspace);
    EXPECT_EQ(GapTwips(doc, QStringLiteral("Primo"), QStringLiteral("SecondoTerzo")), 240);
}

TEST(RtfParagraphs, BorderWidthsAndColours)
{
    CheckBothWays("borders.rtf", [](QTextDocument& doc) {
        struct Case { const char* text; int code; int width; int colour; };
        // The first number of MakeBorder holds the sides: 8 is written below as \brdrb and 4 as
        // \brdrt. A colour of -1 means that the property is not set at all, which differs from 0,
        // a colour value like the others.
        const Case cases[] = {
            {"Spesso rosso", MakeBorder(8, 1, 0), 30, 0x0000FF},
            {"Sottile", MakeBorder(4, 0, 0), 10, -1},
            {"Doppio spessore", MakeBorder(15, 1, 0), 15, 0x008000},
        };
        for (const Case& c : cases) {
            const QTextBlockFormat f = BlockWithText(doc, QLatin1String(c.text)).blockFormat();
            EXPECT_EQ(f.intProperty(BorderCode), c.code) << c.text;
            EXPECT_EQ(f.intProperty(BorderWidthTw), c.width) << c.text;
            EXPECT_EQ(f.hasProperty(BorderColor) ? f.intProperty(BorderColor) : -1, c.colour) << c.text;
        }
        const QList<QTextTable*> tables = Tables(doc);
        ASSERT_EQ(tables.size(), 1);
        // Cells keep their border code under a property of their own, but share the ones for width
        // and colour with paragraphs.
        const QTextCharFormat first = tables[0]->cellAt(0, 0).format();
        EXPECT_EQ(first.intProperty(CellBorderCode), MakeBorder(8, 1, 0));
        EXPECT_EQ(first.intProperty(BorderWidthTw), 40);
        EXPECT_EQ(first.intProperty(BorderColor), 0x0000FF);
        const QTextCharFormat second = tables[0]->cellAt(0, 1).format();
        EXPECT_EQ(second.intProperty(CellBorderCode), MakeBorder(1, 0, 0));
        EXPECT_EQ(second.intProperty(BorderWidthTw), 10);
        EXPECT_FALSE(second.hasProperty(BorderColor));
    });
    QTextDocument doc;
    LoadRtf(doc, RichTextFixture("borders.rtf"));
    const QByteArray rtf = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
    // The space that ends a string counts: after \brdrw10 it shows that no colour word follows.
    for (const char* words : {"\\brdrb\\brdrs\\brdrw30\\brdrcf12 ", "\\brdrt\\brdrs\\brdrw10 ",
                              "\\brdrl\\brdrth\\brdrw15\\brdrcf2", "\\clbrdrb\\brdrs\\brdrw40\\brdrcf12\\cellx"})
        EXPECT_TRUE(rtf.contains(words)) << words << "\n" << rtf.constData();
}

TEST(RtfParagraphs, EmptyParagraphsAroundTablesTakeALine)
{
    CheckBothWays("tableend.rtf", [](QTextDocument& doc) {
        ASSERT_EQ(Tables(doc).size(), 2);
        QAbstractTextDocumentLayout* layout = doc.documentLayout();
        // The height of an ordinary line, against which the empty paragraphs are measured; 0.5
        // allows for rounding.
        const qreal line = BlockRect(doc, QStringLiteral("Dopo")).height();
        ASSERT_GT(line, 0);
        // Below the cell, a line high, and the next paragraph below it.
        const QTextBlock empty = BlockWithText(doc, QStringLiteral("Dopo")).previous();
        // An empty block still counts its separator, so its length is 1, not 0.
        ASSERT_EQ(empty.length(), 1);
        const QRectF emptyRect = layout->blockBoundingRect(empty);
        EXPECT_GE(emptyRect.top(), BlockRect(doc, QStringLiteral("Cella")).bottom());
        EXPECT_GE(emptyRect.height(), line - 0.5);
        EXPECT_GE(BlockRect(doc, QStringLiteral("Dopo")).top(), emptyRect.bottom() - 0.5);
        // The one before the first table, likewise.
        const QRectF beforeRect = layout->blockBoundingRect(BlockWithText(doc, QStringLiteral("Prima")).next());
        EXPECT_GE(beforeRect.height(), line - 0.5);
        EXPECT_GE(BlockRect(doc, QStringLiteral("Cella")).top(), beforeRect.bottom());
        // The text's last paragraph, after the last table, likewise.
        const QRectF lastRect = layout->blockBoundingRect(doc.lastBlock());
        EXPECT_GE(lastRect.top(), BlockRect(doc, QStringLiteral("Ultima")).bottom());
        EXPECT_GE(lastRect.height(), line - 0.5);
    });
    // Written again it stays the same: no paragraph gained or lost.
    QTextDocument doc;
    LoadRtf(doc, RichTextFixture("tableend.rtf"));
    const QByteArray once = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
    QTextDocument again;
    LoadRtf(again, once);
    // The second writing is compared with the first, not with the fixture, which may put the same
    // text in other words.
    EXPECT_EQ(RtfWriter::Write(again, RtfWriter::Flavour::Rtf), once);
    EXPECT_EQ(again.blockCount(), doc.blockCount());
}

TEST(RtfParagraphs, ATextEndingWithATableWritesNoParagraphAfterIt)
{
    // Without one, another \par after the last row would start a new row.
    const QByteArray rtf = "{\\rtf1\\pard Prima\\par\\trowd\\cellx2000\\pard\\intbl Cella\\cell\\row}";
    QTextDocument doc;
    LoadRtf(doc, rtf);
    const QByteArray written = RtfWriter::Write(doc, RtfWriter::Flavour::Rtf);
    // Qt keeps a block after a table even where the text ends with it, so the document has an
    // empty last paragraph. The writer must leave it out: only the closing brace may follow \row.
    EXPECT_TRUE(written.endsWith("\\row\r\n}\r\n")) << written.constData();
    QTextDocument back;
    LoadRtf(back, written);
    ASSERT_EQ(Tables(back).size(), 1);
    EXPECT_EQ(Tables(back)[0]->rows(), 1);

    // A part of the text that ends inside a table, likewise.
    const int inCell = doc.toPlainText().indexOf(QLatin1String("Cella")) + 2;
    QTextDocument part;
    LoadRtf(part, RtfWriter::Write(doc, RtfWriter::Flavour::Rtf, 0, inCell));
    ASSERT_EQ(Tables(part).size(), 1);
    EXPECT_EQ(Tables(part)[0]->rows(), 1);
}
