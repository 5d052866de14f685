#pragma once

#include "editor/dialogs/DialogSupport.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace editor {

// "Proprietà - Video": the playing options of a movie window. A video that
// does not start by itself is always driven with the mouse, and a video that
// repeats never hides at its end. chkHideAtEnd stays hidden here, with
// chkControl in its place; the slide-show program's video objects show it
// in chkControl's place instead (ShowHideAtEnd).
class frmVideoProp : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmVideoProp(QWidget* parent = nullptr);

    // The two rules between the check boxes, as their clicks apply them.
    void ApplyRules();
    // Shows "Alla fine della riproduzione nascondi il video" where the
    // command bar's box stands, which is hidden.
    void ShowHideAtEnd();

    QCheckBox* chkAutoPlay;
    QCheckBox* chkEnabled;
    QCheckBox* chkRepeat;
    QCheckBox* chkControl;
    QCheckBox* chkStopSound;
    QCheckBox* chkHideAtEnd;
    QLineEdit* txtFrequency;
    QSlider* sldFrequency;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};

} // namespace editor
