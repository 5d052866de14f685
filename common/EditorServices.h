#pragma once

#include <QString>
#include <memory>

namespace model {
class classMxButton;
class classMxTextField;
} // namespace model

namespace common {

// What the lower layers reach of the editor shell. The authoring program
// hands its editor to StartProgram (ProgramServices::editor); programs
// without an editor keep NullEditorServices, whose operations do nothing and
// give the neutral answer. The editor's modes PlayMode and WinPositionMode
// are in the program's context (AppContext).
class EditorServices
{
public:
    virtual ~EditorServices() = default;

    // "Vuoi memorizzare i cambiamenti ?": False when the user cancelled.
    virtual bool AskSaveChanges() = 0;
    virtual void EnterEditMode() = 0;
    virtual void FindTextInNode(bool continueSearch) = 0;
    // Window inserts: the new window's Id, 0 when nothing was inserted.
    virtual int InsertImageWindow(const QString& file, bool primary) = 0;
    virtual int InsertTextWindow(const QString& file, bool primary) = 0;
    virtual int InsertMovieWindow(const QString& file, bool primary) = 0;
    virtual int InsertOleWindow(const QString& file, bool primary) = 0;
    virtual int InsertDatabaseWindow(const QString& file, bool primary) = 0;
    virtual int InsertInternetWindow(const QString& file, bool primary) = 0;
    virtual int InsertBrowserWindow(const QString& file, bool primary) = 0;
    virtual void InsertDraggedButton(int number, int x, int y) = 0;
    virtual void OpenDocument(const QString& file, int node, bool storeNode) = 0;
    virtual void QuitApplication() = 0;
    // False when the user cancelled saving a text or OLE window.
    virtual bool SaveOleWindows() = 0;
    virtual bool SaveTextWindows() = 0;
    virtual void SetWinPositionMode(bool on) = 0;
    virtual void UpdateNodeStatus() = 0;
};

class NullEditorServices : public EditorServices
{
public:
    bool AskSaveChanges() override { return true; }
    void EnterEditMode() override {}
    void FindTextInNode(bool) override {}
    int InsertImageWindow(const QString&, bool) override { return 0; }
    int InsertTextWindow(const QString&, bool) override { return 0; }
    int InsertMovieWindow(const QString&, bool) override { return 0; }
    int InsertOleWindow(const QString&, bool) override { return 0; }
    int InsertDatabaseWindow(const QString&, bool) override { return 0; }
    int InsertInternetWindow(const QString&, bool) override { return 0; }
    int InsertBrowserWindow(const QString&, bool) override { return 0; }
    void InsertDraggedButton(int, int, int) override {}
    void OpenDocument(const QString&, int, bool) override {}
    void QuitApplication() override {}
    bool SaveOleWindows() override { return true; }
    bool SaveTextWindows() override { return true; }
    void SetWinPositionMode(bool) override {}
    void UpdateNodeStatus() override {}
};

// The editor's services of the running program: the installed ones, else a
// NullEditorServices.
EditorServices& Editor();

// The editor's selection, which the runtime reads: the window, button and
// text field being edited, null for none. The window kinds are classes of
// the model, above this library, so the window is kept untyped here and the
// model gives it back typed.
struct EditorSelection
{
    std::shared_ptr<void> SelectedWindow;
    std::shared_ptr<model::classMxButton> SelectedButton;
    std::shared_ptr<model::classMxTextField> SelectedTextField;
};
// The selection of the running program (its context's).
EditorSelection& Selection();

// The grid of the stage's control mover, which the preferences set: steps in
// twips and whether moved and sized objects snap to it. The editor's
// classControlMove implements it; the program hands it to StartProgram
// (ProgramServices::controlMoveGrid).
class ControlMoveGrid
{
public:
    virtual ~ControlMoveGrid() = default;
    virtual void setGridX(qint16 twips) = 0;
    virtual void setGridY(qint16 twips) = 0;
    virtual void setGridOn(bool on) = 0;
};

} // namespace common
