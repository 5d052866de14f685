#pragma once

#include "runtime/WindowViewer.h"

#include <QString>

class QSlider;
class QTimer;
class QToolButton;

namespace platform::fx {
class FxVideo;
} // namespace platform::fx

namespace runtime {

class ViewerSound;

// The viewer of a movie window: a video or animation played by the FX video
// fxvVideo, inset in the frame picture, with an optional control bar
// picControl (play or pause, stop, and the position slider sldControl). While
// a movie with the bar plays, tmrTimer moves the slider: every 400 ms until
// the movie first reaches its end, every 300 ms after.
class MxWinMovie : public WindowViewer
{
    Q_OBJECT

public:
    static constexpr int kFirstInterval = 400;
    static constexpr int kLaterInterval = 300;
    static constexpr int kSliderMaximum = 32767;
    // Height of the control bar, twips.
    static constexpr int kBarHeight = 360;

    explicit MxWinMovie(QWidget* parent = nullptr);
    ~MxWinMovie() override;

    void setImSound(ViewerSound* sound) { m_sound = sound; }
    bool StopSound() const { return m_stopSound; }
    void setStopSound(bool on) { m_stopSound = on; }
    bool OptToolBar() const { return m_optToolBar; }
    void setOptToolBar(bool on);
    bool PlayMode() const { return m_playMode; }
    void setPlayMode(bool play);
    void setOptLoop(bool on);
    // -100 to 100: 0 is normal speed.
    void setSpeed(int speed);
    // The video reacts to the mouse with this value in play mode, never
    // outside it.
    void setEnabled(bool enabled);

    // The file (suite path). A file that does not load is reported in a
    // warning box and leaves the viewer without video, its background
    // opaque.
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& file);
    // Natural size in twips, from SetOriginalSize.
    int MovieWidth() const { return m_movieWidth; }
    int MovieHeight() const { return m_movieHeight; }
    void SetOriginalSize();
    // For a media device, lets events run once and redraws the video.
    void Refresh();
    // The control's own Visible: hiding it also stops the movie and closes
    // the file. (Hiding the viewer alone keeps the movie loaded.)
    bool ControlVisible() const { return m_controlVisible; }
    void setControlVisible(bool visible);

    void PlayMovie();
    void PauseMovie();
    void StopMovie(bool close);
    bool Playing() const;

    // Background of the control: 0 transparent (a video shows), 1 opaque.
    int BackStyle() const { return m_opaque ? 1 : 0; }

    platform::fx::FxVideo* fxvVideo() const { return m_fxvVideo; }
    QWidget* picControl() const { return m_picControl; }
    QSlider* sldControl() const { return m_sldControl; }
    QToolButton* cmbPlay() const { return m_cmbPlay; }
    QToolButton* cmbPause() const { return m_cmbPause; }
    QToolButton* cmbStop() const { return m_cmbStop; }
    QTimer* tmrTimer() const { return m_tmrTimer; }

protected:
    void LayOutContent() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPlayButton(bool play);
    void VideoNotify();
    void VideoMouseDown(int button, int shift, double x, double y);
    void SliderPressed();
    void SliderMoved(int value);
    void SeekTo(int frame);
    void LayOutBar();
    void SetOpaque(bool opaque);

    platform::fx::FxVideo* m_fxvVideo;
    QWidget* m_picControl;
    QToolButton* m_cmbPlay;
    QToolButton* m_cmbPause;
    QToolButton* m_cmbStop;
    QSlider* m_sldControl;
    QTimer* m_tmrTimer;

    ViewerSound* m_sound = nullptr;
    QString m_fileName;
    bool m_stopSound = false;
    bool m_optToolBar = false;
    bool m_playMode = false;
    bool m_enabled = true;
    bool m_opaque = true;
    bool m_controlVisible = true;
    int m_movieWidth = 0;
    int m_movieHeight = 0;
};

} // namespace runtime
