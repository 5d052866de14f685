#include "player/StartUp.h"

#include "player/frmStartUp.h"

#include "common/FileQuestion.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "common/classCountry.h"
#include "common/classMxApplication.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/PictureMemory.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/StartTrace.h"
#include "platform/core/UserPaths.h"
#include "platform/imaging/PictureCache.h"
#include "platform/ui/BgrColor.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "runtime/GlobalPlayer.h"
#include "runtime/MxSlide.h"
#include "runtime/MxSound.h"
#include "runtime/NextNodes.h"
#include "runtime/NodeChange.h"
#include "runtime/Navigator.h"
#include "runtime/classNavigator.h"
#include "runtime/PlayerWindowService.h"
#include "runtime/ProductOrder.h"
#include "runtime/RuntimeServices.h"
#include "runtime/StageVariant.h"
#include "runtime/frmBuilder.h"
#include "runtime/frmPlayer.h"

#include "editor/shell/Global.h"
#include "editor/shell/StartUp.h"
#include "editor/shell/PendingError.h"
#include "editor/shell/StartUpEditor.h"
#include "editor/shell/frmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QProgressBar>
#include <QTimer>
#include <QExposeEvent>
#include <QWindow>

namespace player::StartUp {

namespace {

const QString kSource = QStringLiteral("StartUp");
const QString kPlayerTitle = QStringLiteral("Brevano Player");

QPointer<frmStartUp> g_loading;

// The loading window comes only when the start keeps the user waiting: a
// document shown sooner than this after the start began shows none, so the
// first node never waits for the window's own making and painting.
constexpr qint64 kLoadingWindowAfterMs = 250;
qint64 g_loadingWindowAfterMs = kLoadingWindowAfterMs;
// The hidden main window's latest time after the jump to node 1.
constexpr int kMainFormLatestMs = 1000;
int g_mainFormLatestMs = kMainFormLatestMs;
QElapsedTimer g_startClock;

// The start's hourglass. The pointer theme's animated hourglass is read
// frame by frame from its file when it is first set, the dearest step
// before the first node; and it shows only over a window of the program.
// So it is set once the start keeps the user waiting (after the same time
// as the loading window, which sets it itself as it comes), at the steps
// before the player window is shown and before the first node is built; a
// start quicker than that shows its first node without making it.
bool g_startHourglass = false;

// Whether the start has lasted the loading window's delay: always with a
// delay of 0, however quick the machine (the clock counts whole
// milliseconds, and a quick start has none).
bool StartKeepsUserWaiting()
{
    return g_startClock.isValid() && g_startClock.elapsed() >= g_loadingWindowAfterMs;
}

void HourglassWhenSlow()
{
    if (g_startHourglass || !StartKeepsUserWaiting())
        return;
    g_startHourglass = true;
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
}

// A start-up line of the error log, written silently.
void Trace(const QString& text)
{
    platform::StartMark(qPrintable(text));
    common::Utility::ReportError(text, true);
}

// Where the program's end comes back (a test replaced the exit), the
// start-up stops here: nothing of it may run on.
struct ProgramEnded
{
};

// Ends the program with the code: 0 when the user chose no document, 1
// when the start document was refused or could not be shown, so that the
// program never stays without a window and its exit code says why.
[[noreturn]] void End(int code)
{
    editor::Global::setExitCode(code);
    editor::Global::QuitApplication();
    throw ProgramEnded();
}

[[noreturn]] void Refuse()
{
    End(1);
}

runtime::frmPlayer& PlayerForm()
{
    auto* service = dynamic_cast<runtime::PlayerWindowService*>(runtime::Services().playerWindow.get());
    if (!service)
        throw platform::Error(platform::ErrorNumber::InvalidProcedureCall,
                              QStringLiteral("La finestra del lettore non è disponibile"), kSource);
    return service->Form();
}

model::classOvdDocument& Document()
{
    const auto document = runtime::Document();
    if (!document)
        throw platform::Error(platform::ErrorNumber::InvalidProcedureCall,
                              QStringLiteral("Il documento non è disponibile"), kSource);
    return *document;
}

void Start(const QString& commandLine);

// The document the command line or the file dialog named, from then on.
QString g_namedDocument;

// The title of the player's windows: the document the audience is shown
// (the one named at the start until it is open, then the one open), or the
// player's own name while none is named. Its boxes keep the program's title.
QString PlayersTitle()
{
    const auto document = runtime::Document();
    const QString open = document ? document->FileName() : QString();
    const QString name = open.isEmpty() ? g_namedDocument : open;
    // A name the system gives in bytes that are not UTF-8 has no text to
    // show: the player's own title stands.
    if (name.contains(QChar::ReplacementCharacter) && platform::UnusableName(platform::HostPath(name)))
        return kPlayerTitle;
    const QString shown = runtime::Global::DocumentCaption(name);
    return shown.isEmpty() ? kPlayerTitle : shown;
}

// Marks the first paint of the stage on the start's timeline, once.
class FirstPaintMark : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            platform::StartMark("first paint of the stage");
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

// The authoring program's main window, which the player never shows but
// which serves the partners' links and keeps the hidden status: made once
// the stage has painted its first node (or, where nothing paints, a second
// after the jump to it), with the reduced menu and the node's status. A part
// of the program that needs it sooner makes it then. The sound output starts
// then too, unless a sound of the first node started it.
//
// The watch starts before the jump to node 1, which may paint the stage at
// once; the window itself waits until the jump is over (Armed()): a start
// link's message box runs events inside the jump, and the node is not
// finished while it shows.
class MainFormAfterFirstPaint : public QObject
{
public:
    explicit MainFormAfterFirstPaint(QWidget* stage)
        : QObject(stage)
    {
        // The stage, or the whole window when it paints at once: then the
        // stage, covered by the node's background, has no paint of its own.
        stage->installEventFilter(this);
        stage->window()->installEventFilter(this);
    }

    // The jump to node 1 is over.
    void Armed()
    {
        m_armed = true;
        QTimer::singleShot(m_painted ? 0 : g_mainFormLatestMs, this, [this] { Make(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // After the paint, once events run again.
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            if (m_armed)
                QTimer::singleShot(0, this, [this] { Make(); });
        }
        return false;
    }

private:
    // While the stage, and with it the program, is there.
    void Make()
    {
        if (m_made)
            return;
        m_made = true;
        if (!editor::LoadedMainForm()) {
            editor::StartUp::InitMainMenus();
            editor::Global::UpdateNodeStatus();
        }
        // The sound output, which the first node did not need, is made
        // ready for the first sound.
        if (auto* service = dynamic_cast<runtime::PlayerWindowService*>(runtime::Services().playerWindow.get()))
            if (runtime::MxSound* sound = service->LoadedMxsSound())
                sound->StartOutput();
        if (auto* stage = qobject_cast<QWidget*>(parent())) {
            stage->removeEventFilter(this);
            stage->window()->removeEventFilter(this);
        }
        deleteLater();
    }

    bool m_painted = false;
    bool m_armed = false;
    bool m_made = false;
};

// The player window paints nothing while node 1 is being built, so that its
// first paint shows the node whole (each step of the build let events run
// and painted the window part-made, and every paint waited for the display
// to take the one before). The window's paint requests and its exposure
// wait meanwhile, and one paint of the whole window follows. The hold ends
// as soon as the stage shows the node, before its start links run; when
// another window of the program comes up over the player window (a message
// about the node); and at the latest with the jump.
class FirstNodePaintHold : public QObject
{
public:
    explicit FirstNodePaintHold(QWidget& window)
        : m_window(&window), m_handle(window.windowHandle())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FirstNodePaintHold() override { Release(); }

    void Release()
    {
        if (m_released)
            return;
        m_released = true;
        QCoreApplication::instance()->removeEventFilter(this);
        if (!m_held || !m_window)
            return;
        // What was held comes now: the exposure the window missed, for the
        // whole window, then the paint request its parts made meanwhile.
        if (m_handle && m_exposed) {
            QExposeEvent exposed(QRegion(QRect(QPoint(), m_handle->size())));
            QCoreApplication::sendEvent(m_handle, &exposed);
        }
        QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::UpdateRequest && watched == m_window) {
            m_held = true;
            return true;
        }
        if (type == QEvent::Expose && m_handle && watched == m_handle) {
            m_exposed = true;
            m_held = true;
            return true;
        }
        if (type == QEvent::Show && watched != m_window && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow())
            Release();
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWindow> m_handle;
    bool m_exposed = false;
    bool m_released = false;
    bool m_held = false;
};

// The stage of node changes while node 1 is built: the program's own, and
// the hold ends once it shows the node.
class ReleasingStage : public runtime::NodeStage
{
public:
    ReleasingStage(std::shared_ptr<runtime::NodeStage> stage, FirstNodePaintHold& hold)
        : m_stage(std::move(stage)), m_hold(hold)
    {
    }
    void LeaveNode(const runtime::NodeChange& change) override { m_stage->LeaveNode(change); }
    void ShowNode(const runtime::NodeChange& change) override
    {
        m_stage->ShowNode(change);
        m_hold.Release();
    }

private:
    std::shared_ptr<runtime::NodeStage> m_stage;
    FirstNodePaintHold& m_hold;
};

// Jumps to node 1 with the player window's paint held until the stage shows
// the node.
void JumpToFirstNode(QWidget& window)
{
    FirstNodePaintHold hold(window);
    const auto navigator = std::dynamic_pointer_cast<runtime::classNavigator>(runtime::Services().navigator);
    std::shared_ptr<runtime::NodeStage> own = navigator ? navigator->setStage(nullptr) : nullptr;
    if (navigator)
        navigator->setStage(own ? std::make_shared<ReleasingStage>(own, hold) : nullptr);
    // The program's own stage comes back however the jump ends.
    const auto restore = qScopeGuard([&navigator, &own] {
        if (navigator)
            navigator->setStage(own);
    });
    runtime::Services().navigator->JumpToNode(1, true, true);
}

} // namespace

common::AppContext::Variant ProgramVariant()
{
    common::AppContext::Variant variant;
    variant.programName = QStringLiteral("OrvPlayer");
    variant.iniSection = QStringLiteral("Orvanto");
    variant.version = 2;
    variant.dialogsEnabled = false;
    variant.inputValueEnabled = true;
    variant.deleteErrorLogAtStart = true;
    variant.playerInstallFile = QStringLiteral("OrvPlayer");
    variant.installPathWarning = 0;
    variant.documentLoadProgress = false;
    variant.acceptPlayerOnlyDocuments = true;
    variant.logSoundErrors = false;
    variant.reportPrintPageLess = 3000;
    variant.stage = runtime::PlayerStage();
    variant.editsDocuments = false;
    variant.savesDocuments = false;
    variant.keepsRecentDocuments = false;
    variant.savesRecordedPaths = false;
    variant.showsMainWindow = false;
    return variant;
}

QString JoinArguments(const QStringList& arguments)
{
    return editor::StartUp::JoinArguments(arguments);
}

QString ReadCommandLine(const QString& line)
{
    return editor::StartUp::ReadCommandLine(line);
}

QPoint StageOrigin(QSize screenPixels, QSize documentPixels)
{
    using platform::ScreenMetrics;
    const int left = (ScreenMetrics::PixelsToTwips(screenPixels.width())
                      - documentPixels.width() * ScreenMetrics::TwipsPerPixelX()) / 2;
    const int top = (ScreenMetrics::PixelsToTwips(screenPixels.height())
                     - documentPixels.height() * ScreenMetrics::TwipsPerPixelY()) / 2;
    return QPoint(left / ScreenMetrics::TwipsPerPixelX(), top / ScreenMetrics::TwipsPerPixelY());
}

void ShowLoadProgress(qint16 percent)
{
    HourglassWhenSlow();
    if (!g_loading) {
        if (percent >= 100 || (g_startClock.isValid() && !StartKeepsUserWaiting()))
            return;
        g_loading = new frmStartUp;
    }
    // The window's frame names what the audience waits for.
    g_loading->setWindowTitle(PlayersTitle());
    g_loading->show();
    platform::DoEvents();
    if (!g_loading)
        return;
    g_loading->pgrProgress->setValue(qBound<int>(0, percent, 100));
    if (percent >= 100) {
        g_loading->Unload();
        g_loading = nullptr;
    }
}

void SetLoadingWindowDelayForTests(qint64 milliseconds)
{
    g_loadingWindowAfterMs = milliseconds < 0 ? kLoadingWindowAfterMs : milliseconds;
}

void SetMainFormLatestForTests(int milliseconds)
{
    g_mainFormLatestMs = milliseconds < 0 ? kMainFormLatestMs : milliseconds;
}

void LoadStartDocument(const QString& commandLine)
{
    QString name = commandLine;
    if (name.isEmpty()) {
        ShowLoadProgress(100);
        name = common::FileQuestion{.title = QStringLiteral("Scegli il documento da aprire"),
                                    .types = {QStringLiteral("Documento Orvanto (*.ovd)|*.ovd|")},
                                    .preview = 1}
                   .Ask();
        if (name.isEmpty())
            End(0);
    }

    g_namedDocument = common::Utility::NormalizePath(name);
    const QString path = common::Utility::ResolveStartPath(name);
    platform::StartMark("document's path");
    model::classOvdDocument& document = Document();
    if (!document.CheckPassword(path))
        Refuse();
    platform::StartMark("password");
    ShowLoadProgress(90);
    editor::Global::ResetWorkspace();
    platform::StartMark("workspace");

    document.setFileName(common::Utility::NormalizePath(path));
    if (!document.Load()) {
        platform::MsgBox(QStringLiteral("Errore nella lettura del file ") + platform::ShownPath(document.FileName()),
                         platform::MsgIcon::Critical);
        Refuse();
    }
    Trace(QStringLiteral("Lettura documento OVD"));

    // The document keeps the place it was named by, even when it was read
    // from a copy: its files are taken from there.
    document.setFileName(common::Utility::NormalizePath(name));
    const QString folder = document.Path();
    platform::SetCurrentFolder(folder);
    Trace(QStringLiteral("Cambio cartella in ") + folder + QStringLiteral(": "));
    // The pictures of node 1 are decoded on a thread of their own while the
    // window is made and shown; the node takes them from there.
    platform::imaging::PictureCache::Shared().Prepare(runtime::PicturesOfNodes(document, {1}));

    runtime::Services().productOrder->LoadDatabase();
    platform::StartMark("catalogue");
    ShowLoadProgress(100);

    common::App().setPlayMode(true);
    if (const auto country = common::App().Get<common::classCountry>())
        country->setCurrent(0);

    const auto properties = document.Prop();
    const QSize resolution(properties->DocResX(), properties->DocResY());
    runtime::frmPlayer& player = PlayerForm();
    runtime::frmBuilder& stage = runtime::Builder();
    const QPointer<QWidget> container = stage.picContainer;
    // The hidden stage form is the stage's size, as in the authoring
    // program: a picture shown over the whole stage takes it from there.
    stage.resize(resolution);
    // No pass of the events here: the player window's first paint is the
    // one with the first node on its stage.
    player.TakeStage();
    if (!container)
        throw platform::Error(platform::ErrorNumber::InvalidProcedureCall,
                              QStringLiteral("Il contenitore della scena non è disponibile"), kSource);
    Trace(QStringLiteral("SetParent: "));

    const QPoint origin = StageOrigin(platform::ScreenMetrics::SizeInPixels(), resolution);
    container->setGeometry(QRect(origin, resolution));
    Trace(QStringLiteral("Centratura form: "));

    container->show();
    stage.mxwBackg->setEnableDragObject(true);

    const QColor background = platform::ColorFromBgr(quint32(properties->BackgColor()));
    for (QWidget* widget : {static_cast<QWidget*>(container.data()), static_cast<QWidget*>(&player)}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, background);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
    Trace(QStringLiteral("Colore sfondo: "));

    const auto country = common::App().Get<common::classCountry>();
    player.MxsSound->setCountry(country ? country->Current() : 0);
    stage.mxwBackg->setMxSound(player.MxsSound);
    Trace(QStringLiteral("MxSound: "));

    HourglassWhenSlow();
    player.setWindowTitle(PlayersTitle());
    player.showFullScreen();
    player.raise();
    player.activateWindow();
    Trace(QStringLiteral("Display Form: "));

    runtime::Global::SetDocumentPointer();
    player.MxsSound->Inizialize();
    Trace(QStringLiteral("DirectSound: "));

    player.MxsSound->setSoundTrack(properties->SoundTrack());
    player.MxsSound->PlaySoundTrack();
    Trace(QStringLiteral("Play SoundTrack: "));

    HourglassWhenSlow();
    if (platform::StartTracing()) {
        auto* mark = new FirstPaintMark(container);
        container->installEventFilter(mark);
        container->window()->installEventFilter(mark);
    }
    // The jump may end the program and the stage with it.
    QPointer<MainFormAfterFirstPaint> mainForm = container ? new MainFormAfterFirstPaint(container) : nullptr;
    JumpToFirstNode(player);
    Trace(QStringLiteral("JumpNode: "));
    if (mainForm)
        mainForm->Armed();
}

void Main(const QString& commandLine)
{
    try {
        Start(commandLine);
    } catch (const ProgramEnded&) {
        // The program has ended; only a test's exit comes back here.
    }
}

namespace {

void Start(const QString& commandLine)
{
    editor::PendingError pending;
    g_startClock.start();
    g_startHourglass = false;
    // The first node's pictures are drawn at once: the player window's back
    // buffer, the stage's composition and its background's look, each of up
    // to the screen's size, and the node's windows.
    const QSize screen = platform::ScreenMetrics::SizeInPixels();
    platform::ReservePictureMemory(4 * qint64(screen.width()) * screen.height() * 4);
    const common::AppContext::Variant variant = ProgramVariant();
    if (variant.deleteErrorLogAtStart)
        pending.Run([] { common::Utility::DeleteFile(common::Utility::ErrorLogPath()); });

    pending.Run([&] { editor::StartUp::SetGlobalObject(variant); });
    pending.Checkpoint(QStringLiteral("SetGlobalObject: "));
    platform::StartMark("program's services and singletons");

    pending.Run([] {
        if (const auto application = common::App().Get<common::classMxApplication>())
            application->setVersion(2);
    });
    pending.Run([] { ShowLoadProgress(10); });
    pending.Run([] {
        const auto application = common::App().Get<common::classMxApplication>();
        if (!application)
            return;
        application->setCompany(QStringLiteral("Brevano"));
        application->setTitle(QStringLiteral("Brevano Orvanto"));
        application->setReleaseNum(QStringLiteral("5.0"));
    });
    // A new start has named no document yet.
    pending.Run([] { g_namedDocument.clear(); });
    pending.Run([] {
        const auto settings = common::App().Get<common::classAppEnvirom>();
        const QString file = QStringLiteral("brevano.ini");
        const QString section = QStringLiteral("Orvanto");
        // The program's settings, read with the services unless they were
        // named otherwise there.
        if (!settings || (settings->IniFile() == file && settings->IniSection() == section))
            return;
        settings->setIniFile(file);
        settings->setIniSection(section);
    });

    // The main window comes after the first node (LoadStartDocument).
    pending.Checkpoint(QStringLiteral("Load frmMain: "));
    pending.Run([] { ShowLoadProgress(30); });

    pending.Run([] { runtime::Builder(); });
    pending.Checkpoint(QStringLiteral("Load frmBuider: "));
    platform::StartMark("stage form");
    pending.Run([] { ShowLoadProgress(50); });
    pending.Run([] { editor::StartUp::InitStageEnvironment(); });
    pending.Run([] { ShowLoadProgress(60); });

    platform::StartMark("environment");
    pending.Run([] { PlayerForm(); });
    pending.Checkpoint(QStringLiteral("Load frmPlayer: "));
    platform::StartMark("player form");
    pending.Run([] { ShowLoadProgress(70); });

    pending.Run([&] { LoadStartDocument(ReadCommandLine(commandLine)); });
    const bool failed = pending.Pending();
    pending.Checkpoint(QStringLiteral("StartUp: "), false);
    platform::SetScreenPointer(platform::MousePointer::Default);
    if (failed) {
        // The document did not come up: no window may stay without one.
        if (g_loading)
            g_loading->Unload();
        Refuse();
    }
}

} // namespace

} // namespace player::StartUp
