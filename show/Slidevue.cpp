#include "show/Slidevue.h"

#include "show/Global.h"
#include "show/PresentationRun.h"
#include "show/ShowProgram.h"
#include "show/StartUp.h"
#include "show/frmPlayer.h"

#include "common/Utility.h"
#include "common/classFileDialog.h"
#include "model/classShwDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/startup/QtStartupPanel.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace show::Slidevue {

namespace {

// The open dialog of the slide-show program, offering presentations only.
QString AskPresentation()
{
    common::classFileDialog dialog;
    dialog.setTitle(QStringLiteral("Scegli il documento da aprire"));
    dialog.AddFileType(QStringLiteral("Presentazione Show (*.shw)|*.shw|"));
    dialog.setPreviewControlType(0);
    dialog.setCollectFileEnabled(false);
    dialog.setCollectFile(false);
    dialog.setFileName(QString());
    dialog.ShowDialog(0);
    return dialog.Modified() ? dialog.FileName() : QString();
}

bool CanRead(const QString& path)
{
    QFile file(platform::HostPath(path));
    return file.open(QIODevice::ReadOnly);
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
    return variant;
}

common::AppContext& StartProgram()
{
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
    if (!file.isEmpty() && !Global::IsDrivePath(file))
        file = platform::SuitePath(QFileInfo(QDir::current(), file).absoluteFilePath());
    if (file.isEmpty()) {
        platform::SetScreenPointer(platform::MousePointer::Default);
        file = AskPresentation();
        if (file.isEmpty())
            return kPlayed;
    }
    const int result = [&] {
        if (common::Utility::GetExtension(file).toLower() != QLatin1String("shw")) {
            Warn(QStringLiteral("Il file ") + file
                 + QStringLiteral(" non è riconosciuto come una diapositiva o presentazione"));
            return kNotPlayed;
        }
        if (!CanRead(file)) {
            Warn(QStringLiteral("Non è possibile trovare il file ") + file + QLatin1Char('.'));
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
