// The stage viewer at 1024 x 768, each figure printed beside its bound:
// - a slide of 30 objects (10 pictures, 10 shapes with borders, 10 texts) on
//   a plain background, shown without effects up to its composed picture,
//   against one QPainter pass that paints the same 30 objects into an image,
//   decoding each picture object's file (the stage finds the pictures of a
//   slide shown before decoded in its picture cache); goal at most 2 x;
// - one frame of a moving text crossing that composed stage (the label
//   moved, then everything under it and it redrawn), as the movement player
//   runs it with no pacing: the mean, goal at most 5.6 ms, and the worst,
//   goal at most two 60 Hz frames (33.3 ms), each frame by the clock and by
//   the processor time it took. STAGE_SHOW_FRAMES=1 lists every frame.
#include "runtime/MxSlide.h"
#include "runtime/RuntimeServices.h"

#include "model/ModelServices.h"
#include "model/classMovement.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classPlyDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxLabel.h"
#include "platform/ui/Events.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kTwips = 15;
const QSize kStage(1024, 768);

struct Fixture
{
    QString pictures[2]; // suite paths
    std::shared_ptr<model::classPlyDocument> slide;
};

QRect Place(int i)
{
    return QRect(20 + (i % 10) * 100, 20 + (i / 10) * 240, 90, 70);
}

Fixture Build(const QTemporaryDir& dir)
{
    Fixture f;
    const QRgb colours[2] = {qRgb(200, 40, 40), qRgb(40, 40, 200)};
    for (int p = 0; p < 2; ++p) {
        const QString host = dir.filePath(QStringLiteral("foto%1.png").arg(p));
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(colours[p]);
        image.save(host);
        f.pictures[p] = platform::SuitePath(host);
    }
    f.slide = std::make_shared<model::classPlyDocument>();
    auto background = std::make_shared<model::classMxObjBackg>();
    background->setWidth(kStage.width() * kTwips);
    background->setHeight(kStage.height() * kTwips);
    background->setAutosize(4);
    background->setBackColor(0x808080);
    f.slide->AddObj(background);
    for (int i = 0; i < 30; ++i) {
        const QRect r = Place(i);
        std::shared_ptr<model::SlideObject> object;
        if (i < 10) {
            auto image = std::make_shared<model::classMxObjImage>();
            image->setFileName(f.pictures[i % 2]);
            image->setAutosize(2);
            object = image;
        } else if (i < 20) {
            auto shape = std::make_shared<model::classMxObjShape>();
            shape->setBackStyle(1);
            shape->setBackColor(0x00C0FF);
            shape->setBorderWidth(2);
            shape->setBorderColor(0);
            object = shape;
        } else {
            auto text = std::make_shared<model::classMxObjText>(model::SlideObject::KindText);
            text->Initialize();
            text->setText(QStringLiteral("Testo %1").arg(i));
            text->setFontName(QStringLiteral("Arial"));
            text->setBackStyle(1);
            text->setBackColor(0xFFFFFF);
            object = text;
        }
        object->setLeft(qint16(r.x() * kTwips));
        object->setTop(qint16(r.y() * kTwips));
        object->setWidth(r.width() * kTwips);
        object->setHeight(r.height() * kTwips);
        f.slide->AddObj(object);
    }
    return f;
}

// The same picture by the plainest means.
QImage PaintDirectly(const Fixture& f)
{
    QImage out(kStage, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&out);
    painter.fillRect(out.rect(), QColor(128, 128, 128));
    QFont font(QStringLiteral("Arial"));
    painter.setFont(font);
    for (int i = 0; i < 30; ++i) {
        const QRect r = Place(i);
        if (i < 10) {
            painter.drawImage(r, QImage(platform::HostPath(f.pictures[i % 2])));
        } else if (i < 20) {
            painter.fillRect(r, QColor(255, 192, 0));
            painter.setPen(QPen(Qt::black, 2));
            painter.drawRect(r.adjusted(1, 1, -1, -1));
        } else {
            painter.fillRect(r, Qt::white);
            painter.setPen(Qt::black);
            painter.drawText(r, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Testo %1").arg(i));
        }
    }
    return out;
}

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir windir;
    qputenv("BREVANO_WINDIR", windir.path().toLocal8Bit());
    runtime::StartProgram(common::AppContext::Variant(), common::ProgramServices(),
                          model::ModelServices::WithoutDialogs());
    platform::ScreenMetrics::SetSizeForTests(QSize(1280, 1024));
    model::classMovement::SetPace(0, 0);

    QTemporaryDir dir;
    Fixture f = Build(dir);
    QWidget host;
    host.resize(kStage);
    auto* stage = new runtime::MxSlide(&host);
    host.show();

    // Warm up both, so that fonts and image readers are loaded.
    stage->Show(f.slide, false, false, 1);
    QImage composed = stage->hDib();
    PaintDirectly(f);

    // BENCH_RUNS=n for more runs (20 by default).
    const int runs = std::max(1, qEnvironmentVariableIntValue("BENCH_RUNS") ?: 20);
    std::vector<double> shows, paints;
    for (int run = 0; run < runs; ++run) {
        stage->Clear(true);
        QElapsedTimer timer;
        timer.start();
        stage->Show(f.slide, false, false, 1);
        composed = stage->hDib();
        shows.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        const QImage direct = PaintDirectly(f);
        paints.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double show = Median(shows), paint = Median(paints);
    std::printf("30 objects to the composed picture (%dx%d): %.2f ms; one QPainter pass: %.2f ms; ratio %.2f "
                "(goal at most 2)\n",
                composed.width(), composed.height(), show, paint, show / paint);

    // A moving text of about 300 x 60 pixels crossing the composed stage
    // from left to right.
    auto moving = std::make_shared<model::classMxObjText>(model::SlideObject::KindMovingText);
    moving->Initialize();
    moving->setText(QStringLiteral("Testo in movimento"));
    moving->setFontName(QStringLiteral("Arial"));
    moving->setFontSize(24);
    moving->setBackStyle(0);
    moving->setLeft(0);
    moving->setTop(qint16(300 * kTwips));
    moving->setWidth(kStage.width() * kTwips);
    moving->setHeight(60 * kTwips);
    moving->MoveEffect().setMoveMode(1);
    moving->MoveEffect().setMoveStep(8);
    f.slide->AddObj(moving);
    stage->Clear(true);
    stage->Show(f.slide, false, false, 1);
    auto* label = qobject_cast<platform::fx::FxLabel*>(stage->GetObjViewer(moving));
    if (!label) {
        std::printf("the moving text has no viewer\n");
        return 1;
    }
    // Each frame by the clock and by the processor time of this thread,
    // which a busy machine skews less.
    std::vector<double> frames, frameCpu;
    QElapsedTimer frame;
    frame.start();
    double cpuAt = ThreadCpuMs();
    moving->MoveEffect().PlayMovement(*label, true, 1, [&](int) {
        frames.push_back(frame.nsecsElapsed() / 1e6);
        frame.restart();
        const double now = ThreadCpuMs();
        frameCpu.push_back(now - cpuAt);
        cpuAt = now;
    });
    // Up to the first step drawn the text is out of sight: the time the
    // movement takes to start stands apart from its frames.
    double start = 0;
    if (frames.size() > 1) {
        start = frames.front();
        frames.erase(frames.begin());
        frameCpu.erase(frameCpu.begin());
    }
    if (qEnvironmentVariableIsSet("STAGE_SHOW_FRAMES")) {
        for (size_t i = 0; i < frames.size(); ++i)
            std::printf(" %.2f/%.2f", frames[i], frameCpu[i]);
        std::printf("\n");
    }
    if (frames.empty()) {
        std::printf("the moving text made no step\n");
        return 1;
    }
    double mean = 0;
    for (double ms : frames)
        mean += ms;
    mean /= double(frames.size());
    const auto worst = std::max_element(frames.begin(), frames.end());
    const double worstCpu = frameCpu[size_t(worst - frames.begin())];
    std::printf("moving text over the stage: %zu frames, mean %.3f ms (goal at most 5.6, ratio %.2f), median %.3f "
                "ms\n",
                frames.size(), mean, mean / 5.6, Median(frames));
    std::printf("  worst frame %.3f ms, %.3f ms of processor time (goal at most two 60 Hz frames, 33.3 ms, ratio "
                "%.2f); the movement's start to its first step %.3f ms\n",
                *worst, worstCpu, *worst / 33.3, start);
    delete stage;
    return 0;
}
