#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

class QLabel;
class QSlider;
class QTimer;
class QToolButton;

namespace runtime {

class MxSound;

// "Registrazione suono": records the reader's voice into a wave file through
// the media-control device "NewSound", with record, stop, play and seek
// buttons and a position slider in milliseconds. Shown without blocking; it
// closes when it loses the focus, and closing saves what was recorded since
// the form opened into FileName (an untouched recorder leaves the file as it
// was). Its own message boxes taking the focus do not close it. In play mode
// the sound engine is paused while the form is open.
class frmRecSound : public platform::Form
{
    Q_OBJECT

public:
    // The owner is the window it stays above.
    explicit frmRecSound(QWidget* owner = nullptr);

    // Set in this order by the record link: the sound engine, play mode (which
    // pauses the engine), then the file, which opens a new recording.
    void setMxSound(MxSound* sound) { m_sound = sound; }
    void setPlayMode(bool value);
    void setFileName(const QString& file);
    const QString& FileName() const { return m_fileName; }

    QSlider* sldPosition;
    QTimer* tmrTimer;
    QToolButton* cmbRec;
    QToolButton* cmbStop;
    QToolButton* cmbPlay;
    QToolButton* cmbFwd;
    QToolButton* cmbRev;
    QLabel* lblStart;
    QLabel* lblStop;

    // Every 250 ms: the device's mode, length and position on the form.
    void tmrTimer_Timer();

protected:
    bool event(QEvent* event) override;
    void OnUnload() override;

private:
    void cmbRec_Click();
    void cmbStop_Click();
    void cmbPlay_Click();
    void cmbFwd_Click();
    void cmbRev_Click();
    void sldPosition_Scroll();
    // Sends a command; a failure shows its error when showError is set.
    void Command(const QString& command, bool showError);
    QString Status(const QString& item) const;

    QString m_fileName;
    bool m_playMode = false;
    bool m_pausedSound = false;
    QPointer<MxSound> m_sound;
    int m_ownBoxes = 0; // message boxes of the form's own on the screen
};

} // namespace runtime
