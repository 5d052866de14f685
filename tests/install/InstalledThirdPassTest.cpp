// The installed suite and a package as their users meet them, with the
// build folder out of sight: the menu's help entries open the suite's own
// help window where the desktop has no program for pages; the fonts'
// caches go to the user's cache folder, never the system's, also for the
// administrator; a removal takes what holds nothing of the user's (empty
// favourites, a settings folder it made) and names what it keeps.
#include "tests/install/InstalledRun.h"
#include "tests/support/ProgramScreen.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>


namespace {

using testsupport::Showing;
using testsupport::TracedWindow;

// Only keeps a broken run from hanging: every wait ends on its event.
constexpr int kLimitMs = 120000;
// The system's cache folder of fonts.
const QString kSystemFontCaches = QStringLiteral("/var/cache/fontconfig");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files below the folder whose bytes name the text.
QStringList FilesNaming(const QString& folder, const QString& text)
{
    QStringList found;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (ReadAll(file).contains(text.toUtf8()))
            found.append(file);
    }
    return found;
}

// The words of a desktop entry's "Exec" line, its quotes undone.
QStringList ExecOf(const QString& entry)
{
    QStringList words;
    for (const QString& line : QString::fromUtf8(ReadAll(entry)).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QStringLiteral("Exec=")))
            continue;
        QString word;
        bool quoted = false, started = false;
        for (qsizetype i = 5; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c == QLatin1Char('"')) {
                quoted = !quoted;
                started = true;
            } else if (c == QLatin1Char('\\') && quoted && i + 1 < line.size()) {
                word += line.at(++i);
            } else if (c == QLatin1Char(' ') && !quoted) {
                if (started)
                    words.append(word);
                word.clear();
                started = false;
            } else {
                word += c;
                started = true;
            }
        }
        if (started)
            words.append(word);
    }
    return words;
}

class ThirdPass : public InstalledRun
{
protected:
    // The desktop entry of that name the installers wrote.
    QString Entry(const QString& name)
    {
        QDirIterator entries(m_screen.Home() + QStringLiteral("/.local/share/applications"), {name}, QDir::Files,
                             QDirIterator::Subdirectories);
        return entries.hasNext() ? entries.next() : QString();
    }

    // Removes the installation in the folder with its installed installer,
    // as its menu's entry does: the texts of the box that ends it.
    QString Remove(const QString& target)
    {
        if (!StartInstalled(target + QStringLiteral("/lib/MxSetup"), {target + QLatin1Char('/'), QStringLiteral("Uninstall")}))
            return QStringLiteral("not started");
        const auto question = m_screen.WaitForWindow(Showing(QStringLiteral("Vuoi rimuovere l'installazione di ")), kLimitMs);
        if (!question || !m_screen.Click(*question, QStringLiteral("button"), QStringLiteral("Sì")))
            return QStringLiteral("no question: ") + m_screen.Keep(QStringLiteral("rimozione"));
        const auto removed = m_screen.WaitForWindow(Showing(QStringLiteral("è stata rimossa")), kLimitMs);
        if (!removed)
            return QStringLiteral("no end: ") + m_screen.Keep(QStringLiteral("rimossa"));
        const QString texts = removed->Texts().join(QLatin1Char('|'));
        m_screen.Click(*removed, QStringLiteral("button"), QStringLiteral("OK"));
        m_screen.WaitForEnd(kLimitMs);
        return texts;
    }
};

// The suite: its menu's "Guida di Orvanto" opens the help's contents in the
// suite's own window, with no program for pages on the desktop. The
// authoring program, once run, made its (empty) favourites in "Pulsanti":
// the removal takes them, and every file it leaves it names.
TEST_F(ThirdPass, TheInstalledSuitesHelpEntriesShowItsHelpAndItsRemovalNamesWhatItKeeps)
{
    m_screen.HideTheMachinesPrograms();
    QString target;
    ASSERT_NO_FATAL_FAILURE(target = InstallSuite());

    const QString entry = Entry(QStringLiteral("Guida di Orvanto.desktop"));
    ASSERT_FALSE(entry.isEmpty());
    const QStringList command = ExecOf(entry);
    ASSERT_FALSE(command.isEmpty()) << ReadAll(entry).toStdString();
    ASSERT_TRUE(StartInstalled(command.first(), command.mid(1))) << ReadAll(entry).toStdString();
    const auto help = m_screen.WaitForWindow(
        [](const TracedWindow& w) { return w.title.startsWith(QStringLiteral("Guida di ")) && !w.modal; }, kLimitMs);
    ASSERT_TRUE(help) << m_screen.Output().toStdString() << m_screen.Keep(QStringLiteral("guida")).toStdString();
    EXPECT_TRUE(help->Shows(QStringLiteral("Orvanto crea documenti ipermediali")))
        << help->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(MappedFromTheBuild(), QStringList());
    m_screen.Process().kill();
    m_screen.WaitForEnd();

    // The authoring program run once: its favourites are made.
    ASSERT_TRUE(StartInstalled(target + QStringLiteral("/Orvanto")));
    const QString favourites = target + QStringLiteral("/Pulsanti/btnfav.ubs");
    ASSERT_TRUE(m_screen.WaitForWindow(
        [&](const TracedWindow& w) { return w.className == QLatin1String("editor::frmMain") && QFileInfo::exists(favourites); },
        kLimitMs))
        << m_screen.Output().toStdString();
    m_screen.Process().kill();
    m_screen.WaitForEnd();

    const QString texts = Remove(target);
    EXPECT_TRUE(texts.contains(QStringLiteral("è stata rimossa"))) << texts.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/Pulsanti"))) << texts.toStdString();
    QDirIterator left(target, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (left.hasNext()) {
        const QString file = left.next();
        EXPECT_TRUE(texts.contains(file)) << file.toStdString() << " is left unnamed: " << texts.toStdString();
    }
}

// A package with a font, installed by the administrator into a fresh
// settings folder: the font's cache lies in the user's cache folder, none
// in the system's; the removal leaves neither the settings folder nor a
// cache of the font's folder.
TEST_F(ThirdPass, APackagesFontsAreCachedForTheUserAndItsRemovalLeavesNoEmptySettingsFolder)
{
    QString cd;
    ASSERT_NO_FATAL_FAILURE(cd = MakeDemoCdPackage());
    // The settings folder as a user's desktop has it: made on first need.
    m_screen.Environment().remove(QStringLiteral("BREVANO_WINDIR"));
    const QString settings = m_screen.Home() + QStringLiteral("/.config/brevano");
    ASSERT_FALSE(QFileInfo::exists(settings));

    ASSERT_NO_FATAL_FAILURE(Install(cd + QStringLiteral("/Setup/Setup.exe"), QString()));
    const QString target = m_screen.Home() + QStringLiteral("/Corso");
    ASSERT_TRUE(QFileInfo(target + QStringLiteral("/OrvPlayer")).isExecutable());
    EXPECT_TRUE(QFileInfo(settings).isDir());
    const QString home = m_screen.Home();
    EXPECT_EQ(FilesNaming(kSystemFontCaches, home), QStringList());
    EXPECT_NE(FilesNaming(home + QStringLiteral("/.cache/fontconfig"), home), QStringList());

    const QString texts = Remove(target);
    EXPECT_EQ(texts.toStdString(), "L'installazione di \"Corso di prova\" è stata rimossa.|OK");
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(settings)) << QDir(settings).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(FilesNaming(kSystemFontCaches, home), QStringList());
}

} // namespace
