#include "dbforms/OrderList.h"

#include "platform/core/Numbers.h"

#include <cmath>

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
    emit dataChanged(this->index(index, Quantita), this->index(index, Importo));
}

void OrderList::Clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

qint64 OrderList::UnitPrice(const QString& price)
{
    // Prices far beyond any catalogue are taken as 0 rather than overflow.
    const double value = platform::Val(price);
    if (!std::isfinite(value) || std::fabs(value) > 1e15)
        return 0;
    return platform::RoundHalfEven(value);
}

qint64 OrderList::Amount(const Item& item)
{
    return UnitPrice(item.price) * item.quantity;
}

qint64 OrderList::Total() const
{
    qint64 total = 0;
    for (const Item& item : m_items)
        total += Amount(item);
    return total;
}

int OrderList::rowCount(const QModelIndex& parent) const
{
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
    case Importo:
        return QString::number(Amount(item));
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
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(kTitles[section]) : QVariant();
}

} // namespace dbforms
