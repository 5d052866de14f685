/*
 * Helpers for tests of file access on Linux: one holds back the rights that let a privileged
 * process pass over file permissions, one writes large files with little content, one measures
 * bytes read and peak memory. The measures come from /proc/self and cover the whole process.
 */
#include "tests/support/FileTrials.h"

#include <QFile>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr unsigned kDacRights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool SetEffective(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // Only permitted rights can be made effective, else the call fails. The permitted set stays
    // untouched, which is what allows switching back on.
    if (on)
        data[0].effective |= kDacRights & data[0].permitted;
    else
        data[0].effective &= ~kDacRights;
    return ::syscall(SYS_capset, &header, data) == 0;
}

bool HasDacRights()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    return ::syscall(SYS_capget, &header, data) == 0 && (data[0].effective & kDacRights) != 0;
}

// A number from a line "Name: value" of a file of /proc/self.
qint64 ProcValue(const char* file, const QByteArray& name)
{
    QFile in(QString::fromLatin1(file));
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : in.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

qint64 Peak()
{
    // The kernel gives this in kB.
    return ProcValue("/proc/self/status", "VmHWM") * 1024;
}

qint64 ReadSoFar()
{
    return ProcValue("/proc/self/io", "rchar");
}

} // namespace

FileRightsHeld::FileRightsHeld()
{
    // Without these rights nothing is changed, nor restored later.
    if (HasDacRights())
        m_dropped = SetEffective(false);
}

FileRightsHeld::~FileRightsHeld()
{
    if (m_dropped)
        SetEffective(true);
}

bool MakeSparseFile(const QString& hostPath, qint64 size, const QByteArray& content)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Growing past the content leaves a hole that reads as zeros.
    return file.write(content) == content.size() && file.resize(size);
}

ReadWatch::ReadWatch()
{
    // Writing 5 there sets the peak back to what the process holds now.
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    // Taken after the reset, so growth counts from here.
    m_peak = Peak();
    m_read = ReadSoFar();
}

qint64 ReadWatch::BytesRead() const
{
    return ReadSoFar() - m_read;
}

qint64 ReadWatch::PeakGrowth() const
{
    return Peak() - m_peak;
}

} // namespace testsupport
