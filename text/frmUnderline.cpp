/*
 * Lets the user combine a line kind, a doubling mark and a colour index into one underline code
 * and see it on a sample text. The constructor splits the code of the document's selection into
 * the controls; UpdatePreview joins them again and writes the code to the preview. OK copies the
 * preview's code to the dialog results.
 */
#include "text/frmUnderline.h"

#include "common/UtilityDialogs.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "text/TextProgram.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using platform::richtext::ATX32;
using platform::richtext::kMixedAttribute;

namespace text {

frmUnderline::frmUnderline(ATX32& document, QWidget* parent)
    : PreviewDialog(parent)
{
    setObjectName(QStringLiteral("frmUnderline"));
    setWindowTitle(QStringLiteral("Sottolineatura"));
    SetSizeTwips(5400, 2955);
    fraKind = Add<QGroupBox>(QStringLiteral("fraKind"), QStringLiteral("Sottolineatura"), 120, 60, 2460, 2235);
    static const char* const kCaptions[] = {"Nessuna", "Continua", "Tratto", "Punto", "Tratto punto",
                                            "Tratto punto punto"};
    // The index serves as caption, row and underline kind at once, so the captions must stay in
    // the order of the kind codes. For i = 2 the button "Tratto" sits at 300 + 2 * 315 = 930.
    for (int i = 0; i < 6; ++i) {
        auto* option = Add<QRadioButton>(QString(), QString::fromUtf8(kCaptions[i]), 120, 300 + i * 315, 2220, 255,
                                         fraKind);
        Tipo.Adopt(i, option);
        // QRadioButton emits clicked for the user's clicks but not for setChecked, so the load
        // below has to set m_kind itself.
        connect(option, &QRadioButton::clicked, this, [this, i] {
            m_kind = i;
            UpdatePreview();
        });
    }
    AddPreview(2700, 60, 2580, 1035);
    fraColor = Add<QGroupBox>(QStringLiteral("fraColor"), QStringLiteral("Colore testo"), 2700, 1200, 2580, 1095);
    Add<QLabel>(QStringLiteral("Label1"), QStringLiteral("Colore:"), 120, 330, 840, 255, fraColor);
    lblColor = AddSwatch(QStringLiteral("lblColor"), 1020, 300, 1260, 300, fraColor);
    chkDouble = Add<QCheckBox>(QStringLiteral("chkDouble"), QStringLiteral("Linea doppia"), 120, 720, 2220, 255,
                               fraColor);
    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 2880, 2460, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 4140, 2460, 1140, 375);
    cmdOk->setDefault(true);
    setCancelButton(cmdCancel);

    // The load.
    atxPreview->setDocWidth(platform::richtext::UnitsToTwips(atxPreview->width()) - 100);
    Program().Dialogs().ApplyUnderline = false;
    atxPreview->setDisplayMode(1);
    atxPreview->setSelStart(0);
    atxPreview->SetProperty(90, 32000);
    atxPreview->SetProperty(89, 32000);
    atxPreview->setSelText(QStringLiteral("Testo di   Prova "));
    const int code = document.FontUnder();
    int previewCode = 0;
    // A mixed selection counts as 0. The code is read back so that the controls show what the
    // preview accepted.
    OnWholePreview([&] {
        atxPreview->setFontUnder(code == kMixedAttribute ? 0 : code);
        previewCode = atxPreview->FontUnder();
    });
    int kind, isDouble, colour;
    platform::richtext::GET_UNDERLINE(previewCode, kind, isDouble, colour);
    SetSwatchIndex(lblColor, colour);
    // Buttons are adopted under 0 to 5, so the kind must lie in that range.
    Tipo(kind)->setChecked(true);
    m_kind = kind;
    chkDouble->setChecked(isDouble != 0);
    UpdatePreview();

    connect(chkDouble, &QCheckBox::clicked, this, [this] { UpdatePreview(); });
    OnClick(lblColor, [this] {
        if (PickBaseColor(lblColor))
            UpdatePreview();
    });
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        FormatDialogResults& results = Program().Dialogs();
        // The code is taken from the preview first, then the mark declares it ready to apply.
        OnWholePreview([&] { results.Underline = atxPreview->FontUnder(); });
        results.ApplyUnderline = true;
        Unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    common::Utility::CenterForm(this);
}

void frmUnderline::UpdatePreview()
{
    OnWholePreview([this] {
        atxPreview->setFontUnder(
            platform::richtext::MAKE_UNDERLINE(m_kind, chkDouble->isChecked() ? 1 : 0, SwatchIndex(lblColor)));
    });
}

} // namespace text
