#include "form/frmBuilder.h"

#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/frmMain.h"

#include "dbforms/FormObject.h"
#include "form/MxForm.h"
#include "dbforms/classFrxDocument.h"
#include "designer/Grips.h"
#include "editor/shell/classControlMove.h"
#include "platform/imaging/MouseCodes.h"
#include "platform/core/ScreenMetrics.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace form {

namespace {

constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;
constexpr int kShiftCtrl = 2;

using designer::DesignKeyCode;
using designer::IsArrowKey;
using platform::imaging::ButtonCode;
using platform::imaging::ShiftCode;

} // namespace

frmBuilder::frmBuilder(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBuilder"));
    setFocusPolicy(Qt::StrongFocus);
    mxfForm = new MxForm(this);
    mxfForm->setObjectName(QStringLiteral("mxfForm"));
    // In design the form control keeps its look and takes no input: the
    // canvas gets every press and sees every key first.
    mxfForm->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    mxfForm->installEventFilter(this);
    mxfForm->move(0, 0);
    connect(mxfForm, &dbforms::MxForm::Status, this, &frmBuilder::mxfForm_Status);

    designer::CreateDesignGrips(this, picHandle, Cur_Move, Cur_Size);
    SelezioneLinea = new QFrame(this);
    SelezioneLinea->setObjectName(QStringLiteral("SelezioneLinea"));
    SelezioneLinea->setFrameShape(QFrame::Box);
    SelezioneLinea->setStyleSheet(QStringLiteral("border: 1px dashed black"));
    SelezioneLinea->hide();
}

frmBuilder::~frmBuilder() = default;

void frmBuilder::PlaceHandles(int left, int top, int width, int height)
{
    designer::PlaceDesignGrips(picHandle, left / kTpp, top / kTpp, width / kTpp, height / kTpp);
}

void frmBuilder::ShowHandles(bool show)
{
    if (show) {
        const auto object = Global::SelectedFormObject();
        if (!object)
            return;
        const auto place = dbforms::FormObject::Geometry(*object);
        PlaceHandles(place.Left, place.top, place.Width, place.Height);
    }
    designer::ShowDesignGrips(picHandle, show);
}

bool frmBuilder::HandlesVisible() const
{
    return picHandle[0]->isVisible();
}

QWidget* frmBuilder::TakeSelected(int shift)
{
    const auto object = Global::SelectedFormObject();
    if (!object || Program().SelectedObject == 1)
        return nullptr;
    QWidget* control = mxfForm->GetObjViewer(object.get());
    if (!control)
        return nullptr;
    editor::classControlMove& mover = Program().ControlMove();
    mover.setControl(control);
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    mover.setRoomLeft(origin.x() * kTpp);
    mover.setRoomTop(origin.y() * kTpp);
    mover.setRoomWidth(width() * kTpp);
    mover.setRoomHeight(height() * kTpp);
    const qint32 kind = dbforms::FormObject::ObjType(*object);
    const auto place = dbforms::FormObject::Geometry(*object);
    mover.setLockHeight(kind == 14);
    mover.setLockWidth(false);
    if (kind == 4) {
        const bool wide = place.Width > place.Height;
        mover.setMinWidth(15);
        mover.setMinHeight(15);
        mover.setMaxWidth(wide ? 0 : 450);
        mover.setMaxHeight(wide ? 450 : 0);
    } else {
        mover.setMinWidth(300);
        mover.setMinHeight(300);
        mover.setMaxWidth(0);
        mover.setMaxHeight(0);
    }
    mover.setLocked(shift == kShiftCtrl);
    return control;
}

bool frmBuilder::TakeControlPlace(QWidget* control)
{
    const auto object = Global::SelectedFormObject();
    if (!object || !control)
        return false;
    const QRect g = control->geometry();
    const QPoint offset = control->parentWidget() ? control->parentWidget()->mapTo(this, QPoint(0, 0)) : QPoint();
    dbforms::FormObject::Rect place;
    place.Left = qint16((g.x() + offset.x()) * kTpp);
    place.top = qint16((g.y() + offset.y()) * kTpp);
    place.Width = qint16(g.width() * kTpp);
    place.Height = qint16(g.height() * kTpp);
    Global::SetPlace(*object, place);
    if (frmMain* main = Program().MainWindow())
        main->SetPlaceCells(place.Left / kTpp, place.top / kTpp, place.Width / kTpp, place.Height / kTpp);
    return true;
}

void frmBuilder::Form_MouseDown(int button, int shift, double x, double y)
{
    FormProgram& program = Program();
    editor::classControlMove& mover = program.ControlMove();
    if (program.DataEntryMode || !program.Document || mover.Control())
        return;
    if (mover.SizeMode() == -1)
        Global::SelectFormObject(program.Document->ClickedObj(float(x), float(y)));
    if (program.SelectedObject < 1)
        return;
    if (QWidget* control = TakeSelected(shift)) {
        ShowHandles(false);
        m_holding = true;
        mover.ProcessMouseDown(button, shift, x, y);
        (void)control;
    }
}

void frmBuilder::Form_MouseMove(int button, int shift, double x, double y)
{
    editor::classControlMove& mover = Program().ControlMove();
    if (!m_holding || !mover.Control())
        return;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    mover.ProcessMouseMove(button, shift, x, y, left, top, width, height);
    if (mover.Dragging())
        if (frmMain* main = Program().MainWindow())
            main->SetPlaceCells(left, top, width, height);
}

void frmBuilder::Form_MouseUp(int button, int shift, double x, double y)
{
    FormProgram& program = Program();
    editor::classControlMove& mover = program.ControlMove();
    frmMain* main = program.MainWindow();
    if (!m_holding || !mover.Control()) {
        m_holding = false;
        mover.setSizeMode(-1);
        if (button == 2 && main && program.SelectedObject > 0)
            main->mnuObjects->popup(QCursor::pos());
        return;
    }
    m_holding = false;
    QWidget* control = mover.Control();
    // The form as it was, for the undo copy when the release changes it.
    Global::KeepUndoCopy();
    mover.ProcessMouseUp(button, shift, x, y);
    mover.setSizeMode(-1);
    mover.setLocked(false);
    if (mover.Modified()) {
        TakeControlPlace(control);
        Global::UndoCopyTaken();
        program.Document->setModified(true);
        mxfForm->UpdateGrid();
    }
    mover.setControl(nullptr);
    ShowHandles(program.SelectedObject > 1);
    if (button == 2 && main)
        main->mnuObjects->popup(QCursor::pos());
}

void frmBuilder::Form_DblClick()
{
    if (Program().DataEntryMode || Program().SelectedObject < 1)
        return;
    Global::ObjectProperties();
}

void frmBuilder::Form_KeyDown(int key, int shift)
{
    FormProgram& program = Program();
    editor::classControlMove& mover = program.ControlMove();
    m_keyHandled = false;
    if (program.DataEntryMode || m_holding || mover.Control() || program.SelectedObject < 1 || !IsArrowKey(key))
        return;
    QWidget* control = TakeSelected(0);
    if (!control)
        return;
    m_keyHandled = true;
    mover.setLocked(false);
    mover.ProcessKeyDown(key, shift);
    if (mover.Modified()) {
        TakeControlPlace(control);
        program.Document->setModified(true);
    }
    mover.setControl(nullptr);
}

void frmBuilder::Form_KeyUp(int key, int)
{
    FormProgram& program = Program();
    if (program.DataEntryMode || m_holding || program.SelectedObject < 1 || !IsArrowKey(key))
        return;
    if (program.SelectedObject != 1) {
        ShowHandles(true);
        mxfForm->UpdateGrid();
    }
}

bool frmBuilder::GripEvent(int index, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    QLabel* grip = picHandle[size_t(index)];
    const QPoint centre = grip->geometry().center();
    const int shift = ShiftCode(mouse->modifiers());
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return true;
        Program().ControlMove().setSizeMode(index);
        m_gripGrab = mouse->position().toPoint();
        Form_MouseDown(1, shift, centre.x() * kTpp, centre.y() * kTpp);
        return true;
    }
    if (Program().ControlMove().SizeMode() != index)
        return true;
    const QPoint travel = mouse->position().toPoint() - m_gripGrab;
    const QPoint at = centre + travel;
    if (type == QEvent::MouseMove)
        Form_MouseMove((mouse->buttons() & Qt::LeftButton) ? 1 : 0, shift, at.x() * kTpp, at.y() * kTpp);
    else
        Form_MouseUp(ButtonCode(mouse->button()), shift, at.x() * kTpp, at.y() * kTpp);
    return true;
}

bool frmBuilder::eventFilter(QObject* watched, QEvent* event)
{
    if (const int grip = designer::DesignGripIndex(picHandle, watched); grip >= 0)
        return GripEvent(grip, event) || QWidget::eventFilter(watched, event);
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (key && watched == mxfForm && !Program().DataEntryMode) {
        {
            auto* press = static_cast<QKeyEvent*>(event);
            if (const int code = DesignKeyCode(press->key()); IsArrowKey(code)) {
                const int shift = ShiftCode(press->modifiers());
                if (event->type() == QEvent::KeyPress)
                    Form_KeyDown(code, shift);
                else
                    Form_KeyUp(code, shift);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmBuilder::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const QPointF p = event->position();
    Form_MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), p.x() * kTpp, p.y() * kTpp);
}

void frmBuilder::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    const int button = (event->buttons() & Qt::LeftButton) ? 1 : (event->buttons() & Qt::RightButton) ? 2 : 0;
    Form_MouseMove(button, ShiftCode(event->modifiers()), p.x() * kTpp, p.y() * kTpp);
}

void frmBuilder::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    Form_MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()), p.x() * kTpp, p.y() * kTpp);
}

void frmBuilder::mouseDoubleClickEvent(QMouseEvent*)
{
    Form_DblClick();
}

void frmBuilder::keyPressEvent(QKeyEvent* event)
{
    Form_KeyDown(DesignKeyCode(event->key()), ShiftCode(event->modifiers()));
    if (!m_keyHandled)
        QWidget::keyPressEvent(event);
}

void frmBuilder::keyReleaseEvent(QKeyEvent* event)
{
    Form_KeyUp(DesignKeyCode(event->key()), ShiftCode(event->modifiers()));
    QWidget::keyReleaseEvent(event);
}

void frmBuilder::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mxfForm->Move(0, 0, width() * kTpp, height() * kTpp);
}

void frmBuilder::mxfForm_Status(int percentage)
{
    if (frmMain* main = Program().MainWindow())
        main->Status(percentage);
}

} // namespace form
