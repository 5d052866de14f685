// The steps of a node change in their order: what the navigator decides and
// keeps, what the stage does and whom the change is told to. The stage form
// and the runtime's own listeners do their work over fakes, and every one of
// them writes into one list, so that the test sees the order across all of
// them.
#include "tests/support/ScopedProgram.h"

#include "runtime/NodeChange.h"
#include "runtime/NodeStart.h"
#include "runtime/PathPlayer.h"
#include "runtime/PlayerWindow.h"
#include "runtime/Questionnaire.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Speech.h"
#include "runtime/classNavigator.h"
#include "runtime/frmBuilder.h"

#include "common/EditorServices.h"
#include "common/ProgramServices.h"
#include "model/ModelEditorServices.h"
#include "model/ModelServices.h"
#include "model/classMxNode.h"
#include "model/classOvdDocument.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Steps = std::shared_ptr<QStringList>;

// Asks the navigator at the moment of the call, so a recorder that adds this number shows whether
// the switch had already happened. In the first case "told left 1 to 3 on 1" comes before the
// switch and "told entered 1 to 3 on 3" after it.
qint16 Shown()
{
    return runtime::Services().navigator->CurrNode();
}

// The number of a node record in the document, "none" for null.
QString NumberOf(const std::shared_ptr<model::classMxNode>& node)
{
    // The null check comes first, so a null node can be recorded even while no document is set.
    // For a real node, Document() must not be null.
    if (!node)
        return QStringLiteral("none");
    const auto& nodes = runtime::Document()->Nodes();
    const auto found = std::find(nodes.begin(), nodes.end(), node);
    // Node numbers start at 1 while the list starts at 0: a record at index 2 gives "3". A record
    // the current document does not hold gives "another", so a stale record shows up in the list
    // instead of passing for a number.
    return found == nodes.end() ? QStringLiteral("another") : QString::number(found - nodes.begin() + 1);
}

// Both save methods answer true, so a change is not held up by a failed save. The edit mode case
// expects the two saves before anything else; the play mode cases expect neither.
class StepEditor : public common::NullEditorServices
{
public:
    explicit StepEditor(Steps steps) : m_steps(std::move(steps)) {}
    bool SaveTextWindows() override { *m_steps << QStringLiteral("editor SaveTextWindows"); return true; }
    bool SaveOleWindows() override { *m_steps << QStringLiteral("editor SaveOleWindows"); return true; }
    void setStatusCaption(StatusPanel panel, const QString& caption) override
    {
        // Captions for other panels are dropped without a trace, so they cannot disturb the exact
        // comparison of the lists.
        if (panel == StatusPanel::pnlStatusNode)
            *m_steps << QStringLiteral("editor pnlStatusNode ") + caption;
    }
    void UpdateNodeStatus() override { *m_steps << QStringLiteral("editor UpdateNodeStatus on %1").arg(Shown()); }

private:
    Steps m_steps;
};

// Of these calls, SelectWindow alone writes a step. The three cases expect "selection none", the
// null window, while the old node is still current.
class StepModelEditor : public model::ModelEditorServices
{
public:
    explicit StepModelEditor(Steps steps) : m_steps(std::move(steps)) {}
    void MatchWindowLinks(const model::MxLinks&, const model::MxLinks&) override {}
    QString LinkDescr(const model::MxLinks&) override { return QString(); }
    void SelectWindow(const std::shared_ptr<model::classMxWindow>& window) override
    {
        *m_steps << (window ? QStringLiteral("selection a window") : QStringLiteral("selection none"));
    }
    void SelectObject(const std::shared_ptr<model::ModelObject>&) override {}
    void DeleteNotPrimaryWindow(const std::shared_ptr<model::classMxLink>&) override {}

private:
    Steps m_steps;
};

// Answers as a route that is being recorded and not played. The three cases expect a "route
// AddNode" step with the number of the node entered, placed after the listeners heard "left" and
// before "entered".
class StepPaths : public runtime::PathPlayer
{
public:
    explicit StepPaths(Steps steps) : m_steps(std::move(steps)) {}
    bool Playing() const override { return false; }
    void StopAutoRoute(bool) override {}
    bool Recording() const override { return true; }
    QString BasePath() const override { return base; }
    common::Notice AddNode(const QString& name, qint16 node) override
    {
        *m_steps << QStringLiteral("route AddNode %1 %2").arg(name).arg(node);
        return {};
    }
    // This number comes back in the play mode cases as "ArmIdleTimer 3". The third case tells it
    // apart from the node number, since it enters node 1 and still expects 3.
    qint32 AutoStartDelay() const override { return 3; }

    // Public because the fixture sets it once the program runs. It is the same folder the
    // document's file name has, and the route steps are expected to carry just "doc.ovd".
    QString base;

private:
    Steps m_steps;
};

class StepPlayerWindow : public runtime::PlayerWindow
{
public:
    explicit StepPlayerWindow(Steps steps) : m_steps(std::move(steps)) {}
    // Records that the sound was asked for, not that one was played: the caller gets null and has
    // to go on without it. The number shows that this happens while the old node is still current.
    runtime::MxSound* MxsSound() override
    {
        *m_steps << QStringLiteral("sound on %1").arg(Shown());
        return nullptr;
    }
    void ArmIdleTimer(qint32 minutes) override { *m_steps << QStringLiteral("ArmIdleTimer %1").arg(minutes); }

private:
    Steps m_steps;
};

// Three methods write steps, and they fall at different points of a change: AddNode before the
// stage leaves the old node, UpdateTextFields after the switch, and the start time once the new
// node is shown.
class StepQuestionnaire : public runtime::Questionnaire
{
public:
    explicit StepQuestionnaire(Steps steps) : m_steps(std::move(steps)) {}
    void Inizialize() override {}
    // The number is that of the node being left: going from 1 to 3 expects "questionnaire AddNode
    // 1" as the first step. Going back in edit mode and opening a document expect no such step.
    common::Notice AddNode(qint16 number, const std::shared_ptr<model::classMxNode>&) override
    {
        *m_steps << QStringLiteral("questionnaire AddNode %1").arg(number);
        return {};
    }
    Selected GetVerifyColl(const model::MxLinks&, bool, const QString&, qint16, const common::Asker&) override
    {
        return {};
    }
    common::Notice PrintReport() override { return {}; }
    common::Notice SaveReport(const QString&) override { return {}; }
    common::Notice ShowReport(qint16) override { return {}; }
    // The time itself is left out of the step, so the expected lists do not depend on its value.
    void setStartTime(float) override { *m_steps << QStringLiteral("questionnaire StartTime"); }
    // The 1 at the end of this step is a truth value, not a node number: it says that the node
    // handed over is the current one. The first case therefore expects 1 although it enters node
    // 3; a 0 would mean the fields were filled from another node.
    void UpdateTextFields(const std::shared_ptr<model::classMxNode>& node) override
    {
        *m_steps << QStringLiteral("questionnaire UpdateTextFields %1").arg(node == runtime::CurrentNode());
    }

private:
    Steps m_steps;
};

// Reset is the one call recorded here. It is expected after the new node's start links and before
// the listeners are told "shown".
class StepSpeech : public runtime::Speech
{
public:
    explicit StepSpeech(Steps steps) : m_steps(std::move(steps)) {}
    void setPit(qint16) override {}
    void setRate(qint16) override {}
    runtime::ServiceResult OpenSpeak() override { return {}; }
    common::Notice PlayFromTextField(const model::MxTextFields&) override { return {}; }
    common::Notice PlayFromFile(const QString&) override { return {}; }
    void Reset() override { *m_steps << QStringLiteral("speech Reset"); }

private:
    Steps m_steps;
};

// The node's entry sound is the first thing the stage asks for when it shows
// the node. Each records the node it was handed.
class StepNodeStart : public runtime::NodeStart
{
public:
    explicit StepNodeStart(Steps steps) : m_steps(std::move(steps)) {}
    void PlayNodeSound(const std::shared_ptr<model::classMxNode>& node, bool) override
    {
        *m_steps << QStringLiteral("PlayNodeSound on %1%2").arg(NumberOf(node)).arg(Visited(node));
    }
    void RunStartLinks(const std::shared_ptr<model::classMxNode>& node) override
    {
        *m_steps << QStringLiteral("RunStartLinks on %1%2").arg(NumberOf(node)).arg(Visited(node));
    }

private:
    // Reads the flag when the step is written, which places the moment the node is marked.
    // "PlayNodeSound on 3" followed by "RunStartLinks on 3 visited" means the mark is set between
    // the two. A null node gets no suffix.
    static QString Visited(const std::shared_ptr<model::classMxNode>& node)
    {
        return node && node->Visited() ? QStringLiteral(" visited") : QString();
    }
    Steps m_steps;
};

// Records the nodes the stage is handed, their numbers and their records,
// and the node the navigator shows meanwhile; passes the change on to the
// stage form.
class RecordingStage : public runtime::NodeStage
{
public:
    // Takes over the stage the navigator had before. The form must not be null, because both
    // methods below call through it without a check.
    RecordingStage(Steps steps, std::shared_ptr<runtime::NodeStage> form)
        : m_steps(std::move(steps)), m_form(std::move(form))
    {
    }
    // Writes its step before passing the change on, so whatever the form does in turn lands after
    // it in the list. The suffix " for a document" appears when changeNode is set, which of the
    // three cases only the third expects.
    void LeaveNode(const runtime::NodeChange& change) override
    {
        *m_steps << QStringLiteral("stage leaves %1 (record %2) on %3%4")
                        .arg(change.left)
                        .arg(NumberOf(change.leftNode))
                        .arg(Shown())
                        .arg(change.changeNode ? QStringLiteral(" for a document") : QString());
        m_form->LeaveNode(change);
    }
    void ShowNode(const runtime::NodeChange& change) override
    {
        *m_steps << QStringLiteral("stage shows %1 (record %2) on %3")
                        .arg(change.entered)
                        .arg(NumberOf(change.enteredNode))
                        .arg(Shown());
        // Passed on after the step is written; the other way round, "PlayNodeSound on 3" would
        // stand ahead of "stage shows 3".
        m_form->ShowNode(change);
    }

private:
    Steps m_steps;
    std::shared_ptr<runtime::NodeStage> m_form;
};

// Told after the runtime's own listeners.
class RecordingListener : public runtime::NodeListener
{
public:
    explicit RecordingListener(Steps steps) : m_steps(std::move(steps)) {}
    void NodeLeft(const runtime::NodeChange& change) override { Record(QStringLiteral("left"), change); }
    void NodeEntered(const runtime::NodeChange& change) override { Record(QStringLiteral("entered"), change); }
    void NodeShown(const runtime::NodeChange& change) override { Record(QStringLiteral("shown"), change); }

private:
    // Shared by the three phases, so their steps differ just in the phase and in the node current
    // at that time. Both ends of the change are written in each phase, which shows that left and
    // entered keep their values from the first call to the last.
    void Record(const QString& phase, const runtime::NodeChange& change)
    {
        *m_steps << QStringLiteral("told %1 %2 to %3 on %4").arg(phase).arg(change.left).arg(change.entered).arg(Shown());
    }
    Steps m_steps;
};

// Adds nothing but a public constructor, through which std::make_unique can build the program from
// a start function.
class NodeChangeProgram : public testsupport::ScopedProgram
{
public:
    explicit NodeChangeProgram(const std::function<common::AppContext&()>& start) : ScopedProgram(start) {}
};

// Starts a program whose services are the fakes above, gives it a document of four nodes, and puts
// the recorders around the navigator. The fakes hold the same list by shared pointer, which is
// what makes the order across them visible.
class NodeChangeTest : public ::testing::Test
{
protected:
    NodeChangeTest()
    {
        common::ProgramServices program;
        program.editor = std::make_shared<StepEditor>(steps);
        model::ModelServices model = model::ModelServices::WithoutDialogs();
        model.editor = std::make_shared<StepModelEditor>(steps);
        runtime::RuntimeServices services;
        // The fixture keeps its own pointer to this fake, because the base folder is set later,
        // after the program has started.
        services.pathPlayer = paths;
        services.playerWindow = std::make_shared<StepPlayerWindow>(steps);
        services.questionnaire = std::make_shared<StepQuestionnaire>(steps);
        services.speech = std::make_shared<StepSpeech>(steps);
        services.nodeStart = std::make_shared<StepNodeStart>(steps);
        // The lambda refers to locals of this constructor and moves them away, so it may run once
        // and only before the constructor ends. A second run would start the program with emptied
        // bundles.
        m_program = std::make_unique<NodeChangeProgram>([&]() -> common::AppContext& {
            return runtime::StartProgram(common::AppContext::Variant(), std::move(program), std::move(model),
                                         std::move(services));
        });
        document = std::make_shared<model::classOvdDocument>();
        document->setFileName(QStringLiteral("C:\\Lavori\\doc.ovd"));
        paths->base = QStringLiteral("C:\\Lavori");
        common::App().Set(document);
        // Four nodes cover the highest number the cases jump to, and leave 3 between 2 and 4 as a
        // node that going back must not land on.
        for (int i = 0; i < 4; ++i) {
            auto node = std::make_shared<model::classMxNode>();
            node->Initialize();
            document->AddNode(node);
        }
        runtime::Builder().resize(640, 480);
        // The cast to a reference throws std::bad_cast if the service is another kind of
        // navigator, so the fixture fails here and not later with a confusing list.
        auto& navigator = dynamic_cast<runtime::classNavigator&>(*runtime::Services().navigator);
        // The inner call runs first: it takes the current stage out and returns it, and the
        // recorder is built around that. The navigator has no stage for a moment, so no node
        // change may run in between.
        navigator.setStage(std::make_shared<RecordingStage>(steps, navigator.setStage(nullptr)));
        navigator.AddListener(std::make_shared<RecordingListener>(steps));
    }

    runtime::Navigator& Navigator() { return *runtime::Services().navigator; }

    // Declared before paths, whose initializer copies this pointer; members are initialized in the
    // order of their declaration.
    Steps steps = std::make_shared<QStringList>();
    std::shared_ptr<StepPaths> paths = std::make_shared<StepPaths>(steps);
    std::shared_ptr<model::classOvdDocument> document;

private:
    // Declared last and so destroyed first, while the document, the route and the list its
    // services write to still exist.
    std::unique_ptr<NodeChangeProgram> m_program;
};

// Runs three kinds of change through one navigator and compares the complete list of steps, so a
// missing, added or swapped step fails the case.
TEST_F(NodeChangeTest, JumpBackAndChangeNodeTakeTheirStepsInOrder)
{
    struct Case
    {
        const char* name;
        bool play;
        // Brings the navigator where the case begins.
        std::function<void(runtime::Navigator&)> before;
        // The change under test. The list is emptied just before it, so the steps of the
        // preparation do not count.
        std::function<void(runtime::Navigator&)> change;
        QStringList expected;
    };
    // The cases differ where the mode matters: play mode arms the idle timer and updates the text
    // fields, edit mode saves the editor's windows first. The third argument of JumpToNode is true
    // in the document case, which goes with its " for a document" suffix and the absence of a
    // questionnaire AddNode.
    const Case cases[] = {
        {"a jump in play mode",
         true,
         [](runtime::Navigator& navigator) { navigator.JumpToNode(1, true, true); },
         [](runtime::Navigator& navigator) { navigator.JumpToNode(3, true, false); },
         {
             QStringLiteral("questionnaire AddNode 1"),
             QStringLiteral("stage leaves 1 (record 1) on 1"),
             QStringLiteral("sound on 1"),
             QStringLiteral("selection none"),
             QStringLiteral("told left 1 to 3 on 1"),
             QStringLiteral("route AddNode doc.ovd 3"),
             QStringLiteral("ArmIdleTimer 3"),
             QStringLiteral("editor pnlStatusNode 3"),
             QStringLiteral("editor UpdateNodeStatus on 3"),
             QStringLiteral("questionnaire UpdateTextFields 1"),
             QStringLiteral("told entered 1 to 3 on 3"),
             QStringLiteral("stage shows 3 (record 3) on 3"),
             QStringLiteral("PlayNodeSound on 3"),
             QStringLiteral("RunStartLinks on 3 visited"),
             QStringLiteral("questionnaire StartTime"),
             QStringLiteral("speech Reset"),
             QStringLiteral("told shown 1 to 3 on 3"),
         }},
        {"going back in edit mode",
         false,
         [](runtime::Navigator& navigator) {
             // The path 1, 2, 4 skips node 3, so that going back to 2 proves the navigator follows
             // the visited nodes and does not just subtract one.
             navigator.JumpToNode(1, true, true);
             navigator.JumpToNode(2, true, false);
             navigator.JumpToNode(4, true, false);
         },
         [](runtime::Navigator& navigator) { navigator.BackToPrevNode(); },
         {
             QStringLiteral("editor SaveTextWindows"),
             QStringLiteral("editor SaveOleWindows"),
             QStringLiteral("stage leaves 4 (record 4) on 4"),
             QStringLiteral("sound on 4"),
             QStringLiteral("selection none"),
             QStringLiteral("told left 4 to 2 on 4"),
             QStringLiteral("route AddNode doc.ovd 2"),
             QStringLiteral("editor pnlStatusNode 2"),
             QStringLiteral("editor UpdateNodeStatus on 2"),
             QStringLiteral("told entered 4 to 2 on 2"),
             QStringLiteral("stage shows 2 (record 2) on 2"),
             QStringLiteral("PlayNodeSound on 2"),
             QStringLiteral("RunStartLinks on 2 visited"),
             QStringLiteral("questionnaire StartTime"),
             QStringLiteral("speech Reset"),
             QStringLiteral("told shown 4 to 2 on 2"),
         }},
        {"the first node of a document opened in play mode",
         true,
         [](runtime::Navigator& navigator) { navigator.JumpToNode(2, true, true); },
         [](runtime::Navigator& navigator) { navigator.JumpToNode(1, true, true); },
         {
             QStringLiteral("stage leaves 2 (record 2) on 2 for a document"),
             QStringLiteral("sound on 2"),
             QStringLiteral("selection none"),
             QStringLiteral("told left 2 to 1 on 2"),
             QStringLiteral("route AddNode doc.ovd 1"),
             QStringLiteral("ArmIdleTimer 3"),
             QStringLiteral("editor pnlStatusNode 1"),
             QStringLiteral("editor UpdateNodeStatus on 1"),
             QStringLiteral("questionnaire UpdateTextFields 1"),
             QStringLiteral("told entered 2 to 1 on 1"),
             QStringLiteral("stage shows 1 (record 1) on 1"),
             QStringLiteral("PlayNodeSound on 1"),
             QStringLiteral("RunStartLinks on 1 visited"),
             QStringLiteral("questionnaire StartTime"),
             QStringLiteral("speech Reset"),
             QStringLiteral("told shown 2 to 1 on 1"),
         }},
    };
    for (const Case& c : cases) {
        // Set before the preparation, so that the preparing jumps and the change run in the same
        // mode. The navigator and the document carry over from case to case, hence the jump to a
        // known node at the start of each.
        common::App().setPlayMode(c.play);
        c.before(Navigator());
        // The preparing jumps mark nodes as visited. Without this reset, node 2 in the second case
        // would already read " visited" at PlayNodeSound, and the moment of marking would be lost.
        for (const auto& node : document->Nodes())
            node->setVisited(false);
        // Empties the shared list in place. Giving the fixture a new list instead would leave the
        // recorders writing into the old one.
        steps->clear();
        c.change(Navigator());
        EXPECT_EQ(*steps, c.expected) << c.name;
    }
}

} // namespace
