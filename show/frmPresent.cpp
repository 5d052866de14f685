/*
 * Shows the slides of the current presentation as a list beside the wait and preview of the
 * selected one, and writes changes of order and wait straight into the presentation. LabelRows
 * runs the rows and its signals lead to the lblListItem handlers. The selected row and the
 * presentation live in ShowProgram, and Global's functions are called to refresh list, wait and
 * preview. The wait controls write back only while SlideDelayLive is set. FitToWindow derives the
 * whole layout from the area it is given.
 */
#include "show/frmPresent.h"

#include "show/Global.h"
#include "show/LabelRows.h"
#include "show/ShowProgram.h"
#include "show/frmMain.h"

#include "editor/dialogs/DialogSupport.h"
#include "model/classShwDocument.h"

#include "common/UtilityDialogs.h"
#include "controls/MxPanel.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"
#include "runtime/MxSlide.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>

namespace show {

namespace {

constexpr int kTpp = 15;
// 210 + 15 = 225 twips from one row's top to the next, which is 15 pixels.
constexpr int kRowPitch = frmPresent::kRowHeight + frmPresent::kRowGap;
// The first row's place in the scrolled picture, twips.
constexpr int kFirstRowLeft = 30;
constexpr int kFirstRowTop = 15;
// Least sizes of the list and the preview, and the room kept below them.
constexpr int kLeastHeight = 2480;
constexpr int kLeastPreviewWidth = 4800;
constexpr int kBottomRoom = 1300;

int Twips(int pixels)
{
    return pixels * kTpp;
}

// Rounds to the nearest pixel, so a round trip may lose a little: 2480 twips give 165 pixels,
// which are 2475 twips.
int Pixels(int twips)
{
    return qRound(twips / double(kTpp));
}

} // namespace

frmPresent::frmPresent(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPresent"));
    setAutoFillBackground(true);
    // Places and sizes are twips for the forms' font.
    QFont formFont = font();
    formFont.setPixelSize(platform::Form::kDialogFontPixels);
    setFont(formFont);

    lblDescr.Adopt(0, platform::MakeControl<QLabel>(this, QString(), QStringLiteral("Lista delle diapositive:"), 120,
                                                     120, 3900, 255));

    pnlList = platform::MakeControl<mx3d::MxPanel>(this, QStringLiteral("pnlList"), QString(), 120, 420, 4140,
                                                   kLeastHeight);
    pnlList->setCaption(QString());
    // The container clips picScroll, the strip that grows with the rows. It is 60 twips lower than
    // the panel, leaving 30 above and 30 below; FitToWindow keeps the same difference.
    picScrollContainer = platform::MakeControl<QWidget>(pnlList, QStringLiteral("picScrollContainer"), QString(), 30,
                                                        30, 3825, kLeastHeight - 60);
    picScrollContainer->setAutoFillBackground(true);
    picScrollContainer->setBackgroundRole(QPalette::Base);
    picScroll = platform::MakeControl<QWidget>(picScrollContainer, QStringLiteral("picScroll"), QString(), 0, 0, 3825,
                                               kRowPitch);
    vsbScrollBar = new platform::ScrollBar(Qt::Vertical, pnlList);
    vsbScrollBar->setObjectName(QStringLiteral("vsbScrollBar"));
    platform::PlaceTwips(vsbScrollBar, 3855, 30, 255, kLeastHeight - 60);
    vsbScrollBar->setMin(1);
    vsbScrollBar->setMax(1);
    vsbScrollBar->setValue(1);
    vsbScrollBar->hide();

    // Row 1 is the template: the others copy its look.
    m_rows = new LabelRows(this, picScrollContainer, picScroll, vsbScrollBar, lblListItem,
                           {kFirstRowLeft, kFirstRowTop, kRowWidth, kRowHeight, kRowGap});
    // The lambda reads mxsPreview when it is called. The pointer is set only further down, so
    // nothing may ask for the busy state before then.
    m_rows->setBusy([this] { return mxsPreview->Busy(); });
    // Rows count from 1, as the presentation's items do. The template stays hidden until there is
    // something to list.
    QLabel* first = lblListItem.Adopt(1, m_rows->MakeRow(1));
    first->hide();

    fmeProperties = platform::MakeControl<QGroupBox>(this, QStringLiteral("fmeProperties"),
                                                     QStringLiteral("Impostazioni per questa diapositiva"), 4440, 120,
                                                     kLeastPreviewWidth, 1200);
    optDelayMode.Adopt(0, platform::MakeControl<QRadioButton>(
                              fmeProperties, QString(),
                              QStringLiteral("Attendi                    sec. prima della prossima diapositiva"), 180,
                              330, 4500, 285));
    optDelayMode.Adopt(1, platform::MakeControl<QRadioButton>(
                              fmeProperties, QString(),
                              QStringLiteral("Attendi il click del mouse prima della prossima diapositiva"), 180, 780,
                              4500, 285));
    // The seconds stand in the gap of the first option's caption.
    txtDelay = platform::MakeControl<QLineEdit>(fmeProperties, QStringLiteral("txtDelay"), QStringLiteral("3"), 1170,
                                                315, 495, 315);
    txtDelay->setMaxLength(3);
    txtDelay->installEventFilter(this);
    vsbDelay = new platform::ScrollBar(Qt::Vertical, fmeProperties);
    vsbDelay->setObjectName(QStringLiteral("vsbDelay"));
    platform::PlaceTwips(vsbDelay, 1665, 315, 255, 315);
    // Min lies above Max on purpose of the range: going from Min to Max counts from 180 seconds
    // down to 0. Three characters in the box are enough for it.
    vsbDelay->setMin(180);
    vsbDelay->setMax(0);
    vsbDelay->setValue(3);
    optDelayMode(0)->setChecked(true);
    fmeProperties->setEnabled(false);

    chkPreview = platform::MakeControl<QCheckBox>(this, QStringLiteral("chkPreview"), QStringLiteral("Anteprima"), 4440,
                                                  1410, 2000, 255);
    fmePreview = platform::MakeControl<QGroupBox>(this, QStringLiteral("fmePreview"), QString(), 4440, 1740,
                                                  kLeastPreviewWidth, kLeastHeight);
    mxsPreview = new runtime::MxSlide(fmePreview);
    mxsPreview->setObjectName(QStringLiteral("mxsPreview"));
    mxsPreview->hide();

    // The signals are connected after the starting values are set, so building the window runs
    // none of these handlers.
    connect(vsbScrollBar, &platform::ScrollBar::Change, this, &frmPresent::vsbScrollBar_Change);
    connect(m_rows, &LabelRows::MouseDown, this, &frmPresent::lblListItem_MouseDown);
    connect(m_rows, &LabelRows::Click, this, &frmPresent::lblListItem_Click);
    connect(m_rows, &LabelRows::DragOver, this, &frmPresent::lblListItem_DragOver);
    connect(m_rows, &LabelRows::DragDrop, this, &frmPresent::lblListItem_DragDrop);
    for (int option = 0; option < 2; ++option)
        connect(optDelayMode(option), &QRadioButton::toggled, this, [this, option](bool checked) {
            // A change of choice toggles both buttons, the one left and the one taken; only the
            // one taken counts.
            if (checked)
                optDelayMode_Click(option);
        });
    connect(vsbDelay, &platform::ScrollBar::Change, this, &frmPresent::vsbDelay_Change);
    // textChanged also fires when code sets the text, so what vsbDelay_Change writes passes
    // through here too.
    connect(txtDelay, &QLineEdit::textChanged, this, [this](const QString& text) {
        // An empty box is a number still being typed.
        if (!text.trimmed().isEmpty())
            editor::CheckNumberBox(txtDelay, vsbDelay);
    });
    connect(chkPreview, &QCheckBox::toggled, this, &frmPresent::chkPreview_Click);
}

// One flag sets both the highlight and the dragging, so only the selected row can be dragged and
// RowSelected can read the selection back from the drag mode.
void frmPresent::SetRowSelected(int row, bool selected)
{
    m_rows->SetRowLook(row, selected, selected);
}

bool frmPresent::RowSelected(int row) const
{
    return m_rows->DragsAtPress(row);
}

int frmPresent::RowCount() const
{
    return m_rows->RowCount();
}

int frmPresent::RowAt(const QPoint& point) const
{
    return m_rows->RowAt(point);
}

// Works in twips and converts at each resize. The order matters: the container takes its height
// from the list, the scroll bar from the container, and the scroll range comes after both.
void frmPresent::FitToWindow(const QSize& area)
{
    move(0, 0);
    resize(area);
    const int height = Twips(area.height());
    const int width = Twips(area.width());
    // An area 600 pixels high is 9000 twips; with the list's top at 420, 9000 - 420 - 1300 leaves
    // 7280 twips, or 485 pixels. In a low window the least height wins and the list runs past the
    // edge.
    const int listHeight = qMax(height - Twips(pnlList->y()) - kBottomRoom, kLeastHeight);
    pnlList->resize(pnlList->width(), Pixels(listHeight));
    picScrollContainer->resize(picScrollContainer->width(), Pixels(listHeight - 60));
    vsbScrollBar->resize(vsbScrollBar->width(), picScrollContainer->height());
    const int previewHeight = qMax(height - Twips(fmePreview->y()) - kBottomRoom, kLeastHeight);
    // The frames hold the wait options' captions whole, whatever the font.
    int leastWidth = kLeastPreviewWidth;
    for (int option = 0; option < 2; ++option)
        leastWidth = qMax(leastWidth, Twips(optDelayMode(option)->sizeHint().width()) + 360);
    const int previewWidth = qMax(width - Twips(fmePreview->x()) - 400, leastWidth);
    fmePreview->resize(Pixels(previewWidth), Pixels(previewHeight));
    fmeProperties->resize(Pixels(previewWidth), fmeProperties->height());
    for (int option = 0; option < 2; ++option)
        optDelayMode(option)->resize(fmeProperties->width() - optDelayMode(option)->x() - Pixels(120),
                                     optDelayMode(option)->height());
    // Both this test and ScrollMaximum read the container's new height. When all rows fit, the bar
    // goes back to its start so that the list is not left scrolled with no bar to move it.
    if (picScroll->height() > picScrollContainer->height()) {
        vsbScrollBar->setMax(ScrollMaximum(RowCount()));
        vsbScrollBar->show();
    } else {
        vsbScrollBar->hide();
        vsbScrollBar->setValue(vsbScrollBar->Min());
    }
    Global::PreviewSlide();
}

int frmPresent::RowsThatFit() const
{
    // A row only partly in view does not count: a container of 7215 twips over a pitch of 225
    // gives 32 rows.
    return Twips(picScrollContainer->height()) / kRowPitch;
}

int frmPresent::ScrollMaximum(int count) const
{
    // Whatever the container's height, the last row can be brought into view.
    return qMax(1, qMax(count - 15, count - RowsThatFit() + 1));
}

// A press during a running preview is ignored, so the selection cannot change under it. Otherwise
// the highlight is taken off the row ShowProgram still names, 0 meaning none, before the new row
// is handed on.
void frmPresent::lblListItem_MouseDown(int row)
{
    if (mxsPreview->Busy())
        return;
    ShowProgram& program = Program();
    if (program.SelectedSlideRow > 0)
        SetRowSelected(program.SelectedSlideRow, false);
    Global::ShowSlideDelay(row);
}

void frmPresent::lblListItem_Click(int)
{
    if (!mxsPreview->Busy() && chkPreview->isChecked())
        Global::PreviewSlide();
}

void frmPresent::lblListItem_DragOver(int row)
{
    // The rows that fit, counted without the gap.
    m_rows->ScrollWhileDragging(row, m_rows->ContainerHeight() / kRowHeight - 2);
}

int frmPresent::DragOverCount() const
{
    return m_rows->DragOverCount();
}

// Moves an item so that it ends up at the row it was dropped on. With A B C D, dragging 1 onto 3
// removes A and inserts it at 3, giving B C A D; dragging 4 onto 2 gives A D B C. Drops onto
// itself or outside the list change nothing.
void frmPresent::lblListItem_DragDrop(int row, int source)
{
    const auto& presentation = Program().CurrentPresentation;
    if (!presentation || row == source || source < 1 || source > presentation->Count() || row < 1
        || row > presentation->Count())
        return;
    // Name and wait are read first, because removing the item shifts the numbers of those after
    // it.
    const QString slide = presentation->ItemSlideName(source);
    const qint16 wait = presentation->ItemDelayMode(source);
    presentation->RemoveItem(source);
    // Count is now one less, so this is a drop on the former last row, which has no item left to
    // insert before.
    if (row == presentation->Count() + 1)
        presentation->AddItem(slide, wait);
    else
        presentation->InsertItem(slide, wait, row);
    Global::UpdateSlideList(row);
    presentation->setModified(true);
}

void frmPresent::vsbScrollBar_Change()
{
    m_rows->FollowBar();
}

void frmPresent::chkPreview_Click()
{
    if (frmMain* main = Program().MainWindow())
        main->mnuSHWPreview->setChecked(chkPreview->isChecked());
    Global::PreviewSlide();
}

void frmPresent::optDelayMode_Click(int option)
{
    ShowProgram& program = Program();
    // While SlideDelayLive is off, the choice only enables or disables the seconds and the
    // presentation is left alone.
    if (program.SlideDelayLive)
        SetSelectedWait(option == 0 ? qint16(vsbDelay->Value()) : model::classShwDocument::kClickWait);
    txtDelay->setEnabled(option == 0);
    vsbDelay->setEnabled(option == 0);
}

void frmPresent::vsbDelay_Change()
{
    if (!Program().SlideDelayLive)
        return;
    // The box is brought in step with the bar. Setting a text it already holds fires no
    // textChanged, so the two do not chase each other.
    txtDelay->setText(QString::number(vsbDelay->Value()));
    SetSelectedWait(qint16(vsbDelay->Value()));
}

// Replaces the item by a copy with the new wait. The copy goes in at the row and pushes the old
// item to row + 1, where it is removed. Inserting first keeps the row valid even for the last
// item: with 3 items, row 3 becomes the copy and item 4 is dropped.
void frmPresent::SetSelectedWait(qint16 wait)
{
    ShowProgram& program = Program();
    const auto& presentation = program.CurrentPresentation;
    const int row = program.SelectedSlideRow;
    if (!presentation || row < 1 || row > presentation->Count())
        return;
    presentation->InsertItem(presentation->ItemSlideName(row), wait, row);
    presentation->RemoveItem(row + 1);
    presentation->setModified(true);
}

bool frmPresent::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDelay && event->type() == QEvent::FocusIn) {
        common::Utility::SelectControlText(txtDelay);
        // False lets the box handle the focus event itself as well.
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace show
