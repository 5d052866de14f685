// Two programs of the suite on one file, each on a screen of its own, as two
// users (or one user twice) would have them: the second is told who has the
// file open, and at "Sì" opens it read-only, so that neither save drops what
// the other did; a program that changes a file another program saved since
// asks before it saves over it.
#include "tests/support/ProgramScreen.h"

#include "common/AppContext.h"
#include "common/ProgramServices.h"
#include "dbforms/DbForms.h"
#include "dbforms/classDataBase.h"
#include "dbforms/classFrxDocument.h"
#include "model/ModelServices.h"
#include "model/classMxObjBackg.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "tests/support/ScopedModelProgram.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/stat.h>

namespace {

using testsupport::ProgramScreen;
using testsupport::TracedItem;
using testsupport::TracedWindow;

std::optional<TracedWindow> MessageShowing(ProgramScreen& screen, const QString& part)
{
    return screen.WaitForWindow([part](const TracedWindow& w) { return w.modal && w.Shows(part); });
}

// The demonstration set (slides, a presentation, a text) in a folder.
bool MakeDemo(const QString& folder)
{
    QProcess make;
    make.start(QStringLiteral(BREVANO_MAKE_DEMO), {folder});
    return make.waitForFinished(120000) && make.exitCode() == 0;
}

// A table form with its database, as the form designer saves one.
bool MakeForm(const QString& hostFile)
{
    common::AppContext::Variant variant;
    variant.programName = QStringLiteral("form");
    variant.iniSection = QStringLiteral("Form");
    dbforms::Options options;
    options.createsDatabases = true;
    model::ModelServices services;
    dbforms::Install(services, options);
    testsupport::ScopedModelProgram program(variant, common::ProgramServices(), services);
    auto form = std::make_shared<dbforms::classFrxDocument>();
    form->Clear(true);
    form->setFileName(platform::SuitePath(hostFile));
    auto background = std::make_shared<model::classMxObjBackg>();
    background->setWidth(6000);
    background->setHeight(4500);
    form->AddObj(background);
    dbforms::classDataBase database;
    if (!database.Start(form, common::AskInBox))
        return false;
    form->Save(false);
    database.Finish();
    return QFile::exists(hostFile);
}

// Waits until the test holds (the event it tells of came); false when it
// never did.
bool Waited(const std::function<bool()>& test)
{
    QDeadlineTimer limit(testsupport::kEventWaitMilliseconds);
    while (!test()) {
        if (limit.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

QByteArray Read(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The file's inode: every save of the suite renames a new file over the
// name.
quint64 Inode(const QString& file)
{
    struct stat info;
    return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

// The file as another program saves it: new bytes in a file renamed over it.
bool SaveAsAnotherProgram(const QString& file, const QByteArray& bytes)
{
    QFile out(file + QStringLiteral(".altro"));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return false;
    out.close();
    return std::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(file).constData()) == 0;
}

// An installation folder of the run's own holding the build's button
// library, named in the settings of the screen's programs.
bool InstallButtonLibrary(ProgramScreen& screen, const QString& install)
{
    if (!QDir().mkpath(install + QStringLiteral("/Pulsanti")))
        return false;
    // Copied once: a second program finds the first's.
    for (const char* name : {"btnlib.ubl", "btnlib.fol", "btnlib.fil"})
        QFile::copy(QStringLiteral(BREVANO_BIN_DIR "/../Pulsanti/") + QLatin1String(name),
                    install + QStringLiteral("/Pulsanti/") + QLatin1String(name));
    QFile ini(screen.WinDir() + QStringLiteral("/brevano.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write("[Brevano]\r\nInstallPath=" + platform::SuitePath(install).toUtf8() + "\r\n");
    return QFile::exists(install + QStringLiteral("/Pulsanti/btnlib.ubl"));
}

struct WriterCase
{
    const char* name;
    const char* program;
    const char* file; // in the demonstration set, or made by the test
};

const WriterCase kWriters[] = {
    {"Slide", "show", "pres1.ply"},
    {"Presentation", "show", "presentazione.shw"},
    {"Form", "form", "clienti.frt"},
    {"Text", "text", "testo.rtf"},
};

void SecondProgramOpensReadOnly(const WriterCase& c)
{
    ProgramScreen first;
    ProgramScreen second;
    if (!first.Available() || !second.Available())
        GTEST_SKIP() << "no virtual screen: " << first.Why().toStdString();
    const QString folder = first.Folder(QStringLiteral("docs"));
    // The slide editor's files come from the demonstration set; the form
    // and the text are made here.
    if (QLatin1String(c.program) == QLatin1String("show")) {
        ASSERT_TRUE(MakeDemo(folder));
    } else {
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    const QString file = folder + QLatin1Char('/') + QLatin1String(c.file);
    if (QLatin1String(c.program) == QLatin1String("form")) {
        ASSERT_TRUE(MakeForm(file));
    }
    if (QLatin1String(c.program) == QLatin1String("text")) {
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("{\\rtf1\\ansi Un testo di prova.\\par}");
    }
    ASSERT_TRUE(QFile::exists(file));
    const QByteArray before = [&] {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();

    const QString name = QLatin1String(c.file);
    ASSERT_TRUE(first.Start(QString::fromLatin1(c.program), {file}));
    ASSERT_TRUE(first.WaitForWindow(testsupport::Titled(name))) << first.Output().toStdString();
    ASSERT_TRUE(second.Start(QString::fromLatin1(c.program), {file}));
    const auto box = MessageShowing(second, QStringLiteral(" è già aperto in Brevano "));
    ASSERT_TRUE(box) << second.Keep(QStringLiteral("secondo")).toStdString() << second.Output().toStdString();
    EXPECT_TRUE(box->Shows(QStringLiteral("Vuoi aprirlo in sola lettura?")));
    ASSERT_TRUE(second.Click(*box, QStringLiteral("button"), QStringLiteral("Sì")));
    EXPECT_TRUE(second.WaitForWindow(testsupport::Titled(name + QStringLiteral(" (sola lettura)"))))
        << second.Keep(QStringLiteral("solalettura")).toStdString() << second.Output().toStdString();
    // Nothing of it was written meanwhile.
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST(TwoWriters, TheSecondDesignerIsToldAndOpensTheFileReadOnly)
{
    for (const WriterCase& c : kWriters) {
        SCOPED_TRACE(c.name);
        SecondProgramOpensReadOnly(c);
        if (::testing::Test::IsSkipped())
            return;
    }
}

// Opens the demonstration document in the authoring program of the screen,
// with the button library of the installation, and the favourite buttons'
// palette; the palette, or nothing when it did not come.
std::optional<TracedWindow> OpenPalette(ProgramScreen& screen, const QString& install, const QString& name)
{
    if (!InstallButtonLibrary(screen, install))
        return std::nullopt;
    const QString folder = screen.Folder(name);
    if (!MakeDemo(folder) || !screen.Start(QStringLiteral("Orvanto"), {folder + QStringLiteral("/demo.ovd")}))
        return std::nullopt;
    if (!screen.WaitForWindow(testsupport::Titled(QStringLiteral("demo.ovd"))))
        return std::nullopt;
    if (!screen.ChooseMenuItem(QStringLiteral("v"), QStringLiteral("Pulsanti preferiti")))
        return std::nullopt;
    return screen.WaitForWindow(
        [](const TracedWindow& w) { return w.Find(QStringLiteral("button"), QStringLiteral("Altri...")); });
}

bool LibraryWindow(const TracedWindow& w)
{
    return w.title.startsWith(QLatin1String("Libreria di pulsanti"));
}

// Two authoring programs on the one button library of an installation: the
// second is told, and its library is read-only, nothing to add or delete,
// and says so in its caption.
TEST(TwoWriters, TheSecondAuthoringProgramSeesTheButtonLibraryReadOnly)
{
    ProgramScreen first;
    ProgramScreen second;
    if (!first.Available() || !second.Available())
        GTEST_SKIP() << "no virtual screen: " << first.Why().toStdString();
    // One installation for both, its library copied from the build's.
    const QString install = first.Folder(QStringLiteral("installazione"));
    const QString file = install + QStringLiteral("/Pulsanti/btnlib.ubl");

    const auto palette = OpenPalette(first, install, QStringLiteral("uno"));
    ASSERT_TRUE(palette) << first.Keep(QStringLiteral("uno")).toStdString();
    const QByteArray before = Read(file);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(first.Click(*palette, QStringLiteral("button"), QStringLiteral("Altri...")));
    const auto shown = first.WaitForWindow(LibraryWindow);
    ASSERT_TRUE(shown) << first.Keep(QStringLiteral("libreria")).toStdString();
    EXPECT_EQ(shown->title.toStdString(), "Libreria di pulsanti");
    const TracedItem* remove = shown->Find(QStringLiteral("button"), QStringLiteral("Elimina dalla libreria"));
    ASSERT_TRUE(remove);
    EXPECT_TRUE(remove->enabled);

    const auto otherPalette = OpenPalette(second, install, QStringLiteral("due"));
    ASSERT_TRUE(otherPalette) << second.Keep(QStringLiteral("due")).toStdString();
    ASSERT_TRUE(second.Click(*otherPalette, QStringLiteral("button"), QStringLiteral("Altri...")));
    const auto box = MessageShowing(second, QStringLiteral(" è già aperto in Brevano Orvanto"));
    ASSERT_TRUE(box) << second.Keep(QStringLiteral("domanda")).toStdString();
    EXPECT_TRUE(box->Shows(QStringLiteral("btnlib.ubl")));
    ASSERT_TRUE(second.Click(*box, QStringLiteral("button"), QStringLiteral("Sì")));
    const auto readOnly = second.WaitForWindow(LibraryWindow);
    ASSERT_TRUE(readOnly) << second.Keep(QStringLiteral("libreria2")).toStdString();
    EXPECT_EQ(readOnly->title.toStdString(), "Libreria di pulsanti (sola lettura)");
    EXPECT_FALSE(readOnly->titleCut);
    const TracedItem* none = readOnly->Find(QStringLiteral("button"), QStringLiteral("Elimina dalla libreria"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->enabled);
    // Closed, the read-only library writes nothing.
    second.Key(QStringLiteral("Escape"));
    ASSERT_TRUE(second.WaitForNoWindow(LibraryWindow));
    EXPECT_EQ(Read(file), before);
}

// One kind of file a program changes, for a save over what another program
// saved since it was opened.
struct SaveCase
{
    const char* name;
    const char* program;
    const char* file; // in the demonstration set, or made by the test
    // What the program does before each save (opening the library), after
    // which the other program saves; none when nothing.
    std::function<bool(ProgramScreen&)> begin;
    // Changes what the save needs changed and saves.
    std::function<bool(ProgramScreen&)> save;
    // What the other program saves over the file's bytes; by default they
    // with more after them.
    std::function<QByteArray(const QByteArray&)> other = {};
};

bool SaveWith(ProgramScreen& screen, const QString& change)
{
    return (change.isEmpty() || screen.Key(change)) && screen.Key(QStringLiteral("ctrl+s"));
}

// Adds a slide of the demonstration set to the presentation shown, and
// saves it.
bool ChangePresentation(ProgramScreen& screen)
{
    if (!screen.Key(QStringLiteral("ctrl+d")))
        return false;
    const auto chooser = screen.WaitForWindow([](const TracedWindow& w) { return w.modal; });
    return chooser && screen.Key(QStringLiteral("ctrl+a")) && screen.Type(QStringLiteral("pres1.ply"))
        && screen.Key(QStringLiteral("Return")) && screen.WaitForNoWindow([](const TracedWindow& w) { return w.modal; })
        && screen.Key(QStringLiteral("ctrl+s"));
}

// The question that comes before a save over a file changed elsewhere.
const QString kChangedElsewhere =
    QStringLiteral(" è stato modificato da un altro programma dopo l'apertura. Sovrascriverlo?");

void SaveOverAFileChangedElsewhere(const SaveCase& c)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString folder = screen.Folder(QStringLiteral("docs"));
    const QString program = QString::fromLatin1(c.program);
    const bool library = QLatin1String(c.name) == QLatin1String("ButtonLibrary");
    QString file = folder + QLatin1Char('/') + QLatin1String(c.file);
    std::optional<TracedWindow> palette;
    if (library) {
        // The library of an installation of the run's own.
        const QString install = screen.Folder(QStringLiteral("installazione"));
        palette = OpenPalette(screen, install, QStringLiteral("docs"));
        ASSERT_TRUE(palette) << screen.Keep(QStringLiteral("tavolozza")).toStdString();
        file = install + QStringLiteral("/Pulsanti/btnlib.ubl");
    } else {
        if (program == QLatin1String("form")) {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(MakeForm(file));
        } else if (program == QLatin1String("text")) {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(SaveAsAnotherProgram(file, "{\\rtf1\\ansi Un testo di prova.\\par}"));
        } else {
            ASSERT_TRUE(MakeDemo(folder));
        }
        ASSERT_TRUE(screen.Start(program, {file}));
        ASSERT_TRUE(screen.WaitForWindow(testsupport::Titled(QLatin1String(c.file)))) << screen.Situation().toStdString();
    }
    const QString question = QStringLiteral("Il file ") + platform::ShownPath(platform::SuitePath(file)) + kChangedElsewhere;
    const auto asked = [&](const TracedWindow& w) { return w.modal && w.Shows(kChangedElsewhere); };
    const auto begin = [&] { return !c.begin || c.begin(screen); };

    // Another program saves; our save asks, and Return answers No: the
    // other's file stays.
    ASSERT_TRUE(begin()) << screen.Keep(QStringLiteral("inizio")).toStdString();
    const auto other = [&](const QByteArray& now) { return c.other ? c.other(now) : now + "altro"; };
    const QByteArray theirs = other(Read(file));
    ASSERT_TRUE(SaveAsAnotherProgram(file, theirs));
    ASSERT_TRUE(c.save(screen));
    auto box = screen.WaitForWindow(asked);
    ASSERT_TRUE(box) << screen.Keep(QStringLiteral("domanda")).toStdString() << screen.Situation().toStdString();
    EXPECT_TRUE(box->Texts().contains(question)) << box->Texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("Return")));
    ASSERT_TRUE(screen.WaitForNoWindow(asked));
    EXPECT_EQ(Read(file), theirs);

    // Asked again, "Sì" writes ours over it.
    ASSERT_TRUE(begin());
    const QByteArray again = other(Read(file));
    ASSERT_TRUE(SaveAsAnotherProgram(file, again));
    const quint64 otherSave = Inode(file);
    ASSERT_TRUE(c.save(screen));
    box = screen.WaitForWindow(asked);
    ASSERT_TRUE(box) << screen.Keep(QStringLiteral("domanda2")).toStdString();
    ASSERT_TRUE(screen.Click(*box, QStringLiteral("button"), QStringLiteral("Sì")));
    ASSERT_TRUE(Waited([&] { return Inode(file) != otherSave; })) << screen.Keep(QStringLiteral("scritto")).toStdString();
    EXPECT_NE(Read(file), again);

    // A save over our own save asks nothing: the file is written.
    ASSERT_TRUE(screen.WaitForNoWindow(asked));
    ASSERT_TRUE(begin());
    const quint64 ourSave = Inode(file);
    ASSERT_TRUE(c.save(screen));
    EXPECT_TRUE(Waited([&] { return Inode(file) != ourSave; })) << screen.Keep(QStringLiteral("nostro")).toStdString();
    for (const TracedWindow& w : screen.Windows())
        EXPECT_FALSE(asked(w)) << w.Texts().join(QLatin1Char('|')).toStdString();
}

// Whoever saves last drops nothing of the other unasked: for every kind of
// file a program changes, a save over a file that another program saved
// since it was read asks first, No by default.
TEST(TwoWriters, ASaveOverAFileChangedElsewhereAsksFirst)
{
    const auto key = [](const char* change) {
        return [change](ProgramScreen& screen) { return SaveWith(screen, QLatin1String(change)); };
    };
    const auto openLibrary = [](ProgramScreen& screen) {
        const auto palette = screen.WaitForWindow(
            [](const TracedWindow& w) { return w.Find(QStringLiteral("button"), QStringLiteral("Altri...")); });
        return palette && screen.Click(*palette, QStringLiteral("button"), QStringLiteral("Altri..."))
            && screen.WaitForWindow(LibraryWindow);
    };
    // The library is saved as its window closes; the other program's is
    // empty, or the build's again.
    const auto closeLibrary = [](ProgramScreen& screen) { return screen.Key(QStringLiteral("Escape")); };
    const auto otherLibrary = [](const QByteArray& now) {
        const QByteArray empty(4, '\0');
        return now == empty ? Read(QStringLiteral(BREVANO_BIN_DIR "/../Pulsanti/btnlib.ubl")) : empty;
    };
    const SaveCase cases[] = {
        {"Document", "Orvanto", "demo.ovd", {}, key("")},
        {"Slide", "show", "pres1.ply", {}, key("ctrl+l")},
        {"Presentation", "show", "presentazione.shw", {}, ChangePresentation},
        {"Form", "form", "clienti.frt", {}, key("ctrl+l")},
        {"Text", "text", "testo.rtf", {}, key("x")},
        {"ButtonLibrary", "Orvanto", "btnlib.ubl", openLibrary, closeLibrary, otherLibrary},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SaveOverAFileChangedElsewhere(c);
        if (::testing::Test::IsSkipped())
            return;
    }
}

} // namespace
