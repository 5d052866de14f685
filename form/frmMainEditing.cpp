// The Edit, Insert and Properties commands of the main window.
#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/MxForm.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"

#include "controls/MxPanel.h"
#include "model/classMxObjShape.h"
#include "show/dialogs/frmShapeMenu.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

namespace form {

void frmMain::ConnectEditing()
{
    auto on = [this](QAction* action, auto command) { connect(action, &QAction::triggered, this, command); };

    on(mnuEditUndo, [] { Global::Undo(); });
    on(mnuEditCut, [] { Global::CutObject(); });
    on(mnuEditCopy, [] { Global::CopyObject(); });
    on(mnuEditPaste, [] { Global::PasteObject(); });
    on(mnuEditDelete, [] { Global::DeleteObject(); });
    on(mnuEditGraphEditor, [] { Global::RunPictureEditor(); });

    on(mnuInsertBackg, [] { Global::InsertBackgroundCommand(); });
    on(mnuInsertTextField, [] { Global::InsertFieldObject(10); });
    on(mnuInsertImageField, [] { Global::InsertImageField(); });
    on(mnuInsertGrid, [] { Global::InsertFormGrid(); });
    on(mnuInsertListBox, [] { Global::InsertFieldObject(13); });
    on(mnuInsertDropDownList, [] { Global::InsertFieldObject(14); });
    on(mnuInsertText, [] { Global::InsertFormText(5); });
    for (int number = 0; number < 16; ++number)
        on(mnuInsertShapes[size_t(number)], [number] { Global::InsertFormShape(number); });
    on(mnuInsertLine, [] { Global::InsertFormShape(model::classMxObjShape::kLineShape); });
    // The menu's button kinds by Id 0 to 7.
    for (int id = 1; id <= 8; ++id)
        on(mnuInsertButton[size_t(id)], [id] { Global::InsertFormButton(id - 1); });

    on(mnuObjectsSize, [] { Global::SizeCommand(); });
    on(mnuObjectsBorder, [] { Global::BorderCommand(); });
    for (QAction* kind : {mnuObjectsImage, mnuObjectsTextField, mnuObjectsGrid, mnuObjectsListBox,
                          mnuObjectsDropDownList, mnuObjectsText, mnuObjectsLine, mnuObjectsBackg, mnuObjectsShape,
                          mnuObjectsButton})
        on(kind, [] { Global::ObjectProperties(); });

    on(ToolButtons[15], [this] { ShowShapeMenu(); });
    on(ToolButtons[18], [this] {
        const QPoint at(tlbToolBar->x() + tlbToolBar->widgetForAction(ToolButtons[18])->x(), 0);
        mnuInsertButtons->popup(mapToGlobal(at));
    });
}

void frmMain::ShowShapeMenu()
{
    auto* picker = qobject_cast<show::dialogs::frmShapeMenu*>(m_shapeMenu);
    if (!picker) {
        picker = new show::dialogs::frmShapeMenu(this);
        picker->setInsertShape([](int code) { Global::InsertFormShape(code); });
        m_shapeMenu = picker;
    }
    constexpr int kTpp = 15;
    QWidget* button = tlbToolBar->widgetForAction(ToolButtons[15]);
    const int left = x() + mxpToolBar->x() + tlbToolBar->x() + (button ? button->x() : 0);
    const int top = y() + pnlToolBar->height() + 660 / kTpp;
    picker->move(left, top);
    picker->resize(1575 / kTpp, picker->height());
    picker->show();
    picker->raise();
    picker->activateWindow();
}

} // namespace form
