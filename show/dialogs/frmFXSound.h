#pragma once

#include "designer/ObjectDialog.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSlider;

namespace platform::sound {
class FxSound;
} // namespace platform::sound

namespace show::dialogs {

// "Proprietà - Suono e attesa": the wave file an object plays when it is
// shown, its volume, frequency and balance, previewed on the sound control
// fxdPreview, and the wait before the next object. The box txtSuono shows
// the file's name; its "Tag" property keeps the full path.
//
// Only changes made after the dialog came up count: Modified is cleared once,
// when it comes up, never at a later activation (the return from the file
// chooser), so a change made before a cancelled chooser is not forgotten.
class frmFXSound : public designer::ObjectDialog
{
    Q_OBJECT

public:
    explicit frmFXSound(QWidget* parent = nullptr);
    ~frmFXSound() override;

    // The dialog came up: the preview is prepared and Modified cleared.
    void ComeUp();
    QString SoundTag() const;
    void SetSound(const QString& fullPath);
    // What the preview plays: the sound control's values from the sliders.
    int PreviewVolume() const;
    int PreviewFrequency() const;
    int PreviewPan() const;

    QTabWidget* tabProperties;
    QLineEdit* txtSuono;
    QPushButton* cmbSound;
    QSlider* sldVolume;
    QLineEdit* txtVolume;
    QSlider* sldFrequency;
    QLineEdit* txtFrequency;
    QSlider* sldPan;
    QLineEdit* txtPan;
    QRadioButton* optTempo;
    QLineEdit* txtTempo;
    platform::ScrollBar* vsbTempo;
    QRadioButton* optSuono;
    QRadioButton* OptClick;
    QRadioButton* optVideo;
    QGroupBox* fraAnimation;
    QCheckBox* chkHide;
    platform::sound::FxSound* fxdPreview;
    QPushButton* CmbOK;
    QPushButton* CmbCancel;

protected:
    void OnActivate() override;
    void OnUnload() override;

private:
    QSlider* AddSlider(const QString& name, const QString& caption, int top, int lowest, int highest, QWidget* frame,
                       QLineEdit*& box);
    void PrepareControl();
    // Loads the file into the control without playing it; false after a
    // message when it cannot.
    bool LoadSound(const QString& path);
    void SettingChanged();
    void WaitChosen();
    void ChooseSound();

    bool m_suspended = false;
    bool m_cameUp = false;
    // The rate of the loaded file, which frequencies 0 and 1 play at.
    int m_fileRate = 0;
};

} // namespace show::dialogs
