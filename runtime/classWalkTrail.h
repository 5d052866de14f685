#pragma once

#include "common/Notices.h"
#include "common/classRefCntArray.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace runtime {

// The history of the nodes visited, across documents: each entry is the
// document's index in the trail's own name list and the node number, joined
// by "|" ("0|12"). The list always ends with one empty slot, which the next
// stored node fills. Going back drops the newest entry and answers the one
// before it, which stays as the new newest entry.
class classWalkTrail
{
public:
    // Entries stored before the trail starts warning that it is growing
    // too long; it never refuses a node.
    static constexpr int kWarnAfter = 10000;

    classWalkTrail();

    // Only the empty slot is left; the document names stay.
    void Clear();
    // Stores the node; past kWarnAfter entries, on the first store and every
    // fifth after, the answer is the warning that the trail is growing too
    // long, for the caller to show (empty otherwise).
    common::Notice StoreNode(const QString& sDocName, qint16 iNode);
    // The previous entry as the document's file name and the node number
    // joined by "|", going back by one. With one entry nothing is dropped
    // and that entry is answered; with none the answer is "|0".
    QString GetPrevNode();

    // The stored entries, oldest first (the empty slot not counted).
    int Count() const { return int(m_entries.size()) - 1; }
    QString Entry(int position) const { return m_entries.value(position); }

private:
    QStringList m_entries;
    common::classRefCntArray m_names;
    int m_warnings = 0;
};

} // namespace runtime
