#pragma once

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
    // Going back along the walk trail, to the node or the section shown
    // before (the player's navigator bar); none without a trail.
    virtual void BackToPrevNode() {}
    virtual void BackToPrevSection() {}
};

// Stays on node 1 and jumps nowhere.
class NullNavigator : public Navigator
{
public:
    qint16 CurrNode() const override { return 1; }
    void JumpToNode(qint16, bool, bool) override {}
};

} // namespace runtime
