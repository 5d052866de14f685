/*
 * Keeps a working list of button pointers that the user rearranges by moving rows, and draws the
 * selected button in a preview shape. setOrder fills m_order and rebuilds the rows; captions,
 * tooltips and preview are all read from that list. Order returns a new collection holding the
 * same button objects, so only the sequence is separate from the caller's. Rows count from 1, so
 * row r is m_order[r - 1].
 */
#include "editor/dialogs/frmButtonOrder.h"

#include "editor/dialogs/ShellDialogs.h"

#include "runtime/LinkDescr.h"

#include "common/UtilityDialogs.h"
#include "model/classMxButton.h"

#include "platform/fx/FxShape.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScrollBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace editor {

namespace {
constexpr int kContainerHeight = 3630;
constexpr int kTwipsPerPixel = 15;
} // namespace

frmButtonOrder::frmButtonOrder(QWidget* parent)
    : OrderListForm(120, 390, 4440, kContainerHeight, 11, parent)
{
    setObjectName(QStringLiteral("frmButtonOrder"));
    setWindowTitle(QStringLiteral("Ordine di visualizzazione pulsanti"));
    SetSizeTwips(7800, 4740);
    Add<QLabel>(QString(), QStringLiteral("Pulsanti della finestra:"), 120, 120, 4440, 255);
    fmePreview = Add<QGroupBox>(QStringLiteral("fmePreview"), QStringLiteral("Anteprima"), 4680, 330, 3000, 3690);
    fxsButton = new platform::fx::FxShape(fmePreview);
    fxsButton->setObjectName(QStringLiteral("fxsButton"));
    fxsButton->Move(150, 300, 1500, 600);
    fxsButton->hide();
    platform::PlaceTwips(CmbOK, 5220, 4200, 1140, 375);
    platform::PlaceTwips(CmbAnnulla, 6540, 4200, 1140, 375);
    common::Utility::CenterForm(this);
}

// Null entries are dropped, so the other methods can dereference any element. A null collection
// leaves an empty list, and the rows are rebuilt all the same.
void frmButtonOrder::setOrder(const model::MxButtons& buttons)
{
    m_order.clear();
    if (buttons)
        for (const auto& button : *buttons)
            if (button)
                m_order.push_back(button);
    UpdateItemList();
}

model::MxButtons frmButtonOrder::Order() const
{
    return std::make_shared<model::MxButtonCollection>(m_order);
}

void frmButtonOrder::UpdateItemList()
{
    RebuildRows();
    ShowPreview();
}

QString frmButtonOrder::Description(int row) const
{
    const auto& links = m_order[size_t(row - 1)]->Lnk();
    // A button without links has nothing to describe.
    if (!links || links->empty() || !links->front())
        return QString();
    return runtime::LinkDescr(links);
}

// Only the caption is cut: a 45-character description on row 3 shows "3 - ", its first 40
// characters and "...", while the tooltip keeps the full text.
QString frmButtonOrder::RowCaption(int row) const
{
    QString description = Description(row);
    if (description.size() > kShownDescription)
        description = description.left(kShownDescription) + QStringLiteral("...");
    return QString::number(row) + QStringLiteral(" - ") + description;
}

void frmButtonOrder::DecorateRow(int row, QLabel* label)
{
    label->setText(RowCaption(row));
    label->setToolTip(Description(row));
    m_order[size_t(row - 1)]->setViewer(fxsButton);
}

bool frmButtonOrder::MoveEntry(int source, int target)
{
    MoveInList(m_order, source, target);
    return true;
}

void frmButtonOrder::ShowPreview()
{
    // DoEvents can run handlers that destroy this form, so the guard is tested before any member
    // is touched again.
    QPointer<frmButtonOrder> self(this);
    fxsButton->hide();
    platform::DoEvents();
    if (!self || SelectedRow() == 0)
        return;
    const auto& button = m_order[size_t(SelectedRow() - 1)];
    const int frameWidth = fmePreview->width() * kTwipsPerPixel;
    const int frameHeight = fmePreview->height() * kTwipsPerPixel;
    // The shape stays at least 150 twips smaller than the frame: in a 3000-twip frame a 4000-twip
    // button is cut to 2850 and placed at (3000 - 2850) / 2 = 75.
    const int width = qMin<int>(button->Width(), frameWidth - 150);
    const int height = qMin<int>(button->Height(), frameHeight - 150);
    fxsButton->Move((frameWidth - width) / 2, (frameHeight - height) / 2, width, height);
    button->setViewer(fxsButton);
    button->DisplayButtonReleased(false);
    fxsButton->show();
}

void frmButtonOrder::OnDragOver(int target)
{
    ++m_dragOvers;
    const int value = vsbScrollBar->Value();
    // Number of whole rows that fit in the visible area, by integer division.
    const int fitting = picScrollContainer->height() * kTwipsPerPixel / (kRowHeight + kRowGap);
    if (target == value + fitting - 2 && m_dragOvers % 5 == 0 && value + 1 <= vsbScrollBar->Max()) {
        vsbScrollBar->setValue(value + 1);
        // Restarting at 1 puts the next multiple of 5 four calls later.
        m_dragOvers = 1;
    } else if (target == value && m_dragOvers % 5 == 0 && value - 1 >= vsbScrollBar->Min()) {
        vsbScrollBar->setValue(value - 1);
        m_dragOvers = 1;
    }
}

bool ShellDialogs::ShowButtonOrder(ButtonOrderDialog& dialog)
{
    return RunOrderDialog<frmButtonOrder>(dialog);
}

} // namespace editor
