// The autorun program as a disc starts it: from its folder on the disc, on a
// screen with a window manager and a fresh settings folder.
#include "tests/support/ProgramScreen.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using testsupport::TracedWindow;

// The folders above the file are made first, since QFile::open does not make them. The assertion
// is fatal only to this function: a failed open leaves it at once and marks the test failed, but
// the caller goes on.
void Write(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    file.close();
    // The owner's right to execute is added to the rights the file already has; without it the
    // system would refuse to start the script.
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// The grabbed pixel is compared with this for exact equality. qRgb sets alpha to 255, as a pixel
// of an image without alpha reads, and BMP keeps the colour without loss.
constexpr QRgb kPicture = qRgb(200, 40, 160);

TEST(AutorunScreen, ThePictureTheLegendsAndTheChoicesShowAndInstallStartsTheInstaller)
{
    testsupport::ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();

    // The disc: the autorun folder, the installer (a script that notes how it
    // was started) and the package definition.
    const QString disc = screen.Folder(QStringLiteral("cd"));
    const QString setup = disc + QStringLiteral("/Setup");
    const QString folder = setup + QStringLiteral("/Autorun");
    const QString started = screen.Folder(QStringLiteral("note")) + QStringLiteral("/installer.txt");
    // The script prints its arguments one to a line into a .tmp file and then renames it, so
    // installer.txt never appears half written and its text can be compared as soon as the file
    // exists.
    Write(setup + QStringLiteral("/Setup.exe"),
          QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp'\nmv '%1.tmp' '%1'\n").arg(started).toUtf8(), true);
    Write(setup + QStringLiteral("/StpProp.ini"),
          "[Brevano]\r\nSetupType=MxRuntimeFiles\r\n[General]\r\nDocFile=corso\\storia.ovd\r\n"
          "ExportType=DocOnCdWithRuntime\r\n[Options]\r\nDefaultInstallDir=C:\\Programmi\\Corso\r\n"
          "[SetupPref]\r\nTitle=Corso di storia\r\n");
    Write(folder + QStringLiteral("/Autorun.ini"),
          "[Grafica]\r\nFontDim=10\r\nFontBold=1\r\nModo=2\r\nLegendaX=50\r\nLegendaY=90\r\nRightDist=100\r\n"
          "Esegui=Avvia il documento contenuto in questo CDROM.\r\n"
          "Installa=Installa i file necessari per visualizzare il documento contenuto nel CDROM.\r\n"
          "Disinstalla=Disinstalla i file copiati e toglie l'icona creata per lanciare il documento.\r\n");
    // The window's client area is expected to take exactly this size further down.
    QImage picture(480, 360, QImage::Format_RGB32);
    picture.fill(kPicture);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/Autorun.bmp"), "BMP"));
    // The program runs from a copy inside the disc's folder, beside its settings and picture.
    ASSERT_TRUE(QFile::copy(QStringLiteral(BREVANO_AUTORUN), folder + QStringLiteral("/Autorun.exe")));

    ASSERT_TRUE(screen.Start(folder + QStringLiteral("/Autorun.exe"), {folder}));
    // The title is the one under SetupPref in StpProp.ini, so finding the window also shows that
    // the package definition was read.
    const auto window = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Corso di storia")));
    ASSERT_TRUE(window) << screen.Output().toStdString();
    screen.Keep(QStringLiteral("autorun"));
    for (const char* legend : {"Avvia il documento contenuto in questo CDROM.",
                               "Installa i file necessari per visualizzare il documento contenuto nel CDROM.",
                               "Disinstalla i file copiati e toglie l'icona creata per lanciare il documento."})
        EXPECT_TRUE(window->Shows(QString::fromUtf8(legend))) << window->Texts().join(QLatin1Char('|')).toStdString();
    for (const char* caption : {"Avvia", "Installa", "Disinstalla", "Esci"}) {
        const auto* button = window->Find(QStringLiteral("button"), QLatin1String(caption));
        ASSERT_TRUE(button) << caption;
        EXPECT_FALSE(button->cut) << caption;
        EXPECT_TRUE(window->client.contains(button->rect)) << caption;
    }
    for (const auto& item : window->items)
        EXPECT_FALSE(item.cut) << item.text.toStdString();

    // The picture fills the window above the legends.
    const QImage shown = screen.WaitForScreen([&](const QImage& grab) {
        // The point lies 20 pixels in from the client area's corner, well above the 90 given as
        // LegendaY.
        return grab.pixel(window->client.topLeft() + QPoint(20, 20)) == kPicture;
    });
    EXPECT_FALSE(shown.isNull());
    EXPECT_EQ(window->client.size(), QSize(480, 360));

    // Starting the document before it is installed says why not.
    ASSERT_TRUE(screen.Click(*window, QStringLiteral("button"), QStringLiteral("Avvia")));
    const auto box = screen.WaitForWindow(testsupport::Showing(QStringLiteral("non è ancora installato")));
    ASSERT_TRUE(box) << screen.Keep(QStringLiteral("avvia")).toStdString() << ": " << screen.Situation().toStdString();
    EXPECT_TRUE(box->modal);
    ASSERT_TRUE(screen.Click(*box, QStringLiteral("button"), QStringLiteral("OK")));
    // The message has to be gone before the next click, because a modal box keeps input from the
    // window behind it.
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Showing(QStringLiteral("non è ancora installato"))));

    // Install starts the disc's installer on its folder, and the window goes.
    ASSERT_TRUE(screen.Click(*window, QStringLiteral("button"), QStringLiteral("Installa")));
    ASSERT_TRUE(screen.WaitForEnd());
    EXPECT_EQ(screen.Process().exitCode(), 0);
    // The installer is a process of its own and may write its note after the autorun program has
    // ended, hence the wait. One argument, the Setup folder, gives one line.
    EXPECT_EQ(testsupport::WaitForFile(started), (setup + QLatin1Char('\n')).toUtf8()) << "the installer did not start";
}

} // namespace
