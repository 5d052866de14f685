// The form viewer's layout: every kind of object in place in the composed
// picture at scale 1 and in the preview at 0.9, the elements reused by a
// second layout, the lookups, and the warnings of missing pictures.
#include "ViewerTestSupport.h"

#include "dbforms/FormPreview.h"
#include "dbforms/ImageFieldPicture.h"
#include "dbforms/classDataBase.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjGrid.h"
#include "dbforms/classMxObjImageField.h"

#include "controls/MxTextField.h"
#include "controls/PropertyBag.h"
#include "model/classFxBorder.h"
#include "model/classMxButton.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "platform/backdrop/Backdrop.h"
#include "platform/dao/Database.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/FlexGrid.h"
#include "platform/core/UserPaths.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace viewertest;
using dbforms::classMxObjField;

namespace {

// Internal errors are shown with this heading, a line feed and then the method's name and text, so
// the tests below compare the whole message built from it.
const QString kInternal = QStringLiteral("Errore interno:") + QChar(10);

// A table form holding one object of every kind, over its table "Schede".
class Layout : public ViewerTest
{
protected:
    // Runs before each test, so every test starts with a fresh Schede.frt and Schede.mdb. Tests
    // that need another form save it under a name of its own.
    void SetUp() override
    {
        // The number given to a field ties it to its column: field 1 shows Field_1 and the image
        // field 3 belongs to Field_3. The order counts too, because the background stands first
        // and tests elsewhere reach it as the front of the loaded document.
        std::vector<std::shared_ptr<model::ModelObject>> objects = {
            Background(kBackColour),
            Shape(300, 300, 1500, 900, kShapeColour),
            Text(QStringLiteral("[ITA]Ciao[ING]Hello"), 2100, 300, 1500, 450),
            Field(classMxObjField::KindTextField, 1, QStringLiteral("Nome"), 300, 1500),
            Field(classMxObjField::KindTextField, 2, QStringLiteral("Città"), 300, 2100),
            ImageField(3, 3000, 1500, 1500, 1500),
            Grid(4800, 300, 3900, 2700),
        };
        AddButtons(objects);
        SaveForm(QStringLiteral("Schede.frt"), objects);
        auto db = NewDatabase(QStringLiteral("Schede.mdb"));
        // The column names must match the field numbers used above. The record added below fills
        // Field_1 and Field_2 and gives no value for the picture column Field_3.
        CreateTable(*db, QStringLiteral("Schede"), {QStringLiteral("Field_1"), QStringLiteral("Field_2")},
                    {QStringLiteral("Field_3")});
        AddRecord(*db, QStringLiteral("Schede"), {QStringLiteral("Field_1"), QStringLiteral("Anna"),
                                                  QStringLiteral("Field_2"), QStringLiteral("Roma")});
        db->Close();
    }
};

// Where the objects of the form stand, in twips, and their colours.
struct Spot
{
    // Printed when a comparison fails, since all the spots go through the same line of code.
    const char* what;
    int left;
    int top;
    qint32 colour;
};
// The spots for the shape, the fields and the grid are the middles of their objects, well away
// from edges and bands. The shape at (300, 300), 1500 by 900, gives 300 + 750 = 1050 and 300 + 450
// = 750. Moving an object in SetUp() means working out its spot again.
const Spot kSpots[] = {
    {"background", 150, 150, kBackColour},
    {"shape", 1050, 750, kShapeColour},
    {"text field frame", 1500, 1725, kFieldColour},
    {"image field", 3750, 2250, kImageColour},
    {"grid frame", 6750, 1650, kGridColour},
    {"button 0", 750, 5325, kButtonColour},
    {"button 7", 8100, 5325, kButtonColour},
};

// Scales the twips before looking up the colour and cuts off the fraction: at 0.9 the text field's
// top of 1725 becomes 1552.5 and then 1552. The checks don't stop at the first wrong colour, so
// one run reports every object out of place.
void ExpectSpots(const QImage& picture, double scale)
{
    for (const Spot& spot : kSpots)
        EXPECT_EQ(ColourAt(picture, int(spot.left * scale), int(spot.top * scale)), spot.colour) << spot.what;
}

} // namespace

// Follows one record from the database to the screen: first the composed picture, then the data
// controls over it, then the grid. The picture and the controls are checked separately because the
// data controls are widgets of their own.
TEST_F(Layout, EveryKindStandsInPlaceWithItsDataControlsAtScaleOne)
{
    ASSERT_TRUE(Display(QStringLiteral("Schede.frt")));
    const QImage picture = viewer().hDib();
    // With 15 twips to a pixel, 600 by 400 pixels is a form of 9000 by 6000 twips. The size is
    // asserted because the spots mean nothing in a picture of another size.
    ASSERT_EQ(picture.size(), QSize(600, 400));
    // The text field's spot falls on pixel (100, 115), inside the rectangle that the data control
    // covers below, and must still have the colour of the frame.
    ExpectSpots(picture, 1);

    // The data controls lie in their frames, disabled, showing the record.
    auto* name = qobject_cast<mx3d::MxTextField*>(viewer().GetControl(QStringLiteral("Field_1")));
    // Stops the test here on a failed lookup or cast, as the pointer is used in the lines that
    // follow.
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text(), QStringLiteral("Anna"));
    EXPECT_EQ(TextOf(2), QStringLiteral("Roma"));
    EXPECT_FALSE(name->isEnabled());
    EXPECT_TRUE(name->isVisible());
    // A field without a border of its own shows the plain grey edge.
    EXPECT_EQ(name->geometry(), QRect(21, 101, 158, 28));
    // With data showing, the frame's caption must be empty, as the data control carries the text.
    // The preview test expects the field's name in the same place.
    EXPECT_EQ(viewer().fxtTextField(0)->Caption(), QString());
    // The text in the viewer's language; the grid inside its frame, listing
    // the record under the fields' names.
    EXPECT_EQ(viewer().fxtText(0)->Caption(), QStringLiteral("Ciao"));
    ASSERT_TRUE(viewer().IsGridVisible());
    EXPECT_TRUE(viewer().msgGrid->isVisible());
    // One row of headings and one for the single record.
    EXPECT_EQ(viewer().msgGrid->Rows(), 2);
    EXPECT_EQ(viewer().msgGrid->TextMatrix(0, 1), QStringLiteral("Città"));
    EXPECT_EQ(viewer().msgGrid->TextMatrix(1, 0), QStringLiteral("Anna"));
    // Compares the whole list, so a second entry would fail even if it repeated the same pair. It
    // is read before the grid is filled again below.
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{1, 1}}));
    // Filled again with the data showing, as after a record is saved, the
    // grid keeps the fields' names over its columns.
    viewer().DisplyGrid();
    EXPECT_EQ(viewer().msgGrid->TextMatrix(0, 1), QStringLiteral("Città"));
    EXPECT_EQ(viewer().msgGrid->TextMatrix(1, 0), QStringLiteral("Anna"));
}

// Checks the preview twice: as the finished image, then as a layout in the viewer with the same
// scale, where the single elements can be looked at.
TEST_F(Layout, ThePreviewDrawsTheFormAtNineTenthsWithoutData)
{
    const auto picture = dbforms::DrawFormPreview(Suite(QStringLiteral("Schede.frt")), 2);
    ASSERT_EQ(picture.outcome, common::DocumentViews::Outcome::Drawn);
    // Nine tenths of 600 by 400.
    ASSERT_EQ(picture.image.size(), QSize(540, 360));
    ExpectSpots(picture.image, 0.9);

    // Laid out the same way in a viewer: the frames show the fields' names,
    // no data control is made and the grid stays empty and hidden.
    auto form = std::make_shared<dbforms::classFrxDocument>();
    form->setFileName(Suite(QStringLiteral("Schede.frt")));
    ASSERT_TRUE(form->Load());
    viewer().Clear(true);
    // The viewer gets the scaled size of the form, 9000 * 0.9 = 8100 by 6000 * 0.9 = 5400 twips;
    // the scale passed to Show() applies to the objects.
    viewer().Move(0, 0, 8100, 5400);
    viewer().Show(form, 0, true, 0.9);
    EXPECT_EQ(viewer().fxtTextField(0)->Caption(), QStringLiteral("Nome"));
    // Element 0 is there even when no field has a data control, so a list with 0 alone means that
    // none was added.
    EXPECT_EQ(viewer().imtTextField.Indexes(), std::vector<int>{0});
    EXPECT_EQ(viewer().GetControl(QStringLiteral("Field_1")), nullptr);
    EXPECT_TRUE(viewer().msgGrid->isHidden());
    EXPECT_EQ(viewer().msgGrid->Rows(), 0);
    // The shape's 1500 twips at 0.9.
    EXPECT_EQ(viewer().fxsShape(0)->Width(), 1350);
}

TEST_F(Layout, TheFilesPreviewTellsAFormItCannotDraw)
{
    Write(QStringLiteral("rotto.frt"), "non un modulo");
    // The answer has to be queued before the call, because the message about the unreadable file
    // comes up while DrawFormPreview() is running.
    prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_EQ(dbforms::DrawFormPreview(Suite(QStringLiteral("rotto.frt")), 1).outcome,
              common::DocumentViews::Outcome::Unreadable);
    // This file is a readable form with a shape but no background, which must be told apart from a
    // file that can't be read at all.
    SaveForm(QStringLiteral("senza.frt"), {Shape(0, 0, 900, 900, kShapeColour)});
    EXPECT_EQ(dbforms::DrawFormPreview(Suite(QStringLiteral("senza.frt")), 1).outcome,
              common::DocumentViews::Outcome::NoBackground);
}

TEST_F(Layout, ASecondLayoutReusesTheElementsAndTheSearchButtonComesBackInTheSecondPass)
{
    ASSERT_TRUE(Display(QStringLiteral("Schede.frt")));
    // make_tuple() copies the index lists, so this stays the state after the first layout while
    // the viewer is cleared and filled again.
    const auto before = std::make_tuple(viewer().fxsShape.Indexes(), viewer().fxtTextField.Indexes(),
                                        viewer().fxiImage.Indexes(), viewer().imtTextField.Indexes(),
                                        viewer().fxsButton.Indexes());
    // Equal indexes alone would also result from deleting and remaking the widgets; the pointer
    // shows that the second layout uses the very same one.
    QWidget* frame = viewer().fxtTextField(1);
    // Clear(false) keeps the background on show and puts the other elements away, whereas
    // Clear(true), at the end of this test, hides the background and PgsBack as well.
    viewer().Clear(false);
    EXPECT_TRUE(viewer().fxiBackg->isVisible());
    EXPECT_TRUE(viewer().fxtTextField(1)->isHidden());
    // The data control is put away by moving it: x is in pixels, and 600 is the right edge of the
    // form.
    EXPECT_GE(viewer().imtTextField(1)->x(), 600);
    viewer().Show(form(), 0, true, 1);
    EXPECT_EQ(std::make_tuple(viewer().fxsShape.Indexes(), viewer().fxtTextField.Indexes(),
                              viewer().fxiImage.Indexes(), viewer().imtTextField.Indexes(),
                              viewer().fxsButton.Indexes()),
              before);
    EXPECT_EQ(viewer().fxtTextField(1), frame);
    // The counters start again with each layout: two text fields and one shape, not the four and
    // two that would add up over both.
    EXPECT_EQ(viewer().fxtTextField.Counter(), 2);
    EXPECT_EQ(viewer().fxsShape.Counter(), 1);

    // The second pass shows the search button again, and no other.
    viewer().Clear(false);
    viewer().Show(form(), 1, false, 1);
    EXPECT_FALSE(viewer().fxsButton(6)->isHidden());
    EXPECT_TRUE(viewer().fxsButton(2)->isHidden());
    viewer().Clear(true);
    EXPECT_TRUE(viewer().fxiBackg->isHidden());
    EXPECT_TRUE(viewer().PgsBack->isHidden());
}

// Uses a form built in memory whose objects have no type, so nothing is drawn and only the
// progress reports remain to be seen.
TEST_F(Layout, StatusFollowsEveryPositionAlsoOverObjectsWithoutAKind)
{
    auto form = std::make_shared<dbforms::classFrxDocument>();
    for (int i = 0; i < 3; ++i)
        form->AddObj(std::make_shared<classMxObjField>()); // ObjType still 0
    // The spy must exist before Show(), which sends the signals while it runs.
    QSignalSpy status(&viewer(), &dbforms::MxForm::Status);
    viewer().Show(form, 0, true, 1);
    ASSERT_EQ(status.count(), 3);
    // Position times 100 over the number of objects, with the fraction cut off: 100 / 3 gives 33,
    // 200 / 3 gives 66 and the last object gives exactly 100.
    EXPECT_EQ(status.at(0).at(0).toInt(), 33);
    EXPECT_EQ(status.at(1).at(0).toInt(), 66);
    EXPECT_EQ(status.at(2).at(0).toInt(), 100);
    EXPECT_EQ(viewer().fxtTextField.Counter(), 0);
    EXPECT_FALSE(viewer().Busy());

    prompts().AnswerMessage(platform::MsgResult::Ok);
    // Handed directly to ShowObj(), an object of type 0 ends in an internal error message, for
    // which the answer is queued first.
    viewer().ShowObj(form->Doc().front(), true, 0, true, 1);
    EXPECT_EQ(prompts().Messages().last(), kInternal + QStringLiteral("MxForm.ShowObj: oggetto non valido"));
}

// Lists are looked up as Table_ and their number, text and image fields as Field_ and theirs. An
// unknown number or a name of neither form gives a null pointer.
TEST_F(Layout, GetControlFindsTheDataControlOfAColumnOrAList)
{
    SaveForm(QStringLiteral("misto.frt"),
             {Background(kBackColour), Field(classMxObjField::KindDropDownList, 3, QStringLiteral("Reparti"), 0, 0),
              Field(classMxObjField::KindList, 4, QStringLiteral("Voci"), 0, 600), ImageField(7, 3000, 0, 900, 900),
              Field(classMxObjField::KindTextField, 8, QStringLiteral("Note"), 0, 1200)});
    auto form = std::make_shared<dbforms::classFrxDocument>();
    form->setFileName(Suite(QStringLiteral("misto.frt")));
    ASSERT_TRUE(form->Load());
    viewer().Move(0, 0, 9000, 6000);
    viewer().Show(form, 0, true, 1);
    // The second pass follows without a Clear(), so the lookups below run on the elements of both
    // passes together.
    viewer().Show(form, 1, false, 1);
    EXPECT_TRUE(qobject_cast<QComboBox*>(viewer().GetControl(QStringLiteral("Table_3"))));
    EXPECT_TRUE(qobject_cast<QListWidget*>(viewer().GetControl(QStringLiteral("Table_4"))));
    EXPECT_TRUE(qobject_cast<dbforms::ImageFieldPicture*>(viewer().GetControl(QStringLiteral("Field_7"))));
    EXPECT_TRUE(qobject_cast<mx3d::MxTextField*>(viewer().GetControl(QStringLiteral("Field_8"))));
    EXPECT_EQ(viewer().GetControl(QStringLiteral("Field_9")), nullptr);
    EXPECT_EQ(viewer().GetControl(QStringLiteral("Nodo")), nullptr);
    // The drop-down list keeps its own height; the list fills its frame
    // inside the field's one-pixel edge.
    EXPECT_EQ(viewer().GetControl(QStringLiteral("Table_4"))->height(), 28);

    // Cleared, the elements bind nothing.
    viewer().Clear(false);
    EXPECT_EQ(viewer().GetControl(QStringLiteral("Field_8")), nullptr);
    EXPECT_EQ(viewer().GetControl(QStringLiteral("Table_3")), nullptr);

    // The background still has its element because Clear(false) leaves it in place. The drop-down
    // list, second in the document, has lost its own and so gives the first of the two messages.
    EXPECT_EQ(viewer().GetObjViewer(form->Doc().front().get()), viewer().fxiBackg);
    prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    EXPECT_EQ(viewer().GetObjViewer(form->Doc().at(1).get()), nullptr);
    // A border is part of an object but can't stand in a layout itself, so it gets a different
    // message from an object that merely has no element.
    const model::classFxBorder notAnObject;
    EXPECT_EQ(viewer().GetObjViewer(&notAnObject), nullptr);
    // Comparing the whole list also shows that the failed GetControl() lookups above raised no
    // message.
    EXPECT_EQ(prompts().Messages(),
              (QStringList{kInternal + QStringLiteral("MxForm.GetObjViewer: nessun controllo associato all'oggetto"),
                           kInternal + QStringLiteral("MxForm.GetObjViewer: oggetto non valido")}));
}

// Each setting is chosen so that rounding or translation changes it, or would lose it, at scale
// 0.9. The form is then laid out again at scale 1 on the same elements.
TEST_F(Layout, BandsShapesFramesAndTheGridTakeTheObjectsSettingsAtTheirScale)
{
    auto shape = Shape(0, 0, 900, 900, kShapeColour);
    shape->setShape(model::classMxObjShape::kLineShape);
    auto text = Text(QStringLiteral("x"), 0, 1000, 900, 450);
    text->setFontDropX(4);
    text->FxBorder().setInnerStyle(1);
    text->FxBorder().setInnerWidth(1);
    text->FxBorder().setBorderWidth(1);
    text->FxBorder().setOuterStyle(2);
    text->FxBorder().setOuterGrad(2);
    text->FxBorder().setOuterWidth(3);
    auto right = Field(classMxObjField::KindTextField, 1, QStringLiteral("a"), 0, 2000);
    right->setAlignment(2);
    right->FxBorder()->setInnerGrad(1); // a gradient without relief
    auto grid = Grid(3000, 0, 3000, 3000);
    grid->setColWidth(20);
    SaveForm(QStringLiteral("stili.frt"), {Background(kBackColour), shape, text, right, grid});
    auto form = std::make_shared<dbforms::classFrxDocument>();
    form->setFileName(Suite(QStringLiteral("stili.frt")));
    ASSERT_TRUE(form->Load());
    viewer().Move(0, 0, 9000, 6000);
    viewer().Show(form, 0, true, 0.9);

    EXPECT_EQ(viewer().fxsShape(0)->Shape(), 0);
    EXPECT_EQ(viewer().fxsShape(0)->BorderStyle(), 0);
    platform::fx::FxLabel* label = viewer().fxtText(0);
    // 1 * 0.9 cut to a whole number would be 0 and the band would vanish, so a width of 1 is kept.
    // The outer band has more to spare: 3 * 0.9 = 2.7 becomes 2.
    EXPECT_EQ(label->BInnerWidth(), 1);   // a relief band keeps its pixel
    EXPECT_EQ(label->BorderWidth(), 1);   // and so does a plain one
    EXPECT_EQ(label->BOuterWidth(), 2);
    EXPECT_EQ(label->BOuterStyle(), 6);   // raised with double gradient
    EXPECT_EQ(label->BInnerRelief(), 1);
    EXPECT_EQ(label->BInnerGrad(), 0);
    // 4 * 0.9 = 3.6, cut to 3. The block size comes out the same as the drop at both scales.
    EXPECT_EQ(label->FontDropX(), 3);
    EXPECT_EQ(label->FontBlockSize(), 3);
    // The object's alignment 2 is 3 for the label: the two number their alignments differently, so
    // the value can't be passed on unchanged.
    EXPECT_EQ(viewer().fxtTextField(0)->Alignment(), 3);
    EXPECT_EQ(viewer().fxtTextField(0)->BInnerRelief(), 0);
    EXPECT_EQ(viewer().fxtTextField(0)->BInnerGrad(), 1);

    viewer().Clear(false);
    viewer().Show(form, 0, true, 1);
    // Back to the full 4, so the drop is worked out from the object each time and not from the 3
    // left in the element.
    EXPECT_EQ(viewer().fxtText(0)->FontDropX(), 4);
    EXPECT_EQ(viewer().fxtText(0)->FontBlockSize(), 4);
}

TEST_F(Layout, BackgroundsTakeTheirSizingModeOrFillAndGridCellsTheirSize)
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(Host(QStringLiteral("sfondo.png"))));
    // The object's autosize and the element's sizing mode are separate numberings: 1 becomes 4,
    // while 0, 2 and 3 stay as they are. For the object, 4 and 5 mean a fill, not a picture.
    const struct
    {
        int autosize;
        int mode; // the picture's sizing mode; -1 a gradient fill
    } cases[] = {{0, 0}, {1, 4}, {2, 2}, {3, 3}, {4, -1}, {5, -1}};
    for (const auto& c : cases) {
        auto background = Background(kBackColour);
        // Set in every case, also for the fills, to show that autosize decides and a file name
        // alone doesn't bring up a picture.
        background->setFileName(QStringLiteral("sfondo.png"));
        background->setAutosize(c.autosize);
        background->Gradient().setStartColor(0x000000FF);
        background->Gradient().setEndColor(0x00FF0000);
        background->Gradient().setSteps(16);
        SaveForm(QStringLiteral("sfondo.frt"), {background});
        auto form = std::make_shared<dbforms::classFrxDocument>();
        form->setFileName(Suite(QStringLiteral("sfondo.frt")));
        ASSERT_TRUE(form->Load());
        viewer().Move(0, 0, 9000, 6000);
        viewer().Clear(false);
        viewer().Show(form, 0, true, 1);
        platform::fx::FxPicture* drawn = viewer().fxiBackg;
        if (c.mode >= 0) {
            EXPECT_EQ(drawn->Autosize(), c.mode) << c.autosize;
            EXPECT_FALSE(drawn->FillEnabled()) << c.autosize;
            EXPECT_EQ(drawn->Picture().size(), QSize(30, 20)) << c.autosize;
        } else {
            EXPECT_TRUE(drawn->FillEnabled()) << c.autosize;
            // Case 4 comes straight after a case that loaded the picture into this same element,
            // so a null picture also means that the earlier one was let go.
            EXPECT_TRUE(drawn->Picture().isNull()) << c.autosize;
            // Autosize 4 is a plain fill, made as a gradient of two steps with the back colour at
            // both ends. Autosize 5 takes the object's own colours and its 16 steps.
            const bool plain = c.autosize == 4;
            EXPECT_EQ(drawn->FillColor1(), plain ? kBackColour : 0x000000FF) << c.autosize;
            EXPECT_EQ(drawn->FillColor2(), plain ? kBackColour : 0x00FF0000) << c.autosize;
            EXPECT_EQ(drawn->FillGSteps(), plain ? 2 : 16) << c.autosize;
        }
    }

    // Grid cells: the grid's own size when none is set, else the pixels in
    // twips.
    auto grid = Grid(3000, 0, 3000, 3000);
    grid->setColWidth(20);
    SaveForm(QStringLiteral("griglia.frt"), {Background(kBackColour), grid});
    auto form = std::make_shared<dbforms::classFrxDocument>();
    form->setFileName(Suite(QStringLiteral("griglia.frt")));
    ASSERT_TRUE(form->Load());
    // Row 1 and column 1 must exist before their sizes can be read. The height is noted before the
    // layout, since the form sets a column width but no row height and the old value has to
    // survive.
    viewer().msgGrid->setCols(2);
    viewer().msgGrid->setRows(2);
    const int ownHeight = viewer().msgGrid->RowHeight(1);
    viewer().Clear(false);
    viewer().Show(form, 0, true, 1);
    // 20 pixels at 15 twips each.
    EXPECT_EQ(viewer().msgGrid->ColWidth(1), 300);
    EXPECT_EQ(viewer().msgGrid->RowHeight(1), ownHeight);
}

// Three pictures fail in three ways, each with its own wording: a missing background, a missing
// shape picture, and a text picture that exists but holds no image.
TEST_F(Layout, MissingAndUnreadablePicturesAreToldAndTheFormIsDrawnWithoutThem)
{
    auto background = Background(kBackColour);
    background->setAutosize(2);
    background->setFileName(QStringLiteral("manca.bmp"));
    auto shape = Shape(0, 0, 900, 900, kShapeColour);
    shape->setPictureFile(QStringLiteral("assente.png"));
    auto text = Text(QStringLiteral("x"), 0, 1000, 900, 450);
    text->setPictureFile(QStringLiteral("rotta.png"));
    Write(QStringLiteral("rotta.png"), "non una immagine");
    SaveForm(QStringLiteral("figure.frt"), {background, shape, text});
    auto form = std::make_shared<dbforms::classFrxDocument>();
    form->setFileName(Suite(QStringLiteral("figure.frt")));
    ASSERT_TRUE(form->Load());
    prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok).AnswerMessage(
        platform::MsgResult::Ok);
    viewer().Move(0, 0, 9000, 6000);
    viewer().Show(form, 0, true, 1);
    const QStringList messages = prompts().Messages();
    // Asserted, as the lines below read the messages by position. They come in the order of the
    // objects in the form.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages.at(0), QStringLiteral("Non è possibile trovare il file: ") + platform::ShownPath(Suite(QStringLiteral("manca.bmp"))));
    EXPECT_EQ(messages.at(1), QStringLiteral("Manca il file: ") + platform::ShownPath(Suite(QStringLiteral("assente.png"))) + ".");
    // Only the fixed start and the bracket are compared, leaving the error's own number and text
    // open.
    EXPECT_TRUE(messages.at(2).startsWith(QStringLiteral("Errore nel caricamento del file: ")
                                          + platform::ShownPath(Suite(QStringLiteral("rotta.png"))) + "." + QChar(10)
                                          + "Errore "));
    EXPECT_TRUE(messages.at(2).contains(QStringLiteral(" ( ")));
    EXPECT_EQ(prompts().Asked().at(0).icon, platform::MsgIcon::Exclamation);
    // The background stays a plain fill for as long as the object lives.
    auto* drawn = dynamic_cast<model::classMxObjBackg*>(form->Doc().front().get());
    // The object was saved with autosize 2; the failed load has changed it to 4, the plain fill,
    // in the loaded document itself.
    EXPECT_EQ(drawn->Autosize(), 4);
    // The middle of the form, clear of the shape and the text at its upper left.
    EXPECT_EQ(ColourAt(viewer().hDib(), 4500, 3000), kBackColour);
}

TEST_F(Layout, MouseEventsComeInTwipsAndResizingFollowsUnlessAsked)
{
    ASSERT_TRUE(Display(QStringLiteral("Schede.frt")));
    QSignalSpy down(&viewer(), &dbforms::MxForm::MouseDown);
    QSignalSpy up(&viewer(), &dbforms::MxForm::MouseUp);
    // The click is given in pixels and the signals carry twips: 300 * 15 = 4500 and 380 * 15 =
    // 5700. The right button arrives as 2.
    QTest::mouseClick(viewer().fxiBackg, Qt::RightButton, {}, QPoint(300, 380));
    ASSERT_EQ(down.count(), 1);
    ASSERT_EQ(up.count(), 1);
    EXPECT_EQ(down.at(0).at(0).toInt(), 2);
    EXPECT_EQ(up.at(0).at(2).toDouble(), 4500.0);
    EXPECT_EQ(up.at(0).at(3).toDouble(), 5700.0);

    viewer().Move(0, 0, 6000, 3000);
    EXPECT_EQ(viewer().PgsBack->Width(), 6000);
    EXPECT_EQ(viewer().fxiBackg->Height(), 3000);
    // From here on the viewer may change size while its content keeps the 6000 twips of the last
    // move.
    viewer().setNoResizeContent(true);
    viewer().Move(0, 0, 9000, 6000);
    EXPECT_EQ(viewer().PgsBack->Width(), 6000);

    // The enabled state kept with the host form.
    mx3d::PropertyBag bag;
    // The two enabled states are kept apart: setWinEnabled(false) writes nothing to the bag, and
    // only setEnabled(false) adds the entry. The empty bag has to be checked first, as the same
    // one is used again.
    viewer().setWinEnabled(false);
    viewer().WriteProperties(bag);
    EXPECT_EQ(bag.Count(), 0);
    viewer().setEnabled(false);
    viewer().WriteProperties(bag);
    EXPECT_TRUE(bag.Contains(QStringLiteral("Enabled")));
}
