/*
 * Keeps the one full-screen window on which slides play, and turns its mouse presses and keys into
 * actions on the stage or on a running presentation. PlaySlide clears and places the stage, covers
 * the screen, hides the main window and starts the slide; HidePlayerForm stops the stage and hides
 * the window again. Input from the window's own events and from the stage's signals meets in
 * MouseDown and KeyDown, which reach a run only through the shared state in ShowProgram. Several
 * steps pump events, during which the window may be deleted, so those methods hold a QPointer and
 * stop once it is null.
 */
#include "show/frmPlayer.h"

#include "show/ShowProgram.h"
#include "show/frmMain.h"

#include "model/classPlyDocument.h"
#include "platform/backdrop/Backdrop.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/StopRequest.h"
#include "platform/ui/Events.h"
#include "runtime/MxSlide.h"
#include "runtime/MxSound.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace show {

namespace {

constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;

// The QPointer turns null by itself when the window is deleted, so after Unload the next
// Instance() call makes a new window and Loaded() returns null.
QPointer<frmPlayer>& Instance()
{
    static QPointer<frmPlayer> player;
    return player;
}

// Every button other than right and middle counts as 1, the side buttons included.
int ButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 1;
    }
}

void ShowMainWindow()
{
    if (frmMain* main = Program().MainWindow()) {
        main->show();
        main->activateWindow();
    }
}

} // namespace

frmPlayer::frmPlayer()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPlayer"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    MxsSound = new runtime::MxSound(this);
    MxsSound->setObjectName(QStringLiteral("MxsSound"));
    MxsSound->hide();
    MxsSlide = new runtime::MxSlide(this);
    MxsSlide->setObjectName(QStringLiteral("MxsSlide"));
    MxsSlide->setEnableDragObject(true);
    imgWaitClick = runtime::MxSlide::WaitClickPicture();
    m_still = new QLabel(this);
    m_still->setObjectName(QStringLiteral("lblStill"));
    // Presses pass through the still to what lies beneath it, so the mouse keeps working while it
    // is up.
    m_still->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_still->hide();
    // The stage's own key and mouse signals join the window's handlers here. Its button number is
    // passed on as it comes, without ButtonCode.
    connect(MxsSlide, &runtime::MxSlide::KeyDown, this, [this](int key, int) { KeyDown(key); });
    connect(MxsSlide, &runtime::MxSlide::MouseDown, this, [this](int button, int, double, double) { MouseDown(button); });
}

frmPlayer::~frmPlayer() = default;

frmPlayer& frmPlayer::Instance()
{
    if (!show::Instance())
        show::Instance() = new frmPlayer;
    return *show::Instance();
}

frmPlayer* frmPlayer::Loaded()
{
    return show::Instance();
}

void frmPlayer::Unload()
{
    delete show::Instance().data();
}

void frmPlayer::ShowOverScreen()
{
    // Full screen, as the document player's window: it covers the task bar
    // and keeps the keyboard.
    setGeometry(QRect(QPoint(0, 0), platform::ScreenMetrics::SizeInPixels()));
    showFullScreen();
    raise();
    activateWindow();
    setFocus();
}

void frmPlayer::HoldStill()
{
    // A second call keeps the first picture, since grabbing again would only photograph the still.
    // isHidden tells the label's own state even while the window itself is not shown.
    if (!m_still->isHidden())
        return;
    m_still->setPixmap(grab());
    m_still->setGeometry(rect());
    m_still->raise();
    m_still->show();
}

void frmPlayer::ReleaseStillOnShow()
{
    if (m_still->isHidden())
        return;
    // A backdrop already in view would send no further Show event, so the still goes at once;
    // otherwise eventFilter waits for that event.
    if (MxsSlide->pgsBack->isVisible())
        ReleaseStill();
    else
        MxsSlide->pgsBack->installEventFilter(this);
}

void frmPlayer::ReleaseStill()
{
    // Removing a filter that was never installed does nothing, so this serves both ways of
    // releasing.
    MxsSlide->pgsBack->removeEventFilter(this);
    m_still->hide();
    m_still->clear();
}

bool frmPlayer::eventFilter(QObject* watched, QEvent* event)
{
    // The backdrop coming into view is the next slide appearing: the still
    // goes before anything of it is painted.
    if (watched == MxsSlide->pgsBack && event->type() == QEvent::Show)
        ReleaseStill();
    return QWidget::eventFilter(watched, event);
}

void frmPlayer::PlaySlide(const std::shared_ptr<model::classPlyDocument>& slide, qint32 country, QSize size)
{
    using platform::ScreenMetrics;
    QPointer<frmPlayer> player = &Instance();
    player->MxsSlide->Clear(true);
    player->MxsSlide->setCountry(country);
    player->MxsSound->setCountry(country);
    player->MxsSlide->setMxSound(player->MxsSound);
    const QSize screen = ScreenMetrics::SizeInPixels();
    // The halving is done in whole pixels before scaling to twips. A 1280 x 720 slide on a 1920 x
    // 1080 screen gets its corner at 320, 180 pixels; a slide larger than the screen gets a
    // negative corner and overhangs both sides.
    player->MxsSlide->Move((screen.width() - size.width()) / 2 * kTpp, (screen.height() - size.height()) / 2 * kTpp,
                           size.width() * kTpp, size.height() * kTpp);
    player->ShowOverScreen();
    // The pump lets the player cover the screen before the main window hides. The window can be
    // unloaded meanwhile, hence the test that follows.
    platform::DoEvents();
    if (!player)
        return;
    if (frmMain* main = Program().MainWindow())
        main->hide();
    player->setFocus();
    player->MxsSound->Inizialize();
    player->MxsSlide->setFileFolder(slide->Path());
    player->MxsSlide->Show(slide, true, true, 1.0f);
}

void frmPlayer::HidePlayerForm()
{
    // Esc during a slide's effects reaches here from inside the stage's waits.
    if (m_hiding)
        return;
    // Stays set across both event pumps, so a further Esc or press delivered there returns at
    // once. If the window is deleted meanwhile, the flag goes with it.
    m_hiding = true;
    QPointer<frmPlayer> self(this);
    ReleaseStill();
    MxsSlide->UpdateBackg(false);
    MxsSlide->StopAll();
    platform::DoEvents();
    if (!self)
        return;
    MxsSound->StopSound(-1);
    platform::DoEvents();
    if (!self)
        return;
    // The main window comes up before the player hides, so the desktop is not bared in between.
    if (!Program().PresentationRunning)
        ShowMainWindow();
    hide();
    m_hiding = false;
}

void frmPlayer::MouseDown(int button)
{
    ShowProgram& program = Program();
    // A press while the stage is busy is spent on the stage and does not reach PlayerButton, so it
    // cannot also turn the slide.
    if (MxsSlide->Busy())
        MxsSlide->setButtonMouseClicked(true);
    else if (program.PresentationRunning)
        program.PlayerButton = qint16(button);
    else
        HidePlayerForm();
}

void frmPlayer::KeyDown(int keyCode)
{
    ShowProgram& program = Program();
    switch (keyCode) {
    case kKeyEscape: {
        // Every stop is signalled before events are pumped, so code that runs inside the pump or
        // resumes after it already finds the stop set.
        platform::StopRequest::Current()->Request();
        if (program.PresentationRunning)
            program.PresentationAbort = true;
        MxsSlide->setAbort(true);
        QPointer<frmPlayer> self(this);
        platform::DoEvents();
        if (self)
            HidePlayerForm();
        break;
    }
    case kKeySpace: platform::StopRequest::Current()->Request(); break;
    case kKeyLeft:
        // The same number as the right mouse button; the Right key below gives 1, as the left
        // button does. Outside a run both keys do nothing.
        if (program.PresentationRunning)
            program.PlayerButton = 2;
        break;
    case kKeyRight:
        if (program.PresentationRunning)
            program.PlayerButton = 1;
        break;
    default: break;
    }
}

// Translates Qt's keys to the codes KeyDown shares with the stage; other keys go on to the base
// class.
void frmPlayer::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: KeyDown(kKeyEscape); break;
    case Qt::Key_Space: KeyDown(kKeySpace); break;
    case Qt::Key_Left: KeyDown(kKeyLeft); break;
    case Qt::Key_Right: KeyDown(kKeyRight); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

void frmPlayer::mousePressEvent(QMouseEvent* event)
{
    MouseDown(ButtonCode(event->button()));
}

void frmPlayer::closeEvent(QCloseEvent* event)
{
    // The window stays loaded; closing it any other way is Esc.
    event->ignore();
    // A close that arrives while the window is hidden is refused without acting as Esc.
    if (isVisible())
        KeyDown(kKeyEscape);
}

} // namespace show
