#pragma once

// Helpers of the registry tests: a private home with its own XDG folders for
// every test, trees to compare before and after, and the desktop's own tools
// run as a user's session would run them.
#include "platform/core/HostPaths.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{';
    for (const QString& text : list)
        *out << ' ' << '"' << text.toStdString() << '"';
    *out << " }";
}

namespace registrytest {

inline void WriteBytes(const QString& hostPath, const QByteArray& content, bool executable = false)
{
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    QFile file(hostPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << hostPath.toStdString();
    file.write(content);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

inline QByteArray ReadBytes(const QString& hostPath)
{
    QFile file(hostPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file, folder and link below a folder, with the files' content.
inline QMap<QString, QByteArray> Tree(const QString& root)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString name = QDir(root).relativeFilePath(path);
        if (info.isSymLink())
            tree.insert(name, "-> " + QFile::encodeName(info.symLinkTarget()));
        else
            tree.insert(name + (info.isDir() ? QStringLiteral("/") : QString()), info.isDir() ? QByteArray() : ReadBytes(path));
    }
    return tree;
}

inline QStringList Names(const QMap<QString, QByteArray>& tree)
{
    return tree.keys();
}

// A home of its own: HOME and the XDG folders point into a scratch folder for
// the life of the object, and come back afterwards. The cache folder lies
// outside the home so that trees of the home compare without it.
class PrivateHome
{
public:
    PrivateHome()
    {
        Set("HOME", Path("home"));
        Set("XDG_DATA_HOME", Path("home/.local/share"));
        Set("XDG_CONFIG_HOME", Path("home/.config"));
        Set("XDG_CACHE_HOME", Path("cache"));
        Set("XDG_MENU_PREFIX", QString());
        QDir().mkpath(Path("home"));
        QDir().mkpath(Path("cache"));
    }
    ~PrivateHome()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->had)
                qputenv(it->name.constData(), it->value);
            else
                qunsetenv(it->name.constData());
        }
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    QString Path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }
    QString Home() const { return Path(QStringLiteral("home")); }

    // Sets one more variable for the life of the object (empty: unset).
    void Set(const char* name, const QString& value)
    {
        m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    }

private:
    struct Saved
    {
        QByteArray name;
        bool had;
        QByteArray value;
    };
    QTemporaryDir m_dir;
    std::vector<Saved> m_saved;
};

struct ToolResult
{
    int exitCode = -1;
    QString output;
};

// Runs a tool of the desktop with the environment in force; skips nothing:
// the tools are part of what the suite needs.
inline ToolResult RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAll()).trimmed()};
}

// True when desktop-file-validate finds no error in the file.
inline ::testing::AssertionResult Validates(const QString& hostPath)
{
    const ToolResult result = RunTool(QStringLiteral("desktop-file-validate"), {hostPath});
    if (result.exitCode == 0 && !result.output.contains(QLatin1String("error:")))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << hostPath.toStdString() << ": " << result.output.toStdString();
}

// Waits, up to a deadline, for a file that another process writes.
inline bool WaitForFile(const QString& hostPath, int milliseconds = 15000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!QFileInfo::exists(hostPath)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

// A program that writes its arguments, one a line, and its working folder
// into a file, renamed into place when whole.
inline QString ArgumentRecorder(const QString& hostPath, const QString& outputPath)
{
    const QByteArray script = "#!/bin/sh\n"
                              "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
                              + QFile::encodeName(outputPath) + ".part'\nmv '" + QFile::encodeName(outputPath)
                              + ".part' '" + QFile::encodeName(outputPath) + "'\n";
    WriteBytes(hostPath, script, true);
    return hostPath;
}

} // namespace registrytest
