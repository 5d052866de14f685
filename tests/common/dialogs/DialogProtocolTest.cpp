// The dialog protocol: how a form is closed, marked and loaded again.
#include "tests/common/dialogs/DialogTestSupport.h"

#include "common/DialogForm.h"
#include "common/UtilityDialogs.h"
#include "common/frmCountry.h"
#include "common/frmFindText.h"

#include "controls/MxPanel.h"

#include "platform/ui/Events.h"
#include "platform/ui/FormInstance.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace platform;
using namespace common;

namespace {

// Builds the message expected from a routine that was handed an object of the wrong kind.
QString Oggetto(const char* routine)
{
    return InternalError(QLatin1String(routine) + QStringLiteral(": oggetto non valido"));
}

} // namespace


class DialogProtocol : public DialogTest
{
};

// Mode 1 marks the form "Ok" and mode 2 "Cancel". Either way the form is hidden and not destroyed,
// so the caller can still read its Tag and controls after the modal run and has to unload it
// itself.
TEST_F(DialogProtocol, OkAndCancelMarkTagAndHideTheForm)
{
    for (const auto& [mode, tag] : {std::pair{1, "Ok"}, std::pair{2, "Cancel"}}) {
        QPointer<frmFindText> form = new frmFindText;
        ModalHook hook([&](QDialog&) { Utility::DialogClose(form, mode); });
        RunModal(form);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->Tag(), QLatin1String(tag));
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(Utility::DialogOk(form), mode == 1);
        EXPECT_EQ(hook.LeftOpen(), 0);
        form->Unload();
    }
}

// Mode 0 stands for the modes other than 1 and 2: the form is unloaded and leaves no mark to read.
TEST_F(DialogProtocol, OtherModesUnloadTheForm)
{
    QPointer<frmFindText> form = new frmFindText;
    form->show();
    Utility::DialogClose(form, 0);
    DoEvents();
    // Qt holds deferred deletes back until control returns to the event loop. Asking for this
    // event type by name runs them now, so that the QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    // The pointer is null by now, and a null form counts as not confirmed.
    EXPECT_FALSE(Utility::DialogOk(form));
}

TEST_F(DialogProtocol, CloseBoxUnloadsWithoutMarkAndDeletesAfterTheModalRun)
{
    // QPointer turns null by itself when the form is destroyed; a plain pointer would dangle in
    // the checks after the run.
    QPointer<frmFindText> form = new frmFindText;
    bool aliveInsideRun = false;
    ModalHook hook([&](QDialog& dialog) {
        dialog.close();
        // Read right after close() while the modal run is still on the stack, where deleting the
        // form would pull it away from under its own loop.
        aliveInsideRun = !form.isNull();
    });
    RunModal(form);
    EXPECT_TRUE(aliveInsideRun); // never deleted inside its own modal run
    EXPECT_TRUE(form.isNull());
    EXPECT_FALSE(Utility::DialogOk(form));
}

// Escape takes the way of the Cancel button and not of the close box: the form is marked and stays
// loaded until Unload.
TEST_F(DialogProtocol, EscapeRunsTheCancelButton)
{
    QPointer<frmFindText> form = new frmFindText;
    ModalHook hook([&](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    RunModal(form);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Tag(), QStringLiteral("Cancel"));
    EXPECT_FALSE(form->IsUnloaded());
    form->Unload();
}

// FormInstance hands out a form again after Unload, and that form must carry nothing over from the
// earlier run: no mark, no Modified state and no ticked box.
TEST_F(DialogProtocol, ReloadedFormStartsClean)
{
    FormInstance<frmFindText> find;
    {
        ModalHook hook([&](QDialog& dialog) {
            Control<QCheckBox>(dialog, QStringLiteral("CheckCaseSen"))->click();
            Click(dialog, QStringLiteral("Search"));
        });
        RunModal(find.Get());
    }
    // The choices can be read here because Search hides the form and does not unload it.
    EXPECT_EQ(find->Tag(), QStringLiteral("Ok"));
    EXPECT_TRUE(find->Modified());
    EXPECT_TRUE(find->CaseSensitive());
    find.Unload();
    // Using the instance after Unload loads a form again, which is why a second Unload closes the
    // test.
    EXPECT_EQ(find->Tag(), QString());
    EXPECT_FALSE(find->Modified());
    EXPECT_FALSE(find->CaseSensitive());
    find.Unload();
}

TEST_F(DialogProtocol, FindDialogShowsItsCaptionsAndDefaults)
{
    frmFindText* form = new frmFindText;
    // The search text is not typed: the item added here must come back from FindWhat() when the
    // user just presses Search.
    form->TextWhat->addItem(QStringLiteral("ultima"));
    ModalHook hook([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Trova"));
        const std::pair<const char*, const char*> captions[] = {
            {"LabelWhat", "Trova:"}, {"FrameDir", "Direzione"}, {"OptionFwd", "Avanti"}, {"OptionBck", "Indietro"},
            {"FrameStart", "Incomincia da"}, {"OptionCur", "Posizione corrente"}, {"OptionTopBot", "Inizio testo"},
            {"CheckCaseSen", "Maiuscole/Minuscole"}, {"Search", "&Cerca"}, {"Cancel", "&Annulla"}};
        for (const auto& [name, caption] : captions)
            EXPECT_EQ(Caption(Control<QWidget>(dialog, QLatin1String(name))), QString::fromUtf8(caption)) << name;
        Control<QRadioButton>(dialog, QStringLiteral("OptionBck"))->click();
        Control<QPushButton>(dialog, QStringLiteral("Search"))->click();
    });
    RunModal(form);
    EXPECT_TRUE(Utility::DialogOk(form));
    EXPECT_EQ(form->FindWhat(), QStringLiteral("ultima"));
    // The direction follows the click on OptionBck, while the starting point was left alone and
    // shows its default.
    EXPECT_FALSE(form->Forward());
    EXPECT_TRUE(form->FromCurrentPosition());
    form->Unload();
}

// The two dialog routines want a form and get a plain QObject; SelectControlText gets a push
// button, which is a widget but not one it accepts. Each call adds one message, and the list is
// compared in the order of the calls.
TEST_F(DialogProtocol, ObjectsOfTheWrongKindAreReported)
{
    ExpectBoxes(3);
    QObject plain;
    EXPECT_FALSE(Utility::DialogOk(&plain));
    Utility::DialogClose(&plain, 1);
    QPushButton button;
    Utility::SelectControlText(&button);
    EXPECT_EQ(m_prompts.Messages(),
              QStringList({Oggetto("Utility.DialogOk"), Oggetto("Utility.DialogClose"),
                           Oggetto("Utility.SelectControlText")}));
}

// The find and language dialogs stand on the raised double frame of a
// dialog panel, and no caption on it is cut.
TEST_F(DialogProtocol, FindAndLanguageDialogsStandOnADialogPanelWithWholeCaptions)
{
    frmFindText find;
    frmCountry language;
    // The casts give both forms a common pointer type, without which the braced list could not be
    // deduced.
    for (QWidget* form : {static_cast<QWidget*>(&find), static_cast<QWidget*>(&language)}) {
        form->show();
        auto* panel = form->findChild<mx3d::MxPanel*>(QStringLiteral("pnlPanel"));
        ASSERT_NE(panel, nullptr) << form->windowTitle().toStdString();
        EXPECT_EQ(panel->Style(), mx3d::PnlPanel);
        EXPECT_EQ(panel->Caption(), QString());
        // Buttons count as captioned, and labels when they hold text, so picture labels are passed
        // over. Widgets without an object name are skipped as well.
        for (QWidget* control : panel->findChildren<QWidget*>()) {
            const bool captioned = qobject_cast<QAbstractButton*>(control)
                                   || (qobject_cast<QLabel*>(control) && !qobject_cast<QLabel*>(control)->text().isEmpty());
            if (!captioned || control->objectName().isEmpty())
                continue;
            // The size hint is the width the control asks for to show its caption whole.
            EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
            // Inside the frame that holds it.
            const QWidget* holder = control->parentWidget();
            // QRect::right() is left + width - 1, hence the - 1 on the holder: a control at 10
            // with width 90 ends at 99 and just fits a holder 100 wide.
            EXPECT_LE(control->geometry().right(), holder->width() - 1) << control->objectName().toStdString();
        }
    }
    EXPECT_GE(find.OptionCur->width(), find.OptionCur->sizeHint().width());
}
