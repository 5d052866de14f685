/*
 * Ties the general editing canvas to the program's current slide, which is drawn on the stage
 * mxsSlide. The overrides tell the canvas whether there is a slide, what is selected and how far
 * it may be sized, and take the result back. At the end of a drag BeforeDragEnds copies the slide
 * and TakePlace then stores that copy for undo before it changes the object, so the two must come
 * in this order. The status cells, menus and dialogs are reached through the main window and
 * skipped while there is none.
 */
#include "show/frmBuilder.h"

#include "show/Global.h"
#include "show/ShowProgram.h"
#include "show/frmMain.h"

#include "editor/shell/classControlMove.h"
#include "model/SlideObject.h"
#include "model/classPlyDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"
#include "runtime/MxSlide.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace show {

namespace {

using platform::ScreenMetrics;
constexpr int kTpp = ScreenMetrics::kTwipsPerPixel;

// Copies the viewer's place and size into the object.
void TakeViewerPlace(model::SlideObject& object, QWidget* viewer)
{
    const QRect place = designer::Canvas::TwipsOf(viewer);
    // Left and top are narrowed to 16 bits, so they must stay between -32768 and 32767 twips,
    // about 2184 pixels at 15 twips each. Width and height are not narrowed here.
    object.setLeft(qint16(place.x()));
    object.setTop(qint16(place.y()));
    object.setWidth(place.width());
    object.setHeight(place.height());
}

} // namespace

frmBuilder::frmBuilder(QWidget* parent)
    : designer::Canvas(Program().ControlMoveShared(), parent)
{
    setAcceptDrops(true);
    setAutoFillBackground(true);
    mxsSlide = new runtime::MxSlide(this);
    mxsSlide->setObjectName(QStringLiteral("mxsSlide"));
    Host(mxsSlide);
    connect(mxsSlide, &runtime::MxSlide::Status, this, &frmBuilder::mxsSlide_Status);
    // Keys pressed on the stage are handed to the canvas's own key handler.
    connect(mxsSlide, &runtime::MxSlide::KeyDown, this, [this](int key, int shift) { Form_KeyDown(key, shift); });
}

frmBuilder::~frmBuilder() = default;

bool frmBuilder::Designing() const
{
    return Program().CurrentSlide != nullptr;
}

// Needs a current slide, which is not tested here; Designing tells whether there is one.
void frmBuilder::SelectAt(double x, double y)
{
    Global::SetObjectMenu(Program().CurrentSlide->ClickedObj(int(x), int(y)));
}

bool frmBuilder::HasSelection() const
{
    return Global::SelectedObj() != nullptr;
}

// Null for the background as well as for no selection: the background can be selected, but there
// is nothing to move.
QWidget* frmBuilder::MovableControl() const
{
    const auto object = Global::SelectedObj();
    if (!object || object->ObjType() == model::SlideObject::KindBackground)
        return nullptr;
    return mxsSlide->GetObjViewer(object);
}

// Needs a selected object. A maximum of 0 sets no limit, as the pair of 0 maximum and 225 minimum
// shows.
void frmBuilder::SetLimits(editor::classControlMove& mover) const
{
    const auto object = Global::SelectedObj();
    if (object->ObjType() == model::SlideObject::KindLine) {
        // A line is sized along its length only.
        const bool wide = object->Width() > object->Height();
        // A line of 3000 by 30 twips counts as wide: its width is free and its height stops at
        // 450. One as high as it is wide is treated as upright.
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
}

std::optional<QRect> frmBuilder::GripPlace() const
{
    return Mover().Band();
}

void frmBuilder::WritePlaceCells(int left, int top, int width, int height)
{
    if (frmMain* main = Program().MainWindow())
        main->SetPlaceCells(left, top, width, height);
}

void frmBuilder::WriteObjectCells()
{
    // In whole pixels as the stage draws the object and the size dialog
    // shows it: 2500 twips are 167 pixels.
    const auto object = Global::SelectedObj();
    const auto pixels = [](int twips) { return ScreenMetrics::TwipsToPixels(twips); };
    if (object)
        WritePlaceCells(pixels(object->Left()), pixels(object->top()), pixels(object->Width()), pixels(object->Height()));
}

void frmBuilder::PressedOnNothing()
{
    if (frmMain* main = Program().MainWindow())
        main->ClearPlaceCells();
}

void frmBuilder::PressedOnSelection()
{
    WriteObjectCells();
}

void frmBuilder::ReleasedWithoutDrag()
{
    ShowHandles(false);
}

void frmBuilder::BeforeDragEnds()
{
    // Taken while the object still has its old place, into a fresh document, so that undo can go
    // back to it.
    m_before = std::make_unique<model::classPlyDocument>();
    Global::CopySlideObjects(*Program().CurrentSlide, *m_before);
}

void frmBuilder::TakePlace(QWidget* control, bool undoable)
{
    if (undoable && m_before)
        Global::KeepUndoCopy(*m_before);
    // Dropped in either case, so that a copy not used now cannot serve as the undo state of a
    // later drag.
    m_before.reset();
    const auto object = Global::SelectedObj();
    TakeViewerPlace(*object, control);
    // A moving or rotating object's still position follows the new place.
    Global::ResetStillPosition(object, control);
    Program().CurrentSlide->setModified(true);
    WriteObjectCells();
}

void frmBuilder::PopupObjectMenu()
{
    if (frmMain* main = Program().MainWindow())
        main->PopupObjectMenu();
}

// With a main window present, an object must be selected, because its kind chooses the dialog.
void frmBuilder::ShowProperties()
{
    if (frmMain* main = Program().MainWindow())
        main->ObjectProperties(Global::SelectedObj()->ObjType());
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

void frmBuilder::resizeEvent(QResizeEvent* event)
{
    // The stage takes its place in twips, so the pixels of the window are multiplied.
    mxsSlide->Move(0, 0, width() * kTpp, height() * kTpp);
    QWidget::resizeEvent(event);
}

void frmBuilder::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepting here is what lets the drop arrive. Whether the URL is a local file is decided in
    // dropEvent.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void frmBuilder::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Of several files dropped together the first one counts. A URL that is no local file is left
    // unaccepted.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    // The drop point goes from pixels to twips: at 15 twips to the pixel, 100 pixels become 1500.
    Form_DropFile(platform::SuitePath(urls.first().toLocalFile()), event->position().x() * kTpp,
                  event->position().y() * kTpp);
}

} // namespace show
