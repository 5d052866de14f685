/*
 * Shows a column of entries and lets the user reorder them by dragging one row onto another, while
 * the derived dialog owns the entries and decides what a move means. A left press selects a row
 * and, if it may be dragged, remembers it as the source; the release finds the row under the
 * pointer and asks the derived class to move the entry. A successful move rebuilds the column and
 * marks the form modified. The constructor fills no rows, since the entries come from virtual
 * methods, so RebuildRows has to be called once they are in place.
 */
#include "editor/dialogs/OrderListForm.h"

#include "common/UtilityDialogs.h"

#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

namespace editor {

namespace {
// 285 + 15 = 300 twips from one row's top to the next, which is 20 pixels at 15 twips each.
constexpr int kRowStep = OrderListForm::kRowHeight + OrderListForm::kRowGap;
constexpr int kTwipsPerPixel = 15;
} // namespace

OrderListForm::OrderListForm(int left, int top, int width, int height, int hiddenBelow, QWidget* parent)
    : PropertyDialog(parent)
    , m_hiddenBelow(hiddenBelow)
{
    picScrollContainer = Add<QWidget>(QStringLiteral("picScrollContainer"), QString(), left, top, width - 255, height);
    picScrollContainer->setAutoFillBackground(true);
    QPalette window = picScrollContainer->palette();
    window.setColor(QPalette::Window, window.color(QPalette::Base));
    picScrollContainer->setPalette(window);
    picScroll = platform::MakeControl<QWidget>(picScrollContainer, QStringLiteral("picScroll"), QString(), 0, 0,
                                               width - 255, height);
    vsbScrollBar = AddVScrollBar(QStringLiteral("vsbScrollBar"), left + width - 255, top, 255, height);
    vsbScrollBar->setMin(1);
    vsbScrollBar->setMax(1);
    vsbScrollBar->setLargeChange(10);
    vsbScrollBar->hide();
    // The bar's value counts rows, not distance: value 4 moves the column to -(300 * 3) / 15 = -60
    // pixels, three rows up.
    connect(vsbScrollBar, &platform::ScrollBar::Change, this, [this] {
        // Row v becomes the top row.
        picScroll->move(0, -(kRowStep * (vsbScrollBar->Value() - 1)) / kTwipsPerPixel);
    });

    auto* first =
        platform::MakeControl<QLabel>(picScroll, QString(), QString(), 0, 0, width - 255, kRowHeight);
    // Element 1 is adopted, not made by the factory, because the factory takes its size from it;
    // RebuildRows therefore keeps it loaded.
    lblListItem.Adopt(1, first);
    lblListItem.setFactory([this](int) {
        auto* label = new QLabel(picScroll);
        label->resize(lblListItem(1)->size());
        return label;
    });
    first->hide();
    first->setAutoFillBackground(true);
    first->installEventFilter(this);

    CmbOK = Add<QPushButton>(QStringLiteral("CmbOK"), QStringLiteral("&OK"), 0, 0, 1140, 375);
    CmbAnnulla = Add<QPushButton>(QStringLiteral("CmbAnnulla"), QStringLiteral("&Annulla"), 0, 0, 1140, 375);
    SetConfirmButtons(CmbOK, CmbAnnulla);
}

OrderListForm::~OrderListForm()
{
    // The rows outlive the members their events need.
    for (int index : lblListItem.Indexes())
        lblListItem(index)->removeEventFilter(this);
}

// The colours come from the form's palette, not from the label's own, which an earlier call may
// have changed.
void OrderListForm::PaintRow(QLabel* label, bool selected)
{
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, palette().color(selected ? QPalette::Highlight : QPalette::Base));
    colours.setColor(QPalette::WindowText, palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    label->setPalette(colours);
}

void OrderListForm::DecorateRow(int row, QLabel* label)
{
    label->setText(RowCaption(row));
}

bool OrderListForm::MayDrag(int) const
{
    return true;
}

bool OrderListForm::RowDraggable(int row) const
{
    const QLabel* label = lblListItem(row);
    return label && label->property("dragAutomatic").toBool();
}

// Resets the selection and a pending drag too, because row numbers stand for positions and an
// entry may now sit elsewhere.
void OrderListForm::RebuildRows()
{
    for (int index : lblListItem.Indexes())
        if (index > 1)
            lblListItem.Unload(index);
    QLabel* first = lblListItem(1);
    first->hide();
    PaintRow(first, false);
    first->setProperty("dragAutomatic", false);
    m_selected = 0;
    m_dragSource = 0;
    m_rowCount = EntryCount();
    for (int row = 1; row <= m_rowCount; ++row) {
        QLabel* label = lblListItem.Load(row);
        // Row 1 had its filter and background fill set in the constructor and its colours and drag
        // mark reset above.
        if (row > 1) {
            label->setAutoFillBackground(true);
            label->installEventFilter(this);
            PaintRow(label, false);
            label->setProperty("dragAutomatic", false);
        }
        DecorateRow(row, label);
        label->move(first->x(), first->y() + (first->height() + kRowGap / kTwipsPerPixel) * (row - 1));
        label->show();
    }
    // The column's height in twips; beyond the container the bar appears.
    const int columnHeight = m_rowCount * kRowStep;
    picScroll->resize(picScroll->width(), qMax(1, columnHeight / kTwipsPerPixel));
    picScroll->move(0, 0);
    if (columnHeight > picScrollContainer->height() * kTwipsPerPixel) {
        // With 12 rows, room for 8 and m_hiddenBelow 7 the largest value is 5, which shows rows 5
        // to 12.
        vsbScrollBar->setMax(qMax(1, m_rowCount - m_hiddenBelow));
        vsbScrollBar->setValue(1);
        vsbScrollBar->show();
    } else {
        vsbScrollBar->setValue(1);
        vsbScrollBar->hide();
    }
}

// A row outside 1 to RowCount() clears the selection, and RowSelected() runs then too, so an
// override must cope with SelectedRow() being 0.
void OrderListForm::SelectRow(int row)
{
    if (QLabel* previous = lblListItem(m_selected)) {
        PaintRow(previous, false);
        previous->setProperty("dragAutomatic", false);
    }
    QLabel* label = row >= 1 && row <= m_rowCount ? lblListItem(row) : nullptr;
    m_selected = label ? row : 0;
    if (label) {
        PaintRow(label, true);
        label->setProperty("dragAutomatic", MayDrag(row));
    }
    RowSelected();
}

void OrderListForm::DragOverRow(int target)
{
    if (target >= 1 && target <= m_rowCount)
        OnDragOver(target);
}

void OrderListForm::DropRow(int source, int target)
{
    if (source == target || source < 1 || source > m_rowCount || target < 1 || target > m_rowCount)
        return;
    // A refused move skips the rebuild and the modified mark, without which RunOrderDialog reports
    // no new order.
    if (!MoveEntry(source, target))
        return;
    RebuildRows();
    MarkModified();
}

int OrderListForm::RowAt(const QPoint& globalPos) const
{
    const QPoint inColumn = picScroll->mapFromGlobal(globalPos);
    if (inColumn.x() < 0 || inColumn.x() >= picScroll->width() || inColumn.y() < 0)
        return 0;
    // The test is made in the column's own coordinates, so scrolling needs no correction. The
    // pixel between two rows belongs to neither and gives 0.
    for (int row = 1; row <= m_rowCount; ++row)
        if (const QLabel* label = lblListItem(row); label && label->geometry().contains(inColumn))
            return row;
    return 0;
}

bool OrderListForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    const int row = label ? lblListItem.IndexOf(label) : -1;
    if (row >= 1) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                SelectRow(row);
                // SelectRow must run first, as it sets the mark that RowDraggable reads.
                m_dragSource = RowDraggable(row) ? row : 0;
                m_lastOver = 0;
            }
            return true;
        case QEvent::MouseMove:
            if (m_dragSource) {
                // While the button is down Qt sends the moves to the label that was pressed, so
                // the row is found from the global position.
                const int over = RowAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                if (over) {
                    m_lastOver = over;
                    DragOverRow(over);
                }
            }
            return true;
        case QEvent::MouseButtonRelease:
            if (m_dragSource) {
                const int source = m_dragSource;
                // Cleared before the drop: MoveEntry may show a message, and mouse events arriving
                // meanwhile must not find a drag still going.
                m_dragSource = 0;
                const int target = RowAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                if (target)
                    DropRow(source, target);
            }
            return true;
        default:
            break;
        }
    }
    return PropertyDialog::eventFilter(watched, event);
}

} // namespace editor
