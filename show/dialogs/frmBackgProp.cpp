/*
 * Lets the user give a background a plain colour, a gradient or a picture, and previews the choice
 * as it is made. ShowBackgProp loads the object's values into the widgets and then checks a radio
 * button, whose toggled handler sets up the fields, the tab and the preview just as a click would.
 * The preview control also holds the gradient settings while the dialog is open: GradientClicked
 * edits them there and the copy back reads them there. The object's Autosize number carries both
 * the kind and the sizing: 1 to 3 are the sizings, 4 is colour and 5 is gradient.
 */
#include "show/dialogs/frmBackgProp.h"

#include "show/dialogs/ShowSlideDialogs.h"

#include "common/UtilityDialogs.h"
#include "model/classGradient.h"
#include "model/classMxObjBackg.h"
#include "platform/fx/FxPicture.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace show::dialogs {

namespace {

// The fixed sizing codes of the picture control for the three options.
constexpr std::array<int, 3> kSizingModes{4, 2, 3};

} // namespace

// Leaves all the radio buttons unchecked, so a caller has to check one of the three looks before
// the fields and the preview match a choice.
frmBackgProp::frmBackgProp(QWidget* parent)
    : ObjectDialog(parent)
{
    setObjectName(QStringLiteral("frmBackgProp"));
    setWindowTitle(QStringLiteral("Proprietà - Sfondo"));
    SetSizeTwips(6855, 3180);

    tabProperties = AddPages(QStringLiteral("tabProperties"), {QStringLiteral("Sfondo"), QStringLiteral("Immagine")},
                             120, 120, 3855, 2415);
    auto* fraLook = Add<QGroupBox>(QStringLiteral("fraLook"), QStringLiteral("Aspetto"), 120, 120, 3495, 1635,
                                   Page(tabProperties, 0));
    optColor = Add<QRadioButton>(QStringLiteral("optColor"), QStringLiteral("Colorato"), 150, 345, 1575, 255, fraLook);
    // A new colour goes to pnlBack as well as to the preview control, because the copy back takes
    // the background colour from pnlBack and not from this field.
    lblColor = AddColorField(QStringLiteral("lblColor"), 1800, 300, 975, 315, fraLook, [this] {
        const qint32 colour = LabelColor(lblColor);
        setLabelColor(pnlBack, colour);
        fxiPreview->setBackColor(colour);
    });
    optGradient = Add<QRadioButton>(QStringLiteral("optGradient"), QStringLiteral("Sfumato"), 150, 765, 1575, 255,
                                    fraLook);
    cmdGradient = Add<QPushButton>(QStringLiteral("cmdGradient"), QStringLiteral("Scegli..."), 1800, 720, 1095, 345,
                                   fraLook);
    optImage = Add<QRadioButton>(QStringLiteral("optImage"), QStringLiteral("Immagine"), 150, 1185, 1575, 255,
                                 fraLook);
    // A switch of look emits toggled twice, once for the button going off and once for the one
    // going on. Testing the flag runs just the handler of the new look.
    connect(optColor, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ColorChosen();
    });
    connect(optGradient, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            GradientChosen();
    });
    connect(optImage, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ImageChosen();
    });
    connect(cmdGradient, &QPushButton::clicked, this, [this] { GradientClicked(); });

    auto* fraOptions = Add<QGroupBox>(QStringLiteral("fraOptions"), QStringLiteral("Opzioni"), 120, 120, 3495, 1635,
                                      Page(tabProperties, 1));
    // The button ids equal the option numbers 0 to 2. ShowBackgProp also reaches this group
    // through the first button, to lift its exclusive rule for a moment.
    auto* sizings = new QButtonGroup(this);
    sizings->setObjectName(QStringLiteral("grpOptions"));
    const QStringList captions = {QStringLiteral("In proporzione"), QStringLiteral("Adatta"),
                                  QStringLiteral("Moltiplica")};
    for (int i = 0; i < 3; ++i) {
        optOptions[size_t(i)] = Add<QRadioButton>(QStringLiteral("optOptions(%1)").arg(i), captions[i], 150,
                                                  345 + i * 420, 3195, 255, fraOptions);
        sizings->addButton(optOptions[size_t(i)], i);
        connect(optOptions[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                SizingChosen(i);
        });
    }

    auto* fraPreview = Add<QGroupBox>(QStringLiteral("fraPreview"), QStringLiteral("Anteprima"), 4095, 120, 2640,
                                      2415);
    pnlBack = Add<QLabel>(QStringLiteral("pnlBack"), QString(), 150, 300, 2340, 1965, fraPreview);
    // Created after pnlBack with the same rectangle and parent, so it covers the panel when
    // visible and uncovers the plain colour when hidden.
    fxiPreview = new platform::fx::FxPicture(fraPreview);
    fxiPreview->setObjectName(QStringLiteral("fxiPreview"));
    fxiPreview->Move(150, 300, 2340, 1965);
    fxiPreview->setVisible(false);
    imgSample = Add<QLabel>(QStringLiteral("imgSample"), QString(), 0, 0, 480, 360, fraPreview);
    imgSample->setPixmap(QPixmap::fromImage(SamplePicture()));
    imgSample->setVisible(false);

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 4140, 2685, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 5595, 2685, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);
    cmdGradient->setEnabled(false);
    common::Utility::CenterForm(this);
}

QImage frmBackgProp::SamplePicture()
{
    // A small landscape: sky, sun, hills and a meadow.
    QImage picture(32, 24, QImage::Format_RGB32);
    // The shapes are painted back to front and may reach past the 32 by 24 image, where they are
    // clipped. The first hill spans rows 12 to 31, but the meadow painted last covers rows 20 to
    // 23, so only its top shows.
    picture.fill(QColor(120, 180, 240));
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 210, 40));
    painter.drawEllipse(QRect(22, 3, 6, 6));
    painter.setBrush(QColor(60, 140, 60));
    painter.drawEllipse(QRect(-8, 12, 30, 20));
    painter.setBrush(QColor(40, 110, 50));
    painter.drawEllipse(QRect(12, 14, 30, 20));
    painter.setBrush(QColor(90, 170, 70));
    painter.drawRect(QRect(0, 20, 32, 4));
    return picture;
}

int frmBackgProp::SizingOption() const
{
    for (int i = 0; i < 3; ++i)
        if (optOptions[size_t(i)]->isChecked())
            return i;
    // Reached while no sizing is checked; the copy back takes -1 as a sign to leave the object's
    // Autosize as it is.
    return -1;
}

void frmBackgProp::ColorChosen()
{
    lblColor->setEnabled(true);
    cmdGradient->setEnabled(false);
    tabProperties->setTabVisible(1, false);
    // The sample picture is dropped here, but the fill colours, steps and style stay in the
    // control, so a later return to the gradient finds them unchanged.
    fxiPreview->setPicture(QImage());
    fxiPreview->setVisible(false);
    MarkModified();
}

void frmBackgProp::GradientChosen()
{
    cmdGradient->setEnabled(true);
    lblColor->setEnabled(false);
    tabProperties->setTabVisible(1, false);
    fxiPreview->Lock();
    // Takes away the sample picture that an earlier image choice may have left, before the fill is
    // switched on.
    fxiPreview->setPicture(QImage());
    fxiPreview->setFillMode(8);
    fxiPreview->setFillEnabled(true);
    fxiPreview->setFillBehind(true);
    fxiPreview->UnLock();
    fxiPreview->setVisible(true);
    fxiPreview->Refresh();
    MarkModified();
}

void frmBackgProp::ImageChosen()
{
    lblColor->setEnabled(false);
    cmdGradient->setEnabled(false);
    fxiPreview->Lock();
    fxiPreview->setFillEnabled(false);
    fxiPreview->setFillBehind(false);
    fxiPreview->setPicture(SamplePicture());
    fxiPreview->UnLock();
    fxiPreview->setVisible(true);
    tabProperties->setTabVisible(1, true);
    optOptions[0]->setChecked(true);
    // Checking option 0 emits toggled only if it was not checked before. This direct call applies
    // the sizing to the preview in the other case too, for instance when the user goes from
    // picture to colour and back.
    SizingChosen(0);
}

void frmBackgProp::SizingChosen(int option)
{
    // The option, which must be 0 to 2, is translated because the preview control numbers its
    // sizings differently from the object: option 0 is 4 in the control but 1 in the object's
    // Autosize.
    fxiPreview->setAutosize(kSizingModes[size_t(option)]);
    fxiPreview->Refresh();
    MarkModified();
}

void frmBackgProp::GradientClicked()
{
    // The locals start from the current gradient and are passed to the chooser to be changed. If
    // it returns false they are dropped and the preview keeps its old values.
    qint32 start = fxiPreview->FillColor1();
    qint32 end = fxiPreview->FillColor2();
    int steps = fxiPreview->FillGSteps();
    int style = fxiPreview->FillGStyle();
    if (!designer::ChooseGradient(start, end, steps, style))
        return;
    fxiPreview->Lock();
    fxiPreview->setFillColor1(start);
    fxiPreview->setFillColor2(end);
    fxiPreview->setFillGSteps(steps);
    fxiPreview->setFillGStyle(style);
    fxiPreview->UnLock();
    fxiPreview->Refresh();
    MarkModified();
}

bool ShowSlideDialogs::ShowBackgProp(model::classMxObjBackg& object)
{
    QPointer<frmBackgProp> form = new frmBackgProp;
    editor::PropertyDialog::setLabelColor(form->pnlBack, object.BackColor());
    editor::PropertyDialog::setLabelColor(form->lblColor, object.BackColor());
    platform::fx::FxPicture& preview = *form->fxiPreview;
    // The colours and gradient are loaded before a look is checked below, since that check already
    // runs a handler which shows and refreshes the preview.
    preview.setBackColor(object.BackColor());
    preview.setFillColor1(object.Gradient().StartColor());
    preview.setFillColor2(object.Gradient().EndColor());
    preview.setFillGSteps(object.Gradient().Steps());
    preview.setFillGStyle(object.Gradient().Style());
    const bool havePicture = !object.FileName().isEmpty();
    form->optImage->setEnabled(havePicture);
    const int autosize = object.Autosize();
    // Values 4 and 5 are not sizings, so the picture tab is hidden for them; other values go to
    // the picture branch.
    if (autosize == 4 || autosize == 5) {
        form->tabProperties->setCurrentIndex(0);
        form->tabProperties->setTabVisible(1, false);
        (autosize == 4 ? form->optColor : form->optGradient)->setChecked(true);
    } else {
        form->tabProperties->setTabVisible(1, havePicture);
        if (havePicture)
            form->tabProperties->setCurrentIndex(1);
        preview.setTag(object.FileName());
        // Must come before the stored sizing is restored, because ImageChosen always selects
        // option 0 and would overwrite it.
        form->optImage->setChecked(true);
        if (autosize >= 1 && autosize <= 3) {
            // Autosize counts from 1 and the options from 0: a stored 3 checks option 2, and the
            // copy back turns that into 2 + 1 = 3 again.
            form->optOptions[size_t(autosize - 1)]->setChecked(true);
        } else {
            // A sizing the options do not offer stays until one is chosen.
            auto* group = form->optOptions[0]->group();
            // An exclusive group refuses to uncheck its checked button, here the option 0 set by
            // ImageChosen. With the rule lifted all three can go off, SizingOption returns -1 and
            // the stored value survives the copy back.
            group->setExclusive(false);
            for (QRadioButton* option : form->optOptions)
                option->setChecked(false);
            group->setExclusive(true);
        }
    }

    return designer::RunAndCopyBack(form, [&] {
        // This lambda holds the function's only writes to the object. It reads from the form's
        // widgets, so the form must still exist when it runs.
        object.setBackColor(editor::PropertyDialog::LabelColor(form->pnlBack));
        model::classGradient& gradient = object.Gradient();
        // The gradient is written back whichever look is checked, so its settings are kept for a
        // background that is now a colour or a picture.
        gradient.setStartColor(preview.FillColor1());
        gradient.setEndColor(preview.FillColor2());
        gradient.setSteps(preview.FillGSteps());
        gradient.setStyle(preview.FillGStyle());
        if (form->optColor->isChecked())
            object.setAutosize(4);
        else if (form->optGradient->isChecked())
            object.setAutosize(5);
        else if (form->optImage->isChecked() && form->SizingOption() >= 0)
            object.setAutosize(form->SizingOption() + 1);
    });
}

} // namespace show::dialogs
