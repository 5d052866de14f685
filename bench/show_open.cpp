// Opening a 1024 x 768 slide of 20 objects (a background picture, ten
// pictures, five texts and four shapes) in the slide-show program by its
// open procedure, to the editing surface's first paint, against decoding
// its eleven pictures and painting them once into a frame of the slide's
// size with QPainter. Goal: within twice that figure.
//   show_open [FOLDER]   also leaves the slide in FOLDER
#include "common/AppContext.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classPlyDocument.h"
#include "platform/core/Clock.h"
#include "platform/core/HostPaths.h"
#include "platform/startup/ScriptedStartupPanel.h"
#include "platform/ui/Events.h"
#include "show/Global.h"
#include "show/ShowProgram.h"
#include "show/StartUp.h"
#include "show/frmBuilder.h"
#include "show/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Multiplies pixel sizes into the model's units: the background of 1024 x 768 pixels is written as
// 15360 x 11520.
constexpr int kTpp = 15;

// Notes the paint events of the editing surface and what it holds.
class PaintWatch : public QObject
{
public:
    // The filter sits on the application, not on the surface, so paints delivered to the surface's
    // child widgets are seen too. The application object must exist first, and the surface is only
    // pointed at, not owned.
    explicit PaintWatch(QWidget* surface) : m_surface(surface) { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    // Must come before each open; a flag left from the run before would make Wait() return at
    // once.
    void Reset() { m_painted = false; }
    // Runs events until a paint is noted or 30 seconds have passed, and returns false on the
    // time-out. A paint that came while the document was being opened counts, since the flag is
    // then already set. The loop polls without sleeping, so no wake-up delay enters the measured
    // time.
    bool Wait()
    {
        const qint64 end = platform::MonotonicMilliseconds() + 30000;
        while (!m_painted && platform::MonotonicMilliseconds() < end)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return m_painted;
    }

protected:
    // Sees the event before the widget does and returns false so that the painting goes on. Wait()
    // looks at the flag only after processEvents returns, so a paint handled there is timed to its
    // end.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget && (widget == m_surface || m_surface->isAncestorOf(widget)))
                m_painted = true;
        }
        return false;
    }

private:
    QWidget* m_surface;
    bool m_painted = false;
};

// Returns bare file names in a fixed order: index 0 is the full-size background, 1 to 10 are the
// small pictures. WriteSlide and the plain painting in main both rely on it.
QStringList WritePictures(const QString& folder)
{
    QStringList names;
    for (int i = 0; i <= 10; ++i) {
        const QSize size = i == 0 ? QSize(1024, 768) : QSize(240, 180);
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, size.width(), size.height());
        gradient.setColorAt(0, QColor::fromHsv(i * 30 % 360, 200, 230));
        gradient.setColorAt(1, QColor::fromHsv((i * 30 + 120) % 360, 160, 120));
        painter.fillRect(image.rect(), gradient);
        // Closes the painter before the image is saved; it would otherwise stay active on it until
        // the end of the iteration.
        painter.end();
        const QString name = QStringLiteral("foto%1.png").arg(i);
        image.save(folder + QLatin1Char('/') + name);
        names << name;
    }
    return names;
}

QString WriteSlide(const QString& folder, const QStringList& pictures)
{
    model::classPlyDocument slide;
    slide.setFileName(platform::SuitePath(folder + QStringLiteral("/Prova.ply")));
    auto background = std::make_shared<model::classMxObjBackg>();
    background->Initialize();
    background->setWidth(1024 * kTpp);
    background->setHeight(768 * kTpp);
    background->setFileName(pictures.first());
    background->setAutosize(2);
    slide.AddObj(background);
    for (int i = 1; i <= 10; ++i) {
        auto image = std::make_shared<model::classMxObjImage>();
        image->Initialize();
        image->setFileName(pictures.at(i));
        // Four columns 250 pixels apart and rows 200 apart, from a margin of 300 units (20
        // pixels). Picture 6 gets column 1, row 1: left 4050, top 3300, which is pixel (270, 220),
        // where main's plain painting draws it as well. The largest left, 11550, fits a qint16.
        image->setLeft(qint16(((i - 1) % 4) * 250 * kTpp + 300));
        image->setTop(qint16(((i - 1) / 4) * 200 * kTpp + 300));
        slide.AddObj(image);
    }
    for (int i = 0; i < 5; ++i) {
        auto text = std::make_shared<model::classMxObjText>();
        text->setObjType(5);
        text->Initialize();
        // The last text starts at 11000 and ends at 13500, inside the slide's width of 15360.
        text->setLeft(qint16(600 + i * 2600));
        text->setTop(9800);
        text->setWidth(2500);
        text->setHeight(1000);
        slide.AddObj(text);
        text->setText(QStringLiteral("Testo %1").arg(i + 1));
    }
    for (int i = 0; i < 4; ++i) {
        auto shape = std::make_shared<model::classMxObjShape>();
        shape->Initialize();
        shape->setShape(i * 2);
        shape->setLeft(qint16(600 + i * 3000));
        shape->setTop(10000);
        shape->setWidth(1500);
        shape->setHeight(1000);
        slide.AddObj(shape);
    }
    slide.Save(false);
    return slide.FileName();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // A folder given on the command line stays after the run, while the temporary one is removed
    // with dir.
    const QString folder = argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath() : dir.path();
    QDir().mkpath(folder);
    const QStringList pictures = WritePictures(folder);
    const QString slide = WriteSlide(folder, pictures);

    // Starts above any real time so that the first run replaces it; the least of five runs is
    // kept.
    double paintMs = 1e300;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        QImage frame(1024, 768, QImage::Format_RGB32);
        QPainter painter(&frame);
        for (int i = 0; i < pictures.size(); ++i) {
            // Loaded from disk inside the timed part, so each run pays for decoding all the
            // pictures again.
            const QImage picture(folder + QLatin1Char('/') + pictures.at(i));
            painter.drawImage(i == 0 ? QPoint(0, 0) : QPoint(20 + (i - 1) % 4 * 250, 20 + (i - 1) / 4 * 200), picture);
        }
        painter.end();
        paintMs = std::min(paintMs, timer.nsecsElapsed() / 1e6);
    }

    show::StartUp::StartProgram();
    show::StartUp::StartOptions options;
    options.panel = std::make_shared<platform::startup::ScriptedStartupPanel>(QStringLiteral("-1"));
    // The process id keeps the name different from that of another copy running at the same time.
    options.links.application = QStringLiteral("Brevano Show Prova %1").arg(QCoreApplication::applicationPid());
    options.end = [] {};
    show::StartUp::Main(QString(), options);
    show::frmMain* main = show::Program().MainWindow();
    main->resize(1200, 900);
    // Lets events pending from the start-up and the resize run before the watch is installed, so
    // paints handled here are not taken for the slide's.
    platform::DoEvents();
    // Declared after app and so destroyed before it, as its destructor still needs the application
    // object to remove the filter.
    PaintWatch watch(main->Builder());

    double openMs = 1e300;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        watch.Reset();
        timer.start();
        show::Global::OpenShowDocument(slide);
        if (!watch.Wait())
            return 2;
        openMs = std::min(openMs, timer.nsecsElapsed() / 1e6);
    }

    std::printf("%-26s %10s %10s %8s\n", "figure", "ms", "bound ms", "ratio");
    // The bound is twice the plain figure: a ratio up to 1 meets the goal.
    std::printf("%-26s %10.2f %10.2f %8.2f\n", "open to first paint", openMs, 2.0 * paintMs, openMs / (2.0 * paintMs));
    std::printf("(20 objects, 11 pictures; decoding them and one QPainter paint of the frame %.1f ms)\n", paintMs);
    std::fflush(stdout);
    common::SetApp(nullptr);
    return 0;
}
