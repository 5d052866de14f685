// The property commands of the form designer: each object's dialog through
// its own ShowDialog, the form redrawn, the undo copy and the database.
#include "FormTestSupport.h"

#include "dbforms/FieldObject.h"
#include "dbforms/classFrxDocument.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjGrid.h"
#include "editor/dialogs/frmMxButton.h"
#include "form/Global.h"
#include "form/MxForm.h"
#include "form/dialogs/frmFieldProp.h"
#include "form/dialogs/frmGridProp.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"
#include "model/classMxButton.h"
#include "platform/ui/FlexGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace formtest;

namespace {

// Fixture that adds a schema lookup to the shared form fixture. Its tests drive the real menu
// actions, so each check covers the whole path from menu entry through dialog to document, canvas
// and database.
class Properties : public FormTest
{
protected:
    // The CREATE statement of one table as the sqlite3 program shows it.
    QString Table(const QString& database, const QString& table) const
    {
        // Group 1 is the optional IF NOT EXISTS and group 2 the column list, hence captured(2).
        // The lazy match ends at the first ");". The table name goes into the pattern unescaped,
        // so it must hold no regular expression characters. A table that is not there gives an
        // empty string, which fails a contains() check.
        const QRegularExpression create(QStringLiteral("CREATE TABLE (IF NOT EXISTS )?\"?") + table
                                        + QStringLiteral("\"? \\((.*?)\\);"));
        return create.match(Schema(database)).captured(2);
    }
};

} // namespace

TEST_F(Properties, ATextFieldMovedToAnotherListTakesItsColumnThereAndUndoIsOff)
{
    Start();
    NewForm("l/Lista.frl", 1);
    auto& main = Main();
    main.mnuInsertListBox->trigger();
    main.mnuInsertDropDownList->trigger();
    main.mnuInsertTextField->trigger();
    // The new text field starts in the table of the list inserted last. Without this the later
    // check on Table_1 would not prove a move.
    ASSERT_TRUE(Table("l/Lista.mdb", "Table_2").contains(QStringLiteral("Field_3")));
    form::Global::SelectFormObject(4);
    // Queued before the dialog opens, because choosing another list raises a message that has to
    // be answered while the dialog runs.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Fill<form::frmFieldProp>(main.mnuObjectsTextField, [](form::frmFieldProp& form) {
        ASSERT_EQ(form.cboLinkedList->count(), 2);
        EXPECT_EQ(form.cboLinkedList->currentText(), QStringLiteral("Lista 2"));
        form.cboLinkedList->setCurrentIndex(0);
        form.cmdOk->click();
    });
    // The pointer cast gives null for a wrong type, so the ASSERT ends the test before the field
    // is read.
    const auto* field = dynamic_cast<const dbforms::FieldObject*>(Object(4).get());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->LinkedList(), 1);
    EXPECT_TRUE(field->Liste().empty());
    EXPECT_TRUE(Table("l/Lista.mdb", "Table_1").contains(QStringLiteral("Field_3")));
    // The move counts as a change to the document and yet leaves nothing to undo, so both states
    // are checked together.
    EXPECT_FALSE(main.mnuEditUndo->isEnabled());
    EXPECT_TRUE(Document()->Modified());

    // A list's dialog offers the list it hangs from; Cancel changes nothing.
    form::Global::SelectFormObject(3);
    Fill<form::frmFieldProp>(main.mnuObjectsDropDownList, [](form::frmFieldProp& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Campo lista a discesa"));
        EXPECT_TRUE(form.txtFieldName->isVisible());
        form.txtFieldName->setText(QStringLiteral("Province"));
        form.cmdCancel->click();
    });
    // The name is read from the object, not the dialog: "Province" was typed but must not get past
    // Cancel.
    EXPECT_EQ(dynamic_cast<const dbforms::classMxObjField&>(*Object(3)).FieldName(), QStringLiteral("Lista 2"));
}

TEST_F(Properties, GridAndButtonDialogsFromTheObjectsMenu)
{
    Start();
    NewForm("t/Clienti.frt");
    auto& main = Main();
    main.mnuInsertTextField->trigger();
    main.mnuInsertGrid->trigger();
    main.mnuInsertButton[1]->trigger();
    // One object exists before the inserts, and three more make 4. The numbers 2, 3 and 4 used
    // below follow the order of insertion.
    ASSERT_EQ(Document()->Doc().size(), 4u);

    // A named text field reports a change: Undo comes on.
    form::Global::SelectFormObject(2);
    Fill<form::frmFieldProp>(main.mnuObjectsTextField, [](form::frmFieldProp& form) {
        EXPECT_FALSE(form.cboLinkedList->isVisible());
        form.txtFieldName->setText(QStringLiteral("Nome"));
        form.cmdOk->click();
    });
    EXPECT_EQ(dynamic_cast<const dbforms::classMxObjField&>(*Object(2)).FieldName(), QStringLiteral("Nome"));
    EXPECT_TRUE(main.mnuEditUndo->isEnabled());

    form::Global::SelectFormObject(3);
    Fill<form::frmGridProp>(main.mnuObjectsGrid, [](form::frmGridProp& form) {
        form.cboTextStyle->setCurrentIndex(3);
        form.cboGridLinesFixed->setCurrentIndex(0);
        form.cmdOk->click();
    });
    // This reference is used only until Undo runs. After that the object is fetched again, so the
    // check holds even if Undo puts another object in its place.
    const auto& grid = dynamic_cast<const dbforms::classMxObjGrid&>(*Object(3));
    EXPECT_EQ(grid.TextStyle(), 3);
    EXPECT_EQ(grid.ColWidth(), 0);
    // The form's own grid shows the styles at once.
    EXPECT_EQ(Canvas().mxfForm->msgGrid->TextStyle(), 3);
    EXPECT_EQ(Canvas().mxfForm->msgGrid->GridLinesFixed(), 0);
    // Triggering a disabled action does nothing, so a missing undo copy is caught here and not as
    // a wrong text style below.
    ASSERT_TRUE(main.mnuEditUndo->isEnabled());
    main.mnuEditUndo->trigger();
    EXPECT_EQ(dynamic_cast<const dbforms::classMxObjGrid&>(*Object(3)).TextStyle(), 0);

    // The button: its caption cannot become the description; Undo is off.
    form::Global::SelectFormObject(4);
    Fill<editor::frmMxButton>(main.mnuObjectsButton, [](editor::frmMxButton& form) {
        EXPECT_FALSE(form.chkCaptionAsPreview->isEnabled());
        form.cboShape->setCurrentIndex(2);
        form.cmdOk->click();
    });
    EXPECT_EQ(dynamic_cast<const model::classMxButton&>(*Object(4)).Shape(), 2);
    // Menu entry 1 made a button with Id 0, and the style dialog must leave that number as it is.
    EXPECT_EQ(dynamic_cast<const model::classMxButton&>(*Object(4)).Id(), 0);
    EXPECT_FALSE(main.mnuEditUndo->isEnabled());
    EXPECT_TRUE(Document()->Modified());
}
