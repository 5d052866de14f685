// The player's start-up, from the start of the process to the first painted
// node (a background slide and an image window, no effects), against the
// least Qt Widgets program that shows a full-screen window (minimal_window).
// Both run as child processes in turns, seven times each; the medians count.
// Prints each time beside its bound and the ratio; the goal is at most 1.5.
// Then both are left to wait once shown, three times each: the CPU time they
// spend per second (goal 0 for the player) and their resident memory (goal:
// the player at most 2 times the least window).
//
// "player_start" runs the comparison; "player_start --child DOCUMENT" is the
// player's child: the player's own start-up, ended at the first paint of the
// stage ("--idle DOCUMENT": "shown" written then, and the player goes on);
// "player_start --write FOLDER" only writes the document there. Under a
// profiler (valgrind --tool=callgrind), BENCH_PROFILING=1 keeps the loading
// window away, as a start at its own pace does.
#include "bench/ChildTiming.h"

#include "player/StartUp.h"

#include "common/AppContext.h"
#include "model/ModelServices.h"
#include "model/classMxNode.h"
#include "model/classMxObjBackg.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classPlyDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/StartTrace.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/SuiteStyle.h"
#include "runtime/Navigator.h"
#include "runtime/RuntimeServices.h"
#include "runtime/MxWinImage.h"
#include "runtime/frmBuilder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

using bench::Median;
using bench::TimeChild;

constexpr int kRuns = 7;

// Ends the process at the first paint of node 1's image window on the stage
// in the player window (the stage paints its background in the same pass,
// before it), or, idling, writes "shown" then. The stage painted before the
// node is on it does not count.
class FirstPaint : public QObject
{
public:
    bool idle = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const runtime::frmBuilder* stage = runtime::LoadedBuilder();
        auto* widget = static_cast<QWidget*>(watched);
        const QWidget* image = stage ? stage->mxwImage(0) : nullptr;
        if (image && image->isVisible() && (widget == image || image->isAncestorOf(widget))
            && stage->picContainer->window() != stage && runtime::Document()
            && runtime::Services().navigator->CurrNode() == 1) {
            if (!idle) {
                platform::StartMark("first paint of the stage");
                _exit(0);
            }
            if (!m_told) {
                m_told = true;
                std::printf("shown\n");
                std::fflush(stdout);
            }
        }
        return false;
    }

private:
    bool m_told = false;
};

int RunChild(int argc, char** argv, const QString& document, bool idle)
{
    platform::StartMark("main");
    QApplication application(argc, argv);
    platform::StartMark("application");
    // As the program's own start.
    platform::InstallQtTranslations();
    platform::InstallSuiteStyle();
    platform::StartMark("translations and style");
    FirstPaint paint;
    paint.idle = idle;
    application.installEventFilter(&paint);
    // Under a profiler the start is slow enough to bring the loading window,
    // which a start at its own pace never shows.
    if (qEnvironmentVariableIsSet("BENCH_PROFILING"))
        player::StartUp::SetLoadingWindowDelayForTests(60000);
    player::StartUp::Main(player::StartUp::ReadCommandLine(document));
    // Painted while the start-up let events run, the process has ended; a
    // platform that paints nothing on its own is asked once.
    if (runtime::LoadedBuilder())
        runtime::LoadedBuilder()->picContainer->repaint();
    return application.exec();
}

// A document of one node: a slide of 800 x 600 as its background and a
// picture in an image window, written with the model's writers.
QString WriteDocument(const QString& hostFolder)
{
    common::AppContext::Variant variant;
    runtime::StartProgram(variant, common::ProgramServices(), model::ModelServices::WithoutDialogs());
    const QString folder = platform::SuitePath(hostFolder);

    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(0x40, 0x80, 0xc0));
    picture.save(QDir(hostFolder).filePath(QStringLiteral("foto.png")));

    model::classPlyDocument slide;
    slide.setFileName(folder + QStringLiteral("\\sfondo.ply"));
    auto background = std::make_shared<model::classMxObjBackg>();
    background->setWidth(800 * 15);
    background->setHeight(600 * 15);
    background->setAutosize(4);
    background->setBackColor(0x00306090);
    slide.AddObj(background);
    slide.Save(false);

    auto document = std::make_shared<model::classOvdDocument>();
    document->setFileName(folder + QStringLiteral("\\avvio.ovd"));
    document->Prop()->setDocResX(800);
    document->Prop()->setDocResY(600);
    common::App().Set(document);
    auto node = std::make_shared<model::classMxNode>();
    node->Initialize();
    document->AddNode(node);
    auto stage = model::classMxWindow::NewOfKind(0);
    stage->Initialize();
    node->AddWindow(stage, true);
    stage->setFileName(folder + QStringLiteral("\\sfondo.ply"));
    auto image = model::classMxWindow::NewOfKind(3);
    image->Initialize();
    node->AddWindow(image, true);
    image->setFileName(folder + QStringLiteral("\\foto.png"));
    image->setLeft(1500);
    image->setTop(1500);
    image->setWidth(6000);
    image->setHeight(4500);
    document->Save();
    common::SetApp(nullptr);
    return QDir(hostFolder).filePath(QStringLiteral("avvio.ovd"));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("BREVANO_AUDIO", "null");
    if (argc == 3 && (QByteArray(argv[1]) == "--child" || QByteArray(argv[1]) == "--idle"))
        return RunChild(argc, argv, QString::fromLocal8Bit(argv[2]), QByteArray(argv[1]) == "--idle");

    if (argc == 3 && QByteArray(argv[1]) == "--write") {
        // Only the document, into the folder given, to look at by hand.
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

    std::vector<double> players, playersCpu;
    std::vector<double> minimals, minimalsCpu;
    for (int i = 0; i < kRuns; ++i) {
        double shownCpu = 0, leastCpu = 0;
        const double shown = TimeChild(self, {QStringLiteral("--child"), document}, &shownCpu);
        const double least = TimeChild(minimal, {}, &leastCpu);
        if (shown < 0 || least < 0)
            return 1;
        players.push_back(shown);
        minimals.push_back(least);
        playersCpu.push_back(shownCpu);
        minimalsCpu.push_back(leastCpu);
    }
    const double player = Median(players);
    const double least = Median(minimals);
    std::printf("player start-up to the first painted node: %.1f ms (bound %.1f ms = 1.5 x the least window)\n",
                player, 1.5 * least);
    std::printf("least Qt Widgets window, first paint:       %.1f ms\n", least);
    std::printf("ratio: %.2f (goal <= 1.5)\n", player / least);
    std::printf("processor time: player %.1f ms, least window %.1f ms, ratio %.2f\n", Median(playersCpu),
                Median(minimalsCpu), Median(playersCpu) / Median(minimalsCpu));

    std::vector<double> playerCpu, playerMb, leastMb;
    for (int i = 0; i < 3; ++i) {
        const bench::IdleFigures shownPlayer = bench::IdleChild(self, {QStringLiteral("--idle"), document});
        const bench::IdleFigures shownLeast = bench::IdleChild(minimal, {QStringLiteral("--idle")});
        if (shownPlayer.residentMb < 0 || shownLeast.residentMb < 0)
            return 1;
        playerCpu.push_back(shownPlayer.cpuMsPerSecond);
        playerMb.push_back(shownPlayer.residentMb);
        leastMb.push_back(shownLeast.residentMb);
    }
    std::printf("player waiting on its node: %.2f ms CPU per second (goal 0)\n", Median(playerCpu));
    std::printf("player waiting, resident memory: %.1f MB (bound %.1f MB = 2 x the least window's %.1f MB)\n",
                Median(playerMb), 2 * Median(leastMb), Median(leastMb));
    std::printf("memory ratio: %.2f (goal <= 2)\n", Median(playerMb) / Median(leastMb));
    return 0;
}
