// The form viewer's buttons and links: pressing and releasing the buttons,
// the mouse-over effect, the last list's double click, and the link Id kept
// in a record's "Nodo".
#include "dbforms/MxForm.h"

#include "dbforms/classDataBase.h"

#include "model/classMxButton.h"
#include "platform/core/Error.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/fx/FxShape.h"

#include <QListWidget>
#include <limits>

namespace dbforms {

namespace {

namespace dao = platform::dao;

const QString kLinkColumn = QStringLiteral("Nodo");

} // namespace

std::shared_ptr<model::classMxButton> MxForm::ButtonOf(int elementIndex) const
{
    const QString key = fxsButton.Mark(elementIndex).Tag;
    for (const auto& [buttonKey, button] : m_Buttons) {
        if (buttonKey == key)
            return button;
    }
    return nullptr;
}

void MxForm::ButtonDown(int elementIndex, int button, int shift, double x, double y)
{
    const auto shown = ButtonOf(elementIndex);
    platform::fx::FxShape* element = fxsButton(elementIndex);
    if (shown && element && !m_Busy && element->MouseInside()) {
        shown->setPlayingEffect(false);
        if (shown->CheckButton())
            m_CheckWasPressed = shown->ButtonIsPressed();
        shown->DisplayButtonPressed();
    }
    emit MouseDown(button, shift, x, y);
}

void MxForm::ButtonUp(int elementIndex)
{
    const auto shown = ButtonOf(elementIndex);
    platform::fx::FxShape* element = fxsButton(elementIndex);
    if (m_Busy || !shown || !element)
        return;
    const bool inside = element->MouseInside();
    if (!shown->CheckButton()) {
        shown->DisplayButtonReleased();
        if (inside)
            RunButton(*shown);
        return;
    }
    // A check button works the search: pressed it takes search values,
    // released it shows the records again.
    const bool wasPressed = m_CheckWasPressed;
    m_CheckWasPressed = false;
    if (inside) {
        if (wasPressed) {
            shown->DisplayButtonReleased();
            FRT_FindRecord(-1);
        } else {
            FRT_FindRecord(0);
        }
    } else if (!wasPressed) {
        shown->DisplayButtonReleased();
    }
}

void MxForm::ButtonMove(int elementIndex)
{
    const auto shown = ButtonOf(elementIndex);
    platform::fx::FxShape* element = fxsButton(elementIndex);
    if (!shown || !element || shown->EffectOnMouseMove() == 0 || m_Busy)
        return;
    if (element->MouseInside()) {
        // The capture keeps the moves coming until the pointer leaves.
        if (QWidget::mouseGrabber() != element) {
            if (element->isVisible())
                element->grabMouse();
            shown->DisplayEffectOnMouseEnter();
        }
        return;
    }
    shown->setPlayingEffect(false);
    if (!shown->ButtonIsPressed()) {
        shown->DisplayEffectOnMouseLeave();
        if (QWidget::mouseGrabber() == element)
            element->releaseMouse();
    }
}

void MxForm::RunButton(const model::classMxButton& button)
{
    if (DesignButtonCommand(button))
        return;
    switch (button.Id()) {
    case 0:
        FRT_MoveToRecord(-1);
        break;
    case 1:
        FRT_MoveToRecord(-2);
        break;
    case 2:
        FRT_MoveToRecord(-3);
        break;
    case 3:
        FRT_MoveToRecord(-4);
        break;
    case 4:
        FRT_AddNewRecord();
        break;
    case 5:
        FRT_RemoveRecord();
        break;
    case 7:
        emit ExecuteLink(FRT_OrvantoLink());
        break;
    default:
        // The search button works as a check button only; other numbers
        // have no action.
        break;
    }
}

void MxForm::ListDoubleClick(QListWidget* list)
{
    if (EditsRecords())
        return;
    // The double click lands on the list the user turned to.
    SetCurrentQuery(QStringLiteral("Table_")
                    + QString::number(lstListBox.Mark(list->property("mxElement").toInt()).WhatsThisHelpID));
    if (m_Database->CurrTable().compare(m_Database->Table(), Qt::CaseInsensitive) == 0)
        emit ExecuteLink(FRL_OrvantoLink());
}

// The link Id of the current record: -1 for none, a Null, no such column or
// a value that is no 16-bit number.
qint16 MxForm::LinkOf(const dao::Recordset* recordset)
{
    if (!recordset || !recordset->IsOpen())
        return -1;
    try {
        const QVariant value = recordset->Value(kLinkColumn);
        bool number = false;
        const qlonglong id = value.toLongLong(&number);
        if (!value.isValid() || !number || id < std::numeric_limits<qint16>::min()
            || id > std::numeric_limits<qint16>::max())
            return -1;
        return qint16(id);
    } catch (const platform::Error&) {
        return -1;
    }
}

qint16 MxForm::FRT_OrvantoLink() const
{
    return LinkOf(CurrentRecordset().get());
}

qint16 MxForm::FRL_OrvantoLink() const
{
    return LinkOf(CurrentRecordset().get());
}

// Writes the Id into the shown record with the values of the data controls.
// Without a record shown that is stored (an empty table, an empty list, a
// new record not yet written) the error goes to the caller and nothing is
// written.
void MxForm::WriteLink(qint16 id)
{
    const QString source = QStringLiteral("MxForm.OrvantoLink");
    const auto recordset = CurrentRecordset();
    if (!recordset || recordset->EditMode() == dao::dbEditAdd)
        dao::Raise(dao::ErrorNumber::NoCurrentRecord, source);
    recordset->Edit();
    recordset->setValue(kLinkColumn, id);
    SaveRecord();
    recordset->Update();
}

void MxForm::setFRT_OrvantoLink(qint16 id)
{
    WriteLink(id);
}

void MxForm::setFRL_OrvantoLink(qint16 id)
{
    // Only the last list carries links.
    SetCurrentQuery(m_Database->Table());
    WriteLink(id);
}

// A lookup that fails, or a form without its main table, answers True: the
// caller drops the link sets that no record names, so a failure must keep
// them.
bool MxForm::FindLinkIndex(qint16 id)
{
    const QString table = m_Database->Table();
    const auto& connection = m_Database->Connection();
    if (table.isEmpty() || !connection || !connection->IsOpen())
        return true;
    try {
        const auto records = connection->OpenRecordset(dao::Query(table).Equal(kLinkColumn, id), dao::dbOpenSnapshot);
        return records->RecordCount() > 0;
    } catch (const platform::Error&) {
        return true;
    }
}

bool MxForm::FRT_FindLinkIndex(qint16 id)
{
    return FindLinkIndex(id);
}

bool MxForm::FRL_FindLinkIndex(qint16 id)
{
    return FindLinkIndex(id);
}

} // namespace dbforms
