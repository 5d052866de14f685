/*
 * Moves the presentation from node to node and decides whether each move is allowed. Jump makes
 * its checks first and returns a refusal before anything has changed; once they pass, the stage
 * and the listeners take turns around the updates to the route, the current node and the trail.
 * JumpToNode wraps Jump and tells its notice. Going back reads the trail, then either jumps within
 * the open document or opens another one through the editor services.
 */
#include "runtime/classNavigator.h"

#include "runtime/PathPlayer.h"
#include "runtime/PlayerWindow.h"
#include "runtime/Questionnaire.h"
#include "runtime/RuntimeServices.h"
#include "runtime/classWalkTrail.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classOvdDocument.h"

namespace runtime {

namespace {

bool PlayMode()
{
    return common::App().PlayMode();
}

common::Notice NodeDeleted()
{
    return {QStringLiteral("Il nodo richiesto è stato cancellato"), platform::MsgIcon::Exclamation};
}

// A trail entry's document and node: the node follows the last "|".
void SplitEntry(const QString& entry, QString& document, int& node)
{
    // "C:\docs\a.ovd|12" gives "C:\docs\a.ovd" and 12. An empty entry gives an empty name and node
    // 0, which the two ways of going back rely on to notice that there is nothing to return to.
    const qsizetype bar = entry.lastIndexOf(QLatin1Char('|'));
    document = entry.left(bar);
    node = entry.mid(bar + 1).toInt();
}

} // namespace

classNavigator::classNavigator(NavigatorParts parts) : m_parts(std::move(parts)) {}
classNavigator::~classNavigator() = default;

void classNavigator::Initialize()
{
    m_CurrNode = 1;
}

std::shared_ptr<model::classOvdDocument> classNavigator::Ovd() const
{
    return Document();
}

PathPlayer& classNavigator::AutoRouter() const
{
    return *m_parts.router;
}

classWalkTrail& classNavigator::Trail()
{
    if (!m_trail)
        m_trail = std::make_unique<classWalkTrail>();
    return *m_trail;
}

std::shared_ptr<NodeStage> classNavigator::setStage(std::shared_ptr<NodeStage> stage)
{
    // After the swap the parameter holds the former stage, so it can be returned without a second
    // variable.
    std::swap(stage, m_parts.stage);
    return stage;
}

void classNavigator::AddListener(std::shared_ptr<NodeListener> listener)
{
    m_parts.listeners.push_back(std::move(listener));
}

bool classNavigator::WindowsSaved() const
{
    // Both answers are stored before they are combined, because && on the calls themselves would
    // skip the OLE question once the first was cancelled.
    const bool texts = m_parts.editor->SaveTextWindows();
    const bool oles = m_parts.editor->SaveOleWindows();
    return texts && oles;
}

void classNavigator::ClearTrail()
{
    Trail().Clear();
}

std::shared_ptr<model::classMxNode> classNavigator::NodeOf(int number) const
{
    const auto document = Ovd();
    // Node numbers start at 1: with 12 nodes, 1 to 12 are accepted, while 0 and 13 give null.
    // Callers must test the result, which is also null when no document is open.
    if (!document || number < 1 || number > int(document->Nodes().size()))
        return nullptr;
    return document->Node(number);
}

JumpResult classNavigator::PasswordGiven(const model::classMxNode& node) const
{
    // A default JumpResult counts as done, so a node without a password, or any node outside play
    // mode, passes without a question.
    if (node.Prop()->Password().isEmpty() || !PlayMode())
        return JumpResult();
    QString typed;
    // Cancelling refuses with an empty notice, since the reader already knows why; a wrong
    // password below carries a text to be shown.
    if (!common::Utility::InputValue(QStringLiteral("Questo nodo è stato protetto. Per poterci accedere è "
                                                    "necessario inserire la password."),
                                     typed, true, 1))
        return JumpResult::Refused();
    if (node.Prop()->PasswordMatches(typed))
        return JumpResult();
    return JumpResult::Refused({QStringLiteral("La password inserita non è corretta."), platform::MsgIcon::Critical,
                                QStringLiteral("Protezione")});
}

void classNavigator::ArmIdleTimer()
{
    // Runs on each completed jump in play mode, so the idle time is counted again from the latest
    // node change.
    if (PlayMode())
        m_parts.playerWindow->ArmIdleTimer(AutoRouter().AutoStartDelay());
}

void classNavigator::JumpToNode(qint16 iNode, bool bStoreNode, bool bChangeNode)
{
    m_parts.notices->Tell(Jump(iNode, bStoreNode, bChangeNode).notice);
}

JumpResult classNavigator::Jump(qint16 iNode, bool bStoreNode, bool bChangeNode)
{
    // The checks come before any change, so an early return leaves the current node, trail and
    // route untouched. bChangeNode skips the save questions and the questionnaire, but not the
    // password.
    const auto node = NodeOf(iNode);
    if (!node)
        return JumpResult::Refused({QStringLiteral("Il nodo richiesto non esiste"), platform::MsgIcon::Critical});
    if (node->State() == 0)
        return JumpResult::Refused(NodeDeleted());
    if (!PlayMode() && !bChangeNode && !WindowsSaved())
        return JumpResult::Refused();
    if (JumpResult password = PasswordGiven(*node); !password.done)
        return password;
    if (PlayMode() && !bChangeNode) {
        // Asked last, so a jump already refused for another reason never reaches the
        // questionnaire. It is given the node being left, not the one requested.
        const common::Notice refused = m_parts.questionnaire->AddNode(m_CurrNode, NodeOf(m_CurrNode));
        if (!refused.Empty())
            return JumpResult::Refused(refused);
    }

    // Filled while m_CurrNode still holds the old number; the same record then serves the stage
    // and the listeners through all the steps below.
    NodeChange change;
    change.left = m_CurrNode;
    change.entered = iNode;
    change.leftNode = NodeOf(m_CurrNode);
    change.enteredNode = node;
    change.document = Ovd();
    change.changeNode = bChangeNode;
    change.playMode = PlayMode();
    // A listener may add another; this change goes to those there now.
    const NodeListeners listeners = m_parts.listeners;

    m_parts.stage->LeaveNode(change);
    for (const auto& listener : listeners)
        listener->NodeLeft(change);

    PathPlayer& router = AutoRouter();
    // The recorder gets the name relative to its base path, and its notice does not stop the jump,
    // which is already under way.
    if (router.Recording())
        m_parts.notices->Tell(
            router.AddNode(common::Utility::MakeRelativeName(router.BasePath(), change.document->FileName()), iNode));
    ArmIdleTimer();
    // Changes only after the stage and listeners have handled leaving, so CurrNode still gives the
    // old node during NodeLeft and the new one from NodeEntered on.
    m_CurrNode = iNode;
    if (bStoreNode)
        m_parts.notices->Tell(Trail().StoreNode(change.document->FileName(), iNode));
    for (const auto& listener : listeners)
        listener->NodeEntered(change);

    m_parts.stage->ShowNode(change);
    // Set after the node has been shown, so the stage draws it with its earlier visited state,
    // while NodeShown already finds it marked.
    node->setVisited(true);
    for (const auto& listener : listeners)
        listener->NodeShown(change);
    return JumpResult();
}

void classNavigator::BackToPrevNode()
{
    QString file;
    int number = 0;
    SplitEntry(Trail().GetPrevNode(), file, number);
    const auto document = Ovd();
    if (!document || file.isEmpty()) {
        m_parts.notices->Beep();
        return;
    }
    // An entry of another document goes through the editor. The windows are asked about first,
    // then the modified document; cancelling either leaves the reader where he is.
    if (file != document->FileName()) {
        if (!WindowsSaved())
            return;
        // The player never saves its document.
        if (!common::App().variant().savesDocuments || !document->Modified() || m_parts.editor->AskSaveChanges())
            m_parts.editor->OpenDocument(file, number, false);
        return;
    }
    const auto node = NodeOf(number);
    // A deleted node sends the reader to node 1, stored as a new trail entry. An existing node is
    // entered without storing, so going back does not lengthen the trail. A number with no node
    // also reaches that jump, which refuses it with its own notice.
    if (node && node->State() == 0) {
        m_parts.notices->Tell(NodeDeleted());
        JumpToNode(1, true, false);
    } else if (number == m_CurrNode) {
        m_parts.notices->Beep();
    } else {
        JumpToNode(qint16(number), false, false);
    }
}

void classNavigator::BackToPrevSection()
{
    classWalkTrail& trail = Trail();
    int number = 0;
    std::shared_ptr<model::classMxNode> node;
    for (;;) {
        QString file;
        SplitEntry(trail.GetPrevNode(), file, number);
        node = NodeOf(number);
        // Entries of other documents are read as nodes of this one; the
        // oldest entry ends the search.
        if (!node || node->State() != 1 || number == 1 || node->Prop()->Section() || trail.Count() <= 1)
            break;
    }
    // A missing node leads to node 1 silently, a deleted one only after the notice. Otherwise the
    // jump goes to the node where the search stopped, which may be no section if the trail ran
    // out.
    if (!node) {
        JumpToNode(1, true, false);
    } else if (node->State() == 0) {
        m_parts.notices->Tell(NodeDeleted());
        JumpToNode(1, true, false);
    } else {
        JumpToNode(qint16(number), false, false);
    }
}

void classNavigator::AutoRouter_ChangeNode(const QString& sDocFile, qint16 iNode)
{
    // The trail is left alone when the path stays in this document, because bStoreNode is false.
    const auto document = Ovd();
    if (!document || sDocFile != document->FileName())
        m_parts.editor->OpenDocument(sDocFile, iNode, true);
    else
        JumpToNode(iNode, false, false);
}

} // namespace runtime
