/*
 * Changes the database tables along with the form's fields and drives data entry: saving the shown
 * list item, filling the item window, placing the image buttons and the focus. Numbers tie the two
 * sides together: field 12 has the column Field_12, and list 3 has a table and a control both
 * named Table_3. The two FRT_ methods change the database first and then look into it to decide
 * their result. Saving and listing work on the same recordset of the base class's database, so
 * code that walks it has to put the position back.
 */
#include "form/MxForm.h"

#include "form/FormProgram.h"
#include "form/frmAddItem.h"

#include "dbforms/FieldObject.h"
#include "dbforms/FormObject.h"
#include "dbforms/ImageButtonPanel.h"
#include "dbforms/ImageFieldPicture.h"
#include "dbforms/classDataBase.h"
#include "dbforms/classFrxDocument.h"
#include "dbforms/classMxObjField.h"
#include "controls/MxTextField.h"
#include "model/classMxButton.h"
#include "platform/core/Error.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"
#include "platform/ui/Prompt.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <algorithm>

namespace form {

namespace {

const QString kFieldPrefix = QStringLiteral("Field_");
const QString kListPrefix = QStringLiteral("Table_");

} // namespace

MxForm::MxForm(QWidget* parent)
    : dbforms::MxForm(parent)
{
}

// The result comes from reading the table definition back, not from the text AddColumn returns, so
// a column that was there before also gives true. Without a main table nothing is tried.
bool MxForm::FRT_AddNewField(int n, int type)
{
    dbforms::classDataBase& database = *Database();
    const QString table = database.Table();
    const QString column = kFieldPrefix + QString::number(n);
    if (table.isEmpty())
        return false;
    common::ShowNotice(database.AddColumn(table, column, type));
    const auto definition = database.GetTable(table);
    const bool added = definition && definition->Fields().Contains(column);
    if (IsGridVisible())
        DisplyGrid();
    return added;
}

bool MxForm::FRT_RemoveField(int n)
{
    ResetDatabase();
    dbforms::classDataBase& database = *Database();
    const QString listTable = kListPrefix + QString::number(n);
    const QString column = kFieldPrefix + QString::number(n);
    // The detail fields of a list go with it, once its table is gone.
    std::vector<int> details;
    // The numbers must be read before RemoveColumn, because the list table's own columns are their
    // source. Field_12 is found at 0, the six characters of the prefix are skipped and 12 is kept;
    // columns without the prefix are passed over.
    if (const auto table = database.GetTable(listTable)) {
        for (const auto& field : table->Fields()) {
            const QString name = field.Name();
            const int at = name.indexOf(kFieldPrefix);
            if (at >= 0)
                details.push_back(name.mid(at + kFieldPrefix.size()).toInt());
        }
    }
    common::ShowNotice(database.RemoveColumn(database.Table(), n));
    bool removed = true;
    // A list table that is still there settles the result as false. Otherwise the column is looked
    // for in every table, not just the main one. With no open connection there is nothing to
    // search and the result stays true.
    if (database.GetTable(listTable)) {
        removed = false;
    } else if (const auto& connection = database.Connection(); connection && connection->IsOpen()) {
        for (const auto& table : connection->TableDefs())
            if (table.Fields().Contains(column))
                removed = false;
    }
    if (removed && !details.empty()) {
        const auto& document = Program().Document;
        // Positions count from 1 while Doc() counts from 0. Going from the end down keeps the
        // positions still to be visited valid when RemoveObj takes one out.
        for (int position = document ? int(document->Doc().size()) : 0; position >= 1; --position) {
            const auto& object = document->Doc()[size_t(position - 1)];
            const qint32 kind = dbforms::FormObject::ObjType(*object);
            const auto* field = dynamic_cast<const dbforms::FieldObject*>(object.get());
            if ((kind != 10 && kind != 11) || !field)
                continue;
            if (std::find(details.begin(), details.end(), int(field->IdNumber())) == details.end())
                continue;
            // The control is found through the object, so it is hidden while the object is still
            // in the document.
            if (QWidget* control = GetObjViewer(object.get()))
                control->hide();
            document->RemoveObj(position);
        }
    }
    if (IsGridVisible())
        DisplyGrid();
    return removed;
}

void MxForm::SaveChangedItem()
{
    dbforms::classDataBase& database = *Database();
    if (database.PhotoType() != 1 || !database.IsRecordChanged())
        return;
    // The flag is cleared before the write, so a write that fails is not tried again until the
    // record is marked as changed once more.
    database.setIsRecordChanged(false);
    const auto recordset = database.Query();
    if (!recordset || !recordset->IsOpen())
        return;
    try {
        // Edit is called only when nothing is pending; an edit or addition already begun is
        // carried on and closed by Update.
        if (recordset->EditMode() == platform::dao::dbEditNone)
            recordset->Edit();
        SaveRecord();
        recordset->Update();
    } catch (const platform::Error& error) {
        // CancelUpdate can raise an error of its own; it is swallowed so that the first error is
        // the one judged and shown.
        try {
            recordset->CancelUpdate();
        } catch (const platform::Error&) {
        }
        if (error.number() != platform::dao::ErrorNumber::NotFound)
            common::ShowNotice(dbforms::classDataBase::ErrorNotice(error));
    }
}

void MxForm::DisplayTableIntoGrid()
{
    if (!m_itemWindow)
        return;
    dbforms::classDataBase& database = *Database();
    const QString table = database.CurrTable();
    std::vector<std::pair<QString, qint32>> items;
    const auto recordset = database.Query();
    try {
        if (recordset && recordset->IsOpen() && recordset->RecordCount() > 0) {
            // Reading all the items moves the current record, so its position is noted here and
            // restored after the loop; a negative position means there was no current record to
            // return to.
            const int position = recordset->AbsolutePosition();
            recordset->MoveFirst();
            while (!recordset->Eof()) {
                // An entry pairs the text in Desc with the item's number, which sits in a column
                // named like the table itself.
                items.emplace_back(recordset->Value(QStringLiteral("Desc")).toString(),
                                   qint32(recordset->Value(table).toLongLong()));
                recordset->MoveNext();
            }
            if (position >= 0)
                recordset->setAbsolutePosition(position);
        }
    } catch (const platform::Error& error) {
        if (error.number() != platform::dao::ErrorNumber::NotFound)
            common::ShowNotice(dbforms::classDataBase::ErrorNotice(error));
    }
    // The heading names the list whose items are shown.
    QString name;
    if (QWidget* control = GetControl(table)) {
        // The property mxElement is the control's index, and the control's type tells which of the
        // two control arrays it indexes.
        const int element = control->property("mxElement").toInt();
        name = qobject_cast<QListWidget*>(control) ? lstListBox.Mark(element).Tag : cboDropDownList.Mark(element).Tag;
    }
    m_itemWindow->lblInfo->setText(name.isEmpty() ? QStringLiteral("Voci della lista:")
                                                  : QStringLiteral("Voci della lista: ") + name);
    m_itemWindow->SetEntries(items);
}

void MxForm::ListItemClicked(const QString& text)
{
    if (m_itemWindow && m_itemWindow->isVisible())
        m_itemWindow->SelectEntry(text);
}

void MxForm::ImageFieldClicked(int index)
{
    dbforms::ImageFieldPicture* image = fxiImage(index);
    if (!image || !Program().DataEntryMode || SearchState() != Browsing)
        return;
    if (Database()->PhotoType() == 1 && !CheckFatherExist(index))
        return;
    // One panel serves the image fields in turn, so its tag and its mxField property are set anew
    // for the image just clicked.
    picImageButtons->setTag(QString::number(index));
    picImageButtons->setProperty("mxField", fxiImage.Mark(index).WhatsThisHelpID);
    // The right edges line up and the panel sits just below the image: an image at x 100 and 200
    // wide with a panel 60 wide gives x 240.
    picImageButtons->move(image->x() + image->width() - picImageButtons->width(), image->y() + image->height());
    picImageButtons->show();
    picImageButtons->raise();
}

void MxForm::FocusFirstField(const model::classFrxDocument& form)
{
    for (const auto& object : form.Doc()) {
        const auto* field = dynamic_cast<const dbforms::classMxObjField*>(object.get());
        if (!field)
            continue;
        const bool text = field->ObjType() == dbforms::classMxObjField::KindTextField;
        QWidget* data = GetControl((text ? QStringLiteral("Field_") : QStringLiteral("Table_"))
                                   + QString::number(field->IdNumber()));
        // A hidden or disabled control cannot take the focus, so the search goes on in document
        // order; when no field qualifies the focus stays where it was.
        if (!data || data->isHidden() || !data->isEnabled())
            continue;
        if (auto* box = qobject_cast<mx3d::MxTextField*>(data))
            box->SelectControlText();
        else
            data->setFocus();
        return;
    }
}

bool MxForm::GridShowsRecords() const
{
    return Program().DataEntryMode;
}

void MxForm::RecordAdded()
{
    if (Program().DataEntryMode && Program().Document)
        FocusFirstField(*Program().Document);
}

bool MxForm::DesignButtonCommand(const model::classMxButton& button)
{
    if (button.Id() != 7)
        return false;
    platform::MsgBox(QStringLiteral("Questo pulsante serve per attivare il collegamento impostato in Brevano Orvanto"),
                     platform::MsgIcon::Information);
    return true;
}

} // namespace form
