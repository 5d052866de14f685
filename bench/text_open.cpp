// Opening about 2 MB of RTF in the editor's window by its open command, to
// the first paint of the text, against Qt's own text edit taking the same
// content as HTML to its first paint. Goal: within twice the HTML figure.
#include "TextBench.h"

#include "platform/core/HostPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/RtfReader.h"
#include "text/Global.h"
#include "text/TextProgram.h"
#include "text/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QByteArray rtf = MixedRtf();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prova.rtf"));
    if (!textbench::WriteRtf(path, rtf))
        return 1;
    QString html;
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        platform::richtext::RtfReader::ReadDocument(rtf, cursor);
        html = document.toHtml();
    }

    textbench::StartEditor();
    text::frmMain* main = text::Program().MainWindow();
    main->resize(800, 600);
    textbench::PaintWatch editorPaint([](QObject* object) {
        auto* control = qobject_cast<platform::richtext::ATX32*>(object ? object->parent() : nullptr);
        return control && control->isVisible() && object == control->viewport();
    });
    double openMs = 1e300;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        editorPaint.Reset();
        timer.start();
        text::Global::OpenText(platform::SuitePath(path));
        if (!editorPaint.Wait())
            return 2;
        openMs = std::min(openMs, timer.nsecsElapsed() / 1e6);
    }

    QTextEdit edit;
    edit.resize(800, 600);
    edit.show();
    textbench::PaintWatch editPaint([&edit](QObject* object) { return object == edit.viewport(); });
    double htmlMs = 1e300;
    for (int run = 0; run < 3; ++run) {
        edit.clear();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        editPaint.Reset();
        timer.start();
        edit.setHtml(html);
        if (!editPaint.Wait())
            return 2;
        htmlMs = std::min(htmlMs, timer.nsecsElapsed() / 1e6);
    }

    std::printf("%-26s %10s %10s %8s\n", "figure", "ms", "bound ms", "ratio");
    textbench::Row("open to first paint", openMs, 2.0 * htmlMs);
    std::printf("(%lld bytes of RTF; QTextEdit::setHtml to first paint %.1f ms)\n", qint64(rtf.size()), htmlMs);
    std::fflush(stdout);
    common::SetApp(nullptr);
    return 0;
}
