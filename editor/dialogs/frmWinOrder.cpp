/*
 * Lets the user reorder the primary windows of a node and lists the others below for information
 * only. setOrder splits the windows into m_order and m_others, the base form's list works on the
 * first, and Order joins the two again. Rows are counted from 1, while m_order is indexed from 0.
 */
#include "editor/dialogs/frmWinOrder.h"

#include "editor/dialogs/ShellDialogs.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/WindowKinds.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWindow.h"

#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"

#include <QLabel>
#include <QEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <array>

namespace editor {

frmWinOrder::frmWinOrder(QWidget* parent)
    : OrderListForm(120, 390, 4560, 1530, 4, parent)
{
    setObjectName(QStringLiteral("frmWinOrder"));
    setWindowTitle(QStringLiteral("Ordine di visualizzazione finestre"));
    SetSizeTwips(4800, 4140);
    Add<QLabel>(QString(), QStringLiteral("Finestre del nodo:"), 120, 120, 4560, 255);
    Add<QLabel>(QString(), QStringLiteral("Finestre richiamate da collegamenti:"), 120, 2040, 4560, 255);
    lstNotPrimary = Add<QListWidget>(QStringLiteral("lstNotPrimary"), QString(), 120, 2310, 4560, 1140);
    // A click anywhere in the list, on a row or not.
    lstNotPrimary->viewport()->installEventFilter(this);
    platform::PlaceTwips(CmbOK, 2220, 3630, 1140, 375);
    platform::PlaceTwips(CmbAnnulla, 3540, 3630, 1140, 375);
    common::Utility::CenterForm(this);
}

frmWinOrder::~frmWinOrder()
{
    // Taken off while the members that eventFilter reads still exist.
    lstNotPrimary->viewport()->removeEventFilter(this);
}

bool frmWinOrder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstNotPrimary->viewport() && event->type() == QEvent::MouseButtonPress && !m_toldAboutOthers) {
        // Set before the message opens, so that a press arriving meanwhile cannot open a second
        // one. The message appears once for each form.
        m_toldAboutOthers = true;
        platform::MsgBox(QStringLiteral("Non è possibile modificare l'ordine di queste finestre,\n"
                                        "poiché dipende da come vengono eseguiti i collegamenti."),
                         platform::MsgIcon::Information);
    }
    return OrderListForm::eventFilter(watched, event);
}

// An unknown kind gives an empty text, so its window still has a row and the rows keep matching
// the list.
QString frmWinOrder::RowText(const model::classMxWindow& window)
{
    const model::WindowKindInfo* kind = model::FindWindowKind(window.WinType());
    if (!kind)
        return QString();
    return model::KindText(kind->orderCaption) + QStringLiteral(" (") + common::Utility::StripPath(window.FileName())
           + (kind->orderNamesWhole ? QStringLiteral(")") : QStringLiteral("...)"));
}

void frmWinOrder::setOrder(const model::classMxNode::WindowList& windows)
{
    m_order.clear();
    m_others.clear();
    for (const auto& window : windows) {
        // Null entries must be dropped here, because the code that builds the rows dereferences
        // each window unchecked.
        if (!window)
            continue;
        (window->Primary() ? m_order : m_others).push_back(window);
    }
    lstNotPrimary->clear();
    for (const auto& window : m_others)
        lstNotPrimary->addItem(RowText(*window));
    UpdateItemList();
}

// Primary windows come first, each group in its given order: primary A, linked B, primary C
// returns as A, C, B.
model::classMxNode::WindowList frmWinOrder::Order() const
{
    auto all = m_order;
    all.insert(all.end(), m_others.begin(), m_others.end());
    return all;
}

void frmWinOrder::UpdateItemList()
{
    m_hasBackground = false;
    for (const auto& window : m_order)
        if (window->WinType() == model::classMxWinBackg::kWinType)
            m_hasBackground = true;
    RebuildRows();
}

QString frmWinOrder::RowCaption(int row) const
{
    return RowText(*m_order[size_t(row - 1)]);
}

// The first row cannot be dragged, background or not. Without a background, another window can
// still be moved above it.
bool frmWinOrder::MayDrag(int row) const
{
    return row != 1;
}

// With a background, a move from 3 to 2 is carried out, while 3 to 1 is refused with a message and
// leaves m_order unchanged.
bool frmWinOrder::MoveEntry(int source, int target)
{
    if (target == 1 && m_hasBackground) {
        platform::MsgBox(QStringLiteral("Non è possibile inserire delle finestre prima dello sfondo."),
                         platform::MsgIcon::Exclamation);
        return false;
    }
    MoveInList(m_order, source, target);
    return true;
}

bool ShellDialogs::ShowWinOrder(WinOrderDialog& dialog)
{
    return RunOrderDialog<frmWinOrder>(dialog);
}

} // namespace editor
