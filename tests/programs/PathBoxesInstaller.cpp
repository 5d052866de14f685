#include "tests/programs/PathBoxes.h"

#include "installer/SetupRun.h"
#include "installer/frmPath.h"
#include "tests/support/ScopedProgram.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace pathboxes {

QString InstallerDestination(const QString& typed)
{
    common::AppContext::Variant variant;
    variant.programName = QStringLiteral("MxSetup");
    variant.iniSection = QStringLiteral("MxSetup");
    variant.dialogsEnabled = false;
    testsupport::ScopedProgram program(variant);
    installer::ScopedSetupRun run;
    // "La cartella ... specificata è già esistente": the user goes on.
    program.prompts().AnswerMessage(platform::MsgResult::Ok);
    QPointer<installer::frmPath> dialog = new installer::frmPath;
    dialog->show();
    dialog->txtDestPath->clear();
    QTest::keyClicks(dialog->txtDestPath, typed);
    dialog->CmdOK->click();
    delete dialog.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return run->TargetPath;
}

} // namespace pathboxes
