#pragma once

#include "runtime/Navigator.h"
#include "runtime/NodeChange.h"

#include "common/Notices.h"

#include <QString>
#include <QtGlobal>
#include <memory>

namespace common {
class EditorServices;
} // namespace common

namespace model {
class classMxNode;
class classOvdDocument;
} // namespace model

namespace runtime {

class PathPlayer;
class PlayerWindow;
class Questionnaire;
class classWalkTrail;

// What the navigator works with, given when the runtime starts.
struct NavigatorParts
{
    // Takes the node left off the stage and shows the node entered.
    std::shared_ptr<NodeStage> stage;
    // Told of each change, in their order (StandardNodeListeners).
    NodeListeners listeners;
    // Asks to save the text and OLE windows and the document before they
    // are left, and opens the document of a trail entry or a path's node.
    std::shared_ptr<common::EditorServices> editor;
    // May keep the reader on a node of the questionnaire.
    std::shared_ptr<Questionnaire> questionnaire;
    // The path player: records the route, and its delay arms the idle timer.
    std::shared_ptr<PathPlayer> router;
    // Its idle timer plays the path again when the reader does nothing.
    std::shared_ptr<PlayerWindow> playerWindow;
    // Where JumpToNode and going back tell a refusal (and beep when there is
    // nowhere to go back to), and the walk trail its warning: the program's
    // message boxes unless a test puts another.
    std::shared_ptr<common::NoticePresenter> notices = common::MessageBoxes();
};

// What a jump came to, as a value: done, or refused. A refusal the reader is
// told of carries the notice (its box's text, icon and title); one that
// follows a question the reader cancelled (a save, the password) carries an
// empty one.
struct JumpResult
{
    bool done = true;
    common::Notice notice;

    static JumpResult Refused(common::Notice notice = {}) { return JumpResult{false, std::move(notice)}; }
};

// The navigator of the running program: it knows which node of the document
// is shown and moves the presentation from node to node. Every change of
// node (links, navigator bars, the find-node dialog, the document map, a
// playing path, opening a document) goes through JumpToNode. It keeps the
// walk trail that going back uses, feeds the path recorder while a path is
// recorded and carries out the node changes a playing path asks for.
//
// The navigator decides whether the reader may change node and keeps the
// node, the trail and the route; the stage and the listeners of its parts
// carry the change out (NodeChange.h gives the order of the steps).
//
// Ovd is the program's one document object (opening another document
// reloads the same object); AutoRouter the program's path player.
class classNavigator : public Navigator
{
public:
    explicit classNavigator(NavigatorParts parts);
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
    // leaves the node shown and the trail as they were. Jump shows no box
    // of its own (it still asks its questions) and returns what came of it;
    // JumpToNode tells that to the parts' presenter.
    JumpResult Jump(qint16 iNode, bool bStoreNode, bool bChangeNode);
    void JumpToNode(qint16 iNode, bool bStoreNode, bool bChangeNode) override;
    void BackToPrevNode() override;
    void BackToPrevSection() override;
    void ClearTrail() override;
    void AutoRouter_ChangeNode(const QString& sDocFile, qint16 iNode) override;

    // The walk trail, created on first use.
    classWalkTrail& Trail();

    // Hands node changes to another stage from now on; the one it had comes
    // back (a stage that records the changes passes them on to it).
    std::shared_ptr<NodeStage> setStage(std::shared_ptr<NodeStage> stage);
    // Adds a listener after the others.
    void AddListener(std::shared_ptr<NodeListener> listener);
    // Tells refusals to another presenter from now on.
    void setNotices(std::shared_ptr<common::NoticePresenter> notices) { m_parts.notices = std::move(notices); }

private:
    // The node of the document, null for a number outside its slots.
    std::shared_ptr<model::classMxNode> NodeOf(int number) const;
    // Asks the node's password in play mode; refused when the reader may
    // not enter.
    JumpResult PasswordGiven(const model::classMxNode& node) const;
    void ArmIdleTimer();
    // The text and OLE windows' save questions, both always asked; False
    // when the user cancelled either.
    bool WindowsSaved() const;

    NavigatorParts m_parts;
    qint16 m_CurrNode = 1;
    std::unique_ptr<classWalkTrail> m_trail;
};

} // namespace runtime
