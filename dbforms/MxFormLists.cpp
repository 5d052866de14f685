// The form viewer's list forms: filling the chain of lists, following the
// selection down the chain, and the items and lists the form designer adds,
// renames and deletes.
#include "dbforms/MxForm.h"

#include "dbforms/ImageFieldPicture.h"
#include "dbforms/classDataBase.h"

#include "common/Utility.h"
#include "controls/MxTextField.h"
#include "platform/core/Error.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"
#include "platform/ui/Prompt.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace dbforms {

namespace {

namespace dao = platform::dao;

// The prefix ties three things together: a list's table, the control that shows it, and the column
// by which a child list points at its parent. A control whose WhatsThisHelpID is 2 shows Table_2,
// and any other table with a column named Table_2 hangs below that list.
const QString kListPrefix = QStringLiteral("Table_");

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A table that does not exist counts as having no columns, so callers can pass the result of
// GetTable without testing it first.
bool HasColumn(const std::optional<dao::TableDef>& table, const QString& column)
{
    return table && table->Fields().Contains(column);
}

void ParentEmptyBox()
{
    platform::MsgBox(QStringLiteral("Attenzione ! La lista padre è vuota. Inserimento fallito."),
                     platform::MsgIcon::Information);
}

} // namespace

// The tables come in the order of the database's own collection. SetCurrentQuery takes the first
// match in that order and FRL_DeleteItemToList walks the chain by it, so the order matters to the
// callers.
QStringList MxForm::ListTables() const
{
    QStringList tables;
    const auto& connection = m_Database->Connection();
    if (!connection || !connection->IsOpen())
        return tables;
    try {
        for (const dao::TableDef& table : connection->TableDefs()) {
            if (table.Name().contains(kListPrefix))
                tables << table.Name();
        }
    } catch (const platform::Error&) {
        // A database that cannot list its tables has no lists to follow.
    }
    return tables;
}

// Fills one list and, through it, the chain below. It runs the query, fills the control, selects
// the first item and hands over to ListClick, which goes through FRL_MoveToRecord and
// FRL_UpdateDetail back to this method for each child list. A list without records ends the chain
// here and empties what hangs below.
void MxForm::FRL_OpenTable(const QString& sTable, const dao::Query& sQuery)
{
    CascadeScope cascade(this);
    // A chain of lists that comes back to a list (a damaged database) fills
    // each list once.
    const QString visited = sTable.toCaseFolded();
    if (m_CascadeTables.contains(visited))
        return;
    m_CascadeTables.insert(visited);
    // The moves below emit signals, and a receiver may delete the form. The guard tells whether
    // members may still be touched afterwards.
    QPointer<MxForm> self(this);
    // The table must be current before the rest runs: FRL_ClearRecord and FRL_UpdateDetail take
    // the list they work on from CurrTable, not from a parameter.
    m_Database->setCurrTable(sTable);
    common::ShowNotice(m_Database->ExecQuery(sQuery));
    QWidget* control = GetControl(sTable);
    // FillList only appends, so the old items have to go first.
    EmptyControl(control);
    const auto recordset = CurrentRecordset();
    try {
        // A query that left no recordset is treated like an empty list. The lists below are
        // cleared too, or they would go on showing the children of an item no longer there.
        if (!recordset || recordset->RecordCount() == 0) {
            FRL_ClearRecord();
            ClearBelow(sTable);
            return;
        }
        if (!control) {
            // A list without its control still shows its first item and
            // fills the lists below it.
            FRL_MoveToRecord(0);
            return;
        }
        FillList(control, *recordset, sTable);
    } catch (const platform::Error& error) {
        if (self)
            common::ShowNotice(classDataBase::ErrorNotice(error));
        return;
    }
    // The signals are held back so that the selection is followed once, by the ListClick below,
    // and is not taken for a click of the user's.
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        const QSignalBlocker blocker(list);
        list->setCurrentRow(0);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(0);
    }
    ListClick(control, false);
}

// Appends one item per record, with "Desc" as its text and the key as its data. Row n of the
// control is record n of the recordset, and ListClick passes the row on as the record position, so
// the control must not sort or skip items. The recordset must hold a record, and it is left past
// its end.
void MxForm::FillList(QWidget* control, dao::Recordset& recordset, const QString& keyColumn)
{
    auto* list = qobject_cast<QListWidget*>(control);
    auto* combo = qobject_cast<QComboBox*>(control);
    const QSignalBlocker blocker(control);
    recordset.MoveFirst();
    while (!recordset.Eof()) {
        const QString text = recordset.Value(QStringLiteral("Desc")).toString();
        const QVariant key = recordset.Value(keyColumn);
        if (list) {
            // Constructed with the list as its parent, the item is appended to it and owned by it.
            auto* item = new QListWidgetItem(text, list);
            item->setData(Qt::UserRole, key);
        } else if (combo) {
            combo->addItem(text, key);
        }
        recordset.MoveNext();
    }
}

// Makes the selected row the current record and refreshes the lists below. A click of the user's
// also makes this list the current one and reports the item's text; a call from the form does
// neither and leaves the current table as it found it.
void MxForm::ListClick(QWidget* control, bool userClick)
{
    auto* list = qobject_cast<QListWidget*>(control);
    auto* combo = qobject_cast<QComboBox*>(control);
    if (!list && !combo)
        return;
    int selected = -1;
    QString table;
    if (list) {
        // The first list to be followed clears the images, even if it turns out to be empty. A
        // combo box neither clears them nor sets the flag.
        if (!m_FirstClick) {
            m_FirstClick = true;
            ClearImages();
        }
        if (list->count() == 0)
            return;
        selected = list->currentRow();
        table = kListPrefix + QString::number(lstListBox.Mark(list->property("mxElement").toInt()).WhatsThisHelpID);
    } else {
        selected = combo->currentIndex();
        table = kListPrefix
                + QString::number(cboDropDownList.Mark(combo->property("mxElement").toInt()).WhatsThisHelpID);
    }
    if (selected < 0)
        return;
    QPointer<MxForm> self(this);
    CascadeScope cascade(this);
    if (userClick) {
        // The user turns to this list: its items become the current records.
        SetCurrentQuery(table);
        // Marked as visited, the clicked list is not filled again when the chain comes back to it,
        // which would throw the user's selection back to the first item.
        m_CascadeTables.insert(table.toCaseFolded());
    }
    // Taken after SetCurrentQuery, so that for a user's click it is the clicked list that is put
    // back once the move has gone through the lists below.
    const auto rememberedQuery = m_Database->Query();
    const QString rememberedTable = m_Database->CurrTable();
    FRL_MoveToRecord(selected);
    if (!self)
        return;
    m_Database->setQuery(rememberedQuery);
    m_Database->setCurrTable(rememberedTable);
    if (!userClick)
        return;
    // The row is looked up again because the move may have changed what the control holds.
    if (list && list->item(selected))
        ListItemClicked(list->item(selected)->text());
    else if (combo && selected < combo->count())
        ListItemClicked(combo->itemText(selected));
}

// Moves within the current list: pending changes are saved, the record is shown, the lists below
// follow, and RecordMoved is emitted last. A move that fails goes to MoveFailed and emits nothing
// here.
void MxForm::FRL_MoveToRecord(int iRecordPosition)
{
    SaveBeforeListMove();
    const auto recordset = CurrentRecordset();
    if (!recordset)
        return;
    QPointer<MxForm> self(this);
    BusyScope busy(this);
    int position = -1;
    try {
        if (recordset->RecordCount() > 0) {
            // A negative position means that there is no such record. It is raised as an error so
            // that it takes the same way out as a failure of the database.
            position = MoveWithin(*recordset, iRecordPosition);
            if (position < 0)
                dao::Raise(dao::ErrorNumber::NoCurrentRecord, QStringLiteral("MxForm.FRL_MoveToRecord"));
            ShowRecord();
            if (!self)
                return;
            // This must follow the move, since the lists below are chosen by the key of the record
            // now current.
            FRL_UpdateDetail();
        } else {
            FRL_ClearRecord();
        }
    } catch (const platform::Error& error) {
        if (self)
            MoveFailed(error, *recordset, true);
        return;
    }
    if (!self)
        return;
    // Filling the fields was the form's doing, so it must not count as an edit to be saved later.
    m_Database->setIsRecordChanged(false);
    // An empty list is reported as position -1 with a count of 0.
    emit RecordMoved(position, recordset->RecordCount());
}

// Refreshes each list that has a column named after the current one. With Table_1 at key 5, a
// Table_2 holding a column Table_1 is opened with Table_1 = 5, and its own first item then opens
// the next list down.
void MxForm::FRL_UpdateDetail()
{
    const QString current = m_Database->CurrTable();
    const auto recordset = CurrentRecordset();
    const auto rememberedQuery = m_Database->Query();
    QPointer<MxForm> self(this);
    try {
        // Records alone are not enough: a negative position means that none of them is current and
        // there is no key to follow.
        const bool hasItem = recordset && recordset->RecordCount() > 0 && recordset->AbsolutePosition() >= 0;
        const QVariant key = hasItem ? recordset->Value(current) : QVariant();
        for (const QString& table : ListTables()) {
            if (SameName(table, current) || !HasColumn(m_Database->GetTable(table), current))
                continue;
            if (hasItem) {
                FRL_OpenTable(table, dao::Query(table).Equal(current, key));
                if (!self)
                    return;
            } else {
                EmptyList(table);
                ClearDetails(table);
                ClearBelow(table);
                // ClearBelow has put the current table back, so this empties the parent list
                // itself and not the child.
                FRL_ClearRecord();
            }
        }
    } catch (const platform::Error& error) {
        if (!self)
            return;
        // Something not found is passed over without a message, and the current list is still put
        // back below.
        if (error.number() != dao::ErrorNumber::NotFound)
            common::ShowNotice(classDataBase::ErrorNotice(error));
    }
    // The list whose item was shown stays the current one.
    m_Database->setQuery(rememberedQuery);
    m_Database->setCurrTable(current);
}

// A null control matches none of the casts and is left alone, so callers need not test what
// GetControl returned.
void MxForm::EmptyControl(QWidget* control)
{
    // Emptied by the form, a field holds no change of the user's.
    BusyScope busy(this);
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        const QSignalBlocker blocker(list);
        list->clear();
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        const QSignalBlocker blocker(combo);
        combo->clear();
    } else if (auto* text = qobject_cast<mx3d::MxTextField*>(control)) {
        text->setText(QString());
    } else if (auto* image = qobject_cast<ImageFieldPicture*>(control)) {
        ClearImageField(*image);
    }
}

void MxForm::EmptyList(const QString& table)
{
    EmptyControl(GetControl(table));
}

// Empties the detail fields of the list: its columns but "Nodo", "Desc" and
// its key.
void MxForm::ClearDetails(const QString& table)
{
    const auto definition = m_Database->GetTable(table);
    if (!definition)
        return;
    for (const dao::Field& field : definition->Fields()) {
        const QString& name = field.Name();
        if (SameName(name, QStringLiteral("Nodo")) || SameName(name, QStringLiteral("Desc")) || SameName(name, table))
            continue;
        // A parent's key names the parent's list, which stays as it is.
        QWidget* control = GetControl(name);
        if (qobject_cast<mx3d::MxTextField*>(control) || qobject_cast<ImageFieldPicture*>(control))
            EmptyControl(control);
    }
}

// Empties the lists that hang below the list, and their detail fields, all
// the way down. Their records become none too, so that no item of a list
// shown empty takes a link.
void MxForm::ClearBelow(const QString& table)
{
    const auto rememberedQuery = m_Database->Query();
    const QString rememberedTable = m_Database->CurrTable();
    // Lists filled in the cascade under way keep what they show.
    QSet<QString> done = m_CascadeTables;
    // The list itself counts as done, so a chain that leads back to it does not empty it.
    done.insert(table.toCaseFolded());
    QStringList parents{table};
    // Works level by level. From Table_1 it finds Table_2 and queues it, then finds Table_3 by its
    // column Table_2. Each list is marked when it is found, which ends the loop even when lists
    // point at each other.
    while (!parents.isEmpty()) {
        const QString parent = parents.takeFirst();
        for (const QString& child : ListTables()) {
            if (done.contains(child.toCaseFolded()) || !HasColumn(m_Database->GetTable(child), parent))
                continue;
            done.insert(child.toCaseFolded());
            m_Database->setCurrTable(child);
            // The new query replaces the records the child still held for the parent's former
            // item.
            common::ShowNotice(m_Database->ExecQuery(dao::Query(child).Equal(parent, QVariant())));
            EmptyList(child);
            ClearDetails(child);
            parents << child;
        }
    }
    m_Database->setQuery(rememberedQuery);
    m_Database->setCurrTable(rememberedTable);
}

// Empties the current list's control as well as its detail fields; the records in the database
// stay.
void MxForm::FRL_ClearRecord()
{
    const QString table = m_Database->CurrTable();
    EmptyList(table);
    ClearDetails(table);
}

// Accepts either a list's name or the name of a detail column. "Table_2" selects that list,
// ignoring case, while a column name selects the first list whose table holds it. Nothing happens
// unless PhotoType is 1.
void MxForm::SetCurrentQuery(const QString& sName)
{
    if (m_Database->PhotoType() != 1)
        return;
    try {
        QString list;
        const QStringList tables = ListTables();
        if (sName.contains(kListPrefix)) {
            for (const QString& table : tables) {
                if (SameName(table, sName))
                    list = table;
            }
        } else {
            for (const QString& table : tables) {
                if (HasColumn(m_Database->GetTable(table), sName)) {
                    list = table;
                    break;
                }
            }
        }
        // A name that no list holds leaves the current list as it is.
        if (list.isEmpty() || SameName(list, m_Database->CurrTable()))
            return;
        // Pending changes belong to the list being left and must be saved while it is still
        // current.
        SaveBeforeListMove();
        m_Database->CurrQuery(list);
        DisplayTableIntoGrid();
    } catch (const platform::Error& error) {
        common::ShowNotice(classDataBase::ErrorNotice(error));
    }
}

// Gives the first column named like a list other than the table's own key. The result is at once
// the parent's table name and the column to filter by; an empty one means the list has no parent.
QString MxForm::ParentColumn(const QString& table) const
{
    const auto definition = m_Database->GetTable(table);
    if (!definition)
        return QString();
    for (const dao::Field& field : definition->Fields()) {
        if (field.Name().contains(kListPrefix) && !SameName(field.Name(), table))
            return field.Name();
    }
    return QString();
}

// The items of the list that belong to the parent list's current item; the
// whole list without a parent. Nothing when the parent has no current item.
std::optional<dao::Query> MxForm::ParentCondition(const QString& table, const QString& parentColumn) const
{
    dao::Query query(table);
    if (parentColumn.isEmpty())
        return query;
    // Each list's recordset is kept under its table name, which is also the column's name, so the
    // parent's current record can be read without making the parent current.
    const auto parent = m_Database->GetQuery(parentColumn);
    if (!parent || !parent->IsOpen() || parent->RecordCount() == 0 || parent->AbsolutePosition() < 0)
        return std::nullopt;
    query.Equal(parentColumn, parent->Value(parentColumn));
    return query;
}

// Fills the list again with the items of the parent's current item (the
// whole table without a parent, or when the parent has none current).
void MxForm::RefillList(const QString& table)
{
    const auto refill = ParentCondition(table, ParentColumn(table));
    // The refill ends on the first item, whichever item was current before.
    FRL_OpenTable(table, refill ? *refill : dao::Query(table));
}

// Adds an item below the parent's current one, selects it and returns its key, or -1 when that
// fails.
qint32 MxForm::FRL_AddItemToList(const QString& sListOfItem)
{
    QPointer<MxForm> self(this);
    SaveBeforeListMove();
    if (!self)
        return -1;
    const QString table = m_Database->CurrTable();
    try {
        const auto recordset = CurrentRecordset();
        if (!recordset)
            return -1;
        const QString parentColumn = ParentColumn(table);
        // Worked out once and used twice: its value goes into the new record as the parent's key,
        // and the same condition refills the list, so the new item is among those shown.
        const auto refill = ParentCondition(table, parentColumn);
        if (!refill) {
            ParentEmptyBox();
            return -1;
        }
        recordset->AddNew();
        recordset->setValue(QStringLiteral("Desc"), sListOfItem);
        if (!parentColumn.isEmpty())
            recordset->setValue(parentColumn, refill->Conditions().front().value);
        recordset->Update();
        recordset->MoveLast();
        // This selects the first item and fills the lists below for it; the steps that follow move
        // on to the new one.
        FRL_OpenTable(table, *refill);
        if (!self)
            return -1;
        const auto filled = CurrentRecordset();
        if (!filled || filled->RecordCount() == 0)
            return -1;
        QWidget* control = GetControl(table);
        // The last record is taken as the new item. Rows and positions count from 0, so with 4
        // records it is 3.
        const int last = filled->RecordCount() - 1;
        if (auto* list = qobject_cast<QListWidget*>(control)) {
            const QSignalBlocker blocker(list);
            list->setCurrentRow(last);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            const QSignalBlocker blocker(combo);
            combo->setCurrentIndex(last);
        }
        if (control)
            ListClick(control, false);
        else
            FRL_MoveToRecord(last);
        if (!self)
            return -1;
        // Fetched again, since the refill has replaced the recordset used for adding. The key is
        // in the column that bears the table's own name.
        const auto current = CurrentRecordset();
        return current ? qint32(current->Value(table).toLongLong()) : -1;
    } catch (const platform::Error& error) {
        if (self)
            common::ShowNotice(classDataBase::ErrorNotice(error));
        return -1;
    }
}

// Renames the item with the given key, looking only among the records the current list holds. An
// item of another parent is not found and gives False without a message.
bool MxForm::FRL_UpdateItemToList(const QString& sListOfItem, qint32 lSerial)
{
    const QString table = m_Database->CurrTable();
    try {
        const auto recordset = CurrentRecordset();
        if (!recordset)
            return false;
        // The search and the edit run on a clone, which has its own current record, so the list's
        // recordset keeps its place.
        const auto copy = recordset->Clone();
        copy->FindFirst(table, lSerial);
        if (copy->NoMatch())
            return false;
        copy->Edit();
        copy->setValue(QStringLiteral("Desc"), sListOfItem);
        copy->Update();
        copy->Close();
        RefillList(table);
        return true;
    } catch (const platform::Error& error) {
        common::ShowNotice(classDataBase::ErrorNotice(error));
        return false;
    }
}

bool MxForm::FRL_DeleteItemToList(qint32 lSerial)
{
    if (FRL_CheckChildExist(lSerial)) {
        platform::MsgBox(
            QStringLiteral("Attenzione! Cancellare prima tutti gli elementi figli legati all'elemento selezionato."),
            platform::MsgIcon::Information);
        return false;
    }
    const QString table = m_Database->CurrTable();
    try {
        const auto& connection = m_Database->Connection();
        if (!connection)
            dao::Raise(dao::ErrorNumber::ObjectClosed, QStringLiteral("MxForm.FRL_DeleteItemToList"));
        // The table's name is given twice because the key column is named after the table.
        connection->DeleteWhere(table, table, lSerial);
        // Items left without their parent go, down the chain.
        QString parent = table;
        // Each step takes the last child found as the next parent. With Table_1, Table_2 and
        // Table_3 in a chain, Table_2 loses the items without a Table_1 parent, then Table_3 those
        // without a Table_2 parent.
        for (const QString& child : ListTables()) {
            if (SameName(child, parent) || !HasColumn(m_Database->GetTable(child), parent))
                continue;
            connection->DeleteOrphans(child, parent);
            parent = child;
        }
        RefillList(table);
        return true;
    } catch (const platform::Error& error) {
        common::ShowNotice(classDataBase::ErrorNotice(error));
        return false;
    }
}

// Looks in each list directly below the current one for items carrying this key and stops at the
// first it finds. Lists further down are not searched.
bool MxForm::FRL_CheckChildExist(qint32 lSerial)
{
    const QString current = m_Database->CurrTable();
    bool found = false;
    try {
        const auto& connection = m_Database->Connection();
        if (!connection)
            return false;
        for (const QString& child : ListTables()) {
            if (SameName(child, current) || !HasColumn(m_Database->GetTable(child), current))
                continue;
            const auto items =
                connection->OpenRecordset(dao::Query(child).Equal(current, lSerial), dao::dbOpenSnapshot);
            if (items->RecordCount() > 0) {
                found = true;
                break;
            }
        }
    } catch (const platform::Error& error) {
        common::ShowNotice(classDataBase::ErrorNotice(error));
    }
    return found;
}

bool MxForm::CheckFatherExist(int)
{
    try {
        const auto& connection = m_Database->Connection();
        if (!connection)
            dao::Raise(dao::ErrorNumber::ObjectClosed, QStringLiteral("MxForm.CheckFatherExist"));
        // The whole table is counted, not just the items shown for the parent's current one.
        const auto items = connection->OpenRecordset(dao::Query(m_Database->CurrTable()), dao::dbOpenSnapshot);
        if (items->RecordCount() == 0) {
            platform::MsgBox(
                QStringLiteral("Attenzione ! La lista a cui è legata l'immagine è vuota. Inserimento fallito."),
                platform::MsgIcon::Information);
            return false;
        }
        return true;
    } catch (const platform::Error& error) {
        common::Utility::ReportError(error.description(), false, &error);
        return false;
    }
}

// Hangs a new list below the last one. With Table_2 last, the name "3" creates Table_3 with a Long
// column Table_2 for the parent's key. The very first list gets no such column.
void MxForm::FRL_AddNewList(const QString& sFieldName)
{
    // Read before AddTable, so that it names the list that was last until now.
    const QString last = m_Database->Table();
    const QString table = kListPrefix + sFieldName;
    const DbResult added = m_Database->AddTable(table);
    common::ShowNotice(added.notice);
    if (added && !last.isEmpty())
        common::ShowNotice(m_Database->AddColumn(table, last, dao::dbLong));
}

// The numbers become names: 4 and 2 link Field_4 to Table_2.
void MxForm::FRL_ChangeLinkedList(qint16 IdNumber, qint16 LinkIdNumber)
{
    common::ShowNotice(m_Database->AlterLink(QStringLiteral("Field_") + QString::number(IdNumber),
                                             kListPrefix + QString::number(LinkIdNumber)));
}

// Answers True when some other table has a column named after this list, that is, when a list
// hangs below it. An unknown table, a closed database and a failed lookup all answer False.
bool MxForm::IsTableALeaf(const QString& sFieldName)
{
    const QString table = kListPrefix + sFieldName;
    try {
        const auto& connection = m_Database->Connection();
        if (!connection || !connection->IsOpen() || !m_Database->GetTable(table))
            return false;
        for (const dao::TableDef& other : connection->TableDefs()) {
            if (!SameName(other.Name(), table) && other.Fields().Contains(table))
                return true;
        }
    } catch (const platform::Error&) {
    }
    return false;
}

std::optional<dao::TableDef> MxForm::GetTable() const
{
    return m_Database->GetTable(m_Database->CurrTable());
}

// The list number is returned whether or not the lookup came with a notice.
qint16 MxForm::GetLink(const QString& name) const
{
    const classDataBase::Link link = m_Database->GetLink(name);
    common::ShowNotice(link.notice);
    return link.list;
}

} // namespace dbforms
