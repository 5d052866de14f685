#pragma once

#include "platform/ui/ControlArray.h"

#include <QString>
#include <QWidget>
#include <QtGlobal>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace mx3d {
class MxPanel;
} // namespace mx3d

namespace platform {
class ScrollBar;
} // namespace platform

namespace runtime {
class MxSlide;
} // namespace runtime

namespace show {

class LabelRows;

// The presentation window, a borderless child of the main window: on the
// left the list of the presentation's slides, one label row per item, which
// the user reorders by dragging the selected row onto another; on the right
// the wait of the selected slide and its preview. The commands that fill
// the list are the main window's (Global::UpdateSlideList and the others).
class frmPresent : public QWidget
{
    Q_OBJECT

public:
    // The template row, twips.
    static constexpr int kRowWidth = 3710;
    static constexpr int kRowHeight = 210;
    // Rows stand this far apart, twips.
    static constexpr int kRowGap = 15;

    explicit frmPresent(QWidget* parent = nullptr);

    // Lays the window out over an area of that size (pixels) and shows the
    // preview again.
    void FitToWindow(const QSize& area);

    // ---- the rows
    // A row's colours and drag mode: the selected row has the highlight
    // colours and drags at a press; the others the window colours.
    void SetRowSelected(int row, bool selected);
    bool RowSelected(int row) const;
    // The row under a point of the window (pixels), 0 none.
    int RowAt(const QPoint& point) const;
    // The number of rows shown.
    int RowCount() const;
    // Whole rows the list's container shows at once.
    int RowsThatFit() const;
    // The list's scroll bar maximum for that many rows: at least the count
    // less 15, and always enough to bring the last row into view.
    int ScrollMaximum(int count) const;

    // ---- events
    void lblListItem_MouseDown(int row);
    void lblListItem_Click(int row);
    void lblListItem_DragOver(int row);
    void lblListItem_DragDrop(int row, int source);
    void vsbScrollBar_Change();
    void chkPreview_Click();
    int DragOverCount() const;

    platform::ControlArray<QLabel> lblDescr{QStringLiteral("lblDescr")};
    mx3d::MxPanel* pnlList;
    QWidget* picScrollContainer;
    QWidget* picScroll;
    platform::ControlArray<QLabel> lblListItem{QStringLiteral("lblListItem")};
    platform::ScrollBar* vsbScrollBar;
    QGroupBox* fmeProperties;
    platform::ControlArray<QRadioButton> optDelayMode{QStringLiteral("optDelayMode")};
    QLineEdit* txtDelay;
    platform::ScrollBar* vsbDelay;
    QCheckBox* chkPreview;
    QGroupBox* fmePreview;
    runtime::MxSlide* mxsPreview;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void optDelayMode_Click(int option);
    void vsbDelay_Change();
    // Gives the selected item a new wait, keeping its slide and place.
    void SetSelectedWait(qint16 wait);

    LabelRows* m_rows;
};

} // namespace show
