/*
 * Plays one presentation as a program of its own and turns the outcome into an exit code.
 * StartProgram has to run before Main, because Main registers its ShowProgram in the context that
 * StartProgram creates. Main then settles which file is meant, from the command line or the open
 * dialog, checks it, loads it and hands a run plan to the player window. An unsuitable or
 * unreadable file is told in a message box and ends in kNotPlayed.
 */
#include "show/Slidevue.h"

#include "show/Global.h"
#include "show/PresentationRun.h"
#include "show/ShowProgram.h"
#include "show/StartUp.h"
#include "show/frmPlayer.h"

#include "common/FileQuestion.h"
#include "common/Utility.h"
#include "model/classShwDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/startup/QtStartupPanel.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"

#include <QDir>
#include <QFileInfo>

namespace show::Slidevue {

namespace {

// The open dialog of the slide-show program, offering presentations only.
QString AskPresentation()
{
    return common::FileQuestion{.title = QStringLiteral("Scegli il documento da aprire"),
                                .types = {QStringLiteral("Presentazione Show (*.shw)|*.shw|")},
                                .preview = 0,
                                .collectTicked = false}
        .Ask();
}

void Warn(const QString& text)
{
    platform::MsgBox(text, platform::MsgIcon::Exclamation);
}

} // namespace

common::AppContext::Variant ProgramVariant()
{
    common::AppContext::Variant variant = StartUp::ProgramVariant();
    variant.programName = QStringLiteral("Slidevue");
    // It plays presentations to an audience in its player window alone.
    variant.editsDocuments = false;
    variant.savesDocuments = false;
    variant.savesRecordedPaths = false;
    variant.showsMainWindow = false;
    return variant;
}

common::AppContext& StartProgram()
{
    // With Player access StartUp leaves the model's older-slide reader as it is, without the check
    // that refuses protected slides in the editor.
    return StartUp::StartProgram(StartUp::SlideAccess::Player, ProgramVariant());
}

int Main(const QString& commandLine)
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    auto program = std::make_shared<ShowProgram>(std::make_shared<platform::startup::QtStartupPanel>(), LinkNames(),
                                                 std::function<void()>(), nullptr);
    common::App().Set<ShowProgram>(program);
    StartUp::SetIdentity();

    // The whole line is one path; a suite path names its drive, anything
    // else is the host's.
    QString file = commandLine;
    // A relative name is resolved against the current folder: shows/a.shw started in /home/u
    // becomes /home/u/shows/a.shw before it is turned into a suite path.
    if (!file.isEmpty() && !Global::IsDrivePath(file))
        file = platform::SuitePath(QFileInfo(QDir::current(), file).absoluteFilePath());
    if (file.isEmpty()) {
        // The user should not face the hourglass while choosing; it is set again before playing.
        platform::SetScreenPointer(platform::MousePointer::Default);
        file = AskPresentation();
        if (file.isEmpty())
            return kPlayed;
    }
    // The checks sit in a lambda so that each of its returns still passes through the unloading of
    // the player and the pointer reset below.
    const int result = [&] {
        // The extension is compared in lower case, so A.SHW is accepted; a single slide (.ply) is
        // refused here.
        if (common::Utility::GetExtension(file).toLower() != QLatin1String("shw")) {
            Warn(QStringLiteral("Il file ") + platform::ShownPath(file)
                 + QStringLiteral(" non è riconosciuto come una diapositiva o presentazione"));
            return kNotPlayed;
        }
        if (!Global::CanRead(file)) {
            Warn(common::Utility::NotOpenedMessage(file, QStringLiteral("Non è possibile trovare il file ")
                                                             + platform::ShownPath(file) + QLatin1Char('.')));
            return kNotPlayed;
        }
        model::classShwDocument presentation;
        presentation.setFileName(file);
        if (!presentation.Load())
            return kNotPlayed;
        RunPlan plan = PlanOf(presentation);
        plan.acceptProtected = true;
        platform::SetScreenPointer(platform::MousePointer::Hourglass);
        PlayPresentation(plan);
        return kPlayed;
    }();
    frmPlayer::Unload();
    platform::SetScreenPointer(platform::MousePointer::Default);
    return result;
}

} // namespace show::Slidevue
