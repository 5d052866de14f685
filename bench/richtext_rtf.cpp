// Opening and saving about 2 MB of mixed RTF with our reader and writer,
// against Qt's own HTML round trip of the same content, and opening the same
// file in the rich-text control against the reader alone into a plain text
// edit. Goals: reading and writing within twice their HTML counterparts, the
// control's load within 1.5 times the reader into a plain text edit.
#include "MixedRtf.h"

#include "platform/core/HostPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace platform::richtext;

namespace {

constexpr int kRuns = 3;

// The best of a few runs, in milliseconds.
double Best(const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void Row(const char* figure, double ms, double bound)
{
    std::printf("%-22s %10.1f %12.1f %8.2f\n", figure, ms, bound, ms / bound);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QByteArray rtf = MixedRtf();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prova.rtf"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size())
            return 1;
    }

    QTextDocument doc;
    const double readMs = Best([&] {
        doc.clear();
        QTextCursor cursor(&doc);
        RtfReader::ReadDocument(rtf, cursor);
    });
    QByteArray written;
    const double writeMs = Best([&] { written = RtfWriter::Write(doc, RtfWriter::Flavour::Atx); });
    QString html;
    const double toHtmlMs = Best([&] { html = doc.toHtml(); });
    const double setHtmlMs = Best([&] {
        QTextDocument other;
        other.setHtml(html);
    });

    // The file read from disk by the reader into a plain text edit, and by the control.
    const double editMs = Best([&] {
        QTextEdit edit;
        edit.resize(800, 600);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QTextCursor cursor = edit.textCursor();
        RtfReader::ReadDocument(file.readAll(), cursor);
        edit.setTextCursor(cursor);
    });
    const double controlMs = Best([&] {
        ATX32 control;
        control.resize(800, 600);
        control.setTextFileType(3);
        control.setFileName(platform::SuitePath(path));
        control.LoadFile();
    });

    std::printf("%-22s %10s %12s %8s\n", "figure", "ms", "bound ms", "ratio");
    Row("read", readMs, 2.0 * setHtmlMs);
    Row("write", writeMs, 2.0 * toHtmlMs);
    Row("control load", controlMs, 1.5 * editMs);
    std::printf("(%lld bytes of RTF in, %lld out; reader into a text edit %.1f ms)\n", qint64(rtf.size()),
                qint64(written.size()), editMs);
    return 0;
}
