#pragma once

#include "platform/ui/ControlArray.h"
#include "text/PreviewDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace text {

// "Sottolineatura": the kind, doubling and colour of the underline of the
// document's selection, tried on the preview "Testo di   Prova ". OK leaves
// the underline code in the program's dialog results with its apply mark.
class frmUnderline : public PreviewDialog
{
    Q_OBJECT

public:
    explicit frmUnderline(platform::richtext::ATX32& document, QWidget* parent = nullptr);

    // The preview takes the code of the current kind, "Linea doppia" and the
    // swatch's colour index.
    void UpdatePreview();
    int CurrentKind() const { return m_kind; }

    QGroupBox* fraKind;
    platform::ControlArray<QRadioButton> Tipo{QStringLiteral("Tipo")};
    QGroupBox* fraColor;
    QLabel* lblColor;
    QCheckBox* chkDouble;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    int m_kind = 0;
};

} // namespace text
