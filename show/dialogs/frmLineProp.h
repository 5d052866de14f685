#pragma once

#include "designer/ObjectDialog.h"

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace platform::fx {
class FxShape;
} // namespace platform::fx

namespace show::dialogs {

// "Proprietà - Linea": orientation, thickness in screen pixels, line colour
// and contour. A line thicker than the bar's 30 pixels widens the bar to its
// thickness, so that OK without a change keeps it.
class frmLineProp : public designer::ObjectDialog
{
    Q_OBJECT

public:
    explicit frmLineProp(QWidget* parent = nullptr);

    // The preview centred in "Anteprima" as the controls say.
    void UpdatePreview();

    std::array<QRadioButton*, 2> optOrientation{};
    QGroupBox* fraPreview;
    platform::fx::FxShape* fxsPreview;
    QLineEdit* txtThickness;
    platform::ScrollBar* vsbThickness;
    QLabel* lblBackColor;
    QLineEdit* txtBorderWidth;
    platform::ScrollBar* vsbBorderWidth;
    QLabel* lblBorderColor;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void OnActivate() override;
};

} // namespace show::dialogs
