#include "form/frmBuilder.h"

#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/frmMain.h"

#include "dbforms/FormObject.h"
#include "form/MxForm.h"
#include "dbforms/classFrxDocument.h"
#include "editor/shell/classControlMove.h"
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

// The arrow keys by their key codes 37 to 40 (left, up, right, down).
bool IsArrow(int key)
{
    return key >= 37 && key <= 40;
}

int KeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: return 0;
    }
}

int ButtonOf(Qt::MouseButton button)
{
    return button == Qt::RightButton ? 2 : button == Qt::MiddleButton ? 4 : 1;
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

    Cur_Move = new QLabel(this);
    Cur_Move->setObjectName(QStringLiteral("Cur_Move"));
    Cur_Move->hide();
    Cur_Size = new QLabel(this);
    Cur_Size->setObjectName(QStringLiteral("Cur_Size"));
    Cur_Size->hide();
    SelezioneLinea = new QFrame(this);
    SelezioneLinea->setObjectName(QStringLiteral("SelezioneLinea"));
    SelezioneLinea->setFrameShape(QFrame::Box);
    SelezioneLinea->setStyleSheet(QStringLiteral("border: 1px dashed black"));
    SelezioneLinea->hide();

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

void frmBuilder::PlaceHandles(int left, int top, int width, int height)
{
    const int L = left / kTpp;
    const int T = top / kTpp;
    const int W = width / kTpp;
    const int H = height / kTpp;
    const QPoint places[8] = {{L - 3, T - 3},         {L + W / 2 - 3, T - 3},     {L + W - 4, T - 3},
                              {L + W - 4, T + H / 2 - 3}, {L + W - 4, T + H - 4}, {L + W / 2 - 3, T + H - 4},
                              {L - 3, T + H - 4},     {L - 3, T + H / 2 - 3}};
    for (int i = 0; i < 8; ++i)
        picHandle[size_t(i)]->move(places[i]);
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
    for (QLabel* grip : picHandle) {
        grip->raise();
        grip->setVisible(show);
    }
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
    if (program.DataEntryMode || m_holding || mover.Control() || program.SelectedObject < 1 || !IsArrow(key))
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
    if (program.DataEntryMode || m_holding || program.SelectedObject < 1 || !IsArrow(key))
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
    const int shift = ShiftOf(mouse->modifiers());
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
        Form_MouseUp(ButtonOf(mouse->button()), shift, at.x() * kTpp, at.y() * kTpp);
    return true;
}

bool frmBuilder::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 8; ++i)
        if (watched == picHandle[size_t(i)])
            return GripEvent(i, event) || QWidget::eventFilter(watched, event);
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (key && watched == mxfForm && !Program().DataEntryMode) {
        {
            auto* press = static_cast<QKeyEvent*>(event);
            if (const int code = KeyCode(press->key())) {
                const int shift = ShiftOf(press->modifiers());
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
    Form_MouseDown(ButtonOf(event->button()), ShiftOf(event->modifiers()), p.x() * kTpp, p.y() * kTpp);
}

void frmBuilder::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    const int button = (event->buttons() & Qt::LeftButton) ? 1 : (event->buttons() & Qt::RightButton) ? 2 : 0;
    Form_MouseMove(button, ShiftOf(event->modifiers()), p.x() * kTpp, p.y() * kTpp);
}

void frmBuilder::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    Form_MouseUp(ButtonOf(event->button()), ShiftOf(event->modifiers()), p.x() * kTpp, p.y() * kTpp);
}

void frmBuilder::mouseDoubleClickEvent(QMouseEvent*)
{
    Form_DblClick();
}

void frmBuilder::keyPressEvent(QKeyEvent* event)
{
    Form_KeyDown(KeyCode(event->key()), ShiftOf(event->modifiers()));
    if (!m_keyHandled)
        QWidget::keyPressEvent(event);
}

void frmBuilder::keyReleaseEvent(QKeyEvent* event)
{
    Form_KeyUp(KeyCode(event->key()), ShiftOf(event->modifiers()));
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
