/*
 * Checks how preferences travel between an INI file, the settings object and the preferences
 * dialog, and how the main window's place is saved and restored. The fixture puts hand-written
 * bytes into the Windows folder, creates the settings from them, and compares what the getters
 * give or what the setters leave in the file. The dialog tests install a hook before ShowDialog,
 * because the form can be worked only while that call is running. The INI file and the test screen
 * size are shared state, so both are cleared around the tests.
 */
#include "tests/common/dialogs/DialogTestSupport.h"

#include "common/EditorServices.h"
#include "common/InstallFolders.h"
#include "common/classAppEnvirom.h"
#include "common/classMxApplication.h"
#include "common/frmAppEnvirom.h"

#include "platform/core/IniFile.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/ScrollBar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace platform;
using namespace common;

namespace {

// Stands in for the control mover and records the grid that the dialog hands over. The start
// values -1 and false would show that a setter was not reached.
struct FakeGrid : NullControlMoveGrid
{
    void setGridX(qint16 twips) override { x = twips; }
    void setGridY(qint16 twips) override { y = twips; }
    // The parameter hides the member of the same name, hence this->.
    void setGridOn(bool on) override { this->on = on; }
    int x = -1, y = -1;
    bool on = false;
};

} // namespace

// Preferences read from an INI file in the Windows folder, written by hand
// in the old dialect.
class AppEnvirom : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Two names for one file: the Windows form for the program's own routines and the host
        // path for QFile.
        m_ini = WindowsFolder() + QStringLiteral("\\brevano.ini");
        m_iniHost = HostPath(m_ini);
        // A file left by an earlier run would spoil the tests that count on having none.
        QFile::remove(m_iniHost);
    }
    void TearDown() override
    {
        QFile::remove(m_iniHost);
        // Takes back the screen size that a test may have set, so that it does not reach the next
        // one.
        ScreenMetrics::SetSizeForTests(QSize());
        DialogTest::TearDown();
    }

    // Mixed-case names, comments, quotes, a value with blanks and "=", an
    // empty value and a character outside Latin-1 ("€" is 0x80).
    QByteArray Fixture() const
    {
        // InstallPath names the test folder, which exists, so no warning comes up; its final
        // backslash is dropped on reading. The GridProp under [Show] is a decoy: it has another
        // value than the one under [orvanto], and a search that ignored sections could pick it up.
        return QByteArray("; Impostazioni di Brevano\r\n"
                          "[BREVANO]\r\n"
                          "InstallPath = ") + ToAnsi(m_suite) + QByteArray("\\\r\n"
                          "\r\n"
                          "[orvanto]\r\n"
                          "; editor scelto dall'autore\r\n"
                          "graphEditor=\"C:\\Programmi\\Pittura \x80\\pittura.exe\"\r\n"
                          "gridprop= 15, 15,1\r\n"
                          "Titolo=a = b  c\r\n"
                          "DOBACKUP=\r\n"
                          "htxlinkcolor=&H000000FF\r\n"
                          "MainWindowState= 0\r\n"
                          "\r\n"
                          "[Show]\r\n"
                          "GridProp=10,10,0\r\n");
    }
    void WriteIni(const QByteArray& bytes) const
    {
        // Opened without text mode, so the line ends go to disk exactly as given.
        QFile file(m_iniHost);
        // A failed ASSERT leaves this helper but not the calling test, which goes on and fails at
        // its own checks.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray IniBytes() const
    {
        QFile file(m_iniHost);
        // A missing file reads as no bytes, the same as an empty one; tests that care about the
        // difference ask QFile::exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString Key(const QString& key) const
    {
        return GetProfileString(QStringLiteral("Orvanto"), key, QStringLiteral("<none>"), QStringLiteral("brevano.ini"));
    }

    QString m_ini;
    QString m_iniHost;
};

TEST_F(AppEnvirom, ReadsTheHandWrittenFixture)
{
    WriteIni(Fixture());
    auto settings = classAppEnvirom::CreateForProgram();
    // Creating the settings also registers them with the program, and both ways lead to the same
    // object.
    EXPECT_EQ(App().Get<classAppEnvirom>(), settings);
    EXPECT_EQ(settings->IniFile(), QStringLiteral("brevano.ini"));
    EXPECT_EQ(settings->IniSection(), QStringLiteral("Orvanto"));
    EXPECT_EQ(settings->InstallPath(), m_suite);
    EXPECT_EQ(settings->GraphEditor(), QStringLiteral("C:\\Programmi\\Pittura €\\pittura.exe"));
    // The blank before the value is trimmed, while the one after the first comma stays.
    EXPECT_EQ(settings->GridProp(), QStringLiteral("15, 15,1"));
    EXPECT_TRUE(settings->DoBackup()); // present but empty: "" is not "No"
    EXPECT_TRUE(settings->AutoHtxLinkColor());
    // The old hexadecimal form &H000000FF is accepted and gives 255.
    EXPECT_EQ(settings->HtxLinkColor(), 255u);
    // This key and LastOrder are not in the file, so both checks show defaults.
    EXPECT_TRUE(settings->ShowNavigatorBar());
    EXPECT_EQ(settings->LastOrder(), 0);
    // The value runs from the first equals sign to the end of the line, so the second sign and the
    // double blank belong to it.
    EXPECT_EQ(Key(QStringLiteral("TITOLO")), QStringLiteral("a = b  c"));
}

TEST_F(AppEnvirom, WritesOnlyTheChangedKeys)
{
    WriteIni(Fixture());
    auto settings = classAppEnvirom::CreateForProgram();
    // Setters write to the file at once; no separate save is needed before the bytes are compared.
    settings->setHtxLinkColor(32768);
    settings->setLastOrder(7);
    QByteArray expected = Fixture();
    // A key that exists is rewritten where it stands and keeps its spelling; its value changes
    // from hexadecimal to decimal.
    expected.replace("htxlinkcolor=&H000000FF\r\n", "htxlinkcolor=32768\r\n");
    // A new key goes behind the last key of its section, ahead of the blank line, and so does not
    // slip into [Show].
    expected.replace("MainWindowState= 0\r\n", "MainWindowState= 0\r\nLastOrder=7\r\n");
    // Comparing all bytes proves that comments, blank lines, order and the other section stay
    // untouched.
    EXPECT_EQ(IniBytes(), expected);

    settings->setDoBackup(false);
    settings->setAutoHtxLinkColor(false);
    settings->setGridProp(QStringLiteral(" 10, 10,1"));
    settings->setGraphEditor(QStringLiteral("C:\\usr\\bin\\pittura"));
    EXPECT_EQ(Key(QStringLiteral("DoBackup")), QStringLiteral("No"));
    EXPECT_EQ(Key(QStringLiteral("AutoHtxLinkColor")), QStringLiteral("No"));

    // A second object, given just the file and the section, has to find the new values in the file
    // itself.
    classAppEnvirom again;
    again.setIniFile(QStringLiteral("Brevano.INI")); // one file, whatever the case of its name
    again.setIniSection(QStringLiteral("ORVANTO"));
    EXPECT_FALSE(again.DoBackup());
    EXPECT_FALSE(again.AutoHtxLinkColor());
    EXPECT_EQ(again.HtxLinkColor(), 32768u);
    EXPECT_EQ(again.LastOrder(), 7);
    EXPECT_EQ(again.GridProp(), QStringLiteral("10, 10,1"));
    EXPECT_EQ(again.GraphEditor(), QStringLiteral("C:\\usr\\bin\\pittura"));
}

TEST_F(AppEnvirom, WithoutAnIniFileTheDefaultsHold)
{
    auto settings = classAppEnvirom::CreateForProgram();
    EXPECT_EQ(settings->InstallPath(), QString());
    EXPECT_EQ(settings->GraphEditor(), QString());
    EXPECT_EQ(settings->GridProp(), QStringLiteral("10,10,0"));
    // A missing key means no backup, whereas a key that is present but empty means yes. The
    // default applies only when the key is absent.
    EXPECT_FALSE(settings->DoBackup());
    EXPECT_TRUE(settings->AutoHtxLinkColor());
    EXPECT_EQ(settings->HtxLinkColor(), 32768u);
    EXPECT_TRUE(settings->ShowNavigatorBar());
    EXPECT_EQ(settings->LastOrder(), 0);
    EXPECT_FALSE(QFile::exists(m_iniHost)); // reading writes nothing
}

TEST_F(AppEnvirom, BooleansAreFalseOnlyForNo)
{
    // The comparison with "No" is exact. A lower-case "no" and even "0" therefore leave the
    // setting on.
    for (const auto& [text, value] : {std::pair{"No", false}, std::pair{"no", true}, std::pair{"0", true},
                                      std::pair{"Yes", true}}) {
        WriteIni(QByteArray("[Orvanto]\r\nDoBackup=") + text + "\r\n");
        classAppEnvirom settings;
        settings.setIniFile(QStringLiteral("brevano.ini"));
        settings.setIniSection(QStringLiteral("Orvanto"));
        EXPECT_EQ(settings.DoBackup(), value) << text;
    }
}

TEST_F(AppEnvirom, DamagedNumbersFallBackToTheDefaultsSilently)
{
    // One value is no number at all; the other is a number but too large for the setting. Both
    // count as unreadable, and the defaults 32768 and 0 are used.
    WriteIni("[Orvanto]\r\nHtxLinkColor=verde\r\nLastOrder=99999\r\n");
    auto settings = classAppEnvirom::CreateForProgram();
    EXPECT_EQ(settings->HtxLinkColor(), 32768u);
    EXPECT_EQ(settings->LastOrder(), 0);
    // Numbers far beyond any integer are refused as well, never converted.
    WriteIni("[Orvanto]\r\nHtxLinkColor=1e30\r\nLastOrder=1e300\r\n");
    settings = classAppEnvirom::CreateForProgram();
    EXPECT_EQ(settings->HtxLinkColor(), 32768u);
    EXPECT_EQ(settings->LastOrder(), 0);
    const QByteArray log = Log();
    // Silent means without a message box: the log still names the key, so a damaged file can be
    // traced.
    EXPECT_TRUE(log.contains("valore non numerico per la chiave HtxLinkColor")) << log.constData();
    EXPECT_TRUE(log.contains("valore non numerico per la chiave LastOrder")) << log.constData();
}

TEST_F(AppEnvirom, LongValuesAreReadWhole)
{
    // The path has 3 + 150 + 8 = 161 characters, more than a short fixed buffer would hold.
    const QByteArray editor = "C:\\" + QByteArray(150, 'e') + "\\pittura";
    WriteIni("[Orvanto]\r\nGraphEditor=" + editor + "\r\n");
    EXPECT_EQ(classAppEnvirom::CreateForProgram()->GraphEditor(), QString::fromLatin1(editor));
}

TEST_F(AppEnvirom, MissingInstallFolderIsShownOnceAndReadingGoesOn)
{
    WriteIni("[Brevano]\r\nInstallPath=" + ToAnsi(Suite(QStringLiteral("non\\esiste")))
             + "\\\r\n[Orvanto]\r\nGridProp=5,5,1\r\n");
    // One box for one creation, though the folder is read again further down.
    ExpectBoxes(1);
    auto settings = classAppEnvirom::CreateForProgram();
    // The path is kept as written even though the folder does not exist; other code has to cope
    // with it.
    EXPECT_EQ(settings->InstallPath(), Suite(QStringLiteral("non\\esiste")));
    EXPECT_EQ(settings->GridProp(), QStringLiteral("5,5,1"));
    // The folders the programs keep are made among the user's data, not in
    // the missing installation.
    EXPECT_EQ(InstallFolderIn(settings->InstallPath(), QStringLiteral("Pulsanti")),
              InstallFolderIn(QString(), QStringLiteral("Pulsanti")));
    // Asking for a subfolder must not create the missing installation on the way. With an
    // installation that exists, as in the next check, the subfolder is made inside it.
    EXPECT_FALSE(IsFolder(Suite(QStringLiteral("non"))));
    EXPECT_TRUE(IsFolder(InstallFolderIn(m_suite, QStringLiteral("Pulsanti"))));
    ASSERT_EQ(m_prompts.Asked().size(), 1u);
    EXPECT_EQ(m_prompts.Asked()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(m_prompts.Asked()[0].text, QStringLiteral("Errore nelle informazioni contenute in BREVANO.INI\n"
                                                        "La cartella specificata come InstallPath non esiste."));
}

TEST_F(AppEnvirom, NamesAreCheckedBeforeUse)
{
    classAppEnvirom settings;
    ExpectBoxes(4);
    // An empty name is refused with a message, so the object still has neither file nor section
    // when the getters are called.
    settings.setIniFile(QString());
    settings.setIniSection(QString());
    // Without a file name the getter reports and gives 255, not the 32768 that stands for a
    // missing key.
    EXPECT_EQ(settings.HtxLinkColor(), 255u);
    EXPECT_FALSE(settings.DoBackup());
    EXPECT_EQ(m_prompts.Messages(),
              QStringList({InternalError(QStringLiteral("classMxApplication.IniFile: nome di file non valido")),
                           InternalError(QStringLiteral("classMxApplication.IniSection: nome di sezione non valido")),
                           InternalError(QStringLiteral("classAppEnvirom.HtxLinkColor: .ini file not specified")),
                           InternalError(QStringLiteral("classAppEnvirom.DoBackup: .ini file not specified"))}));
    EXPECT_EQ(settings.GridProp(), QString()); // unchecked getters give the stored value
}

TEST_F(AppEnvirom, PackageBuilderReadsOnlyTheInstallFolder)
{
    // The variant has to be filled in before the settings are created, because creating them reads
    // the file according to it.
    App().variant().iniFile = QStringLiteral("Brevano.ini");
    App().variant().iniSection = QStringLiteral("Parcelon");
    // With no preference keys, GridProp and DoBackup are not read, although the section holds
    // both; the last checks find them empty and false.
    App().variant().preferenceKeys.clear();
    App().variant().installPathWarning = 1;
    // The file has no InstallPath. With this switch an absent folder counts as a missing one,
    // which brings up the one expected box.
    App().variant().installPathEmptyIsMissing = true;
    // Unchecked getters add no boxes of their own, so the count of one holds.
    App().variant().preferenceGettersChecked = false;
    WriteIni("[Parcelon]\r\nGridProp=5,5,1\r\nDoBackup=Yes\r\n");
    ExpectBoxes(1);
    auto settings = classAppEnvirom::CreateForProgram();
    // This variant's warning has a single line and writes the file name as the variant spells it.
    EXPECT_EQ(m_prompts.Messages(), QStringList(QStringLiteral("Errore nelle informazioni contenute in Brevano.ini")));
    EXPECT_EQ(settings->InstallPath(), QString());
    EXPECT_EQ(settings->GridProp(), QString());
    EXPECT_FALSE(settings->DoBackup());
}

TEST_F(AppEnvirom, PlayerTakesItsOwnFolderWhenItHoldsThePlayer)
{
    App().variant().playerInstallFile = QStringLiteral("OrvPlayer.exe");
    // With 0 no box comes up for the folder C:\non\esiste, so the test announces none.
    App().variant().installPathWarning = 0;
    Write(QStringLiteral("player\\OrvPlayer.exe"), "ELF");
    WriteIni("[Brevano]\r\nInstallPath=C:\\non\\esiste\r\n[Player]\r\nInstallPath=" + ToAnsi(Suite(QStringLiteral("player")))
             + "\\\r\n");
    // The folder under [Player] wins over the one under [Brevano] because the player's file lies
    // in it.
    EXPECT_EQ(classAppEnvirom::CreateForProgram()->InstallPath(), Suite(QStringLiteral("player")));
    // Now [Player] names the folder above. It exists but does not hold the file directly, so the
    // choice falls back to [Brevano], even though that folder is missing.
    WriteIni("[Brevano]\r\nInstallPath=C:\\non\\esiste\r\n[Player]\r\nInstallPath=" + ToAnsi(m_suite) + "\r\n");
    EXPECT_EQ(classAppEnvirom::CreateForProgram()->InstallPath(), QStringLiteral("C:\\non\\esiste"));
}

TEST_F(AppEnvirom, SavesTheMainWindowInTheOldTextForm)
{
    auto settings = classAppEnvirom::CreateForProgram();
    QWidget window;
    // The file stores twips, 15 to a pixel: 8 and 6 become 120 and 90, and 640 by 480 becomes 9600
    // by 7200.
    window.move(8, 6);
    window.resize(640, 480);
    settings->SaveAppWinPosition(&window);
    EXPECT_EQ(Key(QStringLiteral("MainWindow")), QStringLiteral("120, 90, 9600, 7200")); // read back trimmed
    // The raw line has a blank behind the equals sign, which the profile reader trims in the check
    // above.
    EXPECT_TRUE(IniBytes().contains("MainWindow= 120, 90, 9600, 7200\r\n"));
    EXPECT_TRUE(IniBytes().contains("MainWindowState= 0\r\n"));

    // Moved first, so that a save of the maximised window which wrote its position would be
    // noticed. Just the state changes, to 2, and the normal place stays for later.
    window.move(0, 0);
    window.setWindowState(Qt::WindowMaximized);
    settings->SaveAppWinPosition(&window);
    EXPECT_EQ(Key(QStringLiteral("MainWindow")), QStringLiteral("120, 90, 9600, 7200")); // kept
    EXPECT_EQ(Key(QStringLiteral("MainWindowState")), QStringLiteral("2"));
    // Set aside as an icon from there, it is kept maximised.
    window.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    settings->SaveAppWinPosition(&window);
    EXPECT_EQ(Key(QStringLiteral("MainWindowState")), QStringLiteral("2"));

    QWidget restored;
    // Restoring sets the normal place as well as the maximised state. The later checks need both:
    // the state for the next save, and the place once the window is back to normal.
    settings->RestoreMainWinPosition(&restored);
    EXPECT_TRUE(restored.windowState() & Qt::WindowMaximized);
    // Set aside as an icon where the window manager no longer tells it was
    // maximised, it is kept maximised all the same.
    restored.setWindowState(Qt::WindowMinimized);
    settings->SaveAppWinPosition(&restored);
    EXPECT_EQ(Key(QStringLiteral("MainWindowState")), QStringLiteral("2"));
    // Leaving the maximised state brings out the normal geometry that was restored from the twips.
    restored.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(restored.pos(), QPoint(8, 6));
    EXPECT_EQ(restored.size(), QSize(640, 480));
}

TEST_F(AppEnvirom, RestoreKeepsWindowsOnTheScreen)
{
    // The expected places below depend on this size of 3000 by 1000 pixels.
    ScreenMetrics::SetSizeForTests(QSize(3000, 1000));
    struct Case { const char* stored; QRect expected; };
    // Each part is judged by itself. In the first row 30 twips give top 2, and 100 twips are too
    // narrow, so the width becomes 640. In the second, 36000 / 15 = 2400 lies on the screen and
    // stays, though the window then reaches past the right edge, while 99999 gives a height beyond
    // the screen and becomes 480. In the third, 46000 / 15 is about 3067 and 16000 / 15 about
    // 1067, both outside, so left and top become 0.
    const Case cases[] = {
        {" -50, 30, 100, 7200", QRect(0, 2, 640, 480)},         // too narrow; left before the screen
        {" 36000, 600, 30000, 99999", QRect(2400, 40, 2000, 480)}, // twips beyond 16 bits kept
        {" 46000, 16000, 9600, 7200", QRect(0, 0, 640, 480)},     // beyond the screen
        {"abc", QRect(0, 0, 640, 480)},
        {"1e30,1e300, 9600,-1e30", QRect(0, 0, 640, 480)},        // refused, never converted
    };
    auto settings = classAppEnvirom::CreateForProgram();
    for (const Case& c : cases) {
        // The settings object is the same for all rows, so restoring has to read the file anew
        // each time.
        WriteIni(QByteArray("[Orvanto]\r\nMainWindow=") + c.stored + "\r\nMainWindowState=0\r\n");
        QWidget window;
        settings->RestoreMainWinPosition(&window);
        EXPECT_EQ(QRect(window.pos(), window.size()), c.expected) << c.stored;
        EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
    }
}

TEST_F(AppEnvirom, ConfirmedDialogWritesItsValues)
{
    WriteIni(Fixture());
    // A program with a stage, whose control mover takes the grid.
    auto grid = std::make_shared<FakeGrid>();
    // Runs with its own services and its own prompts, so the colour answer goes to
    // program.prompts() and not to the fixture's.
    testsupport::ScopedProgram program(AppContext::Variant(), ProgramServices{nullptr, grid});
    auto settings = classAppEnvirom::CreateForProgram();
    // Queued before the dialog opens, because the colour question comes up in the middle of the
    // hook.
    program.prompts().AnswerColor(0xFF0000);
    ModalHook hook([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Preferenze"));
        auto* form = static_cast<frmAppEnvirom*>(&dialog);
        // Filling the controls from the settings must not count as a change by the user.
        EXPECT_FALSE(form->Modified());
        // The program as the system writes its path, shortened to the box.
        EXPECT_EQ(form->txtGraphEditor->text(), QStringLiteral("/../Pittura €/pittura.exe"));
        EXPECT_EQ(form->txtGridX->text(), QStringLiteral("15"));
        EXPECT_TRUE(form->chkGrid->isChecked());
        EXPECT_EQ(Caption(Control<QWidget>(dialog, QStringLiteral("fmeFrame(2)"))), QStringLiteral("Ambiente di lavoro"));
        EXPECT_EQ(form->chkShowNavigatorBar->text(), QStringLiteral("Pulsantiera in modalità Lettore"));
        // The two steps are set in different ways, one by the scroll bar and one by typing, and
        // both must reach the saved value.
        form->vsbGridX->setValue(20);
        form->txtGridY->setText(QStringLiteral("25")); // typed, then Enter
        form->chkShowNavigatorBar->click();
        // Turns the automatic link colour off; the click on the label after it asks for a colour
        // and gets the queued answer.
        form->chkHtxLinkColor->click();
        QTest::mouseClick(form->lblHtxLinkColor, Qt::LeftButton);
        // Enter in the text box confirms the dialog, so the value just typed has to be taken over
        // before the form closes.
        QTest::keyClick(form->txtGridY, Qt::Key_Return);
    });
    settings->ShowDialog();
    // Written as " 20, 25,1" under the old lower-case key and read back trimmed.
    EXPECT_EQ(Key(QStringLiteral("GridProp")), QStringLiteral("20, 25,1"));
    EXPECT_TRUE(IniBytes().contains("gridprop= 20, 25,1\r\n"));
    // The colour 0xFF0000 in decimal.
    EXPECT_EQ(Key(QStringLiteral("HtxLinkColor")), QStringLiteral("16711680"));
    EXPECT_EQ(Key(QStringLiteral("AutoHtxLinkColor")), QStringLiteral("No"));
    // The box shows a shortened path, but the whole one is saved; writing the shown text back
    // would lose the folders replaced by dots.
    EXPECT_EQ(Key(QStringLiteral("GraphEditor")), QStringLiteral("C:\\Programmi\\Pittura €\\pittura.exe"));
    EXPECT_EQ(Key(QStringLiteral("ShowNavigatorBar")), QStringLiteral("<none>")); // this run only
    EXPECT_FALSE(settings->ShowNavigatorBar());
    // Pixels become twips on the way to the mover: 20 times 15 is 300, and 25 times 15 is 375.
    EXPECT_EQ(grid->x, 300);
    EXPECT_EQ(grid->y, 375);
    EXPECT_TRUE(grid->on);
}

// With no graphic editor chosen, confirming keeps the key: an empty
// preference writes an empty line and never deletes it.
TEST_F(AppEnvirom, ConfirmedDialogWithoutAnEditorKeepsItsKey)
{
    WriteIni("[Orvanto]\r\nGridProp=10,10,0\r\n");
    auto settings = classAppEnvirom::CreateForProgram();
    ASSERT_EQ(settings->GraphEditor(), QString());
    ModalHook hook([&](QDialog& dialog) {
        auto* form = static_cast<frmAppEnvirom*>(&dialog);
        // The default without a key is no backup, so one click turns it on and "Yes" is written.
        form->chkDoBackup->click();
        form->cmdOk->click();
    });
    settings->ShowDialog();
    // The line breaks on both sides make sure that the line is complete and has nothing behind the
    // equals sign.
    EXPECT_TRUE(IniBytes().contains("\r\nGraphEditor=\r\n")) << IniBytes().constData();
    EXPECT_EQ(Key(QStringLiteral("GraphEditor")), QString());
    EXPECT_EQ(Key(QStringLiteral("DoBackup")), QStringLiteral("Yes"));
    // A setter given a null text writes the key empty too.
    settings->setGraphEditor(QStringLiteral("C:\\usr\\bin\\pittura"));
    // For the Windows profile functions a null value means deleting the key, so a null text has to
    // be passed on as an empty one.
    settings->setGraphEditor(QString());
    EXPECT_TRUE(IniBytes().contains("\r\nGraphEditor=\r\n")) << IniBytes().constData();
}

TEST_F(AppEnvirom, CancelledDialogChangesNothing)
{
    WriteIni(Fixture());
    auto settings = classAppEnvirom::CreateForProgram();
    m_prompts.AnswerFile(QStringLiteral("C:\\usr\\bin\\altro"));
    ModalHook hook([&](QDialog& dialog) {
        auto* form = static_cast<frmAppEnvirom*>(&dialog);
        form->cmbGraphEditor->click();
        // The form holds the chosen path by itself until it is confirmed, so these changes can be
        // thrown away.
        EXPECT_EQ(form->GraphEditorPath(), QStringLiteral("C:\\usr\\bin\\altro"));
        EXPECT_TRUE(form->Modified());
        form->vsbGridX->setValue(40);
        form->chkDoBackup->click();
        // Escape is pressed after the editor, the grid and the backup box have been changed, so a
        // change that was saved early would show below.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    settings->ShowDialog();
    // Not a byte may differ; even writing the same values again would alter the old spelling of
    // the numbers.
    EXPECT_EQ(IniBytes(), Fixture());
    EXPECT_EQ(settings->GraphEditor(), QStringLiteral("C:\\Programmi\\Pittura €\\pittura.exe"));
    EXPECT_EQ(settings->GridProp(), QStringLiteral("15, 15,1"));
    // The filter is made of pairs of description and pattern, with a bar at the very end as well.
    EXPECT_EQ(m_prompts.Asked().at(0).initial, QStringLiteral("Programma (*.exe)|*.exe|Tutti i file (*.*)|*.*|"));
}

TEST_F(AppEnvirom, IdentityTitleBecomesTheMessageTitle)
{
    classMxApplication application;
    application.setCompany(QStringLiteral("Brevano"));
    application.setTitle(QStringLiteral("Brevano Orvanto"));
    application.setReleaseNum(QStringLiteral("5.0"));
    application.setVersion(2);
    // Setting the title on the application object also changes the title that message boxes use by
    // default.
    EXPECT_EQ(DefaultPromptTitle(), QStringLiteral("Brevano Orvanto"));
    EXPECT_EQ(application.Version(), 2);
    // That default is shared by the whole process, so it is cleared for the tests that follow.
    SetDefaultPromptTitle(QString());
}
