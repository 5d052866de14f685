#pragma once

#include "common/DialogForm.h"

#include "platform/ui/ControlArray.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
namespace platform::fx {
class FxPicture;
}
namespace platform::imaging {
class ImageView;
}
namespace platform::richtext {
class ATX32;
}

namespace common {

// "Stampa": the window of the current node to print, the margins in
// centimetres and the placing options. It also carries the printing tools,
// placed outside its visible area: the picture control that prints the
// stage's picture and slides, the imaging control for picture files and the
// rich-text control for texts.
class frmPrint : public DialogForm
{
    Q_OBJECT

public:
    explicit frmPrint(QWidget* parent = nullptr);

    // When the dialog is about to be shown: centred. Without a print queue
    // OK prints into a PDF file that the user names then.
    void Form_Load();
    // The margins boxes serve only while the picture is not centred.
    void chkCenter_Click();
    // Writes the box's number back as a margin is shown ("2,0"); a text
    // that is no number is refused, and the box keeps the focus with its
    // text selected.
    bool CheckNumber(QLineEdit* box);

    platform::ControlArray<QLabel> lblLabel{QStringLiteral("lblLabel")};
    QComboBox* cboWindow;
    QGroupBox* fmeMargin;
    QLineEdit* txtLeft;
    QLineEdit* txtTop;
    QGroupBox* fmeOption;
    QCheckBox* chkStretch;
    QCheckBox* chkCenter;
    QPushButton* cmdSetPrinter;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    platform::fx::FxPicture* fxiImage;
    platform::imaging::ImageView* immImage;
    platform::richtext::ATX32* atxText;

protected:
    // The margins handed to the boxes show as the boxes write them back.
    void showEvent(QShowEvent* event) override;

private:
    void cmdSetPrinter_Click();
};

} // namespace common
