// Headers and footers while editing: the bands above and below the text,
// the commands that act in them, and what is saved.
#include "TextTestSupport.h"

#include "platform/richtext/ATX32.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/TextAttributes.h"
#include "text/Global.h"
#include "text/PagePartBand.h"
#include "text/ToolBar.h"
#include "text/frmBuilder.h"
#include "text/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

using namespace texttest;
using platform::richtext::PageParts;

namespace {

// A text with a header, a footer with the page number, and one paragraph.
const QByteArray kWithParts =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\sectd\\headery600\\footery650"
    "{\\header \\pard\\qc\\f0\\fs20 Relazione annuale\\par}"
    "{\\footer \\pard\\f0\\fs20 Pagina {\\field{\\*\\fldinst PAGE }{\\fldrslt 1}}\\par}"
    "\\pard\\f0\\fs20 Corpo del testo.\\par}";

class PagePartsTest : public TextTest
{
protected:
    void SetUp() override
    {
        Start(QString(), QStringLiteral("-3"));
        // A window of its own size, as on a screen.
        Main().resize(800, 600);
    }

    void Open(const QString& name, const QByteArray& rtf)
    {
        Write(name, rtf);
        text::Global::OpenText(Suite(name));
        ASSERT_EQ(Builder()->Caption(), Suite(name));
    }

    text::PagePartBand& Header() { return *Builder()->HeaderBand(); }
    text::PagePartBand& Footer() { return *Builder()->FooterBand(); }

    static QString Plain(const platform::richtext::ATX32* control) { return control->document()->toPlainText(); }

    // The page parts of a saved file.
    PageParts Saved(const QString& name)
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        platform::richtext::RtfReader::ReadDocument(Read(name), cursor);
        return platform::richtext::PagePartsOf(document);
    }

    static void ReadPart(QTextDocument& part, const PageParts& parts, const char* kind)
    {
        QTextCursor cursor(&part);
        platform::richtext::RtfReader::ReadDocument(parts.parts.value(QLatin1String(kind)).toByteArray(), cursor);
    }

    // Types at the end of a band's text, as the user does.
    static void TypeAtEnd(text::PagePartBand& band, const QString& typed)
    {
        band.Edit()->setFocus();
        band.Edit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(band.Edit(), typed);
    }
};

} // namespace

TEST_F(PagePartsTest, TheBandsShowTheHeaderAboveAndTheFooterBelowTheTextOnlyWhenItHasThem)
{
    // A new text has none: the text fills the window as it always did.
    const QRect alone = Text().geometry();
    EXPECT_FALSE(Builder()->PagePartsShown());
    EXPECT_TRUE(Header().isHidden());
    EXPECT_TRUE(Footer().isHidden());
    EXPECT_EQ(alone.top(), 0);
    EXPECT_EQ(alone.height(), Builder()->height());
    EXPECT_FALSE(Main().mPageParts->isChecked());

    Open(QStringLiteral("relazione.rtf"), kWithParts);
    EXPECT_TRUE(Builder()->PagePartsShown());
    EXPECT_TRUE(Main().mPageParts->isChecked());
    EXPECT_EQ(Plain(Header().Edit()), QStringLiteral("Relazione annuale"));
    EXPECT_EQ(Plain(Footer().Edit()), QStringLiteral("Pagina 1"));
    EXPECT_EQ(Plain(&Text()), QStringLiteral("Corpo del testo."));
    EXPECT_EQ(Header().findChild<QLabel*>(QStringLiteral("lblHeader"))->text(), QStringLiteral("Intestazione"));
    EXPECT_EQ(Footer().findChild<QLabel*>(QStringLiteral("lblFooter"))->text(), QStringLiteral("Piè di pagina"));
    // Header, text and footer one under the other, the bands' lines starting
    // where the text's do.
    const QRect text = Text().geometry();
    EXPECT_EQ(Header().geometry().bottom() + 1, text.top());
    EXPECT_EQ(text.bottom() + 1, Footer().geometry().top());
    EXPECT_EQ(Footer().geometry().bottom() + 1, Builder()->height());
    EXPECT_GT(text.height(), Builder()->height() / 2);
    for (text::PagePartBand* band : {&Header(), &Footer()}) {
        EXPECT_EQ(band->Edit()->mapTo(Builder(), QPoint()).x(), Text().viewport()->mapTo(Builder(), QPoint()).x());
        EXPECT_EQ(band->Edit()->DocWidth(), Text().DocWidth());
        EXPECT_GE(band->Edit()->height(), band->Edit()->document()->size().height());
    }
    EXPECT_FALSE(Text().DataChanged());

    // Hidden, the bands give the text its place back, and keep their parts.
    Main().mPageParts->trigger();
    EXPECT_TRUE(Header().isHidden());
    EXPECT_EQ(Text().geometry(), alone);
    Main().mPageParts->trigger();
    EXPECT_EQ(Text().geometry(), text);

    // Another text without them: no bands.
    Open(QStringLiteral("semplice.rtf"), Rtf("Solo testo."));
    EXPECT_FALSE(Builder()->PagePartsShown());
    EXPECT_TRUE(Footer().isHidden());
    EXPECT_EQ(Text().geometry(), alone);
}

TEST_F(PagePartsTest, AnEditedFooterChangesTheTextIsSavedAndOpensAgain)
{
    Open(QStringLiteral("relazione.rtf"), kWithParts);
    TypeAtEnd(Footer(), QStringLiteral(" di tre"));
    EXPECT_EQ(Builder()->Editing(), Footer().Edit());
    EXPECT_EQ(Plain(Footer().Edit()), QStringLiteral("Pagina 1 di tre"));
    EXPECT_TRUE(Text().DataChanged());
    EXPECT_EQ(Plain(&Text()), QStringLiteral("Corpo del testo."));

    // The format bar acts in the band the user writes in.
    Main().meclear->trigger();
    Main().tlbFormatBar->Buttons(2)->click();
    EXPECT_EQ(Footer().Edit()->FontBold(), -1);
    Text().selectAll();
    EXPECT_EQ(Text().FontBold(), 0);

    Main().mfsave->trigger();
    EXPECT_FALSE(Text().DataChanged());
    const PageParts saved = Saved(QStringLiteral("relazione.rtf"));
    EXPECT_EQ(saved.parts.keys(), (QStringList{"footer", "header"}));
    EXPECT_EQ(saved.headerY, 600);
    EXPECT_EQ(saved.footerY, 650);
    QTextDocument footer;
    ReadPart(footer, saved, "footer");
    EXPECT_EQ(footer.toPlainText(), QStringLiteral("Pagina 1 di tre"));
    // The page number stays a page number, and the bold is kept.
    const QTextBlock line = footer.begin();
    bool number = false;
    for (auto it = line.begin(); !it.atEnd(); ++it) {
        EXPECT_TRUE(it.fragment().charFormat().fontWeight() >= QFont::Bold) << it.fragment().text().toStdString();
        number = number || (it.fragment().text() == QLatin1String("1")
                            && it.fragment().charFormat().boolProperty(platform::richtext::PageNumberField));
    }
    EXPECT_TRUE(number);
    QTextDocument header;
    ReadPart(header, saved, "header");
    EXPECT_EQ(header.toPlainText(), QStringLiteral("Relazione annuale"));

    text::Global::OpenText(Suite(QStringLiteral("relazione.rtf")));
    EXPECT_EQ(Plain(Footer().Edit()), QStringLiteral("Pagina 1 di tre"));
    EXPECT_FALSE(Text().DataChanged());
}

TEST_F(PagePartsTest, UndoTakesBackTheBandsOwnEditsOnly)
{
    Open(QStringLiteral("relazione.rtf"), kWithParts);
    Text().setFocus();
    Text().moveCursor(QTextCursor::End);
    QTest::keyClicks(&Text(), QStringLiteral(" Altro."));
    TypeAtEnd(Header(), QStringLiteral(" 2026"));
    EXPECT_TRUE(Main().meundo->isEnabled());
    Main().meundo->trigger();
    EXPECT_EQ(Plain(Header().Edit()), QStringLiteral("Relazione annuale"));
    EXPECT_EQ(Plain(&Text()), QStringLiteral("Corpo del testo. Altro."));
    EXPECT_FALSE(Main().meundo->isEnabled());
    // Back in the text, its own edit is the one taken back.
    Text().setFocus();
    EXPECT_TRUE(Main().meundo->isEnabled());
    Main().meundo->trigger();
    EXPECT_EQ(Plain(&Text()), QStringLiteral("Corpo del testo."));
}

TEST_F(PagePartsTest, TheMenuEntryAddsAHeaderAndAnEmptiedBandTakesItAway)
{
    Text().insertPlainText(QStringLiteral("Una lettera."));
    const QRect alone = Text().geometry();
    Main().mPageParts->trigger();
    EXPECT_TRUE(Builder()->PagePartsShown());
    EXPECT_LT(Text().geometry().height(), alone.height());
    // The header is where the user writes next, in the text's own font.
    EXPECT_EQ(Builder()->Editing(), Header().Edit());
    const QString font = Text().document()->defaultFont().families().value(0);
    ASSERT_FALSE(font.isEmpty());
    EXPECT_EQ(Header().Edit()->currentCharFormat().fontFamilies().toStringList().value(0), font);
    EXPECT_EQ(Main().CboFontName->currentText(), font);
    QTest::keyClicks(Header().Edit(), QStringLiteral("Mia intestazione"));
    ASSERT_TRUE(text::Global::SaveTextAs(Suite(QStringLiteral("lettera.rtf"))));
    const PageParts saved = Saved(QStringLiteral("lettera.rtf"));
    // An empty footer band adds no footer.
    EXPECT_EQ(saved.parts.keys(), QStringList{"header"});
    QTextDocument header;
    ReadPart(header, saved, "header");
    EXPECT_EQ(header.toPlainText(), QStringLiteral("Mia intestazione"));
    EXPECT_EQ(QTextCursor(&header).charFormat().fontFamilies().toStringList().value(0), font);

    Header().Edit()->selectAll();
    QTest::keyClick(Header().Edit(), Qt::Key_Delete);
    EXPECT_TRUE(Text().DataChanged());
    ASSERT_TRUE(text::Global::SaveTextAs(Suite(QStringLiteral("lettera.rtf"))));
    EXPECT_TRUE(Saved(QStringLiteral("lettera.rtf")).isEmpty());
    EXPECT_FALSE(Read(QStringLiteral("lettera.rtf")).contains("\\header"));
    EXPECT_EQ(Plain(&Text()), QStringLiteral("Una lettera."));
}

TEST_F(PagePartsTest, InABandTheCommandsOfTheTextAloneAreOffAndFindSearchesTheBand)
{
    Open(QStringLiteral("relazione.rtf"), kWithParts);
    QAction* const textOnly[] = {Main().mInter, Main().meText, Main().mfpoo, Main().mfEquat};
    const auto enabled = [&] {
        QStringList on;
        for (QAction* entry : textOnly)
            on << QString::number(entry->isEnabled());
        for (int position : {14, 15, 16})
            on << QString::number(Main().tlbToolBar->Buttons(position)->isEnabled());
        return on.join(QLatin1Char(' '));
    };
    Text().setFocus();
    EXPECT_EQ(enabled(), QStringLiteral("1 1 1 1 1 1 1"));

    Header().Edit()->setFocus();
    Header().Edit()->moveCursor(QTextCursor::Start);
    ASSERT_EQ(Builder()->Editing(), Header().Edit());
    EXPECT_EQ(enabled(), QStringLiteral("0 0 0 0 0 0 0"));
    // A page break asked for from the band changes nothing, in the band or in the text.
    Main().mInter->trigger();
    // Nor does the key of a page break typed in the band.
    QTest::keyClick(Header().Edit(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(Header().Edit(), Qt::Key_Enter, Qt::ControlModifier);
    EXPECT_EQ(Text().document()->blockCount(), 1);
    EXPECT_EQ(Header().Edit()->document()->blockCount(), 1);
    EXPECT_EQ(Plain(Header().Edit()), QStringLiteral("Relazione annuale"));
    EXPECT_FALSE(Text().DataChanged());
    EXPECT_FALSE(Header().Edit()->DataChanged());

    // Find next searches the band the caret stands in.
    text::FindSettings& find = text::Program().Find();
    find.Text = QStringLiteral("annuale");
    find.Forward = true;
    find.FromStart = false;
    find.MatchCase = false;
    Main().meSearchAgain->trigger();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Header().Edit()->SelText(), QStringLiteral("annuale"));
    EXPECT_EQ(Builder()->Editing(), Header().Edit());

    // Hiding the bands brings the caret and the commands back to the text.
    Main().mPageParts->trigger();
    EXPECT_EQ(Builder()->Editing(), &Text());
    EXPECT_EQ(enabled(), QStringLiteral("1 1 1 1 1 1 1"));
}
