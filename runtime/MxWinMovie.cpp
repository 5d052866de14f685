/*
 * Plays a video in a framed window and keeps the control bar, timer and background in step with
 * the player. The buttons, the slider and clicks on the picture lead to PlayMovie, PauseMovie,
 * StopMovie and SeekTo, which drive the FX control, while VideoNotify handles the arrival at the
 * end. Until setFileName has loaded a file, m_opaque stays true and paintEvent fills the window.
 * Loading and Refresh let events run, so a guarded pointer tells afterwards whether this object
 * still exists. Sizes are worked out in twips and turned into pixels for Qt geometry.
 */
#include "runtime/MxWinMovie.h"

#include "runtime/ViewerSound.h"

#include "common/Utility.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxVideo.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace runtime {

namespace {

using platform::ScreenMetrics;
using platform::fx::FxControl;
using platform::fx::FxVideo;

constexpr int kSliderMargin = 120;  // twips right of the slider
constexpr int kSliderMinimum = 600; // twips

int Px(int twips)
{
    return ScreenMetrics::TwipsToPixels(twips);
}

int Tw(int pixels)
{
    return ScreenMetrics::PixelsToTwips(pixels);
}

QToolButton* BarButton(QWidget* bar, const char* name, QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(bar->style()->standardIcon(icon));
    button->setAutoRaise(true);
    // Neither the buttons nor the slider take the keyboard focus, so a click on the bar leaves it
    // where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

MxWinMovie::MxWinMovie(QWidget* parent)
    : WindowViewer(parent)
    , m_fxvVideo(new FxVideo(this))
    , m_picControl(new QWidget(this))
    , m_tmrTimer(new QTimer(this))
{
    m_fxvVideo->setObjectName(QStringLiteral("fxvVideo"));
    m_fxvVideo->hide();
    m_picControl->setObjectName(QStringLiteral("picControl"));
    m_picControl->setAutoFillBackground(true);
    m_picControl->hide();
    m_cmbPlay = BarButton(m_picControl, "cmbPlay", QStyle::SP_MediaPlay);
    m_cmbPause = BarButton(m_picControl, "cmbPause", QStyle::SP_MediaPause);
    m_cmbStop = BarButton(m_picControl, "cmbStop", QStyle::SP_MediaStop);
    m_cmbPause->hide();
    m_sldControl = new QSlider(Qt::Horizontal, m_picControl);
    m_sldControl->setObjectName(QStringLiteral("sldControl"));
    m_sldControl->setRange(0, kSliderMaximum);
    m_sldControl->setFocusPolicy(Qt::NoFocus);
    // sliderMoved reports drags alone, so the filter is needed to catch a press.
    m_sldControl->installEventFilter(this);
    m_tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    m_tmrTimer->setInterval(kFirstInterval);

    connect(m_cmbPlay, &QToolButton::clicked, this, &MxWinMovie::PlayMovie);
    connect(m_cmbPause, &QToolButton::clicked, this, &MxWinMovie::PauseMovie);
    connect(m_cmbStop, &QToolButton::clicked, this, [this] { StopMovie(false); });
    connect(m_sldControl, &QSlider::sliderMoved, this, &MxWinMovie::SliderMoved);
    connect(m_tmrTimer, &QTimer::timeout, this, [this] {
        // Positions past 32767 are held at the slider's end, in line with the cap setFileName puts
        // on its maximum.
        m_sldControl->setValue(std::min(m_fxvVideo->Position(), kSliderMaximum));
    });
    connect(m_fxvVideo, &FxControl::Notify, this, &MxWinMovie::VideoNotify);
    connect(m_fxvVideo, &FxControl::MouseDown, this, &MxWinMovie::VideoMouseDown);
    connect(m_fxvVideo, &FxControl::MouseUp, this, [this](int button, int shift, double x, double y) {
        const int t = FrameThickness();
        emit MouseUp(button, shift, x + t, y + t);
    });
    connect(m_fxvVideo, &FxControl::DblClick, this, &MxWinMovie::DblClick);
    ForwardFrameMouse();
    setPlayMode(false);
    LayOutContent();
}

MxWinMovie::~MxWinMovie() = default;

void MxWinMovie::setOptToolBar(bool on)
{
    m_optToolBar = on;
    // Parks the bar beyond the right edge of the screen; LayOutContent brings it back if the bar
    // is on and otherwise gives its height to the video.
    m_picControl->move(Px(ScreenMetrics::Width()), 0);
    m_picControl->setVisible(on);
    LayOutContent();
}

void MxWinMovie::setPlayMode(bool play)
{
    m_playMode = play;
    // setEnabled makes the same combined test, so the two setters can be called in either order.
    m_fxvVideo->setEnabled(play && m_enabled);
}

void MxWinMovie::setOptLoop(bool on)
{
    m_fxvVideo->setLoop(on);
}

void MxWinMovie::setSpeed(int speed)
{
    const int s = std::clamp(speed, -100, 100);
    // Two scales meet at 1000: -100 gives 0, -50 gives 500 and 0 gives 1000. Above zero, 50 gives
    // 4499.5, rounded to the even 4500, plus 1000, so 5500; 100 gives 9999.
    m_fxvVideo->setSpeed(s > 0 ? int(platform::RoundHalfEven(s / 100.0 * 8999)) + 1000 : s * 10 + 1000);
}

void MxWinMovie::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_fxvVideo->setEnabled(m_playMode && enabled);
}

void MxWinMovie::setFileName(const QString& file)
{
    m_fileName = file;
    const QString extension = common::Utility::GetExtension(file).toLower();
    // The device is chosen before the file is named and opened: avi gets kind 0, fli and flc get
    // kind 2 with Animation, other extensions kind 2 with MPEGVideo. The extension is in lower
    // case by now, so AVI matches too.
    if (extension == QLatin1String("avi")) {
        m_fxvVideo->setDeviceKind(0);
    } else {
        m_fxvVideo->setDeviceKind(2);
        const bool animation = extension == QLatin1String("fli") || extension == QLatin1String("flc");
        m_fxvVideo->setDeviceType(animation ? QStringLiteral("Animation") : QStringLiteral("MPEGVideo"));
    }
    m_fxvVideo->setFileName(platform::HostPath(file));
    m_fxvVideo->Open();
    // The length waits for the load, handling events meanwhile: a node change
    // among them may close the file or this window.
    QPointer<MxWinMovie> self(this);
    const int length = m_fxvVideo->Length();
    if (!self)
        return;
    // No length together with a closed control or another file name means that events during the
    // wait moved on to something else, so this load's outcome is dropped without a warning.
    if (length == 0 && (m_fxvVideo->Closed() || m_fileName != file))
        return;
    if (length != 0) {
        // A length of 500 gives a maximum of 500, one of 40000 gives 32767.
        m_sldControl->setMaximum(std::min(length, kSliderMaximum));
        // The video is shown just on the way out of the opaque state; if one was already up, its
        // visibility is left alone.
        if (m_opaque) {
            m_fxvVideo->show();
            SetOpaque(false);
        }
        return;
    }
    if (!m_fxvVideo->ErrorDetail().isEmpty())
        common::Utility::ReportError(QStringLiteral("MxWinMovie.FileName: ") + m_fxvVideo->ErrorText() + QStringLiteral(" [")
                                         + m_fxvVideo->ErrorDetail() + QLatin1Char(']'),
                                     true);
    platform::MsgBox(QStringLiteral("Errore nel caricamento del video: ") + platform::ShownPath(file)
                         + QStringLiteral(".\n")
                         + m_fxvVideo->ErrorText(),
                     platform::MsgIcon::Exclamation);
    m_fxvVideo->hide();
    SetOpaque(true);
}

void MxWinMovie::SetOpaque(bool opaque)
{
    m_opaque = opaque;
    update();
}

void MxWinMovie::SetOriginalSize()
{
    // The natural size is read under size mode 1, and mode 0 is put back right after. A width of
    // 320 pixels at 15 twips each gives 4800.
    m_fxvVideo->setSizeMode(1);
    m_movieWidth = int(platform::RoundHalfEven(double(m_fxvVideo->NaturalWidth()) * ScreenMetrics::TwipsPerPixelX()));
    m_movieHeight = int(platform::RoundHalfEven(double(m_fxvVideo->NaturalHeight()) * ScreenMetrics::TwipsPerPixelY()));
    m_fxvVideo->setSizeMode(0);
}

void MxWinMovie::Refresh()
{
    if (m_fxvVideo->DeviceKind() != 2)
        return;
    QPointer<MxWinMovie> self(this);
    platform::DoEvents();
    if (self)
        m_fxvVideo->Refresh();
}

void MxWinMovie::setControlVisible(bool visible)
{
    m_controlVisible = visible;
    // The file is closed here, and nothing in this method opens it again when the control is
    // shown.
    if (!visible)
        StopMovie(true);
    QWidget::setVisible(visible);
    // A video shows only where a file loaded.
    m_fxvVideo->setVisible(visible && !m_opaque);
}

bool MxWinMovie::Playing() const
{
    return m_fxvVideo->Mode() == QLatin1String("playing");
}

void MxWinMovie::ShowPlayButton(bool play)
{
    m_cmbPlay->setVisible(play);
    m_cmbPause->setVisible(!play);
}

void MxWinMovie::PlayMovie()
{
    // The sound gives way to a movie only in play mode, with the stop option on and a sound viewer
    // set; VideoNotify lets it go on at the end under the same test.
    if (m_playMode && m_stopSound && m_sound)
        m_sound->PauseDirectSound(true);
    ShowPlayButton(false);
    const int length = m_fxvVideo->Length();
    // A movie resting on its last position has nothing left to play, so it goes back first. The
    // length test keeps out a video without a length, whose position could also be 0.
    if (length > 0 && m_fxvVideo->Position() == length) {
        m_fxvVideo->Rewind();
        m_sldControl->setValue(1);
    }
    m_fxvVideo->Play();
    // Without the bar there is no visible slider to move.
    if (m_optToolBar)
        m_tmrTimer->start();
}

void MxWinMovie::PauseMovie()
{
    ShowPlayButton(true);
    m_fxvVideo->Pause();
    m_tmrTimer->stop();
}

void MxWinMovie::StopMovie(bool close)
{
    ShowPlayButton(true);
    m_fxvVideo->Stop();
    // Rewinding comes after the stop and before a possible Close, while the file is still open.
    m_fxvVideo->Rewind();
    m_tmrTimer->stop();
    m_sldControl->setValue(0);
    if (close)
        m_fxvVideo->Close();
}

void MxWinMovie::VideoNotify()
{
    const int length = m_fxvVideo->Length();
    // A notification counts as the end just when the position equals a positive length; others are
    // ignored.
    if (length <= 0 || m_fxvVideo->Position() != length)
        return;
    ShowPlayButton(true);
    m_sldControl->setValue(std::min(length, kSliderMaximum));
    m_tmrTimer->stop();
    // Nothing sets the first interval again, so the shorter one also holds for files loaded later.
    m_tmrTimer->setInterval(kLaterInterval);
    if (m_playMode && m_stopSound && m_sound)
        m_sound->PauseDirectSound(false);
}

void MxWinMovie::VideoMouseDown(int button, int shift, double x, double y)
{
    QPointer<MxWinMovie> self(this);
    // Button 1 switches between play and pause, and starts over when the movie is at its end;
    // button 2 restarts from the beginning in whatever state it is.
    if (button == 1) {
        if (!Playing()) {
            const int length = m_fxvVideo->Length();
            if (length > 0 && m_fxvVideo->Position() == length)
                StopMovie(false);
            PlayMovie();
        } else {
            PauseMovie();
        }
    } else if (button == 2) {
        StopMovie(false);
        PlayMovie();
    }
    // The calls above may lead to this object's deletion, and then neither its members nor its
    // signal may be touched.
    if (!self)
        return;
    const int t = FrameThickness();
    emit MouseDown(button, shift, x + t, y + t);
}

// Pauses before it seeks, which also stops the timer, so that the timer cannot pull the handle
// away from the chosen position. A press while the movie is not playing does nothing here.
void MxWinMovie::SliderPressed()
{
    if (!Playing())
        return;
    PauseMovie();
    SeekTo(m_sldControl->value());
}

void MxWinMovie::SliderMoved(int value)
{
    // In modes other than stopped, dragging moves the handle without seeking.
    if (m_fxvVideo->Mode() == QLatin1String("stopped"))
        SeekTo(value);
}

void MxWinMovie::SeekTo(int frame)
{
    m_fxvVideo->setPosition(frame);
    m_fxvVideo->Seek();
}

bool MxWinMovie::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the slider handles the press, so a direct call would read the old
    // value; the queued call runs once the press has been processed.
    if (watched == m_sldControl && event->type() == QEvent::MouseButtonPress) {
        // Acts on the value the press gives the slider.
        QMetaObject::invokeMethod(this, &MxWinMovie::SliderPressed, Qt::QueuedConnection);
    }
    return WindowViewer::eventFilter(watched, event);
}

void MxWinMovie::LayOutContent()
{
    m_fxiBackg->setGeometry(rect());
    const int t = FrameThickness();
    const int width = Tw(this->width());
    const int height = Tw(this->height());
    const int videoWidth = std::max(0, width - 2 * t);
    // A height of 3000 with a thickness of 60 leaves 2880 for the video, or 2520 when the bar
    // takes its 360.
    const int videoHeight = std::max(0, height - 2 * t - (m_optToolBar ? kBarHeight : 0));
    m_fxvVideo->Move(t, t, videoWidth, videoHeight);
    if (m_optToolBar) {
        m_picControl->setGeometry(Px(t), Px(t + videoHeight), Px(videoWidth), Px(kBarHeight));
        LayOutBar();
    }
    // A file's video shows its first frame again in the new size.
    if (m_fxvVideo->DeviceKind() == 0 && !Playing())
        m_fxvVideo->Rewind();
}

void MxWinMovie::LayOutBar()
{
    const int side = Px(kBarHeight);
    m_cmbPlay->setGeometry(0, 0, side, side);
    m_cmbPause->setGeometry(0, 0, side, side);
    m_cmbStop->setGeometry(side, 0, side, side);
    const int left = 2 * side + 4;
    // At 15 twips a pixel the buttons are 24 pixels wide and left is 52, or 780 twips. A bar of
    // 3000 twips then gives 3000 - 780 - 120 = 2100; one of 1200 would give 300 and gets the
    // minimum of 600, running past the bar's edge.
    const int sliderWidth = std::max(Tw(m_picControl->width()) - Tw(left) - kSliderMargin, kSliderMinimum);
    m_sldControl->setGeometry(left, 0, Px(sliderWidth), side);
}

void MxWinMovie::paintEvent(QPaintEvent*)
{
    if (!m_opaque)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
}

} // namespace runtime
