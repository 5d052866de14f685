#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>
#include <memory>

class QLabel;

namespace model {
class classPlyDocument;
} // namespace model

namespace runtime {
class MxSlide;
class MxSound;
} // namespace runtime

namespace show {

// The full-screen, borderless, black player window, covering the task bar,
// on which presentations run and a slide is tried out ("&Prova
// diapositiva"). It is made at first use and stays loaded; HidePlayerForm
// hides it again. The main window hides while it shows.
//
// Mouse: a press while the stage still shows a slide ends an object's click
// wait; otherwise, during a run, it answers the run's click wait (the right
// button goes back); otherwise it ends the trial. Keys: Esc stops movements,
// the run and the stage and hides the window; Space stops the movement
// playing; Left and Right go back and on during a run's click wait.
// Closing the window by any other means ends a run as Esc does.
class frmPlayer : public QWidget
{
    Q_OBJECT

public:
    frmPlayer();
    ~frmPlayer() override;

    runtime::MxSound* MxsSound;
    runtime::MxSlide* MxsSlide;
    // The pointer during a run's click wait.
    QImage imgWaitClick;

    // The window, made when first asked for.
    static frmPlayer& Instance();
    // The window while it is loaded, else null.
    static frmPlayer* Loaded();
    static void Unload();

    // Tries a slide out: the stage cleared, centred on the screen at the
    // size given (pixels), shown with effects and sounds in the language.
    static void PlaySlide(const std::shared_ptr<model::classPlyDocument>& slide, qint32 country, QSize size);

    // Covers the whole screen and takes the focus.
    void ShowOverScreen();
    // Keeps what the window shows now on the screen as a still picture,
    // above the stage, until ReleaseStill, or until the stage's backdrop
    // comes into view once ReleaseStillOnShow was called: a slide that takes
    // another's place on the cleared player is built behind it.
    void HoldStill();
    void ReleaseStillOnShow();
    void ReleaseStill();
    // Stops the stage and every sound, brings the main window back unless a
    // run is in progress, and hides the window.
    void HidePlayerForm();

    // What the window's mouse and keys do (also reached from the stage).
    void MouseDown(int button);
    void KeyDown(int keyCode);

signals:
    // A run's slide is on the stage, its objects and their effects played.
    void SlideShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_hiding = false;
    QLabel* m_still;
};

} // namespace show
