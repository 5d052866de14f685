/*
 * Edits the contour, fill, outer area and shadow of a shape, with a live sample beside the pages.
 * ShowShapeProp passes lines on to ShowLineProp; for other shapes it loads both the controls and
 * the preview shape. UpdatePreview copies the controls into the preview, while the gradient and
 * the picture's name live in the preview alone. When the result is copied back, most values are
 * therefore read from the preview, so it must be up to date by then. The outer area, the shadow
 * switch and the choice of fill are read from the controls instead.
 */
#include "show/dialogs/frmShapeProp.h"

#include "show/dialogs/ShowSlideDialogs.h"

#include "common/UtilityDialogs.h"
#include "model/classGradient.h"
#include "model/classMxObjShape.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScrollBar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace show::dialogs {

frmShapeProp::frmShapeProp(QWidget* parent)
    : ObjectDialog(parent)
{
    setObjectName(QStringLiteral("frmShapeProp"));
    setWindowTitle(QStringLiteral("Proprietà - Figura"));
    SetSizeTwips(7425, 4110);

    tabProperties = AddPages(QStringLiteral("tabProperties"),
                             {QStringLiteral("Generale"), QStringLiteral("Aspetto"), QStringLiteral("Ombra")}, 120,
                             120, 4455, 3375);
    // Uses the preview shape, which is created near the end of the constructor, so it must not run
    // before that.
    const auto update = [this](int) {
        UpdatePreview();
        MarkModified();
    };

    // Page 0: contour and the area outside the outline.
    QWidget* general = Page(tabProperties, 0);
    auto* fraBorder = Add<QGroupBox>(QStringLiteral("fraBorder"), QStringLiteral("Contorno"), 120, 120, 4155, 1155,
                                     general);
    Add<QLabel>(QString(), QStringLiteral("Spessore:"), 150, 345, 1035, 255, fraBorder);
    txtBorderWidth = AddNumberPair(QStringLiteral("BorderWidth"), vsbBorderWidth, 1200, 300, 0, 255, 3, fraBorder,
                                   update);
    Add<QLabel>(QString(), QStringLiteral("Colore:"), 150, 750, 1035, 255, fraBorder);
    lblBorderColor = AddColorField(QStringLiteral("lblBorderColor"), 1200, 705, 975, 315, fraBorder,
                                   [this] { UpdatePreview(); });
    // Option buttons exclude each other among children of the same parent. This group box keeps
    // the pair independent of the fill options on the next page.
    auto* fraSurround = Add<QGroupBox>(QStringLiteral("fraSurround"), QStringLiteral("Area esterna"), 120, 1395,
                                       4155, 1155, general);
    optBackFill[0] = Add<QRadioButton>(QStringLiteral("optBackFill(0)"), QStringLiteral("Colorata"), 150, 345, 1695,
                                       255, fraSurround);
    lblSurroundColor = AddColorField(QStringLiteral("lblSurroundColor"), 1920, 300, 975, 315, fraSurround,
                                     [this] { UpdatePreview(); });
    optBackFill[1] = Add<QRadioButton>(QStringLiteral("optBackFill(1)"), QStringLiteral("Trasparente"), 150, 750,
                                       1695, 255, fraSurround);
    for (QRadioButton* option : optBackFill)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (!on)
                return;
            // The colour of the outer area can be changed only while that area is coloured.
            lblSurroundColor->setEnabled(optBackFill[0]->isChecked());
            UpdatePreview();
            MarkModified();
        });

    // Page 1: the fill.
    auto* fraFill = Add<QGroupBox>(QStringLiteral("fraFill"), QStringLiteral("Aspetto contenuto"), 120, 120, 4155,
                                   2475, Page(tabProperties, 1));
    const QStringList fills = {QStringLiteral("Colorato"), QStringLiteral("Trasparente"), QStringLiteral("Sfumato"),
                               QStringLiteral("Immagine")};
    for (int i = 0; i < 4; ++i) {
        // The rows are 420 twips apart, at 345, 765, 1185 and 1605. The two "Scegli..." buttons
        // stand beside the third and fourth rows, and the check box below takes the next step,
        // 2025. The index i is also the option number that FillOption returns.
        optBackStyle[size_t(i)] = Add<QRadioButton>(QStringLiteral("optBackStyle(%1)").arg(i), fills[i], 150,
                                                    345 + i * 420, 1695, 255, fraFill);
        connect(optBackStyle[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                FillChosen(i);
        });
    }
    lblBackColor = AddColorField(QStringLiteral("lblBackColor"), 1920, 300, 975, 315, fraFill,
                                 [this] { UpdatePreview(); });
    cmdGradient = Add<QPushButton>(QStringLiteral("cmdGradient"), QStringLiteral("Scegli..."), 1920, 1110, 1095, 345,
                                   fraFill);
    cmdImage = Add<QPushButton>(QStringLiteral("cmdImage"), QStringLiteral("Scegli..."), 1920, 1530, 1095, 345,
                                fraFill);
    chkOpaque = Add<QCheckBox>(QStringLiteral("chkOpaque"), QStringLiteral("Traslucido"), 150, 2025, 1695, 255,
                               fraFill);
    connect(cmdGradient, &QPushButton::clicked, this, [this] { GradientClicked(); });
    connect(cmdImage, &QPushButton::clicked, this, [this] { ImageClicked(); });
    connect(chkOpaque, &QCheckBox::toggled, this, [this] {
        UpdatePreview();
        MarkModified();
    });

    // Page 2: the shadow.
    auto* fraShadow = Add<QGroupBox>(QStringLiteral("fraShadow"), QStringLiteral("Ombra"), 120, 120, 4155, 2055,
                                     Page(tabProperties, 2));
    chkShadow = Add<QCheckBox>(QStringLiteral("chkShadow"), QStringLiteral("Visibile"), 150, 345, 1695, 255,
                               fraShadow);
    Add<QLabel>(QString(), QStringLiteral("Posiz. x:"), 150, 795, 1035, 255, fraShadow);
    txtShadowDropX = AddNumberPair(QStringLiteral("ShadowDropX"), vsbShadowDropX, 1200, 750, -10, 10, 3, fraShadow,
                                   update);
    Add<QLabel>(QString(), QStringLiteral("Posiz. y:"), 150, 1200, 1035, 255, fraShadow);
    txtShadowDropY = AddNumberPair(QStringLiteral("ShadowDropY"), vsbShadowDropY, 1200, 1155, -10, 10, 3, fraShadow,
                                   update);
    Add<QLabel>(QString(), QStringLiteral("Colore:"), 150, 1605, 1035, 255, fraShadow);
    lblShadowColor = AddColorField(QStringLiteral("lblShadowColor"), 1200, 1560, 975, 315, fraShadow,
                                   [this] { UpdatePreview(); });
    connect(chkShadow, &QCheckBox::toggled, this, [this] {
        ShadowSwitched();
        UpdatePreview();
        MarkModified();
    });
    // The box starts unticked and has raised no signal yet, so the position fields are disabled by
    // a direct call. The function touches only controls that already exist here.
    ShadowSwitched();

    fraPreview = Add<QGroupBox>(QStringLiteral("fraPreview"), QStringLiteral("Anteprima"), 4695, 120, 2610, 3375);
    fxsPreview = new platform::fx::FxShape(fraPreview);
    fxsPreview->setObjectName(QStringLiteral("fxsPreview"));
    fxsPreview->Move(150, 300, 2310, 2925);

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 4860, 3630, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 6165, 3630, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);
    // No fill is chosen yet, so both buttons start disabled; FillChosen enables the one that
    // belongs to the chosen fill.
    cmdGradient->setEnabled(false);
    cmdImage->setEnabled(false);
    common::Utility::CenterForm(this);
}

int frmShapeProp::FillOption() const
{
    for (int i = 0; i < 4; ++i)
        if (optBackStyle[size_t(i)]->isChecked())
            return i;
    // No button is checked in a new dialog. BackStyleCode turns this -1 into 0, the same code as
    // for a transparent fill.
    return -1;
}

// Joins the fill option and the check box into the single code stored in the object: 0
// transparent, 1 or 2 plain colour, 3 or 4 gradient, 5 picture. Despite its name, chkOpaque ticked
// means translucent and selects the higher code of a pair, so a gradient with the tick gives 4.
// ShowShapeProp does the reverse when it opens the dialog, and the two must be changed together.
int frmShapeProp::BackStyleCode() const
{
    switch (FillOption()) {
    case 0:
        return chkOpaque->isChecked() ? 2 : 1;
    case 2:
        return chkOpaque->isChecked() ? 4 : 3;
    case 3:
        return 5;
    default:
        return 0;
    }
}

void frmShapeProp::FillChosen(int option)
{
    lblBackColor->setEnabled(option == 0);
    cmdGradient->setEnabled(option == 2);
    cmdImage->setEnabled(option == 3);
    // Each newly chosen fill starts without translucency. Code that sets both must therefore
    // choose the fill first and tick the box afterwards.
    chkOpaque->setChecked(false);
    chkOpaque->setEnabled(option == 0 || option == 2);
    UpdatePreview();
    MarkModified();
}

void frmShapeProp::ShadowSwitched()
{
    const bool on = chkShadow->isChecked();
    // The casts give the list one common element type, since text boxes and scroll bars are
    // different classes.
    for (QWidget* control : {static_cast<QWidget*>(txtShadowDropX), static_cast<QWidget*>(vsbShadowDropX),
                             static_cast<QWidget*>(txtShadowDropY), static_cast<QWidget*>(vsbShadowDropY)})
        control->setEnabled(on);
}

// Copies the controls into the preview. It leaves the gradient values and the Tag alone, because
// no control here holds them.
void frmShapeProp::UpdatePreview()
{
    platform::fx::FxShape& p = *fxsPreview;
    p.Lock();
    p.setBorderWidth(vsbBorderWidth->Value());
    p.setBorderStyle(vsbBorderWidth->Value() != 0 ? 1 : 0);
    p.setBorderColor(LabelColor(lblBorderColor));
    // The outside area shows the frame's colour while it is transparent.
    p.setFillStyle(2);
    // The preview keeps fill style 2 and may hold the frame's colour here. Neither is the user's
    // setting, so both the style and the outer colour are copied back from the controls.
    p.setSurroundColor(optBackFill[1]->isChecked() ? designer::FrameColor(fraPreview) : LabelColor(lblSurroundColor));
    // With other fills the preview keeps the last plain colour, and that colour goes back to the
    // object on confirmation.
    if (FillOption() == 0)
        p.setBackColor(LabelColor(lblBackColor));
    p.setBackStyle(BackStyleCode());
    // The picture is only hidden for other fills, so it is still there when the user returns to
    // "Immagine".
    p.setPictureVisible(BackStyleCode() == 5);
    p.setShadowStyle(chkShadow->isChecked() ? 1 : 0);
    p.setShadowDropX(vsbShadowDropX->Value());
    p.setShadowDropY(vsbShadowDropY->Value());
    p.setShadowColor(LabelColor(lblShadowColor));
    p.UnLock();
    p.Refresh();
}

// Works on local copies, so a refused choice leaves the preview unchanged. The accepted values are
// stored only in the preview, from which ShowShapeProp copies them to the object.
void frmShapeProp::GradientClicked()
{
    qint32 start = fxsPreview->GColor1();
    qint32 end = fxsPreview->GColor2();
    int steps = fxsPreview->GSteps();
    int style = fxsPreview->GStyle();
    if (!designer::ChooseGradient(start, end, steps, style))
        return;
    fxsPreview->Lock();
    fxsPreview->setGColor1(start);
    fxsPreview->setGColor2(end);
    fxsPreview->setGSteps(steps);
    fxsPreview->setGStyle(style);
    fxsPreview->UnLock();
    fxsPreview->Refresh();
    MarkModified();
}

void frmShapeProp::ImageClicked()
{
    const QString file = designer::ChoosePictureFile(QStringLiteral("Scegli l'immagine di sfondo"));
    // An empty name means that nothing was chosen, and the present picture stays.
    if (file.isEmpty())
        return;
    designer::LoadPreviewPicture(*fxsPreview, file);
    // The name is kept after a failed load, so OK still records it.
    fxsPreview->setTag(file);
    UpdatePreview();
    MarkModified();
}

bool ShowSlideDialogs::ShowShapeProp(model::classMxObjShape& object, bool line)
{
    if (line)
        return ShowLineProp(object);
    QPointer<frmShapeProp> form = new frmShapeProp;
    platform::fx::FxShape& preview = *form->fxsPreview;
    // A line shape is previewed as shape 0. This affects the sample alone, as the shape is not
    // copied back.
    preview.setShape(object.Shape() == model::classMxObjShape::kLineShape ? 0 : object.Shape());
    form->vsbBorderWidth->setValue(object.BorderWidth());
    editor::PropertyDialog::setLabelColor(form->lblBorderColor, object.BorderColor());
    editor::PropertyDialog::setLabelColor(form->lblSurroundColor, object.SurroundColor());
    preview.setSurroundColor(object.SurroundColor());
    form->optBackFill[object.FillStyle() == 1 ? 1 : 0]->setChecked(true);
    editor::PropertyDialog::setLabelColor(form->lblBackColor, object.BackColor());
    // UpdatePreview sets the background colour only for a plain fill. Without this line, an object
    // with another fill would get the preview's own initial colour on confirmation.
    preview.setBackColor(object.BackColor());
    preview.setGColor1(object.Gradient().StartColor());
    preview.setGColor2(object.Gradient().EndColor());
    preview.setGSteps(object.Gradient().Steps());
    preview.setGStyle(object.Gradient().Style());
    const int style = object.BackStyle();
    // The reverse of BackStyleCode: 0 gives option 1, 1 and 2 give option 0, 3 and 4 give option
    // 2, and the rest give option 3. Style 4 thus selects the gradient, and the tick set below
    // turns it back into 4.
    const int option = style == 0 ? 1 : style <= 2 ? 0 : style <= 4 ? 2 : 3;
    form->optBackStyle[size_t(option)]->setChecked(true);
    // Must follow the choice of fill, because FillChosen clears this box.
    form->chkOpaque->setChecked(style == 2 || style == 4);
    if (style == 5 && !object.PictureFile().isEmpty()) {
        designer::LoadPreviewPicture(preview, object.PictureFile());
        // On confirmation the picture's name is taken from the Tag, so it is needed even if the
        // user never touches the picture.
        preview.setTag(designer::CurrentFolderPath(object.PictureFile()));
    }
    form->chkShadow->setChecked(object.ShadowVisible());
    editor::PropertyDialog::setLabelColor(form->lblShadowColor, object.ShadowColor());
    form->vsbShadowDropX->setValue(object.ShadowDropX());
    form->vsbShadowDropY->setValue(object.ShadowDropY());
    // Brings the colours and numbers set last into the preview. The values copied back are read
    // from there, so this must not depend on a control having raised a signal.
    form->UpdatePreview();

    // The preview is a child of the dialog and is captured by reference, so this function may run
    // only while the dialog still exists.
    return designer::RunAndCopyBack(form, [&] {
        // The kind of shape stays as it is.
        object.setBorderWidth(preview.BorderWidth());
        object.setBorderColor(preview.BorderColor());
        object.setFillStyle(form->optBackFill[1]->isChecked() ? 1 : 0);
        object.setSurroundColor(editor::PropertyDialog::LabelColor(form->lblSurroundColor));
        object.setBackColor(preview.BackColor());
        // A reference into the object, so the four calls below change the object's own gradient.
        model::classGradient& gradient = object.Gradient();
        gradient.setStartColor(preview.GColor1());
        gradient.setEndColor(preview.GColor2());
        gradient.setSteps(preview.GSteps());
        gradient.setStyle(preview.GStyle());
        object.setBackStyle(preview.BackStyle());
        // A fill other than the picture clears the stored name, even if a picture is still loaded
        // in the preview.
        object.setPictureFile(form->FillOption() == 3 ? designer::BringIntoFolder(preview.Tag(), object.DocPath()) : QString());
        object.setShadowVisible(form->chkShadow->isChecked());
        object.setShadowColor(preview.ShadowColor());
        // The bars run from -10 to 10, so the narrower type holds every value they offer.
        object.setShadowDropX(qint16(preview.ShadowDropX()));
        object.setShadowDropY(qint16(preview.ShadowDropY()));
    });
}

} // namespace show::dialogs
