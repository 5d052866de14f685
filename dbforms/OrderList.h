#pragma once

#include "dbforms/OrderSupport.h"

#include <QAbstractTableModel>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace dbforms {

// The items of the current order, as the order summary shows them: code
// (product code and sub-code joined), description, unit price as the
// product file gives it, quantity (empty for 0) and amount, each item
// tagged with its company's name. Amounts are the rounded unit price times
// the quantity; an amount or total beyond kMaxAmount is none, never an
// overflow.
class OrderList : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Codice, Descrizione, Prezzo, Quantita, Importo, ColumnCount };

    struct Item
    {
        QString code;
        QString description;
        QString price;
        int quantity = 0;
        QString company;
    };

    explicit OrderList(QObject* parent = nullptr);

    int Count() const { return int(m_items.size()); }
    const Item& At(int index) const { return m_items.at(size_t(index)); }
    // The item with this code of this company, -1 for none.
    int Find(const QString& code, const QString& company) const;
    void Append(const Item& item);
    void Remove(int index);
    void setQuantity(int index, int quantity);
    void Clear();

    // The unit price read as a decimal number and rounded.
    static Lire UnitPrice(const QString& price);
    static Lire Amount(const Item& item);
    // Whether the item is ordered: its amount is above 0, or beyond what can
    // be shown from a price and a quantity above 0.
    static bool Ordered(const Item& item);
    // The sum of the amounts.
    Lire Total() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The text of a cell as the list shows it.
    QString Text(int index, Column column) const;

private:
    std::vector<Item> m_items;
};

} // namespace dbforms
