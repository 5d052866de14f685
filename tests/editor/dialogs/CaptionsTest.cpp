/*
 * Checks that captions fit in the dialogs, by building the forms and handing them to the shared
 * caption checker. The first test passes a table of names and factories to CheckForms. The second
 * works on frmObject, whose panels depend on the kind of object and the entry clicked, so it
 * drives the form itself and calls CheckPages after a click. Both run in a fixture that installs
 * the dialogs beforehand.
 */
#include "tests/editor/dialogs/DialogsTestSupport.h"

#include "editor/dialogs/frmButtonLibrary.h"
#include "editor/dialogs/frmButtonOrder.h"
#include "editor/dialogs/frmFxBorder.h"
#include "editor/dialogs/frmFxEffect.h"
#include "editor/dialogs/frmFxEffectMore.h"
#include "editor/dialogs/frmGradient.h"
#include "editor/dialogs/frmMxButton.h"
#include "editor/dialogs/frmMxEffect.h"
#include "editor/dialogs/frmMxTextField.h"
#include "editor/dialogs/frmObject.h"
#include "editor/dialogs/frmSize.h"
#include "editor/dialogs/frmVideoProp.h"
#include "editor/dialogs/frmWinOrder.h"
#include "editor/dialogs/frmZoom.h"

#include "tests/support/CaptionCheck.h"

#include <QCheckBox>

namespace {

using testsupport::CheckPages;

using CaptionsTest = dialogstest::DialogsTest;

TEST_F(CaptionsTest, EveryDialogAndTabShowsItsCaptionsWhole)
{
    // A row pairs the name used for a form with a factory, so a form is built when the checker
    // calls its factory and not while the table is made. A new dialog without constructor
    // arguments is covered by adding a row.
    testsupport::CheckForms({
        {QStringLiteral("frmSize"), [] { return new editor::frmSize; }},
        {QStringLiteral("frmGradient"), [] { return new editor::frmGradient; }},
        {QStringLiteral("frmFxBorder"), [] { return new editor::frmFxBorder; }},
        {QStringLiteral("frmFxEffect"), [] { return new editor::frmFxEffect; }},
        {QStringLiteral("frmFxEffectMore"), [] { return new editor::frmFxEffectMore; }},
        {QStringLiteral("frmMxEffect"), [] { return new editor::frmMxEffect; }},
        {QStringLiteral("frmZoom"), [] { return new editor::frmZoom; }},
        {QStringLiteral("frmVideoProp"), [] { return new editor::frmVideoProp; }},
        {QStringLiteral("frmWinOrder"), [] { return new editor::frmWinOrder; }},
        {QStringLiteral("frmButtonOrder"), [] { return new editor::frmButtonOrder; }},
        {QStringLiteral("frmMxButton"), [] { return new editor::frmMxButton; }},
        {QStringLiteral("frmMxTextField"), [] { return new editor::frmMxTextField; }},
        {QStringLiteral("frmButtonLibrary"), [] { return new editor::frmButtonLibrary; }},
    });
}

TEST_F(CaptionsTest, EverySettingsPanelShowsItsCaptionsWhole)
{
    // The two kinds of object offer different entries: the first round, for a check button, visits
    // three keys and the second, for a text field, visits six.
    for (const bool checkButton : {true, false}) {
        editor::frmObject form;
        // The kind is set before the link list is created and before the entries that belong to
        // that kind are clicked.
        form.setObjCheckButton(checkButton);
        form.CreateLinkList();
        const QStringList keys = checkButton
            ? QStringList{QStringLiteral("n"), QStringLiteral("ActChkQuestion"), QStringLiteral("ActChkUtentData")}
            : QStringList{QStringLiteral("ActTxfQuestion"), QStringLiteral("ActTxfUtentData"),
                          QStringLiteral("ActTxfScore"), QStringLiteral("ActTxfDescription"),
                          QStringLiteral("ActTxfInternet"), QStringLiteral("ActTxfSpeak")};
        for (const QString& key : keys) {
            SCOPED_TRACE(key.toStdString());
            form.ClickEntry(key);
            // The question panel is checked with its verify box ticked, so the captions are
            // measured in that state.
            if (key == QLatin1String("ActChkQuestion"))
                form.chkChkVerify->setChecked(true);
            // The key becomes part of the name, for example "frmObject-ActTxfScore", which tells
            // the panels of one form apart.
            CheckPages(form, QStringLiteral("frmObject-") + key);
        }
        form.Unload();
    }
}

} // namespace
