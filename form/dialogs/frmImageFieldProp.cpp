/*
 * Builds the image field properties dialog and moves a field's title, transparency and colours in
 * and out of it. The constructor creates the controls and connects them to the modified mark;
 * ShowImageFieldProp fills them, runs the dialog modally and writes to the field only after a
 * confirmed change. In between, the controls are the only place where the edited values live, so
 * they must be read before the dialog is unloaded.
 */
#include "form/dialogs/frmImageFieldProp.h"

#include "form/dialogs/FormObjectDialogs.h"

#include "controls/MxPanel.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjImageField.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/TwipsLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace form {

frmImageFieldProp::frmImageFieldProp(QWidget* parent)
    : PropertyDialog(parent)
{
    setObjectName(QStringLiteral("frmImageFieldProp"));
    setWindowTitle(QStringLiteral("Proprietà - Campo immagine"));
    SetSizeTwips(5520, 3300);

    pnlPanel = Add<mx3d::MxPanel>(QStringLiteral("pnlPanel"), QString(), 60, 60, 5400, 2640);
    pnlPanel->setStyle(mx3d::PnlPanel);
    pnlPanel->setCaption(QString());
    // Make creates the title and list controls inside the panel. The three members set below are
    // only shorter names for the same widgets, so m_description and the members must go on
    // pointing to the same objects.
    m_description = FieldDescription::Make(pnlPanel);
    fmeDescription = m_description.frame;
    txtFieldName = m_description.txtFieldName;
    cboLinkedList = m_description.cboLinkedList;
    // Disabled, so the user cannot pick another list. Code can still change the selection, which
    // is why the handler below and m_avoidEvent matter.
    cboLinkedList->setEnabled(false);
    SelectTextOnFocus(txtFieldName);

    auto* fraTransparency =
        platform::MakeControl<QGroupBox>(pnlPanel, QString(), QStringLiteral("Trasparenza"), 120, 1020, 2520, 780);
    chkTransparent = platform::MakeControl<QCheckBox>(fraTransparency, QStringLiteral("chkTransparent"),
                                                      QStringLiteral(" Effetto abilitato"), 150, 360, 2220, 255);
    auto* fraTransparentColor = platform::MakeControl<QGroupBox>(pnlPanel, QString(),
                                                                 QStringLiteral("Colore trasparente"), 2760, 1020,
                                                                 2520, 780);
    platform::MakeControl<QLabel>(fraTransparentColor, QString(), QStringLiteral("Colore:"), 150, 390, 900, 255);
    lblTransparentColor = AddColorLabel(QStringLiteral("lblTransparentColor"), 1080, 345, 1200, 315,
                                        fraTransparentColor, [this] { MarkModified(); });
    auto* fraBackColor =
        platform::MakeControl<QGroupBox>(pnlPanel, QString(), QStringLiteral("Colore di fondo"), 120, 1860, 2520, 720);
    platform::MakeControl<QLabel>(fraBackColor, QString(), QStringLiteral("Colore:"), 150, 360, 900, 255);
    lblBackColor = AddColorLabel(QStringLiteral("lblBackColor"), 1080, 315, 1200, 315, fraBackColor,
                                 [this] { MarkModified(); });

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 2940, 2790, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 4260, 2790, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);

    connect(txtFieldName, &QLineEdit::textChanged, this, [this] { MarkModified(); });
    connect(chkTransparent, &QCheckBox::toggled, this, [this] { MarkModified(); });
    // Warns that linking to another list loses the data of the earlier links. An index below 0
    // means that no entry is selected, as when the list is emptied, and gives no warning.
    connect(cboLinkedList, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_avoidEvent || index < 0)
            return;
        platform::MsgBox(QStringLiteral("E' stato impostato il collegamento del campo immagine con un'altra lista. "
                                        "Tutti i dati dei precedenti riferimenti a questo campo verranno persi."),
                         platform::MsgIcon::Exclamation);
    });
    ClearModified();
    common::Utility::CenterForm(this);
}

void frmImageFieldProp::OnActivate()
{
    PropertyDialog::OnActivate();
    platform::SetScreenPointer(platform::MousePointer::Default);
}

// ---- the opener -------------------------------------------------------------------

bool FormObjectDialogs::ShowImageFieldProp(dbforms::classMxObjImageField& field, int formKind)
{
    // A QPointer turns null when the dialog is destroyed, which the check after the modal run
    // relies on.
    QPointer<frmImageFieldProp> form = new frmImageFieldProp;
    // Only kind 1 fills the list box. Filling it changes the selection, so the warning is held
    // back for just that call and must be switched on again afterwards.
    if (formKind == 1) {
        form->setAvoidEvent(true);
        form->Description().ShowLists(field);
        form->setAvoidEvent(false);
    }
    form->txtFieldName->setText(field.FieldName());
    form->chkTransparent->setChecked(field.Transparent());
    frmImageFieldProp::setLabelColor(form->lblTransparentColor, field.TransparentColor());
    frmImageFieldProp::setLabelColor(form->lblBackColor, field.BackColor());

    // Events are processed once more after the modal run, and the dialog may be destroyed during
    // either step. The pointer is therefore tested before any control is read; without a dialog
    // the field stays untouched and the result is false.
    platform::RunModal(form);
    platform::DoEvents();
    if (!form)
        return false;
    // Both conditions are needed: OK without a recorded change counts as not confirmed, so the
    // caller gets false and the field is not written.
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed) {
        form->Description().TakeList(field);
        field.setFieldName(form->txtFieldName->text());
        field.setTransparent(form->chkTransparent->isChecked());
        field.setTransparentColor(frmImageFieldProp::LabelColor(form->lblTransparentColor));
        field.setBackColor(frmImageFieldProp::LabelColor(form->lblBackColor));
    }
    // Done on both the confirmed and the cancelled path, and only after the last read of the
    // controls.
    form->Unload();
    return confirmed;
}

} // namespace form
