#pragma once

#include "platform/archive/VolumeSet.h"

#include <QByteArray>
#include <QString>

// Reads an archive's volumes in order as one byte stream. The next volume
// is looked for beside the last one read; only when it is missing is its disk
// asked for, so each disk is asked for once. A volume whose end is the end
// of the ZIP stream (its end-of-archive record closes it) is the last one:
// "SpkFiles.001" is read alone even when "SpkFiles.002", another archive,
// lies beside it.
//
// Only a volume that filled its disk on a removable medium goes on on
// another disk. A volume that ends before the stream does and did not fill
// its disk, or lies in a folder without the next volume beside it, is cut
// short: it is never taken for the end of a disk.
namespace platform::archive {

class VolumeReader
{
public:
    VolumeReader(const QString& firstVolume, DiskRequest request);
    ~VolumeReader();
    VolumeReader(const VolumeReader&) = delete;
    VolumeReader& operator=(const VolumeReader&) = delete;

    // Opens the first volume. When it is missing from the root of a
    // removable medium its disk is asked for; elsewhere a missing first
    // volume gives false at once. Without a request (empty), a missing
    // volume is never asked for.
    bool Open();
    // The next block of the stream: its size, 0 at the end, -1 after an
    // error or a refused request (Stopped).
    qint64 Read(const void** buffer);

    bool Stopped() const { return m_stopped; }
    // A volume was missing and there was nobody to ask for its disk.
    bool Missing() const { return m_missing; }
    // The stream ends before its end: the last volume read was cut short,
    // or the volume after it is missing where it cannot be on another disk.
    bool Truncated() const { return m_truncated; }
    // A volume could not be read.
    bool ReadFailed() const { return m_readFailed; }
    const QString& ErrorText() const { return m_error; }
    // The suite path of the volume being read.
    const QString& CurrentVolume() const { return m_volume; }

private:
    bool OpenVolume(const QString& suitePath);
    bool StreamEndsHere();
    bool NextVolume();

    VolumeSet m_set;
    DiskRequest m_request;
    int m_index = 0;
    QString m_volume;
    QString m_hostVolume;
    int m_fd = -1;
    qint64 m_streamBefore = 0; // bytes of the stream in earlier volumes
    qint64 m_volumeBytes = 0;  // bytes read of the current volume
    QByteArray m_tail;         // the stream's last bytes before the current volume
    QByteArray m_buffer;
    bool m_stopped = false;
    bool m_missing = false;
    bool m_truncated = false;
    bool m_readFailed = false;
    QString m_error;
};

} // namespace platform::archive
