// Two programs of the suite on one file, each on a screen of its own, as two
// users (or one user twice) would have them: the second is told who has the
// file open, and at "Sì" opens it read-only, so that neither save drops what
// the other did.
#include "tests/support/ProgramScreen.h"

#include "common/AppContext.h"
#include "common/ProgramServices.h"
#include "dbforms/DbForms.h"
#include "dbforms/classDataBase.h"
#include "dbforms/classFrxDocument.h"
#include "model/ModelServices.h"
#include "model/classMxObjBackg.h"
#include "platform/core/HostPaths.h"
#include "tests/support/ScopedModelProgram.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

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
    if (!database.Start(form))
        return false;
    form->Save(false);
    database.Finish();
    return QFile::exists(hostFile);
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

// Two authoring programs on the one button library of an installation: the
// second is told, and its library is read-only, nothing to add or delete.
TEST(TwoWriters, TheSecondAuthoringProgramSeesTheButtonLibraryReadOnly)
{
    ProgramScreen first;
    ProgramScreen second;
    if (!first.Available() || !second.Available())
        GTEST_SKIP() << "no virtual screen: " << first.Why().toStdString();
    // One installation for both, its library copied from the build's.
    const QString install = first.Folder(QStringLiteral("installazione"));
    ASSERT_TRUE(QDir().mkpath(install + QStringLiteral("/Pulsanti")));
    for (const char* name : {"btnlib.ubl", "btnlib.fol", "btnlib.fil"})
        QFile::copy(QStringLiteral(BREVANO_BIN_DIR "/../Pulsanti/") + QLatin1String(name),
                    install + QStringLiteral("/Pulsanti/") + QLatin1String(name));
    ASSERT_TRUE(QFile::exists(install + QStringLiteral("/Pulsanti/btnlib.ubl")));
    const QByteArray before = [&] {
        QFile in(install + QStringLiteral("/Pulsanti/btnlib.ubl"));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();

    const auto openLibrary = [&](ProgramScreen& screen, const QString& name) -> std::optional<TracedWindow> {
        QFile ini(screen.WinDir() + QStringLiteral("/brevano.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            return std::nullopt;
        ini.write("[Brevano]\r\nInstallPath=" + platform::SuitePath(install).toUtf8() + "\r\n");
        ini.close();
        const QString folder = screen.Folder(name);
        if (!MakeDemo(folder) || !screen.Start(QStringLiteral("Orvanto"), {folder + QStringLiteral("/demo.ovd")}))
            return std::nullopt;
        if (!screen.WaitForWindow(testsupport::Titled(QStringLiteral("demo.ovd"))))
            return std::nullopt;
        if (!screen.ChooseMenuItem(QStringLiteral("v"), QStringLiteral("Pulsanti preferiti")))
            return std::nullopt;
        const auto palette = screen.WaitForWindow(
            [](const TracedWindow& w) { return w.Find(QStringLiteral("button"), QStringLiteral("Altri...")); });
        if (!palette || !screen.Click(*palette, QStringLiteral("button"), QStringLiteral("Altri...")))
            return std::nullopt;
        return palette;
    };

    ASSERT_TRUE(openLibrary(first, QStringLiteral("uno"))) << first.Keep(QStringLiteral("uno")).toStdString();
    const auto library = [](const TracedWindow& w) { return w.title == QLatin1String("Libreria di pulsanti"); };
    const auto shown = first.WaitForWindow(library);
    ASSERT_TRUE(shown) << first.Keep(QStringLiteral("libreria")).toStdString();
    const TracedItem* remove = shown->Find(QStringLiteral("button"), QStringLiteral("Elimina dalla libreria"));
    ASSERT_TRUE(remove);
    EXPECT_TRUE(remove->enabled);

    ASSERT_TRUE(openLibrary(second, QStringLiteral("due"))) << second.Keep(QStringLiteral("due")).toStdString();
    const auto box = MessageShowing(second, QStringLiteral(" è già aperto in Brevano Orvanto"));
    ASSERT_TRUE(box) << second.Keep(QStringLiteral("domanda")).toStdString();
    EXPECT_TRUE(box->Shows(QStringLiteral("btnlib.ubl")));
    ASSERT_TRUE(second.Click(*box, QStringLiteral("button"), QStringLiteral("Sì")));
    const auto readOnly = second.WaitForWindow(library);
    ASSERT_TRUE(readOnly) << second.Keep(QStringLiteral("libreria2")).toStdString();
    const TracedItem* none = readOnly->Find(QStringLiteral("button"), QStringLiteral("Elimina dalla libreria"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->enabled);
    // Closed, the read-only library writes nothing.
    second.Key(QStringLiteral("Escape"));
    ASSERT_TRUE(second.WaitForNoWindow(library));
    QFile after(install + QStringLiteral("/Pulsanti/btnlib.ubl"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

} // namespace
