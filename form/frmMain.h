#pragma once

#include "designer/DesignerWindow.h"

#include <array>
#include <vector>

class QAction;
class QFrame;
class QMenu;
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
class frmMain : public designer::DesignerWindow
{
    Q_OBJECT

public:
    frmMain();

    // ---- menus beyond the designers' common ones
    QAction* mnuFileNewForm;
    QAction* mnuFileNewList;
    QAction* mnuFileSep2;
    QAction* mnuFileCompile;
    QAction* mnuInsertTextField;
    QAction* mnuInsertImageField;
    QAction* mnuInsertGrid;
    QAction* mnuInsertListBox;
    QAction* mnuInsertDropDownList;
    QAction* mnuInsertSep1;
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
    QAction* mnuOptionsInfo;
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

    // ---- bars
    mx3d::MxPanel* mxpToolBar;
    QToolBar* tlbToolBar;
    QWidget* pnlCompileBar;
    QToolBar* tlbCompileBar;
    mx3d::MxPanel* lblRecord;
    // Buttons 1 to 20 of the main tool bar and 1 to 9 of the record bar by
    // index (index 0 unused); separators are entries too.
    std::vector<QAction*> ToolButtons;
    std::vector<QAction*> CompileButtons;

    frmBuilder* Builder() const { return m_builder; }
    // The list items window of data entry on a list form.
    frmAddItem* AddItemWindow() const { return m_addItem; }
    // The canvas is the shown child: a form is open.
    bool BuilderActive() const;
    // The height and width of the client area without scroll bars, twips.
    int InnerHeight() const;
    int InnerWidth() const;

    // 0 no document, 1 design, 2 data entry; reads the form kind.
    void SetMenu(int mode);
    int Mode() const { return m_mode; }
    void ShowBars();
    // The Status event of the form control: the loading panel.
    void Status(int percentage);
    void Exit() override;

protected:
    void MakeBars(QVBoxLayout* column) override;
    void AddMenuItems(MenuPlace place, QMenu* menu) override;
    void PlaceLoadingPanel() override;

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // "&Pulsanti" under the insert menu, and the record menu "&Tabella".
    void AddButtonsMenu(QMenu* insert);
    void AddRecordMenu();
    void Connect();
    void ConnectEditing();
    // Button 19: a separator for a table form, a hidden plain button for a list form.
    void SetButton19(bool separator);
    // The tool bar as wide as its shown buttons, its panel around it.
    void FitToolBar();
    // The record bar over the insert buttons, clear of the mode button.
    void PlaceCompileBar();
    void Arrange();

    // The record counter: a record being added counts one more.
    void RecordMoved(int position, int count);
    // The counter as wide as its count needs, and the mode button moved right,
    // clear of the record bar.
    void FitRecordCounter();

    frmBuilder* m_builder = nullptr;
    // The record counter's first width, twips.
    static constexpr int kCounterWidth = 900;
    // Room before the mode button for a counter wider than its first width.
    QWidget* m_counterRoom = nullptr;
    QAction* m_counterRoomAction = nullptr;
    frmAddItem* m_addItem = nullptr;
    int m_mode = 0;
};

} // namespace form
