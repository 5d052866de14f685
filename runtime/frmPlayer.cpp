/*
 * Runs the full-screen window of play mode: TakeStage borrows the stage container from the stage
 * form and centres it, and GiveBackStage puts it back in its old place and hides the window. Key
 * presses come in through an application-wide event filter, mouse presses and navigator clicks
 * through their own handlers; from there they go to the stage, the path player or the navigator.
 * Two timers drive the rest: one counts idle minutes down in a text tag and then replays the path,
 * the other ends play after the end screen. Children die with their parent, so the container has
 * to leave before the window is destroyed.
 */
#include "runtime/frmPlayer.h"

#include "runtime/GlobalPlayer.h"
#include "runtime/MxSlide.h"
#include "runtime/MxSound.h"
#include "runtime/Navigator.h"
#include "runtime/NodeStart.h"
#include "runtime/PathPlayer.h"
#include "runtime/PointerFile.h"
#include "runtime/RuntimeServices.h"
#include "runtime/ToolBarPictures.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/PlayerMode.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classAppEnvirom.h"
#include "common/classPrinter.h"
#include "controls/MxPanel.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/StopRequest.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxPicture.h"
#include "platform/ui/BgrColor.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QGuiApplication>
#include <QTimer>
#include <QToolBar>

namespace runtime {

namespace {

using platform::ScreenMetrics;

// Character codes for PlayKeys. Qt::Key_Escape is a different, much larger number, so eventFilter
// translates the key instead of passing Qt's value on.
constexpr int kEscape = 27;
constexpr int kSpace = 32;
const QString kQuitTag = QStringLiteral("QuitProgram");
// The built-in picture of the end screen.
constexpr QSize kMadeWithSize(240, 72);
// The constructor copies this into tmrTimer's interval, so a change reaches windows made
// afterwards and leaves an existing countdown as it is.
int g_minuteMs = 60000;

bool PlayMode()
{
    return common::App().PlayMode();
}

bool LinkInAction()
{
    const frmBuilder* stage = LoadedBuilder();
    return stage && stage->LinkInAction();
}

// The stage viewer is showing a slide.
bool StageBusy()
{
    // A true answer also proves that the stage form and its viewer exist; Form_MouseDown relies on
    // this when it dereferences both.
    const frmBuilder* stage = LoadedBuilder();
    return stage && stage->mxwBackg && stage->mxwBackg->Busy();
}

} // namespace

const QStringList& frmPlayer::NavigatorKeys()
{
    // Keys are matched by position with the tips in MakeNavigator, so a button added or moved here
    // must be added or moved there too. The empty entries at 1 and 5 become separators.
    static const QStringList keys = {QStringLiteral("BuildMode"), QString(), QStringLiteral("Print"),
                                     QStringLiteral("PlayVideo"), QStringLiteral("PlaySound"), QString(),
                                     QStringLiteral("FirstNode"), QStringLiteral("PrevSection"),
                                     QStringLiteral("PrevNode")};
    return keys;
}

int frmPlayer::MinuteMilliseconds()
{
    return g_minuteMs;
}

void frmPlayer::SetMinuteMilliseconds(int milliseconds)
{
    g_minuteMs = milliseconds;
}

// The child widgets come first, then the navigator, then Load, which dereferences the navigator
// outside the player. The event filter goes in last, when the members it leads to are set.
frmPlayer::frmPlayer()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPlayer"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setFocusPolicy(Qt::StrongFocus);

    tmrTimer = new QTimer(this);
    tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    tmrTimer->setInterval(g_minuteMs);
    connect(tmrTimer, &QTimer::timeout, this, &frmPlayer::tmrTimer_Timer);
    tmrQuit = new QTimer(this);
    tmrQuit->setObjectName(QStringLiteral("tmrQuit"));
    tmrQuit->setSingleShot(true);
    connect(tmrQuit, &QTimer::timeout, this, &frmPlayer::tmrQuit_Timer);

    // Parent of both end pictures, so hiding, moving or raising it takes them along. It fills its
    // own background, or the window's colour would show through.
    picEndForm = new QWidget(this);
    picEndForm->setObjectName(QStringLiteral("picEndForm"));
    picEndForm->setAutoFillBackground(true);
    QPalette white = picEndForm->palette();
    white.setColor(QPalette::Window, Qt::white);
    picEndForm->setPalette(white);
    picEndForm->hide();
    fxiEndFile = new platform::fx::FxPicture(picEndForm);
    fxiEndFile->setObjectName(QStringLiteral("fxiEndFile"));
    picMadeWith = new QLabel(picEndForm);
    picMadeWith->setObjectName(QStringLiteral("picMadeWith"));
    // Its picture is painted when the end screen first shows: the start
    // does not wait for it.
    picMadeWith->resize(kMadeWithSize);

    MxsSound = new MxSound(this);
    MxsSound->setObjectName(QStringLiteral("MxsSound"));
    MxsSound->hide();

    imgWaitClick = new QLabel(this);
    imgWaitClick->setObjectName(QStringLiteral("imgWaitClick"));
    platform::PlaceTwips(imgWaitClick, 0, 0, 480, 480);
    {
        QPixmap hand(32, 32);
        // A new QPixmap holds undefined pixels until it is filled. Both circles are centred on
        // (16, 16), from 6 + 20 / 2 and 13 + 6 / 2, the point that setWaitClickPointer passes with
        // the picture.
        hand.fill(Qt::transparent);
        QPainter painter(&hand);
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRect(6, 6, 20, 20));
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRect(13, 13, 6, 6));
        imgWaitClick->setPixmap(hand);
    }
    imgWaitClick->hide();

    if (!common::IsPlayer())
        MakeNavigator();
    Load();
    // Key preview: the window sees the keys of its controls first.
    qApp->installEventFilter(this);
}

// QWidget deletes its children after this body has run, so this is the last moment to hand the
// container back. If the stage form has gone already, its QPointer is null and the container is
// destroyed with this window.
frmPlayer::~frmPlayer()
{
    qApp->removeEventFilter(this);
    // The stage container is the stage form's: it never goes with this window
    // while the form is there.
    if (m_stageForm && m_container && m_container->parentWidget() == this)
        GiveBackStage();
}

// The key serves twice: as the action's object name, by which Load finds the picture, and as the
// argument that tlbNavigator_ButtonClick compares.
void frmPlayer::MakeNavigator()
{
    mxpNavigator = new mx3d::MxPanel(this);
    mxpNavigator->setObjectName(QStringLiteral("mxpNavigator"));
    mxpNavigator->setStyle(1);
    tlbNavigator = new QToolBar(mxpNavigator);
    tlbNavigator->setObjectName(QStringLiteral("tlbNavigator"));
    tlbNavigator->setIconSize(QSize(16, 16));
    const QStringList tips = {QStringLiteral("Modalità Autore"), QString(), QStringLiteral("Stampa"),
                              QStringLiteral("Avvia video"), QStringLiteral("Riproduci suono"), QString(),
                              QStringLiteral("Vai al primo nodo"), QStringLiteral("Vai al capoverso precedente"),
                              QStringLiteral("Vai al nodo precedente")};
    for (int i = 0; i < NavigatorKeys().size(); ++i) {
        const QString& key = NavigatorKeys().at(i);
        if (key.isEmpty()) {
            tlbNavigator->addSeparator();
            continue;
        }
        QAction* action = tlbNavigator->addAction(tips.at(i));
        action->setObjectName(key);
        action->setToolTip(tips.at(i));
        connect(action, &QAction::triggered, this, [this, key] { tlbNavigator_ButtonClick(key); });
    }
    fmeLine = new QFrame(tlbNavigator);
    fmeLine->setObjectName(QStringLiteral("fmeLine"));
    fmeLine->setFrameShape(QFrame::HLine);
    fmeLine->setFrameShadow(QFrame::Sunken);
    imgSep = new QLabel(mxpNavigator);
    imgSep->setObjectName(QStringLiteral("imgSep"));
    tlbNavigator->move(4, 0);
    FitNavigator();
    fmeLine->move(0, tlbNavigator->height() - 2);
    mxpNavigator->hide();
}

void frmPlayer::FitNavigator()
{
    // The panel holds its tool bar whole and no more, in the top right
    // corner; the buttons are as wide as their captions until their pictures
    // come.
    tlbNavigator->adjustSize();
    // The tool bar stands 4 pixels in from the left, so 8 more in width leave 4 on either side. A
    // 200 pixel bar gives a 208 pixel panel, placed at 1712 in a 1920 pixel window.
    mxpNavigator->resize(tlbNavigator->sizeHint().width() + 8, tlbNavigator->sizeHint().height() + 8);
    fmeLine->resize(tlbNavigator->width(), 2);
    mxpNavigator->move(width() - mxpNavigator->width(), 0);
}

void frmPlayer::Load()
{
    if (common::IsPlayer())
        return;
    const auto settings = common::App().Get<common::classAppEnvirom>();
    // Without a settings object the bar is shown; hiding it takes an explicit setting.
    if (settings && !settings->ShowNavigatorBar()) {
        mxpNavigator->hide();
        return;
    }
    mxpNavigator->raise();
    mxpNavigator->show();
    common::Utility::FlatToolbar(tlbNavigator, 30, fmeLine);
    for (QAction* action : tlbNavigator->actions()) {
        if (!action->isSeparator())
            action->setIcon(ToolBarPicture(action->objectName()));
    }
    // The buttons change width when the pictures arrive, so the size set in MakeNavigator no
    // longer fits.
    FitNavigator();
}

QImage frmPlayer::MadeWithPicture()
{
    QImage picture(kMadeWithSize, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 0, picture.height());
    shade.setColorAt(0, QColor(0x20, 0x40, 0x80));
    shade.setColorAt(1, QColor(0x08, 0x10, 0x30));
    painter.fillRect(picture.rect(), shade);
    painter.setPen(QColor(0xd0, 0xd8, 0xf0));
    QFont small(QStringLiteral("Sans"), 9);
    painter.setFont(small);
    painter.drawText(QRect(12, 8, 216, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Realizzato con"));
    QFont large(QStringLiteral("Sans"), 20, QFont::Bold);
    painter.setFont(large);
    painter.setPen(Qt::white);
    painter.drawText(QRect(12, 26, 216, 38), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brevano"));
    return picture;
}

// ---- the stage ------------------------------------------------------------------

void frmPlayer::TakeStage()
{
    // May be called again while the container is already here: the saved place is then kept, and
    // colour, title and position are refreshed for the present document.
    frmBuilder& stage = Builder();
    m_stageForm = &stage;
    m_container = stage.picContainer;
    if (m_container->parentWidget() != this) {
        // Read before setParent, which moves the widget to (0, 0) of its new parent and hides it;
        // hence also the show() further down.
        m_stagePlace = m_container->geometry();
        m_container->setParent(this);
    }
    if (const auto document = Document()) {
        QPalette back = palette();
        back.setColor(QPalette::Window, platform::ColorFromBgr(quint32(document->Prop()->BackgColor())));
        setPalette(back);
        // The title names the document shown, also after a link opened another.
        const QString caption = Global::DocumentCaption(document->FileName());
        if (!caption.isEmpty())
            setWindowTitle(caption);
    }
    // Without a window manager full-screen is only a wish: the window takes
    // the screen's place itself.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    showFullScreen();
    CenterStage();
    m_container->show();
    // From bottom to top the order becomes container, navigator bar, end screen, so the stage does
    // not cover the other two.
    m_container->lower();
    if (mxpNavigator)
        mxpNavigator->raise();
    picEndForm->raise();
}

void frmPlayer::GiveBackStage()
{
    if (!m_stageForm || !m_container || m_container->parentWidget() != this)
        return;
    m_container->setParent(m_stageForm);
    m_container->setGeometry(m_stagePlace);
    m_container->show();
    hide();
}

void frmPlayer::CenterStage()
{
    if (!m_container || m_container->parentWidget() != this)
        return;
    QSize size = m_container->size();
    if (const auto document = Document(); document && document->Prop()->DocResX() > 0)
        size = QSize(document->Prop()->DocResX(), document->Prop()->DocResY());
    // A stage of 800 by 600 in a 1920 by 1080 window lands at (560, 240). One wider than the
    // window gets a negative offset, 1600 in 1280 gives -160, and is cut equally on both sides.
    m_container->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                             size.height());
}

void frmPlayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (mxpNavigator)
        mxpNavigator->move(width() - mxpNavigator->width(), 0);
    CenterStage();
}

// ---- input ----------------------------------------------------------------------

bool frmPlayer::SeenKey(QWidget* target, const QKeyEvent& key)
{
    // A key that a control leaves goes on to its parents as the same event.
    const bool propagated = &key == m_seenKey && key.timestamp() == m_seenStamp && m_seenAt
        && target == m_seenAt->parentWidget();
    // The record moves up with the key, so the next parent is compared with this widget. For a key
    // that a navigator button ignores, the button gives false, then the tool bar, the panel and
    // the window give true. The address alone would not do, as a later event can be created in the
    // same place; it is compared here, not dereferenced.
    m_seenKey = &key;
    m_seenStamp = key.timestamp();
    m_seenAt = target;
    return propagated;
}

// Runs for events of the whole application, so foreign ones are let through early. True swallows
// the event; false lets it go on to its target.
bool frmPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    // isAncestorOf looks within one window, so keys typed in a dialog owned by this window are
    // left alone.
    if (target != this && !isAncestorOf(target))
        return false;
    // The blocked stage hands its keys to this window itself.
    if (const frmBuilder* stage = LoadedBuilder();
        stage && !stage->ContainerEnabled() && target != this && stage->picContainer->isAncestorOf(target))
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Without this, a space that a control ignores would be answered again at each parent on its
    // way up.
    if (SeenKey(target, key))
        return false;
    if (key.key() == Qt::Key_Escape && PlayMode()) {
        Form_KeyDown(kEscape);
        // One key, one answer: the stage's own Esc would ask again.
        return true;
    }
    // Unlike Esc, the space also goes on to its control. Play mode is tested in Form_KeyDown.
    if (key.key() == Qt::Key_Space)
        Form_KeyDown(kSpace);
    return false;
}

void frmPlayer::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    Form_MouseDown();
}

void frmPlayer::Form_MouseDown()
{
    // A path waiting for a click takes the press for itself and nothing else hears of it.
    // Otherwise StopAutoRoute is called in either case, after a busy slide has been told.
    PathPlayer& paths = *Services().pathPlayer;
    if (paths.WaitingForMouseClick()) {
        paths.setMouseClicked(true);
        return;
    }
    // A slide waiting for a click on the blocked stage learns of it here.
    if (StageBusy())
        LoadedBuilder()->mxwBackg->setButtonMouseClicked(true);
    Global::StopAutoRoute(false);
}

void frmPlayer::Form_KeyDown(int key)
{
    if (PlayMode())
        frmBuilder::PlayKeys(key, StageBusy());
}

void frmPlayer::tlbNavigator_ButtonClick(const QString& key)
{
    if (StageBusy())
        return;
    // Tested before LinkInAction, so that a playing path can be left for edit mode even while a
    // link is in action. The route is stopped before the mode changes.
    if (key == QLatin1String("BuildMode") && Services().pathPlayer->Playing()) {
        Global::StopAutoRoute(true);
        common::Editor().EnterEditMode();
        return;
    }
    if (LinkInAction())
        return;
    if (key == QLatin1String("BuildMode")) {
        common::Editor().EnterEditMode();
    } else if (key == QLatin1String("Print")) {
        platform::SetScreenPointer(platform::MousePointer::Hourglass);
        common::classPrinter printer;
        printer.ShowDialog();
        platform::SetScreenPointer(platform::MousePointer::Default);
    } else if (key == QLatin1String("PlayVideo")) {
        Services().nodeStart->ToggleMoviePlay();
    } else if (key == QLatin1String("PlaySound")) {
        Services().nodeStart->PlayNodeSound(CurrentNode(), false);
    } else if (key == QLatin1String("FirstNode")) {
        Services().navigator->JumpToNode(1, false, false);
    } else if (key == QLatin1String("PrevSection")) {
        Services().navigator->BackToPrevSection();
    } else if (key == QLatin1String("PrevNode")) {
        Services().navigator->BackToPrevNode();
    }
}

// ---- the timers -----------------------------------------------------------------

void frmPlayer::tmrTimer_Timer()
{
    // An empty tag or one below 1 ends the countdown. With "3" the first tick leaves "2", the
    // second "1", and the third plays the path.
    if (m_timerTag.isEmpty() || platform::Val(m_timerTag) < 1) {
        m_timerTag.clear();
        tmrTimer->stop();
        return;
    }
    // Halves go to the even number: "2.5" counts as 2, and so does "1.5", which leaves "1".
    const qint64 minutes = platform::RoundHalfEven(platform::Val(m_timerTag));
    if (minutes > 1) {
        m_timerTag = QString::number(minutes - 1);
        return;
    }
    // The last minute: the path plays again, unless the program is busy
    // with a path, links or a dialog; the next tick looks again.
    PathPlayer& paths = *Services().pathPlayer;
    // Returning here keeps the tag in its last minute and the timer running, so the path is put
    // off by a minute, not dropped.
    if (paths.Playing() || LinkInAction() || platform::ModalDepth() > 0)
        return;
    paths.PlayRoute(common::AskInBox);
}

void frmPlayer::tmrQuit_Timer()
{
    if (m_quitting)
        return;
    if (common::IsPlayer()) {
        m_quitting = true;
        // Quitting may destroy this window, so the flag is written only if the window still
        // exists. Clearing it lets a later countdown try again when the program did not end.
        const QPointer<frmPlayer> self(this);
        common::Editor().QuitApplication();
        if (self)
            m_quitting = false;
        return;
    }
    picEndForm->hide();
    common::Editor().EnterEditMode();
}

// ---- end screen and pointers ------------------------------------------------------

void frmPlayer::ShowEndScreen(const QString& picture, qint16& seconds)
{
    Visual::HideNodeWindows(true, false);
    // A second call while the screen shows leaves picture, countdown and seconds untouched.
    if (picEndForm->isVisible())
        return;
    if (picMadeWith->pixmap().isNull())
        picMadeWith->setPixmap(QPixmap::fromImage(MadeWithPicture()));
    const QSize made = picMadeWith->size();
    bool withPicture = !picture.isEmpty();
    if (withPicture) {
        try {
            fxiEndFile->setPictureFile(platform::HostPath(picture));
        } catch (const platform::Error& error) {
            // The end screen shows the built-in picture alone.
            common::Utility::ReportError(QStringLiteral("Global.ShowEndScreen: ") + picture, true, &error);
            withPicture = false;
        }
    }
    if (withPicture) {
        QSize size(ScreenMetrics::TwipsToPixels(fxiEndFile->FXWidth()),
                   ScreenMetrics::TwipsToPixels(fxiEndFile->FXHeight()));
        // At least 240 by 72, so that the built-in picture fits, and otherwise no larger than the
        // stage: over an 800 by 600 stage, 1000 by 700 becomes 800 by 600 and 100 by 50 becomes
        // 240 by 72.
        size = size.expandedTo(made);
        if (m_container)
            size = size.boundedTo(m_container->size().expandedTo(made));
        picEndForm->resize(size);
        fxiEndFile->setGeometry(0, 0, size.width(), size.height());
        fxiEndFile->show();
        picMadeWith->move(size.width() - made.width(), size.height() - made.height());
        picMadeWith->raise();
        picEndForm->move((width() - size.width()) / 2, (height() - size.height()) / 2);
    } else {
        fxiEndFile->hide();
        picEndForm->resize(made);
        picMadeWith->move(0, 0);
        picEndForm->move(width() - made.width(), height() - made.height());
    }
    picEndForm->raise();
    picEndForm->show();

    // seconds is a reference, so the caller sees the raised value too. The product below is an
    // int: the largest qint16, 32767, gives 32767000 milliseconds and does not overflow.
    if (seconds < 1)
        seconds = 1;
    tmrQuit->stop();
    tmrQuit->setInterval(seconds * 1000);
    tmrQuit->start();
}

void frmPlayer::SetDocumentPointer()
{
    // Success returns early. No document, no file name, a missing file and a failed load fall
    // through to the end, which drops the former pointer.
    const auto document = Document();
    const QString file = document ? document->Prop()->DefaultPointer() : QString();
    if (!file.isEmpty()) {
        if (common::Utility::FileExists(file)) {
            try {
                m_documentPointer = PointerFile::Load(file);
                setCursor(m_documentPointer);
                return;
            } catch (const platform::Error& error) {
                common::Utility::ReportError(
                    QStringLiteral("Global.SetDocumentPointer: puntatore non caricato (") + file + QLatin1Char(')'),
                    true, &error);
            }
        } else {
            platform::MsgBox(QStringLiteral("Manca il file: ") + platform::ShownPath(file) + QLatin1Char('.'),
                             platform::MsgIcon::Exclamation);
        }
    }
    m_documentPointer = QCursor();
    unsetCursor();
}

void frmPlayer::setWaitClickPointer(bool on)
{
    // The wait shows over the whole screen, whatever lies under the mouse;
    // off gives back the default pointer (the window's own shows again).
    if (on)
        platform::SetScreenPointer(imgWaitClick->pixmap().toImage(), QPoint(16, 16));
    else
        platform::SetScreenPointer(platform::MousePointer::Default);
}

} // namespace runtime
