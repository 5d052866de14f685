#pragma once

#include "designer/ObjectDialog.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace platform::fx {
class FxShape;
} // namespace platform::fx

namespace show::dialogs {

// "Proprietà - Figura": the contour, the area outside the outline, the fill
// and the shadow of a shape, drawn live on fxsPreview. The preview keeps the
// full path of the fill picture in its Tag.
class frmShapeProp : public designer::ObjectDialog
{
    Q_OBJECT

public:
    explicit frmShapeProp(QWidget* parent = nullptr);

    // The preview drawn again from the controls.
    void UpdatePreview();
    // The fill option chosen: 0 "Colorato", 1 "Trasparente", 2 "Sfumato",
    // 3 "Immagine"; -1 none.
    int FillOption() const;
    // The fill code of the options: 0 to 5.
    int BackStyleCode() const;

    QTabWidget* tabProperties;
    QLineEdit* txtBorderWidth;
    platform::ScrollBar* vsbBorderWidth;
    QLabel* lblBorderColor;
    std::array<QRadioButton*, 2> optBackFill{};
    QLabel* lblSurroundColor;
    std::array<QRadioButton*, 4> optBackStyle{};
    QLabel* lblBackColor;
    QPushButton* cmdGradient;
    QPushButton* cmdImage;
    QCheckBox* chkOpaque;
    QCheckBox* chkShadow;
    QLineEdit* txtShadowDropX;
    platform::ScrollBar* vsbShadowDropX;
    QLineEdit* txtShadowDropY;
    platform::ScrollBar* vsbShadowDropY;
    QLabel* lblShadowColor;
    QGroupBox* fraPreview;
    platform::fx::FxShape* fxsPreview;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    void FillChosen(int option);
    void ShadowSwitched();
    void GradientClicked();
    void ImageClicked();
};

} // namespace show::dialogs
