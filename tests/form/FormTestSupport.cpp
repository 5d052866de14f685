/*
 * Starts the form designer inside the test process and drives it by direct calls. Start has to run
 * first, since the other helpers reach the designer through the program object it sets up. Menu
 * commands go through the main window's actions, while mouse input goes straight to the canvas
 * handlers.
 */
#include "FormTestSupport.h"

#include "dbforms/classFrxDocument.h"
#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/StartUp.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace formtest {

namespace {

// Factor from a test's coordinates to those the canvas handlers take: x = 10 is passed as 150.
constexpr int kTpp = 15;

} // namespace

FormTest::FormTest()
    : ProgramTest(QStringLiteral("Form"))
{
}

void FormTest::Start(const QString& commandLine, const QString& startChoice,
                     const std::function<void(platform::ScriptedPrompts&)>& script)
{
    form::StartUp::StartOptions options;
    options.panel = PrepareStart(
        ProgramStartedBy([]() -> common::AppContext& { return form::StartUp::StartProgram(); }), startChoice, script);
    options.end = CountEnds();
    form::StartUp::Main(commandLine, options);
}

// Throws when no main window is loaded, so Canvas and the mouse helpers fail with a message
// instead of through a null pointer.
form::frmMain& FormTest::Main() const
{
    form::frmMain* main = form::Program().MainWindow();
    if (!main)
        throw std::runtime_error("the main window is not loaded");
    return *main;
}

form::frmBuilder& FormTest::Canvas() const
{
    return *Main().Builder();
}

std::shared_ptr<dbforms::classFrxDocument> FormTest::Document() const
{
    return form::Program().Document;
}

std::shared_ptr<model::ModelObject> FormTest::Object(int position) const
{
    return form::Global::FormObjectAt(position);
}

void FormTest::FillNewDocument(QDialog& dialog, const QString& suitePath, int width, int height) const
{
    FillNewDocumentDialog(dialog, suitePath, width, height);
}

void FormTest::NewForm(const QString& name, int kind, int width, int height)
{
    QDir().mkpath(QFileInfo(Host(name)).path());
    // Any kind other than 1 opens the table form's dialog.
    WithDialog([&](QDialog& dialog) { FillNewDocument(dialog, Suite(name), width, height); },
               [&] { (kind == 1 ? Main().mnuFileNewList : Main().mnuFileNewForm)->trigger(); });
}

QString FormTest::Schema(const QString& database) const
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), Host(database), QStringLiteral(".schema")});
    // After ten seconds a marker text is returned, which then shows up in the test's comparison.
    if (!sqlite.waitForFinished(10000))
        return QStringLiteral("<sqlite3 did not answer>");
    // Line breaks and runs of blanks become single spaces, so expected schemas fit on one line.
    return QString::fromUtf8(sqlite.readAllStandardOutput()).simplified();
}

void FormTest::Press(int x, int y, int button, int shift)
{
    Canvas().Form_MouseDown(button, shift, x * kTpp, y * kTpp);
}

void FormTest::Drag(int x, int y, int button)
{
    Canvas().Form_MouseMove(button, 0, x * kTpp, y * kTpp);
}

void FormTest::Release(int x, int y, int button)
{
    Canvas().Form_MouseUp(button, 0, x * kTpp, y * kTpp);
}

} // namespace formtest
