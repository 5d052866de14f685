// The start of the editor from its command line, its menus with and
// without a document, its settings in "Brevano.ini", the preferences and the
// quit sequence.
#include "TextTestSupport.h"

#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/core/UserPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/shell/RecordingOpener.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/HelpWindow.h"
#include "text/Global.h"
#include "text/StartUp.h"
#include "text/ToolBar.h"
#include "text/frmBuilder.h"
#include "text/frmMain.h"
#include "text/frmPreferencies.h"

#include "controls/MxPanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QMouseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QUrl>

using namespace texttest;
using text::StartUp::ReadCommandLine;

namespace {

// Gives the keys of the "Text" section in the order they stand in the ini file, which the settings
// test compares literally. The keys of the main window's place lie in the same section, so a
// caller that wants the settings alone has to drop the names starting with "MainWindow".
QStringList TextKeys()
{
    return platform::GetProfileKeys(QStringLiteral("Text"), QStringLiteral("Brevano.ini"));
}

} // namespace

TEST(CommandLine, TheSwitchAndTheFileAreReadAsWritten)
{
    struct Case
    {
        const char* name;
        QString line;
        QString file;
        bool orvantoCall;
    };
    const Case cases[] = {
        {"the switch alone", QStringLiteral("/OrvantoCall"), QString(), true},
        {"the switch and a file with blanks", QStringLiteral("/OrvantoCall C:\\a b.atx"),
         QStringLiteral("C:\\a b.atx"), true},
        {"a file alone", QStringLiteral("C:\\x.rtf"), QStringLiteral("C:\\x.rtf"), false},
        {"nothing", QString(), QString(), false},
        {"a host path", QStringLiteral("/tmp/una prova/x.atx"), QStringLiteral("C:\\tmp\\una prova\\x.atx"), false},
        {"the switch and a host path", QStringLiteral("/OrvantoCall /tmp/x.atx"), QStringLiteral("C:\\tmp\\x.atx"),
         true},
    };
    for (const Case& c : cases) {
        const auto command = ReadCommandLine(c.line);
        EXPECT_EQ(command.file, c.file) << c.name;
        EXPECT_EQ(command.orvantoCall, c.orvantoCall) << c.name;
    }
    // The shell splits an unquoted name at its blanks. Joining the arguments with one blank
    // restores the line that ReadCommandLine takes whole, so "C:\a" and "b.atx" become "C:\a
    // b.atx" again.
    EXPECT_EQ(text::StartUp::JoinArguments({QStringLiteral("/OrvantoCall"), QStringLiteral("C:\\a"),
                                            QStringLiteral("b.atx")}),
              QStringLiteral("/OrvantoCall C:\\a b.atx"));
}

// Has no SetUp that starts the editor, unlike the fixtures for the print window and the ruler.
// Each test here first writes its files and ini settings and then calls Start itself, because the
// start is what reads them.
class StartUp : public TextTest
{
};

// Every case is a whole run between Start and Stop. The panel's counters begin anew with each run:
// the first case expects one start dialog and the later ones none, which a running total would not
// give.
TEST_F(StartUp, TheCommandLineOpensItsFileOnceOrTheStartDialogAsks)
{
    // The blank in the name is deliberate: the path must survive the command line unquoted. The
    // last case passes the same file as a host path and still expects this spelling in the caption
    // and in the recent files.
    const QString file = Write(QStringLiteral("a b.atx"), Rtf("Testo del file"));
    struct Case
    {
        const char* name;
        QString line;
        bool startDialog;
        bool returnEntry;
        QString opened;
    };
    const Case cases[] = {
        {"the switch alone", QStringLiteral("/OrvantoCall"), true, true, QString()},
        {"the switch and a file", QStringLiteral("/OrvantoCall ") + file, false, true, file},
        {"a file without the switch", file, false, false, file},
        {"a host path", Host(QStringLiteral("a b.atx")), false, false, file},
    };
    for (const Case& c : cases) {
        Start(c.line);
        EXPECT_EQ(Panel().StartDialogs(), c.startDialog ? 1 : 0) << c.name;
        EXPECT_EQ(Main().mfOrvanto->isVisible(), c.returnEntry) << c.name;
        // Compares the whole list, so a file added twice to the recent files fails as well as one
        // not added. Without an opened file the list must be empty.
        EXPECT_EQ(Panel().AddedFiles(), c.opened.isEmpty() ? QStringList() : QStringList{c.opened}) << c.name;
        EXPECT_EQ(Builder()->Caption(), c.opened) << c.name;
        if (!c.opened.isEmpty()) {
            EXPECT_TRUE(Text().toPlainText().startsWith(QStringLiteral("Testo del file"))) << c.name;
            // The caption of the document window keeps the path in the program's own form, while
            // the main window's title shows it through ShownPath. The two are therefore compared
            // with different strings.
            EXPECT_EQ(Main().windowTitle(), QStringLiteral("Brevano Text 2.0 - ") + platform::ShownPath(file));
        }
        EXPECT_FALSE(Panel().SplashVisible()) << c.name;
        Stop();
    }
}

// Checks two things in two runs: the exact order of the calls to the component, then a start in
// which seven of its operations fail.
TEST_F(StartUp, TheComponentIsToldInOrderAndAFailingOneStopsNothing)
{
    Start(QString(), QStringLiteral("-1"));
    const QStringList expected = {QStringLiteral("SplashCaption(Text 2.0)"), QStringLiteral("SetIniFile(Brevano.ini)"),
                                  QStringLiteral("SetIniSection(Text)"),      QStringLiteral("ShowSplash"),
                                  QStringLiteral("HideSplash"),              QStringLiteral("ShowStartDialog"),
                                  QStringLiteral("StartChoice")};
    // The whole list is compared, so an extra, missing or moved call fails. The ini file and its
    // section are named before the splash shows, and the choice is read only after the start
    // dialog.
    EXPECT_EQ(Panel().Calls(), expected);
    Stop();

    // Every call but the choice failing: the program still reaches its
    // main window, new text included.
    for (const char* operation : {"SplashCaption", "SetIniFile", "SetIniSection", "ShowSplash", "HideSplash",
                                  "AddRecentFile", "FinishStartup"})
        FailPanel(QString::fromLatin1(operation));
    // ShowStartDialog and StartChoice are not among the failing operations, so the "-3" still
    // reaches the program and asks for a new text. The failures are set before this call because
    // the first of them strikes during the start.
    Start(QString(), QStringLiteral("-3"));
    EXPECT_EQ(Builder()->Caption(), QStringLiteral("NuovoTesto.atx"));
    Stop();
}

// A file named on the command line but absent gives one critical message and an empty window. It
// does not fall back to the start dialog, and the name must not be created on disk.
TEST_F(StartUp, AMissingFileIsToldAndNoDocumentOpens)
{
    const QString missing = Suite(QStringLiteral("manca.atx"));
    // The message comes up while Start is still running, so its answer is queued in the callback.
    // An answer given after Start returned would come too late.
    Start(missing, QStringLiteral("-1"),
          [](platform::ScriptedPrompts& prompts) { prompts.AnswerMessage(platform::MsgResult::Ok); });
    ASSERT_EQ(Prompts().Asked().size(), 1u);
    EXPECT_EQ(Prompts().Asked()[0].text, missing + QStringLiteral("\n\nImpossibile trovare il file."));
    EXPECT_EQ(Prompts().Asked()[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(Prompts().Asked()[0].title, QStringLiteral("Brevano Text"));
    EXPECT_TRUE(Builder()->Caption().isEmpty());
    EXPECT_EQ(Panel().StartDialogs(), 0);
    EXPECT_FALSE(Exists(QStringLiteral("manca.atx")));
}

// The start choice is a string with three meanings: "-1" opens nothing, "-3" a new text, and other
// content is taken as the path of the file to open. A new text counts as unmodified, so it can be
// closed without a question.
TEST_F(StartUp, StartChoicesGiveNothingANewTextOrAFile)
{
    const QString file = Write(QStringLiteral("scelto.rtf"), Rtf("Scelto"));
    Start(QString(), QStringLiteral("-1"));
    EXPECT_TRUE(Builder()->Caption().isEmpty());
    Stop();
    Start(QString(), QStringLiteral("-3"));
    EXPECT_EQ(Builder()->Caption(), QStringLiteral("NuovoTesto.atx"));
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Brevano Text 2.0 - NuovoTesto.atx"));
    EXPECT_FALSE(Text().DataChanged());
    Stop();
    Start(QString(), file);
    EXPECT_EQ(Builder()->Caption(), file);
    // Counts the last run only. A path is read twice from the component, whereas "-1" is read
    // once, as the call list of the order test shows.
    EXPECT_EQ(Panel().StartChoiceReads(), 2);
}

// The name in the ini file or in the text may differ in case from the installed font, and the box
// shows the installed spelling. A name that matches no installed font is shown as written. The
// test needs the DejaVu fonts on the machine.
TEST_F(StartUp, TheFontBoxSpellsFontsAsTheListDoesAndShowsTheDefaultFontWithoutAText)
{
    SetIni(QStringLiteral("FontName"), QStringLiteral("dejavu serif"));
    // Writes a small RTF file whose only font is the given one and returns its path, which then
    // serves as the start choice. The font's name is also the file's name, so the cases do not
    // overwrite each other.
    const auto text = [this](const char* font) {
        return Write(QLatin1String(font) + QStringLiteral(".rtf"),
                     QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 ") + font + ";}}\\f0\\fs20 Testo\\par}");
    };
    struct Case
    {
        const char* name;
        QString startChoice;
        QString shown;
    };
    const Case cases[] = {
        {"no text: the font a new text starts with", QStringLiteral("-1"), QStringLiteral("DejaVu Serif")},
        {"a name in small letters", text("dejavu sans"), QStringLiteral("DejaVu Sans")},
        {"a font that is not installed", text("Carattere Assente"), QStringLiteral("Carattere Assente")},
    };
    for (const Case& c : cases) {
        Start(QString(), c.startChoice);
        // An empty caption means that no document is open, and then there is no text to select in.
        // With a document, characters 1 and 2 of "Testo" are selected, so the box has to follow
        // the font found there.
        if (!Builder()->Caption().isEmpty()) {
            Text().setSelStart(1);
            Text().setSelLength(2);
        }
        EXPECT_EQ(Main().CboFontName->currentText(), c.shown) << c.name;
        Stop();
    }
}

// Runs the same check on one main window before and after "&Nuovo...", so it covers the change
// from no document to a document, not just two separate starts.
TEST_F(StartUp, MenusShowTheDocumentCommandsOnlyWithADocument)
{
    struct Entry
    {
        const char* name;
        // Compared literally, ampersands and trailing blanks included; an empty caption marks a
        // separator. Names and captions do not always agree: "mecopy" carries "&Taglia" and
        // "mecut" carries "&Copia", so take the command from the caption.
        const char* caption;
        const char* key;
        bool withoutDocument; // also shown without a document
    };
    // Every entry of the menus with its caption and key; separators by name.
    const Entry entries[] = {
        {"mfile", "&File", "", true},
        {"mfnew", "&Nuovo...", "Ctrl+N", true},
        {"mfoa", "&Apri...", "Ctrl+F12", true},
        {"mfb3", "", "", false},
        {"mfsave", "&Salva", "Ctrl+S", false},
        {"mfsaa", "Sal&va con nome...", "", false},
        {"mfb1", "", "", false},
        {"mfprints", "&Imposta stampante", "", false},
        {"mfprint", "Stam&pa", "Ctrl+P", false},
        {"mfb2", "", "", true},
        {"mfexit", "&Esci", "", true},
        {"medit", "&Modifica", "", false},
        {"meundo", "&Annulla", "Ctrl+Z", false},
        {"mecopy", "&Taglia", "", false},
        {"mecut", "&Copia", "", false},
        {"mepaste", "&Incolla", "", false},
        {"meclear", "Sele&ziona tutto", "", false},
        {"meSearch", "T&rova", "Ctrl+F", false},
        {"meSearchAgain", "Tro&va successivo", "F3", false},
        {"mVisualizza", "&Visualizza", "", false},
        {"mofile", "&Preferenze...", "", false},
        {"mToolbar", "&Barra degli strumenti", "", false},
        {"mFormatBar", "Barra di &formattazione", "", false},
        {"mToolTab", "&Righello", "", false},
        {"mToolStato", "Barra di &Stato", "", false},
        {"meb6", "", "", false},
        {"mPageParts", "&Intestazione e piè di pagina", "", false},
        {"mInserisci", "Inseris&ci", "", false},
        {"mInter", "&Interruzione di pagina  ", "", false},
        {"medate", "&Data e ora...", "", false},
        {"mfppic", "Imma&gine", "", false},
        {"meText", "&Testo", "", false},
        {"mfpoo", "&Oggetto OLE...", "", false},
        {"mfEquat", "&Formula...", "", false},
        {"mcharacter", "F&ormato", "", false},
        {"mcfonts", "&Carattere...", "F2", false},
        {"mpborder", "Paragra&fo...", "", false},
        {"mcAlignement", "&Allineamento", "", false},
        {"mcAlignLeft", "&Sinistra", "", false},
        {"mcAlignCenter", "&Centrato", "", false},
        {"mcAlignRight", "&Destra", "", false},
        {"mcAlignJustified", "&Giustificato", "", false},
        {"mcshadow", "Colore/&Ombra...", "", false},
        {"mcunderline", "&Sottolineatura...", "", false},
        {"mcenlarge", "&Ingrandisci font", "", false},
        {"mcreduce", "&Riduci font", "", false},
        {"meswitchC", "&Maiuscole/minuscole", "", false},
        {"mccleara", "&Togli attributi", "", false},
        {"mhelp", "&?", "", true},
        {"mhContents", "&Sommario", "F1", true},
        {"mhSearch", "&Cerca argomento...", "", true},
        {"mneWWW", "Brevano sul &Web...", "", true},
        {"meMailTo", "&Supporto tecnico...", "", true},
        {"mhabout", "&Informazioni su Brevano Text", "", true},
    };
    Start();
    // The ASSERT inside leaves only this lambda: an entry that is not found ends the current
    // check, and the test itself goes on.
    const auto check = [&](bool document) {
        for (const Entry& e : entries) {
            QAction* entry = Main().Menu(QString::fromLatin1(e.name));
            ASSERT_NE(entry, nullptr) << e.name;
            if (*e.caption)
                EXPECT_EQ(entry->text(), QString::fromUtf8(e.caption)) << e.name;
            else
                EXPECT_TRUE(entry->isSeparator()) << e.name;
            // An empty key equals an empty key sequence, so this also fails when an entry gains a
            // shortcut the table does not list.
            EXPECT_EQ(entry->shortcut(), QKeySequence(QString::fromLatin1(e.key))) << e.name;
            EXPECT_EQ(Shown(entry), document || e.withoutDocument) << e.name << (document ? " with" : " without");
        }
        // This entry depends on the "/OrvantoCall" switch and not on the document. The run has no
        // switch, so it stays hidden in both checks.
        EXPECT_FALSE(Shown(Main().mfOrvanto));
        EXPECT_EQ(Main().CboFontName->isEnabled(), document);
        EXPECT_EQ(Main().CboFontDim->isEnabled(), document);
        EXPECT_TRUE(Main().tlbToolBar->Buttons(1)->isEnabled());
        EXPECT_TRUE(Main().tlbToolBar->Buttons(2)->isEnabled());
        // Button positions count from 1. Left out are the separators 4, 9 and 11, and also 5, 6
        // and 8 (cut, copy, undo), for which a new, empty text has nothing to work on.
        for (int position : {3, 7, 10, 12, 13, 14, 15, 16})
            EXPECT_EQ(Main().tlbToolBar->Buttons(position)->isEnabled(), document) << position;
        for (int position : {2, 3, 4, 5, 6, 8, 9, 11, 12, 13, 14})
            EXPECT_EQ(Main().tlbFormatBar->Buttons(position)->isEnabled(), document) << position;
    };
    check(false);
    Main().mfnew->trigger();
    check(true);
    // Picture insertion is there: the control's picture extension answered 0.
    EXPECT_TRUE(Main().mfppic->isEnabled());
    // The tool tips by position.
    const QStringList tips = {"Nuovo", "Apri", "Salva", "", "Taglia", "Copia", "Incolla", "Annulla", "",
                              "Trova", "", "Data/Ora", "Immagine", "Testo", "Oggetto OLE", "Formula"};
    // The buttons count from 1 and the list from 0, so position 5 is compared with tips[4],
    // "Taglia". The separators are in the list with an empty tip to keep the positions aligned.
    for (int position = 1; position <= 16; ++position)
        EXPECT_EQ(Main().tlbToolBar->Buttons(position)->toolTip(), tips[position - 1]) << position;
    EXPECT_EQ(Main().tlbFormatBar->Buttons(14)->toolTip(), QStringLiteral("Giustifica"));
    EXPECT_EQ(Main().tlbBottomBar->Buttons(1)->toolTip(), QStringLiteral("Help"));
}

// Pins the defaults and the rule that a quit writes settings only after one was changed. Here
// nothing is changed, so the section ends up with nothing but the window's place.
TEST_F(StartUp, WithoutATextSectionTheDefaultsHoldAndNoSettingIsWritten)
{
    Start(QString(), QStringLiteral("-3"));
    const text::TextSettings& settings = text::Program().Settings();
    EXPECT_EQ(settings.BackColor, 0xFFFFFFu);
    EXPECT_EQ(settings.BackUpLevel, 0);
    EXPECT_EQ(Text().FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(Text().FontSize(), 10);
    EXPECT_EQ(Text().FontBold(), 0);
    EXPECT_TRUE(Main().mToolbar->isChecked());
    EXPECT_TRUE(Main().mFormatBar->isChecked());
    EXPECT_TRUE(Main().mToolStato->isChecked());
    EXPECT_FALSE(Main().mToolTab->isChecked());
    EXPECT_TRUE(Main().mxpToolBar->isVisible());
    EXPECT_TRUE(Main().mxpFormatBar->isVisible());
    EXPECT_TRUE(Main().pnlStatusBar->isVisible());
    // A new text of 300 pixels, in the settings' colour.
    EXPECT_EQ(Text().DocWidth(), 4500);
    EXPECT_EQ(Text().BackColor(), 0xFFFFFF);

    ASSERT_TRUE(text::Global::QuitEditor());
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(Panel().Finishes(), 1);
    // Only the window's place: none of the ten settings.
    for (const QString& key : TextKeys())
        EXPECT_TRUE(key.startsWith(QStringLiteral("MainWindow"))) << key.toStdString();
    // The quit runs once.
    EXPECT_TRUE(text::Global::QuitEditor());
    EXPECT_EQ(Ends(), 1);
}

// Numbers are read up to the first character that does not belong to them, so "14 punti" gives 14,
// and "&H00FFFF" is read as hexadecimal, 65535. The values go back in decimal, whatever form they
// were read in.
TEST_F(StartUp, SettingsAreReadByTheirLeadingNumberAndWrittenInOrderWithTheirBlank)
{
    SetIni(QStringLiteral("Ruller"), QStringLiteral("-1"));
    SetIni(QStringLiteral("FontName"), QStringLiteral("Courier New"));
    SetIni(QStringLiteral("FontSize"), QStringLiteral("14 punti"));
    SetIni(QStringLiteral("BackUpLevel"), QStringLiteral("2"));
    SetIni(QStringLiteral("StatusBar"), QStringLiteral("0"));
    SetIni(QStringLiteral("BackColor"), QStringLiteral("&H00FFFF"));
    Start(QString(), QStringLiteral("-3"));
    const text::TextSettings& settings = text::Program().Settings();
    EXPECT_EQ(settings.FontSize, 14);
    EXPECT_EQ(settings.BackUpLevel, 2);
    EXPECT_EQ(settings.BackColor, 0xFFFFu);
    EXPECT_EQ(Text().BackColor(), 0xFFFF);
    EXPECT_EQ(Text().FontName(), QStringLiteral("Courier New"));
    EXPECT_TRUE(Main().mToolTab->isChecked());
    EXPECT_FALSE(Main().mToolStato->isChecked());
    EXPECT_FALSE(Main().pnlStatusBar->isVisible());

    // Hiding the ruler is a change: the quit writes the ten keys.
    Main().mToolTab->trigger();
    EXPECT_FALSE(Main().mToolTab->isChecked());
    ASSERT_TRUE(text::Global::QuitEditor());
    // A number is written with a place for its sign: a blank before 0 or a positive value, a minus
    // in that place for -1. Hence "Ruller= 0" but "ToolBar=-1". The font's name is text and gets
    // no blank.
    const QString ini = IniText();
    for (const char* line : {"Ruller= 0\r\n", "BackColor= 65535\r\n", "BackUpLevel= 2\r\n", "FontName=Courier New\r\n",
                             "FontSize= 14\r\n", "FontBold= 0\r\n", "FontItalic= 0\r\n", "ToolBar=-1\r\n",
                             "StatusBar= 0\r\n", "FormatBar=-1\r\n"})
        EXPECT_TRUE(ini.contains(QString::fromLatin1(line))) << line << " in " << ini.toStdString();
    // The keys the file did not hold come in the settings' order.
    QStringList keys = TextKeys();
    keys.removeIf([](const QString& key) { return key.startsWith(QStringLiteral("MainWindow")); });
    // The first six keys keep the places SetIni gave them, since rewriting a value does not move
    // its key. The four that were absent are appended in the settings' order: FontBold,
    // FontItalic, ToolBar, FormatBar.
    EXPECT_EQ(keys, (QStringList{"Ruller", "FontName", "FontSize", "BackUpLevel", "StatusBar", "BackColor", "FontBold",
                                 "FontItalic", "ToolBar", "FormatBar"}));
}

// A number too large for its setting does not stop the start: it is told once, during the start,
// and the font size stays at the default 10.
TEST_F(StartUp, ASettingBeyondItsRangeIsToldAndKeepsItsDefault)
{
    SetIni(QStringLiteral("FontSize"), QStringLiteral("99999"));
    Start(QString(), QStringLiteral("-1"),
          [](platform::ScriptedPrompts& prompts) { prompts.AnswerMessage(platform::MsgResult::Ok); });
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(Messages()[0], QStringLiteral("Errore nella lettura delle impostazioni dal file Brevano.ini\n"
                                            "Errore 6 (Overflow)."));
    EXPECT_EQ(Prompts().Asked()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(text::Program().Settings().FontSize, 10);
}

// Follows one text through a refused close, a new text and a final close. Each answer is queued
// just before the step that asks, so the order of these lines matters.
TEST_F(StartUp, ClosingWithAModifiedTextAndAnnullaKeepsTheProgramAndItsText)
{
    Start(QString(), QStringLiteral("-3"));
    Text().insertPlainText(QStringLiteral("da tenere"));
    ASSERT_TRUE(Text().DataChanged());
    Prompts().AnswerMessage(platform::MsgResult::Cancel);
    EXPECT_FALSE(Main().close());
    EXPECT_EQ(Prompts().Asked().back().text, QStringLiteral("Vuoi memorizzare i cambiamenti ?"));
    EXPECT_EQ(Prompts().Asked().back().buttons, platform::MsgButtons::YesNoCancel);
    EXPECT_EQ(Ends(), 0);
    // The mark of a cancelled close must be down again once the close has been refused. The same
    // run closes successfully further on.
    EXPECT_FALSE(text::Program().CloseCancelled());
    EXPECT_EQ(Text().toPlainText(), QStringLiteral("da tenere"));

    // "&Nuovo..." then asks again; No lets the old text go.
    Prompts().AnswerMessage(platform::MsgResult::No);
    Main().mfnew->trigger();
    EXPECT_TRUE(Text().toPlainText().isEmpty());
    EXPECT_EQ(Builder()->Caption(), QStringLiteral("NuovoTesto.atx"));

    // The close box now ends the program, once.
    EXPECT_TRUE(Main().close());
    // No answer is queued for this close: the new text is unmodified, so there is nothing to ask.
    // The count is of the whole run, which shows that the refused close had not ended the program.
    EXPECT_EQ(Ends(), 1);
}

// The dialog works by two rules: colour and backup level take effect with the OK button, while a
// font takes effect as soon as it is chosen. The two dialogs below test one rule each.
TEST_F(StartUp, PreferencesTakeColourAndLevelOnOkAndAFontAtOnce)
{
    EXPECT_EQ(text::frmPreferencies::FontCaption(QStringLiteral("Arial"), 10), QStringLiteral("Arial  10"));
    // A long name is cut to its first ten characters, blanks included, and gets three dots: "Times
    // New Ro" gives "Times New ...". Two blanks stand before the size.
    EXPECT_EQ(text::frmPreferencies::FontCaption(QStringLiteral("Times New Ro"), 12),
              QStringLiteral("Times New ...  12"));

    Start(QString(), QStringLiteral("-3"));
    Prompts().AnswerColor(0x0000FFu);
    // The first function acts on the dialog that the second one opens. The checks on the program's
    // settings stand after the call, when the dialog has closed.
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<text::frmPreferencies&>(dialog);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Preferenze"));
            // The index in the list is the backup level itself: four entries for levels 0 to 3, so
            // choosing index 3 below must store BackUpLevel 3.
            EXPECT_EQ(form.Combo1->count(), 4);
            EXPECT_EQ(form.Combo1->currentIndex(), 0);
            EXPECT_EQ(form.Combo1->itemText(2), QStringLiteral("2 - Rinomina .tbk in .tb2 e crea .tbk"));
            EXPECT_EQ(form.Command1->text(), QStringLiteral("Arial  10"));
            form.Combo1->setCurrentIndex(3);
            // The colour field answers to the release of the left button, so a release alone is
            // sent, at a point near its corner. That opens the colour choice, which takes the
            // answer queued above.
            QMouseEvent click(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(form.cmbColoreCont, &click);
            form.cmdOk->click();
        },
        [&] { Main().mofile->trigger(); });
    EXPECT_EQ(text::Program().Settings().BackUpLevel, 3);
    EXPECT_EQ(text::Program().Settings().BackColor, 0x0000FFu);
    EXPECT_EQ(Text().BackColor(), 0x0000FF);
    EXPECT_TRUE(text::Program().SettingsChanged());

    // A font chosen stays, even when the dialog is then cancelled.
    platform::FontChoice font;
    font.name = QStringLiteral("Courier New");
    // The dialog can return a fraction, while the setting holds a whole number: 11.6 is rounded to
    // 12 and not cut to 11. Both the button's caption and the stored size are checked for it.
    font.size = 11.6;
    font.bold = true;
    Prompts().AnswerFont(font);
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<text::frmPreferencies&>(dialog);
            form.Command1->click();
            EXPECT_EQ(form.Command1->text(), QStringLiteral("Courier Ne...  12"));
            form.cmdCancel->click();
        },
        [&] { Main().mofile->trigger(); });
    EXPECT_EQ(text::Program().Settings().FontName, QStringLiteral("Courier New"));
    EXPECT_EQ(text::Program().Settings().FontSize, 12);
    EXPECT_EQ(text::Program().Settings().FontBold, -1);
    // The level comes from the first dialog's OK. Cancelling the second one must neither reset it
    // nor take back the font.
    EXPECT_EQ(text::Program().Settings().BackUpLevel, 3);
}

TEST_F(StartUp, HelpShowsInItsWindowWebAndMailGoThroughTheDesktop)
{
    // Stands in for the desktop and records each target, so no browser or mail program starts. It
    // is created before the editor and lives to the end of the test.
    platform::shell::RecordingOpener desktop;
    // Points the installation folder at the test's own folder, where a help page is written next.
    // Both must be there before Start.
    platform::WriteProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"), Suite(QString()),
                                 QStringLiteral("Brevano.ini"));
    Write(QStringLiteral("Help/Text/index.html"), "<html></html>");
    Start();
    // The help key opens the same help, and the built program has its contents page.
    EXPECT_EQ(platform::HelpFile(), text::Program().HelpFile());
    EXPECT_TRUE(QFile::exists(QStringLiteral(BREVANO_BUILD_DIR "/Help/Text/index.html")));
    Main().mhContents->trigger();
    ASSERT_NE(platform::HelpWindowBrowser(), nullptr);
    // Compared as files and not as strings, so two spellings of the same path still count as
    // equal.
    EXPECT_EQ(QFileInfo(platform::HelpWindowBrowser()->source().toLocalFile()),
              QFileInfo(Host(QStringLiteral("Help/Text/index.html"))));
    platform::HelpWindow()->close();
    Main().mneWWW->trigger();
    Main().meMailTo->trigger();
    ASSERT_EQ(desktop.Calls().size(), 2u);
    EXPECT_TRUE(desktop.Calls()[0].target.startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(desktop.Calls()[1].target.startsWith(QStringLiteral("mailto:")));

    desktop.setOpenSucceeds(false);
    // One answer for each of the two messages. Both commands must report the failed start, each
    // with its own text.
    Prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    Main().mneWWW->trigger();
    Main().meMailTo->trigger();
    EXPECT_EQ(Messages(), (QStringList{QStringLiteral("Impossibile avviare il browser per Internet."),
                                       QStringLiteral("Impossibile avviare il programma per scrivere messaggi di "
                                                      "posta elettronica.")}));
}

// The folder named in the ini file does not exist. The start reports it once as critical, then
// goes on to open the new text.
TEST_F(StartUp, AMissingInstallationFolderIsToldByTheIniFileAndTheStartGoesOn)
{
    platform::WriteProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"),
                                 Suite(QStringLiteral("non c'è")), QStringLiteral("Brevano.ini"));
    Start(QString(), QStringLiteral("-3"),
          [](platform::ScriptedPrompts& prompts) { prompts.AnswerMessage(platform::MsgResult::Ok); });
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Errore nelle informazioni contenute in Brevano.ini")});
    EXPECT_EQ(Prompts().Asked()[0].icon, platform::MsgIcon::Critical);
    // The help path is still built from the folder as the ini file gives it, even though the
    // folder is not there.
    EXPECT_EQ(text::Program().HelpFile(), Suite(QStringLiteral("non c'è")) + QStringLiteral("\\Help\\Text.hlp"));
    EXPECT_EQ(Builder()->Caption(), QStringLiteral("NuovoTesto.atx"));
}
