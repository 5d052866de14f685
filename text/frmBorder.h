#pragma once

#include "platform/ui/ControlArray.h"
#include "text/PreviewDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class ScrollBar;
} // namespace platform

namespace text {

// "Impostazioni paragrafo": spacing, indents, line spacing and border of the
// paragraphs of the document's selection, tried on the middle paragraph of
// a three-paragraph preview. OK leaves the border code and the six values in
// the program's dialog results with their apply marks.
class frmBorder : public PreviewDialog
{
    Q_OBJECT

public:
    explicit frmBorder(platform::richtext::ATX32& document, QWidget* parent = nullptr);

    QTabWidget* tabProp;
    // 0 left, 1 right, 2 first-line indent.
    platform::ControlArray<QLineEdit> txtParagraph{QStringLiteral("txtParagraph")};
    platform::ControlArray<platform::ScrollBar> vsbParagraph{QStringLiteral("vsbParagraph")};
    // 0 space before, 1 space after, 2 line spacing.
    platform::ControlArray<QLineEdit> txtSpace{QStringLiteral("txtSpace")};
    platform::ControlArray<platform::ScrollBar> vsbSpace{QStringLiteral("vsbSpace")};
    // Sides: 0 "Sinistro", 1 "Destro", 2 "Superiore", 3 "Inferiore" (bits 1, 2, 4, 8).
    platform::ControlArray<QCheckBox> chkBorder{QStringLiteral("chkBorder")};
    // Lines: 0 "Sottile", 1 "Spessa", 2 "Doppia".
    platform::ControlArray<QRadioButton> optLine{QStringLiteral("optLine")};
    QCheckBox* chkShadow;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    void SpinnerChanged(bool space, int index);
    void BorderChanged();
};

} // namespace text
