#pragma once

#include "runtime/ProductOrder.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace dbforms {

// The product catalogue and the order of a document that works as a
// catalogue. The catalogue lives in two text files (Windows-1252, fields
// separated by ";") in the document's folder: "Aziende.txt", one line per
// company (code, name, two address lines, a further address item, bank,
// account number, branch code, bank code), and the product file of the
// current language "Prodotti[ITA].txt" (the tag replaced by the language's),
// one line per product (company code, product code, sub-code, description,
// unit price in lire).
//
// The order dialogs are not available yet.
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

    explicit classProdOrder(FolderSource folder = FolderSource());

    // (Re)reads the catalogue. A missing file is no error and leaves its
    // collection as it was; a damaged or unreadable one shows its message,
    // keeping the lines read before the failing one.
    void LoadDatabase() override;
    void ShowOrderDialog(bool modal, bool savePosition) override;
    void ShowPrintDialog() override;
    void ShowProductDialog(const QString& company, const QString& product, const QString& subCode) override;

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

private:
    QString CatalogueFolder() const;
    // Reads the file's lines into the collection, each keyed by its first
    // keyFields fields joined; raises the first failure.
    static void ReadLines(const QString& path, int keyFields, KeyedLines& into);

    FolderSource m_Folder;
    KeyedLines m_Companies;
    KeyedLines m_Products;
};

} // namespace dbforms
