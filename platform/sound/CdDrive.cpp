/*
 * Finds the CD device, reads its table of contents through Linux ioctls and passes the tracks to
 * the media backend, which supplies the drive object that plays them. The disc is checked first,
 * so the backend is asked for only when there is at least one audio track. A failure in reading
 * the disc travels back as a null drive with an Italian reason text.
 */
#include "platform/sound/CdDrive.h"

#include "platform/media/MediaBackend.h"
#include "platform/media/MediaModule.h"
#include "platform/sound/Mixer.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform::sound {

namespace {

// Uses errno, so it must run before another system call can overwrite it.
QString Reason(const char* what)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Reads the table of contents of the disc in the device: false, with the
// reason, when there is no disc, or no audio track on it.
bool ReadToc(const QString& device, std::vector<CdTrack>& tracks, QString& why)
{
    // O_NONBLOCK lets the open succeed with no disc in the drive, so that the status query below
    // can tell that case apart.
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = device + QStringLiteral(": ") + Reason("unità non apribile");
        return false;
    }
    // Closes the descriptor on every return below.
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const int status = ::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
    // Any other status, including a failed query, goes on to the header read, which then decides.
    if (status == CDS_NO_DISC || status == CDS_TRAY_OPEN || status == CDS_DRIVE_NOT_READY) {
        why = device + QStringLiteral(": nessun disco nell'unità");
        return false;
    }
    cdrom_tochdr header{};
    if (::ioctl(fd, CDROMREADTOCHDR, &header) != 0) {
        why = device + QStringLiteral(": ") + Reason("indice del disco illeggibile");
        return false;
    }
    std::vector<qint64> starts;
    std::vector<bool> audio;
    // Runs one step past the last track to fetch the lead-out, whose start marks where the last
    // track ends: tracks 1 to 3 give four entries.
    for (int track = header.cdth_trk0; track <= header.cdth_trk1 + 1; ++track) {
        cdrom_tocentry entry{};
        entry.cdte_track = quint8(track > header.cdth_trk1 ? CDROM_LEADOUT : track);
        entry.cdte_format = CDROM_LBA;
        if (::ioctl(fd, CDROMREADTOCENTRY, &entry) != 0) {
            why = device + QStringLiteral(": ") + Reason("indice del disco illeggibile");
            return false;
        }
        starts.push_back(entry.cdte_addr.lba);
        audio.push_back((entry.cdte_ctrl & CDROM_DATA_TRACK) == 0);
    }
    tracks.clear();
    bool anyAudio = false;
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        // Starts are shifted so that the first track begins at 0, and each length is the distance
        // to the next start. Entries at 0, 15000 and a lead-out at 40000 give tracks of 15000 and
        // 25000 frames.
        tracks.push_back({starts[i] - starts.front(), std::max<qint64>(0, starts[i + 1] - starts[i]), audio[i]});
        anyAudio = anyAudio || audio[i];
    }
    // Data tracks stay in the list, which keeps track numbers matching the disc; only a disc
    // without any audio track is turned down.
    if (!anyAudio) {
        why = device + QStringLiteral(": il disco non contiene tracce audio");
        return false;
    }
    return true;
}

} // namespace

QString SystemCdDevice()
{
    const QString named = qEnvironmentVariable("BREVANO_CDROM");
    if (!named.isEmpty())
        return named;
    const QString standard = QStringLiteral("/dev/cdrom");
    if (QFile::exists(standard))
        return standard;
    // QDir::System is needed for device files to be listed at all. With no match the standard path
    // is returned anyway, so the later open fails with a message that names it.
    const QStringList drives =
        QDir(QStringLiteral("/dev")).entryList({QStringLiteral("sr[0-9]*")}, QDir::System, QDir::Name);
    return drives.isEmpty() ? standard : QStringLiteral("/dev/") + drives.front();
}

std::unique_ptr<CdDrive> OpenSystemCdDrive(QString* why)
{
    QString reason;
    std::vector<CdTrack> tracks;
    const QString device = SystemCdDevice();
    std::unique_ptr<CdDrive> drive;
    if (ReadToc(device, tracks, reason)) {
        // The sound comes through the media module.
        if (media::MediaBackend* backend = media::Backend(&reason))
            drive = backend->OpenCdDrive(device, std::move(tracks), Mixer::NullAudioWanted(), reason);
    }
    // Assigned on success as well, replacing whatever text the caller had there.
    if (why)
        *why = reason;
    return drive;
}

} // namespace platform::sound
