/*
 * Answers the design canvas's questions about the selected object, its drag limits and its grip,
 * and writes the place a control was dragged to back into the form. Selection and document are
 * read from Program() and Global on each call, so the canvas holds no copy that could go stale.
 * Stored places are in twips and widget geometry in pixels, with kTpp converting between them. An
 * undoable change needs BeforeDragEnds ahead of TakePlace, because the undo copy has to show the
 * form before the object changes.
 */
#include "form/frmBuilder.h"

#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/MxForm.h"
#include "form/frmMain.h"

#include "dbforms/FormObject.h"
#include "dbforms/classFrxDocument.h"
#include "editor/shell/classControlMove.h"
#include "platform/core/ScreenMetrics.h"

#include <QCursor>
#include <QFrame>
#include <QMenu>

namespace form {

namespace {

constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;
// The kinds whose limits differ: the line and the drop-down list.
constexpr qint32 kKindLine = 4;
constexpr qint32 kKindDropDownList = 14;

} // namespace

frmBuilder::frmBuilder(QWidget* parent)
    : designer::Canvas(Program().ControlMoveShared(), parent)
{
    mxfForm = new MxForm(this);
    mxfForm->setObjectName(QStringLiteral("mxfForm"));
    Host(mxfForm);
    connect(mxfForm, &dbforms::MxForm::Status, this, &frmBuilder::mxfForm_Status);

    SelezioneLinea = new QFrame(this);
    SelezioneLinea->setObjectName(QStringLiteral("SelezioneLinea"));
    SelezioneLinea->setFrameShape(QFrame::Box);
    SelezioneLinea->setStyleSheet(QStringLiteral("border: 1px dashed black"));
    SelezioneLinea->hide();
}

frmBuilder::~frmBuilder() = default;

bool frmBuilder::Designing() const
{
    const FormProgram& program = Program();
    return !program.DataEntryMode && program.Document;
}

// Needs an open document, the condition that Designing reports.
void frmBuilder::SelectAt(double x, double y)
{
    Global::SelectFormObject(Program().Document->ClickedObj(float(x), float(y)));
}

bool frmBuilder::HasSelection() const
{
    return Program().SelectedObject >= 1;
}

// Object 1 counts as a selection in HasSelection but yields no control here, so it stays where it
// is; GripPlace still reports its rectangle.
QWidget* frmBuilder::MovableControl() const
{
    const auto object = Global::SelectedFormObject();
    if (!object || Program().SelectedObject == 1)
        return nullptr;
    return mxfForm->GetObjViewer(object.get());
}

// Needs a selected object, since its kind and place decide the limits.
void frmBuilder::SetLimits(editor::classControlMove& mover) const
{
    const auto object = Global::SelectedFormObject();
    const qint32 kind = dbforms::FormObject::ObjType(*object);
    const auto place = dbforms::FormObject::Geometry(*object);
    mover.setLockHeight(kind == kKindDropDownList);
    mover.setLockWidth(false);
    if (kind == kKindLine) {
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
}

std::optional<QRect> frmBuilder::GripPlace() const
{
    const auto object = Global::SelectedFormObject();
    if (!object)
        return std::nullopt;
    const auto place = dbforms::FormObject::Geometry(*object);
    return QRect(place.Left, place.top, place.Width, place.Height);
}

void frmBuilder::WritePlaceCells(int left, int top, int width, int height)
{
    if (frmMain* main = Program().MainWindow())
        main->SetPlaceCells(left, top, width, height);
}

void frmBuilder::BeforeDragEnds()
{
    // The form as it was, kept when the release changes it.
    Global::KeepUndoCopy();
}

void frmBuilder::TakePlace(QWidget* control, bool undoable)
{
    const auto object = Global::SelectedFormObject();
    if (!object)
        return;
    const QRect g = control->geometry();
    // The control's geometry is relative to its parent, so the parent's offset in the canvas is
    // added: x 10 in a parent at x 5 is stored as 15 pixels, in twips.
    const QPoint offset = control->parentWidget() ? control->parentWidget()->mapTo(this, QPoint(0, 0)) : QPoint();
    dbforms::FormObject::Rect place;
    // The place is kept in 16-bit fields, so the twips must not exceed 32767.
    place.Left = qint16((g.x() + offset.x()) * kTpp);
    place.top = qint16((g.y() + offset.y()) * kTpp);
    place.Width = qint16(g.width() * kTpp);
    place.Height = qint16(g.height() * kTpp);
    Global::SetPlace(*object, place);
    // The cells show pixels; the division is exact because the values were just multiplied by
    // kTpp.
    WritePlaceCells(place.Left / kTpp, place.top / kTpp, place.Width / kTpp, place.Height / kTpp);
    if (undoable)
        Global::UndoCopyTaken();
    Program().Document->setModified(true);
    // The grid is refreshed at once only for an undoable change; otherwise KeysReleased refreshes
    // it.
    if (undoable)
        mxfForm->UpdateGrid();
}

void frmBuilder::KeysReleased()
{
    mxfForm->UpdateGrid();
}

void frmBuilder::PopupObjectMenu()
{
    if (frmMain* main = Program().MainWindow())
        main->mnuObjects->popup(QCursor::pos());
}

void frmBuilder::ShowProperties()
{
    Global::ObjectProperties();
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
