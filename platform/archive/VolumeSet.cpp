/*
 * Derives the names of an archive's volumes from the first one and measures the room on their
 * medium. The constructor splits the first name into stem and number, from which VolumePath counts
 * on. VolumeCapacity and FillsItsDisk rest on the same free space and size setting, so they agree
 * on what a full disk is.
 */
#include "platform/archive/VolumeSet.h"

#include "platform/core/HostPaths.h"

#include <QStorageInfo>
#include <algorithm>

namespace platform::archive {

namespace {

// Room left on a medium for its folder entries and the last partial block.
constexpr qint64 kMarginBlocks = 2;
constexpr qint64 kDefaultBlock = 4096;

} // namespace

VolumeSet::VolumeSet(const QString& firstVolume)
    : m_first(AbsoluteSuitePath(firstVolume))
{
    const QString name = m_first.mid(FolderOf(m_first).size());
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    m_stem = dot < 0 ? name : name.left(dot);
    if (dot >= 0) {
        bool ok = false;
        const int number = name.mid(dot + 1).toInt(&ok);
        // "x.zip" and "x.000" both leave the first number at 1.
        if (ok && number > 0)
            m_firstNumber = number;
    }
}

QString VolumeSet::FolderOf(const QString& suitePath)
{
    // Without a separator both searches give -1, so the folder is empty.
    const qsizetype cut = std::max(suitePath.lastIndexOf(QLatin1Char('\\')), suitePath.lastIndexOf(QLatin1Char('/')));
    return suitePath.left(cut + 1);
}

QString VolumeSet::VolumePath(const QString& suiteFolder, int index) const
{
    // The first volume keeps its own name: "x.zip" does not become "x.001".
    if (index <= 1)
        return suiteFolder + m_first.mid(FolderOf(m_first).size());
    // After "Name.002", index 3 gives 2 + 3 - 1, "Name.004"; three digits are a minimum, not a
    // limit.
    return suiteFolder + m_stem + QLatin1Char('.')
        + QStringLiteral("%1").arg(m_firstNumber + index - 1, 3, 10, QLatin1Char('0'));
}

bool VolumeSet::OnRemovableMedium() const
{
    const QString folder = FolderOf(m_first);
    return folder.size() == 3 && folder.at(1) == QLatin1Char(':') && folder.at(0).toUpper() != QLatin1Char('C');
}

namespace {

// The size of a disk that BREVANO_DISK_SIZE sets; 0 when it sets none.
qint64 DiskSizeSetting()
{
    bool ok = false;
    const qint64 size = qEnvironmentVariable("BREVANO_DISK_SIZE").trimmed().toLongLong(&ok);
    return ok && size > 0 ? size : 0;
}

// The medium's free space less the margin.
qint64 RoomOnMedium(const QString& hostFolder)
{
    QStorageInfo storage(hostFolder);
    const qint64 available = storage.isValid() ? storage.bytesAvailable() : 0;
    const qint64 block = storage.blockSize() > 0 ? storage.blockSize() : kDefaultBlock;
    // With 4096-byte blocks, 100000 free bytes leave 91808; an invalid medium counts as having no
    // room.
    return std::max<qint64>(0, available - kMarginBlocks * block);
}

} // namespace

qint64 VolumeSet::VolumeCapacity(const QString& hostFolder)
{
    const qint64 room = RoomOnMedium(hostFolder);
    const qint64 size = DiskSizeSetting();
    return size > 0 ? std::min(room, size) : room;
}

bool VolumeSet::FillsItsDisk(const QString& hostFolder, qint64 volumeBytes)
{
    const qint64 size = DiskSizeSetting();
    // Either sign is enough, so a volume that reached the set size counts even with free space
    // left.
    return (size > 0 && volumeBytes >= size) || RoomOnMedium(hostFolder) < kMinimumVolume;
}

} // namespace platform::archive
