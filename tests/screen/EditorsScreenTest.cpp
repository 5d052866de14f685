// The slide editor and the text editor from build/bin as a new user meets
// them: a fresh settings folder and home on a screen with a window manager.
#include "tests/support/ProgramScreen.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

using testsupport::ProgramScreen;
using testsupport::TracedWindow;

// The suite's name of a host path: drive C: is the file system's root.
QString DriveForm(const QString& host)
{
    return QStringLiteral("C:") + QString(host).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// The file dialog, once it shows with its file box.
std::optional<TracedWindow> FileDialog(ProgramScreen& screen)
{
    return screen.WaitForWindow([](const TracedWindow& w) {
        return w.modal && w.Named(QStringLiteral("txtFileName")) && w.Named(QStringLiteral("CmbOK"));
    });
}

struct PathRow
{
    const char* row;
    QString program;
    QString file;    // the demonstration's file the row works on
    bool driveForm;  // typed as C:\...
    bool afterFolder; // typed after the folder the box shows
};

const PathRow kProgramsAndForms[] = {
    {"slides", QStringLiteral("show"), QStringLiteral("nodo1.ply"), false, false},
    {"slides, drive form", QStringLiteral("show"), QStringLiteral("nodo1.ply"), true, false},
    {"slides, after the folder", QStringLiteral("show"), QStringLiteral("nodo1.ply"), false, true},
    {"texts, drive form after the folder", QStringLiteral("text"), QStringLiteral("testo.atx"), true, true},
    {"texts", QStringLiteral("text"), QStringLiteral("testo.atx"), false, false},
};

// Copies a file of the demonstration into the folder, a slide with its
// picture; the copy's path.
QString CopyDemoFile(const QString& folder, const QString& name)
{
    if (name.endsWith(QLatin1String(".ply")))
        QFile::copy(QStringLiteral(BREVANO_DEMO_DIR "/") + QString(name).replace(QStringLiteral(".ply"), QStringLiteral(".png")),
                    folder + QLatin1Char('/') + QString(name).replace(QStringLiteral(".ply"), QStringLiteral(".png")));
    const QString copy = folder + QLatin1Char('/') + name;
    return QFile::copy(QStringLiteral(BREVANO_DEMO_DIR "/") + name, copy) ? copy : QString();
}

// Types the path into the file dialog's box as the row says and confirms it.
void TypePath(ProgramScreen& screen, const PathRow& row, const QString& host)
{
    ASSERT_TRUE(FileDialog(screen)) << screen.Keep(QStringLiteral("dialogo")).toStdString();
    if (row.afterFolder) {
        ASSERT_TRUE(screen.Key(QStringLiteral("End")));
    }
    ASSERT_TRUE(screen.Type(row.driveForm ? DriveForm(host) : host));
    ASSERT_TRUE(screen.Key(QStringLiteral("Return")));
}

} // namespace

// The Open dialog of each editor takes a
// whole path typed into its file box, in the system's form and in the drive
// form, also typed after the folder the box shows, and opens that file.
TEST(EditorsScreen, TheOpenDialogTakesAWholeTypedPath)
{
    for (const PathRow& row : kProgramsAndForms) {
        SCOPED_TRACE(row.row);
        ProgramScreen screen;
        if (!screen.Available())
            GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
        const QString host = CopyDemoFile(screen.Folder(QStringLiteral("documenti")), row.file);
        ASSERT_FALSE(host.isEmpty());
        ASSERT_TRUE(screen.Start(row.program));
        const auto start = screen.WaitForWindow([](const TracedWindow& w) {
            return w.name == QLatin1String("frmStart") && w.Framed();
        });
        ASSERT_TRUE(start) << screen.Output().toStdString();
        ASSERT_TRUE(screen.Click(*start, QStringLiteral("button"), QStringLiteral("Annulla")));
        ASSERT_TRUE(screen.WaitForNoWindow([&](const TracedWindow& w) { return w.id == start->id; }));
        ASSERT_TRUE(screen.ChooseMenuItem(QStringLiteral("f"), QStringLiteral("&Apri...")))
            << screen.Keep(QStringLiteral("menu")).toStdString();
        TypePath(screen, row, host);
        EXPECT_TRUE(screen.WaitForWindow([&](const TracedWindow& w) { return w.title.contains(host) && w.active; }))
            << screen.Keep(QStringLiteral("aperto")).toStdString();
    }
}

// "Salva con nome" of the text editor and "Salva come" of the slide editor
// write the document where the whole typed path says.
TEST(EditorsScreen, TheSaveDialogTakesAWholeTypedPath)
{
    const PathRow rows[] = {
        {"slides", QStringLiteral("show"), QStringLiteral("nodo1.ply"), false, true},
        {"texts", QStringLiteral("text"), QStringLiteral("testo.atx"), true, true},
    };
    for (const PathRow& row : rows) {
        SCOPED_TRACE(row.row);
        ProgramScreen screen;
        if (!screen.Available())
            GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
        const QString source = CopyDemoFile(screen.Folder(QStringLiteral("documenti")), row.file);
        ASSERT_FALSE(source.isEmpty());
        const QString target = screen.Folder(QStringLiteral("altrove")) + QStringLiteral("/copia.")
            + row.file.section(QLatin1Char('.'), -1);
        ASSERT_TRUE(screen.Start(row.program, {source}));
        ASSERT_TRUE(screen.WaitForWindow([&](const TracedWindow& w) { return w.title.contains(source) && w.active; }))
            << screen.Keep(QStringLiteral("documento")).toStdString() << screen.Output().toStdString();
        ASSERT_TRUE(screen.ChooseMenuItem(QStringLiteral("f"), row.program == QLatin1String("show")
                                                                   ? QStringLiteral("Sal&va come...")
                                                                   : QStringLiteral("Sal&va con nome...")))
            << screen.Keep(QStringLiteral("menu")).toStdString();
        TypePath(screen, row, target);
        EXPECT_FALSE(testsupport::WaitForFile(target).isEmpty()) << screen.Keep(QStringLiteral("salvato")).toStdString();
        EXPECT_TRUE(screen.WaitForWindow([&](const TracedWindow& w) { return w.title.contains(target); }))
            << screen.Keep(QStringLiteral("titolo")).toStdString();
    }
}
