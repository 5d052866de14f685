/*
 * Checks the autorun program against a small disc built in a temporary folder: how its settings
 * are read, which program and arguments a choice yields, and how the window behaves. The fixture
 * writes the disc before every test, and a test that needs an installed document calls Install(),
 * which changes what Run() and Uninstall() return. AutorunDisc turns the folder into Launch
 * values, with a program to start or a problem to tell, and frmAutorun shows the legends and hands
 * a launch to its starter. Where a message is expected, its answer is queued before the click that
 * brings it up.
 */
#include "autorun/AutorunDisc.h"
#include "autorun/frmAutorun.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/sound/FxSound.h"
#include "platform/ui/ScriptedPrompts.h"
#include "tests/support/ScopedProgram.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using autorun::AutorunDisc;
using autorun::AutorunSettings;
using autorun::frmAutorun;
using autorun::Launch;

namespace {

// As a fatal assertion returns only from this function, a file that cannot be opened fails the
// test without stopping the caller.
void Write(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// A disc as the package builder writes it: the autorun folder with its
// settings and picture, the installer and the package definition, and the
// document's folder ("Corso" from the installation folder "C:\Programmi\Corso").
class AutorunDiscTest : public ::testing::Test
{
protected:
    // Googletest builds a new fixture for each test, so a test may overwrite or remove these files
    // without touching the next one.
    AutorunDiscTest()
    {
        Write(Setup() + QStringLiteral("/Setup.exe"), "#!/bin/sh\n", true);
        Write(Setup() + QStringLiteral("/StpProp.ini"),
              "[Brevano]\r\nSetupType=MxRuntimeFiles\r\n[General]\r\nDocFile=corso\\storia.ovd\r\nExportType=DocOnCdWithRuntime\r\n"
              "[Options]\r\nDefaultInstallDir=C:\\Programmi\\Corso\r\n[SetupPref]\r\nTitle=Corso di storia\r\n");
        Write(Disc() + QStringLiteral("/Corso/corso/storia.ovd"), "documento");
        QImage picture(400, 320, QImage::Format_RGB32);
        picture.fill(QColor(0, 90, 200));
        QDir().mkpath(Folder());
        picture.save(Folder() + QStringLiteral("/Autorun.bmp"), "BMP");
        WriteIni("2");
    }
    ~AutorunDiscTest() override
    {
        // Install() may have written this section; it is cleared while m_program still lives, as
        // members are destroyed only after this body.
        platform::WriteProfileString(QStringLiteral("Player"), QString(), QString(), QStringLiteral("Brevano.ini"));
    }

    QString Disc() const { return m_dir.path() + QStringLiteral("/cd"); }
    QString Setup() const { return Disc() + QStringLiteral("/Setup"); }
    QString Folder() const { return Setup() + QStringLiteral("/Autorun"); }
    QString Installed() const { return m_dir.path() + QStringLiteral("/installato"); }

    void WriteIni(const char* mode)
    {
        Write(Folder() + QStringLiteral("/Autorun.ini"),
              QByteArray("[Grafica]\r\nFontDim=10\r\nFontBold=1\r\nModo=") + mode +
                  "\r\nLegendaX=50\r\nLegendaY=50\r\nRightDist=100\r\n"
                  "Esegui=Avvia il documento contenuto in questo CDROM.\r\n"
                  "Installa=Installa i file necessari per visualizzare il documento contenuto nel CDROM.\r\n"
                  "Disinstalla=Disinstalla i file copiati e toglie l'icona creata per lanciare il documento.\r\n");
    }

    // The document package installed: the player and the installation's log
    // in its folder, which the suite's settings name.
    void Install()
    {
        Write(Installed() + QStringLiteral("/OrvPlayer"), "#!/bin/sh\n", true);
        Write(Installed() + QStringLiteral("/MxSetup.lst"), "");
        // The folder is stored in the suite's form with a backslash at its end; the tests expect
        // Uninstall() to pass it back in host form without one.
        platform::WriteProfileString(QStringLiteral("Player"), QStringLiteral("InstallPath"),
                                     platform::SuitePath(Installed()) + QLatin1Char('\\'), QStringLiteral("Brevano.ini"));
    }

    // Declared ahead of m_dir, so it is set up before the constructor writes anything and outlives
    // the temporary folder.
    testsupport::ScopedProgram m_program;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(AutorunDiscTest, SettingsComeFromTheFileWithTheBuildersValuesForWhatIsMissingOrWrong)
{
    const AutorunSettings read = AutorunSettings::Read(Folder() + QStringLiteral("/Autorun.ini"));
    EXPECT_EQ(read.mode, 2);
    EXPECT_EQ(read.legendY, 50);
    EXPECT_EQ(read.installLegend, QStringLiteral("Installa i file necessari per visualizzare il documento contenuto nel CDROM."));

    // Each wrong value meets its own rule: 9999 gives font size 10, mode 7 gives 2, and -4 gives
    // 0. A given legend is taken as it stands, a missing one keeps the value of a default
    // AutorunSettings.
    Write(Folder() + QStringLiteral("/Autorun.ini"),
          "[Grafica]\r\nFontDim=9999\r\nFontBold=0\r\nModo=7\r\nLegendaY=-4\r\nEsegui=Start\r\n");
    const AutorunSettings odd = AutorunSettings::Read(Folder() + QStringLiteral("/Autorun.ini"));
    EXPECT_EQ(odd.fontSize, 10);
    EXPECT_FALSE(odd.fontBold);
    EXPECT_EQ(odd.mode, 2);
    EXPECT_EQ(odd.legendY, 0);
    EXPECT_EQ(odd.runLegend, QStringLiteral("Start"));
    EXPECT_EQ(odd.uninstallLegend, AutorunSettings().uninstallLegend);

    const AutorunSettings none = AutorunSettings::Read(m_dir.path() + QStringLiteral("/manca.ini"));
    EXPECT_EQ(none.legendX, 50);
    EXPECT_EQ(none.rightDistance, 100);
}

TEST_F(AutorunDiscTest, TheFolderIsTheCommandLinesWhenItIsOneElseTheProgramsOwn)
{
    EXPECT_EQ(AutorunDisc::FolderFrom({Folder()}, QStringLiteral("/altrove")), Folder());
    // The disc's own form of the folder is no folder here.
    EXPECT_EQ(AutorunDisc::FolderFrom({QStringLiteral("\\setup\\Autorun\\")}, Folder()), Folder());
    EXPECT_EQ(AutorunDisc::FolderFrom({}, Folder()), Folder());
}

TEST_F(AutorunDiscTest, ChoicesStartTheInstallerOrTheInstalledPlayer)
{
    // The same object serves before and after Install(): its answers change, so the installation
    // is looked up at each call and not when the disc is constructed.
    const AutorunDisc disc(Folder());
    EXPECT_EQ(disc.Title(), QStringLiteral("Corso di storia"));
    const Launch install = disc.Install();
    EXPECT_EQ(install.program, Setup() + QStringLiteral("/Setup.exe"));
    EXPECT_EQ(install.arguments, QStringList{Setup()});

    // Before the installation nothing runs and the user is told why.
    EXPECT_TRUE(disc.Run().program.isEmpty());
    EXPECT_EQ(disc.Run().problem, QStringLiteral("Il documento non è ancora installato: scegliere prima Installa."));
    EXPECT_EQ(disc.Uninstall().problem, QStringLiteral("Il documento non è installato."));

    Install();
    const Launch run = disc.Run();
    EXPECT_EQ(run.program, Installed() + QStringLiteral("/OrvPlayer"));
    EXPECT_EQ(run.arguments, QStringList{Disc() + QStringLiteral("/Corso/corso/storia.ovd")});
    const Launch uninstall = disc.Uninstall();
    EXPECT_EQ(uninstall.program, Setup() + QStringLiteral("/Setup.exe"));
    EXPECT_EQ(uninstall.arguments, (QStringList{Installed(), QStringLiteral("Uninstall")}));
}

TEST_F(AutorunDiscTest, ADocumentNameLeavingTheDiscIsRefused)
{
    // Counted from the disc's Corso folder, two steps up pass the disc's root: cd/Corso, cd, then
    // the folder holding cd.
    Write(Setup() + QStringLiteral("/StpProp.ini"),
          "[Brevano]\r\nSetupType=MxRuntimeFiles\r\n[General]\r\nDocFile=..\\..\\etc\\storia.ovd\r\n"
          "[Options]\r\nDefaultInstallDir=C:\\Programmi\\Corso\r\n");
    // With the package installed, the refusal cannot be the one for a missing installation.
    Install();
    const AutorunDisc disc(Folder());
    EXPECT_TRUE(disc.Run().program.isEmpty());
    EXPECT_EQ(disc.Run().problem, QStringLiteral("Non è possibile trovare il documento sul CD-ROM."));
}

TEST_F(AutorunDiscTest, LegendsShowAsTheModeSays)
{
    for (const char* mode : {"0", "1", "2"}) {
        WriteIni(mode);
        const AutorunDisc disc(Folder());
        frmAutorun window(disc);
        window.show();
        ASSERT_TRUE(window.HasPicture());
        // The width is the picture's, while the height may grow beyond it.
        EXPECT_EQ(window.width(), 400) << mode;
        EXPECT_GE(window.height(), 320) << mode;
        const QList<QLabel*> legends{window.lblRun, window.lblInstall, window.lblUninstall};
        const QList<QPushButton*> buttons{window.cmdRun, window.cmdInstall, window.cmdUninstall};
        for (qsizetype i = 0; i < legends.size(); ++i) {
            // isVisible() is true only when the parent is shown too, hence show() before this.
            // Mode 2 shows the three legends from the start; with 0 and 1 none is visible yet.
            EXPECT_EQ(legends[i]->isVisible(), mode[0] == '2') << mode;
            if (mode[0] == '0')
                continue;
            // Each legend lies on the picture beside its button, whole.
            EXPECT_TRUE(window.rect().contains(legends[i]->geometry())) << mode;
            EXPECT_TRUE(window.rect().contains(buttons[i]->geometry())) << mode;
            EXPECT_FALSE(legends[i]->geometry().intersects(buttons[i]->geometry())) << mode;
            // The height a wrapped text needs at this width; a smaller label would cut off its
            // last lines.
            EXPECT_GE(legends[i]->height(), legends[i]->heightForWidth(legends[i]->width())) << mode;
            EXPECT_GE(legends[i]->y(), 50) << mode;
        }
        if (mode[0] == '1') {
            // Only the legend of the button under the pointer.
            QEvent enter(QEvent::Enter);
            // sendEvent delivers at once, so the result can be checked without running the event
            // loop.
            QCoreApplication::sendEvent(window.cmdInstall, &enter);
            EXPECT_TRUE(window.lblInstall->isVisible());
            EXPECT_FALSE(window.lblRun->isVisible());
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(window.cmdInstall, &leave);
            EXPECT_FALSE(window.lblInstall->isVisible());
        }
    }
}

TEST_F(AutorunDiscTest, AChoiceStartsItsProgramAndEndsOrSaysWhyNot)
{
    const AutorunDisc disc(Folder());
    frmAutorun window(disc);
    QList<Launch> started;
    bool starts = true;
    // Takes the place of launching a process: it records each attempt, also a failing one, and
    // answers with the current value of starts, which it holds by reference.
    window.setStarter([&](const Launch& launch) {
        started.append(launch);
        return starts;
    });
    window.show();

    // Not installed yet: a message, and the window stays.
    m_program.prompts().AnswerMessage(platform::MsgResult::Ok);
    window.cmdRun->click();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(m_program.prompts().Messages(),
              QStringList{QStringLiteral("Il documento non è ancora installato: scegliere prima Installa.")});
    EXPECT_TRUE(window.isVisible());

    // A program that cannot start: said, and the window stays.
    starts = false;
    m_program.prompts().AnswerMessage(platform::MsgResult::Ok);
    window.cmdInstall->click();
    EXPECT_EQ(m_program.prompts().Messages().last(),
              QStringLiteral("Non è possibile avviare il programma ") + Setup() + QStringLiteral("/Setup.exe"));
    EXPECT_TRUE(window.isVisible());

    starts = true;
    window.cmdInstall->click();
    // The failed attempt and this one; the refused click on cmdRun added none.
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started.last().program, Setup() + QStringLiteral("/Setup.exe"));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(AutorunDiscTest, TheSoundPlaysWhenTheWindowShowsAndAMissingPictureLeavesTheButtons)
{
    // A short silent wave.
    QByteArray wave("RIFF");
    // In unsigned 8-bit samples 0x80 is the middle, which is silence. At 8000 samples a second,
    // 800 of them last a tenth of a second.
    const QByteArray samples(800, '\x80');
    // Copies the number's bytes as the machine holds them, so the header is right on a
    // little-endian one. QByteArray takes its own copy, so the parameter's address is not kept.
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts what follows it: 36 bytes of header and 800 of samples, 836.
    wave += le32(36 + samples.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(8000) +
            le16(1) + le16(8) + "data" + le32(samples.size()) + samples;
    Write(Folder() + QStringLiteral("/Autorun.wav"), wave);
    QFile::remove(Folder() + QStringLiteral("/Autorun.bmp"));

    const AutorunDisc disc(Folder());
    frmAutorun window(disc);
    // The sound gets its file on show(), not in the constructor.
    EXPECT_TRUE(window.fxSound->FileName().isEmpty());
    window.show();
    EXPECT_EQ(platform::HostPath(window.fxSound->FileName()), Folder() + QStringLiteral("/Autorun.wav"));
    EXPECT_EQ(window.fxSound->ErrorCode(), 0);
    EXPECT_FALSE(window.HasPicture());
    EXPECT_GE(window.width(), 300);
    EXPECT_TRUE(window.rect().contains(window.cmdExit->geometry()));
}
