#include "model/DocumentResult.h"

#include "platform/core/UserPaths.h"

namespace model {

DocumentResult DocumentResult::ReadOnlyRefusal(const QString& path)
{
    return Failure(Kind::ReadOnly, QStringLiteral("Errore in scrittura per il file ") + platform::ShownPath(path)
                                       + QLatin1Char('.')
                                       + QChar(10)
                                       + QStringLiteral("Il file è di sola lettura e non può essere modificato."));
}

DocumentResult DocumentResult::InternalError(const QString& report)
{
    return Failure(Kind::Failed, QStringLiteral("Errore interno:") + QChar(10) + report);
}

DocumentResult& DocumentResult::Fail(Kind failed, const QString& text, platform::MsgIcon failedIcon)
{
    kind = failed;
    message = text;
    icon = failedIcon;
    return *this;
}

void ShowResult(const DocumentResult& result)
{
    for (const DocumentResult::Remark& remark : result.remarks)
        platform::MsgBox(remark.text, remark.icon);
    if (!result.Done() && !result.message.isEmpty())
        platform::MsgBox(result.message, result.icon);
}

} // namespace model
