#pragma once

#include "runtime/Navigator.h"

#include <QString>
#include <QtGlobal>
#include <memory>

namespace model {
class classMxNode;
class classOvdDocument;
} // namespace model

namespace runtime {

class PathPlayer;
class classWalkTrail;

// The navigator of the running program: it knows which node of the document
// is shown and moves the presentation from node to node. Every change of
// node (links, navigator bars, the find-node dialog, the document map, a
// playing path, opening a document) goes through JumpToNode. It keeps the
// walk trail that going back uses, feeds the path recorder while a path is
// recorded and carries out the node changes a playing path asks for.
//
// Ovd is the program's one document object (opening another document
// reloads the same object); AutoRouter the program's path player
// (RuntimeServices::pathPlayer).
class classNavigator : public Navigator
{
public:
    classNavigator();
    ~classNavigator() override;
    classNavigator(const classNavigator&) = delete;
    classNavigator& operator=(const classNavigator&) = delete;

    // CurrNode becomes 1.
    void Initialize();
    std::shared_ptr<model::classOvdDocument> Ovd() const;
    PathPlayer& AutoRouter() const;

    qint16 CurrNode() const override { return m_CurrNode; }
    // A refused jump (no such node, a deleted node, a cancelled save, a
    // cancelled or wrong password, the questionnaire keeping the reader)
    // leaves the node shown and the trail as they were.
    void JumpToNode(qint16 iNode, bool bStoreNode, bool bChangeNode) override;
    void BackToPrevNode() override;
    void BackToPrevSection() override;
    void ClearTrail() override;
    void AutoRouter_ChangeNode(const QString& sDocFile, qint16 iNode) override;

    // The walk trail, created on first use.
    classWalkTrail& Trail();

private:
    // The node of the document, null for a number outside its slots.
    std::shared_ptr<model::classMxNode> NodeOf(int number) const;
    // Asks the node's password in play mode; False when the reader may not
    // enter.
    bool PasswordGiven(const model::classMxNode& node) const;
    void ArmIdleTimer();

    qint16 m_CurrNode = 1;
    std::unique_ptr<classWalkTrail> m_trail;
};

} // namespace runtime
