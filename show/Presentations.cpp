/*
 * Turns a request to create or open a presentation into one shared message and a false result,
 * touching no state of the program.
 */
#include "show/Presentations.h"

#include "platform/ui/Prompt.h"

namespace show {

void NullPresentations::NotAvailable()
{
    platform::MsgBox(QStringLiteral("Le presentazioni non sono disponibili in questa versione del programma."),
                     platform::MsgIcon::Exclamation);
}

bool NullPresentations::New(const QString&, int, int)
{
    NotAvailable();
    return false;
}

bool NullPresentations::Open(const QString&)
{
    NotAvailable();
    return false;
}

} // namespace show
