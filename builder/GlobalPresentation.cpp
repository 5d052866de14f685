/*
 * Gathers what a presentation needs to be packed: its own file, the files of its sound track and
 * each slide found on disk. One file list and one font list are shared by the whole run, handed to
 * AnalyzeSlide for every slide found and at the end to WriteAnalysis. A presentation that cannot
 * be loaded ends the run before anything is written, while a missing slide is only reported and
 * passed over.
 */
#include "builder/Global.h"

#include "builder/BuilderProgram.h"
#include "common/Utility.h"
#include "common/classRefCntArray.h"
#include "model/classShwDocument.h"
#include "model/classSoundTrack.h"
#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/SaveFile.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Prompt.h"

namespace builder::Global {

namespace {

// A name of the presentation joined to its folder unless it names one.
QString InFolder(const QString& folder, const QString& name)
{
    // A blank name stays empty instead of becoming the bare folder with a backslash, so the caller
    // can tell an unused track entry.
    if (name.trimmed().isEmpty())
        return QString();
    // "C:\a.wav" and "\\server\a.wav" stay as they are; "suoni\a.wav" is joined to the folder.
    if (name.contains(QLatin1Char(':')) || name.startsWith(QLatin1Char('\\')))
        return name;
    return folder + QLatin1Char('\\') + name;
}

} // namespace

void AnalyzePresentation(const QString& path)
{
    // Cleared before the load can fail, so the early return leaves no list file of an earlier
    // analysis set.
    Program().setAnalysedListFile(QString());
    model::classShwDocument presentation;
    presentation.setFileName(path);
    WizardView& wizard = Program().Wizard();
    wizard.setProgressMsg(QStringLiteral("Lettura del file: ") + platform::ShownPath(path));
    if (!presentation.Load()) {
        platform::MsgBox(QStringLiteral("Non è possibile leggere il file ") + platform::ShownPath(path)
                             + QStringLiteral(". La presentazione non verrà analizzata."),
                         platform::MsgIcon::Critical);
        return;
    }
    auto fileList = std::make_shared<common::classRefCntArray>();
    auto fontList = std::make_shared<common::classRefCntArray>();
    const QString folder = presentation.Path();
    fileList->AddItem(common::Utility::StripPath(presentation.FileName()));
    if (const auto& track = presentation.SoundTrack()) {
        for (int i = 0; i < 4; ++i) {
            const QString file = InFolder(folder, track->GetFileName(i));
            if (!file.isEmpty())
                fileList->AddItem(common::Utility::MakeRelativeName(folder, file));
        }
    }

    wizard.setProgressMsg(QStringLiteral("Analisi del file: ") + common::Utility::StripPath(presentation.FileName()));
    const qint32 count = presentation.Count();
    for (qint32 item = 1; item <= count; ++item) {
        const QString slide = InFolder(folder, presentation.ItemSlideName(item));
        if (common::Utility::FileExists(slide)) {
            fileList->AddItem(common::Utility::MakeRelativeName(folder, slide));
            AnalyzeSlide(slide, folder, fileList, fontList);
        } else {
            platform::MsgBox(QStringLiteral("Non è possibile trovare la diapositiva ") + platform::ShownPath(slide) + QLatin1Char('.'),
                             platform::MsgIcon::Exclamation);
        }
        // The product is taken in 64 bits so that a large item number cannot overflow; item 2 of 3
        // gives 66. With no items the loop never runs, so nothing is divided by zero.
        wizard.setProgress(int(qint64(item) * 100 / count));
    }
    WriteAnalysis(path, fileList, fontList);
}

} // namespace builder::Global
