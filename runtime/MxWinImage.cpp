/*
 * Shows one picture in either of two modes: with image mode 1 the frame picture carries it at
 * natural size on a scrolling surface, under button shapes; otherwise a separate picture control
 * carries it and can be zoomed, dragged or looked at through a magnifier. Mouse events of the
 * child controls first act on the picture or the buttons, and those of the picture and its frame
 * then go out as the viewer's own signals. Held clicks share m_pressed and one repeating timer.
 * The order of calls matters: image mode before file and colour, play mode before action mode, and
 * a layout after a change of mode, file or size.
 */
#include "runtime/MxWinImage.h"
#include "runtime/DocumentFiles.h"

#include "runtime/ImageResources.h"
#include "runtime/ViewerSound.h"

#include "common/UtilityDialogs.h"
#include "model/classFxEffect.h"
#include "model/classMxButton.h"
#include "platform/backdrop/Backdrop.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxColor.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxShape.h"
#include "platform/imaging/ImageView.h"
#include "platform/imaging/PictureCache.h"
#include "platform/imaging/PictureFile.h"
#include "platform/imaging/ScrollSurface.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace runtime {

namespace {

using platform::ScreenMetrics;
using platform::fx::FxControl;
using platform::fx::FxShape;
using platform::imaging::ImageView;

// The size in pixels that ImageWidth and ImageHeight give for a metafile in both modes, whatever
// the file itself holds.
constexpr int kMetafileWidth = 300;
constexpr int kMetafileHeight = 250;
// The corner switch, pixels.
constexpr int kSwitchSize = 20;

// The frame picture is placed in twips and the Qt widgets in pixels, so the layout converts
// wherever the two meet.
int Px(double twips)
{
    return ScreenMetrics::TwipsToPixels(twips);
}

int Tw(int pixels)
{
    return ScreenMetrics::PixelsToTwips(pixels);
}

// A colour the picture controls can paint: system colours become the
// palette's.
qint32 PlainColor(qint32 color)
{
    return platform::fx::RefFromColor(platform::fx::ColorFromRef(quint32(color)));
}

} // namespace

MxWinImage::MxWinImage(QWidget* parent)
    : WindowViewer(parent)
    , m_surface(new platform::imaging::ScrollSurface(this))
    , m_pgsContainer(new platform::backdrop::Backdrop)
    , m_immImage(new ImageView(this))
    , m_immViewer(new ImageView(this))
    , m_picActionMode(new QLabel(this))
    , m_tmrTimer(new QTimer(this))
    , m_heldTimer(new QTimer(this))
    , m_fxsButton(QStringLiteral("fxsButton"))
{
    // The surface is laid out with the viewer, never on its own.
    m_surface->setNoResizeContent(true);
    m_pgsContainer->setObjectName(QStringLiteral("pgsContainer"));
    m_surface->setContent(m_pgsContainer);
    // The frame picture exists before this point and moves into the container, so that it scrolls
    // together with the shapes. Qt hides a widget whose parent changes, which is why it is shown
    // again below.
    m_fxiBackg->setParent(m_pgsContainer);
    m_fxiBackg->setAutosize(0);
    m_fxiBackg->show();

    auto* first = new FxShape(m_pgsContainer);
    first->hide();
    // Shape 0 is adopted and wired by hand; the factory set below supplies the further indexes
    // through MakeShape, which prepares them in the same way.
    m_fxsButton.Adopt(0, first);
    ConnectShape(first);
    m_fxsButton.setFactory([this](int index) { return MakeShape(index); });

    m_immImage->setObjectName(QStringLiteral("immImage"));
    m_immImage->hide();
    m_immImage->installEventFilter(this);
    m_fxiBackg->installEventFilter(this);
    m_immViewer->setObjectName(QStringLiteral("immViewer"));
    m_immViewer->setBorderStyle(1);
    m_immViewer->setFit(0);
    m_immViewer->hide();
    m_picActionMode->setObjectName(QStringLiteral("picActionMode"));
    m_picActionMode->setFixedSize(kSwitchSize, kSwitchSize);
    m_picActionMode->setScaledContents(true);
    m_picActionMode->setAutoFillBackground(true);
    m_picActionMode->hide();
    m_picActionMode->installEventFilter(this);

    m_tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    m_tmrTimer->setInterval(kClickDelayMs);
    m_tmrTimer->setSingleShot(true);
    connect(m_tmrTimer, &QTimer::timeout, this, &MxWinImage::ClickTimer);
    m_heldTimer->setInterval(kHeldStepMs);
    // Qt lets ordinary timers run a few percent early or late; a precise one keeps the steps of a
    // held click even.
    m_heldTimer->setTimerType(Qt::PreciseTimer);
    connect(m_heldTimer, &QTimer::timeout, this, &MxWinImage::HeldTick);

    using platform::imaging::ScrollSurface;
    // Scrolling is reported as a press too, with button 0 and the point -1, -1, since no mouse
    // button or place belongs to it.
    connect(m_surface, &ScrollSurface::ScrollChanging, this, [this] { emit MouseDown(0, 0, -1, -1); });
    connect(m_surface, &ScrollSurface::MouseDown, this, &MxWinImage::MouseDown);
    connect(m_surface, &ScrollSurface::MouseMove, this, &MxWinImage::MouseMove);
    connect(m_surface, &ScrollSurface::MouseUp, this, &MxWinImage::MouseUp);
    connect(m_surface, &ScrollSurface::DblClick, this, &MxWinImage::DblClick);
    ConnectPictureControl();
    ConnectFrame();

    // The magnifier waits out of view to the right.
    m_immViewer->move(ScreenMetrics::SizeInPixels().width() + 100, 0);
    // LayOutContent applies m_zoomFactor again outside image mode 1, so the factor has to hold a
    // valid value first.
    setZoomFactor(100);
    LayOutContent();
}

MxWinImage::~MxWinImage() = default;

void MxWinImage::ConnectPictureControl()
{
    connect(m_immImage, &ImageView::MouseDown, this, &MxWinImage::PictureMouseDown);
    connect(m_immImage, &ImageView::MouseMove, this, &MxWinImage::PictureMouseMove);
    connect(m_immImage, &ImageView::MouseUp, this, &MxWinImage::PictureMouseUp);
    connect(m_immImage, &ImageView::Select, this, &MxWinImage::AreaSelected);
    connect(m_immImage, &ImageView::DblClick, this, &MxWinImage::DblClick);
    // The magnifier shares the picture's move and release handlers, but its press goes straight
    // out as a signal and therefore starts no zoom step.
    connect(m_immViewer, &ImageView::MouseDown, this, &MxWinImage::MouseDown);
    connect(m_immViewer, &ImageView::MouseMove, this, &MxWinImage::PictureMouseMove);
    connect(m_immViewer, &ImageView::MouseUp, this, &MxWinImage::PictureMouseUp);
}

void MxWinImage::ConnectFrame()
{
    connect(m_fxiBackg, &FxControl::MouseDown, this, &MxWinImage::FrameMouseDown);
    connect(m_fxiBackg, &FxControl::MouseMove, this, &MxWinImage::FrameMouseMove);
    connect(m_fxiBackg, &FxControl::MouseUp, this, &MxWinImage::FrameMouseUp);
    connect(m_fxiBackg, &FxControl::DblClick, this, &MxWinImage::DblClick);
}

// ---- mode, file and size -------------------------------------------------------

void MxWinImage::setImageMode(int mode)
{
    // Each mode keeps the picture in a holder of its own, and the holder that is left is emptied.
    // After a change of mode the file must be set again; setting the same mode twice keeps the
    // picture.
    m_imageMode = mode;
    // A held step was started for the mode being left, so it must not tick on into the new one.
    StopHeld();
    if (mode == 1) {
        m_immImage->setFileName(QString());
        m_immViewer->setDib(QImage());
        m_immImage->hide();
        HideMagnifier();
        m_picActionMode->hide();
        m_surface->setScrollBars(m_scrollBars);
    } else {
        m_fxiBackg->setPicture(QImage());
        m_fileName.clear();
        m_immImage->show();
        // The picture control has scroll bars of its own, so the surface gives up its bars.
        // m_scrollBars keeps the code, which a return to image mode 1 applies again.
        m_surface->setScrollBars(0);
    }
    LayOutContent();
}

// In image mode 1 the frame picture receives only the image, not its name, so the name is kept
// apart in m_fileName.
QString MxWinImage::FileName() const
{
    return m_imageMode == 1 ? m_fileName : m_immImage->FileName();
}

void MxWinImage::setFileName(const QString& file)
{
    try {
        if (m_imageMode == 1) {
            // An empty name clears the picture without reading anything. m_fileName changes only
            // after the read has succeeded, so it never names a picture that failed to load.
            QImage picture = file.isEmpty() ? QImage() : platform::imaging::PictureCache::Shared().Read(file);
            m_fxiBackg->setPicture(picture);
            m_fileName = file;
        } else {
            m_immImage->setFileName(file);
        }
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Errore di caricamento del file: ") + platform::ShownPath(file)
                             + QStringLiteral(".\nErrore: ")
                             + QString::number(error.number()) + QStringLiteral(" (") + error.description()
                             + QStringLiteral(")."),
                         platform::MsgIcon::Exclamation);
        // A failed load empties both holders and the magnifier, not just those of the current
        // mode: no earlier picture stays on view and FileName answers with an empty name.
        m_immImage->setFileName(QString());
        m_immViewer->setDib(QImage());
        m_fxiBackg->setPicture(QImage());
        m_fileName.clear();
    }
    LayOutContent();
}

// Answers in pixels. The frame picture measures in twips and is converted: at 15 twips per pixel,
// 4800 twips give 320. The metafile test comes first because it overrides both modes.
int MxWinImage::ImageWidth() const
{
    if (platform::imaging::IsMetafile(FileName()))
        return kMetafileWidth;
    if (m_imageMode == 1)
        return int(platform::RoundHalfEven(double(m_fxiBackg->FXWidth()) / ScreenMetrics::TwipsPerPixelX()));
    return m_immImage->PictureWidth();
}

int MxWinImage::ImageHeight() const
{
    if (platform::imaging::IsMetafile(FileName()))
        return kMetafileHeight;
    if (m_imageMode == 1)
        return int(platform::RoundHalfEven(double(m_fxiBackg->FXHeight()) / ScreenMetrics::TwipsPerPixelY()));
    return m_immImage->PictureHeight();
}

void MxWinImage::setPlayMode(bool play)
{
    m_playMode = play;
    if (m_imageMode == 1) {
        // Buttons react only in play mode.
        m_pgsContainer->setEnabled(play);
        return;
    }
    // Undoes the disabling left by image mode 1 or by MoveSetUp. Since moving relies on a disabled
    // picture control, the action mode has to be set after the play mode, not before it.
    m_pgsContainer->setEnabled(true);
    m_immImage->setEnabled(true);
    if (!play) {
        SetPicturePointer(QCursor());
        SetFramePointer(QString());
    }
}

// The colour goes only to the holder of the current mode and is not remembered here, so it has to
// be set after the image mode.
void MxWinImage::setBackColor(qint32 color)
{
    if (m_imageMode == 1)
        m_pgsContainer->setBackColor(PlainColor(color));
    else
        m_immImage->setBackColor(PlainColor(color));
}

// In image mode 1 this answers with the bars really on view, which can differ from the code that
// was set; otherwise it returns that code unchanged.
int MxWinImage::ScrollBars() const
{
    return m_imageMode == 1 ? m_surface->VisibleBars() : m_scrollBars;
}

void MxWinImage::setScrollBars(int code)
{
    m_scrollBars = code;
    if (m_imageMode == 1) {
        m_surface->setScrollBars(code);
        LayOutContent();
    } else {
        // The picture control takes only a yes or no for its bars: code 3 turns them on, and other
        // codes turn them off.
        m_immImage->setScrollBars(code == 3);
    }
}

// Outside image mode 1 the surface has nothing to scroll, because the picture moves by offsets
// inside its own control; the answer is then 0.
int MxWinImage::HScroll() const
{
    return m_imageMode == 1 ? m_surface->HScroll() : 0;
}

int MxWinImage::VScroll() const
{
    return m_imageMode == 1 ? m_surface->VScroll() : 0;
}

// ---- layout ---------------------------------------------------------------------

void MxWinImage::LayOutContent()
{
    m_surface->setGeometry(rect());
    // The thickness is in twips and counts on both sides: a picture 3000 twips wide in a frame of
    // 45 needs a frame picture 3090 wide.
    const int t = FrameThickness();
    if (m_imageMode == 1) {
        // The frame picture holds the picture at its natural size inside the
        // frame; what exceeds the room scrolls.
        m_fxiBackg->Move(0, 0, m_fxiBackg->FXWidth() + 2 * t, m_fxiBackg->FXHeight() + 2 * t);
        m_surface->setContentSize(m_fxiBackg->Width(), m_fxiBackg->Height());
        m_surface->Layout();
        return;
    }
    // An empty content leaves the surface nothing to scroll; the frame picture then fills the
    // viewer and the picture control lies inside its border.
    m_surface->setContentSize(0, 0);
    m_surface->Layout();
    m_fxiBackg->Move(0, 0, Tw(width()), Tw(height()));
    const int inset = Px(t);
    // With a viewer 200 pixels wide and an inset of 3 the picture control gets 194. The lower
    // limit of 0 keeps the size from turning negative when the viewer is smaller than its frame.
    m_immImage->setGeometry(inset, inset, std::max(0, width() - 2 * inset), std::max(0, height() - 2 * inset));
    // The switch sits in the lower right corner inside the frame: at a width of 200 and an inset
    // of 3 its left edge is 200 - 3 - 20 = 177.
    m_picActionMode->move(std::max(0, width() - inset - kSwitchSize), std::max(0, height() - inset - kSwitchSize));
    m_picActionMode->raise();
    // This comes last because the centring needs the new size of the control. It also means that a
    // new layout drops the zoom and position the reader had reached and goes back to the initial
    // view.
    ApplyZoomFactor();
}

void MxWinImage::hideEvent(QHideEvent* event)
{
    // A hidden viewer holds no click: the held steps end here.
    m_pressed = false;
    StopHeld();
    HideMagnifier();
    WindowViewer::hideEvent(event);
}

// ---- zoom ------------------------------------------------------------------------

void MxWinImage::setZoomActive(bool active)
{
    // Fit is the opposite of an active zoom. AreaSelected follows the same rule when a click
    // returns the picture to its initial state.
    m_zoomActive = active;
    m_immImage->setFit(active ? 0 : 1);
    m_immImage->Refresh();
}

void MxWinImage::setZoomFactor(int percent)
{
    // A factor out of range is refused with a beep, and the previous one stays in force.
    if (percent < ZoomGeometry::kMinZoom || percent > ZoomGeometry::kMaxZoom) {
        platform::Prompts().Beep();
        return;
    }
    m_zoomFactor = percent;
    ApplyZoomFactor();
}

// Centres the picture: the offset is half of what the picture exceeds the view by, so 800 pixels
// in a view of 500 give 150, and 805 give 152.5, rounded to the even 152. The view is measured
// after the zoom is set, because the part of the picture in view depends on it. m_initialView
// keeps the result for AreaSelected.
void MxWinImage::ApplyZoomFactor()
{
    m_immImage->setZoom(m_zoomFactor);
    m_initialView.zoom = m_zoomFactor;
    m_initialView.xOffset =
        int(platform::RoundHalfEven((m_immImage->PictureWidth() - m_immImage->ViewWidth()) / 2.0));
    m_initialView.yOffset =
        int(platform::RoundHalfEven((m_immImage->PictureHeight() - m_immImage->ViewHeight()) / 2.0));
    m_immImage->setXOffset(m_initialView.xOffset);
    m_immImage->setYOffset(m_initialView.yOffset);
    m_immImage->Refresh();
}

void MxWinImage::setActionMode(int mode)
{
    // Outside play mode every request becomes mode 0, so a mode asked for too early is lost and
    // must be set again once play mode is on.
    if (!m_playMode)
        mode = 0;
    m_actionMode = mode;
    // Mode 0 leaves the picture alone, 1 zooms, 2 moves, and 3 offers both, with the corner switch
    // changing between them.
    switch (mode) {
    case 0:
        SetPicturePointer(QCursor());
        SetFramePointer(QString());
        m_immImage->setSelection(false);
        m_immImage->setEnabled(m_playMode);
        m_picActionMode->hide();
        break;
    case 1:
        m_picActionMode->hide();
        ZoomSetUp();
        break;
    case 2:
        m_picActionMode->hide();
        MoveSetUp();
        break;
    case 3:
        // Mode 3 begins with zooming. The switch shows what a press on it would change to, hence
        // the hand.
        m_switchGlasses = false;
        m_picActionMode->setPixmap(QPixmap::fromImage(ImageResources::Picture(QStringLiteral("IMG_Hand"))));
        m_picActionMode->raise();
        m_picActionMode->show();
        ZoomSetUp();
        break;
    default:
        break;
    }
}

// Prepares the picture control for the current zoom mode: 0 zooms to a drawn area, 1 by one step
// per click, 2 by steps while the button is held, and 3 shows the magnifier. Only mode 0 needs the
// selection.
void MxWinImage::ZoomSetUp()
{
    switch (m_zoomMode) {
    case 0:
        SetPicturePointer(ImageResources::ArrowAndGlasses());
        m_immImage->setSelection(true);
        break;
    case 1:
    case 2:
    case 3:
        SetPicturePointer(ImageResources::Cursor(QStringLiteral("CUR_Glasses")));
        m_immImage->setSelection(false);
        break;
    default:
        break;
    }
    // The magnifier holds the picture only in the mode that uses it; in the others it lets go of
    // the image.
    if (m_zoomMode == 3)
        m_immViewer->setDib(m_immImage->hDib());
    else
        m_immViewer->setDib(QImage());
    SetFramePointer(QString());
    // These two lines undo MoveSetUp, which disables the control and takes its bars away; without
    // them the switch could not come back to zooming.
    m_immImage->setEnabled(true);
    m_immImage->setScrollBars(m_scrollBars == 3);
}

void MxWinImage::MoveSetUp()
{
    SetFramePointer(QStringLiteral("CUR_Hand"));
    m_immImage->setSelection(false);
    // Disabled, the picture control lets the mouse through to the frame
    // picture behind it, which moves the picture.
    m_immImage->setEnabled(false);
    m_immImage->setScrollBars(false);
}

// m_switchGlasses tells which symbol the switch shows, not which mode runs: with the glasses on
// view the picture is being moved, with the hand it is being zoomed.
void MxWinImage::ToggleSwitch()
{
    if (m_switchGlasses) {
        m_switchGlasses = false;
        m_picActionMode->setPixmap(QPixmap::fromImage(ImageResources::Picture(QStringLiteral("IMG_Hand"))));
        ZoomSetUp();
    } else {
        m_switchGlasses = true;
        m_picActionMode->setPixmap(QPixmap::fromImage(ImageResources::Picture(QStringLiteral("IMG_Glasses"))));
        MoveSetUp();
    }
}

// Zooming and Moving are never both true. In action mode 3 the switch decides: while it shows the
// glasses, Moving is true and Zooming false. In image mode 1 both are false, so the mouse handlers
// only pass their events on.
bool MxWinImage::Zooming() const
{
    return m_imageMode == 0 && (m_actionMode == 1 || (m_actionMode == 3 && !m_switchGlasses));
}

bool MxWinImage::Moving() const
{
    return m_imageMode == 0 && (m_actionMode == 2 || (m_actionMode == 3 && m_switchGlasses));
}

bool MxWinImage::eventFilter(QObject* watched, QEvent* event)
{
    // The press is consumed here, so it changes the mode without also reaching the picture below
    // as a click.
    if (watched == m_picActionMode && event->type() == QEvent::MouseButtonPress) {
        ToggleSwitch();
        return true;
    }
    if ((watched == m_immImage || watched == m_fxiBackg)
        && (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::UngrabMouse)) {
        // The press is lost with the mouse: no release will come.
        if (m_pressed) {
            m_pressed = false;
            StopHeld();
            HideMagnifier();
        }
    }
    // The mouse can leave a shape without a last move event outside it, so leaving is watched here
    // as well. ShapeLeft ignores a shape that is not marked as hovered, which makes a second
    // report harmless.
    if (event->type() == QEvent::Leave) {
        for (int index : m_fxsButton.Indexes())
            if (watched == m_fxsButton.Item(index))
                ShapeLeft(index);
    }
    return WindowViewer::eventFilter(watched, event);
}

void MxWinImage::SetPicturePointer(const QCursor& cursor)
{
    // A default QCursor stands for no pointer of its own. The pixmap is tested too, so that a
    // cursor with a picture is not taken for the plain arrow.
    if (cursor.shape() == Qt::ArrowCursor && cursor.pixmap().isNull()) {
        m_immImage->setMousePointer(0);
        return;
    }
    m_immImage->setMouseIcon(cursor);
    m_immImage->setMousePointer(99);
}

void MxWinImage::SetFramePointer(const QString& key)
{
    // The frame's mouse moves ask for a pointer again and again; the stored key avoids fetching
    // the same picture each time. It stays right only as long as the pointer is changed through
    // this method.
    if (key == m_framePointer)
        return;
    m_framePointer = key;
    if (key.isEmpty()) {
        m_fxiBackg->setMousePointer(0);
        return;
    }
    m_fxiBackg->setMouseIcon(ImageResources::Picture(key));
    m_fxiBackg->setMousePointer(99);
}

// Acts on the press only while zooming, but emits MouseDown in every case, so listeners also learn
// of presses that changed the zoom.
void MxWinImage::PictureMouseDown(int button, int shift, double x, double y)
{
    if (Zooming()) {
        switch (m_zoomMode) {
        // A single click changes the zoom by 10: from 100, button 1 goes to 110 and button 2 to
        // 90.
        case 1:
            if (button == 1)
                ZoomAt(x, y, 10);
            else if (button == 2)
                ZoomAt(x, y, -10);
            break;
        case 2:
            if (button == 1 || button == 2) {
                // m_pressed must be set before StartHeld, which starts its timer only while a
                // press is on.
                m_pressed = true;
                const int step = button == 1 ? 2 : -2;
                // The step keeps the point of the press, so the zoom stays aimed there for as long
                // as the button is held: from 100 it goes to 102, 104, 106.
                StartHeld([this, x, y, step] { ZoomAt(x, y, step); });
            }
            break;
        case 3:
            m_pressed = true;
            SetPicturePointer(ImageView::MagnifierCursor());
            // Forgetting the last point makes PlaceMagnifier do its work even when the press falls
            // where the previous one did. It is placed before it is shown, so it does not appear
            // at its old position first.
            m_lastGlassPoint = QPointF(-1, -1);
            PlaceMagnifier(x, y);
            m_immViewer->show();
            m_immViewer->raise();
            break;
        default:
            break;
        }
    }
    emit MouseDown(button, shift, x, y);
}

void MxWinImage::PictureMouseMove(int button, int shift, double x, double y)
{
    // m_pressed also serves the held steps of zoom mode 2, so the zoom mode has to be tested as
    // well.
    if (m_pressed && m_zoomMode == 3 && Zooming())
        PlaceMagnifier(x, y);
    emit MouseMove(button, shift, x, y);
}

void MxWinImage::PictureMouseUp(int button, int shift, double x, double y)
{
    if (m_pressed) {
        m_pressed = false;
        StopHeld();
        if (m_zoomMode == 3 && m_immViewer->isVisible()) {
            HideMagnifier();
            SetPicturePointer(ImageResources::Cursor(QStringLiteral("CUR_Glasses")));
        }
    }
    emit MouseUp(button, shift, x, y);
}

void MxWinImage::AreaSelected(double x1, double y1, double x2, double y2)
{
    // A drawn area counts only in zoom mode 0; a selection reported in another mode is dropped
    // without a signal.
    if (!Zooming() || m_zoomMode != 0)
        return;
    ZoomGeometry::View view;
    if (ZoomGeometry::ZoomToArea(QPointF(x1, y1), QPointF(x2, y2), m_immImage->size(), view)) {
        // Fit has to go off for the zoom to count. m_zoomFactor and m_initialView are left as they
        // are, so that a later click can still find its way back to the initial view.
        m_immImage->setFit(0);
        m_immImage->setZoom(view.zoom);
        m_immImage->setXOffset(view.xOffset);
        m_immImage->setYOffset(view.yOffset);
    } else if (m_zoomActive) {
        // A click goes back to the initial zoom.
        m_immImage->setFit(0);
        m_immImage->setZoom(m_zoomFactor);
        m_immImage->setXOffset(m_initialView.xOffset);
        m_immImage->setYOffset(m_initialView.yOffset);
    } else {
        m_immImage->setFit(1);
    }
    m_immImage->Refresh();
    // The stage selects the window on a press.
    emit MouseDown(1, 0, 0, 0);
}

void MxWinImage::ZoomAt(double x, double y, int step)
{
    const int zoom = m_immImage->Zoom();
    // The limit is tested before anything changes, so a refused step leaves both zoom and position
    // as they were.
    if (!ZoomGeometry::CanStep(zoom, step)) {
        platform::Prompts().Beep();
        return;
    }
    m_immImage->setZoom(zoom + step);
    // The offsets are worked out after the new zoom is set, because they use the size of the view
    // at that zoom.
    m_immImage->setXOffset(ZoomGeometry::CentredOffset(x, m_immImage->ViewWidth(), m_immImage->PictureWidth()));
    m_immImage->setYOffset(ZoomGeometry::CentredOffset(y, m_immImage->ViewHeight(), m_immImage->PictureHeight()));
    m_immImage->Refresh();
}

// The height comes before the width in the arguments. Values out of range are brought to the
// nearest limit: a height of 10 and a width of 250 give a glass 200 wide and 20 high.
void MxWinImage::SetGlassesProp(int heightPixels, int widthPixels, int factor)
{
    m_glassPixels = QSize(std::clamp(widthPixels, 20, 200), std::clamp(heightPixels, 20, 200));
    m_glassFactor = std::clamp(factor, 10, 1000);
    m_immViewer->resize(m_glassPixels);
}

void MxWinImage::PlaceMagnifier(double x, double y)
{
    if (QPointF(x, y) == m_lastGlassPoint)
        return;
    // The key of a QImage changes with its contents, so a picture loaded meanwhile is noticed
    // here, while ordinary moves do not set the image again.
    if (m_immViewer->hDib().cacheKey() != m_immImage->hDib().cacheKey())
        m_immViewer->setDib(m_immImage->hDib());
    // Collects what the calculation needs, in mixed units: the control, the frame and the viewer
    // in twips, the picture and the glass in pixels. The resulting place comes back in twips and
    // is converted for the widget.
    ZoomGeometry::MagnifierInput in;
    in.point = QPointF(x, y);
    in.picture = QSize(m_immImage->PictureWidth(), m_immImage->PictureHeight());
    in.fit = m_immImage->Fit() != 0;
    in.zoom = m_immImage->Zoom();
    in.xOffset = m_immImage->XOffset();
    in.yOffset = m_immImage->YOffset();
    in.controlTwips = QSize(Tw(m_immImage->width()), Tw(m_immImage->height()));
    in.frameTwips = FrameThickness();
    in.viewerTwips = QSize(Tw(width()), Tw(height()));
    in.glassPixels = m_glassPixels;
    in.glassFactor = m_glassFactor;
    const ZoomGeometry::MagnifierPlace place = ZoomGeometry::PlaceMagnifier(in);
    m_immViewer->setGeometry(Px(place.topLeftTwips.x()), Px(place.topLeftTwips.y()), m_glassPixels.width(),
                             m_glassPixels.height());
    update();
    m_immViewer->setZoom(m_glassFactor);
    m_immViewer->setXOffset(place.xOffset);
    m_immViewer->setYOffset(place.yOffset);
    m_lastGlassPoint = QPointF(x, y);
    m_immViewer->Refresh();
}

void MxWinImage::HideMagnifier()
{
    m_immViewer->hide();
    // Without this reset the next press on the same point would look like no movement, and the
    // magnifier would not be placed anew.
    m_lastGlassPoint = QPointF(-1, -1);
}

// ---- moving ------------------------------------------------------------------------

void MxWinImage::FrameMouseDown(int button, int shift, double x, double y)
{
    if (Moving()) {
        if (m_moveMode == 0) {
            if (button == 1) {
                // The picture fits only if it exceeds the view in neither direction. A picture of
                // 400 by 900 in a view of 500 by 600 exceeds it by 300 in height, so it can be
                // dragged.
                const bool fits = m_immImage->PictureWidth() - m_immImage->ViewWidth() <= 0
                                  && m_immImage->PictureHeight() - m_immImage->ViewHeight() <= 0;
                if (fits) {
                    platform::Prompts().Beep();
                } else {
                    m_pressed = true;
                    // The point and the view at the press are kept, and the moves are measured
                    // from them rather than from the move before, so that rounding does not add up
                    // during a long drag.
                    m_pressTwips = QPointF(x, y);
                    m_pressView = {m_immImage->Zoom(), m_immImage->XOffset(), m_immImage->YOffset()};
                }
            }
        } else if (m_moveMode == 1) {
            m_pressed = true;
            // The point of the press fixes the direction for the whole hold; moving the mouse
            // meanwhile changes only the pointer.
            StartHeld([this, x, y] { MoveImage(x, y, m_moveStep, false); });
        }
    }
    emit MouseDown(button, shift, x, y);
}

void MxWinImage::FrameMouseMove(int button, int shift, double x, double y)
{
    if (Moving()) {
        if (m_moveMode == 0 && m_pressed) {
            const double tpp = ScreenMetrics::kTwipsPerPixel;
            // The difference is taken as press minus current point, so the picture follows the
            // mouse: at 15 twips per pixel, a drag from 600 to 450 asks for an offset 10 larger.
            m_immImage->setXOffset(ZoomGeometry::MovedOffset(m_pressView.xOffset, (m_pressTwips.x() - x) / tpp,
                                                             m_immImage->ViewWidth(), m_immImage->PictureWidth()));
            m_immImage->setYOffset(ZoomGeometry::MovedOffset(m_pressView.yOffset, (m_pressTwips.y() - y) / tpp,
                                                             m_immImage->ViewHeight(),
                                                             m_immImage->PictureHeight()));
            m_immImage->Refresh();
        } else if (m_moveMode == 1) {
            // In this move mode the pointer shows the direction before a press as well; the last
            // argument keeps the picture still.
            MoveImage(x, y, m_moveStep, true);
        }
    }
    emit MouseMove(button, shift, x, y);
}

void MxWinImage::FrameMouseUp(int button, int shift, double x, double y)
{
    m_pressed = false;
    StopHeld();
    emit MouseUp(button, shift, x, y);
}

void MxWinImage::MoveImage(double x, double y, int step, bool pointerOnly)
{
    // Zones by thirds of what is seen: the frame picture in zoom mode, the
    // visible area in buttons mode (the picture there may be far larger).
    const double w = m_imageMode == 1 ? Tw(width()) : m_fxiBackg->Width();
    const double h = m_imageMode == 1 ? Tw(height()) : m_fxiBackg->Height();
    const int vertical = ZoomGeometry::Zone(y, h);
    const int horizontal = ZoomGeometry::Zone(x, w);
    // The middle zone on both axes has no direction and so no arrow. Elsewhere the key is built
    // from the two zones, the vertical one first: 1 and 3 give CUR_Arrow13.
    if (pointerOnly) {
        if (vertical == 2 && horizontal == 2)
            SetFramePointer(QString());
        else
            SetFramePointer(QStringLiteral("CUR_Arrow%1%2").arg(vertical).arg(horizontal));
        return;
    }
    const int dx = ZoomGeometry::TowardZone(horizontal, step);
    const int dy = ZoomGeometry::TowardZone(vertical, step);
    if (m_imageMode == 1) {
        // An axis without a scroll range is left alone. Otherwise the step stops at the end: a
        // position of 95 plus 10 with a maximum of 100 becomes 100.
        if (dx != 0 && m_surface->HMax() > 0)
            m_surface->setHScroll(std::clamp(m_surface->HScroll() + dx, 0, m_surface->HMax()));
        if (dy != 0 && m_surface->VMax() > 0)
            m_surface->setVScroll(std::clamp(m_surface->VScroll() + dy, 0, m_surface->VMax()));
        return;
    }
    m_immImage->setXOffset(
        ZoomGeometry::MovedOffset(m_immImage->XOffset(), dx, m_immImage->ViewWidth(), m_immImage->PictureWidth()));
    m_immImage->setYOffset(
        ZoomGeometry::MovedOffset(m_immImage->YOffset(), dy, m_immImage->ViewHeight(), m_immImage->PictureHeight()));
    m_immImage->Refresh();
}

// ---- the held click ------------------------------------------------------------

void MxWinImage::StartHeld(std::function<void()> step)
{
    m_heldStep = std::move(step);
    // The modal dialog open at the press is remembered, so that a viewer inside such a dialog can
    // step too; HeldTick stops when a different one, or none, is active.
    m_heldTimer->setProperty("modal", QVariant::fromValue<QObject*>(QApplication::activeModalWidget()));
    m_heldStep();
    // The first step runs at once, without waiting for the timer. What it sets off may end the
    // press or hide the viewer, so both are tested again before the timer starts.
    if (m_pressed && isVisible())
        m_heldTimer->start();
}

bool MxWinImage::HeldStepping() const
{
    return m_heldTimer->isActive();
}

void MxWinImage::StopHeld()
{
    // Ends the stepping but leaves m_pressed alone; a caller for which the press itself is over
    // clears that too.
    m_heldTimer->stop();
    m_heldStep = nullptr;
}

void MxWinImage::HeldTick()
{
    // The press is over when the release came, when a popup or another
    // modal dialog took the mouse, or when the viewer went out of sight.
    const QObject* modal = m_heldTimer->property("modal").value<QObject*>();
    if (!m_pressed || !isVisible() || QApplication::activePopupWidget()
        || QApplication::activeModalWidget() != modal || !m_heldStep) {
        m_pressed = false;
        StopHeld();
        return;
    }
    m_heldStep();
}

// ---- buttons ----------------------------------------------------------------------

FxShape* MxWinImage::MakeShape(int)
{
    // The index is not needed, because ConnectShape looks it up whenever an event arrives. The
    // shape stays hidden until ShowButtons has given it a place.
    auto* shape = new FxShape(m_pgsContainer);
    shape->hide();
    ConnectShape(shape);
    return shape;
}

void MxWinImage::ConnectShape(FxShape* shape)
{
    shape->installEventFilter(this);
    shape->setDoubleClickIsPress(true);
    // The index is searched at each event and not captured, because MakeShape wires a shape before
    // the array holds it. A shape that is not found gives -1, which becomes position 0, and for
    // that ButtonAt returns no button.
    const auto indexOf = [this, shape] {
        for (int index : m_fxsButton.Indexes())
            if (m_fxsButton.Item(index) == shape)
                return index;
        return -1;
    };
    connect(shape, &FxControl::MouseDown, this, [this, indexOf](int, int, double, double) {
        ShapeMouseDown(indexOf());
    });
    connect(shape, &FxControl::MouseMove, this, [this, indexOf](int, int, double, double) {
        ShapeMouseMove(indexOf());
    });
    connect(shape, &FxControl::MouseUp, this, [this, indexOf](int, int, double, double) {
        ShapeMouseUp(indexOf());
    });
    // The effect has played: it is switched off again.
    connect(shape, &FxControl::Notify, shape, [shape] {
        if (!shape->PlayingEffect())
            shape->setFXEnabled(false);
    });
}

// Positions count from 1 and shape indexes from 0, so shape 0 belongs to position 1. Without a
// collection, or out of range, the answer is null; an entry in the collection may be null as well,
// so callers test the result.
std::shared_ptr<model::classMxButton> MxWinImage::ButtonAt(int position) const
{
    if (!m_buttons || position < 1 || position > int(m_buttons->size()))
        return nullptr;
    return (*m_buttons)[position - 1];
}

// Lays out every button when buttonNumber is -1, otherwise only those with that Id. In play mode
// some buttons stay hidden for ShowAllRemanentButtons, which has to follow to bring them into
// view.
void MxWinImage::ShowButtons(bool play, int buttonNumber)
{
    if (!m_buttons)
        return;
    QImage pointer;
    // The pointer picture is read once for all the shapes. If it cannot be read, the image is null
    // and the shapes keep the pointer they had.
    if (!m_buttonPointer.isEmpty())
        pointer = QImage(platform::HostPath(m_buttonPointer));
    const int count = int(m_buttons->size());
    bool effectBefore = false;
    for (int i = 1; i <= count; ++i) {
        const std::shared_ptr<model::classMxButton> button = (*m_buttons)[i - 1];
        if (!button || (buttonNumber != -1 && button->Id() != buttonNumber))
            continue;
        FxShape* shape = common::Utility::LoadControl(m_fxsButton, i - 1);
        if (!shape)
            continue;
        button->setViewer(shape);
        shape->Lock();
        if (m_buttonPointer.isEmpty()) {
            shape->setMousePointer(20);
        } else if (!pointer.isNull()) {
            shape->setMouseIcon(pointer);
            shape->setMousePointer(99);
        }
        button->setCountry(m_country.Current());
        shape->Move(button->Left(), button->top(), button->Width(), button->Height());
        button->DisplayButtonReleased();
        shape->setTag(QString::number(i));
        // Levels rise with the position, so where buttons overlap the later one has the higher
        // level: button 1 gets 1001, button 3 gets 1003.
        shape->setZLevel(i + 1000);
        shape->UnLock();
        const auto effect = std::as_const(*button).FxEffect();
        if (play && effect && effect->MEffect() != 0) {
            // It comes into view with its effect, in ShowAllRemanentButtons.
            shape->hide();
            shape->setMEffect(effect->MEffect());
            shape->setMDelay(effect->MDelay());
            shape->setMGrain(effect->MGrain());
            shape->setFXEnabled(true);
            // From the first button with an effect onwards, those after it wait too, so that the
            // order of appearance is kept. If the second of three has an effect, the first shows
            // at once and the other two stay hidden.
            effectBefore = true;
        } else if (play && effectBefore) {
            shape->setFXEnabled(false);
            shape->hide();
        } else {
            shape->setFXEnabled(false);
            shape->show();
        }
    }
    // Shapes left from a longer set are hidden and kept for later use: with five shapes and three
    // buttons, indexes 3 and 4 disappear.
    for (int index : m_fxsButton.Indexes())
        if (index >= count)
            m_fxsButton.Item(index)->hide();
    m_shapesInUse = count;
}

void MxWinImage::ShowAllRemanentButtons()
{
    // DoEvents lets each shape come into view before the next, but it can also run code that
    // destroys this viewer. The guarded pointer is tested before a member is touched again.
    QPointer<MxWinImage> self(this);
    for (int index = 0; index < m_shapesInUse; ++index) {
        QPointer<FxShape> shape = m_fxsButton.Item(index);
        // isHidden tells whether the shape itself was hidden, whereas isVisible would also be
        // false for a shown shape inside a hidden viewer.
        if (!shape || !shape->isHidden())
            continue;
        shape->setVisible(true);
        platform::DoEvents();
        if (!self)
            return;
    }
}

void MxWinImage::UnloadButtons()
{
    try {
        m_pgsContainer->setComposition(false);
        // The buttons are shared and may outlive this use of them, so they must let go of their
        // shapes first.
        if (m_buttons)
            for (const auto& button : *m_buttons)
                if (button)
                    button->setViewer(nullptr);
        // A new empty collection takes the place of the old one, which is not cleared, since
        // others may still hold it.
        m_buttons = std::make_shared<model::MxButtonCollection>();
        // The hovered indexes belonged to the old buttons and would otherwise suppress the enter
        // effect of new ones at the same index.
        m_hovered.clear();
    } catch (...) {
    }
}

void MxWinImage::UpdateBackg(bool on, bool redrawNow)
{
    m_pgsContainer->setComposition(on);
    if (redrawNow)
        m_pgsContainer->Redraw();
}

QImage MxWinImage::hDib() const
{
    // In image mode 1 the image comes from the container, the parent of the frame picture and the
    // shapes, and not from the frame picture alone.
    if (m_imageMode == 1) {
        // A hidden viewer is laid out for its size only when asked.
        if (testAttribute(Qt::WA_PendingResizeEvent))
            const_cast<MxWinImage*>(this)->LayOutContent();
        return m_pgsContainer->hDib();
    }
    return m_immImage->hDib();
}

void MxWinImage::ShapeMouseDown(int index)
{
    const auto button = ButtonAt(index + 1);
    FxShape* shape = m_fxsButton.Item(index);
    if (!button || !shape || !shape->MouseInside())
        return;
    button->setPlayingEffect(false);
    button->DisplayButtonPressed();
}

void MxWinImage::ShapeMouseMove(int index)
{
    const auto button = ButtonAt(index + 1);
    FxShape* shape = m_fxsButton.Item(index);
    if (!button || !shape || button->EffectOnMouseMove() == 0)
        return;
    // While a mouse button is held, Qt goes on sending moves to the pressed shape even outside its
    // bounds, so a move can also mean that the mouse has left.
    if (!shape->MouseInside()) {
        ShapeLeft(index);
        return;
    }
    // m_hovered lists the shapes the mouse is in, so the enter effect runs once for each visit and
    // not with each move.
    if (m_hovered.contains(index))
        return;
    m_hovered.append(index);
    button->DisplayEffectOnMouseEnter();
}

void MxWinImage::ShapeLeft(int index)
{
    if (m_hovered.removeAll(index) == 0)
        return;
    const auto button = ButtonAt(index + 1);
    if (!button)
        return;
    button->setPlayingEffect(false);
    // A button still held down keeps its pressed look when the mouse leaves it; ShapeMouseUp draws
    // it released later.
    if (!button->ButtonIsPressed())
        button->DisplayEffectOnMouseLeave();
}

void MxWinImage::ShapeMouseUp(int index)
{
    const auto button = ButtonAt(index + 1);
    QPointer<FxShape> shape = m_fxsButton.Item(index);
    if (!button || !shape)
        return;
    // The released look and the sound do not depend on where the mouse is let go; only the click
    // itself needs it to be inside the shape.
    button->DisplayButtonReleased();
    if (m_sound && !m_buttonSound.isEmpty() && DocumentFiles::MayOpen(m_buttonSound))
        m_sound->PlaySound(m_buttonSound, kButtonSoundChannel);
    // Drawing and playing may let events run in which the shape is destroyed, so the guarded
    // pointer is tested a second time.
    if (!shape || !shape->MouseInside())
        return;
    // Stores the position of the button and its place in the visible area, with the scrolling
    // taken off: shape 2 at 1500, 900, scrolled 300 to the right, gives 3|1200|900. Another
    // release before the timer fires replaces the tag and restarts the delay, so only the last
    // click is reported.
    m_tmrTimer->setProperty("Tag", QStringLiteral("%1|%2|%3")
                                       .arg(index + 1)
                                       .arg(shape->Left() - HScroll())
                                       .arg(shape->top() - VScroll()));
    m_tmrTimer->start();
}

void MxWinImage::ClickTimer()
{
    const QStringList parts = m_tmrTimer->property("Tag").toString().split(QLatin1Char('|'));
    if (parts.size() != 3)
        return;
    // The button is looked up again by its position, because the collection may have been replaced
    // during the delay; if nothing is there now, no click is reported.
    const auto button = ButtonAt(parts.at(0).toInt());
    if (!button)
        return;
    emit ButtonClick(button, qint16(parts.at(1).toInt()), qint16(parts.at(2).toInt()));
}

} // namespace runtime
