#include "runtime/classNavigator.h"

#include "runtime/Global.h"
#include "runtime/MxSlide.h"
#include "runtime/MxSound.h"
#include "runtime/NextNodes.h"
#include "runtime/NodeStart.h"
#include "runtime/PathPlayer.h"
#include "runtime/PlayerWindow.h"
#include "runtime/Questionnaire.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Speech.h"
#include "runtime/Visual.h"
#include "runtime/classWalkTrail.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/PlayerMode.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/ModelEditorServices.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classOvdDocument.h"
#include "platform/core/Clock.h"
#include "platform/ui/Prompt.h"

namespace runtime {

namespace {

bool PlayMode()
{
    return common::App().PlayMode();
}

void NodeDeleted()
{
    platform::MsgBox(QStringLiteral("Il nodo richiesto è stato cancellato"), platform::MsgIcon::Exclamation);
}

// The text and OLE windows' save questions, both always asked; False when
// the user cancelled either.
bool WindowsSaved()
{
    common::EditorServices& editor = common::Editor();
    const bool texts = editor.SaveTextWindows();
    const bool oles = editor.SaveOleWindows();
    return texts && oles;
}

// A trail entry's document and node: the node follows the last "|".
void SplitEntry(const QString& entry, QString& document, int& node)
{
    const qsizetype bar = entry.lastIndexOf(QLatin1Char('|'));
    document = entry.left(bar);
    node = entry.mid(bar + 1).toInt();
}

} // namespace

classNavigator::classNavigator() = default;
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
    return *Services().pathPlayer;
}

classWalkTrail& classNavigator::Trail()
{
    if (!m_trail)
        m_trail = std::make_unique<classWalkTrail>();
    return *m_trail;
}

void classNavigator::ClearTrail()
{
    Trail().Clear();
}

std::shared_ptr<model::classMxNode> classNavigator::NodeOf(int number) const
{
    const auto document = Ovd();
    if (!document || number < 1 || number > int(document->Nodes().size()))
        return nullptr;
    return document->Node(number);
}

bool classNavigator::PasswordGiven(const model::classMxNode& node) const
{
    if (node.Prop()->Password().isEmpty() || !PlayMode())
        return true;
    QString typed;
    if (!common::Utility::InputValue(QStringLiteral("Questo nodo è stato protetto. Per poterci accedere è "
                                                    "necessario inserire la password."),
                                     typed, true, 1))
        return false;
    if (node.Prop()->PasswordMatches(typed))
        return true;
    platform::MsgBox(QStringLiteral("La password inserita non è corretta."), platform::MsgIcon::Critical,
                     platform::MsgButtons::Ok, QStringLiteral("Protezione"));
    return false;
}

void classNavigator::ArmIdleTimer()
{
    if (PlayMode())
        Services().playerWindow->ArmIdleTimer(AutoRouter().AutoStartDelay());
}

void classNavigator::JumpToNode(qint16 iNode, bool bStoreNode, bool bChangeNode)
{
    const auto node = NodeOf(iNode);
    if (!node) {
        platform::MsgBox(QStringLiteral("Il nodo richiesto non esiste"), platform::MsgIcon::Critical);
        return;
    }
    if (node->State() == 0) {
        NodeDeleted();
        return;
    }
    if (!PlayMode() && !bChangeNode && !WindowsSaved())
        return;
    if (!PasswordGiven(*node))
        return;
    const RuntimeServices& services = Services();
    if (PlayMode() && !bChangeNode && !services.questionnaire->AddNode(m_CurrNode, NodeOf(m_CurrNode)))
        return;

    // The stage viewer drops the node being left; a stage form not loaded
    // yet shows nothing to drop.
    if (frmBuilder* stage = State().builder.get()) {
        stage->mxwBackg->UpdateBackg(false);
        stage->mxwBackg->Clear(false);
        stage->mxwBackg->StopAll();
    }
    if (bChangeNode)
        Visual::UnloadViewers();
    else
        Visual::HideNodeWindows(false, false);
    // Sounds paused by a forced sound, a movie or speech go on.
    if (MxSound* sound = services.playerWindow->MxsSound())
        sound->PauseDirectSound(false);

    common::EditorSelection& selection = common::Selection();
    selection.SelectedWindow = nullptr;
    selection.SelectedButton = nullptr;
    selection.SelectedTextField = nullptr;
    if (model::ModelEditorServices* editor = model::ModelEditor())
        editor->SelectWindow(nullptr);

    const auto document = Ovd();
    PathPlayer& router = AutoRouter();
    if (router.Recording())
        router.AddNode(common::Utility::MakeRelativeName(router.BasePath(), document->FileName()), iNode);
    ArmIdleTimer();

    m_CurrNode = iNode;
    if (bStoreNode)
        Trail().StoreNode(document->FileName(), iNode);

    common::EditorServices& editor = common::Editor();
    editor.setStatusCaption(common::EditorServices::StatusPanel::pnlStatusNode, QString::number(iNode));
    editor.UpdateNodeStatus();
    if (PlayMode())
        services.questionnaire->UpdateTextFields(node);

    Visual::ShowNode(true);
    Global::EnableNodeWindows(true);
    node->setVisited(true);
    PrepareLikelyNextNodes(*document, iNode);
    services.nodeStart->RunStartLinks();
    services.questionnaire->setStartTime(float(platform::SecondsSinceMidnight()));
    services.speech->Reset();
}

void classNavigator::BackToPrevNode()
{
    QString file;
    int number = 0;
    SplitEntry(Trail().GetPrevNode(), file, number);
    const auto document = Ovd();
    if (!document || file.isEmpty()) {
        platform::Prompts().Beep();
        return;
    }
    if (file != document->FileName()) {
        if (!WindowsSaved())
            return;
        // The player never saves its document.
        if (common::IsPlayer() || !document->Modified() || common::Editor().AskSaveChanges())
            common::Editor().OpenDocument(file, number, false);
        return;
    }
    const auto node = NodeOf(number);
    if (node && node->State() == 0) {
        NodeDeleted();
        JumpToNode(1, true, false);
    } else if (number == m_CurrNode) {
        platform::Prompts().Beep();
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
    if (!node) {
        JumpToNode(1, true, false);
    } else if (node->State() == 0) {
        NodeDeleted();
        JumpToNode(1, true, false);
    } else {
        JumpToNode(qint16(number), false, false);
    }
}

void classNavigator::AutoRouter_ChangeNode(const QString& sDocFile, qint16 iNode)
{
    const auto document = Ovd();
    if (!document || sDocFile != document->FileName())
        common::Editor().OpenDocument(sDocFile, iNode, true);
    else
        JumpToNode(iNode, false, false);
}

} // namespace runtime
