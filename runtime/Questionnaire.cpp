#include "runtime/Questionnaire.h"

#include "platform/ui/Prompt.h"

namespace runtime {

QString NullQuestionnaire::UnavailableText()
{
    return QStringLiteral("Il questionario non è disponibile in questo programma.");
}

model::MxLinks NullQuestionnaire::GetVerifyColl(const model::MxLinks&, bool, const QString&, qint16)
{
    platform::MsgBox(UnavailableText(), platform::MsgIcon::Information);
    return nullptr;
}

void NullQuestionnaire::PrintReport()
{
    platform::MsgBox(UnavailableText(), platform::MsgIcon::Information);
}

void NullQuestionnaire::SaveReport(const QString&)
{
    platform::MsgBox(UnavailableText(), platform::MsgIcon::Information);
}

void NullQuestionnaire::ShowReport(qint16)
{
    platform::MsgBox(UnavailableText(), platform::MsgIcon::Information);
}

} // namespace runtime
