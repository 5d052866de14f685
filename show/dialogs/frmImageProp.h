#pragma once

#include "designer/ObjectDialog.h"

#include <array>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace platform::fx {
class FxPicture;
} // namespace platform::fx

namespace show::dialogs {

// "Proprietà - Immagine": quarter turns, flips and the transparent colour of
// an image, which can also be picked with the mouse on the preview while the
// "Trasparenza" page is shown and the effect is on. The preview holds the
// rotation, flips, transparency and transparent colour while the dialog is
// open; it holds the object's colour also while transparency is off.
class frmImageProp : public designer::ObjectDialog
{
    Q_OBJECT

public:
    explicit frmImageProp(QWidget* parent = nullptr);

    // What the preview shows: quarter turns 0 to 3 and the flips.
    int Rotation() const { return m_rotation; }
    // Reads the picture anew with the current settings; a failure is
    // reported in the dialog.
    void ReloadPreview();
    // The picture of the pointer that picks the colour.
    static QImage PickPointer();

    QTabWidget* tabProperties;
    std::array<QRadioButton*, 4> optRotation{};
    QCheckBox* chkFlipHoriz;
    QCheckBox* chkFlipVert;
    QCheckBox* chkTransparent;
    QLabel* lblTransparentColor;
    platform::fx::FxPicture* fxiPreview;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void OnActivate() override;

private:
    void ApplyTurns();
    void UpdatePointer();

    int m_rotation = 0;
    bool m_flipped = false;
    bool m_reversed = false;
};

} // namespace show::dialogs
