#include "platform/core/Error.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace platform::richtext;

// Mutated fixtures for a bounded time: every input opens or fails with our
// error, and none crashes.
TEST(RtfFuzz, MutatedInputNeverCrashes)
{
    QList<QByteArray> seeds;
    for (const char* name : {"formats.rtf", "pictures.rtf", "tags.atx", "headers.rtf", "tableend.rtf", "nonumber.rtf"}) {
        QFile file(QStringLiteral(RICHTEXT_FIXTURES "/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        seeds.append(file.readAll());
    }
    static const char* tokens[] = {"{", "}", "\\", "\\'", "\\u-1", "\\bin2000 ", "\\*", "\\pict", "\\par",
                                   "\\fs0", "\\f99", "\\cf9999", "\\tx-5", "\\uc9", "\\page", "\\atxhtag",
                                   "{\\header ", "{\\footerf ", "\\row", "\\pard\\par", "\\chpgn", "\\brdrw9999"};
    QRandomGenerator random(20240611);
    // Damaged pictures make the image readers talk; keep the log quiet.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QElapsedTimer timer;
    timer.start();
    // At least 100 inputs however slow the build (the sanitizers), more
    // while there is time.
    int runs = 0;
    while (runs < 100 || timer.elapsed() < 3000) {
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
        bool read = true;
        try {
            RtfReader::ReadDocument("{\\rtf1" + input, cursor);
        } catch (const platform::Error&) {
            read = false;
        }
        if (read) {
            // What was read is written, and that reads again.
            QTextDocument again;
            QTextCursor second(&again);
            EXPECT_NO_THROW(RtfReader::ReadDocument(RtfWriter::Write(doc, RtfWriter::Flavour::Atx), second));
        }
        ++runs;
    }
    qInstallMessageHandler(previous);
}
