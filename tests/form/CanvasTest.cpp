// The design canvas: moves and sizes with their limits, keys, undo, paste,
// and the canvas's place in the window.
#include "FormTestSupport.h"

#include "dbforms/FormObject.h"
#include "dbforms/classFrxDocument.h"
#include "editor/shell/classControlMove.h"
#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"
#include "platform/core/IniFile.h"
#include "platform/shell/RecordingOpener.h"
#include "platform/ui/HelpWindow.h"

#include "controls/MxPanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QUrl>

using namespace formtest;

namespace {

// Object geometry is in twips while the mouse helpers take pixels, at 15 twips to the pixel, so a
// drag of 40 pixels should move an object by 600.
constexpr int kTpp = 15;

class Design : public FormTest
{
protected:
    dbforms::FormObject::Rect Place(int position) const { return dbforms::FormObject::Geometry(*Object(position)); }
    // The object's centre in pixels of the canvas.
    QPoint Centre(int position) const
    {
        // Worked out again at each call, so a second drag starts where the first one left the
        // object. An object at Left 300 and 1200 wide gives (300 + 600) / 15 = pixel 60.
        const auto p = Place(position);
        return QPoint((p.Left + p.Width / 2) / kTpp, (p.top + p.Height / 2) / kTpp);
    }
    // Drags an object by a distance in pixels, in two steps as a hand would, with every point
    // counted from the centre found before the press. The shift mask goes with the press only.
    void MoveBy(int position, int dx, int dy, int shift = 0)
    {
        const QPoint c = Centre(position);
        Press(c.x(), c.y(), 1, shift);
        Drag(c.x() + dx / 2, c.y() + dy / 2);
        Drag(c.x() + dx, c.y() + dy);
        Release(c.x() + dx, c.y() + dy);
    }
};

} // namespace

// Object 1 is the background, so the inserted text is object 2. Saving it first leaves a clean
// document, and the changes checked later can then come only from the drag, the key and the undo.
TEST_F(Design, MouseMoveIsUndoneAndCtrlClickOnlySelects)
{
    Start();
    NewForm("c/Tabella.frt", 0, 640, 480);
    Main().mnuInsertText->trigger();
    Main().mnuFileSave->trigger();
    const auto before = Place(2);

    // A press with mask 2, the Ctrl key, and no distance: the object is selected but must neither
    // move nor give Undo anything to take back.
    MoveBy(2, 0, 0, 2);
    EXPECT_EQ(form::Program().SelectedObject, 2);
    EXPECT_EQ(Place(2).Left, before.Left);
    EXPECT_FALSE(Main().mnuEditUndo->isEnabled());

    MoveBy(2, 40, 20);
    EXPECT_EQ(Place(2).Left, before.Left + 40 * kTpp);
    EXPECT_EQ(Place(2).top, before.top + 20 * kTpp);
    EXPECT_TRUE(Main().mnuEditUndo->isEnabled());
    EXPECT_TRUE(Document()->Modified());

    // Keys move without a new undo copy: Undo goes back before the mouse move.
    form::Global::SelectFormObject(2);
    // Key 39 is the right arrow. With Ctrl it moves the object one pixel, so Left ends 600 + 15 =
    // 615 twips from where it began.
    Canvas().Form_KeyDown(39, 2);
    Canvas().Form_KeyUp(39, 2);
    EXPECT_EQ(Place(2).Left, before.Left + 40 * kTpp + kTpp);
    // Cleared by hand, so that the last check shows that Undo itself marks the document as
    // changed.
    Document()->setModified(false);
    Main().mnuEditUndo->trigger();
    EXPECT_EQ(Place(2).Left, before.Left);
    EXPECT_EQ(Place(2).top, before.top);
    EXPECT_FALSE(Main().mnuEditUndo->isEnabled());
    // The form differs from its file again.
    EXPECT_TRUE(Document()->Modified());
}

TEST_F(Design, LineHeldTo450TwipsAndDropDownKeepsItsHeight)
{
    Start();
    NewForm("c/Tabella.frt", 0, 640, 480);
    Main().mnuInsertLine->trigger();
    const auto line = Place(2);
    form::Global::SelectFormObject(2);
    // The bottom-right grip pulled far down.
    form::Program().ControlMove().setSizeMode(4);
    // The press must land on the corner that the chosen size mode pulls. The division rounds down,
    // so the pixel is at the corner or just inside it.
    const int x = (line.Left + line.Width) / kTpp;
    const int y = (line.top + line.Height) / kTpp;
    Press(x, y);
    Drag(x, y + 60);
    // 120 pixels would add 1800 twips, far past the limit of 450. The second check below makes
    // sure that the height grew at all, since a drag that did nothing would also stay under the
    // limit.
    Drag(x, y + 120);
    Release(x, y + 120);
    EXPECT_LE(Place(2).Height, 450);
    EXPECT_GT(Place(2).Height, line.Height);

    // A drop-down list sized from its corner keeps its height.
    Prompts().AnswerMessage(platform::MsgResult::No);
    // The No prepared above is for the question about the first form's unsaved line. Type 1 goes
    // with the list form's extension, as 0 does with a table form's.
    NewForm("c/Lista.frl", 1, 640, 480);
    Main().mnuInsertDropDownList->trigger();
    const auto list = Place(2);
    form::Global::SelectFormObject(2);
    form::Program().ControlMove().setSizeMode(4);
    const int lx = (list.Left + list.Width) / kTpp;
    const int ly = (list.top + list.Height) / kTpp;
    Press(lx, ly);
    // Both directions are pulled, 30 pixels across and 40 down, but only the width may follow.
    Drag(lx + 30, ly + 40);
    Release(lx + 30, ly + 40);
    EXPECT_EQ(Place(2).Height, list.Height);
    EXPECT_GT(Place(2).Width, list.Width);
}

TEST_F(Design, PasteTwiceAddsTwoTextsAtSuccessiveOffsets)
{
    Start();
    NewForm("c/Tabella.frt", 0, 640, 480);
    EXPECT_FALSE(Main().mnuEditPaste->isEnabled());
    Main().mnuInsertText->trigger();
    form::Global::SelectFormObject(2);
    Main().mnuEditCopy->trigger();
    EXPECT_TRUE(Main().mnuEditPaste->isEnabled());
    Main().mnuEditPaste->trigger();
    Main().mnuEditPaste->trigger();
    // The background, the copied text and two pastes.
    ASSERT_EQ(Document()->Doc().size(), 4u);
    // Each paste takes a place of its own.
    EXPECT_TRUE(Place(3).Left != Place(4).Left || Place(3).top != Place(4).top);
    // The index runs one behind the position because the background holds position 1: the paste at
    // 3 has index 2, the one at 4 has index 3.
    EXPECT_EQ(dbforms::FormObject::Index(*Object(3)), 2);
    EXPECT_EQ(dbforms::FormObject::Index(*Object(4)), 3);

    // The clipboard lives across New.
    Prompts().AnswerMessage(platform::MsgResult::No);
    NewForm("c/Altra.frt", 0, 640, 480);
    Main().mnuEditPaste->trigger();
    EXPECT_EQ(Document()->Doc().size(), 2u);
}

TEST_F(Design, ShiftAreaOnlyForATallForm)
{
    Start();
    // The window size is fixed, so that only the form's height decides: 240 pixels fit in it and
    // 1024 do not.
    Main().resize(800, 600);
    NewForm("c/Piccola.frt", 0, 320, 240);
    EXPECT_FALSE(Main().tlbShiftArea->isEnabled());
    EXPECT_GT(Main().BuilderWindow()->y(), 0);

    // No answer is prepared here, since the first form was never changed and New has nothing to
    // ask.
    NewForm("c/Alta.frt", 0, 640, 1024);
    EXPECT_TRUE(Main().tlbShiftArea->isEnabled());
    EXPECT_EQ(Main().BuilderWindow()->y(), 0);
    // The command is a toggle: the first call slides the tall form up past the top edge to bring
    // its lower part into view, the second puts it back at 0.
    Main().tlbShiftArea->trigger();
    EXPECT_LT(Main().BuilderWindow()->y(), 0);
    Main().tlbShiftArea->trigger();
    EXPECT_EQ(Main().BuilderWindow()->y(), 0);
}

TEST_F(Design, SelectingTheBackgroundShowsOneAndDisablesCutAndBorder)
{
    Start();
    NewForm("c/Tabella.frt");
    form::Global::SelectFormObject(1);
    EXPECT_EQ(Main().pnlStatusOrder->Caption(), QStringLiteral("1"));
    EXPECT_EQ(Main().pnlStatusObject->Caption(), QStringLiteral("Sfondo"));
    EXPECT_FALSE(Main().mnuEditCut->isEnabled());
    EXPECT_FALSE(Main().mnuObjectsBorder->isEnabled());
    EXPECT_TRUE(Main().mnuEditCopy->isEnabled());
    Main().mnuInsertTextField->trigger();
    form::Global::SelectFormObject(2);
    EXPECT_EQ(Main().pnlStatusObject->Caption(), QStringLiteral("Campo Testo1"));
    // The caption ends in a space, which belongs to the expected text.
    EXPECT_EQ(Main().pnlStatusMsg->Caption(), QStringLiteral("Campo 1 "));
    // A text field cannot be copied, though the background above can.
    EXPECT_FALSE(Main().mnuEditCopy->isEnabled());
}

TEST_F(Design, PasteKeepsTheInsertRules)
{
    Start();
    NewForm("c/Tabella.frt", 0, 640, 480);
    Main().mnuInsertButton[3]->trigger();
    form::Global::SelectFormObject(2);
    Main().mnuEditCopy->trigger();
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    Main().mnuEditPaste->trigger();
    // The refusal must come from the paste itself, and the count stays at two: the background and
    // the first button.
    EXPECT_EQ(Prompts().Messages().last(), QStringLiteral("Questo tipo di pulsante è già stato inserito"));
    EXPECT_EQ(Document()->Doc().size(), 2u);
    // Into a form without that button it goes.
    Prompts().AnswerMessage(platform::MsgResult::No);
    NewForm("c/Altra.frt", 0, 640, 480);
    Main().mnuEditPaste->trigger();
    ASSERT_EQ(Document()->Doc().size(), 2u);
    EXPECT_EQ(dbforms::FormObject::ObjType(*Object(2)), 15);
}

TEST_F(Design, DoubleClickOpensTheTextDialogAndCancelChangesNothing)
{
    platform::shell::RecordingOpener desktop;
    // Help pages are looked up under this folder, so it points at the test's own files, where the
    // stub page is written next.
    platform::WriteProfileString(QStringLiteral("Brevano"), QStringLiteral("InstallPath"), Suite(QString()),
                                 QStringLiteral("Brevano.ini"));
    Write(QStringLiteral("Help/Form/300.html"), "<html></html>");
    Start();
    NewForm("c/Tabella.frt", 0, 640, 480);
    Main().mnuInsertText->trigger();
    Main().mnuFileSave->trigger();
    form::Global::SelectFormObject(2);
    QString dialogName;
    QString shown;
    // The second function opens the dialog and the first runs while it is up. What is checked
    // later is copied into locals before the dialog goes away.
    WithDialog(
        [&](QDialog& dialog) {
            dialogName = dialog.objectName();
            // F1 shows the program's own page on the text dialog, which the built program has.
            QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            // A real key press goes to the widget with the focus, so the event does too, or to the
            // dialog when nothing has it.
            QCoreApplication::sendEvent(dialog.focusWidget() ? dialog.focusWidget() : &dialog, &help);
            if (platform::HelpWindowBrowser())
                shown = platform::HelpWindowBrowser()->source().toLocalFile();
            dialog.reject();
        },
        [&] { Canvas().Form_DblClick(); });
    EXPECT_EQ(dialogName, QStringLiteral("frmTextProp"));
    // The page must open in the program's own help window, with nothing handed to the desktop.
    EXPECT_TRUE(desktop.Calls().empty());
    EXPECT_EQ(QFileInfo(shown), QFileInfo(Host(QStringLiteral("Help/Form/300.html"))));
    EXPECT_TRUE(QFile::exists(QStringLiteral(BREVANO_BUILD_DIR "/Help/Form/300.html")));
    EXPECT_FALSE(Document()->Modified());
    EXPECT_FALSE(Main().mnuEditUndo->isEnabled());
}
