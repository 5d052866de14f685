// The installer as a user meets it: the installation set's "Setup.exe" on a
// screen with a window manager, a fresh home and settings folder, driven
// with the real pointer and keys. The desktop's handler of pages and files
// ("xdg-open") is a script of the test that records what it was handed and
// ends as a handler does when a browser took the page, or when nothing on
// the desktop shows pages.
#include "InstallerTestSupport.h"

#include "installer/frmPath.h"
#include "platform/core/HostPaths.h"
#include "tests/support/ProgramScreen.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

using testsupport::ProgramScreen;
using testsupport::Showing;
using testsupport::Titled;
using testsupport::TracedWindow;

namespace {

const QString kSet = QStringLiteral(BREVANO_DIST_DIR);
// Only keeps a broken run from hanging: every wait ends on its event.
constexpr int kLimitMs = 180000;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts a handler of the desktop first on the programs' PATH: it writes the
// address it was handed into "aperto" beside it and ends with the code.
QString UseHandler(ProgramScreen& screen, const QString& name, int exitCode)
{
    const QString tools = screen.Folder(name);
    QFile script(tools + QStringLiteral("/xdg-open"));
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" > \"$(dirname \"$0\")/aperto.part\"\n"
                 "mv \"$(dirname \"$0\")/aperto.part\" \"$(dirname \"$0\")/aperto\"\nexit " +
                 QByteArray::number(exitCode) + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A handler that opens pages goes with a browser on the desktop.
    if (exitCode == 0)
        QFile::copy(script.fileName(), tools + QStringLiteral("/x-www-browser"));
    screen.Environment().insert(QStringLiteral("PATH"), tools + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    return tools + QStringLiteral("/aperto");
}

QStringList CommandLineOf(qint64 pid)
{
    QStringList arguments;
    for (const QByteArray& part : ReadAll(QStringLiteral("/proc/%1/cmdline").arg(pid)).split('\0'))
        arguments.append(QString::fromLocal8Bit(part));
    if (!arguments.isEmpty() && arguments.last().isEmpty())
        arguments.removeLast();
    return arguments;
}

// A window of any program on the screen (the started one may have ended).
std::optional<TracedWindow> WaitForAnyWindow(ProgramScreen& screen, const testsupport::WindowTest& test)
{
    QDeadlineTimer limit(kLimitMs);
    do {
        const QList<TracedWindow> windows = screen.Windows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (test(*it))
                return *it;
        QThread::msleep(100);
    } while (!limit.hasExpired());
    return std::nullopt;
}

const testsupport::TracedItem* FieldOf(const TracedWindow& window)
{
    for (const testsupport::TracedItem& item : window.items)
        if (item.kind == QLatin1String("field"))
            return &item;
    return nullptr;
}

// The rightmost column of the part of the screen that holds ink: a pixel
// far from the colour the part's left column has (the window's); -1 when
// none does.
int InkRight(const QImage& screen, const QRect& part)
{
    const QRect inside = part.intersected(screen.rect());
    if (inside.isEmpty())
        return -1;
    const QRgb paper = screen.pixel(inside.left(), inside.top());
    for (int x = inside.right(); x >= inside.left(); --x)
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const QRgb p = screen.pixel(x, y);
            if (std::abs(qGray(p) - qGray(paper)) > 80)
                return x;
        }
    return -1;
}

class SetupOnScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_screen.Available())
            GTEST_SKIP() << "no virtual screen: " << m_screen.Why().toStdString();
        ASSERT_TRUE(QFileInfo::exists(kSet + QStringLiteral("/Setup/Setup.exe")));
    }

    // The installer of the set up to its destination dialog.
    std::optional<TracedWindow> StartSetup()
    {
        EXPECT_TRUE(m_screen.Start(kSet + QStringLiteral("/Setup/Setup.exe")));
        auto dialog = m_screen.WaitForWindow(Titled(QStringLiteral("Cartella di destinazione")), kLimitMs);
        EXPECT_TRUE(dialog) << m_screen.Output().toStdString();
        return dialog;
    }

    ProgramScreen m_screen;
};

} // namespace

TEST_F(SetupOnScreenTest, TheSuiteInstallsWhereItBelongsAndItsMenuPlaysTheInstalledDemonstration)
{
    const QString opened = UseHandler(m_screen, QStringLiteral("browser"), 0);
    const auto dialog = StartSetup();
    ASSERT_TRUE(dialog);

    // Proposed: the standard place of the user who runs it, never the top of
    // the file system.
    const testsupport::TracedItem* field = FieldOf(*dialog);
    ASSERT_TRUE(field);
    const QString standard = installer::StandardFolder(::geteuid() == 0, m_screen.Home());
    EXPECT_EQ(field->text, standard + QLatin1Char('/'));

    // F1, as the dialog says, shows the installer's page on this dialog in
    // the suite's help window, never in the browser beside it.
    EXPECT_TRUE(dialog->Shows(QStringLiteral("Per ulteriori informazioni premere il tasto F1.")));
    ASSERT_TRUE(m_screen.Key(QStringLiteral("F1")));
    const auto page = m_screen.WaitForWindow(Titled(QStringLiteral("La cartella di destinazione - Guida")), kLimitMs);
    ASSERT_TRUE(page) << m_screen.Keep(QStringLiteral("f1")).toStdString();
    EXPECT_FALSE(QFileInfo::exists(opened));
    ASSERT_TRUE(m_screen.Click(*page, QStringLiteral("button"), QStringLiteral("&Chiudi")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(Titled(QStringLiteral("La cartella di destinazione - Guida")), kLimitMs));

    // Another folder, typed as a user types it, in this run's home.
    const QString target = m_screen.Home() + QStringLiteral("/Programmi/Brevano");
    ASSERT_TRUE(m_screen.Click(field->rect.center()));
    ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(m_screen.Type(platform::SuitePath(target)));
    ASSERT_TRUE(m_screen.Click(*dialog, QStringLiteral("button"), QStringLiteral("OK")));
    const auto done = m_screen.WaitForWindow(Showing(QStringLiteral("L'installazione è avvenuta correttamente.")), kLimitMs);
    ASSERT_TRUE(done) << m_screen.Output().toStdString() << m_screen.Keep(QStringLiteral("fine")).toStdString();
    ASSERT_TRUE(m_screen.Click(*done, QStringLiteral("button"), QStringLiteral("OK")));
    EXPECT_TRUE(m_screen.WaitForEnd(kLimitMs));

    // The speech program, the favourites' folder and the demonstration are
    // installed with the programs.
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/CTV")).isExecutable());
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/Pulsanti")).isDir());
    const QString demo = target + QStringLiteral("/Demo Brevano/Documento001.ovd");
    EXPECT_TRUE(QFileInfo::exists(demo));

    // The menu entry, started as the desktop starts it, plays the installed
    // demonstration.
    QString entry;
    QDirIterator entries(m_screen.Home() + QStringLiteral("/.local/share/applications"), {QStringLiteral("*.desktop")},
                         QDir::Files, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString file = entries.next();
        if (QFileInfo(file).fileName() == QLatin1String("Documento dimostrativo.desktop"))
            entry = file;
    }
    ASSERT_FALSE(entry.isEmpty());
    // The windows traced from here on are the player's.
    QFile::remove(m_screen.Environment().value(QStringLiteral("BREVANO_SCREEN_TRACE")));
    QProcess launcher;
    launcher.setProcessEnvironment(m_screen.Environment());
    launcher.setStandardOutputFile(QProcess::nullDevice());
    launcher.setStandardErrorFile(QProcess::nullDevice());
    launcher.start(QStringLiteral("gio"), {QStringLiteral("launch"), entry});
    ASSERT_TRUE(launcher.waitForFinished(kLimitMs));
    ASSERT_EQ(launcher.exitCode(), 0);
    const QString player = QFileInfo(target + QStringLiteral("/OrvPlayer")).canonicalFilePath();
    const auto stage = WaitForAnyWindow(m_screen, [](const TracedWindow& w) { return !w.modal && w.rect.width() >= 1000; });
    EXPECT_TRUE(stage) << m_screen.Keep(QStringLiteral("demo")).toStdString();
    const qint64 pid = installertest::ProcessOf(player);
    ASSERT_NE(pid, 0);
    EXPECT_EQ(CommandLineOf(pid).mid(1), QStringList{demo});
    // Esc and "Sì" end it.
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Escape")));
    const auto quit = WaitForAnyWindow(m_screen, Showing(QStringLiteral("Sei sicuro di voler uscire?")));
    if (quit)
        m_screen.Click(*quit, QStringLiteral("button"), QStringLiteral("Sì"));
    QDeadlineTimer limit(kLimitMs);
    while (installertest::ProcessOf(player) != 0 && !limit.hasExpired())
        QThread::msleep(50);
    if (installertest::ProcessOf(player) != 0)
        ::kill(pid_t(pid), SIGTERM);

    // An installed program on a desktop without a browser: F1 shows its
    // installed page in the suite's own help window.
    const QString refused = UseHandler(m_screen, QStringLiteral("nobrowser"), 3);
    ASSERT_TRUE(m_screen.Start(target + QStringLiteral("/text")));
    const auto start = m_screen.WaitForWindow(Showing(QStringLiteral("Crea un nuovo testo")), kLimitMs);
    ASSERT_TRUE(start) << m_screen.Output().toStdString();
    ASSERT_TRUE(m_screen.Click(*start, QStringLiteral("button"), QStringLiteral("Crea un nuovo testo")));
    ASSERT_TRUE(m_screen.Click(*start, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(m_screen.WaitForWindow([](const TracedWindow& w) { return !w.modal && w.active; }, kLimitMs))
        << m_screen.Keep(QStringLiteral("text")).toStdString();
    ASSERT_TRUE(m_screen.Key(QStringLiteral("F1")));
    const auto help = m_screen.WaitForWindow(Titled(QStringLiteral("Guida di Brevano Text")), kLimitMs);
    ASSERT_TRUE(help) << m_screen.Keep(QStringLiteral("text-f1")).toStdString();
    EXPECT_FALSE(QFileInfo::exists(refused));
    m_screen.Process().kill();
    m_screen.WaitForEnd(kLimitMs);

    // "Disinstalla" takes it all away again, the programs' error log and the
    // folder with it.
    QString removal;
    QDirIterator menu(m_screen.Home() + QStringLiteral("/.local/share/applications"), {QStringLiteral("Disinstalla.desktop")},
                      QDir::Files, QDirIterator::Subdirectories);
    if (menu.hasNext())
        removal = menu.next();
    ASSERT_FALSE(removal.isEmpty());
    launcher.start(QStringLiteral("gio"), {QStringLiteral("launch"), removal});
    ASSERT_TRUE(launcher.waitForFinished(kLimitMs));
    const auto question = WaitForAnyWindow(m_screen, Showing(QStringLiteral("Vuoi rimuovere l'installazione di Brevano")));
    ASSERT_TRUE(question) << m_screen.Keep(QStringLiteral("rimozione")).toStdString();
    ASSERT_TRUE(m_screen.Click(*question, QStringLiteral("button"), QStringLiteral("Sì")));
    const auto removed = WaitForAnyWindow(m_screen, Showing(QStringLiteral("L'installazione di Brevano è stata rimossa")));
    ASSERT_TRUE(removed);
    ASSERT_TRUE(m_screen.Click(*removed, QStringLiteral("button"), QStringLiteral("OK")));
    QDeadlineTimer gone(kLimitMs);
    while (QFileInfo::exists(target) && !gone.hasExpired())
        QThread::msleep(50);
    EXPECT_FALSE(QFileInfo::exists(target)) << QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QLatin1Char(' ')).toStdString();
}

TEST_F(SetupOnScreenTest, F1WhereNothingShowsPagesShowsThePageInTheSuitesHelpWindow)
{
    UseHandler(m_screen, QStringLiteral("nobrowser"), 3);
    const auto dialog = StartSetup();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(m_screen.Key(QStringLiteral("F1")));
    const auto help = m_screen.WaitForWindow(Titled(QStringLiteral("La cartella di destinazione - Guida")), kLimitMs);
    ASSERT_TRUE(help) << m_screen.Keep(QStringLiteral("f1")).toStdString();
    EXPECT_TRUE(help->Shows(QStringLiteral("La cartella di destinazione"))) << help->Texts().join(QLatin1Char('|')).toStdString();

    // The window answers the mouse over the installer's dialog; then the
    // user leaves the installation.
    ASSERT_TRUE(m_screen.Click(*help, QStringLiteral("button"), QStringLiteral("&Chiudi")));
    ASSERT_TRUE(m_screen.WaitForNoWindow(Titled(QStringLiteral("La cartella di destinazione - Guida")), kLimitMs));
    ASSERT_TRUE(m_screen.Click(*dialog, QStringLiteral("button"), QStringLiteral("Esci")));
    const auto question = m_screen.WaitForWindow(Showing(QStringLiteral("Sei sicuro di voler interrompere")), kLimitMs);
    ASSERT_TRUE(question);
    ASSERT_TRUE(m_screen.Click(*question, QStringLiteral("button"), QStringLiteral("Sì")));
    const auto end = m_screen.WaitForWindow(Showing(QStringLiteral("non è stato installato correttamente")), kLimitMs);
    ASSERT_TRUE(end);
    ASSERT_TRUE(m_screen.Click(*end, QStringLiteral("button"), QStringLiteral("OK")));
    EXPECT_TRUE(m_screen.WaitForEnd(kLimitMs));
    EXPECT_EQ(m_screen.Process().exitCode(), 3);
}

namespace {

using ShownPaths = SetupOnScreenTest;

} // namespace

// The destination typed as the system writes it, with its last slash: the
// suite goes there. The proposal, the final message and the removal's
// question read as the system writes paths; no window shows the drive form.
TEST_F(ShownPaths, TheInstallerInstallsIntoAFolderTypedAsTheSystemWritesIt)
{
    UseHandler(m_screen, QStringLiteral("nobrowser"), 3);
    const auto dialog = StartSetup();
    ASSERT_TRUE(dialog);
    const testsupport::TracedItem* field = FieldOf(*dialog);
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->text.startsWith(QLatin1Char('/'))) << field->text.toStdString();

    const QString target = m_screen.Temp() + QStringLiteral("/corso/inst");
    ASSERT_TRUE(m_screen.Click(field->rect.center()));
    ASSERT_TRUE(m_screen.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(m_screen.Type(target + QLatin1Char('/')));
    const auto typed = m_screen.WaitForWindow([&](const TracedWindow& w) {
        const testsupport::TracedItem* box = FieldOf(w);
        return w.title == dialog->title && box && box->text == target + QLatin1Char('/');
    });
    ASSERT_TRUE(typed) << m_screen.Keep(QStringLiteral("destinazione")).toStdString();
    ASSERT_TRUE(m_screen.Click(*dialog, QStringLiteral("button"), QStringLiteral("OK")));
    const auto done = m_screen.WaitForWindow(Showing(QStringLiteral("L'installazione è avvenuta correttamente.")), kLimitMs);
    ASSERT_TRUE(done) << m_screen.Output().toStdString() << m_screen.Keep(QStringLiteral("fine")).toStdString();
    ASSERT_TRUE(m_screen.Click(*done, QStringLiteral("button"), QStringLiteral("OK")));
    EXPECT_TRUE(m_screen.WaitForEnd(kLimitMs));
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/OrvPlayer")).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/MxSetup.lst")));

    // The removal names the folder as the system writes it.
    ASSERT_TRUE(m_screen.Start(target + QStringLiteral("/lib/MxSetup"), {target + QLatin1Char('/'), QStringLiteral("Uninstall")}));
    const auto question = m_screen.WaitForWindow(Showing(QStringLiteral("Vuoi rimuovere l'installazione di Brevano")), kLimitMs);
    ASSERT_TRUE(question) << m_screen.Output().toStdString() << m_screen.Keep(QStringLiteral("rimozione")).toStdString();
    EXPECT_TRUE(question->Shows(QStringLiteral("da questa cartella?\n") + target + QStringLiteral("/\n")))
        << question->Texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(m_screen.Click(*question, QStringLiteral("button"), QStringLiteral("Sì")));
    const auto removed = m_screen.WaitForWindow(Showing(QStringLiteral("L'installazione di Brevano è stata rimossa")), kLimitMs);
    ASSERT_TRUE(removed) << m_screen.Keep(QStringLiteral("rimossa")).toStdString();
    ASSERT_TRUE(m_screen.Click(*removed, QStringLiteral("button"), QStringLiteral("OK")));
    EXPECT_TRUE(m_screen.WaitForEnd(kLimitMs));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(m_screen.DriveFormsShown(), QStringList());
}

// The destination dialog says each text whole and keeps "Installa in:" apart
// from the folder's box, at the desktop's font and at a larger one (the
// desktop's fonts at 144 dots an inch: the programs draw half as large again,
// while the windows' trace keeps describing them at 96); so do the question
// and the message of leaving the installation, answered by the keyboard.
TEST_F(SetupOnScreenTest, TheDestinationDialogsTextsShowWholeAndApartAtEachFontSize)
{
    UseHandler(m_screen, QStringLiteral("nobrowser"), 3);
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi == 96 ? "the desktop's font" : "a larger font");
        m_screen.Environment().insert(QStringLiteral("QT_FONT_DPI"), QString::number(dpi));
        const auto dialog = StartSetup();
        ASSERT_TRUE(dialog);
        for (const testsupport::TracedItem& item : dialog->items)
            EXPECT_FALSE(item.cut) << item.text.toStdString();
        const testsupport::TracedItem* label = dialog->Find(QStringLiteral("label"), QStringLiteral("Installa in:"));
        const testsupport::TracedItem* field = FieldOf(*dialog);
        ASSERT_TRUE(label && field);
        // On the screen's pixels: from the label's left to the box's.
        const qreal scale = dpi / 96.0;
        const int boxLeft = qRound(field->rect.left() * scale);
        const QRect text(QPoint(qRound(label->rect.left() * scale), qRound(label->rect.top() * scale)),
                         QPoint(boxLeft - 1, qRound((label->rect.bottom() + 1) * scale) - 1));
        const int ink = InkRight(m_screen.Grab(), text);
        ASSERT_GE(ink, text.left()) << m_screen.Keep(QStringLiteral("installa")).toStdString();
        EXPECT_GE(boxLeft - ink - 1, qRound(4 * scale))
            << "\"Installa in:\" touches its box: " << m_screen.Keep(QStringLiteral("installa")).toStdString();

        ASSERT_TRUE(m_screen.Key(QStringLiteral("Escape")));
        const auto question = m_screen.WaitForWindow(Showing(QStringLiteral("Sei sicuro di voler interrompere")), kLimitMs);
        ASSERT_TRUE(question);
        EXPECT_FALSE(question->titleCut) << m_screen.Keep(QStringLiteral("domanda")).toStdString();
        ASSERT_TRUE(m_screen.Key(QStringLiteral("Return")));
        const auto end = m_screen.WaitForWindow(Showing(QStringLiteral("non è stato installato correttamente")), kLimitMs);
        ASSERT_TRUE(end);
        EXPECT_FALSE(end->titleCut) << m_screen.Keep(QStringLiteral("fine")).toStdString();
        for (const testsupport::TracedItem& item : end->items)
            EXPECT_FALSE(item.cut) << item.text.toStdString();
        ASSERT_TRUE(m_screen.Key(QStringLiteral("Return")));
        ASSERT_TRUE(m_screen.WaitForEnd(kLimitMs)) << m_screen.Situation().toStdString();
    }
}

// A folder proposed longer than the box was made for shows whole: the dialog
// widens for it, within the screen.
TEST_F(SetupOnScreenTest, TheFolderProposedShowsWholeInItsBox)
{
    UseHandler(m_screen, QStringLiteral("nobrowser"), 3);
    const QString folder = m_screen.Home() + QStringLiteral("/Programmi per la scuola/Brevano 5.0 con i documenti");
    QFile settings(m_screen.WinDir() + QStringLiteral("/Brevano.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(("[Brevano]\r\nInstallPath=" + platform::SuitePath(folder) + "\r\n").toUtf8());
    settings.close();

    const auto dialog = StartSetup();
    ASSERT_TRUE(dialog);
    const testsupport::TracedItem* field = FieldOf(*dialog);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text, folder + QLatin1Char('/'));
    EXPECT_FALSE(field->scrolls) << m_screen.Keep(QStringLiteral("cartella")).toStdString();
    EXPECT_TRUE(QRect(QPoint(0, 0), m_screen.Screen().Size()).contains(dialog->rect)) << dialog->rect.width();
    for (const testsupport::TracedItem& item : dialog->items)
        EXPECT_TRUE(dialog->client.contains(item.rect)) << item.text.toStdString();

    ASSERT_TRUE(m_screen.Key(QStringLiteral("Escape")));
    ASSERT_TRUE(m_screen.WaitForWindow(Showing(QStringLiteral("Sei sicuro di voler interrompere")), kLimitMs));
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Return")));
    ASSERT_TRUE(m_screen.WaitForWindow(Showing(QStringLiteral("non è stato installato correttamente")), kLimitMs));
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Return")));
    EXPECT_TRUE(m_screen.WaitForEnd(kLimitMs));
}
