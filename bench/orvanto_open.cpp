// The authoring program's start with a document of 1,000 nodes, from the
// start of the process to the first painted stage in the main window,
// against the least Qt Widgets program that shows a window, and, where the
// player is built, against the player's start with the same document. Each
// runs as a child process in turns, five times; the medians count. Prints
// each time beside its bound and the ratios; the goals are at most 2 times
// the least window and at most 1.3 times the player.
//
// "orvanto_open" runs the comparison; "orvanto_open --write FOLDER" only
// writes the document there. The children are this program with "--orvanto
// DOCUMENT" and "--player DOCUMENT", and the program minimal_window.
#include "bench/ChildTiming.h"

#include "editor/dialogs/InstallDialogs.h"
#include "editor/shell/Global.h"
#include "editor/shell/StartUp.h"
#include "editor/shell/StartUpEditor.h"
#ifdef BREVANO_BENCH_PLAYER
#include "player/StartUp.h"
#endif

#include "common/AppContext.h"
#include "model/ModelServices.h"
#include "model/classMxNode.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/HostPaths.h"
#include "platform/core/StartTrace.h"
#include "platform/ui/FontSetup.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/SuiteStyle.h"
#include "runtime/Navigator.h"
#include "runtime/RuntimeServices.h"
#include "runtime/frmBuilder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

using bench::Median;
using bench::TimeChild;

constexpr int kRuns = 5;
constexpr int kNodes = 1000;

// Ends the process at the first paint of the stage once the document read
// is on it with node 1 shown. The navigator names node 1 from the start
// (and the program holds an empty document before the read), so the node's
// own mark, set when the stage has finished showing it, decides: a paint of
// the stage before that does not count.
class FirstStagePaint : public QObject
{
public:
    explicit FirstStagePaint(const QString& document)
        : m_document(QFileInfo(document).fileName())
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const runtime::frmBuilder* stage = runtime::LoadedBuilder();
        auto* widget = static_cast<QWidget*>(watched);
        if (!stage || !stage->picContainer->isVisible() || (widget != stage->picContainer && !stage->picContainer->isAncestorOf(widget)))
            return false;
        const auto document = runtime::Document();
        if (document && document->FileName().endsWith(m_document, Qt::CaseInsensitive)
            && !document->Nodes().empty() && document->Node(1) && document->Node(1)->Visited()
            && runtime::Services().navigator->CurrNode() == 1) {
            platform::StartMark("first paint of the stage");
            _exit(0);
        }
        return false;
    }

private:
    QString m_document;
};

int RunOrvanto(int argc, char** argv, const QString& document)
{
    platform::StartMark("main");
    // As the program's own start.
    platform::BeginFontSetup();
    QApplication application(argc, argv);
    platform::ContinueFontSetup();
    platform::StartMark("application");
    // As the program's own start.
    platform::InstallQtTranslations();
    platform::InstallSuiteStyle();
    platform::StartMark("translations and style");
    editor::StartUp::setDialogInstaller(editor::AuthoringDialogs());
    // Under a profiler (BENCH_PROFILING=1) the hourglass and the loading bar
    // stay away, as in a start at its own pace.
    if (qEnvironmentVariableIsSet("BENCH_PROFILING")) {
        editor::StartUp::SetHourglassAfterForTests(60000);
        editor::Global::SetLoadingBarAfterForTests(60000);
    }
    FirstStagePaint paint(document);
    application.installEventFilter(&paint);
    editor::StartUp::Main(document);
    if (runtime::LoadedBuilder())
        runtime::LoadedBuilder()->picContainer->repaint();
    return application.exec();
}

#ifdef BREVANO_BENCH_PLAYER
int RunPlayer(int argc, char** argv, const QString& document)
{
    QApplication application(argc, argv);
    // As the program's own start.
    platform::InstallQtTranslations();
    platform::InstallSuiteStyle();
    FirstStagePaint paint(document);
    application.installEventFilter(&paint);
    // Under a profiler (BENCH_PROFILING=1) the loading window stays away,
    // as in a start at its own pace.
    if (qEnvironmentVariableIsSet("BENCH_PROFILING"))
        player::StartUp::SetLoadingWindowDelayForTests(60000);
    player::StartUp::Main(player::StartUp::ReadCommandLine(document));
    if (runtime::LoadedBuilder())
        runtime::LoadedBuilder()->picContainer->repaint();
    return application.exec();
}
#endif

// A document of 1,000 empty nodes of 800 x 600, written with the model.
QString WriteDocument(const QString& hostFolder)
{
    runtime::StartProgram(common::AppContext::Variant(), common::ProgramServices(),
                          model::ModelServices::WithoutDialogs());
    QDir().mkpath(hostFolder);
    const QString folder = platform::SuitePath(QDir(hostFolder).canonicalPath());
    auto document = std::make_shared<model::classOvdDocument>();
    document->setFileName(folder + QStringLiteral("\\mille.ovd"));
    document->Prop()->setDocResX(800);
    document->Prop()->setDocResY(600);
    common::App().Set(document);
    for (int i = 0; i < kNodes; ++i) {
        auto node = std::make_shared<model::classMxNode>();
        document->AddNode(node);
        node->Initialize();
    }
    document->Save();
    common::SetApp(nullptr);
    return QDir(QDir(hostFolder).canonicalPath()).filePath(QStringLiteral("mille.ovd"));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("BREVANO_AUDIO", "null");
    const QByteArray mode = argc >= 2 ? QByteArray(argv[1]) : QByteArray();
    if (argc == 3 && mode == "--orvanto")
        return RunOrvanto(argc, argv, QString::fromLocal8Bit(argv[2]));
#ifdef BREVANO_BENCH_PLAYER
    if (argc == 3 && mode == "--player")
        return RunPlayer(argc, argv, QString::fromLocal8Bit(argv[2]));
#endif
    if (argc == 3 && mode == "--write") {
        QApplication application(argc, argv);
        std::printf("%s\n", qPrintable(WriteDocument(QString::fromLocal8Bit(argv[2]))));
        return 0;
    }

    QTemporaryDir dir;
    qputenv("BREVANO_WINDIR", dir.path().toUtf8());
    QString document;
    {
        QApplication application(argc, argv);
        document = WriteDocument(dir.path());
    }
    const QString self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    const QString minimal = QFileInfo(self).absolutePath() + QStringLiteral("/minimal_window");
    std::vector<double> authoring, authoringCpu;
    std::vector<double> players, playersCpu;
    std::vector<double> minimals, minimalsCpu;
    for (int i = 0; i < kRuns; ++i) {
        double shownCpu = 0, leastCpu = 0;
        const double shown = TimeChild(self, {QStringLiteral("--orvanto"), document}, &shownCpu);
        const double least = TimeChild(minimal, {}, &leastCpu);
        if (shown < 0 || least < 0)
            return 1;
        authoring.push_back(shown);
        authoringCpu.push_back(shownCpu);
        minimals.push_back(least);
        minimalsCpu.push_back(leastCpu);
#ifdef BREVANO_BENCH_PLAYER
        double playedCpu = 0;
        const double played = TimeChild(self, {QStringLiteral("--player"), document}, &playedCpu);
        if (played < 0)
            return 1;
        players.push_back(played);
        playersCpu.push_back(playedCpu);
#endif
    }
    const double orvanto = Median(authoring);
    const double least = Median(minimals);
    std::printf("Orvanto, 1,000 nodes, start to the first painted stage: %.1f ms (bound %.1f ms = 2 x the least "
                "window)\n",
                orvanto, 2 * least);
    std::printf("least Qt Widgets window, first paint:                  %.1f ms\n", least);
    std::printf("ratio to the least window: %.2f (goal <= 2)\n", orvanto / least);
    if (!players.empty()) {
        const double player = Median(players);
        std::printf("OrvPlayer, the same document:                          %.1f ms (Orvanto's bound %.1f ms = 1.3 x "
                    "the player)\n",
                    player, 1.3 * player);
        std::printf("ratio to the player: %.2f (goal <= 1.3)\n", orvanto / player);
        std::printf("processor time: Orvanto %.1f ms, OrvPlayer %.1f ms, least window %.1f ms; ratio to the player "
                    "%.2f, to the least window %.2f\n",
                    Median(authoringCpu), Median(playersCpu), Median(minimalsCpu),
                    Median(authoringCpu) / Median(playersCpu), Median(authoringCpu) / Median(minimalsCpu));
    } else {
        std::printf("ratio to the player: not measured (the player is not built)\n");
    }
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("load average while measured: %s\n", load.readLine().trimmed().constData());
    return 0;
}
