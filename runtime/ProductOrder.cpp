#include "runtime/ProductOrder.h"

#include "platform/ui/Prompt.h"

namespace runtime {

QString NullProductOrder::UnavailableText()
{
    return QStringLiteral("Gli ordini non sono disponibili in questo programma.");
}

void NullProductOrder::ShowOrderDialog(bool, bool)
{
    platform::MsgBox(UnavailableText(), platform::MsgIcon::Information);
}

void NullProductOrder::ShowPrintDialog()
{
    platform::MsgBox(UnavailableText(), platform::MsgIcon::Information);
}

void NullProductOrder::ShowProductDialog(const QString&, const QString&, const QString&)
{
    platform::MsgBox(UnavailableText(), platform::MsgIcon::Information);
}

} // namespace runtime
