#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QToolBar;

namespace mx3d {
class MxPanel;
} // namespace mx3d

namespace form {

class frmAddItem;
class frmBuilder;

// The designer's main window: an MDI frame holding the canvas frmBuilder as
// its only, borderless child, with the menus, the main and record tool bars,
// the status cells and the loading panel.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    frmMain();
    ~frmMain() override;

    // ---- menus
    QMenu* mnuFile;
    QMenu* mnuFileNew;
    QAction* mnuFileNewForm;
    QAction* mnuFileNewList;
    QAction* mnuFileOpen;
    QAction* mnuFileSave;
    QAction* mnuFileSaveAs;
    QAction* mnuFileRestore;
    QAction* mnuFileSep2;
    QAction* mnuFileCompile;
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
    QAction* mnuInsertTextField;
    QAction* mnuInsertImageField;
    QAction* mnuInsertGrid;
    QAction* mnuInsertListBox;
    QAction* mnuInsertDropDownList;
    QAction* mnuInsertSep1;
    QAction* mnuInsertText;
    QMenu* mnuInsertShape;
    QMenu* mnuInsertTriangle;
    // The sixteen shape entries by shape number.
    std::array<QAction*, 16> mnuInsertShapes{};
    QAction* mnuInsertLine;
    QMenu* mnuInsertButtons;
    // The eight button kinds, Id 1 to 8 (index 0 unused).
    std::array<QAction*, 9> mnuInsertButton{};
    QMenu* mnuRecord;
    QAction* mnuRecordNew;
    QAction* mnuRecordDel;
    QAction* mnuRecordPrev;
    QAction* mnuRecordNext;
    QAction* mnuRecordFirst;
    QAction* mnuRecordLast;
    QMenu* mnuOptions;
    QAction* mnuOptionsPreferencies;
    QAction* mnuOptionsToolbar;
    QAction* mnuOptionsStatusbar;
    QAction* mnuOptionsInfo;
    QAction* mnuOptionsCountry;
    QMenu* mnuObjects;
    QAction* mnuObjectsSize;
    QAction* mnuObjectsBorder;
    QAction* mnuObjectsImage;
    QAction* mnuObjectsTextField;
    QAction* mnuObjectsGrid;
    QAction* mnuObjectsListBox;
    QAction* mnuObjectsDropDownList;
    QAction* mnuObjectsText;
    QAction* mnuObjectsLine;
    QAction* mnuObjectsBackg;
    QAction* mnuObjectsShape;
    QAction* mnuObjectsButton;
    QMenu* mnuHelp;
    QAction* mnuHelpContents;
    QAction* mnuHelpSearch;
    QAction* mnuHelpWeb;
    QAction* mnuHelpMailTo;
    QAction* mnuHelpAbout;

    // ---- bars
    QWidget* pnlToolBar;
    mx3d::MxPanel* mxpToolBar;
    QToolBar* tlbToolBar;
    QWidget* pnlCompileBar;
    QToolBar* tlbCompileBar;
    mx3d::MxPanel* lblRecord;
    QFrame* LinBar;
    // Buttons 1 to 20 of the main tool bar and 1 to 9 of the record bar by
    // index (index 0 unused); separators are entries too.
    std::vector<QAction*> ToolButtons;
    std::vector<QAction*> CompileButtons;
    // "Spostamento area" and "Help" of the bottom bar.
    QAction* tlbShiftArea;
    QAction* tlbHelp;
    QToolBar* tlbBottomBar;
    QWidget* pnlStatusBar;
    mx3d::MxPanel* pnlStatusOrder;
    mx3d::MxPanel* pnlStatusObject;
    mx3d::MxPanel* pnlStatusMsg;
    mx3d::MxPanel* pnlStatusPosition;
    mx3d::MxPanel* pnlStatusDimension;
    QWidget* PicPuls;
    QWidget* pnlStatus;
    QLabel* lblStatus;
    QProgressBar* staStatus;
    QMdiArea* mdiArea;

    frmBuilder* Builder() const { return m_builder; }
    // The list items window of data entry on a list form.
    frmAddItem* AddItemWindow() const { return m_addItem; }
    QMdiSubWindow* BuilderWindow() const { return m_builderWindow; }
    // The canvas is the shown child: a form is open.
    bool BuilderActive() const;
    void ShowBuilder(bool show);
    // The height and width of the client area, twips.
    int InnerHeight() const;
    int InnerWidth() const;

    // 0 no document, 1 design, 2 data entry; reads the form kind.
    void SetMenu(int mode);
    int Mode() const { return m_mode; }
    // "Brevano Form 2.0", and " - " with the file.
    void SetCaption(const QString& fileName);
    void UpdateRestoreMenu();
    void ShowBars();
    // The Status event of the form control: the loading panel.
    void Status(int percentage);
    void SetPlaceCells(int left, int top, int width, int height);
    void About();
    void Exit();
    // Button 15: the shape picker under the button.
    void ShowShapeMenu();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QAction* Item(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& key = QKeySequence());
    void MakeMenus();
    void MakeBars();
    void MakeStatusBar();
    void Connect();
    void ConnectEditing();
    // Button 19: a separator for a table form, a hidden plain button for a list form.
    void SetButton19(bool separator);
    void ToggleBar(QAction* item, QWidget* bar);
    // The tool bar as wide as its shown buttons, its panel around it.
    void FitToolBar();
    // The record bar over the insert buttons, clear of the mode button.
    void PlaceCompileBar();
    void Arrange();

    // The record counter: a record being added counts one more.
    void RecordMoved(int position, int count);

    frmBuilder* m_builder = nullptr;
    frmAddItem* m_addItem = nullptr;
    QMdiSubWindow* m_builderWindow = nullptr;
    int m_mode = 0;
    // The shape picker of button 15, made at first use.
    QWidget* m_shapeMenu = nullptr;
};

} // namespace form
