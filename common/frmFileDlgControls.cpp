/*
 * Builds the preview controls that the file dialog borrows and plays the sound it names. The
 * constructor lays out a read-only rich-text box and a sound panel, with the sound control beside
 * them as a plain child of the holder. The play handler asks the sound source callback for a path,
 * picks the wave or the MIDI device by extension and writes the length into the panel. Borrowed
 * controls are held by guarded pointers, so the length label is tested before it is used. Playing
 * begins by stopping, and so does destruction.
 */
#include "common/frmFileDlgControls.h"

#include "common/Utility.h"

#include "platform/core/Error.h"
#include "platform/richtext/ATX32.h"
#include "platform/sound/FxSound.h"
#include "platform/sound/WaveFile.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/TwipsLayout.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace common {

namespace {

using platform::sound::FxSound;

// The picture starts fully transparent, so whatever the callback leaves unpainted lets the button
// or panel behind it show through.
QPixmap Drawn(int size, const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

QPixmap PlayPicture()
{
    return Drawn(16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 128, 0));
        p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(13, 8), QPointF(4, 14)}));
    });
}

QPixmap StopPicture()
{
    return Drawn(16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(128, 0, 0));
        p.drawRect(4, 4, 8, 8);
    });
}

// A loudspeaker with two sound waves.
QPixmap SoundPicture()
{
    return Drawn(32, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(96, 96, 96));
        p.drawPolygon(QPolygonF({QPointF(4, 12), QPointF(10, 12), QPointF(17, 5), QPointF(17, 27),
                                 QPointF(10, 20), QPointF(4, 20)}));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree from three o'clock: a start of -60 and a
        // span of 120 degrees give a curve that bulges to the right, away from the loudspeaker.
        p.drawArc(QRectF(14, 10, 8, 12), -60 * 16, 120 * 16);
        p.drawArc(QRectF(14, 6, 14, 20), -60 * 16, 120 * 16);
    });
}

// The length of a wave sound as minutes and seconds: 75 s give "1.15".
QString MinutesSeconds(qint64 milliseconds)
{
    // Integer division drops the part of a second: 75900 ms count as 75 s, which then split into 1
    // minute and 15 seconds.
    const qint64 seconds = milliseconds / 1000;
    return QString::number(seconds / 60) + QLatin1Char('.') + QString::number(seconds % 60);
}

} // namespace

frmFileDlgControls::frmFileDlgControls(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFileDlgControls"));
    // Even if something calls show() on the holder, this attribute keeps it off the screen.
    setAttribute(Qt::WA_DontShowOnScreen);

    atxPreview = platform::MakeControl<platform::richtext::ATX32>(this, QStringLiteral("atxPreview"), QString(),
                                                                   5070, 975, 2505, 1860);
    atxPreview->setReadOnly(true);

    picSound = platform::MakeControl<QWidget>(this, QStringLiteral("picSound"), QString(), 5070, 960, 2490, 1875);
    // A plain child widget paints no background of its own; filling it keeps whatever lies under
    // the panel in the dialog from showing through.
    picSound->setAutoFillBackground(true);
    auto* picture = platform::MakeControl<QLabel>(picSound, QStringLiteral("imgSound"), QString(), 120, 120, 480, 480);
    picture->setPixmap(SoundPicture());
    // The captions take what "Dimensione:" needs, the values the rest of the panel.
    platform::MakeControl<QLabel>(picSound, QStringLiteral("lblDurata"), QStringLiteral("Durata:"), 120, 720, 1080,
                                  255);
    lblLenght = platform::MakeControl<QLabel>(picSound, QStringLiteral("lblLenght"), QString(), 1200, 720, 1290, 255);
    platform::MakeControl<QLabel>(picSound, QStringLiteral("lblDimensione"), QStringLiteral("Dimensione:"), 120, 1020,
                                  1080, 255);
    lblSoundSize = platform::MakeControl<QLabel>(picSound, QStringLiteral("lblSoundSize"), QString(), 1200, 1020,
                                                 1290, 255);
    cmbPlay = platform::MakeControl<mx3d::MxCoolButton>(picSound, QStringLiteral("cmbPlay"), QString(), 120, 1380,
                                                        1080, 375);
    cmbStop = platform::MakeControl<mx3d::MxCoolButton>(picSound, QStringLiteral("cmbStop"), QString(), 1290, 1380,
                                                        1080, 375);
    cmbPlay->setStyle(mx3d::StandardButton);
    cmbPlay->setPicture(PlayPicture());
    cmbStop->setStyle(mx3d::StandardButton);
    cmbStop->setPicture(StopPicture());
    connect(cmbPlay, &mx3d::MxCoolButton::Click, this, [this] { cmbPlay_Click(); });
    connect(cmbStop, &mx3d::MxCoolButton::Click, this, [this] { cmbStop_Click(); });

    // The sound control stays a child of the holder and is not part of the sound panel, so
    // deleting a borrowed panel does not take it along.
    fxdPreview = new FxSound(this);
    fxdPreview->setObjectName(QStringLiteral("fxdPreview"));
}

frmFileDlgControls::~frmFileDlgControls()
{
    // This must run in the destructor's body: the child controls are deleted later, by the base
    // class, so the sound control still exists here.
    cmbStop_Click();
}

void frmFileDlgControls::cmbStop_Click()
{
    // Both kinds are stopped without asking which one is playing, so the caller needs no record of
    // the last device used.
    fxdPreview->setWaveCommand(FxSound::StopAll);
    fxdPreview->setCommand(FxSound::MidiStop);
}

void frmFileDlgControls::ShowLength(const QString& path)
{
    if (!lblLenght)
        return;
    // Cleared before the tests below, so that an early return or a failed load leaves the label
    // empty and not with the previous file's length.
    lblLenght->clear();
    if (Utility::GetExtension(path) != QLatin1String("wav"))
        return;
    try {
        const auto sound = platform::sound::WaveFile::Load(path);
        lblLenght->setText(MinutesSeconds(sound->LengthMs()) + QStringLiteral(" (min.sec)"));
    } catch (const platform::Error&) {
        // The play button tells a file that does not load.
    }
}

void frmFileDlgControls::cmbPlay_Click()
{
    // Stopping comes before the file is looked at, so pressing play on a file of another kind
    // still silences the sound heard before.
    cmbStop_Click();
    // Calling an empty std::function would throw, so without a source the path is empty and the
    // extension test below ends the method.
    const QString path = m_soundSource ? Utility::TrimBlanks(m_soundSource()) : QString();
    const QString extension = Utility::GetExtension(path);
    const bool wave = extension == QLatin1String("wav");
    if (!wave && extension != QLatin1String("mid") && extension != QLatin1String("rmi"))
        return;
    try {
        if (wave) {
            fxdPreview->setDevice(FxSound::WaveDevice);
            // The wave device is opened once and then kept for later plays, until the MIDI branch
            // releases the channel.
            if (!fxdPreview->IsOpen())
                fxdPreview->setWaveCommand(FxSound::OpenDevice);
            fxdPreview->setFileName(path);
            fxdPreview->setWaveCommand(FxSound::Play);
            if (lblLenght)
                lblLenght->setText(MinutesSeconds(fxdPreview->Length()) + QStringLiteral(" (min.sec)"));
        } else {
            // The length the control reports must not be that of a wave heard before.
            fxdPreview->setWaveCommand(FxSound::ReleaseChannel);
            fxdPreview->setDevice(FxSound::MidiDevice);
            fxdPreview->setFileName(path);
            fxdPreview->setCommand(FxSound::MidiPlay);
            if (lblLenght)
                lblLenght->setText(QString::number(fxdPreview->Length()) + QStringLiteral(" (frames)"));
        }
    } catch (const platform::Error&) {
        // Returning here keeps the error code test below from beeping a second time for the same
        // failure.
        platform::Prompts().Beep();
        return;
    }
    // A sound the output refused to play is told like a file that would not load.
    if (fxdPreview->ErrorCode() != 0)
        platform::Prompts().Beep();
}

} // namespace common
