#pragma once

#include <QCursor>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <QtGlobal>

class QAction;
class QFrame;
class QLabel;
class QTimer;
class QToolBar;

namespace mx3d {
class MxPanel;
} // namespace mx3d

namespace platform::fx {
class FxPicture;
} // namespace platform::fx

namespace runtime {

class MxSound;

// The full-screen window in which a document plays: in the player, and in
// the authoring program's play mode. It takes the stage container of the
// stage form while play mode lasts, carries the program's one sound engine
// MxsSound, the idle countdown after which a navigation path plays again,
// the end screen with its own countdown to the end of play, and, in the
// authoring program, the navigator bar.
//
// Black, without border, on top of the screen, seeing every key first. The
// modeless windows of play mode (recorder, volume dialog, order summary) are
// its own windows, so they stay above it.
class frmPlayer : public QWidget
{
    Q_OBJECT

public:
    // The navigator bar's buttons by key, in order ("" a separator).
    static const QStringList& NavigatorKeys();

    frmPlayer();
    ~frmPlayer() override;

    // ---- the controls
    // The idle countdown: one tick a minute, TimerTag the minutes left.
    QTimer* tmrTimer;
    // The end screen's countdown to the end of play.
    QTimer* tmrQuit;
    QWidget* picEndForm;
    QLabel* picMadeWith;
    platform::fx::FxPicture* fxiEndFile;
    MxSound* MxsSound;
    // The navigator bar, made where the program may show it: the player,
    // which never does, has none (null), so that its start lays out no
    // captions, which would load the system's fonts.
    mx3d::MxPanel* mxpNavigator = nullptr;
    QToolBar* tlbNavigator = nullptr;
    QFrame* fmeLine = nullptr;
    QLabel* imgSep = nullptr;
    QLabel* imgWaitClick;

    // The idle countdown's tag: the minutes left, "" when none.
    const QString& TimerTag() const { return m_timerTag; }
    void setTimerTag(const QString& tag) { m_timerTag = tag; }
    // The length of one idle minute, milliseconds (tests shorten it).
    static int MinuteMilliseconds();
    static void SetMinuteMilliseconds(int milliseconds);

    void ShowEndScreen(const QString& picture, qint16& seconds);
    void SetDocumentPointer();
    // The screen's pointer while a navigation path waits for a click; off
    // (a timed wait, the path's end) is the default pointer.
    void setWaitClickPointer(bool on);

    // The stage container, centred at the document's resolution.
    void TakeStage();
    void GiveBackStage();
    // The built-in end picture.
    static QImage MadeWithPicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Load();
    void MakeNavigator();
    void FitNavigator();
    void Form_MouseDown();
    void Form_KeyDown(int key);
    void tlbNavigator_ButtonClick(const QString& key);
    void tmrTimer_Timer();
    void tmrQuit_Timer();
    // The key arrives here first; True when it was already seen on its way
    // up from a control of the window.
    bool SeenKey(QWidget* target, const QKeyEvent& key);
    // Centres the stage container in the window.
    void CenterStage();

    QString m_timerTag;
    // The stage form and its container while this window has it, and where
    // the container stood on the form.
    QPointer<QWidget> m_stageForm;
    QPointer<QWidget> m_container;
    QRect m_stagePlace;
    QCursor m_documentPointer;
    bool m_quitting = false;
    // The last key seen and the widget it last reached.
    const QEvent* m_seenKey = nullptr;
    quint64 m_seenStamp = 0;
    QPointer<QWidget> m_seenAt;
};

} // namespace runtime
