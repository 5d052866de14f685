/*
 * Builds the frame that describes a field and switches it from a title box to a choice of lists.
 * Make comes first, ShowLists fills and reveals the choice, and TakeList writes it back to the
 * field.
 */
#include "form/dialogs/FieldDescription.h"

#include "dbforms/classMxObjField.h"
#include "platform/ui/TwipsLayout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace form {

FieldDescription FieldDescription::Make(QWidget* panel)
{
    FieldDescription made;
    made.frame = platform::MakeControl<QGroupBox>(panel, QStringLiteral("fmeDescription"),
                                                  QStringLiteral("Descrizione campo"), 120, 120, 5160, 780);
    // Both controls get the same rectangle, so just one of them may be shown at a time.
    made.txtFieldName = platform::MakeControl<QLineEdit>(made.frame, QStringLiteral("txtFieldName"), QString(), 150,
                                                         300, 4860, 315);
    made.cboLinkedList = platform::MakeControl<QComboBox>(made.frame, QStringLiteral("cboLinkedList"), QString(), 150,
                                                          300, 4860, 315);
    made.cboLinkedList->hide();
    return made;
}

void FieldDescription::ShowLists(const dbforms::FieldObject& field) const
{
    frame->setTitle(QStringLiteral("Campo collegato alla lista"));
    txtFieldName->hide();
    cboLinkedList->show();
    // Entries are added without clearing the box, so a second call would list them twice. Null
    // entries are skipped.
    for (const auto& list : field.Liste())
        if (list)
            cboLinkedList->addItem(list->FieldName(), int(list->IdNumber()));
    cboLinkedList->setCurrentIndex(cboLinkedList->findData(int(field.LinkedList())));
}

void FieldDescription::TakeList(dbforms::FieldObject& field) const
{
    // The test is isHidden, not isVisible: it tells whether ShowLists revealed the box and still
    // holds once the dialog around it has closed.
    if (!cboLinkedList->isHidden() && cboLinkedList->currentIndex() >= 0)
        field.setLinkedList(qint16(cboLinkedList->currentData().toInt()));
}

} // namespace form
