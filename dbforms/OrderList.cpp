/*
 * Keeps the order's items in a vector and serves them as a Qt table, one row to an item and one
 * column to a Column value. Append, Remove, setQuantity and Clear wrap their change of the vector
 * in the model's notifications, so that attached views follow. Amounts are not stored: Amount
 * works them out from the price text and the quantity whenever a cell, Ordered or Total needs one.
 */
#include "dbforms/OrderList.h"

#include "platform/core/Numbers.h"


namespace dbforms {

OrderList::OrderList(QObject* parent) : QAbstractTableModel(parent) {}

int OrderList::Find(const QString& code, const QString& company) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].code == code && m_items[i].company == company)
            return int(i);
    }
    return -1;
}

void OrderList::Append(const Item& item)
{
    // The new row's index is the count before the push: with 3 items, row 3 is announced.
    beginInsertRows(QModelIndex(), Count(), Count());
    m_items.push_back(item);
    endInsertRows();
}

void OrderList::Remove(int index)
{
    if (index < 0 || index >= Count())
        return;
    beginRemoveRows(QModelIndex(), index, index);
    m_items.erase(m_items.begin() + index);
    endRemoveRows();
}

void OrderList::setQuantity(int index, int quantity)
{
    if (index < 0 || index >= Count())
        return;
    m_items[size_t(index)].quantity = quantity;
    // The amount follows from the quantity, so both cells are announced; the range relies on
    // Quantita and Importo being neighbours in Column.
    emit dataChanged(this->index(index, Quantita), this->index(index, Importo));
}

void OrderList::Clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

Lire OrderList::UnitPrice(const QString& price)
{
    return AmountOf(platform::Val(price));
}

Lire OrderList::Amount(const Item& item)
{
    return Product(UnitPrice(item.price), item.quantity);
}

bool OrderList::Ordered(const Item& item)
{
    // This tests whether there is an amount, not whether it is above 0. A price of 0.4 rounds to
    // 0, so 3 pieces give the amount 0 and the item is not ordered.
    if (const Lire amount = Amount(item))
        return *amount > 0;
    return item.quantity > 0 && platform::Val(item.price) > 0;
}

Lire OrderList::Total() const
{
    Lire total = 0;
    // Once the total is none, Sum keeps it none for the remaining items.
    for (const Item& item : m_items)
        total = Sum(total, Amount(item));
    return total;
}

int OrderList::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and the cells of a table have no rows beneath them.
    return parent.isValid() ? 0 : Count();
}

int OrderList::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString OrderList::Text(int index, Column column) const
{
    const Item& item = At(index);
    switch (column) {
    case Codice:
        return item.code;
    case Descrizione:
        return item.description;
    case Prezzo:
        return item.price;
    case Quantita:
        return item.quantity == 0 ? QString() : QString::number(item.quantity);
    case Importo: {
        const Lire amount = Amount(item);
        return amount ? QString::number(*amount) : FormatAmount(amount, QString());
    }
    case ColumnCount:
        break;
    }
    return QString();
}

QVariant OrderList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    if (role == Qt::DisplayRole)
        return Text(index.row(), Column(index.column()));
    if (role == Qt::TextAlignmentRole && index.column() >= Prezzo)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant OrderList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const kTitles[] = {"Codice", "Descrizione", "Prezzo", "Quantità", "Importo"};
    // The titles stand in the order of Column, and are read as UTF-8 for the accent in "Quantità".
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(kTitles[section]) : QVariant();
}

} // namespace dbforms
