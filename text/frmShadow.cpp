/*
 * Lets the user try a text colour and a two-sided shadow on a sample text and hands the outcome to
 * the program's dialog results. The constructor lays out the controls, loads them from the
 * document's selection and connects the handlers; later changes go through UpdatePreview, which
 * writes the state of the controls into the preview. On OK the codes are read back from that
 * preview, so it must be up to date by then. The document is read here but not changed.
 */
#include "text/frmShadow.h"

#include "common/UtilityDialogs.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/ScrollBar.h"
#include "text/TextProgram.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::richtext::ATX32;
using platform::richtext::kMixedAttribute;

namespace text {

frmShadow::frmShadow(ATX32& document, QWidget* parent)
    : PreviewDialog(parent)
{
    setObjectName(QStringLiteral("frmShadow"));
    setWindowTitle(QStringLiteral("Colore e Ombra"));
    SetSizeTwips(5400, 2955);
    fraColor = Add<QGroupBox>(QStringLiteral("fraColor"), QStringLiteral("Colore testo"), 120, 60, 2460, 735);
    Add<QLabel>(QStringLiteral("Label1"), QStringLiteral("Colore:"), 120, 330, 840, 255, fraColor);
    lblColor = AddSwatch(QStringLiteral("lblColor"), 1020, 300, 1260, 300, fraColor);
    AddPreview(2700, 60, 2580, 735);

    // Both sides share one layout. The controls come back through the reference parameters, so
    // these calls set the members; the suffix completes the object names, as "Upper" gives
    // txtUpper, vsbUpper and lblUpper.
    const auto shadowFrame = [this](const QString& name, const QString& caption, int left, QLineEdit*& box,
                                    platform::ScrollBar*& spinner, QLabel*& swatch, const QString& suffix) {
        auto* frame = Add<QGroupBox>(name, caption, left, 900, 2460, 1215);
        Add<QLabel>(QStringLiteral("lblThick") + suffix, QStringLiteral("Spessore:"), 120, 360, 900, 255, frame);
        box = Add<QLineEdit>(QStringLiteral("txt") + suffix, QString(), 1020, 300, 600, 315, frame);
        spinner = AddVScrollBar(QStringLiteral("vsb") + suffix, 1620, 300, 255, 315, frame);
        Add<QLabel>(QStringLiteral("lblColour") + suffix, QStringLiteral("Colore:"), 120, 780, 900, 255, frame);
        swatch = AddSwatch(QStringLiteral("lbl") + suffix, 1020, 750, 855, 300, frame);
        return frame;
    };
    fraUpper = shadowFrame(QStringLiteral("fraUpper"), QStringLiteral("Ombra superiore"), 120, txtUpper, vsbUpper,
                           lblUpper, QStringLiteral("Upper"));
    fraLower = shadowFrame(QStringLiteral("fraLower"), QStringLiteral("Ombra inferiore"), 2700, txtLower, vsbLower,
                           lblLower, QStringLiteral("Lower"));
    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 2880, 2400, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 4140, 2400, 1140, 375);
    cmdOk->setDefault(true);
    setCancelButton(cmdCancel);
    dlgColor = new platform::CommonDialog(this);
    dlgColor->setObjectName(QStringLiteral("dlgColor"));

    // The load.
    FormatDialogResults& results = Program().Dialogs();
    atxPreview->setDocWidth(platform::richtext::UnitsToTwips(atxPreview->width()) - 100);
    // Cleared on opening and set again in the OK handler alone, so Annulla leaves nothing to
    // apply.
    results.ApplyShadow = false;
    atxPreview->setSelStart(0);
    atxPreview->SetProperty(90, 32000);
    atxPreview->SetProperty(89, 32000);
    atxPreview->setSelText(QStringLiteral("  AaBbCcDd "));
    atxPreview->SetProperty(113, false);
    const int shadow = document.FontShadow();
    int previewShadow = 0;
    // The code makes a round trip through the preview, and the spinners start from what the
    // control kept. A mixed selection has no single code and counts as 0.
    OnWholePreview([&] {
        atxPreview->setFontShadow(shadow == kMixedAttribute ? 0 : shadow);
        previewShadow = atxPreview->FontShadow();
    });
    const int colour = document.FontColor();
    PaintSwatch(lblColor, colour == kMixedAttribute ? 0 : quint32(colour));
    atxPreview->setBackColor(document.BackColor());
    int upper, lower, upperColour, lowerColour;
    platform::richtext::GET_SHADOW(previewShadow, upper, lower, upperColour, lowerColour);
    BindSpinner(txtUpper, vsbUpper, 14, 1, [this] { UpdatePreview(); });
    BindSpinner(txtLower, vsbLower, 14, 1, [this] { UpdatePreview(); });
    SetSwatchIndex(lblUpper, upperColour);
    SetSwatchIndex(lblLower, lowerColour);
    // Setting a spinner may already run UpdatePreview, which reads the swatch indexes too, hence
    // the swatches come first. The values are held in locals, so such an early run can't alter
    // what is still to be loaded.
    vsbUpper->setValue(upper);
    vsbLower->setValue(lower);
    txtUpper->setText(QString::number(upper));
    txtLower->setText(QString::number(lower));
    // This call also gives the preview its text colour, which nothing above has set.
    UpdatePreview();

    OnClick(lblColor, [this] {
        quint32 chosen = SwatchColor(lblColor);
        if (common::InputColor(dlgColor, chosen)) {
            PaintSwatch(lblColor, chosen);
            UpdatePreview();
        }
    });
    // The pointer is captured by value because the loop variable is gone when a click arrives.
    for (QLabel* swatch : {lblUpper, lblLower})
        OnClick(swatch, [this, swatch] {
            if (PickBaseColor(swatch))
                UpdatePreview();
        });
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        FormatDialogResults& results = Program().Dialogs();
        // Both codes are stored, whichever control was touched; the mark is set once they are in
        // place.
        OnWholePreview([&] {
            results.Shadow = atxPreview->FontShadow();
            results.ShadowColor = atxPreview->FontColor();
        });
        results.ApplyShadow = true;
        Unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    common::Utility::CenterForm(this);
}

void frmShadow::UpdatePreview()
{
    OnWholePreview([this] {
        // The text takes a full colour value, the two shadow sides a base colour index.
        atxPreview->setFontColor(int(SwatchColor(lblColor)));
        atxPreview->setFontShadow(platform::richtext::MAKE_SHADOW(vsbUpper->Value(), vsbLower->Value(),
                                                                  SwatchIndex(lblUpper), SwatchIndex(lblLower)));
    });
}

} // namespace text
