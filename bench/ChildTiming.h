#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

// Timing whole program starts, each run as a child process, for the start-up
// benchmarks.
namespace bench {

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds from starting the program to its normal end; -1 when it did
// not end normally within a minute.
inline double TimeChild(const QString& program, const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s %s did not end normally\n", qPrintable(program),
                     qPrintable(arguments.join(QLatin1Char(' '))));
        return -1;
    }
    return clock.nsecsElapsed() / 1e6;
}

} // namespace bench
