#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

// Runs one test of this test program again, in a copy of the program set
// beside a broken file where the installed tree keeps the suite's module of
// that name ("lib" beside the program), with the environment variable set
// so that the test knows it runs there. Passes when that one test passes;
// else fails with the child's output.
inline ::testing::AssertionResult PassesBesideABrokenModule(const QString& module, const QString& variable,
                                                            const QString& test)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("tests"));
    QFile broken(dir.filePath(QStringLiteral("lib/") + module));
    if (!QFile::copy(QCoreApplication::applicationFilePath(), copy) || !QDir(dir.path()).mkdir(QStringLiteral("lib"))
        || !broken.open(QIODevice::WriteOnly) || broken.write("not a library") < 0)
        return ::testing::AssertionFailure() << "the copy beside the broken module cannot be made";
    broken.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(variable, QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(copy, {QStringLiteral("--gtest_filter=") + test});
    if (!child.waitForFinished(-1))
        return ::testing::AssertionFailure() << "the copy did not run";
    const QString output = QString::fromLocal8Bit(child.readAll());
    if (child.exitCode() != 0 || !output.contains(QStringLiteral("[  PASSED  ] 1 test")))
        return ::testing::AssertionFailure() << output.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
