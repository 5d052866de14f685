#pragma once

class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace dbforms {
class FieldObject;
} // namespace dbforms

namespace form {

// The "Descrizione campo" frame the field dialogs share: the title box, or
// in a list form the list the field belongs to in its place.
struct FieldDescription
{
    QGroupBox* frame = nullptr;
    QLineEdit* txtFieldName = nullptr;
    QComboBox* cboLinkedList = nullptr;

    // Makes the frame with both controls on the panel; the list is hidden.
    static FieldDescription Make(QWidget* panel);
    // Shows the list in place of the title: the field's Liste by name, each
    // with its number, the one numbered LinkedList chosen (none when no list
    // has that number).
    void ShowLists(const dbforms::FieldObject& field) const;
    // A chosen list becomes the field's LinkedList.
    void TakeList(dbforms::FieldObject& field) const;
};

} // namespace form
