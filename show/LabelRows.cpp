/*
 * Runs a scrolling list of QLabel rows that lie on a strip inside a container, and turns mouse
 * events on them into MouseDown, Click, DragOver and DragDrop signals. The control array makes its
 * rows through MakeRow, which installs this object as their event filter. SetRowLook sets a row's
 * colours and its drag mode, and the mode decides at the press whether a drag or a click begins.
 * The drag source and the pressed row carry that decision on to the move and the release. The bar
 * scrolls by moving the strip, so rows are looked up in strip coordinates.
 */
#include "show/LabelRows.h"

#include "platform/core/ScreenMetrics.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

namespace show {

namespace {

constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;
const char* const kDragMode = "DragMode";

} // namespace

LabelRows::LabelRows(QWidget* host, QWidget* container, QWidget* strip, platform::ScrollBar* bar,
                     platform::ControlArray<QLabel>& rows, Layout layout)
    : QObject(host)
    , m_host(host)
    , m_container(container)
    , m_strip(strip)
    , m_bar(bar)
    , m_rows(rows)
    , m_layout(layout)
{
    // The factory captures this, so the array must not load a row once this object is gone.
    m_rows.setFactory([this](int index) { return MakeRow(index); });
}

// A new row starts plain and with manual drag. A child added to a visible parent stays hidden
// until show(), which is left to the caller.
QLabel* LabelRows::MakeRow(int index)
{
    auto* row = new QLabel(m_strip);
    platform::PlaceTwips(row, m_layout.left, RowTop(index), m_layout.width, m_layout.height);
    // A label does not paint its background by default, and without this the highlight colour
    // would not be seen.
    row->setAutoFillBackground(true);
    // Its own colours, not the role the container passes down.
    row->setBackgroundRole(QPalette::Window);
    row->setForegroundRole(QPalette::WindowText);
    row->installEventFilter(this);
    QPalette colours = row->palette();
    colours.setColor(QPalette::Window, m_host->palette().color(QPalette::Base));
    colours.setColor(QPalette::WindowText, m_host->palette().color(QPalette::Text));
    row->setPalette(colours);
    row->setProperty(kDragMode, 0);
    return row;
}

void LabelRows::SetRowLook(int row, bool highlight, bool automaticDrag)
{
    QLabel* label = m_rows(row);
    if (!label)
        return;
    const QPalette& host = m_host->palette();
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, host.color(highlight ? QPalette::Highlight : QPalette::Base));
    colours.setColor(QPalette::WindowText, host.color(highlight ? QPalette::HighlightedText : QPalette::Text));
    label->setPalette(colours);
    // 1: automatic, the row drags at a press; 0: manual.
    label->setProperty(kDragMode, automaticDrag ? 1 : 0);
}

// There is no separate flag: the row's colour is compared with the host's present highlight
// colour. After a palette change the rows must be coloured again for this to hold.
bool LabelRows::Highlighted(int row) const
{
    const QLabel* label = m_rows(row);
    return label && label->palette().color(QPalette::Window) == m_host->palette().color(QPalette::Highlight);
}

bool LabelRows::DragsAtPress(int row) const
{
    const QLabel* label = m_rows(row);
    return label && label->property(kDragMode).toInt() == 1;
}

int LabelRows::RowCount() const
{
    int count = 0;
    // isHidden() tells only of rows hidden themselves, so rows count even while the window is not
    // on screen.
    for (int index : m_rows.Indexes())
        if (!m_rows(index)->isHidden())
            ++count;
    return count;
}

// Takes a point in host coordinates and returns 0 outside the container or in a gap between rows.
int LabelRows::RowAt(const QPoint& point) const
{
    // Rows scrolled out of view keep their place on the strip, so without this test a point
    // outside the container could hit one.
    if (!m_container->rect().contains(m_container->mapFrom(m_host, point)))
        return 0;
    const QPoint onStrip = m_strip->mapFrom(m_host, point);
    for (int index : m_rows.Indexes()) {
        const QLabel* label = m_rows(index);
        if (!label->isHidden() && label->geometry().contains(onStrip))
            return index;
    }
    return 0;
}

int LabelRows::ContainerHeight() const
{
    return m_container->height() * kTpp;
}

// Acts on every fifth count only, which slows the scrolling. After a step the count restarts at 1,
// so the next chance comes four calls later.
void LabelRows::ScrollWhileDragging(int row, int nearBottom)
{
    ++m_dragOverCount;
    if (m_dragOverCount % 5 != 0 || m_bar->isHidden())
        return;
    const int value = m_bar->Value();
    // The bar's value is the number of the top row. With value 3 and nearBottom 8, row 11 scrolls
    // on to 4 and row 3 back to 2; the rows between do nothing.
    if (row == value + nearBottom && value < m_bar->Max()) {
        m_bar->setValue(value + 1);
        m_dragOverCount = 1;
    } else if (row == value && value > m_bar->Min()) {
        m_bar->setValue(value - 1);
        m_dragOverCount = 1;
    }
}

void LabelRows::FollowBar()
{
    // Value 1 puts the strip at 0; value 4 lifts it by three pitches.
    m_strip->move(m_strip->x(), -qRound((m_bar->Value() - 1) * Pitch() / double(kTpp)));
}

bool LabelRows::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    const int row = m_rows.IndexOf(label);
    if (row < 1)
        return QObject::eventFilter(watched, event);
    // While a button is held, Qt sends the moves to the label that was pressed, so the row under
    // the pointer has to be looked up.
    const auto over = [&] {
        return RowAt(label->mapTo(m_host, static_cast<QMouseEvent*>(event)->position().toPoint()));
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || (m_busy && m_busy()))
            return true;
        // A row in automatic mode starts a drag and sends no MouseDown; the cleared pressed row
        // keeps the release from counting as a click.
        if (DragsAtPress(row)) {
            m_dragSource = row;
            m_pressedRow = 0;
            label->setCursor(Qt::DragMoveCursor);
        } else {
            m_pressedRow = row;
            emit MouseDown(row);
        }
        return true;
    }
    case QEvent::MouseMove: {
        if (m_dragSource > 0) {
            if (const int target = over(); target > 0)
                emit DragOver(target);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const int target = over();
        if (m_dragSource > 0) {
            // The state is cleared before the signal goes out, so a handler finds no drag in
            // progress. A drop outside the rows ends the drag without a signal.
            const int source = m_dragSource;
            m_dragSource = 0;
            label->unsetCursor();
            if (target > 0)
                emit DragDrop(target, source);
        } else if (m_pressedRow > 0) {
            // A press on row 3 released over row 4 gives MouseDown(3) but no Click.
            const bool same = target == m_pressedRow;
            m_pressedRow = 0;
            if (same)
                emit Click(row);
        }
        return true;
    }
    // The second press of a double click arrives as its own event type and passes through here, so
    // it gives neither MouseDown nor a second Click.
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace show
