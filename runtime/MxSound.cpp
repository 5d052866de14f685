#include "runtime/MxSound.h"
#include "runtime/DocumentFiles.h"

#include "runtime/frmVolume.h"

#include "common/AppContext.h"
#include "common/Utility.h"

#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/sound/FxSound.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundError.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace runtime {

using platform::sound::FxSound;
namespace Utility = common::Utility;

namespace {

constexpr int kTrackChannel = 15;
constexpr int kLinkChannel = 22;
constexpr int kFirstObjectChannel = 1;
constexpr int kLastObjectChannel = 10;
constexpr int kTrackTick = 300;

bool IsMidi(const QString& extension)
{
    return extension == QLatin1String("mid") || extension == QLatin1String("rmi");
}

// The same file name without its folder, in lower case.
bool SameBareName(const QString& a, const QString& b)
{
    return !a.isEmpty() && Utility::StripPath(a).toLower() == Utility::StripPath(b).toLower();
}

// A relative name stands for the file of that name directly in the current
// folder.
QString InCurrentFolder(const QString& file)
{
    if (file.size() >= 2 && file.at(1) == QLatin1Char(':'))
        return file;
    return platform::CurrentFolder() + QLatin1Char('\\') + Utility::StripPath(file);
}

void MissingFile(const QString& text, const QString& file)
{
    platform::MsgBox(text + platform::ShownPath(file) + QLatin1Char('.'), platform::MsgIcon::Exclamation);
}

} // namespace

MxSound::MxSound(QWidget* parent)
    : MxSound(platform::sound::Mixer::Shared(), parent)
{
}

MxSound::MxSound(platform::sound::Mixer& mixer, QWidget* parent)
    : QWidget(parent)
    , tmrTimer(new QTimer(this))
    , imgSound(new QLabel(this))
    , fxdWave(new FxSound(mixer, this))
    , fxdMidi(new FxSound(mixer, this))
{
    setObjectName(QStringLiteral("MxSound"));
    tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    imgSound->setObjectName(QStringLiteral("imgSound"));
    fxdWave->setObjectName(QStringLiteral("fxdWave"));
    fxdMidi->setObjectName(QStringLiteral("fxdMidi"));

    // The control is the size of its icon, which shows only while a form is
    // designed: at run time the engine is invisible, and the icon is read
    // when the control first shows.
    hide();

    fxdMidi->setDevice(FxSound::MidiDevice);
    tmrTimer->setInterval(kTrackTick);
    connect(tmrTimer, &QTimer::timeout, this, &MxSound::tmrTimer_Timer);
}

void MxSound::showEvent(QShowEvent* event)
{
    if (imgSound->pixmap().isNull()) {
        const QPixmap icon = QApplication::style()->standardIcon(QStyle::SP_MediaVolume).pixmap(32, 32);
        imgSound->setPixmap(icon);
        imgSound->resize(icon.size());
        setFixedSize(icon.size());
    }
    QWidget::showEvent(event);
}

MxSound::~MxSound()
{
    if (m_volumeDialog)
        m_volumeDialog->Unload();
}

// --- the wave device ---------------------------------------------------------

void MxSound::OpenDevice()
{
    fxdWave->setParentWindow(reinterpret_cast<qintptr>(window()));
    fxdWave->setWaveCommand(FxSound::OpenDevice);
    if (fxdWave->OpenError() != 0)
        Utility::ReportError(QStringLiteral("MxSound.Inizialize: Errore nel Direct Sound ")
                                 + QString::number(fxdWave->OpenError()),
                             true);
}

void MxSound::Inizialize()
{
    // Play mode starts afresh: pauses left over from an earlier run no
    // longer hold the device.
    m_pauses = 0;
    m_resumeTrack = false;
    OpenDevice();
    m_nodeSoundActive = true;
    m_slideSoundActive = true;
    m_soundTrackActive = true;
}

void MxSound::StartOutput()
{
    fxdWave->StartOutput();
}

void MxSound::CloseDirectSound()
{
    fxdWave->setWaveCommand(FxSound::CloseDevice);
}

void MxSound::PauseDirectSound(bool pause)
{
    if (pause) {
        if (tmrTimer->isActive())
            m_resumeTrack = true;
        StopSound(-3);
        CloseDirectSound();
        ++m_pauses;
        return;
    }
    if (m_pauses == 0 || --m_pauses > 0)
        return;
    // The reader's switches stay as they are: only play mode's start sets them.
    OpenDevice();
    if (m_resumeTrack) {
        m_resumeTrack = false;
        StartTrackTimer();
    }
}

void MxSound::ReleasePauses()
{
    if (m_pauses == 0)
        return;
    m_pauses = 1;
    PauseDirectSound(false);
}

bool MxSound::SelectChannel(qint32 channel)
{
    if (channel < 1 || channel > FxSound::kChannels)
        return false;
    fxdWave->setChannel(channel);
    return true;
}

// --- switches and sound track --------------------------------------------------

void MxSound::setNodeSoundActive(bool value)
{
    m_nodeSoundActive = value;
    if (!value)
        StopSound(20);
}

void MxSound::setSlideSoundActive(bool value)
{
    m_slideSoundActive = value;
    if (!value)
        StopSound(-2);
}

void MxSound::setSoundTrackActive(bool value)
{
    m_soundTrackActive = value;
    if (value)
        PlaySoundTrack();
    else
        StopSound(-3);
}

void MxSound::SetSoundTrackVolume(qint16 device, qint16 value)
{
    for (model::classSoundTrack* track : {&m_track, &m_running}) {
        if (device == 1)
            track->setMidiVolume(value);
        else if (device == 0)
            track->setWaveVolume(value);
    }
}

void MxSound::setSoundTrack(const std::shared_ptr<model::classSoundTrack>& track)
{
    m_track = track ? *track : model::classSoundTrack();
}

void MxSound::PlaySoundTrack()
{
    // The running track takes its entries now, resolved against the current
    // folder of now: a document opened later that keeps the track playing
    // changes neither its entries nor where they are found.
    m_running = m_track;
    bool any = false;
    for (int i = 0; i < model::classSoundTrack::kSlots; ++i) {
        const QString file = m_running.GetFileName(i);
        if (Utility::TrimBlanks(file).isEmpty())
            continue;
        const QString path = InCurrentFolder(file);
        if (!DocumentFiles::MayOpen(path)) {
            m_running.PutFileName(QString(), i);
            continue;
        }
        if (!Utility::FileExists(path)) {
            MissingFile(QStringLiteral("Manca il file della colonna sonora "), file);
            m_running.PutFileName(QString(), i);
            continue;
        }
        m_running.PutFileName(path, i);
        any = true;
    }
    m_trackIndex = 0;
    m_trackPlaying = false;
    if (any)
        StartTrackTimer();
    else
        tmrTimer->stop();
}

void MxSound::StartTrackTimer()
{
    tmrTimer->start(kTrackTick);
    tmrTimer_Timer();
}

bool MxSound::TrackPlaysMidi(const QString& file) const
{
    if (!m_trackPlaying || m_trackIndex >= model::classSoundTrack::kSlots)
        return false;
    const QString entry = m_running.GetFileName(m_trackIndex);
    return IsMidi(Utility::GetExtension(entry)) && SameBareName(entry, file);
}

void MxSound::tmrTimer_Timer()
{
    // Switched off, the track waits for PlaySoundTrack; while the device is
    // paused, it waits for the device.
    if (!m_soundTrackActive) {
        tmrTimer->stop();
        return;
    }
    if (m_pauses > 0)
        return;

    if (m_trackPlaying) {
        if (Playing(m_running.GetFileName(m_trackIndex), kTrackChannel))
            return;
        m_trackPlaying = false;
        ++m_trackIndex;
        return;
    }
    if (m_trackIndex >= model::classSoundTrack::kSlots) {
        if (!m_running.LoopList()) {
            tmrTimer->stop();
            return;
        }
        m_trackIndex = 0;
    }
    const QString file = m_running.GetFileName(m_trackIndex);
    if (Utility::TrimBlanks(file).isEmpty()) {
        ++m_trackIndex;
        return;
    }
    const bool wave = Utility::GetExtension(file) == QLatin1String("wav");
    m_trackPlaying = PlaySound(file, kTrackChannel, wave ? m_running.WaveVolume() : m_running.MidiVolume(), 0);
    if (!m_trackPlaying) {
        // Reported once; the track goes on without it.
        m_running.PutFileName(QString(), m_trackIndex);
        ++m_trackIndex;
    }
}

// --- playing -----------------------------------------------------------------

bool MxSound::HoldsFile(const FxSound& control, const QString& file) const
{
    return control.FileName().compare(file, Qt::CaseInsensitive) == 0;
}

// Loads a file into the current channel or the MIDI device, which stops and
// replaces what it held. The control takes a file only when the whole of it
// could be read, so a file that cannot be loaded is reported and leaves the
// channel or the device as it was, playing on if it played.
bool MxSound::LoadInto(FxSound& control, const QString& file)
{
    try {
        control.setFileName(file);
        return true;
    } catch (const platform::Error& e) {
        platform::MsgBox(QStringLiteral("Errore nel caricamento del file: ") + platform::ShownPath(file)
                             + QLatin1Char('.') + QChar(10)
                             + QStringLiteral("Errore ") + QString::number(e.number()) + QStringLiteral(" (")
                             + e.description() + QStringLiteral(")."),
                         platform::MsgIcon::Exclamation);
        return false;
    }
}

void MxSound::ReportControlError(const QString& procedure)
{
    if (!common::App().variant().logSoundErrors)
        return;
    Utility::ReportError(QStringLiteral("MxSound.") + procedure + QStringLiteral(": ")
                             + QString::number(fxdWave->ErrorCode()) + QStringLiteral(", ") + fxdWave->ErrorText(),
                         true);
}

bool MxSound::PlaySound(const QString& name, qint32 channel, qint16 volume, qint16 pan)
{
    QString file = common::classCountry::FilterFileName(name, m_country.Current());
    if (file.isEmpty())
        return false;
    if ((channel == 20 && !m_nodeSoundActive) || (channel == kTrackChannel && !m_soundTrackActive))
        return false;
    file = InCurrentFolder(file);
    if (!Utility::FileExists(file)) {
        MissingFile(QStringLiteral("Manca il file "), file);
        return false;
    }
    const QString extension = Utility::GetExtension(file);
    if (extension == QLatin1String("wav"))
        return PlayWave(file, channel, volume, pan);
    if (IsMidi(extension))
        return PlayMidi(file, volume);
    return true;
}

bool MxSound::PlayWave(const QString& file, qint32 channel, qint16 volume, qint16 pan)
{
    if (!SelectChannel(channel)) {
        Utility::ReportError(QStringLiteral("MxSound.PlaySound: canale non valido ") + QString::number(channel), true);
        return false;
    }
    if (!HoldsFile(*fxdWave, file) && !LoadInto(*fxdWave, file))
        return false;
    fxdWave->setWaveCommand(FxSound::BeforePlay);
    if (volume >= 0)
        fxdWave->setVolume(volume * 100 - 10000);
    fxdWave->setPan(pan);
    fxdWave->setWaveCommand(FxSound::Play);
    if (fxdWave->ErrorCode() != 0)
        ReportControlError(QStringLiteral("PlaySound"));
    return true;
}

bool MxSound::PlayMidi(const QString& file, qint16 volume)
{
    fxdMidi->setDevice(FxSound::MidiDevice);
    if (!HoldsFile(*fxdMidi, file) && !LoadInto(*fxdMidi, file))
        return false;
    // Without a sound font the device is not asked to play again.
    if (m_lastMidiError != platform::sound::SoundError::NoSoundFont) {
        fxdMidi->setCommand(FxSound::MidiPlay);
        m_lastMidiError = fxdMidi->ErrorCode();
        if (volume >= 0 && fxdMidi->MidiVolumeWorks())
            fxdMidi->setMidiVolume(int(platform::RoundHalfEven(volume * 655.32)));
    }
    return true;
}

qint16 MxSound::PlayObjectSound(const QString& name, float volume, float frequency, qint16 pan)
{
    const QString file = common::classCountry::FilterFileName(name, m_country.Current());
    if (file.isEmpty() || !m_slideSoundActive)
        return 0;
    if (!Utility::FileExists(file)) {
        MissingFile(QStringLiteral("Manca il file "), file);
        return 0;
    }
    int channel = kFirstObjectChannel;
    for (int c = kFirstObjectChannel; c <= kLastObjectChannel; ++c) {
        fxdWave->setChannel(c);
        if (fxdWave->Status() == 0) {
            channel = c;
            break;
        }
    }
    fxdWave->setChannel(channel);
    if ((channel != kFirstObjectChannel || !HoldsFile(*fxdWave, file)) && !LoadInto(*fxdWave, file))
        return 0;
    fxdWave->setWaveCommand(FxSound::BeforePlay);
    fxdWave->setVolume(int(platform::RoundHalfEven(volume * 100.0 - 10000.0)));
    // The object's frequency is in kHz. A new record holds 1, which as 1000 Hz
    // would play a 22 kHz sound 22 times too slowly: 0 and 1 both mean the
    // file's own rate.
    const bool ownRate = frequency == 0.0f || frequency == 1.0f;
    fxdWave->setFrequency(ownRate ? 0 : int(platform::RoundHalfEven(frequency * 1000.0)));
    fxdWave->setPan(pan * 100);
    fxdWave->setWaveCommand(FxSound::Play);
    if (fxdWave->ErrorCode() == 0)
        return qint16(channel);
    ReportControlError(QStringLiteral("PlayObjectSound"));
    return 0;
}

bool MxSound::Playing(const QString& file, qint32 channel)
{
    if (channel == kTrackChannel) {
        const bool wave = SelectChannel(kTrackChannel) && fxdWave->Status() == 1;
        return wave || fxdMidi->Mode() == QLatin1String("playing");
    }
    const QString extension = Utility::GetExtension(file);
    if (extension == QLatin1String("wav"))
        return SelectChannel(channel) && fxdWave->Status() == 1;
    if (IsMidi(extension))
        return SameBareName(fxdMidi->FileName(), file) && fxdMidi->Mode() == QLatin1String("playing");
    return false;
}

void MxSound::StopSound(qint32 mode)
{
    switch (mode) {
    case -1:
        tmrTimer->stop();
        fxdMidi->setCommand(FxSound::MidiStop);
        fxdWave->setWaveCommand(FxSound::StopAll);
        fxdWave->setWaveCommand(FxSound::CloseDevice);
        platform::DoEvents();
        return;
    case -2:
        for (int c = kFirstObjectChannel; c <= kLastObjectChannel; ++c) {
            fxdWave->setChannel(c);
            fxdWave->setWaveCommand(FxSound::ReleaseChannel);
        }
        return;
    case -3:
        tmrTimer->stop();
        fxdWave->setChannel(kTrackChannel);
        fxdWave->setWaveCommand(FxSound::StopChannel);
        fxdMidi->setCommand(FxSound::MidiStop);
        return;
    default:
        break;
    }
    if (mode < 2)
        return;
    if (SelectChannel(mode))
        fxdWave->setWaveCommand(FxSound::StopChannel);
    // A link's MIDI sound stops with its channel, unless it is the MIDI file
    // the sound track is playing.
    if (mode == kLinkChannel && !TrackPlaysMidi(fxdMidi->FileName()))
        fxdMidi->setCommand(FxSound::MidiStop);
}

// --- the volume dialog ---------------------------------------------------------

void MxSound::ShowVolumeDialog(int x, int y)
{
    // Owned by the program's window, so that the full-screen player window
    // never covers it.
    if (!m_volumeDialog)
        m_volumeDialog = new frmVolume(window());
    frmVolume& dialog = *m_volumeDialog;
    const int width = dialog.Width();
    const int height = dialog.Height();
    const int screenWidth = platform::ScreenMetrics::Width();
    const int screenHeight = platform::ScreenMetrics::Height();
    int left = std::max(0, x - 300 - width);
    int top = y - 300;
    if (left + width > screenWidth)
        left = screenWidth - width;
    if (top + height > screenHeight)
        top = y - height - 300;
    dialog.setLeft(left);
    dialog.setTop(top);
    if (!dialog.setWaveControl(fxdWave))
        return;
    dialog.show();
    dialog.activateWindow();
}

} // namespace runtime
