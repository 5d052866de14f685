// The editing surface: the format bar and the character commands, the
// status cells, the edit and insert commands and dropped files.
#include "TextTestSupport.h"

#include "controls/MxPanel.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/richtext/TextAttributes.h"
#include "text/Global.h"
#include "text/TextUtility.h"
#include "text/ToolBar.h"
#include "text/frmBuilder.h"
#include "text/frmMain.h"
#include "text/modRool.h"

#include "common/ObjectEditing.h"
#include "common/frmFileDialog.h"
#include "platform/core/FileRead.h"
#include "platform/richtext/EmbeddedObject.h"
#include "platform/shell/RecordingOpener.h"
#include "tests/support/EventWait.h"

#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>

using namespace texttest;
using platform::richtext::kMixedAttribute;

namespace {

// Drives the main window's format bar, menu entries, status cells and dialogs, then reads the
// outcome back from the text control and the widgets. A fixture test starts from SetUp, fills the
// text with Type, places the caret or selection with Select, and then clicks a button, triggers an
// action or emits a signal. Button and cell states follow the current selection, so the order of
// the Select calls is part of what is tested. Answers to messages and to the font dialog are
// queued in Prompts() before the command that asks for them. Positions count characters from 0,
// and a paragraph break takes one position.
class Editing : public TextTest
{
protected:
    void SetUp() override { Start(QString(), QStringLiteral("-3")); }

    // Replaces the text with paragraphs of plain text.
    void Type(const QString& text)
    {
        // With everything selected, the insertion replaces the old text, so the loops below can
        // call this again to start from known content.
        Text().selectAll();
        Text().insertPlainText(text);
    }

    void Select(int start, int length)
    {
        // The start goes first because the length counts from it: Select(4, 3) on "uno due tre"
        // covers "due". A length of 0 just places the caret.
        Text().setSelStart(start);
        Text().setSelLength(length);
    }

    // Buttons are found by their place in the bar, so reordering the bar breaks these tests. Used
    // below: 2 bold, 3 italic, 4 underline, 5 shadow, 8 and 9 raise and lower, 11 to 14 left,
    // centre, right and justified.
    text::ToolBarButton* Format(int position) { return Main().tlbFormatBar->Buttons(position); }
    void ClickFormat(int position) { Format(position)->click(); }
};

} // namespace

TEST_F(Editing, AttributeButtonsShowMixedSelectionsAndTurnTheWholeSelection)
{
    Type(QStringLiteral("uno due tre"));
    // The setter and getter are held as functions so that one loop can put bold, italic and
    // underline through the same steps.
    struct Case
    {
        const char* name;
        int position;
        std::function<void(int)> set;
        std::function<int()> get;
    };
    auto& t = Text();
    const Case cases[] = {
        {"bold", 2, [&](int v) { t.setFontBold(v); }, [&] { return t.FontBold(); }},
        {"italic", 3, [&](int v) { t.setFontItalic(v); }, [&] { return t.FontItalic(); }},
        {"underline", 4, [&](int v) { t.setFontUnder(v); }, [&] { return t.FontUnder(); }},
    };
    for (const Case& c : cases) {
        Select(4, 3); // "due"
        c.set(-1);
        // The first four characters are off and the last three on, which is the mixed state the
        // button must show before it is clicked.
        Select(0, 7); // "uno due": partly on
        EXPECT_TRUE(Format(c.position)->MixedState()) << c.name;
        ClickFormat(c.position);
        // The value is not pinned to -1, since underline can hold a kind built by MAKE_UNDERLINE.
        // A value that is neither 0 nor mixed means the whole selection is on.
        EXPECT_NE(c.get(), 0) << c.name;
        EXPECT_NE(c.get(), kMixedAttribute) << c.name;
        EXPECT_FALSE(Format(c.position)->MixedState()) << c.name;
        EXPECT_TRUE(Format(c.position)->Value()) << c.name;
        // On everywhere: the button turns it off, underline included.
        ClickFormat(c.position);
        EXPECT_EQ(c.get(), 0) << c.name;
        EXPECT_FALSE(Format(c.position)->Value()) << c.name;
        // Turns the attribute off over all 11 characters, so the next case starts without traces
        // of this one.
        Select(0, 11);
        c.set(0);
    }

    // The shadow button sets the upper white and lower grey shadow of one pixel.
    Select(0, 3);
    ClickFormat(5);
    EXPECT_EQ(Text().FontShadow(), platform::richtext::MAKE_SHADOW(1, 1, 15, 8));
    ClickFormat(5);
    EXPECT_EQ(Text().FontShadow(), 0);

    // Superscript and subscript by 2; a mixed selection goes back to the base line.
    ClickFormat(8);
    EXPECT_EQ(Text().FontSubSup(), 2);
    // Two clicks are needed because the button lowers by 2 from the present value: 2 becomes 0,
    // then -2.
    ClickFormat(9);
    ClickFormat(9);
    EXPECT_EQ(Text().FontSubSup(), -2);
    // "uno" is at -2 while the blank and the "d" are still at 0, so the five characters are mixed.
    // The assertion guards the next click, which would mean something else on a uniform selection.
    Select(0, 5);
    ASSERT_EQ(Text().FontSubSup(), kMixedAttribute);
    ClickFormat(8);
    EXPECT_EQ(Text().FontSubSup(), 0);
}

TEST_F(Editing, FontBoxesFollowTheSelectionAndSetIt)
{
    Type(QStringLiteral("uno due"));
    Select(0, 3);
    Text().setFontName(QStringLiteral("DejaVu Sans"));
    Text().setFontSize(14);
    // Moves the selection off the styled word and back into it, so the boxes are read after a real
    // selection change and not just after the setters.
    Select(4, 0);
    Select(0, 2);
    EXPECT_EQ(Main().CboFontName->currentText(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Main().CboFontDim->currentText(), QStringLiteral("14"));
    // The selection now spans 14 points and the size "due" was typed in; with no single size to
    // show, the box is empty.
    Select(0, 7);
    EXPECT_EQ(Main().CboFontDim->currentText(), QString());

    // Setting the edit text changes just what the box displays. The size is applied on
    // returnPressed, which is emitted here in place of the Enter key.
    Main().CboFontDim->setEditText(QStringLiteral("18"));
    emit Main().CboFontDim->lineEdit()->returnPressed();
    EXPECT_EQ(Text().FontSize(), 18);
    // A size the control refuses shows the control's size again.
    Main().CboFontDim->setEditText(QStringLiteral("zero"));
    emit Main().CboFontDim->lineEdit()->returnPressed();
    EXPECT_EQ(Text().FontSize(), 18);
    EXPECT_EQ(Main().CboFontDim->currentText(), QStringLiteral("18"));

    // Despite its name this is the index of "DejaVu Serif". findText gives -1 where the font is
    // not installed, and the step is then skipped.
    const int arial = Main().CboFontName->findText(QStringLiteral("DejaVu Serif"));
    if (arial >= 0) {
        Main().CboFontName->setCurrentIndex(arial);
        // QComboBox does not emit activated when the index is set from code, so the signal a
        // user's choice would send is emitted by hand.
        emit Main().CboFontName->activated(arial);
        EXPECT_EQ(Text().FontName(), QStringLiteral("DejaVu Serif"));
    }
}

TEST_F(Editing, TheFontListsHoldScalableFamiliesAndSizesSortedAsText)
{
    QStringList sizes;
    for (int i = 0; i < Main().CboFontDim->count(); ++i)
        sizes << Main().CboFontDim->itemText(i);
    // The order is that of strings, compared character by character: "72" comes before "8" because
    // '7' is less than '8'.
    EXPECT_EQ(sizes, (QStringList{"10", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72", "8",
                                  "9"}));
    QStringList names;
    for (int i = 0; i < Main().CboFontName->count(); ++i)
        names << Main().CboFontName->itemText(i);
    // An empty list would pass both the scalable check and the order check below, so it is ruled
    // out first.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names)
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(name)) << name.toStdString();
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);
}

TEST_F(Editing, AlignmentButtonsAndChecksFollowTheParagraphs)
{
    Type(QStringLiteral("primo\nsecondo"));
    // A caret without a selection is enough: alignment belongs to the paragraph it stands in, here
    // "primo".
    Select(0, 0);
    ClickFormat(12);
    EXPECT_EQ(Text().Alignment(), 2);
    EXPECT_TRUE(Main().mcAlignCenter->isChecked());
    EXPECT_FALSE(Main().mcAlignLeft->isChecked());
    EXPECT_TRUE(Format(12)->Value());
    EXPECT_FALSE(Format(11)->Value());

    Main().mcAlignJustified->trigger();
    EXPECT_EQ(Text().Alignment(), 3);
    EXPECT_TRUE(Format(14)->Value());
    EXPECT_FALSE(Format(12)->Value());

    // Paragraphs aligned apart: the four buttons mixed, no entry checked.
    Select(0, 10);
    for (int position = 11; position <= 14; ++position)
        EXPECT_TRUE(Format(position)->MixedState()) << position;
    for (QAction* entry : {Main().mcAlignLeft, Main().mcAlignCenter, Main().mcAlignRight, Main().mcAlignJustified})
        EXPECT_FALSE(entry->isChecked());
    // Back in one paragraph, they show it again.
    Select(1, 0);
    EXPECT_FALSE(Format(14)->MixedState());
    EXPECT_TRUE(Format(14)->Value());
    ClickFormat(13);
    EXPECT_EQ(Text().Alignment(), 1);
    EXPECT_TRUE(Main().mcAlignRight->isChecked());
}

TEST_F(Editing, FontSizeStepsCaseAndClearingAttributes)
{
    // The command is a pointer to a member of frmMain, so a row can name the menu action to
    // trigger on the running window.
    struct Size
    {
        const char* name;
        std::vector<double> sizes; // of "ab" and "cd"
        QAction* text::frmMain::*command;
        double result;
    };
    // A step is 2 points: 3 gives 1, and 72 gives 74. From 2 a step down would reach 0, so the
    // size stays. With 10 and 14 selected together the whole selection ends at 10 + 2 = 12 or 10 -
    // 2 = 8.
    const Size sizes[] = {
        {"reduce 3", {3, 3}, &text::frmMain::mcreduce, 1},
        {"reduce 2 stays", {2, 2}, &text::frmMain::mcreduce, 2},
        {"enlarge mixed counts from 10", {10, 14}, &text::frmMain::mcenlarge, 12},
        {"reduce mixed counts from 10", {10, 14}, &text::frmMain::mcreduce, 8},
        {"enlarge has no upper limit", {72, 72}, &text::frmMain::mcenlarge, 74},
    };
    Type(QStringLiteral("abcd"));
    for (const Size& c : sizes) {
        // Both halves get their size again in each round, because the command before left one size
        // over the whole text.
        Select(0, 2);
        Text().setFontSize(c.sizes[0]);
        Select(2, 2);
        Text().setFontSize(c.sizes[1]);
        Select(0, 4);
        (Main().*c.command)->trigger();
        EXPECT_EQ(Text().FontSize(), c.result) << c.name;
    }

    struct Case
    {
        QString text;
        QString result;
    };
    // The first letter decides for the whole selection: a small one turns everything to capitals,
    // a capital turns everything to small letters. In "1Parola" the digit is passed over and "P"
    // decides; in "àPROVA" the accented letter counts as a small one.
    const Case cases[] = {
        {QStringLiteral("parola"), QStringLiteral("PAROLA")},
        {QStringLiteral("Parola"), QStringLiteral("parola")},
        {QStringLiteral("1Parola"), QStringLiteral("1parola")},
        {QStringLiteral("àPROVA"), QStringLiteral("ÀPROVA")},
    };
    for (const Case& c : cases) {
        Type(c.text);
        Select(0, int(c.text.size()));
        // The menu is not really opened, so its aboutToShow is emitted by hand; the entry's
        // enabled state is brought up to date there, as the empty selection after the loop shows.
        emit Main().mcharacter->aboutToShow();
        EXPECT_TRUE(Main().meswitchC->isEnabled());
        Main().meswitchC->trigger();
        EXPECT_EQ(Text().toPlainText(), c.result);
    }
    Select(0, 0);
    emit Main().mcharacter->aboutToShow();
    EXPECT_FALSE(Main().meswitchC->isEnabled());

    Type(QStringLiteral("tutto"));
    Select(0, 5);
    // Attributes are given values other than 0 first, so that the zeros read after the command
    // come from the clearing and not from untouched text.
    Text().setFontBold(-1);
    Text().setFontItalic(-1);
    Text().setFontUnder(platform::richtext::MAKE_UNDERLINE(2, 1, 4));
    Text().setFontColor(0x0000FF);
    Text().setFontSubSup(4);
    Text().setFontShadow(platform::richtext::MAKE_SHADOW(1, 1, 15, 8));
    Main().mccleara->trigger();
    for (int value : {Text().FontBold(), Text().FontItalic(), Text().FontUnder(), Text().FontColor(),
                      Text().FontSubSup(), Text().FontShadow(), Text().FontStrike()})
        EXPECT_EQ(value, 0);
    EXPECT_EQ(Text().WriteProtect(), 0);
}

TEST_F(Editing, TheFontDialogStartsFromTheSelectionAndGivesItTheChoice)
{
    Type(QStringLiteral("testo"));
    Select(0, 5);
    // The control's "System" font is offered to the dialog as "Arial", as the recorded request
    // shows further down.
    Text().setFontName(QStringLiteral("System"));
    Text().setFontItalic(-1);
    // A kind of underline other than the plain -1 is used because the dialog knows just on and
    // off. If the answer were written straight back, the kind would be lost and the later
    // comparison would fail.
    Text().setFontUnder(platform::richtext::MAKE_UNDERLINE(2, 0, 0));
    platform::FontChoice chosen;
    chosen.name = QStringLiteral("DejaVu Serif");
    chosen.size = 16;
    chosen.bold = true;
    chosen.italic = true;
    chosen.underline = true;
    chosen.color = 0x00FF00;
    Prompts().AnswerFont(chosen);
    Main().mcfonts->trigger();
    ASSERT_EQ(Prompts().Asked().size(), 1u);
    EXPECT_EQ(Prompts().Asked()[0].font.name, QStringLiteral("Arial"));
    EXPECT_TRUE(Prompts().Asked()[0].font.italic);
    EXPECT_TRUE(Prompts().Asked()[0].font.underline);
    EXPECT_TRUE(Prompts().Asked()[0].withColor);
    EXPECT_EQ(Text().FontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Text().FontSize(), 16);
    EXPECT_EQ(Text().FontBold(), -1);
    EXPECT_EQ(Text().FontColor(), 0x00FF00);
    // The underline the dialog left on keeps its kind.
    EXPECT_EQ(Text().FontUnder(), platform::richtext::MAKE_UNDERLINE(2, 0, 0));
    EXPECT_TRUE(Format(2)->Value());

    // An empty answer stands for a cancelled dialog, after which the selection must keep its 16
    // points.
    Prompts().AnswerFont(std::nullopt);
    Main().mcfonts->trigger();
    EXPECT_EQ(Text().FontSize(), 16);
}

TEST_F(Editing, StatusCellsAndEditCommandsFollowTheCaretAndSelection)
{
    Type(QStringLiteral("riga uno\nriga due"));
    // "riga uno" and its break fill 0 to 8, so the second paragraph begins at 9. Position 12 is
    // three characters into it, shown as column 4 because the cells count from 1.
    Select(12, 0);
    EXPECT_EQ(Main().LblSez->text(), QStringLiteral("Par  2"));
    EXPECT_EQ(Main().LblCc->text(), QStringLiteral("Cc  4"));
    EXPECT_EQ(Main().LblSel->text(), QStringLiteral("Sel"));
    EXPECT_EQ(Main().LblPag->text(), QStringLiteral("Pg  1"));
    EXPECT_EQ(Main().LblRi->text(), QStringLiteral("Ri  2"));
    EXPECT_FALSE(Main().mecopy->isEnabled());
    EXPECT_FALSE(Main().tlbToolBar->Buttons(6)->isEnabled());
    EXPECT_TRUE(Main().meundo->isEnabled());
    EXPECT_TRUE(Main().tlbToolBar->Buttons(8)->isEnabled());

    // With the status bar hidden the cells still follow.
    Main().mToolStato->trigger();
    EXPECT_FALSE(Main().pnlStatusBar->isVisible());
    Select(2, 12);
    EXPECT_EQ(Main().LblSel->text(), QStringLiteral("Sel  2 : 6"));
    EXPECT_TRUE(Main().mecopy->isEnabled());
    EXPECT_TRUE(Main().mecut->isEnabled());
    EXPECT_TRUE(Main().tlbToolBar->Buttons(5)->isEnabled());

    // Cut and paste by the menu; undo brings the text back.
    Select(0, 5);
    // In spite of its name, mecopy is the cut entry: "riga " leaves the text and goes to the
    // clipboard, from where the paste below takes it.
    Main().mecopy->trigger(); // "&Taglia"
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("uno\nriga due"));
    Select(int(Text().toPlainText().size()), 0);
    Main().mepaste->trigger();
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("uno\nriga dueriga "));
    // One undo takes back the paste alone; the earlier cut stays in effect.
    Main().meundo->trigger();
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("uno\nriga due"));
    Main().meclear->trigger();
    EXPECT_EQ(Text().SelLength(), Text().TextLength());

    // The pointer over a cell tells what it shows; over the text nothing.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(Main().LblRi, &enter);
    EXPECT_EQ(Main().MxpDescr->Caption(), QStringLiteral("Indica la riga sulla quale è posizionato il cursore"));
    QCoreApplication::sendEvent(Main().tlbFormatBar->Buttons(2), &enter);
    EXPECT_EQ(Main().MxpDescr->Caption(), QStringLiteral("Posiziona il mouse sul pulsante per ricevere informazioni"));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The move goes to the viewport, since that is the widget of a scroll area that receives the
    // mouse events over its content.
    QCoreApplication::sendEvent(Text().viewport(), &move);
    EXPECT_EQ(Main().MxpDescr->Caption(), QString());
}

TEST_F(Editing, ADoubleClickSelectsTheWordWithItsBlank)
{
    Type(QStringLiteral("alfa beta gamma"));
    Select(7, 0);
    // The signal is emitted without a real mouse event, so the selection checked next comes from
    // the program's handler. Position 7 is inside "beta", which runs from 5 to 8, and the blank at
    // 9 is taken too.
    emit Text().DblClick();
    EXPECT_EQ(Text().SelText(), QStringLiteral("beta "));
    Select(0, 0);
    emit Text().DblClick();
    EXPECT_EQ(Text().SelText(), QStringLiteral("alfa "));
}

TEST_F(Editing, InsertCommands)
{
    Type(QStringLiteral("x"));
    Select(1, 0);
    Main().medate->trigger();
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("x") + QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))
                                        + QLatin1Char(' '));
    // The caret stands at the end after the date, so the break begins a second paragraph that
    // carries the page break in its block format.
    Main().mInter->trigger();
    EXPECT_EQ(Text().document()->blockCount(), 2);
    EXPECT_EQ(Text().document()->lastBlock().blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    // The paragraphs begun with Enter after the break, at its end or at its
    // start, go on on the same page: one break, before the paragraph it was put at.
    const auto breaks = [&] {
        QStringList found;
        for (QTextBlock block = Text().document()->begin(); block.isValid(); block = block.next())
            found << QString::number(int(block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore));
        return found.join(QLatin1Char(' '));
    };
    // Real key events are sent because the handling of Enter is under test. Qt gives a new block
    // the format of the one it is split from, so without that handling the result would be "0 1
    // 1".
    QTest::keyClicks(&Text(), QStringLiteral("pagina due"));
    QTest::keyClick(&Text(), Qt::Key_Return);
    QTest::keyClicks(&Text(), QStringLiteral("ancora"));
    EXPECT_EQ(breaks(), QStringLiteral("0 1 0"));
    Text().moveCursor(QTextCursor::PreviousBlock);
    Text().moveCursor(QTextCursor::StartOfBlock);
    // Enter at the start of "pagina due" leaves an empty paragraph above it. The break stays with
    // that empty one, and the text moved down must not bring a second break.
    QTest::keyClick(&Text(), Qt::Key_Return);
    EXPECT_EQ(breaks(), QStringLiteral("0 1 0 0"));
    // One undo takes the paragraph back, the break staying where it was.
    Text().undo();
    EXPECT_EQ(breaks(), QStringLiteral("0 1 0"));

    // A text file at the caret.
    const QString file = Write(QStringLiteral("inserto.rtf"), Rtf("inserito"));
    // The typing above has already marked the text as changed; the mark is cleared so that the
    // check after the dialog speaks for the inserted file.
    Text().setDataChanged(false);
    // The second function opens the dialog and the first one fills it in. The cast to a reference
    // throws if a dialog of another type appears.
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Scegli il file di testo da inserire"));
            form.txtFileName->setText(file);
            form.CmbOK->click();
        },
        [&] { Main().meText->trigger(); });
    EXPECT_TRUE(Text().toPlainText().contains(QStringLiteral("inserito")));
    EXPECT_TRUE(Text().DataChanged());

}

// "Formula..." inserts an empty formula and opens it in the desktop's formula
// editor; without one it says which kind of program is missing and inserts
// nothing.
TEST_F(Editing, FormulaOpensInTheDesktopsFormulaEditor)
{
    Type(QStringLiteral("xy"));
    Select(1, 0);
    // The opener is not handed to the window; it takes effect by existing and records the calls
    // made. It has to stay alive while objects are being opened.
    platform::shell::RecordingOpener desktop;
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Main().mfEquat->trigger();
    EXPECT_TRUE(Messages().back().startsWith(QStringLiteral("Non è possibile collegare l'editor di formule.\n")));
    EXPECT_TRUE(Messages().back().endsWith(QStringLiteral("Installare un editor di formule e riprovare.")));
    EXPECT_EQ(Prompts().Asked().back().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("xy"));
    EXPECT_TRUE(desktop.Calls().empty());

    // With a program registered for the formula type, the same command that was refused above goes
    // through.
    desktop.setApplication(QString::fromLatin1(platform::richtext::EmbeddedObject::kFormulaType),
                           QStringLiteral("/usr/bin/formule"));
    // The count is taken after the earlier message, so that an unchanged count proves no further
    // question was asked.
    const auto asked = Prompts().Asked().size();
    Main().mfEquat->trigger();
    EXPECT_EQ(Prompts().Asked().size(), asked) << "the user's own formula opens without a question";
    // An embedded object takes up exactly one character of the text, the object replacement
    // character, here at position 1.
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("x") + QChar::ObjectReplacementCharacter + QStringLiteral("y"));
    platform::richtext::EmbeddedObject formula;
    ASSERT_TRUE(Text().EmbeddedObjectAt(1, formula));
    EXPECT_EQ(formula.name, QStringLiteral("Formula.odf"));
    ASSERT_EQ(desktop.Calls().size(), 1u);
    EXPECT_EQ(desktop.Calls()[0].target, QStringLiteral("/usr/bin/formule"));
    EXPECT_TRUE(desktop.Calls()[0].arguments.value(0).endsWith(QStringLiteral("/Formula.odf")));
    EXPECT_TRUE(Text().DataChanged());
}

// "Oggetto OLE..." embeds any file; a double-click on it asks, then opens it
// with its program, and what the program saves comes into the text.
TEST_F(Editing, FileEmbeddedAsAnObjectOpensWithItsProgram)
{
    Type(QStringLiteral("ab"));
    Select(1, 0);
    const QString object = Write(QStringLiteral("foglio.xls"), "dati");
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Scegli un file da inserire come oggetto OLE"));
            form.txtFileName->setText(object);
            form.CmbOK->click();
        },
        [&] { Main().mfpoo->trigger(); });
    platform::richtext::EmbeddedObject embedded;
    ASSERT_TRUE(Text().EmbeddedObjectAt(1, embedded));
    EXPECT_EQ(embedded.name, QStringLiteral("foglio.xls"));
    EXPECT_EQ(embedded.bytes, QByteArray("dati"));

    platform::shell::RecordingOpener desktop;
    desktop.setApplication(QStringLiteral("application/vnd.ms-excel"), QStringLiteral("/usr/bin/calcolo"));
    QTextCursor at(Text().document());
    at.setPosition(1);
    // The caret rectangle at 1 lies at the left edge of the object, so the point is moved 20
    // pixels to the right to land on the object itself.
    const QPoint point = Text().cursorRect(at).center() + QPoint(20, 0);
    Prompts().AnswerMessage(platform::MsgResult::Yes);
    QTest::mouseDClick(Text().viewport(), Qt::LeftButton, {}, point);
    EXPECT_EQ(Messages().back(),
              QStringLiteral("L'oggetto foglio.xls verrà aperto con il programma calcolo. Consentire?"));
    ASSERT_EQ(desktop.Calls().size(), 1u);
    // A double-click on plain text selects a word; on an object it must open the object and leave
    // the selection empty.
    EXPECT_EQ(Text().SelLength(), 0) << "no word is selected";

    Text().setDataChanged(false);
    // The spy is set up before the file is written, so a change reported early is not missed.
    QSignalSpy changed(&common::ObjectEditing::Of(Text()), &common::ObjectEditing::ObjectChanged);
    {
        // Plays the part of the started program by overwriting the very file whose path it was
        // given. The inner block closes the file, so the bytes are written out before the wait
        // begins.
        QFile out(desktop.Calls()[0].arguments.value(0));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write("dati nuovi");
    }
    // The change arrives through the event loop, which wait keeps running; it returns false if the
    // signal does not come in time.
    ASSERT_TRUE(changed.wait(testsupport::kEventWaitMilliseconds));
    EXPECT_TRUE(Text().DataChanged());
    ASSERT_TRUE(Text().EmbeddedObjectAt(1, embedded));
    EXPECT_EQ(embedded.bytes, QByteArray("dati nuovi"));

    // A file larger than a text can hold is refused unread, with the reason.
    const QString before = Text().toPlainText();
    const QString huge = Write(QStringLiteral("enorme.xls"), "x");
    // One byte over the limit is the smallest size to be refused. Resizing the file gets there
    // without building that much data in memory.
    ASSERT_TRUE(QFile::resize(Host(QStringLiteral("enorme.xls")), platform::FileLimit::Text + 1));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
            form.txtFileName->setText(huge);
            form.CmbOK->click();
        },
        [&] { Main().mfpoo->trigger(); });
    // The file named as the system writes its path.
    EXPECT_TRUE(Messages().back().startsWith(Host(QStringLiteral("enorme.xls")) + QChar(10))) << Messages().back().toStdString();
    EXPECT_EQ(Prompts().Asked().back().icon, platform::MsgIcon::Critical);
    EXPECT_EQ(Text().toPlainText(), before);
}

TEST_F(Editing, DroppedFilesLoadByTheThreeCharactersAfterTheFirstDot)
{
    struct Case
    {
        const char* name;
        QString file;
        bool inserted;
    };
    // The first name gives "v2." after its first dot, so its real ending does not count. The
    // comparison heeds case: "rtf" is refused where "RTF" is accepted.
    const Case cases[] = {
        {"v, 2 and a dot", QStringLiteral("notes.v2.txt"), false},
        {"small letters", QStringLiteral("note.rtf"), false},
        {"RTF", QStringLiteral("NOTE.RTF"), true},
        {"TXT", QStringLiteral("NOTA.TXT"), true},
    };
    Type(QStringLiteral("[]"));
    for (const Case& c : cases) {
        // The contents match the ending whatever its case, so "note.rtf" holds proper RTF and is
        // turned down for its name alone.
        const QString path = Write(c.file, c.file.endsWith(QLatin1String("RTF"), Qt::CaseInsensitive)
                                               ? Rtf("dal file")
                                               : QByteArray("dal file"));
        Text().setDataChanged(false);
        Select(1, 0);
        const QString before = Text().toPlainText();
        emit Text().DropFile(0, 0, path, 0);
        EXPECT_EQ(Text().toPlainText() != before, c.inserted) << c.name;
        EXPECT_EQ(Text().DataChanged(), c.inserted) << c.name;
        if (c.inserted) {
            // The text must arrive between the brackets, where the caret was. What follows it is
            // left open.
            EXPECT_TRUE(Text().toPlainText().startsWith(QStringLiteral("[dal file"))) << c.name;
        }
        // A dropped file is inserted and not opened as a document, so the window keeps the caption
        // of the new text.
        EXPECT_EQ(Builder()->Caption(), QStringLiteral("NuovoTesto.atx")) << c.name;
        Type(QStringLiteral("[]"));
    }
}

TEST(TextUtility, SmallRoutinesOfTheDialogs)
{
    EXPECT_EQ(text::TextUtility::TextBeforeNul(QStringLiteral("Arial") + QChar(0) + QStringLiteral("resto")),
              QStringLiteral("Arial"));
    // Without a NUL the result is empty, not the whole string.
    EXPECT_EQ(text::TextUtility::TextBeforeNul(QStringLiteral("Arial")), QString());

    // Keeps the default locale so it can be put back at the end; the expected results need the
    // Italian decimal comma.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    struct Case
    {
        const char* value;
        int from;
        int to;
        const char* result;
    };
    // The codes work as 0 for twips, 1 for centimetres and 2 for inches: 2,54 cm is 1 inch, and 1
    // inch is 1440 twips. Twips come out as whole numbers, so 1.5 cm, about 850.4, gives 850; the
    // others get three decimals, even when the unit stays the same. A point is also read as the
    // decimal mark, and text that is no number gives 0.
    const Case cases[] = {
        {"2,54", 1, 2, "1,000"}, {"1", 2, 0, "1440"},  {"567", 0, 1, "1,000"},
        {"1.5", 1, 0, "850"},    {"niente", 1, 0, "0"}, {"1", 1, 1, "1,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::TextUtility::ConvertUnits(QString::fromLatin1(c.value), c.from, c.to),
                  QString::fromLatin1(c.result))
            << c.value;
    QLocale::setDefault(before);
}

TEST_F(Editing, FontAttributesCopyWithMixedValuesAsTheirStandIns)
{
    Type(QStringLiteral("ab"));
    Select(0, 1);
    Text().setFontSize(20);
    Text().setFontBold(-1);
    // The "a" is bold at 20 points and the "b" is not, so both attributes are mixed. The copy then
    // receives the fixed values 26 and 0 in place of the mixed mark.
    Select(0, 2);
    platform::richtext::ATX32 other;
    text::TextUtility::CopyFontAttributes(&Text(), &other);
    EXPECT_EQ(other.FontSize(), 26);
    EXPECT_EQ(other.FontBold(), 0);

    QWidget form;
    // The form owns this control as its child and deletes it when the test ends. SetFormFont is
    // given just the form and has to find the control in it.
    auto* one = new platform::richtext::ATX32(&form);
    text::TextUtility::SetFormFont(&form, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(one->FontName(), QStringLiteral("DejaVu Serif"));
    // "ab" is still selected from above, and with a selection no word is returned. With a bare
    // caret the word around it is, and the caret must be at 1 afterwards.
    EXPECT_EQ(text::TextUtility::GetWordAtCursor(&Text()), QString());
    Select(1, 0);
    EXPECT_EQ(text::TextUtility::GetWordAtCursor(&Text()), QStringLiteral("ab"));
    EXPECT_EQ(Text().SelStart(), 1);
}
