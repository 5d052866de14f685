// A node change without effects on a 1,000-node document, each node an image
// window showing one of eight pictures (decoded the first time, then found in
// the picture cache): from the jump to the painted stage, against painting
// one frame of the stage as it stands. Prints the median times and their
// ratio; the goal is a ratio of at most 2.
#include "runtime/RuntimeServices.h"
#include "runtime/classNavigator.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "model/ModelServices.h"
#include "model/classMxNode.h"
#include "model/classMxWinImage.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/HostPaths.h"
#include "platform/ui/Events.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kNodes = 1000;
constexpr int kPictures = 8;
constexpr int kJumps = 60;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("BREVANO_AUDIO", "null");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("BREVANO_WINDIR", dir.path().toUtf8());
    const QString folder = platform::SuitePath(dir.path());

    common::AppContext::Variant variant;
    variant.version = 2;
    variant.dialogsEnabled = false;
    runtime::StartProgram(variant, common::ProgramServices(), model::ModelServices::WithoutDialogs());
    common::App().setPlayMode(true);

    for (int p = 0; p < kPictures; ++p) {
        QImage picture(600, 400, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(p * 40, 160, 200));
        picture.save(dir.filePath(QStringLiteral("foto%1.jpg").arg(p)));
    }
    auto document = std::make_shared<model::classOvdDocument>();
    document->setFileName(folder + QStringLiteral("\\prova.ovd"));
    document->Prop()->setDocResX(640);
    document->Prop()->setDocResY(480);
    common::App().Set(document);
    for (int n = 0; n < kNodes; ++n) {
        auto node = std::make_shared<model::classMxNode>();
        node->Initialize();
        document->AddNode(node);
        auto image = model::classMxWindow::NewOfKind(model::classMxWinImage::kWinType);
        image->Initialize();
        node->AddWindow(image, true);
        image->setFileName(folder + QStringLiteral("\\foto%1.jpg").arg(n % kPictures));
        image->setLeft(300);
        image->setTop(300);
        image->setWidth(9000);
        image->setHeight(6000);
    }

    runtime::frmBuilder& stage = runtime::Builder();
    stage.resize(640, 480);
    stage.show();
    auto& navigator = dynamic_cast<runtime::classNavigator&>(*runtime::Services().navigator);
    navigator.JumpToNode(1, true, true);
    platform::DoEvents();

    std::vector<double> jumps;
    std::vector<double> frames;
    for (int i = 0; i < kJumps; ++i) {
        QElapsedTimer clock;
        clock.start();
        navigator.JumpToNode(qint16(2 + (i * 37) % (kNodes - 1)), true, false);
        QPixmap painted = stage.grab();
        jumps.push_back(clock.nsecsElapsed() / 1e6);

        clock.restart();
        QPixmap frame = stage.grab();
        frames.push_back(clock.nsecsElapsed() / 1e6);
        Q_UNUSED(painted);
        Q_UNUSED(frame);
    }
    const double jump = Median(jumps);
    const double frame = Median(frames);
    std::printf("node change to painted stage: %.2f ms (bound %.2f ms = 2 x one frame)\n", jump, 2 * frame);
    std::printf("one stage frame:              %.2f ms\n", frame);
    std::printf("ratio: %.2f (goal <= 2)\n", jump / frame);
    std::fflush(stdout);
    // The program's stage goes while the application is still there.
    common::SetApp(nullptr);
    return 0;
}
