/*
 * Answers each order dialog with the same information notice and opens nothing, so that a caller
 * can ask for orders without first testing whether the program has a catalogue.
 */
#include "runtime/ProductOrder.h"

namespace runtime {

QString NullProductOrder::UnavailableText()
{
    return QStringLiteral("Gli ordini non sono disponibili in questo programma.");
}

common::Notice NullProductOrder::Unavailable()
{
    return {UnavailableText(), platform::MsgIcon::Information};
}

common::Notice NullProductOrder::ShowOrderDialog(bool, bool)
{
    return Unavailable();
}

common::Notice NullProductOrder::ShowPrintDialog()
{
    return Unavailable();
}

common::Notice NullProductOrder::ShowProductDialog(const QString&, const QString&, const QString&)
{
    return Unavailable();
}

} // namespace runtime
