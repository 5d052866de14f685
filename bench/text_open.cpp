// Opening about 2 MB of RTF in the editor's window by its open command, to
// the first paint of the text, against Qt's own text edit taking the same
// content as HTML to its first paint. Goal: within twice the HTML figure.
// Then the same open until the whole text is laid out, against the rich-text
// control loading the file without a window (goal: within 1.5 times), and
// the longest turn of the event loop meanwhile: how long a key typed after
// the first paint may wait (goal: 50 ms). Beside them, for comparison: the
// control's load followed by the layout of the whole text.
#include "TextBench.h"

#include "platform/core/HostPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/RtfReader.h"
#include "text/Global.h"
#include "text/TextProgram.h"
#include "text/frmMain.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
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
    QPointer<platform::richtext::ATX32> shown;
    textbench::PaintWatch editorPaint([&shown](QObject* object) {
        auto* control = qobject_cast<platform::richtext::ATX32*>(object ? object->parent() : nullptr);
        const bool painted = control && control->isVisible() && object == control->viewport();
        if (painted)
            shown = control;
        return painted;
    });
    // The last paragraph has lines once the layout reached the end.
    const auto laidOut = [&shown] {
        const QTextBlock last = shown ? shown->document()->lastBlock() : QTextBlock();
        return last.isValid() && last.layout() && last.layout()->lineCount() > 0;
    };
    double openMs = 1e300;
    double laidOutMs = 1e300;
    double longestTurnMs = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        editorPaint.Reset();
        timer.start();
        text::Global::OpenText(platform::SuitePath(path));
        if (!editorPaint.Wait())
            return 2;
        openMs = std::min(openMs, timer.nsecsElapsed() / 1e6);
        double longest = 0;
        while (!laidOut()) {
            if (timer.elapsed() > 120000)
                return 3;
            const qint64 before = timer.nsecsElapsed();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            longest = std::max(longest, (timer.nsecsElapsed() - before) / 1e6);
        }
        laidOutMs = std::min(laidOutMs, timer.nsecsElapsed() / 1e6);
        longestTurnMs = std::max(longestTurnMs, longest);
    }

    // The control's load of the file without a window; with `whole`, also
    // the layout of the whole text at the width the editor wraps it at.
    const auto controlLoad = [&path](bool whole) {
        double best = 1e300;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            platform::richtext::ATX32 control;
            control.resize(800, 600);
            if (whole)
                control.setDocWidth(text::Global::NewTextWidth());
            control.setTextFileType(3);
            control.setFileName(platform::SuitePath(path));
            control.LoadFile();
            if (whole)
                control.document()->documentLayout()->documentSize();
            best = std::min(best, timer.nsecsElapsed() / 1e6);
        }
        return best;
    };
    const double loadMs = controlLoad(false);
    // For comparison only, not a row: the control's load followed by the
    // layout of the whole text, the end point of the editor's "open until
    // laid out".
    const double loadLaidOutMs = controlLoad(true);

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
    textbench::Row("open until laid out", laidOutMs, 1.5 * loadMs);
    // A key waits at most one turn: within 50 ms it is handled at once.
    textbench::Row("longest turn laying out", longestTurnMs, 50.0);
    std::printf("(control's own load %.1f ms)\n", loadMs);
    std::printf("(control's own load and layout of the whole text %.1f ms)\n", loadLaidOutMs);
    std::printf("(%lld bytes of RTF; QTextEdit::setHtml to first paint %.1f ms)\n", qint64(rtf.size()), htmlMs);
    std::fflush(stdout);
    common::SetApp(nullptr);
    return 0;
}
