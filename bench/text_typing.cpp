// Typing 200 keys at the end of about 2 MB of text in the editor's window,
// each to the repaint that follows it (the control's notices, the bars and
// the status cells included): median and worst milliseconds per key against
// a frame of 16 ms. Goals: median within half a frame, worst within one.
#include "TextBench.h"

#include "platform/core/HostPaths.h"
#include "platform/richtext/ATX32.h"
#include "text/Global.h"
#include "text/TextProgram.h"
#include "text/frmBuilder.h"
#include "text/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

int main(int argc, char** argv)
{
    constexpr int kKeys = 200;
    constexpr double kFrameMs = 16.0;
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prova.rtf"));
    if (!textbench::WriteRtf(path, MixedRtf()))
        return 1;
    textbench::StartEditor();
    text::frmMain* main = text::Program().MainWindow();
    main->resize(800, 600);
    text::Global::OpenText(platform::SuitePath(path));
    platform::richtext::ATX32* control = main->Builder()->ATX3h;
    control->setFocus();
    control->moveCursor(QTextCursor::End);
    textbench::PaintWatch paint([control](QObject* object) { return object == control->viewport(); });
    paint.Reset();
    paint.Wait();

    std::vector<double> times;
    const QString keys = QStringLiteral("una frase scritta in fondo al testo, lettera per lettera. ");
    for (int i = 0; i < kKeys; ++i) {
        const QChar key = keys.at(i % keys.size());
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(key));
        paint.Reset();
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendEvent(control, &press);
        QCoreApplication::sendEvent(control, &release);
        if (!paint.Wait())
            return 2;
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%-26s %10s %10s %8s\n", "figure", "ms", "bound ms", "ratio");
    textbench::Row("median key to repaint", median, kFrameMs);
    textbench::Row("worst key to repaint", times.back(), kFrameMs);
    std::printf("(%d keys; goals: median ratio 0.5 or less, worst 1 or less)\n", kKeys);
    std::fflush(stdout);
    common::SetApp(nullptr);
    return 0;
}
