// Opening and saving about 2 MB of mixed RTF with our reader and writer,
// against Qt's own HTML round trip of the same content. Goal: each within
// twice the time of its HTML counterpart.
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

using namespace platform::richtext;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                     "{\\colortbl;\\red255\\green0\\blue0;}\n";
    int paragraph = 0;
    while (rtf.size() < 2 * 1024 * 1024) {
        rtf += "\\pard\\li" + QByteArray::number(paragraph % 5 * 100) + " {\\f0\\fs20 Testo normale con }"
               "{\\b\\cf1 grassetto rosso} {\\i\\f1 corsivo \\'e8} {\\ul sottolineato} e ancora parole.\\par\n";
        ++paragraph;
    }
    rtf += "}";

    QTextDocument doc;
    QElapsedTimer t;
    t.start();
    QTextCursor cursor(&doc);
    RtfReader::ReadDocument(rtf, cursor);
    const double readMs = t.nsecsElapsed() / 1e6;
    t.restart();
    const QByteArray written = RtfWriter::Write(doc, RtfWriter::Flavour::Atx);
    const double writeMs = t.nsecsElapsed() / 1e6;
    t.restart();
    const QString html = doc.toHtml();
    const double toHtmlMs = t.nsecsElapsed() / 1e6;
    t.restart();
    QTextDocument other;
    other.setHtml(html);
    const double setHtmlMs = t.nsecsElapsed() / 1e6;

    constexpr double kBound = 2.0;
    std::printf("%-10s %10s %12s %8s\n", "figure", "ms", "bound ms", "ratio");
    std::printf("%-10s %10.1f %12.1f %8.2f\n", "read", readMs, kBound * setHtmlMs, readMs / (kBound * setHtmlMs));
    std::printf("%-10s %10.1f %12.1f %8.2f\n", "write", writeMs, kBound * toHtmlMs, writeMs / (kBound * toHtmlMs));
    std::printf("(%lld bytes of RTF in, %lld out)\n", qint64(rtf.size()), qint64(written.size()));
    return 0;
}
