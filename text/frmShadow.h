#pragma once

#include "text/PreviewDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class CommonDialog;
class ScrollBar;
} // namespace platform

namespace text {

// "Colore e Ombra": the text colour and the two-sided shadow of the
// characters of the document's selection, tried on the preview
// "  AaBbCcDd ". OK leaves the shadow code and the colour in the program's
// dialog results with their apply mark; the menu command applies them.
class frmShadow : public PreviewDialog
{
    Q_OBJECT

public:
    explicit frmShadow(platform::richtext::ATX32& document, QWidget* parent = nullptr);

    // The preview takes the swatch's colour and the shadow of the spinners
    // and the swatches' indexes.
    void UpdatePreview();

    QGroupBox* fraColor;
    QLabel* lblColor;
    QGroupBox *fraUpper, *fraLower;
    QLineEdit *txtUpper, *txtLower;
    platform::ScrollBar *vsbUpper, *vsbLower;
    QLabel *lblUpper, *lblLower;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    platform::CommonDialog* dlgColor;
};

} // namespace text
