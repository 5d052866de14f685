#pragma once

#include "platform/ui/ControlArray.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QLabel;
class QWidget;

namespace platform {
class ScrollBar;
} // namespace platform

namespace show {

// A list drawn as label rows one under the other on a strip that scrolls
// inside a container: element 1 of the label set is the template the other
// rows copy. A row has the window colours or the highlight colours, and the
// manual or the automatic drag mode. A press on a row in the manual mode is
// its MouseDown, and a release on the same row its Click; a press on a row
// in the automatic mode drags it at once: every move over a row is a
// DragOver of that row, the release over a row its DragDrop. The list
// counts DragOver events for as long as it lives; every fifth one may
// scroll the list by a row.
class LabelRows : public QObject
{
    Q_OBJECT

public:
    // The template row and the gap between rows, twips of the strip.
    struct Layout
    {
        int left;
        int top;
        int width;
        int height;
        int gap;
    };

    // The colours come from the host; the set's factory becomes MakeRow.
    LabelRows(QWidget* host, QWidget* container, QWidget* strip, platform::ScrollBar* bar,
              platform::ControlArray<QLabel>& rows, Layout layout);

    // While this says so, a press on a row does nothing.
    void setBusy(std::function<bool()> busy) { m_busy = std::move(busy); }

    // Twips from one row's top to the next.
    int Pitch() const { return m_layout.height + m_layout.gap; }
    // Where row n stands on the strip (twips): the template's top plus n - 1 pitches.
    int RowTop(int row) const { return m_layout.top + Pitch() * (row - 1); }

    // A row made for the set, placed at its number, with the window colours
    // and the manual drag mode.
    QLabel* MakeRow(int index);
    // The highlight or the window colours, and the automatic or the manual drag mode.
    void SetRowLook(int row, bool highlight, bool automaticDrag);
    bool Highlighted(int row) const;
    bool DragsAtPress(int row) const;
    // The row under a point of the host (pixels), 0 none.
    int RowAt(const QPoint& point) const;
    // The number of rows shown.
    int RowCount() const;
    // Twips of the container's height.
    int ContainerHeight() const;

    // Counts a DragOver on row n; on every fifth: when n is the row `nearBottom`
    // rows below the bar's value and the bar is below its maximum, the bar
    // goes down by one; when n is the bar's value and the bar is above its
    // minimum, it goes up by one. Either restarts the count at 1.
    void ScrollWhileDragging(int row, int nearBottom);
    int DragOverCount() const { return m_dragOverCount; }
    // Moves the strip so that the bar's value is the row at the top.
    void FollowBar();

signals:
    void MouseDown(int row);
    void Click(int row);
    void DragOver(int row);
    void DragDrop(int row, int source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_host;
    QWidget* m_container;
    QWidget* m_strip;
    platform::ScrollBar* m_bar;
    platform::ControlArray<QLabel>& m_rows;
    Layout m_layout;
    std::function<bool()> m_busy;
    int m_dragOverCount = 0;
    // The row being dragged and the row pressed in the manual mode, 0 none.
    int m_dragSource = 0;
    int m_pressedRow = 0;
};

} // namespace show
