/*
 * Ties the separate runtime services to the steps of a node change, with one small listener for
 * each reaction. A listener overrides just the step it needs and passes the call on to the service
 * it holds. StandardNodeListeners builds the list, whose order is the order of hearing. The
 * services are held by shared pointer and live at least as long as their listeners; the editor
 * selection is held by reference, so its owner must outlive them.
 */
#include "runtime/NodeChange.h"

#include "runtime/MxSound.h"
#include "runtime/NextNodes.h"
#include "runtime/NodeStart.h"
#include "runtime/PlayerWindow.h"
#include "runtime/Questionnaire.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Speech.h"

#include "common/EditorServices.h"
#include "model/EditorSelection.h"
#include "model/ModelEditorServices.h"
#include "model/classOvdDocument.h"
#include "platform/core/Clock.h"

namespace runtime {

namespace {

class SoundListener : public NodeListener
{
public:
    explicit SoundListener(std::shared_ptr<PlayerWindow> window) : m_window(std::move(window)) {}
    void NodeLeft(const NodeChange&) override
    {
        // A player window not loaded yet (the authoring program editing)
        // plays nothing: it is not loaded for this.
        if (MxSound* sound = m_window->LoadedMxsSound())
            sound->PauseDirectSound(false);
    }

private:
    std::shared_ptr<PlayerWindow> m_window;
};

class SelectionListener : public NodeListener
{
public:
    SelectionListener(model::EditorSelection& selection, std::shared_ptr<model::ModelEditorServices> editor)
        : m_selection(selection), m_editor(std::move(editor))
    {
    }
    void NodeLeft(const NodeChange&) override
    {
        // The selection is cleared even without a model editor, and before the editor is told.
        m_selection.SelectedWindow = nullptr;
        m_selection.SelectedButton = nullptr;
        m_selection.SelectedTextField = nullptr;
        if (m_editor)
            m_editor->SelectWindow(nullptr);
    }

private:
    model::EditorSelection& m_selection;
    std::shared_ptr<model::ModelEditorServices> m_editor;
};

class StatusListener : public NodeListener
{
public:
    explicit StatusListener(std::shared_ptr<common::EditorServices> editor) : m_editor(std::move(editor)) {}
    void NodeEntered(const NodeChange& change) override
    {
        // Unlike the model editor above, this editor is used unchecked, so it must be set when the
        // listeners are built.
        m_editor->setStatusCaption(common::EditorServices::StatusPanel::pnlStatusNode,
                                   QString::number(change.entered));
        m_editor->UpdateNodeStatus();
    }

private:
    std::shared_ptr<common::EditorServices> m_editor;
};

class AnswerFieldsListener : public NodeListener
{
public:
    explicit AnswerFieldsListener(std::shared_ptr<Questionnaire> questionnaire)
        : m_questionnaire(std::move(questionnaire))
    {
    }
    void NodeEntered(const NodeChange& change) override
    {
        // In edit mode the answer fields are left alone.
        if (change.playMode)
            m_questionnaire->UpdateTextFields(change.enteredNode);
    }

private:
    std::shared_ptr<Questionnaire> m_questionnaire;
};

class NextNodesListener : public NodeListener
{
public:
    // Waiting for NodeShown lets the stage show the entered node before work on its successors
    // starts. The change must carry a document, as it is dereferenced here.
    void NodeShown(const NodeChange& change) override { PrepareLikelyNextNodes(*change.document, change.entered); }
};

class StartLinksListener : public NodeListener
{
public:
    explicit StartLinksListener(std::shared_ptr<NodeStart> start) : m_start(std::move(start)) {}
    // A start link may jump from inside this call. If node 2 jumps to 5, the listeners after this
    // one hear 5 shown first and then 2, so they must not take change.entered for the current
    // node; the two that follow ignore the change altogether.
    void NodeShown(const NodeChange& change) override { m_start->RunStartLinks(change.enteredNode); }

private:
    std::shared_ptr<NodeStart> m_start;
};

class StartTimeListener : public NodeListener
{
public:
    explicit StartTimeListener(std::shared_ptr<Questionnaire> questionnaire)
        : m_questionnaire(std::move(questionnaire))
    {
    }
    void NodeShown(const NodeChange&) override
    {
        // The start is kept as seconds of the day: a node shown at 10:00:00 stores 36000. After a
        // jump by a start link it is set twice, and the later call stands.
        m_questionnaire->setStartTime(float(platform::SecondsSinceMidnight()));
    }

private:
    std::shared_ptr<Questionnaire> m_questionnaire;
};

class SpeechListener : public NodeListener
{
public:
    explicit SpeechListener(std::shared_ptr<Speech> speech) : m_speech(std::move(speech)) {}
    void NodeShown(const NodeChange&) override { m_speech->Reset(); }

private:
    std::shared_ptr<Speech> m_speech;
};

} // namespace

// The selection is dereferenced while the list is built, so parts.selection must not be null. The
// shared pointers are copied, so parts itself may go afterwards.
NodeListeners StandardNodeListeners(const NodeListenerParts& parts)
{
    // The start links come after the next nodes, so that a jump they make cannot delay the
    // decoding for this node, and before the start time and speech, which are then reset last.
    return {
        std::make_shared<SoundListener>(parts.playerWindow),
        std::make_shared<SelectionListener>(*parts.selection, parts.modelEditor),
        std::make_shared<StatusListener>(parts.editor),
        std::make_shared<AnswerFieldsListener>(parts.questionnaire),
        std::make_shared<NextNodesListener>(),
        std::make_shared<StartLinksListener>(parts.nodeStart),
        std::make_shared<StartTimeListener>(parts.questionnaire),
        std::make_shared<SpeechListener>(parts.speech),
    };
}

} // namespace runtime
