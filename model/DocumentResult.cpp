/*
 * Builds the outcomes of loading and saving documents and puts them before the user. The factories
 * and Fail fill in a result; Notices turns it into a list of boxes, and Present shows these one
 * after another through the presenter held by the model's services. With no presenter installed,
 * nothing is shown.
 */
#include "model/DocumentResult.h"

#include "model/ModelServices.h"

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

// Replaces kind, message and icon only, so remarks gathered before the failure stay and are told
// ahead of it. Returns the same object, so a caller can return the call's result directly.
DocumentResult& DocumentResult::Fail(Kind failed, const QString& text, platform::MsgIcon failedIcon)
{
    kind = failed;
    message = text;
    icon = failedIcon;
    return *this;
}

common::Notices DocumentResult::Notices() const
{
    common::Notices told;
    for (const Remark& remark : remarks)
        told.push_back({remark.text, remark.icon});
    // A failure with an empty message adds no box, and a message left on a done result is ignored.
    if (!Done() && !message.isEmpty())
        told.push_back({message, icon});
    return told;
}

void Present(const DocumentResult& result)
{
    for (const common::Notice& notice : result.Notices())
        Present(notice);
}

void Present(const common::Notice& notice)
{
    const std::shared_ptr<common::NoticePresenter>& presenter = Services().notices;
    if (presenter && !notice.Empty())
        presenter->Show(notice);
}

bool Confirm(const QString& question)
{
    // Nobody to ask: the question's No.
    const std::shared_ptr<common::NoticePresenter>& presenter = Services().notices;
    return presenter
           && presenter->Ask({question, platform::MsgIcon::Question}, platform::MsgButtons::YesNo)
                  == platform::MsgResult::Yes;
}

} // namespace model
