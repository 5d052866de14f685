#pragma once

#include "editor/shell/ShellDialog.h"

#include <QString>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace model {
struct OvdPropertiesDialog;
} // namespace model

namespace platform {
class ScrollBar;
} // namespace platform

namespace editor {

// "Impostazioni del documento": the document's password, the resolution it
// is made for, what stays when play mode opens another document, the mouse
// pointers, the click sound, the screen's colour and the sound track with
// its volumes, on the tabs "Generali", "Varie" and "Suoni". Every change,
// also the caller's filling, sets Modified. The file boxes show bare names;
// a box's Tag (FileTag) keeps the full path of a file chosen here.
class frmOvdProperties : public ShellDialog
{
    Q_OBJECT

public:
    explicit frmOvdProperties(QWidget* parent = nullptr);

    QTabWidget* tabProp;
    // "Generali"
    QCheckBox* chkPassword;
    QLineEdit* txtPassword;
    std::array<QRadioButton*, 3> optResolut;
    QLineEdit* txtWidth;
    platform::ScrollBar* vsbWidth;
    QLineEdit* txtHeight;
    platform::ScrollBar* vsbHeight;
    QCheckBox* chkKeepSoundTrack;
    QCheckBox* chkKeepLanguage;
    // "Varie"
    QLineEdit* txtPointer;
    QPushButton* cmdPointer;
    QLineEdit* txtSelectionPointer;
    QPushButton* cmdSelectionPointer;
    QLineEdit* txtClickSound;
    QPushButton* cmdClickSound;
    QLabel* lblBackColor;
    // "Suoni"
    std::array<QLineEdit*, 4> txtSound;
    std::array<QPushButton*, 4> cmbFile;
    QCheckBox* chkLoopSound;
    QLineEdit* txtVolWave;
    QSlider* sldVolWave;
    QLineEdit* txtVolMidi;
    QSlider* sldVolMidi;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    // The Tag of a file box.
    static QString FileTag(const QLineEdit* box);
    static void setFileTag(QLineEdit* box, const QString& tag);
    // The selected resolution option, -1 for none.
    int Resolution() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseFile(QLineEdit* box, const QString& title, const QStringList& types, int preview);
    void ResolutionChosen();
    // The volume text handed to its slider.
    void VolumeTyped(QLineEdit* box, QSlider* slider);

    bool m_volumeGuard = false;
};

// Shows the dialog filled from the exchange; True when it was confirmed with
// changes, the exchange then holding the dialog's values.
bool ShowOvdPropertiesDialog(model::OvdPropertiesDialog& dialog);

} // namespace editor
