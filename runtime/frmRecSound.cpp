/*
 * Records and plays a sound by sending text commands to a media device opened under one alias.
 * setFileName opens an empty recording and notes the file it is meant for; buttons and slider then
 * turn user actions into commands. State comes back by polling: a timer asks for mode, length and
 * position four times a second and sets slider, labels and buttons from the answers. Saving waits
 * until the form unloads, which also happens when it loses activation.
 */
#include "runtime/frmRecSound.h"

#include "runtime/Global.h"
#include "runtime/MediaControl.h"
#include "runtime/MxSound.h"
#include "runtime/Recordings.h"
#include "runtime/RuntimeServices.h"

#include "platform/core/Numbers.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace runtime {

namespace {

const QString kAlias = QStringLiteral("NewSound");

// Gives "stop NewSound" without a rest and "seek NewSound to start" with one.
QString WithAlias(const char* verb, const QString& rest = QString())
{
    return QLatin1String(verb) + QLatin1Char(' ') + kAlias + (rest.isEmpty() ? QString() : QLatin1Char(' ') + rest);
}

// Milliseconds as seconds with one decimal and the system's decimal
// separator: "1,2 sec".
QString Seconds(qint64 milliseconds)
{
    QString text = QString::number(milliseconds / 1000.0, 'f', 1);
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text + QStringLiteral(" sec");
}

QIcon RecordIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkRed);
    painter.setBrush(Qt::red);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(pixmap);
}

// A file name that can stand between the quotes of a command string.
bool QuotableName(const QString& name)
{
    // A quote would end the name early in the save command of OnUnload. An empty name passes, and
    // OnUnload then saves nothing.
    for (const QChar c : name)
        if (c.unicode() < 32 || c == QLatin1Char('"'))
            return false;
    return true;
}

} // namespace

frmRecSound::frmRecSound(QWidget* owner)
    : platform::Form(owner)
    , tmrTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmRecSound"));
    setWindowTitle(QStringLiteral("Registrazione suono"));
    SetSizeTwips(4500, 1530);
    setFixedSize(size());

    sldPosition = Add<QSlider>(QStringLiteral("sldPosition"), QString(), 120, 120, 4260, 420);
    sldPosition->setOrientation(Qt::Horizontal);
    // With an empty range the slider stands at its minimum, so the first click on record starts a
    // new recording.
    sldPosition->setRange(0, 0);
    lblStart = Add<QLabel>(QStringLiteral("lblStart"), QStringLiteral("0,0 sec"), 120, 570, 1500, 255);
    lblStop = Add<QLabel>(QStringLiteral("lblStop"), QStringLiteral("0,0 sec"), 2880, 570, 1500, 255);
    lblStop->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QStyle* style = QApplication::style();
    const struct
    {
        QToolButton*& button;
        const char* name;
        const char* tip;
        QIcon icon;
        int left;
        // Just the record button starts enabled; the timer switches the others by the device's
        // state.
        bool enabled;
        void (frmRecSound::*click)();
    } buttons[] = {
        {cmbRev, "cmbRev", "Cerca dall'inizio", style->standardIcon(QStyle::SP_MediaSkipBackward), 120, false,
         &frmRecSound::cmbRev_Click},
        {cmbPlay, "cmbPlay", "Esegui", style->standardIcon(QStyle::SP_MediaPlay), 720, false,
         &frmRecSound::cmbPlay_Click},
        {cmbStop, "cmbStop", "Ferma", style->standardIcon(QStyle::SP_MediaStop), 1320, false,
         &frmRecSound::cmbStop_Click},
        {cmbFwd, "cmbFwd", "Cerca dalla fine", style->standardIcon(QStyle::SP_MediaSkipForward), 1920, false,
         &frmRecSound::cmbFwd_Click},
        {cmbRec, "cmbRec", "Registra", RecordIcon(), 3840, true, &frmRecSound::cmbRec_Click},
    };
    for (const auto& b : buttons) {
        b.button = Add<QToolButton>(QLatin1String(b.name), QString(), b.left, 870, 540, 480);
        b.button->setToolTip(QString::fromUtf8(b.tip));
        b.button->setIcon(b.icon);
        b.button->setEnabled(b.enabled);
        connect(b.button, &QToolButton::clicked, this, b.click);
    }

    // While the user holds the slider the timer leaves it alone; letting go
    // seeks to where it stands, as does any other move by the user.
    connect(sldPosition, &QSlider::sliderPressed, tmrTimer, &QTimer::stop);
    // Seeks before the timer starts, so the next tick reads the new position and does not pull the
    // slider back.
    connect(sldPosition, &QSlider::sliderReleased, this, [this] {
        sldPosition_Scroll();
        tmrTimer->start();
    });
    // Dragging reports SliderMove repeatedly; those are skipped because the release does the seek.
    // setValue does not emit this signal, so the timer's updates cause no seek.
    connect(sldPosition, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove)
            sldPosition_Scroll();
    });

    tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    tmrTimer->setInterval(250);
    connect(tmrTimer, &QTimer::timeout, this, &frmRecSound::tmrTimer_Timer);
    tmrTimer->start();
    CenterOnScreen();
}

void frmRecSound::Command(const QString& command, bool showError)
{
    // A box of the form's own takes the focus without closing the form.
    ++m_ownBoxes;
    const common::Notice failed = Global::MciCommand(command);
    if (showError)
        common::ShowNotice(failed);
    --m_ownBoxes;
}

QString frmRecSound::Status(const QString& item) const
{
    QString answer;
    Services().mediaControl->Send(WithAlias("status", item), &answer);
    return answer;
}

void frmRecSound::setPlayMode(bool value)
{
    // m_sound must be set before this is called with true, or nothing is paused. m_pausedSound
    // prevents a second pause and tells OnUnload that there is one to lift.
    m_playMode = value;
    // Recording has the wave device to itself.
    if (value && m_sound && !m_pausedSound) {
        m_sound->PauseDirectSound(true);
        m_pausedSound = true;
    }
}

void frmRecSound::setFileName(const QString& file)
{
    if (!QuotableName(file)) {
        common::ShowNotice(Recordings::NameRefusal(file));
        return;
    }
    m_fileName = file;
    // The alias has to be free before the open. It may not be in use at all, so a failure here is
    // not shown.
    Command(WithAlias("close"), false);
    Command(QStringLiteral("open new type WaveAudio alias ") + kAlias + QStringLiteral(" wait"), true);
    Command(WithAlias("cue", QStringLiteral("input wait")), false);
    Command(WithAlias("set", QStringLiteral("time format ms")), false);
}

void frmRecSound::cmbRec_Click()
{
    // From the start, a new recording; from elsewhere, into the present one.
    if (sldPosition->value() == sldPosition->minimum()) {
        // Closing drops the present take, not yet saved, and frees the alias for an empty one.
        Command(WithAlias("close"), true);
        Command(QStringLiteral("open new type WaveAudio alias ") + kAlias + QStringLiteral(" wait"), false);
    }
    // No start is given, so recording begins at the device's present position, where the last seek
    // left it.
    Command(WithAlias("record"), true);
}

void frmRecSound::cmbStop_Click()
{
    Command(WithAlias("stop"), false);
}

void frmRecSound::cmbPlay_Click()
{
    // The slider counts in milliseconds: at 1500 the command is "play NewSound from 1500".
    Command(WithAlias("play", QStringLiteral("from ") + QString::number(sldPosition->value())), false);
}

void frmRecSound::cmbFwd_Click()
{
    Command(WithAlias("seek", QStringLiteral("to end")), false);
    sldPosition->setValue(sldPosition->maximum());
}

void frmRecSound::cmbRev_Click()
{
    Command(WithAlias("seek", QStringLiteral("to start")), false);
    sldPosition->setValue(sldPosition->minimum());
}

void frmRecSound::sldPosition_Scroll()
{
    // sliderPosition rather than value: when actionTriggered is emitted the slider has moved, but
    // value still holds the old number.
    Command(WithAlias("seek", QStringLiteral("to ") + QString::number(sldPosition->sliderPosition())), false);
}

void frmRecSound::tmrTimer_Timer()
{
    const QString mode = Status(QStringLiteral("mode"));
    const auto length = qint64(platform::Val(Status(QStringLiteral("length"))));
    const auto position = qint64(platform::Val(Status(QStringLiteral("position"))));
    // At 0 of 4000 just the forward button is enabled, at 4000 of 4000 just the rewind button.
    cmbRev->setEnabled(position > 0);
    cmbFwd->setEnabled(length > position);
    lblStop->setText(Seconds(length));
    lblStart->setText(Seconds(position));
    // The range first, so that the position is not cut to the old one.
    if (length > 0 && length != sldPosition->maximum())
        sldPosition->setMaximum(int(length));
    if (sldPosition->value() != position)
        sldPosition->setValue(int(position));
    // A mode outside these three, or an empty answer, leaves both buttons as they were.
    if (mode.startsWith(QLatin1String("playing")) || mode.startsWith(QLatin1String("recording"))) {
        cmbStop->setEnabled(true);
        cmbPlay->setEnabled(false);
    } else if (mode.startsWith(QLatin1String("stopped"))) {
        cmbStop->setEnabled(false);
        cmbPlay->setEnabled(true);
    }
}

bool frmRecSound::event(QEvent* event)
{
    // Unloading can itself deactivate the window, so IsUnloaded keeps it from starting a second
    // time.
    if (event->type() == QEvent::WindowDeactivate && !IsUnloaded() && m_ownBoxes == 0)
        Unload();
    return platform::Form::event(event);
}

// Shown without blocking, the form has no caller waiting to set the pointer
// back: unloading leaves it as it is.
void frmRecSound::OnUnload()
{
    // The order matters: no tick may query a device about to close, recording stops before it is
    // saved, and close follows the save because it discards what is unsaved.
    tmrTimer->stop();
    Command(WithAlias("stop"), false);
    // Only a recording made since the form opened replaces the file.
    if (!m_fileName.isEmpty() && Services().mediaControl->Recorded(kAlias))
        Command(WithAlias("save", QLatin1Char('"') + m_fileName + QStringLiteral("\" wait")), true);
    Command(WithAlias("close"), false);
    // The sound engine resumes after the device is closed, and only if this form paused it.
    if (m_playMode && m_pausedSound && m_sound)
        m_sound->PauseDirectSound(false);
    m_pausedSound = false;
}

} // namespace runtime
