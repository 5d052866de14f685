#pragma once

#include "editor/dialogs/DialogSupport.h"

#include "platform/ui/ControlArray.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace platform {
class ScrollBar;
} // namespace platform

namespace show {

// "Impostazioni generali": the settings of a whole presentation run (the
// wait after every slide, looping, slides drawn one over the other,
// stopping sounds, the language question) on the tab "Presentazione", and
// the sound track with its volumes on the tab "Colonna sonora". A row's text
// box shows the file's name; its Tag (the "tag" property) the full path.
class frmPresentPreferences : public editor::PropertyDialog
{
    Q_OBJECT

public:
    explicit frmPresentPreferences(QWidget* parent = nullptr);

    // The full path behind a sound-track row ("" for an empty row).
    QString SoundTag(int row) const;
    void setSoundTag(int row, const QString& path);
    // "Scegli...": the file dialog for row i; a chosen file fills the row.
    void cmbFile_Click(int row);
    // The caller filled the controls: nothing is changed yet.
    void Filled();

    QTabWidget* tabPresent;
    platform::ControlArray<QRadioButton> optPresDelayMode{QStringLiteral("optPresDelayMode")};
    QLineEdit* txtDelay;
    platform::ScrollBar* vsbDelay;
    QCheckBox* chkPresLoop;
    QCheckBox* chkPresSlideOnSlide;
    QCheckBox* chkCountry;
    QCheckBox* chkStopSound;
    platform::ControlArray<QLineEdit> txtSound{QStringLiteral("txtSound")};
    platform::ControlArray<QPushButton> cmbFile{QStringLiteral("cmbFile")};
    QCheckBox* chkLoopSound;
    QSlider* sldVolWave;
    QLineEdit* txtVolWave;
    QSlider* sldVolMidi;
    QLineEdit* txtVolMidi;
    QPushButton* CmbOK;
    QPushButton* CmbCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnableDelay();
};

} // namespace show
