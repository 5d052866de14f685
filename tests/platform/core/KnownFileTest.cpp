// A file as a program last read or saved it: whatever another program did
// to it since that a save would lose counts as a change, and nothing else.
#include "platform/core/KnownFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes the bytes through a new file renamed over the name, as every save
// of the suite does.
bool SaveOver(const QString& path, const QByteArray& bytes)
{
    QFile file(path + QStringLiteral(".altro"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return ::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) == 0;
}

// Writes the bytes into the file itself, from its start, and gives it back
// the modification time it had.
bool WriteInto(const QString& path, const QByteArray& bytes)
{
    struct stat before;
    if (::stat(QFile::encodeName(path).constData(), &before) != 0)
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size();
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    const bool timed = ::futimens(fd, times) == 0;
    ::close(fd);
    return written && timed;
}

struct ChangeCase
{
    const char* name;
    bool existsFirst;
    std::function<bool(const QString& path)> change;
    bool changed;
};

const QByteArray kOurs = "il testo di questo programma";

const ChangeCase kChanges[] = {
    {"NothingHappened", true, [](const QString&) { return true; }, false},
    {"AnotherSaveRenamedOverIt", true, [](const QString& p) { return SaveOver(p, "il testo dell'altro"); }, true},
    {"AnotherSaveOfTheSameBytes", true, [](const QString& p) { return SaveOver(p, kOurs); }, false},
    {"WrittenIntoWithItsSizeAndTimeKept", true, [](const QString& p) { return WriteInto(p, "IL"); }, true},
    {"GrownInPlace",
     true,
     [](const QString& p) {
         QFile file(p);
         return file.open(QIODevice::Append) && file.write("!") == 1;
     },
     true},
    {"OnlyItsPermissionsChanged", true,
     [](const QString& p) { return ::chmod(QFile::encodeName(p).constData(), 0600) == 0; }, false},
    {"Removed", true, [](const QString& p) { return QFile::remove(p); }, false},
    {"MadeWhereThereWasNone", false, [](const QString& p) { return SaveOver(p, "nuovo"); }, true},
};

TEST(KnownFile, TellsWhatAnotherProgramChangedSince)
{
    for (const ChangeCase& c : kChanges) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("documento.ovd"));
        if (c.existsFirst) {
            ASSERT_TRUE(SaveOver(path, kOurs));
        }
        const platform::KnownFile known = platform::KnownFile::Take(path);
        ASSERT_TRUE(known.Known());
        EXPECT_FALSE(known.ChangedSince());
        ASSERT_TRUE(c.change(path));
        EXPECT_EQ(known.ChangedSince(), c.changed);
    }
}

// Through a symbolic link the file it points to is known: another save
// writes there, as the suite's saves do.
TEST(KnownFile, KnowsTheFileALinkPointsTo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("vero.ovd"));
    const QString link = dir.filePath(QStringLiteral("collegamento.ovd"));
    ASSERT_TRUE(SaveOver(target, kOurs));
    ASSERT_TRUE(QFile::link(target, link));
    const platform::KnownFile known = platform::KnownFile::Take(link);
    ASSERT_TRUE(SaveOver(target, "il testo dell'altro"));
    EXPECT_TRUE(known.ChangedSince());
    EXPECT_FALSE(platform::KnownFile().ChangedSince());
}

} // namespace
