#pragma once

#include "tests/support/EventWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

// Beside a document, the hidden temporary files that saves write
// (".<name>.<8 letters>.tmp"): some left by saves stopped midway, whose
// writer is gone, and one that another program's save is writing now, which
// this object holds as that writer does (a lock on its first byte).
class StaleTemporaries
{
public:
    explicit StaleTemporaries(const QString& document)
        : m_folder(QFileInfo(document).absolutePath())
        , m_name(QFileInfo(document).fileName())
    {
        LeaveStale();
        m_live = Path(QStringLiteral("LiveSave"));
        m_liveFd = ::open(QFile::encodeName(m_live).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_liveFd >= 0) {
            struct flock lock = {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_len = 1;
            if (::fcntl(m_liveFd, F_OFD_SETLK, &lock) != 0) {
                ::close(m_liveFd);
                m_liveFd = -1;
            }
        }
    }
    ~StaleTemporaries()
    {
        if (m_liveFd >= 0)
            ::close(m_liveFd);
        QFile::remove(m_live);
    }
    StaleTemporaries(const StaleTemporaries&) = delete;
    StaleTemporaries& operator=(const StaleTemporaries&) = delete;

    // One more file as a save stopped midway leaves it: part of a document.
    void LeaveStale()
    {
        static int count = 0;
        const QString path = Path(QStringLiteral("Stale%1ab").arg(++count % 10));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("parte di un documento");
        m_stale << path;
    }

    // Waits until every stale file is gone; false when one stays.
    bool WaitUntilStaleGone() const
    {
        QElapsedTimer clock;
        clock.start();
        while (std::any_of(m_stale.begin(), m_stale.end(), [](const QString& p) { return QFile::exists(p); })) {
            if (clock.elapsed() > kEventWaitMilliseconds)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    // The one being written is there still (and was made).
    bool LiveOneStays() const { return m_liveFd >= 0 && QFile::exists(m_live); }

    // The temporary files of the document there now.
    QStringList Left() const
    {
        return QDir(m_folder).entryList({QLatin1Char('.') + m_name + QStringLiteral(".*.tmp")},
                                        QDir::Files | QDir::Hidden);
    }

private:
    // A temporary file's path with its eight letters.
    QString Path(const QString& letters) const
    {
        return m_folder + QStringLiteral("/.") + m_name + QLatin1Char('.') + letters + QStringLiteral(".tmp");
    }

    QString m_folder;
    QString m_name;
    QStringList m_stale;
    QString m_live;
    int m_liveFd = -1;
};

} // namespace testsupport
