#include "dbforms/classProdOrder.h"

// The side of the order that the runtime's interface calls: it asks in boxes,
// and returns what the order tells for the stage to show.
namespace dbforms {

void classProdOrder::LoadDatabase()
{
    common::ShowNotice(ReadCatalogue());
}

common::Notice classProdOrder::ShowProductDialog(const QString& company, const QString& product,
                                                 const QString& subCode)
{
    return OrderProduct(company, product, subCode, common::AskInBox);
}

common::Notice classProdOrder::ShowPrintDialog()
{
    const SavedOrder saved = SaveOrder();
    common::ShowNotices(saved.failures);
    return PrintWindow(saved.files);
}

} // namespace dbforms
