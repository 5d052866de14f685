#include "platform/core/Error.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>
#include <gtest/gtest.h>

using namespace platform::richtext;

// Mutated fixtures for a bounded time: every input opens or fails with our
// error, and none crashes.
TEST(RtfFuzz, MutatedInputNeverCrashes)
{
    QList<QByteArray> seeds;
    for (const char* name : {"formats.rtf", "pictures.rtf", "tags.atx"}) {
        QFile file(QStringLiteral(RICHTEXT_FIXTURES "/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        seeds.append(file.readAll());
    }
    static const char* tokens[] = {"{", "}", "\\", "\\'", "\\u-1", "\\bin2000 ", "\\*", "\\pict", "\\par",
                                   "\\fs0", "\\f99", "\\cf9999", "\\tx-5", "\\uc9", "\\page", "\\atxhtag"};
    QRandomGenerator random(20240611);
    // Damaged pictures make the image readers talk; keep the log quiet.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QElapsedTimer timer;
    timer.start();
    int runs = 0;
    while (timer.elapsed() < 3000) {
        QByteArray input = seeds.at(random.bounded(int(seeds.size())));
        const int edits = 1 + random.bounded(8);
        for (int e = 0; e < edits && !input.isEmpty(); ++e) {
            const int at = random.bounded(int(input.size()));
            switch (random.bounded(3)) {
            case 0: input[at] = char(random.bounded(256)); break;
            case 1: input.remove(at, 1 + random.bounded(20)); break;
            default: input.insert(at, tokens[random.bounded(int(std::size(tokens)))]); break;
            }
        }
        QTextDocument doc;
        QTextCursor cursor(&doc);
        try {
            RtfReader::ReadDocument("{\\rtf1" + input, cursor);
        } catch (const platform::Error&) {
        }
        ++runs;
    }
    qInstallMessageHandler(previous);
    EXPECT_GT(runs, 100);
}

// Opening and saving about 2 MB of mixed RTF against Qt's own HTML of the
// same content; run by hand with --gtest_also_run_disabled_tests.
TEST(RtfBenchmark, DISABLED_OpenAndSaveTwoMegabytes)
{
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
    const qint64 readMs = t.restart();
    const QByteArray written = RtfWriter::Write(doc, RtfWriter::Flavour::Atx);
    const qint64 writeMs = t.restart();
    const QString html = doc.toHtml();
    const qint64 toHtmlMs = t.restart();
    QTextDocument other;
    other.setHtml(html);
    const qint64 setHtmlMs = t.restart();
    std::printf("read %lld ms, setHtml %lld ms; write %lld ms, toHtml %lld ms (%lld bytes)\n", readMs, setHtmlMs,
                writeMs, toHtmlMs, qint64(rtf.size()));
}
