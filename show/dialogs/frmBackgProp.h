#pragma once

#include "designer/ObjectDialog.h"

#include <QImage>
#include <array>

class QPushButton;
class QRadioButton;

namespace platform::fx {
class FxPicture;
} // namespace platform::fx

namespace show::dialogs {

// "Proprietà - Sfondo": a plain colour, a gradient or the background picture
// with its sizing. The preview paints the colour on pnlBack and lays
// fxiPreview over it for gradients and for the sample picture imgSample,
// sized as the chosen option sizes the background's own picture.
class frmBackgProp : public designer::ObjectDialog
{
    Q_OBJECT

public:
    explicit frmBackgProp(QWidget* parent = nullptr);

    // The chosen sizing option 0 to 2, -1 for none.
    int SizingOption() const;
    // The picture the preview shows for the sizings.
    static QImage SamplePicture();

    QTabWidget* tabProperties;
    QRadioButton* optColor;
    QLabel* lblColor;
    QRadioButton* optGradient;
    QPushButton* cmdGradient;
    QRadioButton* optImage;
    std::array<QRadioButton*, 3> optOptions{};
    QLabel* pnlBack;
    platform::fx::FxPicture* fxiPreview;
    QLabel* imgSample;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    void ColorChosen();
    void GradientChosen();
    void ImageChosen();
    void SizingChosen(int option);
    void GradientClicked();
};

} // namespace show::dialogs
