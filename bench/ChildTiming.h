#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

// Timing whole program starts, each run as a child process, for the start-up
// benchmarks, and what a started program spends while it waits.
namespace bench {

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of processor time (user and system) of the children ended so
// far.
inline double ChildrenProcessorMs()
{
    struct rusage usage;
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Milliseconds from starting the program to its normal end; -1 when it did
// not end normally within a minute. processorMs, when given, receives the
// processor time the program took, which a busy machine skews less; output
// what the program wrote on its standard output.
inline double TimeChild(const QString& program, const QStringList& arguments, double* processorMs = nullptr,
                        QByteArray* output = nullptr)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double processorBefore = ChildrenProcessorMs();
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s %s did not end normally\n", qPrintable(program),
                     qPrintable(arguments.join(QLatin1Char(' '))));
        return -1;
    }
    const double wall = clock.nsecsElapsed() / 1e6;
    if (processorMs)
        *processorMs = ChildrenProcessorMs() - processorBefore;
    if (output)
        *output = child.readAllStandardOutput();
    return wall;
}

// What a program spends once started, while nothing happens.
struct IdleFigures
{
    double cpuMsPerSecond = -1; // every thread's CPU time
    double residentMb = -1;
};

// CPU nanoseconds of every thread of a process, from the kernel's schedule
// statistics.
inline qint64 ProcessCpuNs(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    qint64 total = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

inline double ResidentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// Starts the program, which writes "shown" on its output once it has shown
// itself and then goes on; after a second to settle, measures its CPU time
// over the seconds given and its resident memory, and ends it. Negative
// figures when it did not show itself within a minute.
inline IdleFigures IdleChild(const QString& program, const QStringList& arguments, double seconds = 3)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    QElapsedTimer clock;
    clock.start();
    QByteArray output;
    while (!output.contains("shown") && clock.elapsed() < 60000 && child.state() != QProcess::NotRunning) {
        child.waitForReadyRead(1000);
        output += child.readAllStandardOutput();
    }
    IdleFigures figures;
    if (output.contains("shown")) {
        QThread::msleep(1000);
        const qint64 pid = child.processId();
        const qint64 before = ProcessCpuNs(pid);
        QThread::msleep(static_cast<unsigned long>(seconds * 1000));
        figures.cpuMsPerSecond = double(ProcessCpuNs(pid) - before) / 1e6 / seconds;
        figures.residentMb = ResidentMb(pid);
    } else {
        std::fprintf(stderr, "%s did not show itself\n", qPrintable(program));
    }
    child.kill();
    child.waitForFinished();
    return figures;
}

} // namespace bench
