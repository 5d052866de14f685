#pragma once

// An audio disc in a drive of the test's own making, for the media-control
// interpreter's CD device: the test sets the tracks, moves the play position
// and ends play; the drive writes down what it was asked to do.
#include "platform/sound/CdDrive.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace testsupport {

struct FakeDisc
{
    // Track 1 of 20 s, track 2 of 10 s, a data track of 40 s, track 4 of 8 s.
    std::vector<platform::sound::CdTrack> tracks = {{0, 1500}, {1500, 750}, {2250, 3000, false}, {5250, 600}};
    bool inDrive = true;  // false: the drive stands empty
    bool plays = true;    // false: Play fails
    qint64 position = 0;  // the frame under the head
    bool playing = false; // whether sound is coming
    qint64 to = 0;        // where play was asked to end
    QStringList calls;    // "play FROM TO", "stop"
    int opened = 0;       // drives opened on this disc

    // The factory the interpreter opens the drive with.
    platform::sound::CdDriveFactory Factory();
    // Play comes to the end of its range.
    void Finish()
    {
        position = to;
        playing = false;
    }
};

class FakeCdDrive : public platform::sound::CdDrive
{
public:
    explicit FakeCdDrive(FakeDisc& disc)
        : m_disc(disc)
    {
    }
    const std::vector<platform::sound::CdTrack>& Tracks() const override { return m_disc.tracks; }
    bool Play(qint64 from, qint64 to) override
    {
        m_disc.calls << QStringLiteral("play %1 %2").arg(from).arg(to);
        if (!m_disc.plays)
            return false;
        m_disc.position = from;
        m_disc.to = to;
        m_disc.playing = from < to;
        return true;
    }
    void Stop() override
    {
        m_disc.calls << QStringLiteral("stop");
        m_disc.playing = false;
    }
    bool Playing() override { return m_disc.playing; }
    qint64 Position() override { return m_disc.position; }

private:
    FakeDisc& m_disc;
};

inline platform::sound::CdDriveFactory FakeDisc::Factory()
{
    return [this](QString* why) -> std::unique_ptr<platform::sound::CdDrive> {
        if (!inDrive) {
            if (why)
                *why = QStringLiteral("nessun disco");
            return nullptr;
        }
        ++opened;
        return std::make_unique<FakeCdDrive>(*this);
    };
}

// While it lives, the system's drive is a device that is not there, so that
// the program's own interpreter finds no disc on any machine.
class ScopedNoCdDrive
{
public:
    ScopedNoCdDrive()
        : m_had(qEnvironmentVariableIsSet("BREVANO_CDROM"))
        , m_old(qgetenv("BREVANO_CDROM"))
    {
        qputenv("BREVANO_CDROM", QFile::encodeName(m_dir.filePath(QStringLiteral("cdrom"))));
    }
    ~ScopedNoCdDrive()
    {
        if (m_had)
            qputenv("BREVANO_CDROM", m_old);
        else
            qunsetenv("BREVANO_CDROM");
    }
    ScopedNoCdDrive(const ScopedNoCdDrive&) = delete;
    ScopedNoCdDrive& operator=(const ScopedNoCdDrive&) = delete;

private:
    QTemporaryDir m_dir;
    bool m_had;
    QByteArray m_old;
};

} // namespace testsupport
