/*
 * Edits the look of a text field by applying each choice of font, colour, alignment and scroll bar
 * to a disabled preview control, which thus holds the current values. ShowMxTextField copies the
 * caller's settings into the preview and the option controls, runs the form modally, and reads
 * both back after a confirmed change. The transparent option is kept in its check box alone and
 * does not alter the preview.
 */
#include "editor/dialogs/frmMxTextField.h"

#include "editor/dialogs/ButtonDialogs.h"

#include "controls/MxPanel.h"
#include "controls/MxTextField.h"

#include "common/UtilityDialogs.h"
#include "model/ButtonDialogOpener.h"

#include "platform/ui/ModalRunner.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/TwipsLayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace editor {

frmMxTextField::frmMxTextField(QWidget* parent)
    : PropertyDialog(parent)
{
    setObjectName(QStringLiteral("frmMxTextField"));
    setWindowTitle(QStringLiteral("Proprietà - Stile campo testo"));
    SetSizeTwips(5520, 3660);

    pnlPanel = Add<mx3d::MxPanel>(QStringLiteral("pnlPanel"), QString(), 60, 60, 5400, 3000);
    pnlPanel->setStyle(mx3d::PnlPanel);
    pnlPanel->setCaption(QString());

    // The groups are children of pnlPanel, so their positions count from its corner: 120 here is
    // 180 from the left edge of the form.
    auto* fraColors =
        platform::MakeControl<QGroupBox>(pnlPanel, QString(), QStringLiteral("Colori"), 120, 120, 2520, 1050);
    platform::MakeControl<QLabel>(fraColors, QString(), QStringLiteral("Testo:"), 150, 330, 1000, 255);
    // The callback reads imtPreview through this when it runs, so the preview may be created
    // further down, as long as no colour is chosen before that.
    lblForeColor = AddColorLabel(QStringLiteral("lblForeColor"), 1200, 285, 1140, 315, fraColors, [this] {
        imtPreview->setForeColor(quint32(LabelColor(lblForeColor)));
        MarkModified();
    });
    platform::MakeControl<QLabel>(fraColors, QString(), QStringLiteral("Sfondo:"), 150, 690, 1000, 255);
    lblBackColor = AddColorLabel(QStringLiteral("lblBackColor"), 1200, 645, 1140, 315, fraColors, [this] {
        imtPreview->setBackColor(quint32(LabelColor(lblBackColor)));
        MarkModified();
    });

    auto* fraPreview =
        platform::MakeControl<QGroupBox>(pnlPanel, QString(), QStringLiteral("Anteprima"), 2760, 120, 2520, 1050);
    imtPreview = platform::MakeControl<mx3d::MxTextField>(fraPreview, QStringLiteral("imtPreview"), QString(), 150,
                                                          285, 2220, 630);
    // Disabled, the preview shows the style but takes no typing or focus.
    imtPreview->setEnabled(false);

    auto* fraOptions =
        platform::MakeControl<QGroupBox>(pnlPanel, QString(), QStringLiteral("Opzioni"), 120, 1260, 1560, 900);
    cmdFont = platform::MakeControl<QPushButton>(fraOptions, QStringLiteral("cmdFont"), QStringLiteral("Carattere..."),
                                                 150, 345, 1260, 375);
    auto* fraBack =
        platform::MakeControl<QGroupBox>(pnlPanel, QString(), QStringLiteral("Sfondo"), 1800, 1260, 1560, 900);
    chkTransparent = platform::MakeControl<QCheckBox>(fraBack, QStringLiteral("chkTransparent"),
                                                      QStringLiteral("Trasparente"), 120, 390, 1410, 255);
    auto* fraScroll = platform::MakeControl<QGroupBox>(pnlPanel, QString(), QStringLiteral("Barra di scorrimento"),
                                                       3480, 1260, 1800, 900);
    auto* fraAlign =
        platform::MakeControl<QGroupBox>(pnlPanel, QString(), QStringLiteral("Allineamento"), 120, 2280, 5160, 600);

    auto* scrollGroup = new QButtonGroup(this);
    auto* alignGroup = new QButtonGroup(this);
    // The position in each array is also the stored value: 0 and 1 go to the preview and back to
    // the caller as option numbers, so reordering the captions would change the meaning of saved
    // settings.
    const char* const kScroll[] = {"Nessuna", "Verticale"};
    const char* const kAlign[] = {"Sinistra", "Destra"};
    for (int i = 0; i < 2; ++i) {
        auto* scroll = platform::MakeControl<QRadioButton>(fraScroll, QString(), QString::fromLatin1(kScroll[i]), 150,
                                                           285 + 285 * i, 1560, 255);
        optScrollBar.Adopt(i, scroll);
        scrollGroup->addButton(scroll, i);
        // Choosing one option toggles both buttons of the pair. The one going off is ignored, so
        // the preview is set once, by the button going on.
        connect(scroll, &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            imtPreview->setScrollBars(i != 0);
            MarkModified();
        });
        auto* align = platform::MakeControl<QRadioButton>(fraAlign, QString(), QString::fromLatin1(kAlign[i]),
                                                          150 + 1800 * i, 270, 1500, 255);
        optAlign.Adopt(i, align);
        alignGroup->addButton(align, i);
        connect(align, &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            imtPreview->setAlignment(i);
            MarkModified();
        });
    }
    optScrollBar(0)->setChecked(true);
    optAlign(0)->setChecked(true);
    connect(chkTransparent, &QCheckBox::toggled, this, [this] { MarkModified(); });
    connect(cmdFont, &QPushButton::clicked, this, [this] {
        // The font dialog starts from the preview's current font and works on a local copy, so a
        // cancelled choice leaves the preview untouched.
        FontFields font{imtPreview->FontName(), imtPreview->FontSize(), imtPreview->FontBold(),
                        imtPreview->FontItalic()};
        if (!InputFontFields(dlgCommon, font))
            return;
        imtPreview->setFontName(font.name);
        imtPreview->setFontSize(qint16(font.size));
        imtPreview->setFontBold(font.bold);
        imtPreview->setFontItalic(font.italic);
        MarkModified();
    });

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 3000, 3180, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 4320, 3180, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);
    common::Utility::CenterForm(this);
}

// Returns true only if OK was pressed and something was modified; otherwise dialog keeps the
// values it came with.
bool ButtonDialogs::ShowMxTextField(model::MxTextFieldDialog& dialog)
{
    QPointer<frmMxTextField> form = new frmMxTextField;
    auto& preview = dialog.imtPreview;
    form->imtPreview->setFontName(preview.FontName);
    form->imtPreview->setFontSize(preview.FontSize);
    form->imtPreview->setFontBold(preview.FontBold);
    form->imtPreview->setFontItalic(preview.FontItalic);
    // Colours are signed in the caller's fields and unsigned in the control. The bits survive both
    // casts: -1 goes in as 4294967295 and comes back as -1.
    form->imtPreview->setForeColor(quint32(preview.ForeColor));
    form->imtPreview->setBackColor(quint32(preview.BackColor));
    frmMxTextField::setLabelColor(form->lblForeColor, dialog.lblForeColor);
    frmMxTextField::setLabelColor(form->lblBackColor, dialog.lblBackColor);
    // Alignment goes in before the option is checked. Option 1 then fires its handler, which sets
    // the preview to 1; option 0 is already checked by the constructor and fires nothing, so the
    // value set here stands. The scroll bars below follow the same order.
    form->imtPreview->setAlignment(preview.Alignment);
    if (QRadioButton* align = form->optAlign(dialog.optAlign))
        align->setChecked(true);
    // Only 1 counts as checked. A value such as 2 shows an empty box and is written back as 0 on
    // confirmation.
    form->chkTransparent->setChecked(dialog.chkTransparent == 1);
    form->chkTransparent->setEnabled(dialog.chkTransparentEnabled);
    form->imtPreview->setScrollBars(preview.ScrollBars);
    if (QRadioButton* scroll = form->optScrollBar(dialog.optScrollBar))
        scroll->setChecked(true);
    for (int i = 0; i < 2; ++i)
        form->optScrollBar(i)->setEnabled(dialog.optScrollBarEnabled);
    // The sample text goes one way: it is shown in the preview but not copied back.
    form->imtPreview->setText(preview.Text);
    platform::RunModal(form);
    // The form may have been destroyed during the modal run; the QPointer is then null and there
    // is nothing to read.
    if (!form)
        return false;
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed) {
        preview.FontName = form->imtPreview->FontName();
        preview.FontSize = form->imtPreview->FontSize();
        preview.FontBold = form->imtPreview->FontBold();
        preview.FontItalic = form->imtPreview->FontItalic();
        preview.ForeColor = qint32(form->imtPreview->ForeColor());
        preview.BackColor = qint32(form->imtPreview->BackColor());
        preview.Alignment = form->imtPreview->Alignment();
        preview.ScrollBars = form->imtPreview->ScrollBars();
        dialog.lblForeColor = frmMxTextField::LabelColor(form->lblForeColor);
        dialog.lblBackColor = frmMxTextField::LabelColor(form->lblBackColor);
        // Reading the second button of the pair is enough, since anything but a checked option 1
        // is stored as 0.
        dialog.optAlign = form->optAlign(1)->isChecked() ? 1 : 0;
        dialog.optScrollBar = form->optScrollBar(1)->isChecked() ? 1 : 0;
        dialog.chkTransparent = form->chkTransparent->isChecked() ? 1 : 0;
    }
    // Unload comes after the copying above, which still reads the form's controls.
    form->Unload();
    return confirmed;
}

} // namespace editor
