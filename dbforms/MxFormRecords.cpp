// The form viewer's records of table forms: moves, showing and saving the
// record, new and deleted records, the search, pictures and the grid.
#include "dbforms/MxForm.h"

#include "dbforms/FormDrawing.h"
#include "dbforms/ImageButtonPanel.h"
#include "dbforms/ImageFieldPicture.h"
#include "dbforms/classDataBase.h"

#include "common/FileQuestion.h"
#include "controls/MxTextField.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Recordset.h"
#include "platform/fx/FxLabel.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"

#include <QFile>
#include <utility>

namespace dbforms {

namespace {

namespace dao = platform::dao;

// The system colour of tool tips' background: text fields taking search
// values wear it.
constexpr quint32 kToolTipBackground = 0x80000018u;

// Shown when the edit mode fits none of the cases a method handles, such as an edit in progress
// while the table counts no records.
const QString kUnexpectedState = QStringLiteral("Errore: Il record si torva in uno stato non previsto.");

// Raises the error number that MoveFailed tests for, so a move that ends on no record takes the
// same recovery path as one where the recordset itself reports it.
[[noreturn]] void RaiseNoCurrentRecord()
{
    dao::Raise(dao::ErrorNumber::NoCurrentRecord, QStringLiteral("MxForm.FRT_MoveToRecord"));
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Gives null both when there is no recordset and when it is closed, so callers need a single test.
// The shared pointer keeps the recordset alive for the caller while dialogs and events run.
std::shared_ptr<dao::Recordset> MxForm::CurrentRecordset() const
{
    const auto& recordset = m_Database->Query();
    return recordset && recordset->IsOpen() ? recordset : nullptr;
}

// A new record, where records can be added: a read-only database (the
// player's) begins none, and its empty table shows empty fields.
void MxForm::BeginRecord(dao::Recordset& recordset)
{
    if (recordset.Updatable())
        recordset.AddNew();
}

// A record shown where records are typed into stays open for editing, so
// that what is typed is saved before the next move.
void MxForm::KeepOpen(dao::Recordset& recordset)
{
    // An edit or addition already pending is left alone, and a position below 0 means there is no
    // record to edit.
    if (EditsRecords() && recordset.Updatable() && recordset.EditMode() == dao::dbEditNone
        && recordset.AbsolutePosition() >= 0)
        recordset.Edit();
}

// Does nothing when nothing is pending, so callers need not test the edit mode first.
void MxForm::CancelPending(dao::Recordset& recordset)
{
    if (recordset.EditMode() != dao::dbEditNone)
        recordset.CancelUpdate();
}

// A record of an empty table: a new one is begun; a new one typed into is
// written and opened for editing, an untouched one given up and begun again,
// so that moving writes no empty record.
void MxForm::StartOnEmpty(dao::Recordset& recordset)
{
    switch (recordset.EditMode()) {
    case dao::dbEditAdd:
        if (m_Database->IsRecordChanged()) {
            SaveRecord();
            // SaveRecord only puts the controls' values into the pending addition; Update is what
            // writes them. The grid is refilled before the record is opened again, because filling
            // it walks the recordset.
            recordset.Update();
            RefillGridIfVisible();
            if (recordset.RecordCount() > 0)
                recordset.Edit();
            return;
        }
        // After the cancel nothing is pending, which is the state the next case starts from.
        recordset.CancelUpdate();
        [[fallthrough]];
    case dao::dbEditNone:
        FRT_ClearRecord();
        BeginRecord(recordset);
        return;
    default:
        platform::MsgBox(kUnexpectedState, platform::MsgIcon::Exclamation);
        return;
    }
}

// Writes the shown record when it was changed, else gives up its pending
// edit or addition. A written new record becomes current when asked.
void MxForm::SavePending(dao::Recordset& recordset, bool moveToAdded)
{
    // The changed flag decides, not the edit mode: a record merely kept open by KeepOpen is
    // pending too, and must not be written for that alone.
    if (!m_Database->IsRecordChanged()) {
        CancelPending(recordset);
        return;
    }
    switch (recordset.EditMode()) {
    case dao::dbEditInProgress:
        SaveRecord();
        recordset.Update();
        RefillGridIfVisible();
        return;
    case dao::dbEditAdd:
        SaveRecord();
        recordset.Update();
        // Relative moves that follow (-2, -3 or -5) then start from the last record. This comes
        // before the refill because DisplyGrid returns to the position it finds.
        if (moveToAdded)
            recordset.MoveLast();
        RefillGridIfVisible();
        return;
    default:
        platform::MsgBox(kUnexpectedState, platform::MsgIcon::Exclamation);
        return;
    }
}

void MxForm::RefillGridIfVisible()
{
    if (IsGridVisible())
        DisplyGrid();
}

// Settles the shown record first, then moves, shows the new record, selects its grid row, opens it
// for editing and reports the move. The codes below 0 are those of MoveWithin. Without an open
// recordset nothing happens and no signal is sent.
void MxForm::FRT_MoveToRecord(int iRecordPosition)
{
    const auto recordset = CurrentRecordset();
    if (!recordset)
        return;
    // While search values are being typed, a move to any position runs the search instead.
    // FRT_FindRecord(1) leaves the SearchEntry state before it calls back here, so the two do not
    // call each other endlessly.
    if (m_SearchState == SearchEntry) {
        FRT_FindRecord(1);
        return;
    }
    // Showing a picture, a notice or a signal's receiver can run code that destroys the form, so
    // self is tested after such steps before members are used again.
    QPointer<MxForm> self(this);
    BusyScope busy(this);
    int number = 0;
    try {
        if (recordset->RecordCount() == 0) {
            StartOnEmpty(*recordset);
            if (recordset->RecordCount() > 0)
                number = recordset->AbsolutePosition() + 1;
        } else {
            SavePending(*recordset, true);
            // The error raised here is caught by this method's own handler, which hands it to
            // MoveFailed for recovery.
            if (MoveWithin(*recordset, iRecordPosition) < 0)
                RaiseNoCurrentRecord();
            // The number reported is 1-based: asking for position 4 gives 5, and -3 from position
            // 4 of 10 records reaches position 5 and gives 6. For -5 it stays 0 here.
            if (iRecordPosition >= 0)
                number = iRecordPosition + 1;
            else if (iRecordPosition >= -4)
                number = recordset->AbsolutePosition() + 1;
            ShowRecord();
            if (!self)
                return;
            // Grid row 0 holds the titles, so record number n stands in row n. A number without a
            // row selects nothing and is replaced by the record count.
            if (IsGridVisible()) {
                if (number <= 0 || number > msgGrid->Rows() - 1)
                    number = recordset->RecordCount();
                else
                    msgGrid->setRow(number);
            }
            KeepOpen(*recordset);
        }
    } catch (const platform::Error& error) {
        // The return skips the signal below, since the recovery sends its own RecordMoved.
        if (self)
            MoveFailed(error, *recordset, false);
        return;
    }
    if (!self)
        return;
    // The changed flag is lowered after the receivers have run, so that changes they make to the
    // controls do not count as typed by the user.
    emit RecordMoved(number, recordset->RecordCount());
    if (self)
        m_Database->setIsRecordChanged(false);
}

// -1 first, -2 previous, -3 next, -4 last, -5 stay, 0 or more the 0-based
// position; previous and next stop at the ends. The position reached, -1
// when no record is current.
int MxForm::MoveWithin(dao::Recordset& recordset, int iRecordPosition)
{
    // With 10 records and position 9, -3 finds 9 < 9 false and stays, so the last record is never
    // left for the end of file. Likewise -2 at position 0 stays there. Other values go to
    // setAbsolutePosition as they are, without a range check here.
    switch (iRecordPosition) {
    case -5:
        break;
    case -4:
        recordset.MoveLast();
        break;
    case -3:
        if (recordset.AbsolutePosition() < recordset.RecordCount() - 1)
            recordset.MoveNext();
        break;
    case -2:
        if (recordset.AbsolutePosition() > 0)
            recordset.MovePrevious();
        break;
    case -1:
        recordset.MoveFirst();
        break;
    default:
        recordset.setAbsolutePosition(iRecordPosition);
        break;
    }
    return recordset.AbsolutePosition();
}

// A move that failed: "no current record" is recovered from, any other
// failure shown.
void MxForm::MoveFailed(const platform::Error& error, dao::Recordset& recordset, bool zeroBased)
{
    // With zeroBased the recovery reports positions counted from 0, and the record is not opened
    // for editing afterwards.
    if (error.number() == dao::ErrorNumber::NoCurrentRecord) {
        RecoverNoCurrentRecord(recordset, zeroBased);
        return;
    }
    QPointer<MxForm> self(this);
    common::ShowNotice(classDataBase::ErrorNotice(error));
    // The record still shown takes what is typed next.
    if (!self || zeroBased)
        return;
    // A failure to reopen the record is dropped, because the user has just been shown the notice
    // of the failed move.
    try {
        KeepOpen(recordset);
    } catch (const platform::Error&) {
    }
}

// A move that left no current record: a beep, and back to the first record
// from before the start, else to the last; an empty table begins a record.
void MxForm::RecoverNoCurrentRecord(dao::Recordset& recordset, bool zeroBased)
{
    // The position starts at -1 and is set only once a record has been reached. Landing on the
    // last of 10 records gives 9, reported as 10, or as 9 when zeroBased; an empty table reports 0
    // or -1.
    QPointer<MxForm> self(this);
    platform::Prompts().Beep();
    int position = -1;
    try {
        if (recordset.RecordCount() > 0) {
            if (recordset.Bof())
                recordset.MoveFirst();
            else
                recordset.MoveLast();
            position = recordset.AbsolutePosition();
            ShowRecord();
            // ShowRecord can let events run that destroy the form, hence the test of self before
            // the record is opened.
            if (self && !zeroBased)
                KeepOpen(recordset);
        } else if (m_Database->PhotoType() == 0) {
            FRT_ClearRecord();
            BeginRecord(recordset);
        }
    } catch (const platform::Error& error) {
        // Recovery is tried once: a second failure is shown.
        if (self)
            common::ShowNotice(classDataBase::ErrorNotice(error));
    }
    if (self)
        emit RecordMoved(zeroBased ? position : position + 1, recordset.RecordCount());
    if (self)
        m_Database->setIsRecordChanged(false);
}

// Columns of these names are neither shown nor saved, even if a control of the same name exists.
// The comparison ignores case.
bool MxForm::PassedOver(const QString& column) const
{
    return SameName(column, QStringLiteral("Nodo")) || SameName(column, QStringLiteral("Desc"))
           || SameName(column, m_Database->CurrTable());
}

// Pairs each column's index with the control found under its name and leaves out columns without
// one. ShowRecord and SaveRecord both go through this list, so what is shown and what is written
// cover the same columns.
std::vector<std::pair<int, QWidget*>> MxForm::BoundColumns(const dao::Recordset& recordset) const
{
    std::vector<std::pair<int, QWidget*>> columns;
    const dao::Fields& fields = recordset.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const QString name = fields.Item(i).Name();
        if (PassedOver(name))
            continue;
        if (QWidget* control = GetControl(name))
            columns.emplace_back(i, control);
    }
    return columns;
}

// Fills the controls from the current record without touching the recordset's position or edit
// mode. The list of columns is built before the first control is filled.
void MxForm::ShowRecord()
{
    const auto recordset = CurrentRecordset();
    if (!recordset)
        return;
    QPointer<MxForm> self(this);
    try {
        for (const auto& [index, control] : BoundColumns(*recordset)) {
            ShowColumn(control, *recordset, index);
            // A picture's effect lets events run.
            if (!self)
                return;
        }
    } catch (const platform::Error&) {
        // The controls already filled keep their values.
    }
}

void MxForm::ShowColumn(QWidget* control, dao::Recordset& recordset, int index)
{
    // A null value shows as empty text. Controls that are neither text fields nor pictures are
    // left as they are.
    if (auto* text = qobject_cast<mx3d::MxTextField*>(control)) {
        const QVariant value = recordset.Value(index);
        text->setText(value.isValid() ? value.toString() : QString());
        return;
    }
    auto* image = qobject_cast<ImageFieldPicture*>(control);
    if (!image)
        return;
    // The size is asked first so that the bytes are fetched only when there are some. A negative
    // size is treated as 0, which shows the field empty. The property mxElement holds the
    // picture's index in fxiImage.
    const qint64 size = recordset.FieldSize(index);
    ShowImageFieldItem(image->property("mxElement").toInt(), size > 0 ? recordset.Value(index).toByteArray()
                                                                       : QByteArray(),
                       std::max<qint64>(0, size));
}

// Copies the controls into the recordset's pending edit or addition. The caller must have one open
// and must call Update afterwards, or the values are lost. The result is 0 on every path and says
// nothing about success.
int MxForm::SaveRecord()
{
    const auto recordset = CurrentRecordset();
    if (!recordset)
        return 0;
    try {
        for (const auto& [index, control] : BoundColumns(*recordset)) {
            const QString name = recordset->Fields().Item(index).Name();
            if (auto* text = qobject_cast<mx3d::MxTextField*>(control)) {
                recordset->setValue(index, text->Text());
            } else if (auto* image = qobject_cast<ImageFieldPicture*>(control)) {
                // A picture shown from the record stays as it is stored.
                if (image->PictureChange() == ImageFieldPicture::Change::Chosen)
                    ReadBLOB(image->FileName(), *recordset, name);
                else if (image->PictureChange() == ImageFieldPicture::Change::Deleted)
                    ReadBLOB(QString(), *recordset, name);
            }
        }
    } catch (const platform::Error&) {
    }
    return 0;
}

// Puts a file's bytes into the column; an empty file name sets the column to null. It gives the
// number of bytes stored, 0 after clearing or for an empty file, an invalid value when the path is
// no file, and the negated error number on failure. Errors are returned, not thrown, so SaveRecord
// goes on with the remaining columns.
QVariant MxForm::ReadBLOB(const QString& file, dao::Recordset& recordset, const QString& column)
{
    try {
        if (file.isEmpty()) {
            recordset.setValue(column, QVariant());
            return 0;
        }
        if (!platform::IsFile(file))
            return QVariant();
        const QByteArray bytes = platform::ReadWholeFile(file, platform::FileLimit::Picture);
        // A file that yields no bytes leaves the column as it was; only an empty file name clears
        // it.
        if (bytes.isEmpty())
            return 0;
        recordset.setValue(column, bytes);
        return qint64(bytes.size());
    } catch (const platform::Error& error) {
        return -error.number();
    }
}

// Shows a picture's bytes, or the empty, filled field when the size is 0. The properties are set
// between Lock and UnLock, and the field is painted once at the end.
void MxForm::ShowImageFieldItem(int iIndex, const QByteArray& sImageData, qint64 lBlobsize)
{
    ImageFieldPicture* image = fxiImage(iIndex);
    if (!image)
        return;
    image->Lock();
    if (lBlobsize != 0) {
        try {
            image->LoadBlob(sImageData, lBlobsize);
        } catch (const platform::Error&) {
            // Bytes that are no picture show an empty field; the record's
            // other columns are shown all the same.
        }
        image->setFillEnabled(false);
        image->setFillBehind(false);
    } else {
        image->setFileName(QString());
        image->setFillEnabled(true);
        image->setFillBehind(true);
    }
    // What comes from the record counts as unchanged, so SaveRecord does not write the picture
    // back. This also drops an earlier Chosen or Deleted mark.
    image->setPictureChange(ImageFieldPicture::Change::None);
    image->UnLock();
    // A picture comes in with the field's effect, when it has one.
    const bool effect = image->MEffect() != 0 || image->DMode() != 0 || (image->TEnabled() && image->TEffect() != 0);
    // TEffect counts only together with TEnabled, and an empty or invisible field is painted
    // without any effect.
    image->setFXEnabled(effect && lBlobsize != 0 && image->isVisible());
    // An effect lets events run that may destroy the picture, so it is watched on its own. The
    // effect is switched off after this one painting, so that later ones do not repeat it.
    QPointer<ImageFieldPicture> shown(image);
    image->Paint();
    if (shown)
        shown->setFXEnabled(false);
}

// Empties the field on screen only. The mark None keeps a later save from touching the stored
// picture, unlike DeleteImage, which marks the field Deleted.
void MxForm::ClearImageField(ImageFieldPicture& field)
{
    field.Lock();
    field.setFileName(QString());
    field.setPictureChange(ImageFieldPicture::Change::None);
    field.setFillEnabled(true);
    field.setFillBehind(true);
    field.UnLock();
}

void MxForm::ClearImages()
{
    // Pictures whose WhatsThisHelpID is 0 are skipped and keep what they show.
    for (const int i : fxiImage.Indexes()) {
        if (fxiImage.Mark(i).WhatsThisHelpID != 0)
            ClearImageField(*fxiImage(i));
    }
}

// Empties the controls and leaves the recordset alone. Text fields whose WhatsThisHelpID is 0 keep
// their text, as with the pictures.
void MxForm::FRT_ClearRecord()
{
    for (const int i : imtTextField.Indexes()) {
        if (imtTextField.Mark(i).WhatsThisHelpID != 0)
            imtTextField(i)->setText(QString());
    }
    ClearImages();
}

// The records that adding or deleting works on: none while searching (the
// refusal is shown) or in a read-only database (the player's), which adds
// and deletes nothing and asks nothing.
std::shared_ptr<dao::Recordset> MxForm::EditableRecordset(const QString& refusal)
{
    // Search results count as searching too: the search must be left with FRT_FindRecord(-1)
    // before records can be added or deleted.
    if (m_SearchState != Browsing) {
        platform::MsgBox(refusal, platform::MsgIcon::Exclamation);
        return nullptr;
    }
    const auto recordset = CurrentRecordset();
    return recordset && recordset->Updatable() ? recordset : nullptr;
}

void MxForm::FRT_AddNewRecord()
{
    const auto recordset =
        EditableRecordset(QStringLiteral("In modalità di ricerca non è possibile inserire nuovi record"));
    if (!recordset)
        return;
    QPointer<MxForm> self(this);
    BusyScope busy(this);
    try {
        // A changed record is written before the new one begins. The edit mode is tested as well
        // because SavePending, called for a changed record with nothing pending, would show the
        // unexpected-state message.
        if (m_Database->IsRecordChanged() && recordset->EditMode() != dao::dbEditNone)
            SavePending(*recordset, true);
        else
            CancelPending(*recordset);
        FRT_ClearRecord();
        recordset->AddNew();
        emit RecordMoved(recordset->RecordCount(), recordset->RecordCount());
        if (self) {
            m_Database->setIsRecordChanged(false);
            RecordAdded();
        }
    } catch (const platform::Error& error) {
        if (self)
            common::ShowNotice(classDataBase::ErrorNotice(error));
    }
}

// Gives up a new record that is not yet written, or deletes the current one after a question, and
// then moves to a neighbouring record.
void MxForm::FRT_RemoveRecord()
{
    const auto recordset = EditableRecordset(QStringLiteral("In modalità di ricerca non è possibile eliminare record"));
    if (!recordset)
        return;
    QPointer<MxForm> self(this);
    try {
        // The mode has to be read before CancelPending, which ends the addition.
        const bool adding = recordset->EditMode() == dao::dbEditAdd;
        CancelPending(*recordset);
        if (adding) {
            // The new record shown is given up, and the record it stood
            // before comes back; nothing is asked, nothing deleted.
            m_Database->setIsRecordChanged(false);
            // The changed flag is already down here, as it must be: FRT_MoveToRecord calls
            // SavePending, which complains about a changed record with nothing pending. Without a
            // position the first record is asked for.
            const int position = recordset->AbsolutePosition();
            FRT_MoveToRecord(position >= 0 ? position : -1);
            return;
        }
        if (recordset->AbsolutePosition() < 0)
            return;
        emit RecordMoved(recordset->RecordCount(), recordset->RecordCount());
        if (!self)
            return;
        if (platform::MsgBox(QStringLiteral("Confermi la cancellazione del record attuale ?."),
                             platform::MsgIcon::Question, platform::MsgButtons::YesNo)
            != platform::MsgResult::Yes)
            return;
        // Events run while the question is open, so the form may be gone, the recordset replaced
        // or its record lost. The position to delete at is read only after this test.
        if (!self || recordset != CurrentRecordset() || recordset->AbsolutePosition() < 0)
            return;
        const int position = recordset->AbsolutePosition();
        recordset->Delete();
        FRT_ClearRecord();
        m_Database->setIsRecordChanged(false);
        RefillGridIfVisible();
        // The record that followed the deleted one, or the new last one.
        const int count = recordset->RecordCount();
        // Deleting position 3 of 10 shows position 3 again, now the next record. Deleting position
        // 9 leaves 9 records, and min(9, 8) shows position 8. When none are left, the move finds
        // an empty table and StartOnEmpty takes over.
        FRT_MoveToRecord(count == 0 ? -1 : std::min(position, count - 1));
    } catch (const platform::Error&) {
    }
}

// A frame takes part when its WhatsThisHelpID is above 0, its Kind is 10 and a text field exists
// at the same index. The indexes returned are valid for both fxtTextField and imtTextField.
std::vector<int> MxForm::SearchFields() const
{
    std::vector<int> fields;
    for (const int i : fxtTextField.Indexes()) {
        const auto marks = fxtTextField.Mark(i);
        if (marks.WhatsThisHelpID > 0 && marks.Kind == 10 && imtTextField(i))
            fields.push_back(i);
    }
    return fields;
}

// Command 0 turns the text fields into search fields, 1 runs the search with what was typed, and
// -1 leaves it and reads the whole table again. Other commands do nothing.
void MxForm::FRT_FindRecord(int iCommand)
{
    const std::vector<int> fields = SearchFields();
    if (iCommand == 0) {
        for (const int i : fields) {
            mx3d::MxTextField* field = imtTextField(i);
            field->setBackColor(kToolTipBackground);
            field->setText(QString());
            field->setEnabled(true);
        }
        m_Database->setIsRecordChanged(false);
        // No query runs yet. An edit still pending is cancelled when the search is run or left.
        m_SearchState = SearchEntry;
        return;
    }
    if (iCommand != 1 && iCommand != -1)
        return;
    const QString table = m_Database->Table();
    dao::Query query(table);
    if (iCommand == 1) {
        // The number in WhatsThisHelpID makes the column name: " Ro " typed into a field with
        // number 7 adds the prefix "Ro" on Field_7. Fields left empty add no condition.
        for (const int i : fields) {
            const QString typed = imtTextField(i)->Text();
            if (!typed.isEmpty())
                query.Prefix(QStringLiteral("Field_") + QString::number(fxtTextField.Mark(i).WhatsThisHelpID),
                             typed.trimmed());
        }
        // This must be set before the move at the end, because FRT_MoveToRecord in the SearchEntry
        // state would start the search again.
        m_SearchState = SearchResults;
    } else {
        // Undoes what command 0 did to the fields: the background comes from the frame again. The
        // query keeps no condition and so covers the whole table.
        for (const int i : fields) {
            mx3d::MxTextField* field = imtTextField(i);
            field->setBackColor(quint32(fxtTextField(i)->BackColor()));
            field->setEnabled(KeepsTextFieldsEnabled());
        }
        m_SearchState = Browsing;
    }
    QPointer<MxForm> self(this);
    // The pending edit belongs to the old recordset and is given up before the query runs.
    if (const auto recordset = CurrentRecordset())
        CancelPending(*recordset);
    m_Database->setCurrTable(table);
    common::ShowNotice(m_Database->ExecQuery(query));
    const auto found = CurrentRecordset();
    if (!found)
        return;
    m_Database->setIsRecordChanged(false);
    // After a search without result the typed values stay in the fields and the state returns to
    // entry, so they can be corrected and tried again.
    if (found->RecordCount() == 0 && iCommand == 1) {
        platform::MsgBox(QStringLiteral("Non è stato trovato nessun record che corrisponde ai dati inseriti"),
                         platform::MsgIcon::Information);
        if (self)
            m_SearchState = SearchEntry;
        return;
    }
    // Leaving the search always returns to browsing, also when the table has
    // no records (which then shows a new, empty record).
    RefillGridIfVisible();
    FRT_MoveToRecord(-1);
}

// Receives the changes of the text fields. While m_Busy is set they do not count as the user's, so
// filling the fields from a record does not mark it as changed.
void MxForm::TextFieldChanged()
{
    // Values typed as search values change no record.
    if (!m_Busy && m_SearchState == Browsing)
        m_Database->setIsRecordChanged(true);
}

void MxForm::TextFieldKey(int index, qint16& keyAscii)
{
    // Enter runs the search, also from the results of an earlier one. The key is set to 0 so that
    // the field does not handle it as well.
    if (keyAscii == 13 && m_SearchState != Browsing) {
        keyAscii = 0;
        FRT_FindRecord(1);
        return;
    }
    if (keyAscii != 9)
        return;
    // Tab selects the text of the first field with a higher index that is not hidden. From the
    // last one nothing happens, as the search does not wrap round.
    for (const int i : imtTextField.Indexes()) {
        if (i > index && !imtTextField(i)->isHidden()) {
            imtTextField(i)->SelectControlText();
            return;
        }
    }
}

// --- the grid ---------------------------------------------------------------------

void MxForm::DisplyGrid()
{
    // Builds the grid anew from the recordset, with one column for each memo field except Nodo.
    // Reading the records moves the recordset, so the methods here call it after Update and before
    // the next Edit. Without a recordset the grid is left empty.
    const auto recordset = CurrentRecordset();
    // Drawing stays off until the last line. Errors while reading are caught below, so the line
    // that turns it on again is still reached.
    msgGrid->setRedraw(false);
    msgGrid->Clear();
    msgGrid->setRows(0);
    QList<QStringList> rows;
    try {
        if (recordset) {
            std::vector<int> columns;
            QStringList titles;
            const dao::Fields& fields = recordset->Fields();
            for (int i = 0; i < fields.Count(); ++i) {
                const dao::Field field = fields.Item(i);
                if (field.Type() != dao::dbMemo || SameName(field.Name(), QStringLiteral("Nodo")))
                    continue;
                columns.push_back(i);
                QString title;
                // Looks for the frame whose number makes this column's name, so number 7 matches
                // Field_7. A column without a frame gets an empty title, which keeps titles and
                // columns in step.
                for (const int frame : fxtTextField.Indexes()) {
                    const int n = fxtTextField.Mark(frame).WhatsThisHelpID;
                    if (n != 0 && SameName(QStringLiteral("Field_") + QString::number(n), field.Name())) {
                        // The frame shows the name only outside data entry.
                        title = fxtTextField.Mark(frame).FieldName;
                        break;
                    }
                }
                titles << title;
            }
            msgGrid->setCols(int(columns.size()));
            msgGrid->AddItem(titles.join(QLatin1Char('\t')), 0);
            // The title row stays a title, also over no records: it is
            // never a record to select.
            msgGrid->setFixedRows(1);
            if (GridShowsRecords() && recordset->RecordCount() > 0) {
                // The loop runs to the end of the recordset, so the position is kept here and
                // restored afterwards. A position of -1 means there was no current record and is
                // not restored.
                const int position = recordset->AbsolutePosition();
                recordset->MoveFirst();
                rows.reserve(recordset->RecordCount());
                while (!recordset->Eof()) {
                    QStringList& cells = rows.emplace_back();
                    cells.reserve(qsizetype(columns.size()));
                    for (const int column : columns) {
                        // A tab shows as a space, as in a row added as one text.
                        QString value = recordset->Value(column).toString();
                        cells << value.replace(QLatin1Char('\t'), QLatin1Char(' '));
                    }
                    recordset->MoveNext();
                }
                // The exchange leaves rows empty. If restoring the position then fails, the
                // handler below adds an empty list instead of the same records a second time.
                msgGrid->AddRows(std::exchange(rows, {}));
                if (position >= 0)
                    recordset->setAbsolutePosition(position);
            }
        }
    } catch (const platform::Error&) {
        // The records read before the failure still show.
        msgGrid->AddRows(rows);
    }
    // Widths and heights of 0 or less leave the grid's own sizes. They are set after the rows are
    // added, since they apply to the rows present.
    if (m_GridColWidth > 0) {
        for (int col = 0; col < msgGrid->Cols(); ++col)
            msgGrid->setColWidth(col, m_GridColWidth);
    }
    if (m_GridRowHeight > 0) {
        for (int row = 0; row < msgGrid->Rows(); ++row)
            msgGrid->setRowHeight(row, m_GridRowHeight);
    }
    msgGrid->setRedraw(true);
}

void MxForm::HideGrid()
{
    fxtGrid->hide();
    msgGrid->hide();
}

// The frame decides, not the grid control. isHidden asks whether the frame itself was hidden, so
// the answer does not depend on the window being on screen yet.
bool MxForm::IsGridVisible() const
{
    return !fxtGrid->isHidden();
}

void MxForm::UpdateGrid()
{
    if (!IsGridVisible())
        return;
    // The frame width is in pixels and the positions are in twips. At 15 twips per pixel a frame
    // of 2 pixels gives b = 30: the grid starts 30 twips inside and is 60 narrower and lower than
    // the frame.
    const int b = fxtGrid->FrameWidth() * platform::ScreenMetrics::TwipsPerPixelX();
    const int left = fxtGrid->Left() + b;
    const int top = fxtGrid->top() + b;
    const int width = fxtGrid->Width() - 2 * b;
    const int height = fxtGrid->Height() - 2 * b;
    // The grid is moved only when its place or size differs, which spares it a needless layout.
    if (msgGrid->Left() != left || msgGrid->top() != top || msgGrid->Width() != width || msgGrid->Height() != height)
        msgGrid->Move(left, top, width, height);
    msgGrid->setScrollBars(3);
    msgGrid->Refresh();
}

// --- the picture buttons -------------------------------------------------------------

void MxForm::AddImage()
{
    QPointer<MxForm> self(this);
    // The panel's Tag carries the index of the picture it belongs to. It is read before the file
    // question, during which it could change.
    const int index = int(platform::Val(picImageButtons->Tag()));
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    common::FileQuestion question{.title = QStringLiteral("Scegli l'immagine da inserire nel campo immagine"),
                                  .preview = 1};
    for (const char* type : {"Tutti i file|*.bmp;*.dib;*.jif;*.jpg;*.Kqp;*.pcx;*.png;*.rle;*.tga;*.tif;*.wpg",
                             "OS/2 Windows Bitmap (*.bmp)|*.bmp|", "Device Indip. Bitmap (*.dib)|*.dib|",
                             "JFIF compliant JPEG (*.jpg;*.jif)|*.jif;*.jpg|", "Konica Quality Photo (*.kqp)|*.kqp|",
                             "Zsoft PaintBrush (*.pcx)|*.pcx|", "Port. Network Graphics (*.png)|*.png|",
                             "CompuServe o Windows (*.rle)|*.rle|", "Truevision Targa (*.tga)|*.tga|",
                             "Vers. 5.0 Uncompressed (*.tif)|*.tif|", "WordPerfect (*.wpg)|*.wpg|"})
        question.types << QString::fromUtf8(type);
    const QString file = question.Ask();
    // An empty name means no file was chosen. The form may also have been destroyed while the
    // question was open.
    if (self && !file.isEmpty()) {
        ImageFieldPicture* image = fxiImage(index);
        if (image && fxiImage.Mark(index).WhatsThisHelpID != 0) {
            try {
                image->Lock();
                // The mark Chosen follows only once the file has been accepted, so a file that
                // fails to load leaves the earlier mark in place. The file's bytes reach the
                // record later, when SaveRecord passes this name to ReadBLOB.
                image->setFileName(file);
                image->setPictureChange(ImageFieldPicture::Change::Chosen);
                image->setFillEnabled(false);
                image->setFillBehind(false);
                image->UnLock();
                m_Database->setIsRecordChanged(true);
            } catch (const platform::Error& error) {
                // The failure skipped the UnLock above, so the lock is released here before the
                // message is shown.
                image->UnLock();
                platform::MsgBox(FormDrawing::LoadFailure(file, error, false),
                                 platform::MsgIcon::Exclamation);
            }
        }
    }
    // Reached after a cancelled question and after the form is gone too; it uses no member of the
    // form.
    platform::SetScreenPointer(platform::MousePointer::Default);
}

// Only marks the picture as deleted and the record as changed. The stored picture goes when the
// record is next saved, where SaveRecord has ReadBLOB set the column to null.
void MxForm::DeleteImage()
{
    const int index = int(platform::Val(picImageButtons->Tag()));
    ImageFieldPicture* image = fxiImage(index);
    if (!image)
        return;
    image->Lock();
    image->setFileName(QString());
    image->setPictureChange(ImageFieldPicture::Change::Deleted);
    image->setFillEnabled(true);
    image->setFillBehind(true);
    image->UnLock();
    m_Database->setIsRecordChanged(true);
}

} // namespace dbforms
