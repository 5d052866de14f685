#pragma once

#include "common/DialogForm.h"
#include "platform/ui/ControlArray.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace text {

// "Colore": one of the 16 base colours. The caller puts an index into Tag
// and shows the picker modally; afterwards Tag holds the chosen index, or
// "16" when the user cancelled. The caller unloads it.
class frmColor16 : public common::DialogForm
{
    Q_OBJECT

public:
    explicit frmColor16(QWidget* parent = nullptr);

    // The swatch's rectangle in the frame, twips: four rows of four.
    static QRect SwatchTwips(int index);

    QGroupBox* Frame1;
    QLabel* Label1;
    platform::ControlArray<QLabel> lblColor{QStringLiteral("lblColor")};
    QFrame* ColSel;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void OnActivate() override;

private:
    void MoveSelection(int index);
};

} // namespace text
