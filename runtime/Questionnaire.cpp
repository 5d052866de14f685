/*
 * Builds the single information notice that the null questionnaire returns for reports and for the
 * correction key.
 */
#include "runtime/Questionnaire.h"

namespace runtime {

QString NullQuestionnaire::UnavailableText()
{
    return QStringLiteral("Il questionario non è disponibile in questo programma.");
}

common::Notice NullQuestionnaire::Unavailable()
{
    return {UnavailableText(), platform::MsgIcon::Information};
}

} // namespace runtime
