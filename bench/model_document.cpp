// Saving and loading a 1,000-node document (each node a background with 6
// buttons carrying links and 2 text fields, and a text window) against plain
// reading and writing of the same bytes with QFile. Prints each time beside
// its bound (3 x the byte I/O) and the ratio time / byte I/O; the goal is a
// ratio of at most 3.
#include "model/ModelServices.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinText.h"
#include "model/classOvdDocument.h"

#include "platform/core/HostPaths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace model;

namespace {

constexpr int kNodes = 1000;
constexpr int kRuns = 5;

std::shared_ptr<classOvdDocument> BuildDocument(const QString& path)
{
    auto doc = std::make_shared<classOvdDocument>();
    doc->setFileName(path);
    const QString folder = doc->Path() + QLatin1Char('\\');
    for (int n = 1; n <= kNodes; ++n) {
        auto node = std::make_shared<classMxNode>();
        node->Initialize();
        doc->AddNode(node);
        auto backg = std::make_shared<classMxWinBackg>();
        backg->Initialize();
        node->AddWindow(backg, true);
        backg->setFileName(folder + QStringLiteral("sfondo%1.ply").arg(n));
        for (int b = 0; b < 6; ++b) {
            auto button = std::make_shared<classMxButton>();
            button->Initialize();
            backg->AddButton(button);
            button->setCaption(QStringLiteral("Pulsante %1").arg(b));
            button->setUpImage(folder + QStringLiteral("img\\su%1.bmp").arg(b));
            button->setFontName(QStringLiteral("Arial"));
            auto link = std::make_shared<classMxLink>();
            link->setAction(1);
            link->setData(QString::number((n % kNodes) + 1));
            button->AddLink(link, true);
        }
        for (int f = 0; f < 2; ++f) {
            auto field = std::make_shared<classMxTextField>();
            field->Initialize();
            backg->AddTextField(field);
            field->setFontName(QStringLiteral("Verdana"));
        }
        auto text = std::make_shared<classMxWinText>();
        text->Initialize();
        node->AddWindow(text, false);
        text->setFileName(folder + QStringLiteral("testo%1.rtf").arg(n));
    }
    return doc;
}

double BestMs(const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

QByteArray ReadAll(const QString& host)
{
    QFile file(host);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void WriteAll(const QString& host, const QByteArray& bytes)
{
    QFile file(host);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

void Print(const char* what, double ms, double bytesMs)
{
    std::printf("%-6s %10.2f ms   bound %10.2f ms   ratio %6.2f\n", what, ms, 3 * bytesMs, ms / bytesMs);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The authoring program, without its dialogs.
    StartProgram(common::AppContext::Variant(), common::ProgramServices(), ModelServices::WithoutDialogs());
    QTemporaryDir dir;
    const QString path = platform::SuitePath(dir.filePath(QStringLiteral("bench.ovd")));
    auto doc = BuildDocument(path);

    const double save = BestMs([&] { doc->Save(); });
    const QStringList hosts = {dir.filePath(QStringLiteral("bench.ovd")), dir.filePath(QStringLiteral("bench.ovf")),
                               dir.filePath(QStringLiteral("bench.ovt"))};
    QList<QByteArray> bytes;
    qint64 total = 0;
    for (const QString& host : hosts) {
        bytes << ReadAll(host);
        total += bytes.last().size();
    }
    const double write = BestMs([&] {
        for (int i = 0; i < hosts.size(); ++i)
            WriteAll(dir.filePath(QStringLiteral("copy%1").arg(i)), bytes[i]);
    });
    auto read = std::make_shared<classOvdDocument>();
    read->setFileName(path);
    const double load = BestMs([&] {
        if (!read->Load())
            std::printf("load failed\n");
    });
    const double readBytes = BestMs([&] {
        for (const QString& host : hosts)
            ReadAll(host);
    });
    std::printf("document of %d nodes, %lld bytes in 3 files; best of %d runs\n", kNodes, total, kRuns);
    std::printf("byte I/O: write %.2f ms, read %.2f ms\n", write, readBytes);
    Print("save", save, write);
    Print("load", load, readBytes);
    return 0;
}
