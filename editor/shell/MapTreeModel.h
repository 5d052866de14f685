#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QString>
#include <vector>

namespace editor {

// The entries of the document map as a tree for its view. Entries live in one
// flat list and know their parent and children by number, so a tree as deep
// as the longest chain of nodes is built, walked and dropped without
// recursion. An entry has a key ("n" and the node number, only where the
// node is listed first), a text, a picture (1 to 10) and a tag (the node
// number as text, "-1" and "-2" for the previous node and section).
class MapTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static constexpr int kNone = -1;

    struct Entry
    {
        int parent = kNone;
        int row = 0;
        std::vector<int> children;
        QString key;
        QString text;
        int picture = 0;
        QString tag;
    };

    explicit MapTreeModel(QObject* parent = nullptr);

    // The pictures by number from 1.
    void setPictures(std::vector<QIcon> pictures) { m_pictures = std::move(pictures); }

    // Appends an entry as the last child of parent (kNone: the last top-level
    // entry); gives its number.
    int Add(int parent, const QString& key, const QString& text, int picture, const QString& tag);
    void Clear();

    int Count() const { return int(m_entries.size()); }
    const Entry& At(int entry) const { return m_entries[size_t(entry)]; }
    const std::vector<int>& TopLevel() const { return m_roots; }
    // The entry with the key; kNone when there is none.
    int FindKey(const QString& key) const { return m_keys.value(key, kNone); }
    // Every entry in the tree's order: each before its children.
    std::vector<int> InTreeOrder() const;
    // The entry and every entry below it.
    std::vector<int> Subtree(int entry) const;

    QModelIndex IndexOf(int entry) const;
    int EntryOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<Entry> m_entries;
    std::vector<int> m_roots;
    QHash<QString, int> m_keys;
    std::vector<QIcon> m_pictures;
};

} // namespace editor
