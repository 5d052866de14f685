// The editing surface, inserting, the object commands and undo.
#include "ShowTestSupport.h"

#include "controls/MxPanel.h"
#include "editor/shell/classControlMove.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classPlyDocument.h"
#include "show/Global.h"
#include "show/frmBuilder.h"
#include "show/frmMain.h"
#include "show/dialogs/frmShapeMenu.h"
#include "show/frmObjOrder.h"
#include "platform/fx/FxControl.h"
#include "runtime/MxSlide.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QMenu>

using namespace showtest;
using model::SlideObject;

namespace {

// Drives the running slide editor through its menu actions, mouse and key input and dialogs, then
// checks the slide's objects, the status cells and the undo command. Each test first starts the
// program and makes a slide, since the other helpers work on the slide that is open. Objects are
// numbered from 1 in drawing order, with the background as 1 and the topmost last. Mouse points
// are given in pixels, while object positions and sizes use units of which 15 make a pixel.
// Answers to message boxes are queued before the action that raises them.
class Editing : public ShowTest
{
protected:
    // A new 800 x 600 slide with three texts, inserted from the menu.
    void ThreeTexts()
    {
        // The order matters: the program has to run before a slide can be made, and the slide must
        // exist before the insert command. Afterwards the background is object 1, the texts are
        // objects 2 to 4, and the last text is selected.
        Start();
        NewSlide(QStringLiteral("prova/Diapo.ply"));
        for (int i = 0; i < 3; ++i)
            Main().mnuInsertText->trigger();
    }

    QString Cell(mx3d::MxPanel* cell) const { return cell->Caption(); }
    // Joins the two status cells with a blank, so position and size are checked in one string such
    // as "20,20 167x67".
    QString Place() const { return Cell(Main().pnlStatusPosition) + ' ' + Cell(Main().pnlStatusDimension); }
    QStringList Names() const
    {
        // Gives one entry per object in drawing order. A text gives its own words, while an object
        // of another class gives its kind number, so the background shows as "1", a shape as "3"
        // and a line as "4". One comparison thus checks count, order and kind together.
        QStringList names;
        for (const auto& object : Slide()->Doc())
            if (auto text = std::dynamic_pointer_cast<model::classMxObjText>(object))
                names << text->Text();
            else
                names << QString::number(object->ObjType());
        return names;
    }
};

} // namespace

TEST_F(Editing, NewSlideTextsCascadeAndCountByKind)
{
    ThreeTexts();
    EXPECT_EQ(show::Global::ActiveDocument(), 1);
    // 800 pixels times 15 is 12000, and 600 times 15 is 9000.
    EXPECT_EQ(Object(1)->Width(), 12000);
    EXPECT_EQ(Object(1)->Height(), 9000);
    EXPECT_EQ(Names(), (QStringList{"1", "Testo1", "Testo2", "Testo3"}));
    for (int i = 0; i < 3; ++i) {
        // Each insert lands 200 further right and down than the one before: 300, 500, 700.
        EXPECT_EQ(Object(i + 2)->Left(), 300 + 200 * i);
        EXPECT_EQ(Object(i + 2)->top(), 300 + 200 * i);
        EXPECT_EQ(Object(i + 2)->Width(), 2500);
        EXPECT_EQ(Object(i + 2)->Height(), 1000);
    }
    EXPECT_TRUE(Slide()->Modified());
    EXPECT_EQ(show::Program().SelectedObject, 4); // the text inserted last
    // Every menu of a slide shows; the presentation's do not.
    for (QMenu* menu : {Main().mnuEdit, Main().mnuInsert, Main().mnuOptions, Main().mnuObjects})
        EXPECT_TRUE(Shown(menu->menuAction()));
    EXPECT_FALSE(Shown(Main().mnuSHWPres->menuAction()));
    EXPECT_EQ(Main().mnuFilePlay->text(), QStringLiteral("&Prova diapositiva"));

    // Rotating and moving texts, shapes and the line number on in their kinds.
    Main().mnuInsertRotattext->trigger();
    // The cascade runs on across kinds: the rotated text takes 900, this shape 1100 and the line
    // after it 1300.
    Main().mnuInsertShapes[2]->trigger();
    Main().mnuInsertLine->trigger();
    // Skips the background and the three texts, leaving objects 5 to 7.
    EXPECT_EQ(Names().mid(4), (QStringList{"Testo Ruotato1", "3", "4"}));
    auto line = std::dynamic_pointer_cast<model::classMxObjShape>(Object(7));
    // It is the first line on the slide, yet its index is 2: lines are shape objects too and count
    // on from the shape inserted just before.
    EXPECT_EQ(line->Index(), 2);
    EXPECT_EQ(line->Shape(), 100);
    EXPECT_EQ(line->Width(), 4000);
    EXPECT_EQ(line->Height(), 150);
    EXPECT_EQ(line->BackStyle(), 1);
    // The cascade starts again after 1300.
    EXPECT_EQ(Object(7)->Left(), 1300);
    Main().mnuInsertMovingtext->trigger();
    // 1300 was the sixth and last step (300 + 5 * 200), so the seventh insert is back at the first
    // place.
    EXPECT_EQ(Object(8)->Left(), 300);
    EXPECT_EQ(Names().last(), QStringLiteral("Testo In Movimento1"));
}

TEST_F(Editing, SelectionPicksTheTopmostAndFillsTheCells)
{
    ThreeTexts();
    // As the fourth insert the line starts at 900, which is pixel 60, and is 150 high, so it
    // covers rows 60 to 70 and lies above the three texts.
    Main().mnuInsertLine->trigger();
    struct Case
    {
        // A point in slide pixels. Testo1 starts at pixel 20, Testo2 at about 33 and Testo3 at
        // about 47, so 25 hits only the first text and 45 the first two.
        int x, y;
        int selected;
        QString order, kind, message;
    };
    const Case cases[] = {
        {25, 25, 2, "2", "Testo1", " Testo1"},
        // Testo1 and Testo2 overlap here: the later one is on top.
        {45, 45, 3, "3", "Testo2", " Testo2"},
        // Only the background.
        {700, 500, 1, "1", "Sfondo", " "},
        // The line shows its position after a blank.
        {150, 63, 5, " 5", "Linea1", ""},
        // Outside the slide: nothing.
        {900, 700, -1, "", "", ""},
    };
    for (const Case& c : cases) {
        Press(c.x, c.y);
        Release(c.x, c.y);
        // The x value is different in each case, so printing it is enough to tell which case
        // failed.
        EXPECT_EQ(show::Program().SelectedObject, c.selected) << c.x;
        EXPECT_EQ(Cell(Main().pnlStatusOrder), c.order) << c.x;
        EXPECT_EQ(Cell(Main().pnlStatusObject), c.kind) << c.x;
        EXPECT_EQ(Cell(Main().pnlStatusMsg), c.message) << c.x;
    }
    // The last case pressed outside the slide, so nothing is selected here and the object menu has
    // nothing to act on.
    EXPECT_FALSE(Main().mnuObjects->isEnabled());
    Press(25, 25);
    Release(25, 25);
    // 300 / 15 is 20. 2500 / 15 is 166.67 and 1000 / 15 is 66.67, and the cell shows both rounded
    // to the nearest pixel.
    EXPECT_EQ(Place(), QStringLiteral("20,20 167x67"));
    EXPECT_TRUE(Surface().HandlesVisible());
    // The object menu offers the entry for the selected kind and hides the background's.
    EXPECT_TRUE(Main().mnuObjectsText->isVisible());
    EXPECT_FALSE(Main().mnuObjectsBackg->isVisible());
}

TEST_F(Editing, DragMovesWithUndoAndCtrlArrowStepsOnePixel)
{
    ThreeTexts();
    Press(25, 25);
    Drag(45, 35);
    // Read before the release: the cell follows the drag while the button is still down. The
    // pointer went 20 right and 10 down, taking the text from 20,20 to 40,30.
    EXPECT_EQ(Place(), QStringLiteral("40,30 167x67"));
    Release(45, 35);
    // In slide units the same move is 300 + 20 * 15 = 600 and 300 + 10 * 15 = 450.
    EXPECT_EQ(Object(2)->Left(), 600);
    EXPECT_EQ(Object(2)->top(), 450);
    EXPECT_TRUE(Main().mnuEditUndo->isEnabled());

    // Ctrl+Right: one pixel, no undo copy of its own.
    Key(39, 2);
    // One pixel is 15 units, so 600 becomes 615 and the cell goes from 40 to 41.
    EXPECT_EQ(Object(2)->Left(), 615);
    EXPECT_EQ(Place(), QStringLiteral("41,30 167x67"));
    // Plain arrows do nothing.
    Key(39, 0);
    EXPECT_EQ(Object(2)->Left(), 615);

    // Undo goes back before the mouse move, the key move too.
    Main().mnuEditUndo->trigger();
    // The only copy was taken for the mouse move, so one undo skips both 615 and 600 and returns
    // to 300.
    EXPECT_EQ(Object(2)->Left(), 300);
    // Undo also clears the selection and uses up its copy, so it cannot be repeated. The slide
    // still counts as modified, although the text is back where it began.
    EXPECT_EQ(show::Program().SelectedObject, -1);
    EXPECT_FALSE(Main().mnuEditUndo->isEnabled());
    EXPECT_TRUE(Slide()->Modified());

    // A locked (Ctrl) press selects without moving.
    Press(25, 25, 1, 2);
    // Without the lock this drag would carry the text 35 pixels right and down.
    Drag(60, 60);
    Release(60, 60);
    EXPECT_EQ(Object(2)->Left(), 300);
    EXPECT_TRUE(Surface().HandlesVisible());

    // Ctrl+Right with the background selected does nothing.
    Press(700, 500);
    Release(700, 500);
    // Taken before the key press, so the check below shows that the background was neither shifted
    // nor resized.
    const int width = Object(1)->Width();
    Key(39, 2);
    EXPECT_EQ(Object(1)->Left(), 0);
    EXPECT_EQ(Object(1)->Width(), width);
}

TEST_F(Editing, GripsKeepTheLineAndShapeLimits)
{
    Start();
    NewSlide(QStringLiteral("prova/Diapo.ply"));
    Main().mnuInsertLine->trigger();     // 300, 300; 4000 x 150
    Main().mnuInsertShapes[0]->trigger(); // 500, 500; 1500 x 1500
    // Select the line, then pull its bottom grip far down.
    Press(100, 23);
    // The line is only 10 pixels high, from row 20 to 30, so row 23 hits it. The shape starts at
    // about 33 and is not in the way.
    Release(100, 23);
    ASSERT_EQ(show::Program().SelectedObject, 2);
    QLabel* bottom = Surface().picHandle[5];
    // The grip handlers are called directly, in the order down, move, up. Their points are in
    // slide units, so 45, 45 is 3 pixels in from the grip's corner.
    Surface().picHandle_MouseDown(5, 1, 0, 45, 45);
    Surface().picHandle_MouseMove(5, 1, 0, 45, 45 + 200 * 15);
    // The label's position is in pixels and has to be multiplied by 15 for the handler.
    Surface().picHandle_MouseUp(5, 1, 0, bottom->x() * 15, (bottom->y() + 200) * 15);
    // A pull of 200 pixels would add 3000 to the height of 150. The line stops at 450, which is 30
    // pixels.
    EXPECT_EQ(Object(2)->Height(), 450);

    // The shape's bottom-right grip pulled far up and left stops at 225 x 225.
    Press(60, 60);
    // The line now ends at row 50, so row 60 reaches the shape alone.
    Release(60, 60);
    ASSERT_EQ(show::Program().SelectedObject, 3);
    Surface().picHandle_MouseDown(4, 1, 0, 45, 45);
    // The shape is 100 pixels wide and high. Pulling 95 back would leave 5 pixels, or 75 units,
    // which is below the limit of 225.
    Surface().picHandle_MouseMove(4, 1, 0, 45 - 95 * 15, 45 - 95 * 15);
    Surface().picHandle_MouseUp(4, 1, 0, 0, 0);
    EXPECT_EQ(Object(3)->Width(), 225);
    EXPECT_EQ(Object(3)->Height(), 225);
    // Releasing the grip has ended the resize, so no size mode stays set for the next mouse move.
    EXPECT_EQ(show::Program().ControlMove().SizeMode(), -1);
}

TEST_F(Editing, DeleteUndoFrontAndBack)
{
    ThreeTexts();
    Press(25, 25);
    Release(25, 25);
    Main().mnuEditDelete->trigger();
    EXPECT_EQ(Names(), (QStringList{"1", "Testo2", "Testo3"}));
    EXPECT_EQ(show::Program().SelectedObject, -1);
    EXPECT_TRUE(Main().mnuEditUndo->isEnabled());
    Main().mnuEditUndo->trigger();
    // The deleted text returns to its old place in the drawing order, not to the end.
    EXPECT_EQ(Names(), (QStringList{"1", "Testo1", "Testo2", "Testo3"}));
    EXPECT_EQ(Object(2)->Left(), 300);

    // To front: last, selected there; to back: right above the background.
    Press(25, 25);
    Release(25, 25);
    Main().mnuEditTofront->trigger();
    EXPECT_EQ(Names(), (QStringList{"1", "Testo2", "Testo3", "Testo1"}));
    // The selection follows the object to its new number, so the next command, to back, acts on
    // the same text.
    EXPECT_EQ(show::Program().SelectedObject, 4);
    Main().mnuEditToback->trigger();
    EXPECT_EQ(Names(), (QStringList{"1", "Testo1", "Testo2", "Testo3"}));
    EXPECT_EQ(show::Program().SelectedObject, 2);
    // To front of the topmost keeps the order but still takes an undo copy.
    // Undo takes back the last edit (to back).
    Main().mnuEditUndo->trigger();
    // There is one undo copy and each edit replaces it. Undo therefore takes back only the move to
    // back, and the earlier move to front stays.
    EXPECT_EQ(Names(), (QStringList{"1", "Testo2", "Testo3", "Testo1"}));
    // Undo must be off here, or the later check could not show that the second move to front took
    // a copy of its own.
    ASSERT_FALSE(Main().mnuEditUndo->isEnabled());
    // All three texts cover this point. Testo1 is last in the order now, so it is the one
    // selected.
    Press(60, 60);
    Release(60, 60);
    Main().mnuEditTofront->trigger();
    EXPECT_EQ(Names(), (QStringList{"1", "Testo2", "Testo3", "Testo1"}));
    EXPECT_TRUE(Main().mnuEditUndo->isEnabled());
    // The background cannot be deleted or moved.
    Press(700, 500);
    Release(700, 500);
    Main().mnuEditDelete->trigger();
    Main().mnuEditTofront->trigger();
    EXPECT_EQ(Slide()->Count(), 4);
    EXPECT_EQ(Object(1)->ObjType(), SlideObject::KindBackground);
    EXPECT_FALSE(Main().mnuEditCut->isEnabled());
}

TEST_F(Editing, PasteIntoASecondSlideBringsItsFile)
{
    Start();
    NewSlide(QStringLiteral("uno/Diapo.ply"));
    const QString picture = Picture(QStringLiteral("uno/rosso.png"), Qt::red);
    show::Global::InsertImage(picture);
    // The object keeps the bare file name, without a folder, so the picture has to lie in the
    // folder of the slide that uses it.
    EXPECT_EQ(std::dynamic_pointer_cast<model::classMxObjImage>(Object(2))->FileName(), QStringLiteral("rosso.png"));
    Press(25, 25);
    Release(25, 25);
    Main().mnuEditCopy->trigger();
    EXPECT_TRUE(Main().mnuEditPaste->isEnabled());
    // Inserting the picture modified the first slide, so making the next one raises the save
    // question. The answer must be waiting by then.
    Prompts().AnswerMessage(platform::MsgResult::No); // the first slide's changes
    NewSlide(QStringLiteral("due/Diapo.ply"));
    EXPECT_FALSE(Main().mnuEditUndo->isEnabled());
    Main().mnuEditPaste->trigger();
    ASSERT_EQ(Slide()->Count(), 2);
    EXPECT_EQ(Object(2)->ObjType(), SlideObject::KindPicture);
    // Numbering belongs to the slide: the pasted picture is the first of its kind here.
    EXPECT_EQ(Object(2)->Index(), 1);
    // Pasting copied the picture file from the first slide's folder, since the object names it
    // without a path.
    EXPECT_TRUE(Exists(QStringLiteral("due/rosso.png")));
    EXPECT_FALSE(Main().mnuEditUndo->isEnabled());
    // The clip stays: pasted again at the next cascade place.
    Main().mnuEditPaste->trigger();
    EXPECT_EQ(Slide()->Count(), 3);
    EXPECT_NE(Object(3)->Left(), Object(2)->Left());
}

TEST_F(Editing, AnimationFramesByNumber)
{
    Start();
    NewSlide(QStringLiteral("anim/Diapo.ply"));
    for (int i = 0; i < 10; ++i)
        Picture(QStringLiteral("frames/anim%1.bmp").arg(i), QColor(i * 20, 0, 0));
    // The frame picked is in the middle of the series. The list still has to start at anim0 and
    // hold all ten, so frames are looked for on both sides of the chosen number.
    show::Global::InsertAnimation(Suite(QStringLiteral("frames/anim5.bmp")));
    auto animation = std::dynamic_pointer_cast<model::classMxObjAnimation>(Object(2));
    ASSERT_TRUE(animation);
    // Stops the test on a wrong size, because taking the first entry of an empty list is not
    // allowed.
    ASSERT_EQ(animation->FrameList()->size(), 10);
    EXPECT_EQ(animation->FrameList()->first(), QStringLiteral("anim0.bmp"));
    EXPECT_TRUE(Exists(QStringLiteral("anim/anim9.bmp")));
    // No digit before the dot: one frame.
    show::Global::InsertAnimation(Picture(QStringLiteral("frames/solo.bmp"), Qt::blue));
    EXPECT_EQ(std::dynamic_pointer_cast<model::classMxObjAnimation>(Object(3))->FrameList()->size(), 1);
    Press(200, 200);
    Release(200, 200);
}

TEST_F(Editing, CancelledImageDialogDisablesUndo)
{
    ThreeTexts();
    Press(25, 25);
    Release(25, 25);
    Main().mnuEditDelete->trigger();
    ASSERT_TRUE(Main().mnuEditUndo->isEnabled());
    AnswerFileDialog(QString(), [&] { Main().mnuInsertImage->trigger(); });
    // The delete had left an undo copy. The insert command drops it even though no picture comes
    // in, so the deleted text cannot be brought back and two texts remain beside the background.
    EXPECT_FALSE(Main().mnuEditUndo->isEnabled());
    EXPECT_EQ(Slide()->Count(), 3);
}

TEST_F(Editing, PictureEditorMessages)
{
    ThreeTexts();
    // The last inserted text is still selected, so the selection is cleared by hand to reach the
    // first message.
    show::Program().SelectedObject = -1;
    // One answer for each press of the button: first with nothing selected, then with a text,
    // which holds no picture.
    Prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    Main().SlideButtons[6]->trigger();
    Press(25, 25);
    Release(25, 25);
    Main().SlideButtons[6]->trigger();
    EXPECT_EQ(Prompts().Messages(),
              (QStringList{"Nessun oggetto selezionato.",
                           "Nessuna immagine grafica è inserita all'interno dell'oggetto selezionato."}));
}

TEST_F(Editing, VideoStillPictureIsMadeOnceAndABadVideoInsertsNothing)
{
    Start();
    NewSlide(QStringLiteral("video/Diapo.ply"));
    // The still picture beside the video already: no new one is made.
    const QString video = Write(QStringLiteral("video/film.avi"), "non importa");
    // The still picture is named after the video with the dot turned into a tilde, so film.avi
    // looks for film~avi.bmp.
    Picture(QStringLiteral("video/film~avi.bmp"), Qt::green);
    const QByteArray still = Read(QStringLiteral("video/film~avi.bmp"));
    show::Global::InsertVideo(video);
    ASSERT_EQ(Slide()->Count(), 2);
    EXPECT_EQ(Object(2)->ObjType(), SlideObject::KindVideo);
    // Equal bytes show that the existing still was used as it was. The video's content is plain
    // text, so no frame could have been taken from it.
    EXPECT_EQ(Read(QStringLiteral("video/film~avi.bmp")), still);

    // A file that is no video: told, nothing inserted.
    Slide()->setModified(false);
    const QString bad = Write(QStringLiteral("altrove/rotto.mpg"), QByteArray(4096, 'x'));
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    show::Global::InsertVideo(bad);
    EXPECT_TRUE(Prompts().Messages().last().startsWith(QStringLiteral("Errore nel caricamento del file: ")))
        << Prompts().Messages().last().toStdString();
    EXPECT_EQ(Slide()->Count(), 2);
    // The failed insert leaves no still picture behind in the slide's folder either.
    EXPECT_FALSE(Exists(QStringLiteral("video/rotto~mpg.bmp")));
}

TEST_F(Editing, DisplayOrderMovesRowsAndKeepsTheUndoCopy)
{
    ThreeTexts();
    Main().mnuInsertShapes[13]->trigger();
    WithDialog(
        [&](QDialog& dialog) {
            // The cast to a reference throws if another dialog has opened, so the checks below run
            // only on the order dialog.
            auto& form = dynamic_cast<show::frmObjOrder&>(dialog);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Ordine di visualizzazione"));
            QStringList rows;
            for (int n : form.lblListItem.Indexes())
                rows << form.lblListItem(n)->text();
            EXPECT_EQ(rows, (QStringList{"Sfondo", "Testo1 (Testo1...)", "Testo2 (Testo2...)", "Testo3 (Testo3...)",
                                         "Figura1 (Rombo)"}));
            // The third object onto row 2: first after the background.
            form.MoveObject(4, 2);
            // Row numbers are object numbers. Row 4 is Testo3, and the rows from 2 on move down to
            // make room. The slide itself changes at once, before OK is pressed.
            EXPECT_EQ(Names(), (QStringList{"1", "Testo3", "Testo1", "Testo2", "3"}));
            EXPECT_EQ(form.SelectedRow(), 2);
            // The second onto the last row: drawn on top of all.
            form.MoveObject(2, 5);
            // Row 2 is Testo3 again after the first move. Taking it out moves the others up, and
            // it ends as object 5.
            EXPECT_EQ(Names(), (QStringList{"1", "Testo1", "Testo2", "3", "Testo3"}));
            // Nothing goes before the background.
            Prompts().AnswerMessage(platform::MsgResult::Ok);
            form.MoveObject(3, 1);
            EXPECT_EQ(Prompts().Messages().last(),
                      QStringLiteral("Non è possibile inserire degli oggetti prima dello sfondo."));
            // The row menu by kind.
            form.SelectRow(1);
            // The menu is set up from the selected row, so this call has to follow each change of
            // selection.
            form.PrepareMenu();
            EXPECT_FALSE(form.lblMenu(0)->isEnabled());
            EXPECT_FALSE(form.lblMenu(1)->isEnabled());
            EXPECT_EQ(form.lblMenu(5)->text(), QStringLiteral("       Sfondo..."));
            form.SelectRow(2);
            form.PrepareMenu();
            EXPECT_TRUE(form.lblMenu(0)->isEnabled());
            EXPECT_TRUE(form.lblMenu(1)->isEnabled());
            EXPECT_EQ(form.lblMenu(5)->text(), QStringLiteral("       Testo..."));
            form.CmbOK->click();
        },
        [&] { Main().mnuObjectsOrder->trigger(); });
    EXPECT_EQ(Names(), (QStringList{"1", "Testo1", "Testo2", "3", "Testo3"}));
    ASSERT_TRUE(Main().mnuEditUndo->isEnabled());
    Main().mnuEditUndo->trigger();
    // Both moves made in the dialog go back with a single undo, to the order before it was opened.
    EXPECT_EQ(Names(), (QStringList{"1", "Testo1", "Testo2", "Testo3", "3"}));

    // Cancel takes the dialog's moves back.
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<show::frmObjOrder&>(dialog);
            // Row 5 is the diamond shape. It moves above the background at once, so Cancel has a
            // real change to take back.
            form.MoveObject(5, 2);
            form.CmbAnnulla->click();
        },
        [&] { Main().mnuObjectsOrder->trigger(); });
    EXPECT_EQ(Names(), (QStringList{"1", "Testo1", "Testo2", "Testo3", "3"}));
}

TEST_F(Editing, AnimatedRotationStandsAtItsStartOnTheSurfaceAndAtItsStopScaled)
{
    Start();
    NewSlide(QStringLiteral("ruota/Diapo.ply"));
    Main().mnuInsertRotattext->trigger();
    auto text = std::dynamic_pointer_cast<model::classMxObjText>(Object(2));
    text->MoveEffect().setRotationMode(1);
    text->MoveEffect().setRotStart(30);
    text->MoveEffect().setRotStop(200);
    // The slide is shown again after the effect is set, so that the viewer read below reflects the
    // new angles.
    show::Global::ShowSlide();
    auto* viewer = dynamic_cast<platform::fx::FxControl*>(Surface().mxsSlide->GetObjViewer(text));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->Angle(), 30);

    // A second viewer of the same document, separate from the editing surface. It gets the folder
    // before it shows the slide and draws at half size.
    runtime::MxSlide preview;
    preview.setFileFolder(Slide()->Path());
    preview.Show(Slide(), false, false, 0.5f);
    auto* scaled = dynamic_cast<platform::fx::FxControl*>(preview.GetObjViewer(text));
    ASSERT_TRUE(scaled);
    // The object is the same and only the way of showing it differs: the surface stands at the
    // start angle 30, the scaled view at the stop angle 200.
    EXPECT_EQ(scaled->Angle(), 200);
}

TEST_F(Editing, TheShapeButtonDropsThePickerWhoseChoiceIsInserted)
{
    Start();
    NewSlide(QStringLiteral("prova/Diapo.ply"));
    const int before = Slide()->Count();
    Main().SlideButtons[18]->trigger();
    auto* picker = Main().findChild<show::dialogs::frmShapeMenu*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    // Buttons count from 0 and shape codes are looked up from 1, so button 3 has to insert the
    // shape of code 4.
    picker->btnShape[3]->click();
    EXPECT_FALSE(picker->isVisible());
    ASSERT_EQ(Slide()->Count(), before + 1);
    // A new object goes on top, so its number equals the count.
    auto shape = std::dynamic_pointer_cast<model::classMxObjShape>(Object(Slide()->Count()));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->Shape(), show::dialogs::frmShapeMenu::ShapeCode(4));
}
