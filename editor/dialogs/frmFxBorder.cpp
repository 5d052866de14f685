/*
 * Edits a label border made of an outline and an inner and an outer band, each band with a relief,
 * a gradient, a width and two colours. Controls push their changes into fxlPreview and mark the
 * form modified, so the preview follows the user's input. ShowFxBorder loads the caller's values
 * into the controls, runs the form modally and copies the values back only when it is confirmed
 * and modified. The relief and gradient lists of a band depend on each other and are handled
 * together by ReliefChosen and GradientChosen.
 */
#include "editor/dialogs/frmFxBorder.h"

#include "editor/dialogs/ModelDialogs.h"

#include "common/UtilityDialogs.h"

#include "platform/fx/FxLabel.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScrollBar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace editor {

namespace {

QComboBox* AddList(frmFxBorder& form, const QString& name, const QString& frameCaption, int left, int top,
                   const QStringList& entries)
{
    auto* frame = form.Add<QGroupBox>(QString(), frameCaption, left, top, 2520, 675);
    auto* list = form.Add<QComboBox>(name, QString(), 150, 270, 2220, 315, frame);
    list->addItems(entries);
    // Qt selects the first entry when items are added to an empty combo box. Without this reset, a
    // later choice of entry 0 would emit no currentIndexChanged and the handlers would not run.
    list->setCurrentIndex(-1); // the caller's choice is a change
    return list;
}

} // namespace

frmFxBorder::frmFxBorder(QWidget* parent)
    : PropertyDialog(parent)
{
    setObjectName(QStringLiteral("frmFxBorder"));
    setWindowTitle(QStringLiteral("Proprietà - Bordo"));
    SetSizeTwips(7920, 3555);

    // The list index itself is passed to the preview and returned to the caller, so the order of
    // these entries, and of the gradients below, is part of the data: 0 is none, 1 and 2 are the
    // two kinds.
    const QStringList reliefs = {QStringLiteral("Nessuno"), QStringLiteral("Bassorilievo"),
                                 QStringLiteral("Altorilievo")};
    const QStringList gradients = {QStringLiteral("Nessuna"), QStringLiteral("Singola"), QStringLiteral("Doppia")};
    cboInnerStyle = AddList(*this, QStringLiteral("cboInnerStyle"), QStringLiteral("Stile 3D interno"), 120, 60,
                            reliefs);
    cboInnerGrad = AddList(*this, QStringLiteral("cboInnerGrad"), QStringLiteral("Sfumatura interna"), 120, 795,
                           gradients);
    cboOuterStyle = AddList(*this, QStringLiteral("cboOuterStyle"), QStringLiteral("Stile 3D esterno"), 2760, 60,
                            reliefs);
    cboOuterGrad = AddList(*this, QStringLiteral("cboOuterGrad"), QStringLiteral("Sfumatura esterna"), 2760, 795,
                           gradients);

    auto* fraPreview = Add<QGroupBox>(QStringLiteral("fraPreview"), QStringLiteral("Anteprima"), 5400, 1230, 2400,
                                      1695);
    // Created ahead of the controls because their handlers write to it.
    fxlPreview = new platform::fx::FxLabel(fraPreview);
    fxlPreview->setObjectName(QStringLiteral("fxlPreview"));
    fxlPreview->Move(150, 300, 2100, 1230);
    fxlPreview->setBackStyle(1);
    fxlPreview->setBackColor(0xFFFFFF);

    auto* fraBorder = Add<QGroupBox>(QStringLiteral("fraBorder"), QStringLiteral("Contorno"), 5400, 60, 2400, 1095);
    txtBorderWidth = AddWidth(QStringLiteral("BorderWidth"), vsbBorderWidth, 300, 0, 255, fraBorder,
                              [this](int value) { fxlPreview->setBorderWidth(value); });
    Add<QLabel>(QString(), QStringLiteral("Colore:"), 150, 750, 1035, 255, fraBorder);
    lblBorderColor = AddColorLabel(QStringLiteral("lblBorderColor"), 1260, 705, 975, 315, fraBorder, [this] {
        fxlPreview->setBorderColor(LabelColor(lblBorderColor));
        MarkModified();
    });

    // One pass builds the inner band and one the outer. The handlers capture inner by value, since
    // they run long after the loop has ended.
    for (const bool inner : {true, false}) {
        auto* frame = Add<QGroupBox>(QString(), inner ? QStringLiteral("Bordo interno") : QStringLiteral("Bordo esterno"),
                                     inner ? 120 : 2760, 1530, 2520, 1395);
        // A reference to the member, so that AddWidth stores the new bar in the form's own field
        // for this band.
        platform::ScrollBar*& bar = inner ? vsbInnerWidth : vsbOuterWidth;
        QLineEdit* box = AddWidth(inner ? QStringLiteral("InnerWidth") : QStringLiteral("OuterWidth"), bar, 300, 1,
                                  30, frame,
                                  [this, inner](int value) {
                                      if (inner)
                                          fxlPreview->setBInnerWidth(value);
                                      else
                                          fxlPreview->setBOuterWidth(value);
                                  });
        (inner ? txtInnerWidth : txtOuterWidth) = box;
        for (const int n : {1, 2}) {
            const QString name = (inner ? QStringLiteral("lblInnerColor") : QStringLiteral("lblOuterColor"))
                                 + QString::number(n);
            const int top = n == 1 ? 705 : 1005;
            Add<QLabel>(QString(), QStringLiteral("Colore %1:").arg(n), 150, top + 45, 1035, 255, frame);
            QLabel*& label = inner ? (n == 1 ? lblInnerColor1 : lblInnerColor2) : (n == 1 ? lblOuterColor1 : lblOuterColor2);
            // The same handler serves all four band colours, because PreviewColors reads every
            // label again instead of being told which one changed.
            label = AddColorLabel(name, 1260, top, 975, 255, frame, [this] {
                PreviewColors();
                MarkModified();
            });
        }
        // Connected while both lists still stand at -1, so the handlers first run when a value is
        // chosen.
        connect(inner ? cboInnerStyle : cboOuterStyle, &QComboBox::currentIndexChanged, this,
                [this, inner] { ReliefChosen(inner); });
        connect(inner ? cboInnerGrad : cboOuterGrad, &QComboBox::currentIndexChanged, this,
                [this, inner] { GradientChosen(inner); });
    }

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 5400, 3060, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 6660, 3060, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);
    ClearModified(); // the bands' bars starting at 1 are no change
    common::Utility::CenterForm(this);
}

// Builds one width row: a text box with a scroll bar beside it that holds the value. The bar is
// returned through the reference and the box as the result; show receives each new value for the
// preview.
QLineEdit* frmFxBorder::AddWidth(const QString& name, platform::ScrollBar*& bar, int top, int lowest, int highest,
                                 QWidget* frame, const std::function<void(int)>& show)
{
    Add<QLabel>(QString(), QStringLiteral("Spessore:"), 150, top + 45, 1035, 255, frame);
    auto* box = Add<QLineEdit>(QStringLiteral("txt") + name, QString(), 1260, top, 720, 315, frame);
    box->setMaxLength(3);
    bar = AddVScrollBar(QStringLiteral("vsb") + name, 1980, top, 255, 315, frame);
    // Min and Max are deliberately reversed: for a band, the bar runs from 30 at the top to 1 at
    // the bottom, so moving up widens the border.
    bar->setMin(highest); // the top end is the largest value
    bar->setMax(lowest);
    // The Change handler is not connected yet, so the box gets its starting text here.
    box->setText(QString::number(bar->Value()));
    // The handlers below capture this copy of the pointer, as they outlive the call and its
    // reference parameter.
    platform::ScrollBar* scroll = bar;
    connect(scroll, &platform::ScrollBar::Change, this, [this, box, scroll, show] {
        box->setText(QString::number(scroll->Value()));
        show(scroll->Value());
        MarkModified();
    });
    AddNumberBox(box, [box, scroll] { return CheckNumberBox(box, scroll); });
    return box;
}

// Copies all five colour labels to the preview between Lock and UnLock, as one group of changes.
// It does not mark the form modified; the colour handlers do that themselves.
void frmFxBorder::PreviewColors()
{
    fxlPreview->Lock();
    fxlPreview->setBorderColor(LabelColor(lblBorderColor));
    fxlPreview->setBInnerColor1(LabelColor(lblInnerColor1));
    fxlPreview->setBInnerColor2(LabelColor(lblInnerColor2));
    fxlPreview->setBOuterColor1(LabelColor(lblOuterColor1));
    fxlPreview->setBOuterColor2(LabelColor(lblOuterColor2));
    fxlPreview->UnLock();
}

// Applies a new relief to a band. With relief 0 and gradient 2, the gradient list goes back to 0
// and is disabled; a relief of 1 or 2 enables it again and keeps its current entry.
void frmFxBorder::ReliefChosen(bool inner)
{
    QComboBox* relief = inner ? cboInnerStyle : cboOuterStyle;
    QComboBox* gradient = inner ? cboInnerGrad : cboOuterGrad;
    // During loading one of the two lists may still be at -1; the band is left alone until both
    // have a choice.
    if (relief->currentIndex() < 0 || gradient->currentIndex() < 0)
        return;
    if (relief->currentIndex() == 0)
        gradient->setCurrentIndex(0); // a band without relief has no gradient
    gradient->setEnabled(relief->currentIndex() != 0);
    // Called directly because the gradient list emits no signal when its index stays the same, and
    // the new relief must still reach the preview.
    GradientChosen(inner);
}

// Sends both relief and gradient to the preview, whichever of the two changed, so one function
// completes either choice.
void frmFxBorder::GradientChosen(bool inner)
{
    const int relief = (inner ? cboInnerStyle : cboOuterStyle)->currentIndex();
    const int gradient = (inner ? cboInnerGrad : cboOuterGrad)->currentIndex();
    if (relief < 0 || gradient < 0)
        return;
    fxlPreview->Lock();
    if (inner) {
        fxlPreview->setBInnerRelief(relief);
        fxlPreview->setBInnerGrad(gradient);
    } else {
        fxlPreview->setBOuterRelief(relief);
        fxlPreview->setBOuterGrad(gradient);
    }
    fxlPreview->UnLock();
    MarkModified();
}

bool ModelDialogs::ShowFxBorder(model::FxBorderDialog& dialog)
{
    // The form can be destroyed while the modal loop runs; the QPointer then becomes null and is
    // tested before the controls are read.
    QPointer<frmFxBorder> form = new frmFxBorder;
    // A changed bar value goes through its Change handler, which also fills the text box and the
    // preview, so the boxes need no loading of their own.
    form->vsbBorderWidth->setValue(dialog.vsbBorderWidth);
    form->vsbInnerWidth->setValue(dialog.vsbInnerWidth);
    form->vsbOuterWidth->setValue(dialog.vsbOuterWidth);
    frmFxBorder::setLabelColor(form->lblBorderColor, dialog.lblBorderColor);
    frmFxBorder::setLabelColor(form->lblInnerColor1, dialog.lblInnerColor1);
    frmFxBorder::setLabelColor(form->lblInnerColor2, dialog.lblInnerColor2);
    frmFxBorder::setLabelColor(form->lblOuterColor1, dialog.lblOuterColor1);
    frmFxBorder::setLabelColor(form->lblOuterColor2, dialog.lblOuterColor2);
    // Gradients first: a band without relief then turns its gradient off.
    form->cboInnerGrad->setCurrentIndex(dialog.cboInnerGrad);
    form->cboOuterGrad->setCurrentIndex(dialog.cboOuterGrad);
    // The gradient is already set, so this choice completes the band: ReliefChosen now passes both
    // values to the preview and marks the form modified.
    form->cboInnerStyle->setCurrentIndex(dialog.cboInnerStyle);
    form->cboOuterStyle->setCurrentIndex(dialog.cboOuterStyle);
    // The labels were filled directly, so their colours are passed to the preview here.
    form->PreviewColors();
    platform::RunModal(form);
    // The caller's dialog is left unchanged in this case.
    if (!form)
        return false;
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed) {
        // Widths go back as the text of the boxes, although they were loaded through the bars.
        dialog.txtBorderWidth = form->txtBorderWidth->text();
        dialog.txtInnerWidth = form->txtInnerWidth->text();
        dialog.txtOuterWidth = form->txtOuterWidth->text();
        dialog.lblBorderColor = frmFxBorder::LabelColor(form->lblBorderColor);
        dialog.lblInnerColor1 = frmFxBorder::LabelColor(form->lblInnerColor1);
        dialog.lblInnerColor2 = frmFxBorder::LabelColor(form->lblInnerColor2);
        dialog.lblOuterColor1 = frmFxBorder::LabelColor(form->lblOuterColor1);
        dialog.lblOuterColor2 = frmFxBorder::LabelColor(form->lblOuterColor2);
        dialog.cboInnerStyle = form->cboInnerStyle->currentIndex();
        dialog.cboOuterStyle = form->cboOuterStyle->currentIndex();
        dialog.cboInnerGrad = form->cboInnerGrad->currentIndex();
        dialog.cboOuterGrad = form->cboOuterGrad->currentIndex();
    }
    // Runs for confirmed and cancelled forms alike, and only after the controls have been read.
    form->Unload();
    return confirmed;
}

} // namespace editor
