#include "dbforms/classProdOrder.h"

// The side of the order that the runtime's interface calls: it asks and
// tells in boxes what the order returns.
namespace dbforms {

void classProdOrder::LoadDatabase()
{
    common::ShowNotice(ReadCatalogue());
}

void classProdOrder::ShowProductDialog(const QString& company, const QString& product, const QString& subCode)
{
    common::ShowNotice(OrderProduct(company, product, subCode, common::AskInBox));
}

void classProdOrder::ShowPrintDialog()
{
    const SavedOrder saved = SaveOrder();
    common::ShowNotices(saved.failures);
    common::ShowNotice(PrintWindow(saved.files));
}

} // namespace dbforms
