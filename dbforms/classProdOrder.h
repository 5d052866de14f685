#pragma once

#include "dbforms/frmListOrder.h"

#include "common/Asker.h"
#include "common/Notices.h"
#include "runtime/ProductOrder.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

namespace dbforms {

class frmListProduct;

// The product catalogue and the order of a document that works as a
// catalogue. The catalogue lives in two text files (Windows-1252, fields
// separated by ";") in the document's folder: "Aziende.txt", one line per
// company (code, name, two address lines, a further address item, bank,
// account number, branch code, bank code), and the product file of the
// current language "Prodotti[ITA].txt" (the tag replaced by the language's),
// one line per product (company code, product code, sub-code, description,
// unit price in lire).
//
// The order itself is the list of the order summary window (frmListOrder),
// loaded hidden by its first use; unloading the window discards the order.
// The customer data last for the whole run; the order number LastOrder of
// the preferences survives it. Printing writes one order file per company
// into "Ordini" of the installation folder (the user's data folder when that
// cannot be written) and shows them in the print window.
//
// What goes wrong comes back as notices and the questions go to the asker
// the caller passes; the members the runtime's interface calls
// (ProdOrderBoxes.cpp) ask in boxes and return the message for the stage to
// show (LoadDatabase and the print's failed files show theirs).
class classProdOrder : public runtime::ProductOrder
{
public:
    // Lines under unique keys, in the order they were read. Keys are
    // compared without regard to case.
    class KeyedLines
    {
    public:
        // False when the key is taken already.
        bool Add(const QString& key, const QString& line);
        // The line under the key, "" when there is none.
        QString Item(const QString& key) const;
        const QStringList& Lines() const { return m_Lines; }
        int Count() const { return int(m_Lines.size()); }

    private:
        QStringList m_Lines;
        QHash<QString, qsizetype> m_Index;
    };

    // The folder of the catalogue, a suite path; empty: the folder of the
    // running document, or the current folder when it has none.
    using FolderSource = std::function<QString()>;
    // Today, for order files and printouts.
    using Today = std::function<QDate()>;

    explicit classProdOrder(FolderSource folder = FolderSource(), Today today = Today());
    ~classProdOrder() override;
    classProdOrder(const classProdOrder&) = delete;
    classProdOrder& operator=(const classProdOrder&) = delete;

    void HideOrder() override;
    // (Re)reads the catalogue. A missing file is no error and leaves its
    // collection as it was; a damaged or unreadable one gives its message,
    // keeping the lines read before the failing one.
    [[nodiscard]] common::Notice ReadCatalogue();
    // ReadCatalogue, its message shown.
    void LoadDatabase() override;
    // Starts a new order, asking first whether to drop an unsaved one:
    // False when the reader keeps it or cancels the customer data (the order
    // number has advanced all the same).
    bool NewOrder(const common::Asker& ask);
    // The customer dialog; True on OK, the data then taken.
    bool ShowCustomerDialog();
    // The product dialog of the company's product (of its sub-code only,
    // when given), after a new order when there is no customer yet; what the
    // reader picks goes into the order, a product already there after
    // asking. The message when there is no catalogue of products.
    [[nodiscard]] common::Notice OrderProduct(const QString& company, const QString& product,
                                              const QString& subCode, const common::Asker& ask);
    // OrderProduct, asking in boxes; its message returned.
    common::Notice ShowProductDialog(const QString& company, const QString& product, const QString& subCode) override;
    common::Notice ShowOrderDialog(bool modal, bool savePosition) override;
    // SaveOrder, its failures shown, then the print window over the files;
    // the message for an order without products returned.
    common::Notice ShowPrintDialog() override;
    // The print window over the order files (SavedOrder::files); the
    // message when there are none.
    [[nodiscard]] common::Notice PrintWindow(const QString& files);
    // The order files written and what went wrong on the way.
    struct SavedOrder
    {
        // Each file's name and its company's name, all joined by ";"; ""
        // for none.
        QString files;
        // One message per order file that could not be written.
        common::Notices failures;
    };
    // Writes one order file per company with an item of amount above 0.
    SavedOrder SaveOrder();
    QString GetProductDescr(const QString& company, const QString& product, const QString& subCode) override;

    // Company lines keyed by their code; product lines keyed by company
    // code, product code and sub-code joined.
    const KeyedLines& Companies() const { return m_Companies; }
    const KeyedLines& Products() const { return m_Products; }
    // The company's line, "" when there is none.
    QString GetCompany(const QString& code) const;
    // The product's line, "" when there is none.
    QString GetProduct(const QString& company, const QString& code, const QString& subCode) const;
    // The first company line whose name (field 2) is exactly this one.
    QString FindCompanyByName(const QString& name) const;

    // The customer, in the order of the customer data file.
    QString Ditta, Indirizzo, Citta, Provincia, Cap, Telefono, Fax, Email, PartIva, Sconto1, Sconto2, Iva,
        Pagamento;
    QStringList CustomerFields() const;
    void setCustomerFields(const QStringList& fields);
    // The current order was written to order files since it was started.
    bool OrderSaved() const { return m_OrderSaved; }

    // The order summary window, loaded hidden when needed; it holds the order.
    frmListOrder& OrderForm();
    // The window when loaded, else null.
    frmListOrder* LoadedOrderForm() const { return m_orderForm; }
    QDate Date() const { return m_Today(); }
    // The folder of the order files and the customer data.
    static QString OrderFolder();
    // The catalogue's folder, where the summary keeps its place too.
    QString CatalogueFolder() const;

private:
    // Reads the file's lines into the collection, each keyed by its first
    // keyFields fields joined; raises the first failure, a line with fewer
    // than leastFields fields among them.
    static void ReadLines(const QString& path, int keyFields, int leastFields, KeyedLines& into);
    void AddProductToList(frmListProduct& form, const QString& line) const;
    // The order file of the company, index 0 the first ("a"): its full path,
    // "" with the message when it could not be written.
    QString WriteOrderFile(const QString& company, int index, common::Notices& failures);
    void PlaceOrderForm(frmListOrder& form) const;

    FolderSource m_Folder;
    Today m_Today;
    KeyedLines m_Companies;
    KeyedLines m_Products;
    bool m_OrderSaved = false;
    QPointer<frmListOrder> m_orderForm;
};

} // namespace dbforms
