#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

namespace common {
class EditorServices;
} // namespace common

namespace model {
struct EditorSelection;
class ModelEditorServices;
class classMxNode;
class classOvdDocument;
} // namespace model

namespace runtime {

class NodeStart;
class PlayerWindow;
class Questionnaire;
class Speech;

// What the navigator (classNavigator) hands on once it has decided that the
// node changes: the stage takes the node left off and shows the node
// entered, and the listeners, in their order, follow the change.
//
// A change takes its steps in this order:
//   1. the stage leaves the node (LeaveNode);
//   2. each listener hears NodeLeft;
//   3. the navigator records the route, arms the idle timer, makes the node
//      the current one and stores it on the trail;
//   4. each listener hears NodeEntered;
//   5. the stage shows the node (ShowNode); the navigator marks it visited;
//   6. each listener hears NodeShown.
// A listener may change the node again (the start links may jump): that
// change takes all its steps before the listeners after it hear of the first.

// One change of node, as the navigator hands it to the stage and the
// listeners.
struct NodeChange
{
    // The numbers of the node shown before and of the node the change shows.
    qint16 left = 0;
    qint16 entered = 0;
    // Their records; the node left is null when its number names no node of
    // the document (a document just opened).
    std::shared_ptr<model::classMxNode> leftNode;
    std::shared_ptr<model::classMxNode> enteredNode;
    std::shared_ptr<model::classOvdDocument> document;
    // The first node of a document just opened.
    bool changeNode = false;
    // The program plays the document (rather than editing it).
    bool playMode = false;
};

// The stage's part of a node change.
class NodeStage
{
public:
    virtual ~NodeStage() = default;

    // Takes change.leftNode off the stage: the stage viewer drops what it
    // shows and stops its effects; the node's windows are hidden, or, for
    // the first node of a document just opened (change.changeNode), every
    // viewer is unloaded.
    virtual void LeaveNode(const NodeChange& change) = 0;
    // Shows change.enteredNode, its background and its windows, and lets
    // its windows take clicks.
    virtual void ShowNode(const NodeChange& change) = 0;
};

// The stage form (frmBuilder) and the display procedures (Visual); a stage
// form not loaded yet has nothing to drop. It lives with the display
// procedures (runtime/Visual.cpp), so that a change goes from the navigator
// straight to the code that shows the node.
class FormStage : public NodeStage
{
public:
    void LeaveNode(const NodeChange& change) override;
    void ShowNode(const NodeChange& change) override;
};

class NodeListener
{
public:
    virtual ~NodeListener() = default;

    // The stage has let the node go; the navigator still shows change.left.
    virtual void NodeLeft(const NodeChange& change) { Q_UNUSED(change); }
    // change.entered is the current node, not on the stage yet.
    virtual void NodeEntered(const NodeChange& change) { Q_UNUSED(change); }
    // The stage shows change.entered.
    virtual void NodeShown(const NodeChange& change) { Q_UNUSED(change); }
};

using NodeListeners = std::vector<std::shared_ptr<NodeListener>>;

// Whom the runtime's own listeners tell; the model editor may be null.
struct NodeListenerParts
{
    std::shared_ptr<PlayerWindow> playerWindow;
    std::shared_ptr<common::EditorServices> editor;
    model::EditorSelection* selection = nullptr;
    std::shared_ptr<model::ModelEditorServices> modelEditor;
    std::shared_ptr<Questionnaire> questionnaire;
    std::shared_ptr<NodeStart> nodeStart;
    std::shared_ptr<Speech> speech;
};

// The runtime's listeners, in the order they hear a change:
//   the sound engine     left: sounds paused by a forced sound, a movie or
//                        speech go on
//   the selection        left: no window, button or text field selected
//   the status bar       entered: the node's number, the node's status
//   the questionnaire    entered, in play mode: the node's answer fields
//   the next nodes       shown: the pictures of the nodes its links jump to
//                        are decoded in the background
//   the start links      shown: the node's start links run
//   the questionnaire    shown: the time spent on the node counts from now
//   speech               shown: speech starts again from the beginning
NodeListeners StandardNodeListeners(const NodeListenerParts& parts);

} // namespace runtime
