#include "show/frmBuilder.h"

#include "show/Global.h"
#include "show/ShowProgram.h"
#include "show/frmMain.h"

#include "designer/Grips.h"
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
#include "platform/imaging/MouseCodes.h"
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

using designer::DesignKeyCode;
using designer::IsArrowKey;
using platform::imaging::ButtonCode;
using platform::imaging::ShiftCode;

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

    designer::CreateDesignGrips(this, picHandle, Cur_Move, Cur_Size);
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
        designer::PlaceDesignGrips(picHandle, (band.x() + origin.x()) / kTpp, (band.y() + origin.y()) / kTpp,
                                 band.width() / kTpp, band.height() / kTpp);
    }
    designer::ShowDesignGrips(picHandle, show);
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
    if (!IsArrowKey(key) || mover.Control())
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
    if (IsArrowKey(key)) {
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
    if (const int i = designer::DesignGripIndex(picHandle, watched); i >= 0) {
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (!mouse)
            return false;
        const double x = mouse->position().x() * kTpp;
        const double y = mouse->position().y() * kTpp;
        const int shift = ShiftCode(mouse->modifiers());
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            picHandle_MouseDown(i, ButtonCode(mouse->button()), shift, x, y);
            return true;
        case QEvent::MouseMove:
            picHandle_MouseMove(i, ButtonCode(mouse->buttons()), shift, x, y);
            return true;
        case QEvent::MouseButtonRelease: {
            const QPointF onSurface = picHandle[size_t(i)]->mapTo(this, mouse->position());
            picHandle_MouseUp(i, ButtonCode(mouse->button()), shift, onSurface.x() * kTpp, onSurface.y() * kTpp);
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
    Form_MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), event->position().x() * kTpp,
                   event->position().y() * kTpp);
}

void frmBuilder::mouseMoveEvent(QMouseEvent* event)
{
    Form_MouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()), event->position().x() * kTpp,
                   event->position().y() * kTpp);
}

void frmBuilder::mouseReleaseEvent(QMouseEvent* event)
{
    Form_MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()), event->position().x() * kTpp,
                 event->position().y() * kTpp);
}

void frmBuilder::mouseDoubleClickEvent(QMouseEvent*)
{
    Form_DblClick();
}

void frmBuilder::keyPressEvent(QKeyEvent* event)
{
    const int key = DesignKeyCode(event->key());
    if (!IsArrowKey(key)) {
        event->ignore();
        return;
    }
    Form_KeyDown(key, ShiftCode(event->modifiers()));
    event->accept();
}

void frmBuilder::keyReleaseEvent(QKeyEvent* event)
{
    const int key = DesignKeyCode(event->key());
    if (key == 0 || event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    Form_KeyUp(key, ShiftCode(event->modifiers()));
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
