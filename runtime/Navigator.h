#pragma once

#include <QString>
#include <QtGlobal>

namespace runtime {

// What the runtime asks of the navigator (classNavigator): the node shown and
// the jump to another. The program's navigator stands behind it
// (RuntimeServices::navigator); NullNavigator until one is installed.
class Navigator
{
public:
    virtual ~Navigator() = default;

    // The node shown, from 1.
    virtual qint16 CurrNode() const = 0;
    // Shows the node; storeNode adds it to the walk trail, changeNode marks
    // the first node shown after a document was opened.
    virtual void JumpToNode(qint16 node, bool storeNode, bool changeNode) = 0;
    // Going back along the walk trail: to the previous node, or to the nearest
    // previous node that begins a section (the player's navigator bar, the
    // links); none without a trail.
    virtual void BackToPrevNode() {}
    virtual void BackToPrevSection() {}
    // Empties the walk trail (a new document).
    virtual void ClearTrail() {}
    // A playing navigation path asks for a node of a document.
    virtual void AutoRouter_ChangeNode(const QString& docFile, qint16 node)
    {
        Q_UNUSED(docFile);
        Q_UNUSED(node);
    }
};

// Stays on node 1 and jumps nowhere.
class NullNavigator : public Navigator
{
public:
    qint16 CurrNode() const override { return 1; }
    void JumpToNode(qint16, bool, bool) override {}
};

} // namespace runtime
