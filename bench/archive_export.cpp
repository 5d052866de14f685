// Archiving a document folder of 300 files, 50 MB (two thirds text, one
// third pictures that do not compress) into one archive, against "zip -6 -r
// -q" of the same folder. The two run in turns, five times each, and the
// best of each counts; the processor time (ours in this process, zip's in
// its child) is printed too, as it moves less on a busy machine. Prints each
// time and size beside the other, and the ratios beside their bounds: time
// at most 1.1, size at most 1.02.
#include "platform/archive/MhZip.h"
#include "platform/core/HostPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

using namespace platform::archive;

namespace {

constexpr int kFiles = 300;
constexpr qint64 kTotal = 50LL * 1000 * 1000;
constexpr int kRuns = 5;

QByteArray TextBytes(qint64 size, QRandomGenerator& random)
{
    static const char* const words[] = {"nodo", "pulsante", "finestra", "immagine", "suono", "collegamento",
                                        "documento", "testo", "diapositiva", "presentazione", "il", "la", "di",
                                        "e", "che", "per", "con", "una", "sfondo", "effetto", "salta", "al"};
    QByteArray bytes;
    bytes.reserve(size + 16);
    while (bytes.size() < size) {
        bytes += words[random.bounded(int(std::size(words)))];
        bytes += random.bounded(12) == 0 ? "\r\n" : " ";
    }
    bytes.truncate(size);
    return bytes;
}

QByteArray NoiseBytes(qint64 size, QRandomGenerator& random)
{
    QByteArray bytes(size, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

void MakeFolder(const QString& root)
{
    QRandomGenerator random(44);
    const char* const folders[] = {"img", "snd", "testi", "img/sfondi", "dati"};
    const qint64 average = kTotal / kFiles;
    qint64 left = kTotal;
    for (int i = 0; i < kFiles; ++i) {
        const qint64 size = i == kFiles - 1 ? left : std::min(left, average / 2 + qint64(random.bounded(int(average))));
        left -= size;
        const bool picture = i % 3 == 0;
        const QString folder = root + QStringLiteral("/doc/") + QLatin1String(folders[i % std::size(folders)]);
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/file%1.%2").arg(i).arg(picture ? QStringLiteral("jpg") : QStringLiteral("txt")));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        file.write(picture ? NoiseBytes(size, random) : TextBytes(size, random));
    }
}

double ProcessorSeconds(int who)
{
    struct rusage usage;
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The best wall time and processor time of a run.
struct Timing
{
    double wall = 1e30;
    double processor = 1e30;

    void Measure(const std::function<void()>& run, int who)
    {
        const double before = ProcessorSeconds(who);
        QElapsedTimer timer;
        timer.start();
        run();
        wall = std::min(wall, timer.nsecsElapsed() / 1e9);
        processor = std::min(processor, ProcessorSeconds(who) - before);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString zipProgram = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zipProgram.isEmpty()) {
        std::fprintf(stderr, "zip is missing: ./deps.sh installs it\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString root = dir.path();
    MakeFolder(root);
    const QString ours = root + QStringLiteral("/ours.zip");
    const QString theirs = root + QStringLiteral("/theirs.zip");

    MhZip zip;
    zip.setKeepFolders(true);
    zip.setBaseFolder(platform::SuitePath(root));
    zip.setFileList(QStringLiteral("doc"));
    zip.setArchiveFile(platform::SuitePath(ours));
    Timing our;
    Timing their;
    for (int i = 0; i < kRuns; ++i) {
        our.Measure([&] {
            QFile::remove(ours);
            zip.setAction(ZipAction::Compress);
            if (zip.Result() != ZipCode::Ok)
                qFatal("archive failed: %d", zip.Result());
        }, RUSAGE_SELF);
        their.Measure([&] {
            QFile::remove(theirs);
            QProcess process;
            process.setWorkingDirectory(root);
            process.start(zipProgram, {QStringLiteral("-6"), QStringLiteral("-r"), QStringLiteral("-q"), theirs,
                                       QStringLiteral("doc")});
            if (!process.waitForFinished(-1) || process.exitCode() != 0)
                qFatal("zip failed");
        }, RUSAGE_CHILDREN);
    }
    const qint64 ourSize = QFileInfo(ours).size();
    const qint64 theirSize = QFileInfo(theirs).size();
    std::printf("%d files, %.1f MB\n", kFiles, kTotal / 1e6);
    std::printf("time: ours %.3f s, zip -6 %.3f s, ratio %.3f (goal <= 1.10)\n", our.wall, their.wall,
                our.wall / their.wall);
    std::printf("processor time: ours %.3f s, zip -6 %.3f s, ratio %.3f\n", our.processor, their.processor,
                our.processor / their.processor);
    std::printf("size: ours %lld, zip -6 %lld, ratio %.4f (goal <= 1.02)\n", static_cast<long long>(ourSize),
                static_cast<long long>(theirSize), double(ourSize) / double(theirSize));
    return 0;
}
