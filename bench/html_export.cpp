// The HTML export of a document of 200 nodes, each a 640 x 480 background
// picture with four buttons jumping on (the node walk reaches them all),
// against writing the same 200 JPEG pictures alone (each picture read,
// resized to 640 x 480 and written at the same quality), both saved as one
// batch of files synced once (platform::SaveBatch). The two run in
// turns, three times each, and the best of each counts; the processor time
// is measured too, as it moves less on a busy machine. Then each is run once
// more as the first work of a fresh process, as a user's first export in a
// newly started program meets it (nothing read or drawn before, no memory
// yet taken), five times in turns, and the medians count. Prints the times
// and their ratios beside the bound: at most 1.2 for the processor time, in
// the warm rounds and in a fresh process.
#include "builder/BuilderProgram.h"
#include "builder/StartUp.h"
#include "builder/html/classOvd2Html.h"
#include "model/LinkActions.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWinBackg.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/imaging/PictureFile.h"

#include "ChildTiming.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <sys/resource.h>

namespace {

constexpr int kNodes = 200;
constexpr int kRuns = 3;
// BREVANO_BENCH_QUICK=1: one round (for looking at a profile).
const bool kQuick = qEnvironmentVariableIsSet("BREVANO_BENCH_QUICK");
constexpr double kBound = 1.2;
constexpr int kQuality = 80;

QString PictureOf(const QString& root, int n)
{
    return root + QStringLiteral("/doc/sfondo%1.png").arg(n);
}

void Build(const QString& root)
{
    QDir().mkpath(root + QStringLiteral("/doc"));
    for (int n = 1; n <= kNodes; ++n) {
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv((n * 7) % 360, 160, 200));
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        for (int i = 0; i < 20; ++i)
            painter.drawLine(0, i * 24 + n % 24, 640, 480 - i * 24);
        painter.end();
        picture.save(PictureOf(root, n), "PNG");
    }
    auto document = std::make_shared<model::classOvdDocument>();
    document->setFileName(platform::SuitePath(root + QStringLiteral("/doc/corso.ovd")));
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    for (int n = 1; n <= kNodes; ++n) {
        auto node = std::make_shared<model::classMxNode>();
        node->Initialize();
        document->AddNode(node);
        auto background = std::make_shared<model::classMxWinBackg>();
        background->Initialize();
        node->AddWindow(background, true);
        background->setFileName(platform::SuitePath(PictureOf(root, n)));
        background->setWidth(9600);
        background->setHeight(7200);
        for (int b = 0; b < 4; ++b) {
            auto button = std::make_shared<model::classMxButton>();
            button->Initialize();
            background->AddButton(button);
            button->setCaption(QStringLiteral("Vai %1").arg(b));
            button->setLeft(qint16(300 + b * 1800));
            button->setTop(6000);
            button->setWidth(1500);
            button->setHeight(600);
            auto link = std::make_shared<model::classMxLink>();
            link->setAction(model::ActJumpToNode);
            link->setData(QString::number(std::min(kNodes, n + b + 1)));
            button->AddLink(link, true);
        }
    }
    document->Save();
}

struct Usage
{
    double processor; // seconds, user and system
    double user;
    long faults;      // pages the process touched first
};

Usage UsageNow()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return {double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
            double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6, usage.ru_minflt};
}

// The best wall time, processor time, user time and first touches of pages
// of the runs.
struct Timing
{
    double wall = 1e30;
    double processor = 1e30;
    double user = 1e30;
    long faults = std::numeric_limits<long>::max();

    void Measure(const std::function<void()>& run, const std::function<void()>& before)
    {
        before();
        const Usage start = UsageNow();
        QElapsedTimer timer;
        timer.start();
        run();
        wall = std::min(wall, timer.nsecsElapsed() / 1e9);
        const Usage end = UsageNow();
        processor = std::min(processor, end.processor - start.processor);
        user = std::min(user, end.user - start.user);
        faults = std::min(faults, end.faults - start.faults);
    }
};

// The export of the document under root into root/html.
bool Export(builder::classOvd2Html& exporter, const QString& root)
{
    return exporter.ExportToHtml(platform::SuitePath(root + QStringLiteral("/doc/corso.ovd")),
                                 platform::SuitePath(root + QStringLiteral("/html")));
}

// The same pictures alone, into root/jpeg, saved as the export saves its
// site: one piece of work, synced to the disk once before the files take
// their names.
void PicturesAlone(const QString& root)
{
    platform::SaveBatch pictures;
    for (int n = 1; n <= kNodes; ++n) {
        const QImage picture = platform::imaging::ReadPicture(platform::SuitePath(PictureOf(root, n)));
        platform::imaging::WriteJpeg(platform::imaging::ResizePicture(picture, 640, 480),
                                     platform::SuitePath(root + QStringLiteral("/jpeg/sfondo%1.jpg").arg(n)),
                                     kQuality);
    }
    pictures.Finish();
}

void Fresh(const QString& folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
}

// One run of `what` ("export" or "jpeg") over the files under root, as the
// first work of this process; prints its wall and processor seconds.
int RunOnce(const QString& what, const QString& root)
{
    Fresh(root + (what == QLatin1String("export") ? QStringLiteral("/html") : QStringLiteral("/jpeg")));
    Timing timing;
    if (what == QLatin1String("export")) {
        builder::classOvd2Html exporter;
        timing.Measure([&] {
            if (!Export(exporter, root))
                qFatal("the export failed");
        }, [] {});
    } else {
        timing.Measure([&] { PicturesAlone(root); }, [] {});
    }
    std::printf("%.6f %.6f\n", timing.wall, timing.processor);
    return 0;
}

// Wall and processor seconds of one run in a fresh process, as the process
// measured them itself.
bool RunInChild(const QString& what, const QString& root, double& wall, double& processor)
{
    QByteArray output;
    if (bench::TimeChild(QCoreApplication::applicationFilePath(), {QStringLiteral("--once"), what, root}, nullptr,
                         &output)
        < 0)
        return false;
    const QList<QByteArray> figures = output.trimmed().split(' ');
    if (figures.size() != 2)
        return false;
    wall = figures[0].toDouble();
    processor = figures[1].toDouble();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("BREVANO_AUDIO", "null");
    if (argc == 4 && qstrcmp(argv[1], "--once") == 0) {
        QApplication app(argc, argv);
        builder::StartUp::StartProgram();
        return RunOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QTemporaryDir dir;
    qputenv("BREVANO_WINDIR", dir.filePath(QStringLiteral("windir")).toUtf8());
    QApplication app(argc, argv);
    builder::StartUp::StartProgram();
    const QString root = dir.path();
    Build(root);

    builder::classOvd2Html exporter;
    const QString pages = root + QStringLiteral("/html");
    const QString alone = root + QStringLiteral("/jpeg");
    Timing exportTime;
    Timing jpegTime;
    for (int round = 0; round < (kQuick ? 1 : kRuns); ++round) {
        exportTime.Measure([&] {
            if (!Export(exporter, root))
                qFatal("the export failed");
        }, [&] { Fresh(pages); });
        jpegTime.Measure([&] { PicturesAlone(root); }, [&] { Fresh(alone); });
    }
    if (QDir(pages).entryList({QStringLiteral("nodo*.htm")}, QDir::Files).size() != kNodes)
        qFatal("not every node was exported");
    // BREVANO_BENCH_KEEP=folder: the pages are copied there, so that the
    // output of two builds can be compared byte for byte.
    if (const QString keep = qEnvironmentVariable("BREVANO_BENCH_KEEP"); !keep.isEmpty()) {
        QDir().mkpath(keep);
        for (const QString& name : QDir(pages).entryList(QDir::Files))
            QFile::copy(pages + QLatin1Char('/') + name, keep + QLatin1Char('/') + name);
    }
    const double wallRatio = exportTime.wall / jpegTime.wall;
    const double processorRatio = exportTime.processor / jpegTime.processor;
    std::printf("HTML export of %d nodes: %.3f s (processor %.3f s); the same JPEG pictures alone: %.3f s "
                "(processor %.3f s)\n",
                kNodes, exportTime.wall, exportTime.processor, jpegTime.wall, jpegTime.processor);
    std::printf("user time %.3f s against %.3f s, ratio %.2f; pages first touched %ld against %ld\n", exportTime.user,
                jpegTime.user, exportTime.user / jpegTime.user, exportTime.faults, jpegTime.faults);
    // The processor time decides: the wall time moves with the disk and the
    // machine's load.
    std::printf("ratio %.2f, processor %.2f (bound %.2f) %s\n", wallRatio, processorRatio, kBound,
                processorRatio <= kBound ? "ok" : "OVER");
    if (kQuick)
        return processorRatio <= kBound ? 0 : 1;

    // The first export of a newly started program, against the pictures
    // alone written by a newly started program.
    std::vector<double> exportWall, exportProcessor, jpegWall, jpegProcessor;
    for (int round = 0; round < 5; ++round) {
        double wall = 0, processor = 0;
        if (!RunInChild(QStringLiteral("export"), root, wall, processor))
            qFatal("the export in a fresh process failed");
        exportWall.push_back(wall);
        exportProcessor.push_back(processor);
        if (!RunInChild(QStringLiteral("jpeg"), root, wall, processor))
            qFatal("the pictures alone in a fresh process failed");
        jpegWall.push_back(wall);
        jpegProcessor.push_back(processor);
    }
    const double freshRatio = bench::Median(exportProcessor) / bench::Median(jpegProcessor);
    std::printf("first in a fresh process, medians of 5: export %.3f s (processor %.3f s); the pictures alone "
                "%.3f s (processor %.3f s)\n",
                bench::Median(exportWall), bench::Median(exportProcessor), bench::Median(jpegWall),
                bench::Median(jpegProcessor));
    std::printf("fresh process: ratio %.2f, processor %.2f (bound %.2f) %s\n",
                bench::Median(exportWall) / bench::Median(jpegWall), freshRatio, kBound,
                freshRatio <= kBound ? "ok" : "OVER");
    return processorRatio <= kBound && freshRatio <= kBound ? 0 : 1;
}
