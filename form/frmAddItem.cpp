/*
 * Runs the small tool window in which the entries of a list are added, renamed and deleted. Row 0
 * is a fixed "new entry" line, and the rows after it carry the entry's key in their user data.
 * Selecting a row makes TableClick load the text box and set m_tag, the row being edited, where 0
 * stands for a new entry. Apply and Cancel act on m_tag, ask the MxForm from Global::FormControl
 * to make the change, and update the window's own list only when it succeeds.
 */
#include "form/frmAddItem.h"

#include "form/Global.h"
#include "form/MxForm.h"

#include "platform/core/ScreenMetrics.h"
#include "platform/ui/Prompt.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace form {

namespace {

// TableClick recognises the row by this text, not by its position. An entry with the same text
// cannot be added through Apply, because the duplicate check covers row 0 too.
const QString kNewEntry = QStringLiteral("< Nuovo >");
constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;

} // namespace

frmAddItem::frmAddItem(QWidget* owner)
    : platform::Form(owner)
{
    setObjectName(QStringLiteral("frmAddItem"));
    setWindowTitle(QStringLiteral("Inserimento voci"));
    // A fixed tool window above its owner: no close box, no task-bar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetSizeTwips(3420, 4290);
    setFixedSize(size());
    lblInfo = Add<QLabel>(QStringLiteral("lblInfo"), QStringLiteral("Voci della lista:"), 120, 120, 3180, 255);
    txtDesc = Add<QLineEdit>(QStringLiteral("txtDesc"), QString(), 120, 420, 3180, 315);
    lstTable = Add<QListWidget>(QStringLiteral("lstTable"), QString(), 120, 840, 3180, 2760);
    cmdApply = Add<QPushButton>(QStringLiteral("cmdApply"), QStringLiteral("&Applica"), 120, 3735, 1530, 405);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Cancella"), 1770, 3735, 1530, 405);
    cmdApply->setDefault(true);
    cmdApply->setEnabled(false);
    cmdCancel->setEnabled(false);
    txtDesc->installEventFilter(this);

    connect(txtDesc, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdApply->setEnabled(!text.trimmed().isEmpty()); });
    // A row chosen by code counts as a click, as the handlers expect.
    connect(lstTable, &QListWidget::currentRowChanged, this, &frmAddItem::TableClick);
    // Clicking the row that is already current does not emit currentRowChanged, so itemClicked is
    // needed to load it again. A click on another row can run TableClick twice, which must
    // therefore stay harmless to repeat.
    connect(lstTable, &QListWidget::itemClicked, this, &frmAddItem::TableClick);
    connect(cmdApply, &QPushButton::clicked, this, &frmAddItem::Apply);
    // Cancel deletes the entry being edited; it does not close the window.
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddItem::Cancel);
    // Comes after the connections, so that selecting row 0 runs TableClick and sets the initial
    // state of the controls.
    SetEntries({});
}

void frmAddItem::Present()
{
    // Shown first, so that the width counts the window's frame.
    show();
    if (QWidget* owner = parentWidget()) {
        const QRect main = owner->frameGeometry();
        // Places the window inside the owner's top right corner. At 15 twips per pixel the offsets
        // are 20 and 100 pixels: an owner at 100,50 and 1000 wide puts a 240 wide window at
        // 840,150.
        move(main.x() + main.width() - frameGeometry().width() - 300 / kTpp, main.y() + 1500 / kTpp);
    }
    UpdateTextEnabled();
}

void frmAddItem::SetEntries(const std::vector<std::pair<QString, qint32>>& items)
{
    {
        // Keeps TableClick from running on a half-filled list. The block ends before
        // setCurrentRow(0), which has to emit its signal.
        const QSignalBlocker blocker(lstTable);
        lstTable->clear();
        auto* entry = new QListWidgetItem(kNewEntry, lstTable);
        entry->setData(Qt::UserRole, 0);
        for (const auto& [text, key] : items) {
            entry = new QListWidgetItem(text, lstTable);
            entry->setData(Qt::UserRole, key);
        }
    }
    // What was being edited belonged to the list shown before.
    m_tag = 0;
    txtDesc->clear();
    lstTable->setCurrentRow(0);
}

// Selects the first entry whose text matches exactly, case included. Without a match the selection
// stays as it is.
void frmAddItem::SelectEntry(const QString& text)
{
    for (int i = 0; i < lstTable->count(); ++i) {
        if (lstTable->item(i)->text() == text) {
            lstTable->setCurrentRow(i);
            return;
        }
    }
}

// Gives 0 both for row 0 and for a position outside the list, so the result alone does not tell
// the two apart.
qint32 frmAddItem::KeyAt(int position) const
{
    const QListWidgetItem* entry = lstTable->item(position);
    return entry ? entry->data(Qt::UserRole).toInt() : 0;
}

void frmAddItem::UpdateTextEnabled()
{
    txtDesc->setEnabled(!lstTable->selectedItems().isEmpty());
}

void frmAddItem::TableClick()
{
    const int selected = lstTable->currentRow();
    const bool hasSelection = selected >= 0 && !lstTable->selectedItems().isEmpty();
    txtDesc->setEnabled(hasSelection);
    cmdCancel->setEnabled(hasSelection && selected > 0);
    // Without a selection, the text and m_tag keep their earlier values.
    if (!hasSelection)
        return;
    const QString text = lstTable->item(selected)->text();
    if (text != kNewEntry) {
        txtDesc->setText(text);
        m_tag = selected;
        txtDesc->setFocus();
        txtDesc->selectAll();
    } else {
        txtDesc->clear();
        m_tag = 0;
        if (lstTable->count() == 1)
            txtDesc->setFocus();
    }
    // Setting a text equal to the present one emits no textChanged, so the button is enabled here
    // directly for an existing entry.
    if (m_tag != 0)
        cmdApply->setEnabled(true);
}

void frmAddItem::Apply()
{
    MxForm* control = Global::FormControl();
    const QString text = txtDesc->text();
    if (!control || text.trimmed().isEmpty())
        return;
    // Compares the untrimmed text with every row, including the one being edited, so applying an
    // entry with its text unchanged also gives this message.
    for (int i = 0; i < lstTable->count(); ++i) {
        if (lstTable->item(i)->text() == text) {
            platform::MsgBox(QStringLiteral("Attenzione !") + QChar(10) + QStringLiteral("L'elemento ") + text
                                 + QStringLiteral(" è già presente nella tabella."),
                             platform::MsgIcon::Information);
            txtDesc->setFocus();
            return;
        }
    }
    // The calls to the form control may lead to this window being destroyed, so self is tested
    // before any member is used again.
    QPointer<frmAddItem> self(this);
    if (m_tag != 0) {
        const int position = m_tag;
        const bool renamed = control->FRL_UpdateItemToList(text, KeyAt(position));
        if (!self)
            return;
        if (renamed && lstTable->item(position))
            lstTable->item(position)->setText(text);
    } else {
        const qint32 key = control->FRL_AddItemToList(text);
        if (!self)
            return;
        // A key of -1 means that nothing was added, so the list gets no new row.
        if (key != -1) {
            auto* entry = new QListWidgetItem(text, lstTable);
            entry->setData(Qt::UserRole, key);
            txtDesc->clear();
            m_tag = 0;
        }
    }
    // Returns to the "new entry" row in every case. When row 0 is already current, as after an
    // addition, no signal comes, hence the direct call that clears the text and m_tag.
    lstTable->setCurrentRow(0);
    TableClick();
}

void frmAddItem::Cancel()
{
    // The button can still be enabled after a deletion, because the blocked row change below skips
    // TableClick. Another press then finds m_tag at 0 and only beeps.
    if (m_tag == 0) {
        platform::Prompts().Beep();
        return;
    }
    if (platform::MsgBox(QStringLiteral("Confermi la cancellazione dell'elemento ?."), platform::MsgIcon::Question,
                         platform::MsgButtons::YesNo)
        != platform::MsgResult::Yes)
        return;
    MxForm* control = Global::FormControl();
    QPointer<frmAddItem> self(this);
    // The row is remembered before the call, so the removal below uses the same row whose key was
    // sent.
    const int position = m_tag;
    const bool deleted = control && control->FRL_DeleteItemToList(KeyAt(position));
    if (!self)
        return;
    {
        // Removing the entry moves the current row: no click is meant.
        const QSignalBlocker blocker(lstTable);
        if (deleted) {
            txtDesc->clear();
            m_tag = 0;
            // takeItem hands the item over to the caller, so it must be deleted here. Later rows
            // move up by one but keep their keys, which are stored in the items.
            delete lstTable->takeItem(position);
        }
        lstTable->clearSelection();
        lstTable->setCurrentRow(-1);
    }
    // Done by hand, since TableClick did not run for the cleared selection.
    txtDesc->setEnabled(false);
}

bool frmAddItem::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        UpdateTextEnabled();
    return platform::Form::event(event);
}

// Checks the text box's state before the press is handled, then lets the event go on its normal
// way.
bool frmAddItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDesc && event->type() == QEvent::MouseButtonPress)
        UpdateTextEnabled();
    return platform::Form::eventFilter(watched, event);
}

} // namespace form
