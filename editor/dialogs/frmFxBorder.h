#pragma once

#include "editor/dialogs/DialogSupport.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class ScrollBar;
} // namespace platform

namespace platform::fx {
class FxLabel;
} // namespace platform::fx

namespace editor {

// "Proprietà - Bordo": the outline ("Contorno") and the inner and outer
// bands of a border, each band with its width, relief, gradient and two
// colours, shown on a preview label. The preview takes each band's relief
// and gradient as two members, so every pair shows as chosen. A band without
// relief has no gradient: "Nessuno" resets the band's gradient to "Nessuna"
// and greys its list out.
class frmFxBorder : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmFxBorder(QWidget* parent = nullptr);

    // Gives the preview the outline colour and the four band colours.
    void PreviewColors();

    QLineEdit* txtBorderWidth;
    platform::ScrollBar* vsbBorderWidth;
    QLabel* lblBorderColor;
    QComboBox* cboInnerStyle;
    QComboBox* cboInnerGrad;
    QLineEdit* txtInnerWidth;
    platform::ScrollBar* vsbInnerWidth;
    QLabel* lblInnerColor1;
    QLabel* lblInnerColor2;
    QComboBox* cboOuterStyle;
    QComboBox* cboOuterGrad;
    QLineEdit* txtOuterWidth;
    platform::ScrollBar* vsbOuterWidth;
    QLabel* lblOuterColor1;
    QLabel* lblOuterColor2;
    platform::fx::FxLabel* fxlPreview;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    QLineEdit* AddWidth(const QString& name, platform::ScrollBar*& bar, int top, int lowest, int highest,
                        QWidget* frame, const std::function<void(int)>& show);
    void ReliefChosen(bool inner);
    void GradientChosen(bool inner);
};

} // namespace editor
