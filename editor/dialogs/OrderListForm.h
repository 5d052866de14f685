#pragma once

#include "editor/dialogs/DialogSupport.h"

#include "common/UtilityDialogs.h"

#include "platform/ui/ControlArray.h"
#include "platform/ui/ModalRunner.h"

#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;

namespace platform {
class ScrollBar;
} // namespace platform

namespace editor {

// What the two order dialogs share: a column of rows (lblListItem, element 1
// built with the form) in picScroll, which scrolls inside picScrollContainer
// by vsbScrollBar, the selected row in the highlight colours, and a row
// dragged onto another with the mouse to move the entry there. The drag
// stays inside the dialog: pressing a draggable row and letting the button
// go over another row drops it, and every move over a row counts as a drag
// over it; DropRow and DragOverRow do the same without a mouse.
class OrderListForm : public PropertyDialog
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 285;
    static constexpr int kRowGap = 15;

    ~OrderListForm() override;

    // Rows are counted from 1; 0 for none.
    int SelectedRow() const { return m_selected; }
    int RowCount() const { return m_rowCount; }
    // What the mouse down on a row does.
    void SelectRow(int row);
    // The dragged row source dropped on row target.
    void DropRow(int source, int target);
    // A dragged row passes over row target.
    void DragOverRow(int target);
    // Whether the row can be dragged (set when it is selected).
    bool RowDraggable(int row) const;

    platform::ControlArray<QLabel> lblListItem{QStringLiteral("lblListItem")};
    QWidget* picScrollContainer = nullptr;
    QWidget* picScroll = nullptr;
    platform::ScrollBar* vsbScrollBar = nullptr;
    QPushButton* CmbOK = nullptr;
    QPushButton* CmbAnnulla = nullptr;

protected:
    // Builds the list at the given place; the rows the container shows decide
    // the scroll bar's largest value, the number of entries less
    // hiddenBelow.
    OrderListForm(int left, int top, int width, int height, int hiddenBelow, QWidget* parent);

    // Rebuilds the rows from the entries.
    void RebuildRows();
    virtual int EntryCount() const = 0;
    virtual QString RowCaption(int row) const = 0;
    // Row text, tooltip and anything else one row needs; default the caption.
    virtual void DecorateRow(int row, QLabel* label);
    // Whether a selected row may be dragged.
    virtual bool MayDrag(int row) const;
    // Refuses a drop with a message, or moves the entry; true when moved.
    virtual bool MoveEntry(int source, int target) = 0;
    virtual void RowSelected() {}
    // The drag-over rule; the default scrolls nothing.
    virtual void OnDragOver(int) {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintRow(QLabel* label, bool selected);
    int RowAt(const QPoint& globalPos) const;

    int m_hiddenBelow;
    int m_rowCount = 0;
    int m_selected = 0;
    int m_dragSource = 0;
    int m_lastOver = 0;
};

// Runs an order dialog on the exchange's Order: true, with the new order in
// it, when it was closed with OK and a row moved.
template <class Form, class Dialog>
bool RunOrderDialog(Dialog& dialog)
{
    QPointer<Form> form = new Form;
    form->setOrder(dialog.Order);
    platform::RunModal(form);
    if (!form)
        return false;
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed) {
        dialog.Order = form->Order();
        dialog.Modified = true;
    }
    form->Unload();
    return confirmed;
}

// Takes the entry out of position source and puts it back before the entry
// now at target, or at the end when target is one past the last (positions
// from 1, counted after taking it out).
template <class List>
void MoveInList(List& list, int source, int target)
{
    auto entry = list[size_t(source - 1)];
    list.erase(list.begin() + (source - 1));
    const size_t at = size_t(qMin<qsizetype>(target - 1, qsizetype(list.size())));
    list.insert(list.begin() + qsizetype(at), entry);
}

} // namespace editor
