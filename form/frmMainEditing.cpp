// The Edit, Insert and Properties commands of the main window.
#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/MxForm.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"

#include "controls/MxPanel.h"
#include "model/classMxObjShape.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

namespace form {

// Connects the insert and properties actions, and the two tool bar buttons that open a menu
// instead of forwarding to a command; Connect calls it as part of its own wiring.
void frmMain::ConnectEditing()
{
    auto on = [this](QAction* action, auto command) { connect(action, &QAction::triggered, this, command); };

    on(mnuInsertTextField, [] { Global::InsertFieldObject(10); });
    on(mnuInsertImageField, [] { Global::InsertImageField(); });
    on(mnuInsertGrid, [] { Global::InsertFormGrid(); });
    on(mnuInsertListBox, [] { Global::InsertFieldObject(13); });
    on(mnuInsertDropDownList, [] { Global::InsertFieldObject(14); });
    // The menu's button kinds by Id 0 to 7.
    for (int id = 1; id <= 8; ++id)
        on(mnuInsertButton[size_t(id)], [id] { Global::InsertFormButton(id - 1); });

    // The ten actions share one handler that is not told which of them was chosen.
    for (QAction* kind : {mnuObjectsImage, mnuObjectsTextField, mnuObjectsGrid, mnuObjectsListBox,
                          mnuObjectsDropDownList, mnuObjectsText, mnuObjectsLine, mnuObjectsBackg, mnuObjectsShape,
                          mnuObjectsButton})
        on(kind, [] { Global::ObjectProperties(); });

    on(ToolButtons[15], [this] { ShowShapeMenu(tlbToolBar, ToolButtons[15]); });
    on(ToolButtons[18], [this] {
        // The menu opens below the button's left edge but at the window's client top, since y is
        // 0; popup returns at once, and the chosen action runs its own handler.
        const QPoint at(tlbToolBar->x() + tlbToolBar->widgetForAction(ToolButtons[18])->x(), 0);
        mnuInsertButtons->popup(mapToGlobal(at));
    });
}

} // namespace form
