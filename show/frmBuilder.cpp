#include "show/frmBuilder.h"

#include "show/Global.h"
#include "show/ShowProgram.h"
#include "show/frmMain.h"

#include "editor/shell/classControlMove.h"
#include "model/SlideObject.h"
#include "model/classMovement.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjText.h"
#include "model/classPlyDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/StopRequest.h"
#include "platform/fx/FxRotText.h"
#include "platform/ui/ScreenPointer.h"
#include "runtime/MxSlide.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <cmath>

namespace show {

namespace {

using platform::ScreenMetrics;
constexpr int kTpp = ScreenMetrics::kTwipsPerPixel;
constexpr int kShiftCtrl = 2;

int ButtonOf(Qt::MouseButtons buttons)
{
    int button = 0;
    if (buttons & Qt::LeftButton)
        button |= 1;
    if (buttons & Qt::RightButton)
        button |= 2;
    if (buttons & Qt::MiddleButton)
        button |= 4;
    return button;
}

int ShiftOf(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

// The old key codes of the arrows and the space bar.
int KeyCode(int key)
{
    switch (key) {
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Space: return 32;
    default: return 0;
    }
}

bool IsArrow(int key)
{
    return key >= 37 && key <= 40;
}

editor::classControlMove& Mover()
{
    return Program().ControlMove();
}

QRect TwipsOf(const QWidget* control)
{
    const QRect place = control->geometry();
    return QRect(place.x() * kTpp, place.y() * kTpp, place.width() * kTpp, place.height() * kTpp);
}

// Copies the viewer's place and size into the object, and sets a moving or
// rotating object's still position for the new place.
void TakeViewerPlace(model::SlideObject& object, QWidget* viewer)
{
    const QRect place = TwipsOf(viewer);
    object.setLeft(qint16(place.x()));
    object.setTop(qint16(place.y()));
    object.setWidth(place.width());
    object.setHeight(place.height());
}

} // namespace

frmBuilder::frmBuilder(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBuilder"));
    m_mover = Program().ControlMoveShared();
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAutoFillBackground(true);
    mxsSlide = new runtime::MxSlide(this);
    mxsSlide->setObjectName(QStringLiteral("mxsSlide"));
    // The stage keeps its look; the surface gets its presses.
    mxsSlide->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    mxsSlide->installEventFilter(this);
    mxsSlide->move(0, 0);
    connect(mxsSlide, &runtime::MxSlide::Status, this, &frmBuilder::mxsSlide_Status);
    connect(mxsSlide, &runtime::MxSlide::KeyDown, this, [this](int key, int shift) { Form_KeyDown(key, shift); });

    Cur_Move = new QLabel(this);
    Cur_Move->setObjectName(QStringLiteral("Cur_Move"));
    Cur_Move->hide();
    Cur_Size = new QLabel(this);
    Cur_Size->setObjectName(QStringLiteral("Cur_Size"));
    Cur_Size->hide();

    static const Qt::CursorShape cursors[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                               Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                               Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    for (int i = 0; i < 8; ++i) {
        auto* grip = new QLabel(this);
        grip->setObjectName(QStringLiteral("picHandle(%1)").arg(i));
        grip->setFixedSize(7, 7);
        grip->setAutoFillBackground(true);
        QPalette palette = grip->palette();
        palette.setColor(QPalette::Window, Qt::black);
        grip->setPalette(palette);
        grip->setCursor(cursors[i]);
        grip->installEventFilter(this);
        grip->hide();
        picHandle[size_t(i)] = grip;
    }
}

frmBuilder::~frmBuilder() = default;

QPoint frmBuilder::ViewerOrigin() const
{
    return QPoint(0, 0);
}

void frmBuilder::ShowHandles(bool show)
{
    if (show) {
        const QRect band = Mover().Band();
        const QPoint origin = ViewerOrigin();
        const int L = (band.x() + origin.x()) / kTpp;
        const int T = (band.y() + origin.y()) / kTpp;
        const int W = band.width() / kTpp;
        const int H = band.height() / kTpp;
        const QPoint places[8] = {{L - 3, T - 3},         {L + W / 2 - 3, T - 3},     {L + W - 4, T - 3},
                                  {L + W - 4, T + H / 2 - 3}, {L + W - 4, T + H - 4}, {L + W / 2 - 3, T + H - 4},
                                  {L - 3, T + H - 4},     {L - 3, T + H / 2 - 3}};
        for (int i = 0; i < 8; ++i)
            picHandle[size_t(i)]->move(places[i]);
    }
    for (QLabel* grip : picHandle) {
        grip->raise();
        grip->setVisible(show);
    }
}

bool frmBuilder::HandlesVisible() const
{
    return picHandle[0]->isVisible();
}

void frmBuilder::WriteObjectCells()
{
    frmMain* main = Program().MainWindow();
    const auto object = Global::SelectedObj();
    if (!main || !object)
        return;
    main->SetPlaceCells(object->Left() / kTpp, object->top() / kTpp, object->Width() / kTpp,
                        object->Height() / kTpp);
}

void frmBuilder::Form_MouseDown(int button, int shift, double x, double y)
{
    ShowProgram& program = Program();
    editor::classControlMove& mover = Mover();
    if (mover.Control() || !program.CurrentSlide)
        return;
    if (mover.SizeMode() == -1)
        Global::SetObjectMenu(program.CurrentSlide->ClickedObj(int(x), int(y)));
    const auto object = Global::SelectedObj();
    if (!object) {
        if (frmMain* main = program.MainWindow())
            main->ClearPlaceCells();
        return;
    }
    m_dragButton = button;
    m_lastX = x;
    m_lastY = y;
    if (object->ObjType() != model::SlideObject::KindBackground) {
        QWidget* viewer = mxsSlide->GetObjViewer(object);
        if (viewer) {
            ShowHandles(false);
            mover.setControl(viewer);
            int left = 0;
            int top = 0;
            const QPoint origin = mapToGlobal(QPoint(0, 0));
            left = origin.x() * kTpp;
            top = origin.y() * kTpp;
            mover.setRoomLeft(left);
            mover.setRoomTop(top);
            mover.setRoomWidth(width() * kTpp);
            mover.setRoomHeight(height() * kTpp);
            if (object->ObjType() == model::SlideObject::KindLine) {
                const bool wide = object->Width() > object->Height();
                mover.setMaxWidth(wide ? 0 : 450);
                mover.setMaxHeight(wide ? 450 : 0);
                mover.setMinWidth(15);
                mover.setMinHeight(15);
            } else {
                mover.setMaxWidth(0);
                mover.setMaxHeight(0);
                mover.setMinWidth(225);
                mover.setMinHeight(225);
            }
            mover.setKeepAspectRatio(object->ObjType() == model::SlideObject::KindPicture
                                     || object->ObjType() == model::SlideObject::KindVideo);
            mover.setLocked(shift == kShiftCtrl);
            const QPoint o = ViewerOrigin();
            mover.ProcessMouseDown(button, shift, x - o.x(), y - o.y());
        }
    }
    WriteObjectCells();
}

void frmBuilder::Form_MouseMove(int button, int shift, double x, double y)
{
    editor::classControlMove& mover = Mover();
    if (!mover.Control() || Program().SelectedObject == -1)
        return;
    m_lastX = x;
    m_lastY = y;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const QPoint o = ViewerOrigin();
    mover.ProcessMouseMove(button, shift, x - o.x(), y - o.y(), left, top, width, height);
    if (mover.Dragging())
        if (frmMain* main = Program().MainWindow())
            main->SetPlaceCells(left, top, width, height);
}

void frmBuilder::Form_MouseUp(int button, int shift, double x, double y)
{
    ShowProgram& program = Program();
    editor::classControlMove& mover = Mover();
    m_dragButton = 0;
    const auto object = Global::SelectedObj();
    frmMain* main = program.MainWindow();
    if (!mover.Control() || !object) {
        if (!object)
            return;
        ShowHandles(false);
        if (button == 2 && main)
            main->PopupObjectMenu();
        return;
    }
    const QPoint o = ViewerOrigin();
    QWidget* viewer = mover.Control();
    // The slide as it was, for the undo copy when the release changes it.
    model::classPlyDocument before;
    Global::CopySlideObjects(*program.CurrentSlide, before);
    mover.ProcessMouseUp(button, shift, x - o.x(), y - o.y());
    mover.setSizeMode(-1);
    ShowHandles(true);
    mover.setLocked(false);
    if (mover.Modified()) {
        Global::KeepUndoCopy(before);
        TakeViewerPlace(*object, viewer);
        Global::ResetStillPosition(object, viewer);
        program.CurrentSlide->setModified(true);
        WriteObjectCells();
    } else if (button == 2) {
        mover.setControl(nullptr);
        if (main)
            main->PopupObjectMenu();
    }
    mover.setControl(nullptr);
}

void frmBuilder::EndLostDrag()
{
    if (m_mover->Control() && m_mover->Dragging())
        Form_MouseUp(m_dragButton ? m_dragButton : 1, 0, m_lastX, m_lastY);
}

void frmBuilder::Form_DblClick()
{
    const auto object = Global::SelectedObj();
    if (!object)
        return;
    if (frmMain* main = Program().MainWindow())
        main->ObjectProperties(object->ObjType());
}

void frmBuilder::Form_KeyDown(int key, int shift)
{
    ShowProgram& program = Program();
    editor::classControlMove& mover = Mover();
    if (!IsArrow(key) || mover.Control())
        return;
    const auto object = Global::SelectedObj();
    if (!object || object->ObjType() == model::SlideObject::KindBackground)
        return;
    QWidget* viewer = mxsSlide->GetObjViewer(object);
    if (!viewer)
        return;
    mover.setControl(viewer);
    mover.setRoomWidth(width() * kTpp);
    mover.setRoomHeight(height() * kTpp);
    mover.ProcessKeyDown(key, shift);
    if (mover.Modified()) {
        TakeViewerPlace(*object, viewer);
        Global::ResetStillPosition(object, viewer);
        WriteObjectCells();
        program.CurrentSlide->setModified(true);
    }
    mover.setControl(nullptr);
}

void frmBuilder::Form_KeyUp(int key, int)
{
    if (Mover().Control())
        return;
    if (key == 32) {
        platform::StopRequest::Current()->Request();
        return;
    }
    if (IsArrow(key)) {
        const auto object = Global::SelectedObj();
        if (object && object->ObjType() != model::SlideObject::KindBackground) {
            if (QWidget* viewer = mxsSlide->GetObjViewer(object)) {
                Mover().setControl(viewer);
                ShowHandles(true);
                Mover().setControl(nullptr);
            }
        }
    }
}

void frmBuilder::picHandle_MouseDown(int index, int button, int shift, double x, double y)
{
    if (button != 1)
        return;
    QLabel* grip = picHandle[size_t(index)];
    Mover().setSizeMode(index);
    m_handleX = int(std::lround(x));
    m_handleY = int(std::lround(y));
    const QRect g = TwipsOf(grip);
    Form_MouseDown(button, shift, g.x() + g.width() / 2.0, g.y() + g.height() / 2.0);
}

void frmBuilder::picHandle_MouseMove(int index, int button, int shift, double x, double y)
{
    const QRect g = TwipsOf(picHandle[size_t(index)]);
    Form_MouseMove(button, shift, g.x() + x - m_handleX + g.width() / 2.0, g.y() + y - m_handleY + g.height() / 2.0);
}

void frmBuilder::picHandle_MouseUp(int, int button, int shift, double x, double y)
{
    Form_MouseUp(button, shift, x, y);
}

void frmBuilder::Form_DropFile(const QString& suitePath, double x, double y)
{
    Global::InsertImage(suitePath, int(x), int(y));
}

void frmBuilder::mxsSlide_Status(int percentage)
{
    if (frmMain* main = Program().MainWindow())
        main->LoadingProgress(percentage);
}

// ---- the window's events

bool frmBuilder::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 8; ++i) {
        if (watched != picHandle[size_t(i)])
            continue;
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (!mouse)
            return false;
        const double x = mouse->position().x() * kTpp;
        const double y = mouse->position().y() * kTpp;
        const int shift = ShiftOf(mouse->modifiers());
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            picHandle_MouseDown(i, ButtonOf(mouse->button()), shift, x, y);
            return true;
        case QEvent::MouseMove:
            picHandle_MouseMove(i, ButtonOf(mouse->buttons()), shift, x, y);
            return true;
        case QEvent::MouseButtonRelease: {
            const QPointF onSurface = picHandle[size_t(i)]->mapTo(this, mouse->position());
            picHandle_MouseUp(i, ButtonOf(mouse->button()), shift, onSurface.x() * kTpp, onSurface.y() * kTpp);
            return true;
        }
        default:
            return false;
        }
    }
    if (watched == mxsSlide && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // The surface sees the stage's keys first.
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress)
            keyPressEvent(key);
        else
            keyReleaseEvent(key);
        return key->isAccepted();
    }
    return QWidget::eventFilter(watched, event);
}

void frmBuilder::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    Form_MouseDown(ButtonOf(event->button()), ShiftOf(event->modifiers()), event->position().x() * kTpp,
                   event->position().y() * kTpp);
}

void frmBuilder::mouseMoveEvent(QMouseEvent* event)
{
    Form_MouseMove(ButtonOf(event->buttons()), ShiftOf(event->modifiers()), event->position().x() * kTpp,
                   event->position().y() * kTpp);
}

void frmBuilder::mouseReleaseEvent(QMouseEvent* event)
{
    Form_MouseUp(ButtonOf(event->button()), ShiftOf(event->modifiers()), event->position().x() * kTpp,
                 event->position().y() * kTpp);
}

void frmBuilder::mouseDoubleClickEvent(QMouseEvent*)
{
    Form_DblClick();
}

void frmBuilder::keyPressEvent(QKeyEvent* event)
{
    const int key = KeyCode(event->key());
    if (!IsArrow(key)) {
        event->ignore();
        return;
    }
    Form_KeyDown(key, ShiftOf(event->modifiers()));
    event->accept();
}

void frmBuilder::keyReleaseEvent(QKeyEvent* event)
{
    const int key = KeyCode(event->key());
    if (key == 0 || event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    Form_KeyUp(key, ShiftOf(event->modifiers()));
    event->accept();
}

void frmBuilder::focusOutEvent(QFocusEvent* event)
{
    // A release that another window took ends the drag where it stands.
    EndLostDrag();
    QWidget::focusOutEvent(event);
}

void frmBuilder::resizeEvent(QResizeEvent* event)
{
    mxsSlide->Move(0, 0, width() * kTpp, height() * kTpp);
    QWidget::resizeEvent(event);
}

void frmBuilder::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void frmBuilder::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    Form_DropFile(platform::SuitePath(urls.first().toLocalFile()), event->position().x() * kTpp,
                  event->position().y() * kTpp);
}

} // namespace show
