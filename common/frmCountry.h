#pragma once

#include "common/DialogForm.h"

#include "platform/ui/ControlArray.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace mx3d {
class MxPanel;
}

namespace common {

// "Lingua": the language in which documents are shown (classCountry).
class frmCountry : public DialogForm
{
    Q_OBJECT

public:
    explicit frmCountry(QWidget* parent = nullptr);

    // The captions for the audience of a document being played.
    void UseEnglishCaptions();
    // Ticks the option of the code; "Nessuna" for a code outside 0 to 5.
    void TickOption(int code);
    // The first ticked option from 0 to 5.
    int TickedOption() const;

    mx3d::MxPanel* pnlPanel;
    QGroupBox* fmeLanguage;
    platform::ControlArray<QRadioButton> optCountry{QStringLiteral("optCountry")};
    platform::ControlArray<QLabel> Image1{QStringLiteral("Image1")};
    QPushButton* cmdOk;
    QPushButton* cmdClose;
};

} // namespace common
