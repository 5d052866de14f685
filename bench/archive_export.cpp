// Archiving a document folder of 1,000 files, 80 MB (two thirds text, one
// third pictures that do not compress), and extracting it again, each as a
// fresh process, as the package builder's export and the installer run them:
//   export      this program's child "--compress", against "zip -6 -r -q"
//               and against "bsdtar --format zip -cf"; goals at most 1.0
//   extraction  its child "--extract" of the archive made, against
//               "bsdtar -xf" of the same archive; goal at most 1.0
//   size        the archive against zip's; goal at most 1.02
// Every command runs in turns with the others, five times (BENCH_RUNS=n for
// more); the medians count. Each prints its time by the clock and the
// processor time of its process (user and system), which moves less on a
// busy machine, and both ratios beside the goal.
//
// "archive_export --compress BASE ITEM ARCHIVE" and "archive_export
// --extract ARCHIVE TARGET" are the children: nothing but the archive
// control, as a program calling it.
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
#include <sys/resource.h>
#include <vector>

using namespace platform::archive;

namespace {

constexpr int kFiles = 1000;
constexpr qint64 kTotal = 80LL * 1000 * 1000;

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

double ChildrenSeconds()
{
    struct rusage usage;
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One command's times: by the clock and the processor time of its process.
struct Times
{
    std::vector<double> wall;
    std::vector<double> processor;

    void Run(const QString& program, const QStringList& arguments, const QString& folder)
    {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        const double before = ChildrenSeconds();
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            qFatal("%s %s failed", qPrintable(program), qPrintable(arguments.join(QLatin1Char(' '))));
        wall.push_back(timer.nsecsElapsed() / 1e9);
        processor.push_back(ChildrenSeconds() - before);
    }
};

void PrintRow(const char* what, const Times& ours, const Times& theirs, const char* whom, double goal)
{
    const double wall = Median(ours.wall), theirWall = Median(theirs.wall);
    const double cpu = Median(ours.processor), theirCpu = Median(theirs.processor);
    std::printf("%-10s ours %.3f s, %s %.3f s: ratio %.3f (goal <= %.2f); processor %.3f s against %.3f s: "
                "ratio %.3f\n",
                what, wall, whom, theirWall, wall / theirWall, goal, cpu, theirCpu, cpu / theirCpu);
}

int Compress(const QString& base, const QString& item, const QString& archive)
{
    MhZip zip;
    zip.setKeepFolders(true);
    zip.setBaseFolder(platform::SuitePath(base));
    zip.setFileList(item);
    zip.setArchiveFile(platform::SuitePath(archive));
    zip.setAction(ZipAction::Compress);
    return zip.Result() == ZipCode::Ok ? 0 : 1;
}

int Extract(const QString& archive, const QString& target)
{
    MhZip zip;
    zip.setKeepFolders(true);
    zip.setArchiveFile(platform::SuitePath(archive));
    zip.setTargetFolder(platform::SuitePath(target));
    zip.setAction(ZipAction::Extract);
    return zip.Result() == ZipCode::Ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--compress" && argc == 5)
        return Compress(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    if (mode == "--extract" && argc == 4)
        return Extract(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    const QString zipProgram = QStandardPaths::findExecutable(QStringLiteral("zip"));
    const QString bsdtar = QStandardPaths::findExecutable(QStringLiteral("bsdtar"));
    if (zipProgram.isEmpty() || bsdtar.isEmpty()) {
        std::fprintf(stderr, "zip and bsdtar are needed: ./deps.sh installs them\n");
        return 1;
    }
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
    QTemporaryDir dir;
    const QString root = dir.path();
    MakeFolder(root);
    const QString ours = root + QStringLiteral("/ours.zip");
    const QString zips = root + QStringLiteral("/zip.zip");
    const QString tars = root + QStringLiteral("/bsdtar.zip");
    const QString ourTarget = root + QStringLiteral("/out-ours");
    const QString tarTarget = root + QStringLiteral("/out-bsdtar");

    const int runs = std::max(1, qEnvironmentVariableIntValue("BENCH_RUNS") ?: 5);
    Times our, zip, tar, ourExtract, tarExtract;
    for (int i = 0; i < runs; ++i) {
        for (const QString& archive : {ours, zips, tars})
            QFile::remove(archive);
        our.Run(self, {QStringLiteral("--compress"), root, QStringLiteral("doc"), ours}, root);
        zip.Run(zipProgram, {QStringLiteral("-6"), QStringLiteral("-r"), QStringLiteral("-q"), zips, QStringLiteral("doc")},
                root);
        tar.Run(bsdtar, {QStringLiteral("--format"), QStringLiteral("zip"), QStringLiteral("-cf"), tars, QStringLiteral("doc")},
                root);
        for (const QString& target : {ourTarget, tarTarget}) {
            QDir(target).removeRecursively();
            QDir().mkpath(target);
        }
        ourExtract.Run(self, {QStringLiteral("--extract"), ours, ourTarget}, root);
        tarExtract.Run(bsdtar, {QStringLiteral("-xf"), ours, QStringLiteral("-C"), tarTarget}, root);
    }
    const qint64 ourSize = QFileInfo(ours).size();
    const qint64 zipSize = QFileInfo(zips).size();
    std::printf("%d files, %.1f MB, each command a fresh process; medians of %d runs\n", kFiles, kTotal / 1e6, runs);
    PrintRow("export", our, zip, "zip -6", 1.0);
    PrintRow("export", our, tar, "bsdtar", 1.0);
    PrintRow("extract", ourExtract, tarExtract, "bsdtar -x", 1.0);
    std::printf("size: ours %lld, zip -6 %lld, ratio %.4f (goal <= 1.02)\n", static_cast<long long>(ourSize),
                static_cast<long long>(zipSize), double(ourSize) / double(zipSize));
    return 0;
}
