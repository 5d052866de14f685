/*
 * Shows the favourite buttons as a column of slots in a small tool window, where they can be
 * dragged to a new order, deleted from a menu, or supplemented through the library dialog. Each
 * slot is a shape that draws the button, under a transparent label that takes the mouse and drop
 * events through the form's event filter. Changes go to the supply set by setBtnSupply, and
 * ShowButtons then redraws every slot from it. Slots count from 0 and the supply's items from 1,
 * hence the + 1 in the calls to it.
 */
#include "editor/shell/frmButtonSupply.h"

#include "editor/shell/AuthoringShell.h"
#include "editor/shell/classButtonSupply.h"
#include "editor/shell/frmMain.h"

#include "runtime/MxSlide.h"

#include "common/Utility.h"
#include "model/classButtonLibrary.h"
#include "model/classMxButton.h"
#include "platform/backdrop/Backdrop.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/DialogFrame.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace editor {

namespace {

constexpr int kSlotLeft = 60;
constexpr int kSlotTop = 60;
constexpr int kSlotWidth = 1455;
constexpr int kSlotHeight = 615;
// Slot height 615 plus a gap of 60.
constexpr int kSlotStep = 675;
// An empty slot says so in its middle.
const QString kEmptyCaption = QStringLiteral("<vuoto>");

// One runner is shared by all instances of the form; while it is empty, StartDrag runs the drag
// itself.
frmButtonSupply::DragRunner& Runner()
{
    static frmButtonSupply::DragRunner runner;
    return runner;
}

// A slot of this program is being dragged: only such a drop moves one.
bool& Dragging()
{
    static bool dragging = false;
    return dragging;
}

// The slot a drag of the palette carries, -1 for any other data.
int DraggedSlot(const QMimeData* data)
{
    // Data of another format, text that is no number and a slot out of range all give -1, so
    // callers need only test the sign.
    if (!data || !data->hasFormat(runtime::MxSlide::kFavouriteButtonMime))
        return -1;
    bool ok = false;
    const int slot = QString::fromLatin1(data->data(runtime::MxSlide::kFavouriteButtonMime)).toInt(&ok);
    return ok && slot >= 0 && slot < frmButtonSupply::kSlots ? slot : -1;
}

} // namespace

frmButtonSupply::frmButtonSupply() : platform::Form(LoadedMainForm())
{
    setObjectName(QStringLiteral("frmButtonSupply"));
    setWindowTitle(QStringLiteral("Preferiti"));
    // A fixed tool window of the main window: above it, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // As wide as the title bar needs to write "Preferiti" whole, the slots
    // in the middle.
    const int formWidth = std::max(kSlotLeft * 2 + kSlotWidth,
                                   platform::TitleBarWidth(*this) * platform::ScreenMetrics::kTwipsPerPixel);
    // At the smallest width, 60 * 2 + 1455 = 1575, this gives the plain margin of 60; a wider
    // title bar shares the extra room between both sides.
    const int slotLeft = (formWidth - kSlotWidth) / 2;
    const int containerHeight = kSlotTop + kSlotStep * kSlots;
    pgsContainer = Add<platform::backdrop::Backdrop>(QStringLiteral("pgsContainer"), QString(), 0, 0, formWidth,
                                                     containerHeight);
    for (int i = 0; i < kSlots; ++i) {
        const int top = kSlotTop + kSlotStep * i;
        fxsButton[size_t(i)] = Add<platform::fx::FxShape>(QStringLiteral("fxsButton(%1)").arg(i), QString(), slotLeft,
                                                          top, kSlotWidth, kSlotHeight, pgsContainer);
        // Hidden until ShowButtons finds a favourite for the slot; until then the label's caption
        // shows.
        fxsButton[size_t(i)]->hide();
        QLabel* label = Add<QLabel>(QStringLiteral("Label1(%1)").arg(i), kEmptyCaption, slotLeft, top, kSlotWidth,
                                    kSlotHeight, pgsContainer);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setAlignment(Qt::AlignCenter);
        // Tracking delivers moves without a pressed button too, so m_current follows the pointer
        // over the slots.
        label->setMouseTracking(true);
        label->setAcceptDrops(true);
        label->installEventFilter(this);
        // The label must lie above the shape to receive the events of the whole slot.
        label->raise();
        Label1[size_t(i)] = label;
    }
    cmdOthers = Add<QPushButton>(QStringLiteral("cmdOthers"), QStringLiteral("&Altri..."), slotLeft,
                                 containerHeight + 30, kSlotWidth, 375);
    connect(cmdOthers, &QPushButton::clicked, this, &frmButtonSupply::cmdOthers_Click);
    mnuButton = new QMenu(this);
    mnuButton->setObjectName(QStringLiteral("mnuButton"));
    mnuButtonDelete = mnuButton->addAction(QStringLiteral("&Elimina"));
    mnuButtonDelete->setObjectName(QStringLiteral("mnuButtonDelete"));
    connect(mnuButtonDelete, &QAction::triggered, this, &frmButtonSupply::DeleteFavourite);
    SetSizeTwips(formWidth, containerHeight + 30 + 375 + 60);
    // Fixed only after SetSizeTwips, because size() has to return the final size.
    setFixedSize(size());
}

frmButtonSupply::~frmButtonSupply() = default;

// Returns the runner that was set before, so that a caller can put it back.
frmButtonSupply::DragRunner frmButtonSupply::setDragRunner(DragRunner runner)
{
    return std::exchange(Runner(), std::move(runner));
}

// The caller owns the returned data; StartDrag passes it on to the QDrag.
QMimeData* frmButtonSupply::DragData(int slot)
{
    auto* data = new QMimeData;
    data->setData(runtime::MxSlide::kFavouriteButtonMime, QByteArray::number(slot));
    return data;
}

void frmButtonSupply::setBtnSupply(classButtonSupply* supply)
{
    m_supply = supply;
    ShowButtons();
}

// Favourites fill the slots from the top without holes, so comparing with the count is enough.
// Without a supply every slot is empty.
bool frmButtonSupply::Filled(int slot) const
{
    return m_supply && slot >= 0 && slot < m_supply->BtnCount();
}

void frmButtonSupply::ShowButtons()
{
    // Composition stays off while the shapes change, and one Redraw follows once all slots are
    // done.
    pgsContainer->setComposition(false);
    for (int i = 0; i < kSlots; ++i) {
        platform::fx::FxShape* shape = fxsButton[size_t(i)];
        QLabel* label = Label1[size_t(i)];
        if (Filled(i)) {
            const auto favourite = m_supply->Item(i + 1);
            // The favourite borrows the slot's shape just for this drawing; the viewer is set back
            // to null below, so it does not keep pointing at a widget of this form.
            favourite->setViewer(shape);
            favourite->DisplayButtonReleased();
            shape->show();
            favourite->setViewer(nullptr);
            label->setText(QString());
        } else {
            shape->hide();
            label->setText(kEmptyCaption);
        }
    }
    pgsContainer->setComposition(true);
    pgsContainer->Redraw();
}

bool frmButtonSupply::eventFilter(QObject* watched, QEvent* event)
{
    int slot = -1;
    for (int i = 0; i < kSlots; ++i) {
        if (watched == Label1[size_t(i)])
            slot = i;
    }
    if (slot < 0)
        return platform::Form::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Remembered for DeleteFavourite, which gets no slot from the menu.
        m_current = slot;
        if (mouse->button() == Qt::LeftButton && Filled(slot)) {
            m_pressed = slot;
            m_pressAt = mouse->position().toPoint();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_current = slot;
        // Only a filled slot can be dragged.
        if (m_pressed == slot && (mouse->buttons() & Qt::LeftButton)
            && (mouse->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before the drag starts, because exec runs its own event loop and a further
            // move there must not start a second drag.
            m_pressed = -1;
            StartDrag(slot);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_pressed = -1;
        if (mouse->button() == Qt::RightButton && Filled(slot)) {
            m_current = slot;
            mnuButton->popup(mouse->globalPosition().toPoint());
        }
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Enter and move events both derive from QDropEvent, so one cast serves the two cases.
        auto* drag = static_cast<QDropEvent*>(event);
        if (Dragging() && DraggedSlot(drag->mimeData()) >= 0)
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // The flag is tested as well as the format, since the slot number in the data means
        // nothing outside this program.
        const int from = Dragging() ? DraggedSlot(drop->mimeData()) : -1;
        if (from >= 0) {
            drop->acceptProposedAction();
            DropOnSlot(from, slot);
        }
        return true;
    }
    default: break;
    }
    return platform::Form::eventFilter(watched, event);
}

void frmButtonSupply::StartDrag(int slot)
{
    auto* drag = new QDrag(Label1[size_t(slot)]);
    drag->setMimeData(DragData(slot));
    drag->setPixmap(fxsButton[size_t(slot)]->grab());
    // True just while the runner or exec is running; the drop on a slot arrives within that call
    // and relies on it.
    Dragging() = true;
    if (Runner())
        Runner()(*drag);
    else
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    Dragging() = false;
    drag->deleteLater();
}

void frmButtonSupply::DropOnSlot(int from, int to)
{
    // Onto another filled slot only; the file is written at the end.
    if (from == to || !Filled(from) || !Filled(to))
        return;
    // Dragging slot 0 onto slot 2 calls MoveButton(1, 3).
    m_supply->MoveButton(from + 1, to + 1);
    ShowButtons();
}

void frmButtonSupply::DeleteFavourite()
{
    // The slot may be empty, or no supply may be set, so it is checked again here.
    if (!Filled(m_current))
        return;
    // Must come before RemoveButton, after which this number no longer leads to the same
    // favourite.
    if (const auto favourite = m_supply->Item(m_current + 1))
        favourite->ReleaseNames();
    m_supply->RemoveButton(m_current + 1);
    // A deletion is written to the file at once, unlike a move.
    m_supply->SaveToFile(classButtonSupply::FavouritesFile());
    ShowButtons();
}

void frmButtonSupply::cmdOthers_Click()
{
    // Lives until the function returns, so it also spans the library dialog.
    const Hourglass hourglass;
    model::classButtonLibrary library;
    library.setFileName(common::Utility::SetBackslash(classButtonSupply::Folder(), false)
                        + QStringLiteral("btnlib.ubl"));
    // Another program may have the library open: the user chooses.
    if (!library.Claim())
        return;
    library.Load();
    library.ShowDialog(false);
    // A button deleted there stays deleted.
    if (!library.ReadOnly())
        library.Save();
    // The slots are redrawn whether or not the library was saved.
    if (m_supply)
        ShowButtons();
}

void frmButtonSupply::OnUnload()
{
    platform::Form::OnUnload();
    // Clears the check mark of the main window's menu entry, so that it agrees with the closed
    // palette; the main form may already be gone.
    if (frmMain* main = LoadedMainForm()) {
        for (QAction* item : main->findChildren<QAction*>(QStringLiteral("mnuViewFavorites")))
            item->setChecked(false);
    }
}

} // namespace editor
