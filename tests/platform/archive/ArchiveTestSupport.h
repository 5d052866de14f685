#pragma once

// Small helpers of the archive tests: files in a scratch folder, trees to
// compare, and the outside unzip to check what we write.
#include "platform/archive/MhZip.h"
#include "platform/core/HostPaths.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QString>
#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>

// Readable failures for Qt's texts.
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
inline void PrintTo(const QMap<QString, QByteArray>& tree, std::ostream* out)
{
    *out << '{';
    for (auto it = tree.begin(); it != tree.end(); ++it)
        *out << " \"" << it.key().toStdString() << "\" (" << it.value().size() << " bytes)";
    *out << " }";
}

namespace archivetest {

inline void WriteBytes(const QString& hostPath, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    QFile file(hostPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << hostPath.toStdString();
    file.write(content);
}

inline QByteArray ReadBytes(const QString& hostPath)
{
    QFile file(hostPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes that do not compress (seeded, so a run can be repeated).
inline QByteArray NoiseBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(random.generate() & 0xff);
    return bytes;
}

// Every plain file below a host folder: relative name -> content. Folders
// are listed too, with an empty content and a final "/".
inline QMap<QString, QByteArray> Tree(const QString& hostFolder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(hostFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(hostFolder);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString name = base.relativeFilePath(path);
        if (info.isSymLink())
            tree.insert(name + QStringLiteral(" -> ") + info.symLinkTarget(), QByteArray());
        else if (info.isDir())
            tree.insert(name + QLatin1Char('/'), QByteArray());
        else
            tree.insert(name, ReadBytes(path));
    }
    return tree;
}

// The permission and special bits of a host file; all ones when it is missing.
inline mode_t ModeOf(const QString& hostPath)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(hostPath).constData(), &st) != 0)
        return mode_t(-1);
    return st.st_mode & 07777;
}

// Runs a program of the machine and gives its exit code and output.
inline int RunTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " is missing: ./deps.sh installs it";
        return -1;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(found, arguments);
    process.waitForFinished(60000);
    if (output)
        *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// One record of a ZIP file's central directory, read from its field table
// (4 signature, 2 made by, 2 needed, 2 flags, 2 method, 2 time, 2 date,
// 4 CRC, 4 compressed, 4 uncompressed, 2 name, 2 extra, 2 comment, 2 disk,
// 2 internal, 4 external, 4 local header offset, then the name).
struct CentralEntry
{
    quint16 flags = 0;
    quint16 method = 0;
    quint32 crc = 0;
    quint32 compressed = 0;
    quint32 size = 0;
    quint32 external = 0; // a Unix file's mode in the high half
    quint32 localOffset = 0;
    QByteArray name;
};

inline quint32 Le(const QByteArray& bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// The central directory of a whole ZIP file (no comment), in order.
inline QList<CentralEntry> CentralDirectory(const QByteArray& zip)
{
    QList<CentralEntry> entries;
    const qsizetype end = zip.size() - 22;
    if (end < 0 || Le(zip, end, 4) != 0x06054b50u) {
        ADD_FAILURE() << "no end-of-archive record";
        return entries;
    }
    const quint32 count = Le(zip, end + 10, 2);
    qsizetype at = Le(zip, end + 16, 4);
    for (quint32 i = 0; i < count; ++i) {
        if (at + 46 > zip.size() || Le(zip, at, 4) != 0x02014b50u) {
            ADD_FAILURE() << "bad central record " << i;
            break;
        }
        CentralEntry entry;
        entry.flags = quint16(Le(zip, at + 8, 2));
        entry.method = quint16(Le(zip, at + 10, 2));
        entry.crc = Le(zip, at + 16, 4);
        entry.compressed = Le(zip, at + 20, 4);
        entry.size = Le(zip, at + 24, 4);
        const quint32 nameLength = Le(zip, at + 28, 2);
        const quint32 extraLength = Le(zip, at + 30, 2);
        const quint32 commentLength = Le(zip, at + 32, 2);
        entry.external = Le(zip, at + 38, 4);
        entry.localOffset = Le(zip, at + 42, 4);
        entry.name = zip.mid(at + 46, nameLength);
        entries.append(entry);
        at += 46 + nameLength + extraLength + commentLength;
    }
    return entries;
}

// A scratch folder with its suite path.
class Scratch
{
public:
    Scratch()
    {
        EXPECT_TRUE(m_dir.isValid());
        m_host = QDir(m_dir.path()).canonicalPath();
        m_suite = platform::SuitePath(m_host);
    }
    const QString& Host() const { return m_host; }
    QString Host(const QString& relative) const { return m_host + QLatin1Char('/') + relative; }
    QString Suite(const QString& relative = QString()) const
    {
        QString tail = relative;
        tail.replace(QLatin1Char('/'), QLatin1Char('\\'));
        return tail.isEmpty() ? m_suite : m_suite + QLatin1Char('\\') + tail;
    }

private:
    QTemporaryDir m_dir;
    QString m_host;
    QString m_suite;
};

// What the control reported, in order.
struct Recorder
{
    struct Event
    {
        int operation;
        int type;
        int percent;
        QString archive;
        QString file;
    };
    QList<Event> progress;
    QList<int> disks;

    void Attach(platform::archive::MhZip& zip)
    {
        QObject::connect(&zip, &platform::archive::MhZip::Progress, &zip,
                         [this](int operation, int type, int percent, int, const QString& archive, const QString& file) {
                             progress.append({operation, type, percent, archive, file});
                         });
    }
    QList<int> Types() const
    {
        QList<int> types;
        for (const Event& event : progress)
            types.append(event.type);
        return types;
    }
    QStringList FilesOfType(int type) const
    {
        QStringList files;
        for (const Event& event : progress) {
            if (event.type == type)
                files.append(event.file);
        }
        return files;
    }
};

} // namespace archivetest
