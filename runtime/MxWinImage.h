#pragma once

#include "runtime/WindowViewer.h"
#include "runtime/ZoomGeometry.h"

#include "common/classCountry.h"
#include "model/classMxWindow.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/ControlArray.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QTimer;

namespace model {
class classMxButton;
} // namespace model

namespace platform::backdrop {
class Backdrop;
} // namespace platform::backdrop

namespace platform::imaging {
class ImageView;
class ScrollSurface;
} // namespace platform::imaging

namespace runtime {

class ViewerSound;

// The viewer of an image window, in one of two modes (ImageMode):
// - zoom mode (0): the picture in the picture control immImage, inset in the
//   frame picture; the reader zooms by area, by click, by held click or with
//   the magnifier immViewer, and moves the shown part by hand or
//   automatically, as ActionMode, ZoomMode and MoveMode allow;
// - buttons mode (1): the picture in the frame picture on the composing
//   backdrop pgsContainer, which scrolls under the bars of the surface; the
//   window's buttons stand on it as FX shapes, and a click on one reaches the
//   program as ButtonClick from a 50 ms timer after the release.
//
// Mouse events carry twips of the surface plus the scroll values when they
// come from the viewer's surface, picture pixels when they come from the
// picture control or the magnifier, and the frame picture's own twips when
// they come from it. Held clicks (the automatic zoom and move) step at a
// fixed pace and end on the release, when the window loses the mouse (it is
// deactivated, or a popup or a modal dialog takes the mouse), when the
// viewer hides, or with the viewer.
class MxWinImage : public WindowViewer
{
    Q_OBJECT
    // The zoom dialog changes the initial zoom of the viewer it is given.
    Q_PROPERTY(bool ZoomActive READ ZoomActive WRITE setZoomActive)
    Q_PROPERTY(int ZoomFactor READ ZoomFactor WRITE setZoomFactor)

public:
    // Pace of the held-click zoom and of the automatic move.
    static constexpr int kHeldStepMs = 50;
    // Delay between the release on a button and its ButtonClick.
    static constexpr int kClickDelayMs = 50;
    // The button click's wave channel.
    static constexpr int kButtonSoundChannel = 21;

    explicit MxWinImage(QWidget* parent = nullptr);
    ~MxWinImage() override;

    // ---- what the display procedure sets
    void setCountry(int code) { m_country.setCurrent(code); }
    int Country() const { return m_country.Current(); }
    void setImSound(ViewerSound* sound) { m_sound = sound; }
    void setButtons(const model::MxButtons& buttons) { m_buttons = buttons; }
    const model::MxButtons& Buttons() const { return m_buttons; }
    // Sound file played on every button release; "" plays nothing.
    void setButtonSound(const QString& file) { m_buttonSound = file; }
    // Cursor file for the buttons; "" the standard pointer for buttons.
    void setButtonPointer(const QString& file) { m_buttonPointer = file; }

    // 0 zoom mode, 1 buttons mode.
    int ImageMode() const { return m_imageMode; }
    void setImageMode(int mode);
    // The picture file (suite path) of the mode's picture control. A file
    // that cannot be read is reported in a warning box and leaves both
    // picture controls empty, so that FileName reads "".
    QString FileName() const;
    void setFileName(const QString& file);
    // The picture's size in pixels (300 x 250 for a metafile).
    int ImageWidth() const;
    int ImageHeight() const;

    void setPlayMode(bool play);
    bool PlayMode() const { return m_playMode; }
    void setBackColor(qint32 color);
    // 0 none, 1 horizontal, 2 vertical, 3 both. Read back, buttons mode tells
    // which bars show; zoom mode gives the code.
    int ScrollBars() const;
    void setScrollBars(int code);
    // The bars' values in buttons mode (twips), 0 in zoom mode.
    int HScroll() const;
    int VScroll() const;

    // ---- zoom mode
    bool ZoomActive() const { return m_zoomActive; }
    void setZoomActive(bool active);
    // Percent, 1 to 1000; another value only beeps.
    int ZoomFactor() const { return m_zoomFactor; }
    void setZoomFactor(int percent);
    // 0 area selection, 1 manual click, 2 held click, 3 magnifier.
    int ZoomMode() const { return m_zoomMode; }
    void setZoomMode(qint32 mode) { m_zoomMode = mode; }
    // 0 manual, 1 automatic.
    int MoveMode() const { return m_moveMode; }
    void setMoveMode(qint32 mode) { m_moveMode = mode; }
    // 0 none, 1 zoom, 2 move, 3 both with the corner switch; 0 outside play
    // mode whatever is asked.
    int ActionMode() const { return m_actionMode; }
    void setActionMode(int mode);
    int MoveStep() const { return m_moveStep; }
    void setMoveStep(int step) { m_moveStep = step; }
    // The magnifier's size in pixels, 20 to 200, and its magnification in
    // percent, 10 to 1000; values outside are brought inside.
    void SetGlassesProp(int heightPixels, int widthPixels, int factor);
    // One move step towards the border zone of (x, y), twips of the frame
    // picture; with pointerOnly, only the pointer of that zone.
    void MoveImage(double x, double y, int step, bool pointerOnly);

    // ---- buttons mode
    // Draws the buttons (every one for -1, else those with that Id) on their
    // shapes; play hides those with an effect until it plays.
    void ShowButtons(bool play, int buttonNumber = -1);
    void ShowAllRemanentButtons();
    // Lets go of the buttons; errors are ignored.
    void UnloadButtons();
    // The backdrop's composition on or off; redrawNow redraws it.
    void UpdateBackg(bool on, bool redrawNow = false);
    // The composed picture with its buttons (buttons mode) or the plain
    // picture (zoom mode); works on a hidden viewer.
    QImage hDib() const;

    // ---- parts, as the viewer's form names them
    platform::imaging::ImageView* immImage() const { return m_immImage; }
    platform::imaging::ImageView* immViewer() const { return m_immViewer; }
    platform::imaging::ScrollSurface* Surface() const { return m_surface; }
    platform::backdrop::Backdrop* pgsContainer() const { return m_pgsContainer; }
    platform::fx::FxPicture* fxiBackg() const { return m_fxiBackg; }
    QLabel* picActionMode() const { return m_picActionMode; }
    platform::fx::FxShape* fxsButton(int index) const { return m_fxsButton.Item(index); }
    int ButtonShapesInUse() const { return m_shapesInUse; }
    // Whether the corner switch shows the hand (moving) rather than the glass.
    bool SwitchShowsGlasses() const { return m_switchGlasses; }
    // Whether the mouse is held down on the picture, and whether a held
    // click is stepping.
    bool Pressed() const { return m_pressed; }
    bool HeldStepping() const;

signals:
    void MouseMove(int button, int shift, double x, double y);
    // A click on a button: the button and the top-left corner of its shape
    // in twips of the visible area.
    void ButtonClick(std::shared_ptr<model::classMxButton> button, qint16 x, qint16 y);

protected:
    void LayOutContent() override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectPictureControl();
    void ConnectFrame();
    void ConnectShape(platform::fx::FxShape* shape);
    platform::fx::FxShape* MakeShape(int index);

    // Zoom and move set-ups of ActionMode.
    void ZoomSetUp();
    void MoveSetUp();
    bool Zooming() const;
    bool Moving() const;
    void ToggleSwitch();

    void PictureMouseDown(int button, int shift, double x, double y);
    void PictureMouseMove(int button, int shift, double x, double y);
    void PictureMouseUp(int button, int shift, double x, double y);
    void AreaSelected(double x1, double y1, double x2, double y2);
    void FrameMouseDown(int button, int shift, double x, double y);
    void FrameMouseMove(int button, int shift, double x, double y);
    void FrameMouseUp(int button, int shift, double x, double y);
    // Zooms by step percent points at a point of the picture.
    void ZoomAt(double x, double y, int step);
    void PlaceMagnifier(double x, double y);
    void HideMagnifier();
    void ApplyZoomFactor();
    void SetPicturePointer(const QCursor& cursor);
    void SetFramePointer(const QString& key);

    // The held click: a step now and then every kHeldStepMs while pressed.
    void StartHeld(std::function<void()> step);
    void StopHeld();
    void HeldTick();

    void ShapeMouseDown(int index);
    void ShapeMouseMove(int index);
    void ShapeMouseUp(int index);
    void ShapeLeft(int index);
    void ClickTimer();
    std::shared_ptr<model::classMxButton> ButtonAt(int position) const;

    platform::imaging::ScrollSurface* m_surface;
    platform::backdrop::Backdrop* m_pgsContainer;
    platform::imaging::ImageView* m_immImage;
    platform::imaging::ImageView* m_immViewer;
    QLabel* m_picActionMode;
    QTimer* m_tmrTimer;
    QTimer* m_heldTimer;
    platform::ControlArray<platform::fx::FxShape> m_fxsButton;

    common::classCountry m_country;
    ViewerSound* m_sound = nullptr;
    model::MxButtons m_buttons;
    QString m_buttonSound;
    QString m_buttonPointer;
    QString m_fileName; // buttons mode's picture file

    int m_imageMode = 0;
    bool m_playMode = false;
    int m_actionMode = 0;
    int m_zoomMode = 0;
    int m_moveMode = 0;
    int m_moveStep = 1;
    bool m_zoomActive = false;
    int m_zoomFactor = 100;
    int m_scrollBars = 0;
    bool m_switchGlasses = false;
    QSize m_glassPixels{60, 50};
    int m_glassFactor = 200;

    bool m_pressed = false;
    QPointF m_pressTwips;
    ZoomGeometry::View m_pressView;
    ZoomGeometry::View m_initialView;
    QPointF m_lastGlassPoint{-1, -1};
    QString m_framePointer;
    std::function<void()> m_heldStep;
    int m_shapesInUse = 0;
    // Shapes the pointer is over with a mouse-over effect running.
    QList<int> m_hovered;
};

} // namespace runtime
