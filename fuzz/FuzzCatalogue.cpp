// A catalogue: the companies, "--8<--", the products. Each product is put
// into an order at the largest quantity a window takes, as the order summary
// shows it.
#include "fuzz/FuzzSupport.h"

#include "dbforms/DbForms.h"
#include "dbforms/OrderList.h"
#include "dbforms/OrderSupport.h"
#include "dbforms/classProdOrder.h"

#include "common/Utility.h"

#include <QDate>

#include <exception>

// Loads companies and products from two parts of the input, then orders every product line and
// formats the total. The order object reads from the shared folder, so both files are written
// before LoadDatabase. Results are discarded, as only working them out matters, and exceptions end
// the run quietly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce([](model::ModelServices& services) { dbforms::Install(services); });
    const auto parts = fuzz::Parts(data, size, 2);
    const fuzz::Folder& folder = fuzz::SharedFolder();
    folder.Clear();
    folder.Write(QStringLiteral("Aziende.txt"), parts[0]);
    folder.Write(QStringLiteral("Prodotti[ITA].txt"), parts[1]);
    try {
        // The folder and a fixed date come in as callbacks, so a repeated input does not depend on
        // the day it runs.
        dbforms::classProdOrder order([&folder] { return folder.Suite(QString()); },
                                      [] { return QDate(1999, 5, 12); });
        order.LoadDatabase();
        dbforms::OrderList list;
        for (const QString& line : order.Products().Lines()) {
            const auto field = [&line](int n) { return common::Utility::GetToken(line, n, QLatin1Char(';')); };
            (void)order.GetProductDescr(field(1), field(2), field(3));
            const QString company = common::Utility::GetToken(order.GetCompany(field(1)), 2, QLatin1Char(';'));
            // The largest quantity drives the amounts and their total as high as the prices allow.
            list.Append({field(2) + field(3), field(4), field(5), dbforms::kMaxQuantity, company});
            (void)list.Text(list.Count() - 1, dbforms::OrderList::Importo);
        }
        (void)dbforms::FormatAmount(list.Total(), QStringLiteral("###,###,##0"));
    } catch (const std::exception&) {
    }
    return 0;
}
