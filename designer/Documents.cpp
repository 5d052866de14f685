#include "designer/Documents.h"

#include "common/AppContext.h"
#include "common/FileQuestion.h"
#include "common/NewDocumentFolder.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classAppEnvirom.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/startup/StartupPanel.h"

#include <QFile>
#include <QFileInfo>

namespace designer::Documents {

namespace {

const QChar kLineFeed(10);

bool CanRead(const QString& path)
{
    QFile file(platform::HostPath(path));
    return !path.trimmed().isEmpty() && file.open(QIODevice::ReadOnly);
}

} // namespace

bool DoBackupOn()
{
    const auto settings = common::App().Get<common::classAppEnvirom>();
    return settings && settings->DoBackup();
}

QString FirstFolder()
{
    const QString current = platform::CurrentFolder();
    if (current.size() > 3 && common::Utility::FolderExists(current)
        && QFileInfo(platform::HostPath(current)).isWritable())
        return common::Utility::SetBackslash(current, false);
    return common::NewDocumentFolder();
}

bool AskNewDocument(QString& path, int& width, int& height)
{
    if (!common::Utility::AskDocumentName(QStringLiteral("Indica il nome del nuovo documento"), path, width, height))
        return false;
    const QString chosenFolder = common::Utility::GetPath(path);
    if (chosenFolder.size() > 3 && !common::Utility::FolderExists(chosenFolder)) {
        if (platform::MsgBox(QStringLiteral("Il percorso specificato non esiste.") + kLineFeed
                                 + QStringLiteral("Vuoi crearlo ?"),
                             platform::MsgIcon::Question, platform::MsgButtons::YesNo)
            != platform::MsgResult::Yes)
            return false;
        if (!common::Utility::CreatePath(chosenFolder)) {
            platform::MsgBox(QStringLiteral("Errore nella creazione del percorso"), platform::MsgIcon::Exclamation);
            return false;
        }
    }
    return true;
}

QString AskDocumentFile(const QString& title, const QStringList& types, int action, int preview,
                        const QString& proposed)
{
    return common::FileQuestion{.title = title,
                                .types = types,
                                .action = action,
                                .preview = preview,
                                .proposed = proposed,
                                .collectTicked = false}
        .Ask();
}

platform::MsgResult AskSaveChanges()
{
    return platform::MsgBox(QStringLiteral("Vuoi memorizzare i cambiamenti ?"), platform::MsgIcon::Question,
                            platform::MsgButtons::YesNoCancel);
}

bool RestoreBackup(const QString& document, const QString& backup, const std::function<void()>& confirmed)
{
    if (!CanRead(backup)) {
        platform::MsgBox(QStringLiteral("Non è possibile trovare il file di backup ") + backup + QLatin1Char('.'),
                         platform::MsgIcon::Exclamation);
        return false;
    }
    if (platform::MsgBox(QStringLiteral("Tutte le modifiche a partire dall'ultimo comando Salva verranno annullate. "
                                        "Confermi ?"),
                         platform::MsgIcon::Question, platform::MsgButtons::YesNo)
        != platform::MsgResult::Yes)
        return false;
    if (confirmed)
        confirmed();
    try {
        // Through a temporary file: the document is replaced whole or not at all.
        platform::CopyFile(backup, document);
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Errore nel recupero della copia di backup della diapositiva. Errore ")
                             + QString::number(error.number()) + QStringLiteral(" (") + error.description()
                             + QStringLiteral(")."),
                         platform::MsgIcon::Critical);
        return false;
    }
    return true;
}

void CallPanel(platform::startup::StartupPanel& panel,
               const std::function<void(platform::startup::StartupPanel&)>& call)
{
    try {
        call(panel);
    } catch (...) {
    }
}

void KeepWindowAndFinish(QWidget* main, platform::startup::StartupPanel& panel)
{
    if (main)
        if (const auto settings = common::App().Get<common::classAppEnvirom>())
            settings->SaveAppWinPosition(main);
    CallPanel(panel, [](platform::startup::StartupPanel& startup) { startup.FinishStartup(); });
}

} // namespace designer::Documents
