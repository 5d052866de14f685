#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

namespace common {
class DocumentClaim;
}

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QToolBar;
class QVBoxLayout;

namespace mx3d {
class MxPanel;
} // namespace mx3d

namespace editor {
class ToolBarHint;
} // namespace editor

namespace designer {

class DesignerProgram;
class frmShapeMenu;

// The main window of a designer: an MDI frame whose only, borderless child
// is the editing surface, with the tool-bar area above it (the program's),
// the status cells and the loading panel below it, and the menus. The
// window builds what the slide editor and the form designer have alike -
// the file, edit, insert, view, properties and help menus' common entries,
// their commands, the status bar, the shape picker's place, the caption -
// and asks the program for the rest through the hooks below.
class DesignerWindow : public QMainWindow
{
    Q_OBJECT

public:
    ~DesignerWindow() override;

    // ---- menus both designers have
    QMenu* mnuFile;
    QMenu* mnuFileNew;
    QAction* mnuFileOpen;
    QAction* mnuFileSave;
    QAction* mnuFileSaveAs;
    QAction* mnuFileRestore;
    QAction* mnuFileExit;
    QMenu* mnuEdit;
    QAction* mnuEditUndo;
    QAction* mnuEditCut;
    QAction* mnuEditCopy;
    QAction* mnuEditPaste;
    QAction* mnuEditDelete;
    QAction* mnuEditGraphEditor;
    QMenu* mnuInsert;
    QAction* mnuInsertBackg;
    QAction* mnuInsertText;
    QMenu* mnuInsertShape;
    QMenu* mnuInsertTriangle;
    // The sixteen shape entries by shape number.
    std::array<QAction*, 16> mnuInsertShapes{};
    QAction* mnuInsertLine;
    QMenu* mnuOptions;
    QAction* mnuOptionsPreferencies;
    QAction* mnuOptionsToolbar;
    QAction* mnuOptionsStatusbar;
    // Made by the program where its view menu has it.
    QAction* mnuOptionsCountry = nullptr;
    QMenu* mnuObjects;
    QAction* mnuObjectsSize;
    QAction* mnuObjectsBorder;
    QMenu* mnuHelp;
    QAction* mnuHelpContents;
    QAction* mnuHelpSearch;
    QAction* mnuHelpWeb;
    QAction* mnuHelpMailTo;
    QAction* mnuHelpAbout;

    // ---- bars
    // The tool-bar area and its line, made by the program.
    QWidget* pnlToolBar = nullptr;
    QFrame* LinBar = nullptr;
    QWidget* pnlStatusBar;
    mx3d::MxPanel* pnlStatusOrder;
    mx3d::MxPanel* pnlStatusObject;
    mx3d::MxPanel* pnlStatusMsg;
    mx3d::MxPanel* pnlStatusPosition;
    mx3d::MxPanel* pnlStatusDimension;
    QWidget* PicPuls;
    // "Spostamento area" and "Help" of the bottom bar.
    QToolBar* tlbBottomBar;
    QAction* tlbShiftArea;
    QAction* tlbHelp;
    // The loading panel over the status cells.
    QWidget* pnlStatus;
    QLabel* lblStatus;
    QProgressBar* staStatus;
    QMdiArea* mdiArea;

    QMdiSubWindow* BuilderWindow() const { return m_builderWindow; }
    void ShowBuilder(bool show);

    // The title, and " - " with the file; " (sola lettura)" after it while
    // the claim says that the document is open read-only.
    void SetCaption(const QString& fileName);
    void SetCaption(const QString& fileName, const common::DocumentClaim& claim);
    // The restore entry follows the backup preference.
    void UpdateRestoreMenu();
    // The status cells of the selected object's place and size, pixels.
    void SetPlaceCells(int left, int top, int width, int height);
    // Empties the place and size cells: nothing is selected.
    void ClearPlaceCells();
    // The shape picker below the tool bar's shape button; a shape chosen is
    // inserted.
    void ShowShapeMenu(QToolBar* bar, QAction* button);
    void About();
    // "&Esci": the program ends after the save question.
    virtual void Exit() = 0;

protected:
    // What stands in the program's title, help and about entry.
    struct Titles
    {
        QString title;
        QString aboutCaption;
        QString helpFile;
    };
    // The commands of the common entries, each the program's own.
    struct Commands
    {
        std::function<void()> undo;
        std::function<void()> cut;
        std::function<void()> copy;
        std::function<void()> paste;
        std::function<void()> remove;
        std::function<void()> pictureEditor;
        std::function<void()> insertBackground;
        std::function<void()> insertText;
        // By shape number; the line is the shape 100.
        std::function<void(int)> insertShape;
        std::function<void()> size;
        std::function<void()> border;
        // The language of the document on the surface, read and changed.
        std::function<qint32()> country;
        std::function<void(qint32)> setCountry;
    };
    // Where the program's own menu entries go, in the order the menus are
    // built. The places after a menu add menus to the bar.
    enum class MenuPlace {
        FileNew, FileEnd, EditEnd, InsertObjects, InsertTexts, InsertEnd, AfterInsert, OptionsStart, OptionsEnd,
        ObjectsStart, ObjectsCommands, ObjectsEnd, AfterObjects
    };

    DesignerWindow(DesignerProgram& program, Titles titles);

    // Builds the window: the program's bars, the MDI area with the editing
    // surface as its child, the status bar, the menus and the common
    // commands. The program's window calls it first in its constructor.
    void Build(Commands commands, QWidget* canvas);

    // ---- what each program's window says
    // The tool-bar area (pnlToolBar, LinBar), added to the column above the
    // MDI area.
    virtual void MakeBars(QVBoxLayout* column) = 0;
    // The program's entries at the place: into the menu, or the bar's menus.
    virtual void AddMenuItems(MenuPlace place, QMenu* menu) = 0;
    // Lays the loading panel over the status cells.
    virtual void PlaceLoadingPanel() = 0;
    // The document is building: the restore entry waits.
    virtual bool DocumentBusy() const { return false; }
    // Runs a menu command (the program may add the hourglass and its errors).
    virtual void RunCommand(const std::function<void()>& command);

    // The loading bar at the percentage, the panel shown with the file.
    void ShowLoading(int percentage, const QString& file);
    // Shows or hides the bar with its entry (the line goes with the tool bar).
    void ToggleBar(QAction* item, QWidget* bar);
    // The message cell asks for the pointer over the bars, and is cleared
    // over the other widgets given.
    void WatchBars(std::initializer_list<QWidget*> bars, std::initializer_list<QWidget*> clearing = {});

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeStatusBar();
    void MakeMenus();
    void ConnectCommon();

    DesignerProgram& m_program;
    Titles m_titles;
    Commands m_commands;
    QMdiSubWindow* m_builderWindow = nullptr;
    // The shape picker, made at its first use.
    frmShapeMenu* m_shapeMenu = nullptr;
    // The hint over the bars in the message cell.
    editor::ToolBarHint* m_hint = nullptr;
    std::vector<QWidget*> m_clearing;
};

} // namespace designer
