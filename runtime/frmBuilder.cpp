/*
 * Runs the stage on which a document's node is shown, both in play and in editing. An
 * application-wide event filter sees input before the widgets do: it settles double clicks,
 * blocked input, keys, drops and grip drags, and leaves the rest to the viewers, whose signals
 * come back to handlers here. Those handlers first set the shared selection, then run links or
 * pass the selected object to the shared mover. An editing drag lasts from the press that gives
 * the mover a control to the release that stores the new place and clears the control.
 */
#include "runtime/frmBuilder.h"

#include "runtime/DatabaseForms.h"
#include "runtime/FormViewer.h"
#include "runtime/Global.h"
#include "runtime/LinkExecutor.h"
#include "runtime/MxSlide.h"
#include "runtime/MxSound.h"
#include "runtime/MxWinImage.h"
#include "runtime/MxWinInternet.h"
#include "runtime/MxWinMovie.h"
#include "runtime/MxWinOle.h"
#include "runtime/MxWinText.h"
#include "runtime/PathPlayer.h"
#include "runtime/PlayerWindow.h"
#include "runtime/RuntimeServices.h"
#include "runtime/TextNote.h"
#include "runtime/Visual.h"
#include "runtime/frmInternet.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/PlayerMode.h"
#include "common/Utility.h"
#include "model/EditorSelection.h"
#include "model/LinkActions.h"
#include "model/ModelEditorServices.h"
#include "model/classMxButton.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinMovie.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classZoom.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/StopRequest.h"
#include "platform/imaging/MouseCodes.h"
#include "platform/ui/Events.h"
#include "platform/ui/OpenAddress.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/TwipsLayout.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace runtime {

namespace {

using platform::ScreenMetrics;
using StatusPanel = common::EditorServices::StatusPanel;
using Menu = common::EditorServices::Menu;

// Whether the windows shown by links leave no part of the stage to click:
// then a click on them that meets none of their buttons hides them, as a
// click on the stage would.
bool StageCoveredByLinkWindows(const frmBuilder& stage)
{
    const auto node = CurrentNode();
    // With no window shown by a link the answer is no, so an ordinary press on a picture hides
    // nothing through this test.
    if (stage.LinkWindowList().isEmpty() || !node)
        return false;
    // Starts from the whole stage and cuts out each window that really lies on it. An id whose
    // window is gone, or whose viewer is hidden or sits on another parent, cuts out nothing. On a
    // stage of 800 by 600 pixels a viewer of the same size at 0,0 leaves nothing, while one only
    // 599 high leaves a row to click and the answer is false.
    QRegion open(stage.picContainer->rect());
    for (const qint16 id : stage.LinkWindowList()) {
        const auto window = node->FindWinById(id);
        const QWidget* viewer = window ? window->Viewer() : nullptr;
        if (viewer && viewer->isVisible() && viewer->parentWidget() == stage.picContainer)
            open -= viewer->geometry();
    }
    return open.isEmpty();
}

constexpr int kEscape = 27;
constexpr int kSpace = 32;
// What a grip or a button of the stage may shrink to, twips.
constexpr int kSmallestButton = 150;
constexpr int kSmallestTextField = 300;
// The room an image viewer's scroll bar takes, twips.
constexpr int kScrollBarRoom = 255;

// The dotted outline of the document's page; the mouse goes through it.
class DottedBorder : public QWidget
{
public:
    explicit DottedBorder(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // A one pixel pen draws the right and bottom lines at x + width and y + height, which is
        // just outside the widget. One pixel less keeps them visible: for 800 by 600 they fall on
        // column 799 and row 599.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

bool PlayMode()
{
    return common::App().PlayMode();
}

LinkExecutor& Linker()
{
    return *Services().linker;
}

qint16 Round16(double value)
{
    // Link points and grab points are 16-bit twips, so a value has to lie between -32768 and 32767
    // to come through unchanged.
    return qint16(platform::RoundHalfEven(value));
}

int Twips(int pixels)
{
    return ScreenMetrics::PixelsToTwips(pixels);
}

// A control's place in twips of its parent.
QRect TwipsPlace(const QWidget* control)
{
    // Qt keeps whole pixels and the document twips, so the four numbers are converted one by one.
    // At 15 twips a pixel, a control at 10,20 of 100 by 40 pixels gives 150,300 and 1500 by 600.
    const QRect place = control->geometry();
    return QRect(Twips(place.x()), Twips(place.y()), Twips(place.width()), Twips(place.height()));
}

// The record takes the moved control's place and size, and the document is
// marked modified.
template <class Record>
void TakePlace(Record& record, const QWidget* control)
{
    // The control must already stand at its new place, because the record is filled from its
    // geometry. Left and top are narrowed to 16 bits on the way, width and height are passed on as
    // int.
    const QRect place = TwipsPlace(control);
    record.setLeft(qint16(place.x()));
    record.setTop(qint16(place.y()));
    record.setWidth(place.width());
    record.setHeight(place.height());
    if (const auto document = Document())
        document->setModified(true);
}

std::shared_ptr<model::classMxWindow> SelectedWindow()
{
    // Returned by value, the shared pointer keeps the window alive while a handler works on it,
    // even if the selection changes meanwhile.
    return model::Selection().SelectedWindow;
}

// The tag a text viewer reports, none for 0 and the lowest 32-bit value.
bool IsTag(int tag)
{
    return tag != 0 && tag != INT_MIN;
}

// A pointer picture of the editing tools, drawn in code.
QPixmap PointerPicture(const QString& name)
{
    // Everything is drawn within 32 by 32 pixels on a transparent ground. Cur_MoveWin is the
    // four-way arrow of Cur_Move with a frame in its middle; a name without a branch of its own,
    // such as Cur_Size, gets the diagonal double arrow of the last branch.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    if (name == QLatin1String("Cur_SelArea")) {
        painter.drawLine(0, 0, 0, 12);
        painter.drawLine(0, 0, 12, 0);
        painter.drawLine(0, 0, 14, 14);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(14, 14, 16, 16);
    } else if (name == QLatin1String("Cur_MoveWin") || name == QLatin1String("Cur_Move")) {
        painter.drawLine(16, 2, 16, 30);
        painter.drawLine(2, 16, 30, 16);
        painter.drawLine(16, 2, 12, 6);
        painter.drawLine(16, 2, 20, 6);
        painter.drawLine(16, 30, 12, 26);
        painter.drawLine(16, 30, 20, 26);
        painter.drawLine(2, 16, 6, 12);
        painter.drawLine(2, 16, 6, 20);
        painter.drawLine(30, 16, 26, 12);
        painter.drawLine(30, 16, 26, 20);
        if (name == QLatin1String("Cur_MoveWin"))
            painter.drawRect(10, 10, 12, 12);
    } else {
        painter.drawLine(4, 4, 28, 28);
        painter.drawLine(4, 4, 4, 12);
        painter.drawLine(4, 4, 12, 4);
        painter.drawLine(28, 28, 28, 20);
        painter.drawLine(28, 28, 20, 28);
    }
    return picture;
}

} // namespace

// Several members are created with picContainer as their parent, so the class must declare
// picContainer ahead of them: C++ initialises members in the order of their declaration, not in
// the order of this list.
frmBuilder::frmBuilder()
    : QWidget(nullptr, Qt::FramelessWindowHint)
    , picHandle(QStringLiteral("picHandle"))
    , picContainer(new QWidget(this))
    , mxwDatabase(QStringLiteral("mxwDatabase"))
    , txnTextNote(new TextNote(picContainer))
    , mxwBackg(new MxSlide(picContainer))
    , mxwText(QStringLiteral("mxwText"))
    , mxwOle(QStringLiteral("mxwOle"))
    , mxwMovie(QStringLiteral("mxwMovie"))
    , mxwImage(QStringLiteral("mxwImage"))
    , shpDocBorder(new DottedBorder(picContainer))
{
    setObjectName(QStringLiteral("frmBuilder"));
    picContainer->setObjectName(QStringLiteral("picContainer"));
    shpDocBorder->setObjectName(QStringLiteral("shpDocBorder"));
    shpDocBorder->hide();
    txnTextNote->setObjectName(QStringLiteral("txnTextNote"));
    txnTextNote->hide();
    mxwBackg->setObjectName(QStringLiteral("mxwBackg"));
    mxwBackg->hide();
    ConnectStage();
    // The application workspace colour around the stage.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xAB, 0xAB, 0xAB));
    setPalette(colours);
    setAutoFillBackground(true);

    picHandle.setFactory([this](int) { return MakeHandle(); });
    picHandle.Adopt(0, MakeHandle());
    // The viewers of database, text, OLE and movie windows are made when a
    // window of their kind first needs one: a text box lays out a line at
    // its making, which loads the system's fonts, and a first node without
    // such a window shows sooner without them. Every viewer is raised when
    // it is shown, so the order of making leaves the stack as it was.
    mxwDatabase.setFactory([this](int) { return MakeDatabaseViewer(); });
    // The database factory may give null, when CreateFormViewer makes no viewer. It is therefore
    // not passed through OutOfSightWhenFixed, which uses its viewer without a check.
    mxwDatabase.AdoptOnFirstUse(0);
    mxwText.setFactory([this](int index) { return OutOfSightWhenFixed(MakeTextViewer(), index); });
    mxwText.AdoptOnFirstUse(0);
    mxwOle.setFactory(
        [this](int index) { return OutOfSightWhenFixed(WindowViewer(new MxWinOle(picContainer)), index); });
    mxwOle.AdoptOnFirstUse(0);
    mxwMovie.setFactory([this](int index) {
        // Viewer 0 is shrunk to nothing before it is moved aside. The move goes left by the
        // viewer's width, so it then ends at x 0 and takes no room there.
        MxWinMovie* viewer = MakeMovieViewer();
        if (index == 0)
            viewer->resize(0, 0);
        return OutOfSightWhenFixed(viewer, index);
    });
    mxwMovie.AdoptOnFirstUse(0);
    // Image viewer 0 is made at once, unlike those above, because Load moves it out of sight at
    // the end of this constructor.
    mxwImage.Adopt(0, MakeImageViewer());
    mxwImage.setFactory([this](int) { return MakeImageViewer(); });

    Cur_SelArea = MakePointerPicture(QStringLiteral("Cur_SelArea"), Qt::CrossCursor);
    Cur_MoveWin = MakePointerPicture(QStringLiteral("Cur_MoveWin"), Qt::SizeAllCursor);
    Cur_Size = MakePointerPicture(QStringLiteral("Cur_Size"), Qt::SizeFDiagCursor);
    Cur_Move = MakePointerPicture(QStringLiteral("Cur_Move"), Qt::SizeAllCursor);

    // Installed on the application, the filter is offered the events of other windows' widgets
    // too. Each step of eventFilter therefore has to check whether the target concerns the stage.
    qApp->installEventFilter(this);
    Load();
}

frmBuilder::~frmBuilder()
{
    // The filter goes first, so that no event reaches a form that is being taken down. The status
    // handler is removed from the document that Load gave it to, which may no longer be the
    // current one, or may be gone already: the weak pointer covers both.
    qApp->removeEventFilter(this);
    if (const auto document = m_document.lock())
        document->setStatusHandler({});
}

QLabel* frmBuilder::MakeHandle()
{
    // A grip is a child of the form and not of the container. It can so lie across the edge of the
    // stage, and it stays on top when TakeContainerBack lowers the container.
    auto* grip = new QLabel(this);
    grip->setAutoFillBackground(true);
    QPalette colours = grip->palette();
    colours.setColor(QPalette::Window, Qt::white);
    grip->setPalette(colours);
    grip->setFrameShape(QFrame::Box);
    platform::PlaceTwips(grip, 0, 0, kHandleSize, kHandleSize);
    grip->hide();
    return grip;
}

QLabel* frmBuilder::MakePointerPicture(const QString& name, const QCursor& cursor)
{
    auto* picture = new QLabel(this);
    picture->setObjectName(name);
    picture->setPixmap(PointerPicture(name));
    // The shape of the matching system cursor is kept as a property beside the drawn picture;
    // PointerOf uses only the picture.
    picture->setProperty("cursorShape", int(cursor.shape()));
    picture->hide();
    return picture;
}

QCursor frmBuilder::PointerOf(const QLabel* picture)
{
    if (!picture)
        return QCursor();
    // The point that clicks is 16,16, the middle of the 32 pixel picture, where the two bars of
    // Cur_Move cross. Without a picture the answer is the default cursor.
    return QCursor(picture->pixmap(), 16, 16);
}

void frmBuilder::ConnectStage()
{
    // Progress that comes from the stage viewer is marked as a slide's, progress that comes
    // through the document's handler set in Load as a document's. The flag only chooses the label
    // that Status shows.
    connect(mxwBackg, &MxSlide::Status, this, [this](int percentage) { Status(percentage, true); });
    connect(mxwBackg, &MxSlide::TextFieldClick, this,
            [this](std::shared_ptr<model::classMxTextField> field) { mxwBackg_TextFieldClick(field); });
    connect(mxwBackg, &MxSlide::DblClick, this, &frmBuilder::mxwBackg_DblClick);
    connect(mxwBackg, &MxSlide::DragDrop, this, &frmBuilder::mxwBackg_DragDrop);
    connect(mxwBackg, &MxSlide::KeyDown, this, &frmBuilder::mxwBackg_KeyDown);
    connect(mxwBackg, &MxSlide::MouseDown, this, &frmBuilder::mxwBackg_MouseDown);
    connect(mxwBackg, &MxSlide::MouseMove, this, &frmBuilder::mxwBackg_MouseMove);
    connect(mxwBackg, &MxSlide::MouseUp, this, &frmBuilder::mxwBackg_MouseUp);
    // A click on the note hides it; the node's windows take clicks again.
    connect(txnTextNote, &TextNote::Clicked, this, [] { Global::EnableNodeWindows(true); });
}

void frmBuilder::WatchViewer(QWidget* viewer)
{
    // Qt sends drag and drop events only to widgets that accept drops. Without this the filter
    // would not see a favourite button dragged over a picture, and HandleDrop would have nothing
    // to answer.
    viewer->hide();
    viewer->setAcceptDrops(true);
}

template<class W>
W* frmBuilder::WindowViewer(W* viewer)
{
    // Null is passed through, so a factory can wrap its creating call directly and test the result
    // once. For the rest, a press selects the window and brings it forward, and a release may open
    // the window menu.
    if (!viewer)
        return nullptr;
    WatchViewer(viewer);
    connect(viewer, &W::MouseDown, this, [this, viewer](int, int, double, double) { SelectAndFront(viewer); });
    connect(viewer, &W::MouseUp, this, [this](int button, int, double, double) { WindowMenu(button); });
    return viewer;
}

FormViewer* frmBuilder::MakeDatabaseViewer()
{
    FormViewer* viewer = WindowViewer(Services().databaseForms->CreateFormViewer(picContainer));
    if (!viewer)
        return nullptr;
    // The index is looked up when the signal comes, not here: the viewer is still being made and
    // enters the array only after the factory has returned it. The handlers of the other viewers
    // do the same.
    connect(viewer, &FormViewer::ExecuteLink, this, [this, viewer](int linkId) {
        mxwDatabase_ExecuteLink(mxwDatabase.IndexOf(viewer), linkId);
    });
    connect(viewer, &FormViewer::RecordMoved, this, [this, viewer](int record, int total) {
        mxwDatabase_RecordMoved(mxwDatabase.IndexOf(viewer), record, total);
    });
    return viewer;
}

MxWinText* frmBuilder::MakeTextViewer()
{
    auto* viewer = new MxWinText(picContainer);
    // Text viewers are wired by hand and not through WindowViewer. Their press must also store the
    // point that links start from, and their release must set the link entry of the menu by the
    // tag under the pointer.
    WatchViewer(viewer);
    connect(viewer, &MxWinText::Click, this, [this, viewer] { mxwText_Click(mxwText.IndexOf(viewer)); });
    connect(viewer, &MxWinText::DblClick, this, [this, viewer] { mxwText_DblClick(mxwText.IndexOf(viewer)); });
    connect(viewer, &MxWinText::MouseDown, this, [this, viewer](int button, int shift, double x, double y) {
        mxwText_MouseDown(mxwText.IndexOf(viewer), button, shift, x, y);
    });
    connect(viewer, &MxWinText::MouseUp, this, [this, viewer](int button, int shift, double x, double y) {
        mxwText_MouseUp(mxwText.IndexOf(viewer), button, shift, x, y);
    });
    return viewer;
}

MxWinMovie* frmBuilder::MakeMovieViewer()
{
    auto* viewer = WindowViewer(new MxWinMovie(picContainer));
    connect(viewer, &MxWinMovie::DblClick, this, [this, viewer] { mxwMovie_DblClick(mxwMovie.IndexOf(viewer)); });
    return viewer;
}

MxWinImage* frmBuilder::MakeImageViewer()
{
    auto* viewer = new MxWinImage(picContainer);
    // An image viewer needs its own press, move and release handlers, because the buttons on a
    // picture can be dragged in editing. WindowViewer's connections would only select the window
    // and open its menu.
    WatchViewer(viewer);
    connect(viewer, &MxWinImage::ButtonClick, this,
            [this, viewer](const std::shared_ptr<model::classMxButton>& button, qint16 x, qint16 y) {
                mxwImage_ButtonClick(mxwImage.IndexOf(viewer), button, x, y);
            });
    connect(viewer, &MxWinImage::DblClick, this, [this, viewer] { mxwImage_DblClick(mxwImage.IndexOf(viewer)); });
    connect(viewer, &MxWinImage::MouseDown, this, [this, viewer](int button, int shift, double x, double y) {
        mxwImage_MouseDown(mxwImage.IndexOf(viewer), button, shift, x, y);
    });
    connect(viewer, &MxWinImage::MouseMove, this, [this, viewer](int button, int shift, double x, double y) {
        mxwImage_MouseMove(mxwImage.IndexOf(viewer), button, shift, x, y);
    });
    connect(viewer, &MxWinImage::MouseUp, this, [this, viewer](int button, int shift, double x, double y) {
        mxwImage_MouseUp(mxwImage.IndexOf(viewer), button, shift, x, y);
    });
    return viewer;
}

// ---- loading, sizing and progress -----------------------------------------

template<class W>
W* frmBuilder::OutOfSightWhenFixed(W* viewer, int index)
{
    // Only number 0 of a kind is moved, to just left of its parent: a viewer 200 pixels wide goes
    // to x -200, so its right edge ends where the parent begins. Others stay where they were made.
    // The viewer must not be null.
    if (index == 0)
        viewer->move(-viewer->width(), viewer->y());
    return viewer;
}

void frmBuilder::Load()
{
    // The fixed viewers wait out of sight; those made on first use go there
    // when they are made.
    for (QWidget* viewer : {static_cast<QWidget*>(mxwBackg), static_cast<QWidget*>(mxwImage(0))})
        OutOfSightWhenFixed(viewer, 0);
    if (const auto document = Document()) {
        // The document is remembered weakly so that the destructor can take the handler off the
        // same one. The handler holds a guarded pointer, because the document may outlive this
        // form and still report progress.
        m_document = document;
        const QPointer<frmBuilder> self(this);
        document->setStatusHandler([self](qint16 percentage) {
            if (self)
                self->Status(percentage, false);
        });
    }
}

void frmBuilder::resizeEvent(QResizeEvent*)
{
    // The container follows the form only while it lies on it. When it is lent to another window
    // its size is that window's matter, and the dotted border follows the container in both cases.
    if (picContainer->parentWidget() == this)
        picContainer->setGeometry(rect());
    shpDocBorder->setGeometry(picContainer->rect());
    // The mover's room is this form's absolute origin and its size in twips. It is renewed on each
    // resize, and again by the press handlers, since moving the form alone does not come through
    // here.
    common::ControlMoveGrid& mover = common::ControlMove();
    int left = 0;
    int top = 0;
    mover.AbsFormCoord(this, left, top);
    mover.setRoomLeft(left);
    mover.setRoomTop(top);
    mover.setRoomWidth(Twips(width()));
    mover.setRoomHeight(Twips(height()));
}

void frmBuilder::Center()
{
    const auto document = Document();
    // Without an open document, or with one that has no file name yet, the form keeps its place.
    if (!document || document->FileName().isEmpty())
        return;
    const int w = document->Prop()->DocResX() * ScreenMetrics::TwipsPerPixelX();
    const int h = document->Prop()->DocResY() * ScreenMetrics::TwipsPerPixelY();
    const QSize inner = common::Editor().InnerSize();
    // Half the free room goes on each side: a page 9600 twips wide in 12000 gives a left of 1200.
    // A page 12000 high in 9000 gives a top of -1500, which switches the bottom bar button on
    // before the top is raised to 0. The button must be set first, as the sign is lost afterwards.
    int top = int(platform::RoundHalfEven((inner.height() - h) / 2.0));
    int left = int(platform::RoundHalfEven((inner.width() - w) / 2.0));
    common::Editor().setBottomBarButton1(top < 0);
    top = std::max(top, 0);
    left = std::max(left, 0);
    platform::PlaceTwips(this, left, top, w, h);
}

void frmBuilder::LendContainer(QWidget* host, const QPoint& place)
{
    if (!host)
        return;
    // Qt hides a widget when its parent changes, so the container has to be shown again once it is
    // in place. Its viewers are its children and go along. A null host changes nothing.
    picContainer->setParent(host);
    picContainer->move(place);
    picContainer->show();
}

void frmBuilder::TakeContainerBack()
{
    // Calling this while the container is at home does nothing. Otherwise the new parent puts it
    // above its siblings, so it is lowered to leave the grips on top, and shown because the change
    // of parent hid it.
    if (picContainer->parentWidget() == this)
        return;
    picContainer->setParent(this);
    picContainer->setGeometry(rect());
    shpDocBorder->setGeometry(picContainer->rect());
    picContainer->lower();
    picContainer->show();
}

void frmBuilder::Status(int percentage, bool slide)
{
    common::EditorServices& editor = common::Editor();
    // The first report of a load sets value and label before the panel appears, then lets waiting
    // events run so that it is painted. Those events may delete this form, hence the guarded
    // pointer and the early return. A report of 100 or more closes the panel, so the next load
    // starts here again.
    if (!editor.StatusVisible()) {
        editor.setStatusValue(0);
        editor.setStatusLabel(slide ? QStringLiteral("Caricamento diapositiva in corso...")
                                    : QStringLiteral("Caricamento documento in corso..."));
        editor.setStatusVisible(true);
        const QPointer<frmBuilder> self(this);
        platform::DoEvents();
        if (!self)
            return;
    }
    editor.setStatusValue(percentage);
    if (percentage >= 100)
        editor.setStatusVisible(false);
}

// ---- input ----------------------------------------------------------------

bool frmBuilder::InContainer(const QObject* object) const
{
    // The type is tested before the cast because the filter's objects are not all widgets. The
    // container itself counts as inside.
    if (!object || !object->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(object);
    return widget == picContainer || picContainer->isAncestorOf(widget);
}

// Answering true stops the event here, false lets it go on to its widget. The order matters: a
// double click that is really a first press is settled before anything else, and blocked input is
// diverted before keys, drops or grips can act on it.
bool frmBuilder::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // Other kinds of event leave at once, which keeps the filter cheap for the paints, timers
        // and layout events of the whole application.
        break;
    default:
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    if (PressOnAnotherWidget(target, event))
        return true;
    if (!m_containerEnabled && InContainer(target))
        return BlockedInput(target, event);
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // The form only looks at the key first; the control that has the focus still gets it.
        PreviewKey(target, event);
        return false;
    }
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)
        return HandleDrop(target, event);
    return HandleMouse(target, event);
}

bool frmBuilder::InTextWindow(const QWidget* widget) const
{
    // The widget under the pointer may be a part inside the text viewer, so its parents are
    // searched as well as the widget itself.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<const MxWinText*>(w))
            return true;
    return false;
}

// Qt makes a double click of two quick presses even when the first one changed what lies under the
// pointer. In play mode the second press may then meet a widget that never had the first. Such a
// double click is handed to its widget as a plain press, or dropped when the first press was on
// text.
bool frmBuilder::PressOnAnotherWidget(QWidget* target, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    // A press or double click handed on to the parents of the widget it went
    // to comes here again with the same time: the first widget counts.
    if (event->type() == QEvent::MouseButtonPress) {
        // The first widget of a press is the one it was aimed at. A later call with the same time
        // is the press travelling up to a parent and must not replace it.
        if (mouse->timestamp() != m_pressTime) {
            m_pressTarget = target;
            m_pressTime = mouse->timestamp();
            m_pressOnText = InTextWindow(target);
        }
        return false;
    }
    // The time of a double click already dealt with is remembered, so that its way up through the
    // parents is not taken for another one. In editing, double clicks are left as they are.
    if (mouse->timestamp() == m_doubleClickTime || !PlayMode())
        return false;
    // The first press fell in a text window, and by now another widget, or a disabled one, is
    // under the pointer. The double click is swallowed whole, so it does not act on what has
    // appeared there.
    if (m_pressOnText && (target != m_pressTarget || !target->isEnabled())) {
        m_doubleClickTime = mouse->timestamp();
        return true;
    }
    if (target == m_pressTarget)
        return false;
    m_doubleClickTime = mouse->timestamp();
    QMouseEvent press(QEvent::MouseButtonPress, mouse->position(), mouse->scenePosition(), mouse->globalPosition(),
                      mouse->button(), mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    // The press carries the time of the double click. It passes this filter again as it is sent,
    // and is there recorded as the new first press with this widget as its target.
    press.setTimestamp(mouse->timestamp());
    QCoreApplication::sendEvent(target, &press);
    return true;
}

bool frmBuilder::BlockedInput(QWidget* target, QEvent* event)
{
    // The container's host takes what the stage may not: the player window
    // its click waits, this form its keys (which it ignores while links run).
    QWidget* host = picContainer->parentWidget();
    // Without a parent nobody can take the input over, so it is simply stopped.
    if (!host)
        return true;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // A copy is sent because the original belongs to the blocked widget. The host lies outside
        // the container, so the copy is not blocked when it passes the filter in its turn.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       ushort(key->count()));
        QCoreApplication::sendEvent(host, &copy);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        // Moves too: a window is dragged across the blocked stage while
        // whole windows are moved.
        if (target == host)
            return false;
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        // The position is counted from the blocked widget's corner and has to be counted from the
        // host's: a press at 10,10 in a viewer at 200,100, in a container at the host's corner,
        // becomes 210,110.
        const QPointF at = target->mapTo(host, mouse->position());
        QMouseEvent copy(mouse->type(), at, host->mapToGlobal(at), mouse->button(), mouse->buttons(),
                         mouse->modifiers());
        QCoreApplication::sendEvent(host, &copy);
        return true;
    }
    default:
        // The wheel and drags have no meaning for the host and end here.
        return true;
    }
}

void frmBuilder::PreviewKey(QWidget* target, QEvent* event)
{
    // Keys for other windows are not the stage's. While the container is lent out its viewers are
    // no longer below this form either, and their keys come through mxwBackg_KeyDown.
    if (target != this && !isAncestorOf(target))
        return;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // A key that a control leaves goes on to its parents as the same event:
    // the form previews it once, where it is first delivered. (A new event
    // may reuse the address of an old one, but it does not start at the
    // parent of the widget the old one last reached.)
    const bool propagated = event == m_previewed && key->timestamp() == m_previewedStamp && m_previewedAt
        && target == m_previewedAt->parentWidget();
    // The three values are renewed for a propagated key too. Each step is compared with the widget
    // reached just before, so a key that climbs through three parents is recognised at each of
    // them.
    m_previewed = event;
    m_previewedStamp = key->timestamp();
    m_previewedAt = target;
    if (propagated)
        return;
    const int code = platform::imaging::KeyCode(*key);
    const int shift = platform::imaging::ShiftCode(key->modifiers());
    // The repeats of a held key count as presses, so an object keeps moving while the key is down,
    // but their releases are left out.
    if (event->type() == QEvent::KeyPress)
        Form_KeyDown(code, shift);
    else if (!key->isAutoRepeat())
        Form_KeyUp(code, shift);
}

bool frmBuilder::HandleMouse(QWidget* target, QEvent* event)
{
    // Left to the viewers; the wheel event is not a mouse event in Qt, so the cast below must not
    // see it.
    if (event->type() == QEvent::Wheel)
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    int index = picHandle.IndexOf(qobject_cast<QLabel*>(target));
    QPointF position = mouse->position();
    // A grip hides once its drag starts (the outline shows the new place) and
    // a hidden widget has the pointer no more: the form holds the pointer
    // for the grip until the button is let go.
    if (index >= 0 && event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        m_draggedGrip = index;
        grabMouse();
    } else if (index < 0 && target == this && m_draggedGrip >= 0
               && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)) {
        // The form has the pointer now, so the position is in the form's coordinates. It is turned
        // back into the grip's own, which is what the grip handlers expect. The grip's number is
        // kept in index before the release forgets it, so that the release still reaches
        // picHandle_MouseUp.
        index = m_draggedGrip;
        position = picHandle(index) ? picHandle(index)->mapFrom(this, position) : position;
        if (event->type() == QEvent::MouseButtonRelease) {
            m_draggedGrip = -1;
            releaseMouse();
        }
    }
    if (index >= 0) {
        const QPointF at = position * ScreenMetrics::kTwipsPerPixel;
        // During a move Qt reports no changed button, only those held down, so the code comes from
        // buttons() then and from button() for a press or release.
        const int button = platform::imaging::ButtonCode(event->type() == QEvent::MouseMove ? mouse->buttons()
                                                                                           : mouse->button());
        const int shift = platform::imaging::ShiftCode(mouse->modifiers());
        if (event->type() == QEvent::MouseButtonPress)
            picHandle_MouseDown(index, button, shift, at.x(), at.y());
        else if (event->type() == QEvent::MouseMove)
            picHandle_MouseMove(index, button, shift, at.x(), at.y());
        else if (event->type() == QEvent::MouseButtonRelease)
            picHandle_MouseUp(index, button, shift, at.x(), at.y());
        // Events of a grip end here, including a double click, which has no handler of its own.
        return true;
    }
    if (target == picContainer && event->type() == QEvent::MouseButtonPress)
        return ContainerPress(target, *mouse);
    return false;
}

bool frmBuilder::ContainerPress(QWidget* target, const QMouseEvent& event)
{
    // While whole windows are moved and sized the editor disables the
    // container: its presses are the form's, which takes the window under
    // the pointer.
    if (!picContainer->isEnabled() && common::App().WinPositionMode())
        return false;
    // A press that an enabled viewer left goes no further; one on the bare
    // stage or on a disabled viewer is the stage's.
    QWidget* hit = target->childAt(event.position().toPoint());
    // childAt may find a widget deep inside a viewer. Climbing to the direct child of the
    // container gives the viewer itself, the one whose enabled state decides whose press this is.
    while (hit && hit->parentWidget() != picContainer)
        hit = hit->parentWidget();
    if (hit && hit != shpDocBorder && hit->isEnabled())
        return true;
    // The press belongs to no window, so the remembered one is dropped. A click signal that
    // follows without a press of its own window then finds none in PressedWindow.
    m_pressedWindow.reset();
    picContainer_MouseDown();
    return true;
}

bool frmBuilder::HandleDrop(QWidget* target, QEvent* event)
{
    // Only drags that carry a favourite button are of interest, and only over an image viewer that
    // the array knows. The rest goes on untouched, so a drop on the stage viewer reaches its own
    // signal.
    auto* drop = static_cast<QDropEvent*>(event);
    if (!drop->mimeData() || !drop->mimeData()->hasFormat(MxSlide::kFavouriteButtonMime))
        return false;
    auto* image = qobject_cast<MxWinImage*>(target);
    const int index = mxwImage.IndexOf(image);
    if (index < 0)
        return false;
    // Entering and moving must be accepted, or Qt will not deliver the drop that ends the drag.
    if (event->type() != QEvent::Drop) {
        drop->acceptProposedAction();
        return true;
    }
    bool ok = false;
    // The data is the button's number as text. When it is not a number the drop is not accepted
    // and nothing is inserted.
    const int source = QString::fromLatin1(drop->mimeData()->data(MxSlide::kFavouriteButtonMime)).toInt(&ok);
    if (!ok)
        return false;
    drop->acceptProposedAction();
    const QPointF at = drop->position() * ScreenMetrics::kTwipsPerPixel;
    mxwImage_DragDrop(index, source, at.x(), at.y());
    return true;
}

void frmBuilder::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position() * ScreenMetrics::kTwipsPerPixel;
    // A press that arrives at the form itself was on no viewer, so no window counts as pressed any
    // more.
    m_pressedWindow.reset();
    Form_MouseDown(platform::imaging::ButtonCode(event->button()), platform::imaging::ShiftCode(event->modifiers()),
                   at.x(), at.y());
}

void frmBuilder::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position() * ScreenMetrics::kTwipsPerPixel;
    // As in the filter, a move tells the buttons held and not one that changed.
    Form_MouseMove(platform::imaging::ButtonCode(event->buttons()), platform::imaging::ShiftCode(event->modifiers()),
                   at.x(), at.y());
}

void frmBuilder::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position() * ScreenMetrics::kTwipsPerPixel;
    Form_MouseUp(platform::imaging::ButtonCode(event->button()), platform::imaging::ShiftCode(event->modifiers()),
                 at.x(), at.y());
}

void frmBuilder::mouseDoubleClickEvent(QMouseEvent*)
{
    Form_DblClick();
}

// ---- what the handlers share ------------------------------------------------

std::shared_ptr<model::classMxWindow> frmBuilder::WindowOf(const QWidget* viewer) const
{
    const auto node = CurrentNode();
    // Null comes back for a null viewer, when no node is shown, and when the current node has no
    // window with this viewer; callers test the result.
    return node && viewer ? node->FindWinByViewer(viewer) : nullptr;
}

void frmBuilder::SelectWindow(const std::shared_ptr<model::classMxWindow>& window)
{
    // The shared selection is set before the editor is told, so code that the editor runs already
    // finds the new window there. A null window clears the selection, and without a model editor
    // only the shared selection changes.
    model::Selection().SelectedWindow = window;
    if (model::ModelEditorServices* editor = model::ModelEditor())
        editor->SelectWindow(window);
}

std::shared_ptr<model::classMxWindow> frmBuilder::PressedWindow() const
{
    // A click signal is trusted to a window only if the press before it was on that window and it
    // is still the selected one. A window deleted since then, or another selection made in
    // between, gives null.
    const auto window = m_pressedWindow.lock();
    return window && window == SelectedWindow() ? window : nullptr;
}

void frmBuilder::SelectAndFront(QWidget* viewer)
{
    const auto window = WindowOf(viewer);
    // The window is selected even when it is null, which clears the old selection. It is raised
    // only in play mode and only if it is not locked, so a locked window keeps its place in the
    // stack. Button and text field are cleared because they belonged to the earlier press.
    SelectWindow(window);
    m_pressedWindow = window;
    if (PlayMode() && window && !window->OptLock())
        viewer->raise();
    model::Selection().SelectedButton = nullptr;
    model::Selection().SelectedTextField = nullptr;
    HideWhenCoveringItsLink(window);
}

void frmBuilder::ShownUntilItsLinkIsClicked(const std::shared_ptr<model::classMxWindow>& window)
{
    // Windows that no longer exist are dropped here, together with an earlier entry for this one,
    // so a window shown twice is listed once.
    std::erase_if(m_coveringTheirLinks, [&](const auto& kept) { return kept.expired() || kept.lock() == window; });
    const QWidget* viewer = window ? window->Viewer() : nullptr;
    // Only a window that now covers the clicked point is remembered. For a click at 2000,1500 a
    // viewer at 1800,1200 of 3000 by 2000 twips counts, since the reader can no longer reach the
    // link behind it; one that begins at x 2500 does not.
    if (viewer && viewer->isVisible() && viewer->parentWidget() == picContainer
        && TwipsPlace(viewer).contains(Linker().MouseX(), Linker().Mousey()))
        m_coveringTheirLinks.push_back(window);
}

bool frmBuilder::HideWhenCoveringItsLink(const std::shared_ptr<model::classMxWindow>& window)
{
    // The answer tells the caller whether this press was used up by hiding the window. In editing
    // it is always false, so a window can be selected there without disappearing.
    if (!PlayMode() || !window)
        return false;
    const auto found = std::find_if(m_coveringTheirLinks.begin(), m_coveringTheirLinks.end(),
                                    [&](const auto& kept) { return kept.lock() == window; });
    if (found == m_coveringTheirLinks.end())
        return false;
    // The entry goes now and not when the window is hidden, so a second press before the timer
    // runs does not start a second hiding.
    m_coveringTheirLinks.erase(found);
    const std::weak_ptr<model::classMxWindow> pressed = window;
    // Hiding waits until the event loop is back, because the viewer is still in the middle of its
    // own press. By then the node may have changed, so the window must still exist, be shown and
    // be the one that the current node knows by this id.
    QTimer::singleShot(0, this, [this, pressed] {
        const auto shown = pressed.lock();
        if (!shown || !shown->Viewer() || shown->Viewer()->isHidden() || !CurrentNode()
            || CurrentNode()->FindWinById(shown->Id()) != shown)
            return;
        Visual::HideWin(shown, false);
        if (MxSound* engine = Services().playerWindow->MxsSound())
            engine->StopSound(23);
    });
    return true;
}

void frmBuilder::WindowMenu(int button)
{
    // In play mode the right button opens no menu.
    if (button == 2 && !PlayMode())
        common::Editor().PopupMenu(Menu::mnuWin);
}

void frmBuilder::RunLinks(const model::MxLinks& links, double x, double y)
{
    // The point is in twips of the stage, so callers add the viewer's own place first.
    Linker().Execute(links, QPoint(Round16(x), Round16(y)));
}

void frmBuilder::ToggleFullStage(QWidget* viewer, const model::classMxWindow& window, QSize stage)
{
    // The viewer's present place decides the direction. At the window's own place it grows to the
    // whole stage; anywhere else, full size included, it goes back. The window's record is only
    // read, so the place to return to is not lost.
    const QRect own(window.Left(), window.top(), window.Width(), window.Height());
    if (TwipsPlace(viewer) == own)
        platform::PlaceTwips(viewer, 0, 0, stage.width(), stage.height());
    else
        platform::PlaceTwips(viewer, own.x(), own.y(), own.width(), own.height());
}

void frmBuilder::ShowMoverPlace(int left, int top, int width, int height)
{
    common::EditorServices& editor = common::Editor();
    editor.setStatusCaption(StatusPanel::pnlStatusPosition, QString::number(left) + QLatin1Char(',')
                                                                + QString::number(top));
    editor.setStatusCaption(StatusPanel::pnlStatusDimension, QString::number(width) + QLatin1Char('x')
                                                                 + QString::number(height));
}

void frmBuilder::PlayKeys(int key, bool stageBusy)
{
    if (key == kEscape) {
        // The running tour is stopped before the question is asked, so it does not move on to
        // another node behind the box, and it stays stopped when the answer is no.
        Services().pathPlayer->StopAutoRoute(true);
        if (common::IsPlayer()) {
            if (platform::MsgBox(QStringLiteral("Sei sicuro di voler uscire?"), platform::MsgIcon::Question,
                                 platform::MsgButtons::YesNo)
                == platform::MsgResult::Yes)
                common::Editor().QuitApplication();
        } else if (!stageBusy) {
            // A stage that is still busy is not left for editing; the key then only stops the
            // tour.
            common::Editor().EnterEditMode();
        }
    } else if (key == kSpace) {
        // The space bar only places a request on the shared stop object; whoever is waiting on it
        // has to notice it.
        common::App().Stop()->Request();
    }
}

bool frmBuilder::StageBusy() const
{
    return mxwBackg->Busy();
}

// ---- the form -----------------------------------------------------------------

void frmBuilder::Form_MouseDown(int button, int shift, double x, double y)
{
    common::ControlMoveGrid& mover = common::ControlMove();
    // A control in the mover means that a drag is already going on, so a further button pressed
    // during it must not start a new one.
    if (mover.Control())
        return;
    const auto node = CurrentNode();
    // Size mode -1 means that no grip was pressed, so the window under the pointer is chosen. With
    // a grip the selected window has to stay: the point passed on is the grip's middle, which lies
    // on the window's edge and might belong to a neighbour.
    if (mover.SizeMode() == -1)
        model::Selection().SelectedWindow = node ? node->ClickedWin(float(x), float(y)) : nullptr;
    const auto window = SelectedWindow();
    SelectWindow(window);
    if (!window || !common::App().WinPositionMode())
        return;
    mover.ShowHandles(false);
    if (window->WinType() != model::classMxWinBackg::kWinType) {
        mover.setControl(window->Viewer());
        // The origin and size of the form bound the move. Pictures and movies keep their
        // proportions, other windows are sized freely. The lock needs a shift code of exactly 2,
        // so a code with further keys in it does not lock.
        int left = 0;
        int top = 0;
        mover.AbsFormCoord(this, left, top);
        mover.setRoomLeft(left);
        mover.setRoomTop(top);
        mover.setRoomWidth(Twips(width()));
        mover.setRoomHeight(Twips(height()));
        mover.setMaxWidth(0);
        mover.setMaxHeight(0);
        mover.setKeepAspectRatio(window->WinType() == model::classMxWinImage::kWinType
                                 || window->WinType() == model::classMxWinMovie::kWinType);
        mover.setLocked(shift == 2);
        mover.ProcessMouseDown(button, shift, x, y);
    } else {
        common::EditorServices& editor = common::Editor();
        // The background cannot be moved, so the panel shows the fixed place and the page's size
        // from the document, and the mover is left without a control. The moves and the release
        // that follow then do nothing.
        editor.setStatusCaption(StatusPanel::pnlStatusPosition, QStringLiteral("0,0"));
        if (const auto document = Document())
            editor.setStatusCaption(StatusPanel::pnlStatusDimension,
                                    QString::number(document->Prop()->DocResX()) + QLatin1Char('x')
                                        + QString::number(document->Prop()->DocResY()));
        mover.setControl(nullptr);
    }
}

void frmBuilder::Form_MouseMove(int button, int shift, double x, double y)
{
    common::ControlMoveGrid& mover = common::ControlMove();
    // Without a control there is no drag, and moving the pointer over the form changes nothing.
    if (!mover.Control())
        return;
    int left = 0, top = 0, width = 0, height = 0;
    // The mover fills in the place it has reached, which goes straight to the status panels; the
    // window's record is written only on release.
    mover.ProcessMouseMove(button, shift, x, y, left, top, width, height);
    ShowMoverPlace(left, top, width, height);
}

void frmBuilder::Form_MouseUp(int button, int shift, double x, double y)
{
    common::ControlMoveGrid& mover = common::ControlMove();
    if (!mover.Control())
        return;
    // The mover finishes the drag before it is asked whether anything changed. Grip and lock are
    // reset for the next press, and the control is cleared last because TakePlace still needs it.
    mover.ProcessMouseUp(button, shift, x, y);
    mover.setSizeMode(-1);
    mover.ShowHandles(true);
    mover.setLocked(false);
    const auto window = SelectedWindow();
    if (window && common::App().WinPositionMode()) {
        // A click that moved nothing leaves the record alone, and so does not mark the document as
        // modified.
        if (mover.Modified())
            TakePlace(*window, mover.Control());
    } else {
        common::Utility::ReportError(QStringLiteral("Orvanto.frmBuilder_MouseUp: oggetto selezionato non valido"),
                                     false);
    }
    mover.setControl(nullptr);
}

void frmBuilder::Form_DblClick()
{
    common::Editor().SetWinPositionMode(false);
}

void frmBuilder::Form_KeyDown(int key, int shift)
{
    common::ControlMoveGrid& mover = common::ControlMove();
    // Keys are ignored during a mouse drag, since both would work with the same mover.
    if (mover.Control())
        return;
    if (PlayMode()) {
        // While a link is running the keys of play mode are ignored, Escape and the space bar
        // included.
        if (!LinkInAction())
            PlayKeys(key, StageBusy());
        return;
    }
    QWidget* control = nullptr;
    // KeyTarget gives the control to move and the step that stores its place in the right record,
    // so this method need not know whether a window, a button or a field is meant.
    const std::function<void()> takePlace = KeyTarget(control);
    if (!control)
        return;
    mover.setControl(control);
    mover.ProcessKeyDown(key, shift);
    // A key that moved nothing changes neither the record nor the status panels. The panels show
    // pixels: at 15 twips a pixel a left of 1500 reads 100.
    if (mover.Modified()) {
        takePlace();
        const QRect place = TwipsPlace(control);
        ShowMoverPlace(place.x() / ScreenMetrics::TwipsPerPixelX(), place.y() / ScreenMetrics::TwipsPerPixelY(),
                       place.width() / ScreenMetrics::TwipsPerPixelX(),
                       place.height() / ScreenMetrics::TwipsPerPixelY());
    }
    // The mover is given back at once. If the control stayed in it, the next key and the next
    // press would be taken for part of a drag.
    mover.setControl(nullptr);
}

void frmBuilder::Form_KeyUp(int, int)
{
    common::ControlMoveGrid& mover = common::ControlMove();
    if (PlayMode() || mover.Control())
        return;
    QWidget* control = nullptr;
    KeyTarget(control);
    if (!control)
        return;
    mover.setControl(control);
    // The grips are shown again round the object's place after the keys have moved it. The mover
    // has the control only for this call.
    mover.ShowHandles(true);
    mover.setControl(nullptr);
}

std::function<void()> frmBuilder::KeyTarget(QWidget*& control) const
{
    control = nullptr;
    const auto window = SelectedWindow();
    if (!window)
        return {};
    // When whole windows are being moved the keys belong to the selected window, except the
    // background, which has no place of its own to change. Otherwise they belong to the selected
    // button, or else to the selected field.
    if (common::App().WinPositionMode()) {
        if (window->WinType() == model::classMxWinBackg::kWinType)
            return {};
        control = window->Viewer();
        // The returned steps hold the record by shared pointer and ask for its viewer again when
        // they run, since it may have gone while the key was handled.
        return [window, this] { if (window->Viewer()) TakePlace(*window, window->Viewer()); };
    }
    // Inside an image window the keys move nothing; its buttons are moved with the mouse.
    if (window->WinType() == model::classMxWinImage::kWinType)
        return {};
    if (const auto button = model::Selection().SelectedButton) {
        control = button->Viewer();
        return [button] { if (button->Viewer()) TakePlace(*button, button->Viewer()); };
    }
    if (const auto field = model::Selection().SelectedTextField) {
        control = field->Viewer();
        return [field] { if (field->Viewer()) TakePlace(*field, field->Viewer()); };
    }
    return {};
}

// ---- the grips ------------------------------------------------------------------

frmBuilder::GripTarget frmBuilder::GripTargetOf(int* imageIndex) const
{
    // In this mode the grips surround a window and their drags are the form's. Otherwise they
    // surround an object inside the selected window, and the kind of window decides which handlers
    // take the drag. The image index is written only for an image window, so callers must look at
    // the answer first.
    if (common::App().WinPositionMode())
        return GripTarget::Form;
    const auto window = SelectedWindow();
    if (!window)
        return GripTarget::None;
    if (window->WinType() == model::classMxWinBackg::kWinType)
        return GripTarget::Stage;
    if (window->WinType() == model::classMxWinImage::kWinType && window->Viewer()) {
        *imageIndex = mxwImage.IndexOf(qobject_cast<MxWinImage*>(window->Viewer()));
        return *imageIndex >= 0 ? GripTarget::Image : GripTarget::None;
    }
    return GripTarget::None;
}

void frmBuilder::picHandle_MouseDown(int index, int button, int shift, double x, double y)
{
    if (button != 1)
        return;
    // The size mode must be set before a press is passed on, since the handlers read it to learn
    // that a grip was meant and then keep the present selection.
    common::ControlMove().setSizeMode(index);
    m_grabX = Round16(x);
    m_grabY = Round16(y);
    // The middle of the grip is passed on and not the point pressed, so the drag starts exactly on
    // the edge being moved. A grip 90 twips wide at x 3000 gives 3045 wherever it was hit.
    const QRect grip = TwipsPlace(picHandle(index));
    const double px = grip.x() + grip.width() / 2.0;
    const double py = grip.y() + grip.height() / 2.0;
    int image = -1;
    switch (GripTargetOf(&image)) {
    case GripTarget::Form: Form_MouseDown(button, shift, px, py); break;
    case GripTarget::Stage: mxwBackg_MouseDown(button, shift, px, py); break;
    case GripTarget::Image: mxwImage_MouseDown(image, button, shift, px, py); break;
    case GripTarget::None: break;
    }
}

void frmBuilder::picHandle_MouseMove(int index, int button, int shift, double x, double y)
{
    const QRect grip = TwipsPlace(picHandle(index));
    // The offset of the first press is taken off again, which keeps the drag free of a jump. With
    // the same grip pressed at 30 and the pointer now at 130, the result is 3000 + 130 - 30 + 45 =
    // 3145, just 100 more than at the start.
    const double px = grip.x() + x - m_grabX + grip.width() / 2.0;
    const double py = grip.y() + y - m_grabY + grip.height() / 2.0;
    int image = -1;
    switch (GripTargetOf(&image)) {
    case GripTarget::Form: Form_MouseMove(button, shift, px, py); break;
    case GripTarget::Stage: mxwBackg_MouseMove(button, shift, px, py); break;
    case GripTarget::Image: mxwImage_MouseMove(image, button, shift, px, py); break;
    case GripTarget::None: break;
    }
}

void frmBuilder::picHandle_MouseUp(int, int button, int shift, double x, double y)
{
    int image = -1;
    switch (GripTargetOf(&image)) {
    case GripTarget::Form: Form_MouseUp(button, shift, x, y); break;
    case GripTarget::Stage: mxwBackg_MouseUp(button, shift, x, y); break;
    case GripTarget::Image: mxwImage_MouseUp(image, button, shift, x, y); break;
    case GripTarget::None: break;
    }
}

// ---- the stage container ------------------------------------------------------

void frmBuilder::picContainer_MouseDown()
{
    const auto node = CurrentNode();
    // The loop runs over a copy, so it stays sound even if hiding a window changes the list of
    // link windows. Ids that the current node does not know are passed over.
    const QList<qint16> shown = m_linkWindows;
    for (const qint16 id : shown) {
        if (const auto window = node ? node->FindWinById(id) : nullptr)
            Visual::HideWin(window, false);
    }
    if (PlayMode()) {
        if (MxSound* engine = Services().playerWindow->MxsSound())
            engine->StopSound(23);
    }
    // The note is put away in editing too, and the node's windows are enabled again, as a click on
    // the note itself would do.
    txnTextNote->Hide();
    Global::EnableNodeWindows(true);
}

// ---- image windows --------------------------------------------------------------

void frmBuilder::mxwImage_ButtonClick(int index, const std::shared_ptr<model::classMxButton>& button, qint16 x,
                                      qint16 y)
{
    BusyPointer busy;
    MxWinImage* viewer = mxwImage(index);
    if (!button || !viewer)
        return;
    // The button reports a point within its viewer, while links work with points of the stage, so
    // the viewer's place is added.
    const QRect place = TwipsPlace(viewer);
    RunLinks(button->Lnk(), place.x() + x, place.y() + y);
}

void frmBuilder::mxwImage_DblClick(int index)
{
    const QPointer<MxWinImage> viewer = mxwImage(index);
    if (!viewer)
        return;
    if (!PlayMode()) {
        // The mover is disarmed before the links run, because they may leave the node and take the
        // button's viewer with them.
        DisarmMover();
        if (const auto button = model::Selection().SelectedButton)
            RunLinks(button->Lnk(), Linker().MouseX(), Linker().Mousey());
        return;
    }
    // Selects the window and brings it forward as a press would. Button code 0 matters: it keeps
    // this call out of the branches that hide windows on a click beside the buttons.
    mxwImage_MouseDown(index, 0, 0, 0, 0);
    const auto window = SelectedWindow();
    if (!window || !viewer || !window->ZoomProp())
        return;
    if (window->ZoomProp()->ZoomMode() != 0 || window->ZoomProp()->ActionMode() != 1 || viewer->ImageMode() != 0)
        return;
    // The viewer is hidden while its size changes, and waiting events run so that the stage behind
    // is painted. They may also delete the viewer, so the guarded pointer is tested again before
    // it is used.
    viewer->setVisible(false);
    platform::DoEvents();
    if (!viewer)
        return;
    ToggleFullStage(viewer, *window, QSize(Twips(width()), Twips(height())));
    viewer->raise();
    viewer->setVisible(true);
}

void frmBuilder::mxwImage_DragDrop(int index, int source, double x, double y)
{
    BusyPointer busy;
    SelectWindow(WindowOf(mxwImage(index)));
    // The drag counts the buttons from 0 and the editor from 1. The window is selected first, so
    // that the new button goes to the picture it was dropped on.
    common::Editor().InsertDraggedButton(source + 1, int(platform::RoundHalfEven(x)),
                                         int(platform::RoundHalfEven(y)));
}

void frmBuilder::mxwImage_MouseDown(int index, int button, int shift, double x, double y)
{
    common::ControlMoveGrid& mover = common::ControlMove();
    MxWinImage* viewer = mxwImage(index);
    if (mover.Control() || !viewer)
        return;
    const auto window = WindowOf(viewer);
    SelectWindow(window);
    m_pressedWindow = window;
    if (PlayMode() && window && !window->OptLock())
        viewer->raise();
    const QRect place = TwipsPlace(viewer);
    // The point comes in the picture's own coordinates, so the part scrolled away is taken off.
    // For a viewer at 1200 scrolled by 300, a press at 900 lies at 1800 on the stage. ClickedBtn
    // below takes the unscrolled point, as the buttons are placed on the picture.
    Linker().setMouseX(Round16(place.x() + x - viewer->HScroll()));
    Linker().setMousey(Round16(place.y() + y - viewer->VScroll()));
    if (!window)
        return;
    // With a grip pressed the selected button stays as it is; its edge may lie where another
    // button would be found.
    if (mover.SizeMode() == -1)
        model::Selection().SelectedButton = window->ClickedBtn(float(x), float(y));
    if (PlayMode()) {
        // A picture shown by a link over the whole stage leaves the reader
        // nothing else to click: a click beside its buttons takes it away,
        // once this press is over; so does one on a picture over its link.
        if ((button & 1) != 0 && !model::Selection().SelectedButton && HideWhenCoveringItsLink(window))
            return;
        if ((button & 1) != 0 && !model::Selection().SelectedButton
            && StageCoveredByLinkWindows(*this))
            QTimer::singleShot(0, this, [this] {
                // The test is made again when the timer runs, since the press may have led to
                // another node or closed a window in the meantime.
                if (StageCoveredByLinkWindows(*this))
                    picContainer_MouseDown();
            });
        return;
    }
    const auto selected = model::Selection().SelectedButton;
    if (!selected) {
        // A press beside the buttons removes the grips of the button selected before and starts no
        // drag.
        mover.ShowHandles(false);
        return;
    }
    if (model::ModelEditorServices* editor = model::ModelEditor())
        editor->SelectObject(selected);
    mover.setControl(selected->Viewer());
    // The button is placed within the picture and the grips on the form, so the mover needs the
    // viewer's place and its scrolling to convert between them.
    mover.setContainerLeft(place.x());
    mover.setContainerTop(place.y());
    mover.setContainerDeltaX(viewer->HScroll());
    mover.setContainerDeltaY(viewer->VScroll());
    int left = 0;
    int top = 0;
    mover.AbsFormCoord(this, left, top);
    mover.setRoomLeft(left);
    mover.setRoomTop(top);
    // The room for a button is the viewer without its scroll bars: code 1 takes 255 twips from the
    // height, 2 from the width and 3 from both. A viewer of 4000 by 3000 with code 3 leaves 3745
    // by 2745.
    const int bars = viewer->ScrollBars();
    mover.setRoomWidth(place.width() - (bars == 2 || bars == 3 ? kScrollBarRoom : 0));
    mover.setRoomHeight(place.height() - (bars == 1 || bars == 3 ? kScrollBarRoom : 0));
    mover.setMinWidth(kSmallestButton);
    mover.setMinHeight(kSmallestButton);
    mover.setMaxWidth(0);
    mover.setMaxHeight(0);
    mover.setKeepAspectRatio(false);
    mover.setLocked(shift == 2);
    mover.ProcessMouseDown(button, shift, x, y);
}

void frmBuilder::mxwImage_MouseMove(int, int button, int shift, double x, double y)
{
    if (PlayMode())
        return;
    // The form's handler does the work for objects as well, as it asks only whether the mover has
    // a control.
    Form_MouseMove(button, shift, x, y);
}

void frmBuilder::mxwImage_MouseUp(int, int button, int shift, double x, double y)
{
    if (PlayMode())
        return;
    ObjectMouseUp(button, shift, x, y, false);
}

void frmBuilder::ObjectMouseUp(int button, int shift, double x, double y, bool textFields)
{
    common::ControlMoveGrid& mover = common::ControlMove();
    // Size mode and lock are reset before the early return, so a grip press that started no drag
    // does not make the next press look like a resize.
    mover.setSizeMode(-1);
    mover.setLocked(false);
    if (!mover.Control()) {
        if (button == 2)
            common::Editor().PopupMenu(Menu::mnuWin);
        return;
    }
    mover.ProcessMouseUp(button, shift, x, y);
    const auto selectedButton = model::Selection().SelectedButton;
    // An image window has buttons but no text fields, so for it a field left in the selection is
    // not considered. When both are present the button comes first.
    const auto selectedField = textFields ? model::Selection().SelectedTextField : nullptr;
    if (selectedButton || selectedField) {
        mover.ShowHandles(true);
        if (mover.Modified()) {
            if (selectedButton)
                TakePlace(*selectedButton, mover.Control());
            else
                TakePlace(*selectedField, mover.Control());
        } else if (button == 2) {
            common::Editor().PopupMenu(Menu::mnuButton);
        }
    } else {
        common::Utility::ReportError(QStringLiteral("Orvanto.mxsBackg_MouseUp: oggetto selezionato non valido"),
                                     false);
    }
    mover.setControl(nullptr);
}

// ---- text windows ---------------------------------------------------------------

void frmBuilder::mxwText_Click(int index)
{
    BusyPointer busy;
    MxWinText* viewer = mxwText(index);
    const auto window = PressedWindow();
    if (!window) {
        common::Utility::ReportError(QStringLiteral("Orvanto.mxwText_Click: nessuna finestra selezionata"), false);
        return;
    }
    // A click on plain text has no tag and does nothing. A tag whose links are not defined in this
    // window gives a beep.
    if (!viewer || !IsTag(viewer->htag()))
        return;
    const model::MxLinks links = window->FindLnkById(qint16(viewer->htag()));
    if (links->empty()) {
        platform::Prompts().Beep();
        return;
    }
    LinkExecutor& linker = Linker();
    // A single click follows the link in play mode. In editing it only makes the links current and
    // describes them in the status panel, and the double click runs them.
    if (PlayMode()) {
        linker.Execute(links, QPoint(linker.MouseX(), linker.Mousey()));
    } else {
        linker.setLinks(links);
        common::Editor().setStatusCaption(StatusPanel::pnlStatusMsg, linker.LinkDescr());
    }
}

void frmBuilder::mxwText_DblClick(int index)
{
    BusyPointer busy;
    const QPointer<MxWinText> viewer = mxwText(index);
    const auto window = PressedWindow();
    if (!window) {
        // The pair's first press went elsewhere (the press that took a note
        // away, say): the second is this window's own press.
        if (viewer)
            SelectAndFront(viewer);
        return;
    }
    if (!viewer || !IsTag(viewer->htag()))
        return;
    // The tag is read before the save question, which lets other events run: the viewer may show
    // another text or be gone when the answer comes.
    const qint16 tag = qint16(viewer->htag());
    auto* shown = qobject_cast<MxWinText*>(window->Viewer());
    // Links may lead to another node, so a changed text is dealt with first. Unless it was saved,
    // the links do not run.
    if (shown && shown->Modified() && !SaveBeforeLinks(*window, *shown))
        return;
    const model::MxLinks links = window->FindLnkById(tag);
    if (links->empty()) {
        platform::MsgBox(QStringLiteral("Il collegamento non è stato definito in questo nodo."),
                         platform::MsgIcon::Exclamation);
        return;
    }
    LinkExecutor& linker = Linker();
    if (PlayMode())
        linker.setLinks(links);
    else
        linker.Execute(links, QPoint(linker.MouseX(), linker.Mousey()));
}

bool frmBuilder::SaveBeforeLinks(model::classMxWindow& window, MxWinText& viewer)
{
    const QString file = window.FileName();
    if (platform::MsgBox(QStringLiteral("Vuoi memorizzare i cambiamenti in ") + common::Utility::StripPath(file)
                             + QStringLiteral(" ?"),
                         platform::MsgIcon::Question, platform::MsgButtons::YesNoCancel)
        != platform::MsgResult::Yes)
        return false;
    // A text that already is an ".atx" file is saved under its own name, and the result of saving
    // decides whether the links run.
    if (common::Utility::GetExtension(file).toLower() == QLatin1String("atx"))
        return viewer.Save();
    // The text is kept as ".atx" from now on; an ".atx" of that name is
    // replaced only when the author agrees.
    const QString converted = common::Utility::ChangeExtension(file, QStringLiteral("atx"));
    if (common::Utility::FileExists(converted)
        && platform::MsgBox(QStringLiteral("Il file ") + common::Utility::StripPath(converted)
                                + QStringLiteral(" esiste già. Vuoi sostituirlo?"),
                            platform::MsgIcon::Question, platform::MsgButtons::YesNo)
               != platform::MsgResult::Yes)
        return false;
    if (!viewer.Save(true))
        return false;
    const auto document = window.Doc();
    // The old index has to be read before the name is changed, since it names the entry of the
    // former file. That entry is removed only if the window now has a different one, otherwise the
    // new file would leave the list.
    const qint16 old = window.FileIndex();
    window.setFileName(converted);
    if (document) {
        if (old >= 0 && old != window.FileIndex())
            document->FileList()->RemoveItem(int(old));
        document->setModified(true);
    }
    return true;
}

void frmBuilder::mxwText_MouseDown(int index, int, int, double x, double y)
{
    MxWinText* viewer = mxwText(index);
    if (!viewer)
        return;
    // The press selects the window and remembers it; the click or double click that follows relies
    // on that through PressedWindow. The point is stored as the place from which the links of this
    // text start.
    SelectAndFront(viewer);
    const QRect place = TwipsPlace(viewer);
    Linker().setMouseX(Round16(place.x() + x));
    Linker().setMousey(Round16(place.y() + y));
}

void frmBuilder::mxwText_MouseUp(int index, int button, int, double, double)
{
    MxWinText* viewer = mxwText(index);
    if (button != 2 || PlayMode() || !viewer)
        return;
    // The entry for editing a link is usable only when the pointer was on tagged text, so it is
    // set anew before each opening of the menu.
    common::Editor().setMenuEnabled(Menu::mnuWinEditLink, IsTag(viewer->htag()));
    common::Editor().PopupMenu(Menu::mnuWin);
}

// ---- movie windows ----------------------------------------------------------------

void frmBuilder::mxwMovie_DblClick(int index)
{
    BusyPointer busy;
    const QPointer<MxWinMovie> viewer = mxwMovie(index);
    if (!viewer)
        return;
    const auto window = WindowOf(viewer);
    SelectWindow(window);
    if (!PlayMode() || !window)
        return;
    // The film is paused before it is hidden and resized. Both calls that let events run may
    // delete the viewer, so it is tested after each. Only a window with AutoPlay starts its film
    // again; otherwise it stays paused.
    viewer->PauseMovie();
    viewer->setVisible(false);
    platform::DoEvents();
    if (!viewer)
        return;
    ToggleFullStage(viewer, *window, QSize(Twips(picContainer->width()), Twips(picContainer->height())));
    platform::DoEvents();
    if (!viewer)
        return;
    viewer->raise();
    viewer->setVisible(true);
    if (window->WinType() == model::classMxWinMovie::kWinType && window->AutoPlay())
        viewer->PlayMovie();
}

// ---- database windows ---------------------------------------------------------------

void frmBuilder::mxwDatabase_ExecuteLink(int index, int linkId)
{
    BusyPointer busy;
    FormViewer* viewer = mxwDatabase(index);
    if (linkId == -1 || !viewer)
        return;
    // The links belong to the window that shows the record.
    const auto window = WindowOf(viewer);
    if (!window)
        return;
    const model::MxLinks links = window->FindLnkById(qint16(linkId));
    if (links->empty()) {
        platform::MsgBox(QStringLiteral("Il collegamento non è stato definito in questo nodo."),
                         platform::MsgIcon::Exclamation);
        return;
    }
    // A record has no clicked point, so its links start from the middle of the viewer: at 1000,500
    // with 3000 by 2000 twips that is 2500,1500.
    const QRect place = TwipsPlace(viewer);
    RunLinks(links, place.x() + place.width() / 2.0, place.y() + place.height() / 2.0);
}

void frmBuilder::mxwDatabase_RecordMoved(int index, int, int)
{
    FormViewer* viewer = mxwDatabase(index);
    const auto window = WindowOf(viewer);
    model::Selection().SelectedWindow = window;
    if (!window)
        return;
    // The extension of the window's file tells which of the two link properties holds this
    // record's link: "frl" in any case of letters the first, other files the second.
    const bool listForm = common::Utility::GetExtension(window->FileName()).toLower() == QLatin1String("frl");
    const qint16 id = listForm ? viewer->FRL_OrvantoLink() : viewer->FRT_OrvantoLink();
    common::EditorServices& editor = common::Editor();
    if (id == -1) {
        editor.setStatusCaption(StatusPanel::pnlStatusMsg,
                                QStringLiteral("Nessun collegamento impostato per questo record"));
        editor.setMenuEnabled(Menu::mnuWinEditLink, false);
        return;
    }
    // The entry is enabled before the links are looked up, so the author can still edit the link
    // of a record whose links are not there.
    editor.setMenuEnabled(Menu::mnuWinEditLink, true);
    const model::MxLinks links = window->FindLnkById(id);
    if (links->empty()) {
        editor.setStatusCaption(StatusPanel::pnlStatusMsg, QStringLiteral("Collegamento non presente"));
        return;
    }
    Linker().setLinks(links);
    if (!PlayMode())
        editor.setStatusCaption(StatusPanel::pnlStatusMsg, Linker().LinkDescr());
}

// ---- the stage viewer -------------------------------------------------------------

void frmBuilder::mxwBackg_TextFieldClick(const std::shared_ptr<model::classMxTextField>& field)
{
    BusyPointer busy;
    // Only a field of the Internet kind that has a link goes on, as the data read below is that of
    // the Internet action.
    if (!field || !field->Link() || field->Kind() != model::kFieldInternet)
        return;
    // What the reader typed opens only as an http or https address, never
    // as a file or a program.
    const QUrl address = field->WebAddress();
    const std::optional<model::UrlTarget> where =
        model::LinkData<model::ActTxfInternet>(*field->Link()).Value<model::UrlTarget>("window");
    if (where == model::UrlTarget::Browser) {
        platform::OpenAddressOrTell(address,
                                    QStringLiteral("Non è possibile avviare il browser predefinito per Internet"));
    } else if (where == model::UrlTarget::InternetWindow) {
        // The address goes to the program's own window only if its form is loaded, its viewer is
        // visible and the address is valid. No window is opened for it here.
        frmInternet* form = Global::LoadedInternetForm();
        MxWinInternet* viewer = form ? form->mxwInternet(0) : nullptr;
        if (viewer && viewer->isVisible() && address.isValid())
            viewer->setURL(address.toString());
    }
}

void frmBuilder::mxwBackg_DblClick()
{
    BusyPointer busy;
    if (PlayMode())
        return;
    // Disarmed before the links run, for the same reason as on a picture: the button's viewer may
    // go with the node.
    DisarmMover();
    if (const auto button = model::Selection().SelectedButton)
        RunLinks(button->Lnk(), Linker().MouseX(), Linker().Mousey());
}

void frmBuilder::DisarmMover()
{
    // The second press of a double click took the button for a move; its
    // links may leave the node, and the release that follows must then find
    // nothing to move.
    common::ControlMoveGrid& mover = common::ControlMove();
    mover.ShowHandles(false);
    mover.setControl(nullptr);
}

void frmBuilder::mxwBackg_DragDrop(int source, double x, double y)
{
    BusyPointer busy;
    SelectWindow(WindowOf(mxwBackg));
    common::Editor().InsertDraggedButton(source + 1, int(platform::RoundHalfEven(x)),
                                         int(platform::RoundHalfEven(y)));
}

void frmBuilder::mxwBackg_KeyDown(int key, int)
{
    // While the stage is on this form, the form has seen the key first.
    if (isAncestorOf(mxwBackg))
        return;
    // Reached when the stage has been lent to another window. The same conditions hold as in
    // Form_KeyDown, so the keys work alike in both places.
    if (PlayMode() && !LinkInAction())
        PlayKeys(key, StageBusy());
}

void frmBuilder::mxwBackg_MouseDown(int button, int shift, double x, double y)
{
    // A slide that waits for a click learns of it.
    mxwBackg->setButtonMouseClicked(true);
    common::ControlMoveGrid& mover = common::ControlMove();
    // The slide has been told of the click by now; the return concerns only selecting and
    // dragging.
    if (mover.Control())
        return;
    const auto window = WindowOf(mxwBackg);
    SelectWindow(window);
    m_pressedWindow = window;
    Linker().setMouseX(Round16(mxwBackg->Left() + x));
    Linker().setMousey(Round16(mxwBackg->top() + y));
    if (!window)
        return;
    model::EditorSelection& selection = model::Selection();
    if (mover.SizeMode() == -1) {
        selection.SelectedButton = window->ClickedBtn(float(x), float(y));
        // A button is looked for first and a field only where there is none, so at most one of the
        // two is selected.
        selection.SelectedTextField = selection.SelectedButton ? nullptr : window->ClickedTxf(float(x), float(y));
    }
    if (PlayMode())
        return;
    // Button and field take the same path from here on; they differ only in the control and in the
    // smallest size, 150 twips for a button and 300 for a field.
    QWidget* control = nullptr;
    int smallest = 0;
    model::ModelEditorServices* editor = model::ModelEditor();
    if (const auto selected = selection.SelectedButton) {
        if (editor)
            editor->SelectObject(selected);
        control = selected->Viewer();
        smallest = kSmallestButton;
    } else if (const auto field = selection.SelectedTextField) {
        if (editor)
            editor->SelectObject(field);
        control = field->Viewer();
        smallest = kSmallestTextField;
    } else {
        mover.ShowHandles(false);
        return;
    }
    mover.setControl(control);
    int left = 0;
    int top = 0;
    mover.AbsFormCoord(this, left, top);
    mover.setRoomLeft(left);
    mover.setRoomTop(top);
    mover.setRoomWidth(Twips(width()));
    mover.setRoomHeight(Twips(height()));
    mover.setMinWidth(smallest);
    mover.setMinHeight(smallest);
    mover.setMaxWidth(0);
    mover.setMaxHeight(0);
    mover.setKeepAspectRatio(false);
    mover.setLocked(shift == 2);
    mover.ProcessMouseDown(button, shift, x, y);
}

void frmBuilder::mxwBackg_MouseMove(int button, int shift, double x, double y)
{
    if (PlayMode())
        return;
    Form_MouseMove(button, shift, x, y);
}

void frmBuilder::mxwBackg_MouseUp(int button, int shift, double x, double y)
{
    if (PlayMode())
        return;
    ObjectMouseUp(button, shift, x, y, true);
}

// ---- the program's stage form ------------------------------------------------------

frmBuilder& Builder()
{
    // The form is made on first use. While its constructor runs the pointer is still empty, so
    // code called from there must not come through here, or a second form would be started.
    auto& builder = State().builder;
    if (!builder)
        builder = std::make_unique<frmBuilder>();
    return *builder;
}

frmBuilder* LoadedBuilder()
{
    // A program that plays no documents has no stage at all.
    const auto program = common::App().Get<RuntimeProgram>();
    // Unlike Builder() this makes nothing: null tells that there is no program state or that the
    // form is not made yet.
    return program ? program->state.builder.get() : nullptr;
}

} // namespace runtime
