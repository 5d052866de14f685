#pragma once

#include "dbforms/MxForm.h"
#include "form/frmAddItem.h"

#include <QPointer>
#include <QtGlobal>

namespace form {

// The designer's build of the form control: the shared control with the two
// design-time members that keep the database in step with the form, sized
// to the background in design, its text fields left enabled for data entry.
class MxForm : public dbforms::MxForm
{
    Q_OBJECT

public:
    explicit MxForm(QWidget* parent = nullptr);

    // Adds the column "Field_" + n of the type (dao::dbMemo for a text
    // field, dao::dbLongBinary for an image field) to the main table; true
    // when the column is there afterwards.
    bool FRT_AddNewField(int n, int type);
    // Removes field n's database part (a list's table takes the text and
    // image fields on it out of the form too); a missing table or column
    // counts as removed. True when nothing of it is left in the database.
    bool FRT_RemoveField(int n);

    // The list items window that data entry of a list form fills.
    void setItemWindow(frmAddItem* window) { m_itemWindow = window; }
    // Writes the shown item of the current list when its fields were typed
    // into; a missing table or column is passed over.
    void SaveChangedItem();
    // Fills the list items window with the current list's items.
    void DisplayTableIntoGrid() override;
    // The first field of the form, in the form's order, takes the focus and
    // shows its caret, so that what is typed goes where the user looks.
    void FocusFirstField(const model::classFrxDocument& form);

protected:
    bool SizesToBackgroundInDesign() const override { return true; }
    bool KeepsTextFieldsEnabled() const override { return true; }
    bool EditsRecords() const override { return true; }
    void SaveBeforeListMove() override { SaveChangedItem(); }
    void ListItemClicked(const QString& text) override;
    void ImageFieldClicked(int index) override;
    // The link button only says what it is for: links run in the player.
    bool DesignButtonCommand(const model::classMxButton& button) override;
    // A new record is typed from its first field.
    void RecordAdded() override;
    // In design the grid shows its titles, the fields' names, as the fields
    // show theirs; the records come with data entry.
    bool GridShowsRecords() const override;

private:
    QPointer<frmAddItem> m_itemWindow;
};

} // namespace form
