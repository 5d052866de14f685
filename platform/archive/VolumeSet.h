#pragma once

#include <QString>
#include <functional>

// The volumes of one archive: the ZIP byte stream cut into "Name.001",
// "Name.002" ... in the order of the stream. A lone volume is a plain ZIP
// file, and so are several joined end to end.
namespace platform::archive {

// Asks for disk `number` (1 for the archive's first volume) to hold or give
// the volume at `volumePath`; false stops the work.
using DiskRequest = std::function<bool(int number, const QString& volumePath)>;

class VolumeSet
{
public:
    // firstVolume: the suite path of the first volume; relative paths resolve
    // against the program's current folder.
    explicit VolumeSet(const QString& firstVolume);

    const QString& First() const { return m_first; }
    // The suite path of volume `index` (1 for the first) in `suiteFolder`:
    // the first volume's name with its extension replaced by the number,
    // counted on from the first volume's own number ("Name.002" follows
    // "Name.001"; "Name.003" follows "Name.002"; "x.zip" is followed by
    // "x.002").
    QString VolumePath(const QString& suiteFolder, int index) const;
    // The suite folder of a volume, with its final backslash.
    static QString FolderOf(const QString& suitePath);

    // Whether the archive lies in the root of a drive other than C: (a
    // floppy or another medium that is changed by hand): only such an
    // archive is cut into volumes as its disks fill.
    bool OnRemovableMedium() const;

    // The bytes a new volume may take in a host folder: the medium's free
    // space less a small margin, capped by BREVANO_DISK_SIZE when set.
    static qint64 VolumeCapacity(const QString& hostFolder);
    // A disk with less room than this counts as full.
    static constexpr qint64 kMinimumVolume = 1024;
    // Whether a volume of that many bytes in a host folder filled its disk,
    // as a volume that goes on on the next disk does: its medium has no room
    // for another volume, or the volume is as large as BREVANO_DISK_SIZE.
    static bool FillsItsDisk(const QString& hostFolder, qint64 volumeBytes);

private:
    QString m_first;
    QString m_stem;  // the first volume's name up to its last dot
    int m_firstNumber = 1;
};

} // namespace platform::archive
