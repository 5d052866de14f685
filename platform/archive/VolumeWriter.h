#pragma once

#include "platform/archive/VolumeSet.h"

#include <QString>

// Writes an archive's byte stream into its volumes. An archive in a folder
// is one volume. An archive in the root of a removable medium fills the
// medium's free space (capped by BREVANO_DISK_SIZE), then asks for the next
// disk and goes on in "Name.002" in the same place, and so on (without a
// request, a full medium is an error). Each volume is
// written under a temporary name and renamed into place once complete and
// flushed to the medium, so a stopped or failed archive never leaves a
// half-written volume under its own name.
namespace platform::archive {

class VolumeWriter
{
public:
    VolumeWriter(const QString& firstVolume, DiskRequest request);
    ~VolumeWriter();
    VolumeWriter(const VolumeWriter&) = delete;
    VolumeWriter& operator=(const VolumeWriter&) = delete;

    // Starts the first volume; false when its folder cannot be written.
    bool Open();
    // Appends bytes to the stream; false on a write error or when the
    // request for a disk was refused (Stopped).
    bool Write(const char* data, qint64 size);
    // Completes the last volume.
    bool Finish();
    // Removes the unfinished volume (done volumes stay on their disks).
    void Abandon();

    bool Stopped() const { return m_stopped; }
    const QString& ErrorText() const { return m_error; }
    int VolumeCount() const { return m_index; }
    // The suite path of the volume being written.
    const QString& CurrentVolume() const { return m_volume; }

private:
    bool OpenVolume();
    bool CompleteVolume();
    bool NextVolume();
    bool Fail(const QString& what);

    VolumeSet m_set;
    DiskRequest m_request;
    bool m_span = false;
    int m_index = 0;
    QString m_volume;      // suite path of the current volume
    QString m_hostVolume;  // its host path
    QString m_tempPath;    // host path of the temporary file
    int m_fd = -1;
    qint64 m_written = 0;  // bytes in the current volume
    qint64 m_capacity = -1; // -1: no limit
    bool m_stopped = false;
    QString m_error;
};

} // namespace platform::archive
