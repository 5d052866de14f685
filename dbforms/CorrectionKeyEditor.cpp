/*
 * Opens the correction-key form modally and copies the user's changes back into the dialog record.
 * The record is touched only after OK with Modified set; otherwise it stays as it was and the
 * answer is false.
 */
#include "dbforms/CorrectionKeyEditor.h"

#include "dbforms/frmQstVerify.h"

#include "common/AppContext.h"
#include "common/UtilityDialogs.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScrollBar.h"

#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>

namespace dbforms {

bool CorrectionKeyEditor::ShowCorrectionKey(runtime::CorrectionKeyDialog& dialog)
{
    if (!common::App().variant().dialogsEnabled)
        return false;
    // QPointer turns null if the form is deleted while it is shown, hence the tests of form after
    // RunModal.
    QPointer<frmQstVerify> form = new frmQstVerify;
    if (dialog.Links && !dialog.Links->empty()) {
        form->setLinks(dialog.Links);
    } else {
        form->tabVerify->setCurrentIndex(0);
        form->txtMaxAnswerFalse->setText(dialog.txtMaxAnswerFalse);
        common::UpdateUpdown(form->txtMaxAnswerFalse, form->vsbMaxAnswerFalse);
        form->txtPntMin->setText(dialog.txtPntMin);
        // Any value other than 1 selects button 0.
        form->optOnlyThis(dialog.optOnlyThis == 1 ? 1 : 0)->setChecked(true);
    }
    platform::RunModal(form);
    bool changed = false;
    if (form && common::Utility::DialogOk(form)) {
        dialog.Modified = form->Modified();
        if (dialog.Modified) {
            dialog.Links = form->ReadLinks();
            changed = true;
        }
    }
    if (form)
        form->Unload();
    return changed;
}

} // namespace dbforms
