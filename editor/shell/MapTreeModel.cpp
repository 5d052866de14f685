/*
 * Serves a tree to Qt's item views out of one flat list, in which an entry's number is its place.
 * That number travels in each QModelIndex as its internal id; EntryOf and IndexOf convert between
 * the two, and index, parent, rowCount and data rely on them. Entries are only appended or all
 * dropped together, so a number and its row hold until Clear.
 */
#include "editor/shell/MapTreeModel.h"

namespace editor {

MapTreeModel::MapTreeModel(QObject* parent) : QAbstractItemModel(parent)
{
}

int MapTreeModel::Add(int parent, const QString& key, const QString& text, int picture, const QString& tag)
{
    std::vector<int>& siblings = parent == kNone ? m_roots : m_entries[size_t(parent)].children;
    const int row = int(siblings.size());
    // Qt must be told of the insertion before the lists change. For kNone, IndexOf gives the
    // invalid index, which stands for the root.
    beginInsertRows(IndexOf(parent), row, row);
    const int entry = int(m_entries.size());
    m_entries.push_back(Entry{parent, row, {}, key, text, picture, tag});
    // The reference may have moved with the list.
    (parent == kNone ? m_roots : m_entries[size_t(parent)].children).push_back(entry);
    // When a key comes twice, insert replaces the number, so FindKey gives the later entry.
    if (!key.isEmpty())
        m_keys.insert(key, entry);
    endInsertRows();
    return entry;
}

void MapTreeModel::Clear()
{
    beginResetModel();
    m_entries.clear();
    m_roots.clear();
    m_keys.clear();
    endResetModel();
}

std::vector<int> MapTreeModel::InTreeOrder() const
{
    std::vector<int> order;
    order.reserve(m_entries.size());
    for (int root : m_roots) {
        const std::vector<int> below = Subtree(root);
        order.insert(order.end(), below.begin(), below.end());
    }
    return order;
}

std::vector<int> MapTreeModel::Subtree(int entry) const
{
    std::vector<int> order;
    std::vector<int> pending{entry};
    while (!pending.empty()) {
        const int next = pending.back();
        pending.pop_back();
        order.push_back(next);
        const std::vector<int>& children = m_entries[size_t(next)].children;
        // Children go on the stack in reverse, so that the first is popped next. If 0 has children
        // 1 and 2, and 1 has child 3, the order is 0, 1, 3, 2.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return order;
}

QModelIndex MapTreeModel::IndexOf(int entry) const
{
    if (entry < 0 || entry >= Count())
        return {};
    return createIndex(m_entries[size_t(entry)].row, 0, quintptr(entry));
}

int MapTreeModel::EntryOf(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this ? int(index.internalId()) : kNone;
}

QModelIndex MapTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const int owner = EntryOf(parent);
    const std::vector<int>& siblings = owner == kNone ? m_roots : m_entries[size_t(owner)].children;
    if (row >= int(siblings.size()))
        return {};
    return createIndex(row, 0, quintptr(siblings[size_t(row)]));
}

QModelIndex MapTreeModel::parent(const QModelIndex& child) const
{
    const int entry = EntryOf(child);
    return entry == kNone ? QModelIndex() : IndexOf(m_entries[size_t(entry)].parent);
}

int MapTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const int owner = EntryOf(parent);
    return int(owner == kNone ? m_roots.size() : m_entries[size_t(owner)].children.size());
}

int MapTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant MapTreeModel::data(const QModelIndex& index, int role) const
{
    const int entry = EntryOf(index);
    if (entry == kNone)
        return {};
    const Entry& item = m_entries[size_t(entry)];
    if (role == Qt::DisplayRole)
        return item.text;
    // Pictures count from 1, so picture 1 is m_pictures[0]; 0 or a number past the list gives no
    // icon.
    if (role == Qt::DecorationRole && item.picture >= 1 && item.picture <= int(m_pictures.size()))
        return m_pictures[size_t(item.picture - 1)];
    return {};
}

} // namespace editor
