/*
 * Builds the gradient dialog and runs it modally for a caller's GradientDialog. The constructor
 * places the controls and wires each edit to the preview shape; ShowGradient copies the caller's
 * values into the controls, runs the form and copies them back only when it was confirmed and
 * modified. The number of steps lives in both a text box and a scroll bar: the bar's Change
 * handler writes the box, and CheckNumberBox ties the typed text to the bar.
 */
#include "editor/dialogs/frmGradient.h"

#include "editor/dialogs/ModelDialogs.h"

#include "common/UtilityDialogs.h"
#include "model/classGradient.h"

#include "platform/core/Numbers.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScrollBar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace editor {

frmGradient::frmGradient(QWidget* parent)
    : PropertyDialog(parent)
{
    setObjectName(QStringLiteral("frmGradient"));
    setWindowTitle(QStringLiteral("Sfumatura"));
    SetSizeTwips(6000, 3660);

    auto* fraColors = Add<QGroupBox>(QStringLiteral("fraColors"), QStringLiteral("Colori"), 120, 60, 2535, 1575);
    Add<QLabel>(QString(), QStringLiteral("Iniziale:"), 150, 345, 1035, 255, fraColors);
    lblStartColor = AddColorLabel(QStringLiteral("lblStartColor"), 1260, 300, 1095, 315, fraColors, [this] {
        fxsPreview->setGColor1(LabelColor(lblStartColor));
        MarkModified();
    });
    Add<QLabel>(QString(), QStringLiteral("Finale:"), 150, 750, 1035, 255, fraColors);
    lblEndColor = AddColorLabel(QStringLiteral("lblEndColor"), 1260, 705, 1095, 315, fraColors, [this] {
        fxsPreview->setGColor2(LabelColor(lblEndColor));
        MarkModified();
    });
    Add<QLabel>(QString(), QStringLiteral("N° passi"), 150, 1155, 1035, 255, fraColors);
    txtSteps = Add<QLineEdit>(QStringLiteral("txtSteps"), QString(), 1260, 1110, 840, 315, fraColors);
    // Three characters are enough for the bar's largest value, 256.
    txtSteps->setMaxLength(3);
    vsbSteps = AddVScrollBar(QStringLiteral("vsbSteps"), 2100, 1110, 255, 315, fraColors);
    vsbSteps->setMin(256); // the top end is the largest value
    vsbSteps->setMax(2);

    auto* fraStyle = Add<QGroupBox>(QStringLiteral("fraStyle"), QStringLiteral("Tipo di sfumatura"), 120, 1740,
                                    5760, 780);
    cboStyle = Add<QComboBox>(QStringLiteral("cboStyle"), QString(), 150, 315, 5460, 315, fraStyle);
    // Adding items to an empty combo box selects the first one. Without the reset to -1 below, a
    // caller asking for style 0 would raise no currentIndexChanged.
    cboStyle->addItems(model::classGradient::StyleNames());
    cboStyle->setMaxVisibleItems(20);
    cboStyle->setCurrentIndex(-1); // the caller's choice is a change

    auto* fraPreview = Add<QGroupBox>(QStringLiteral("fraPreview"), QStringLiteral("Anteprima"), 2775, 60, 3105,
                                      1575);
    fxsPreview = new platform::fx::FxShape(fraPreview);
    fxsPreview->setObjectName(QStringLiteral("fxsPreview"));
    fxsPreview->Move(150, 285, 2805, 1155);
    fxsPreview->setBackStyle(3);
    fxsPreview->setBorderWidth(0);

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 3420, 3120, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 4740, 3120, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);

    // Connected after the list is filled and reset, so building the dialog does not count as a
    // change. An index of -1, no choice, is previewed as style 0.
    connect(cboStyle, &QComboBox::currentIndexChanged, this, [this](int index) {
        fxsPreview->setGStyle(qMax(0, index));
        MarkModified();
    });
    connect(vsbSteps, &platform::ScrollBar::Change, this, [this] {
        txtSteps->setText(QString::number(vsbSteps->Value()));
        fxsPreview->setGSteps(vsbSteps->Value());
    });
    txtSteps->setText(QString::number(vsbSteps->Value()));
    AddNumberBox(txtSteps, [this] {
        const bool taken = CheckNumberBox(txtSteps, vsbSteps);
        // The preview and Modified follow the typed text whatever the check returned; its result
        // is only handed back to AddNumberBox.
        fxsPreview->setGSteps(int(platform::Val(txtSteps->text())));
        MarkModified();
        return taken;
    });
    common::Utility::CenterForm(this);
}

// Sets all four values between one Lock and UnLock, which must stay paired. The steps come from
// the bar, not from the text box.
void frmGradient::UpdatePreview()
{
    fxsPreview->Lock();
    fxsPreview->setGColor1(LabelColor(lblStartColor));
    fxsPreview->setGColor2(LabelColor(lblEndColor));
    fxsPreview->setGSteps(vsbSteps->Value());
    fxsPreview->setGStyle(qMax(0, cboStyle->currentIndex()));
    fxsPreview->UnLock();
}

void frmGradient::OnActivate()
{
    UpdatePreview();
    PropertyDialog::OnActivate();
}

bool ModelDialogs::ShowGradient(model::GradientDialog& dialog)
{
    // QPointer becomes null if the form is destroyed while the modal loop runs, which the test
    // after RunModal relies on.
    QPointer<frmGradient> form = new frmGradient;
    frmGradient::setLabelColor(form->lblStartColor, dialog.lblStartColor);
    frmGradient::setLabelColor(form->lblEndColor, dialog.lblEndColor);
    form->vsbSteps->setValue(dialog.vsbSteps);
    // A valid style index raises currentIndexChanged here, so Modified is already set when the
    // form opens and a plain OK is enough to confirm.
    form->cboStyle->setCurrentIndex(dialog.cboStyle);
    form->UpdatePreview();
    platform::RunModal(form);
    if (!form)
        return false;
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed) {
        dialog.lblStartColor = frmGradient::LabelColor(form->lblStartColor);
        dialog.lblEndColor = frmGradient::LabelColor(form->lblEndColor);
        // The steps arrive as the bar's number but go back as the box's text. The controls are
        // read before Unload.
        dialog.txtSteps = form->txtSteps->text();
        dialog.cboStyle = form->cboStyle->currentIndex();
    }
    form->Unload();
    return confirmed;
}

} // namespace editor
