/*
 * Drives the input box for a single value, through Utility::InputValue for its behaviour and
 * through frmInputValue itself for its picture and sizes. A ModalHook is set up before the call,
 * because InputValue returns after the dialog has closed; meanwhile the hook checks the controls,
 * types and presses a button. The value is passed by reference and is replaced when the user
 * confirms, so the tests compare it after the call.
 */
#include "tests/common/dialogs/DialogTestSupport.h"

#include "common/UtilityDialogs.h"
#include "common/frmInputValue.h"

#include "platform/ui/Form.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

using namespace platform;
using namespace common;

class InputValue : public DialogTest
{
};

TEST_F(InputValue, OkGivesTheTypedValue)
{
    QString value = QStringLiteral("vecchio");
    ModalHook hook([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Richiesta dati"));
        EXPECT_EQ(Control<QLabel>(dialog, QStringLiteral("lblPrompt"))->text(), QStringLiteral("Nome del nodo:"));
        auto* box = Control<QLineEdit>(dialog, QStringLiteral("txtValue"));
        EXPECT_EQ(box->text(), QStringLiteral("vecchio"));
        EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
        // Picture 0 shows the first image and hides the second. isVisibleTo asks about the
        // control's own state relative to the dialog, whether or not the dialog is on screen.
        EXPECT_TRUE(Control<QLabel>(dialog, QStringLiteral("imgImage(0)"))->isVisibleTo(&dialog));
        EXPECT_FALSE(Control<QLabel>(dialog, QStringLiteral("imgImage(1)"))->isVisibleTo(&dialog));
        box->setText(QStringLiteral("nuovo"));
        QTest::keyClick(box, Qt::Key_Return); // Enter runs the default button
    });
    EXPECT_TRUE(Utility::InputValue(QStringLiteral("Nome del nodo:"), value, false, 0));
    EXPECT_EQ(value, QStringLiteral("nuovo"));
    EXPECT_EQ(hook.LeftOpen(), 0);
}

// Both ways out drop the typed "scritto": the result is false and the caller keeps "vecchio".
TEST_F(InputValue, CancelAndCloseBoxKeepTheValue)
{
    for (const bool closeBox : {false, true}) {
        QString value = QStringLiteral("vecchio");
        ModalHook hook([&](QDialog& dialog) {
            Control<QLineEdit>(dialog, QStringLiteral("txtValue"))->setText(QStringLiteral("scritto"));
            if (closeBox)
                dialog.close();
            else
                Click(dialog, QStringLiteral("cmdAnnulla"));
        });
        EXPECT_FALSE(Utility::InputValue(QStringLiteral("Valore:"), value, false, 0));
        EXPECT_EQ(value, QStringLiteral("vecchio"));
    }
}

// Picture number 1 does two things at once: it shows the second image and masks the box. The value
// still comes back in plain text.
TEST_F(InputValue, PasswordPictureMasksTheTyping)
{
    QString value;
    ModalHook hook([&](QDialog& dialog) {
        EXPECT_EQ(Control<QLineEdit>(dialog, QStringLiteral("txtValue"))->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(Control<QLabel>(dialog, QStringLiteral("imgImage(1)"))->isVisibleTo(&dialog));
        Control<QLineEdit>(dialog, QStringLiteral("txtValue"))->setText(QStringLiteral("segreta"));
        Click(dialog, QStringLiteral("cmdOk"));
    });
    EXPECT_TRUE(Utility::InputValue(QStringLiteral("Parola d'ordine:"), value, false, 1));
    EXPECT_EQ(value, QStringLiteral("segreta"));
}

// Password questions show a key of the suite's own, not a "yes" icon.
TEST_F(InputValue, PasswordPictureIsAKeyOfItsOwn)
{
    frmInputValue form;
    const QImage key = Control<QLabel>(form, QStringLiteral("imgImage(1)"))->pixmap().toImage();
    ASSERT_FALSE(key.isNull());
    const QImage yes = QApplication::style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(32, 32).toImage();
    // Both images are brought to one pixel format first; otherwise a mere difference of format
    // could make them unequal and the check would prove nothing.
    EXPECT_NE(key.convertToFormat(QImage::Format_ARGB32), yes.convertToFormat(QImage::Format_ARGB32));
    const QImage question = Control<QLabel>(form, QStringLiteral("imgImage(0)"))->pixmap().toImage();
    EXPECT_NE(key.convertToFormat(QImage::Format_ARGB32), question.convertToFormat(QImage::Format_ARGB32));
}

// Width() and Height() count in twips, the control geometries in pixels. At 15 twips to a pixel,
// 3525 is 235 pixels, so the cancel button, which ends at 148 + 76 = 224, lies inside the form.
TEST_F(InputValue, LayoutsFollowTheTwips)
{
    frmInputValue narrow;
    EXPECT_EQ(narrow.Width(), 3525);
    EXPECT_EQ(narrow.Height(), 1755);
    EXPECT_EQ(narrow.txtValue->geometry(), QRect(64, 55, 57, 19));
    EXPECT_EQ(narrow.cmdAnnulla->geometry(), QRect(148, 88, 76, 24));
    EXPECT_TRUE(narrow.cmdOk->isDefault());

    frmInputValue wide;
    // The wide layout is applied to a form that already exists, and it moves the buttons and
    // widens the prompt along with the form: 4785 twips are 319 pixels.
    wide.UseWideLayout();
    EXPECT_EQ(wide.Width(), 4785);
    EXPECT_EQ(wide.lblPrompt->width(), 234);
    EXPECT_EQ(wide.cmdOk->x(), 140);
    EXPECT_EQ(wide.cmdAnnulla->x(), 224);
}

TEST_F(InputValue, ProgramsWithoutDialogsAnswerFalse)
{
    // The package builder: no editing dialogs and no input dialog.
    App().variant().dialogsEnabled = false;
    App().variant().inputValueEnabled = false;
    // The hook fails the test if a dialog opens, and its call count confirms below that neither
    // prompt ran one.
    ModalHook hook([](QDialog&) { ADD_FAILURE() << "no dialog expected"; });
    QString value = QStringLiteral("x");
    EXPECT_FALSE(Utility::InputValue(QStringLiteral("Valore:"), value, false, 0));
    QString path = QStringLiteral("C:\\Documento.ovd");
    int width = 0, height = 0;
    EXPECT_FALSE(Utility::AskDocumentName(QString(), path, width, height));
    EXPECT_EQ(hook.Calls(), 0);
}
