// The form viewer's table forms driven by clicks on the form's buttons and
// by its members: moves, new and deleted records, the search, Tab and Enter,
// pictures kept in the record, the grid, and a read-only database; the
// database is checked with the sqlite3 program after the steps.
#include "ViewerTestSupport.h"

#include "dbforms/ImageButtonPanel.h"
#include "dbforms/ImageFieldPicture.h"
#include "dbforms/classDataBase.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjGrid.h"
#include "dbforms/classMxObjImageField.h"

#include "common/frmFileDialog.h"
#include "controls/MxTextField.h"
#include "model/classMxButton.h"
#include "model/classMxObjBackg.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ModalRunner.h"
#include "tests/platform/dao/DaoTestSupport.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <tuple>

using namespace viewertest;
using dbforms::MxForm;
using dbforms::classMxObjField;
using platform::MsgResult;

namespace {

const QString kDb = QStringLiteral("Clienti.mdb");
const QString kForm = QStringLiteral("Clienti.frt");

class TableForm : public ViewerTest
{
protected:
    // The kind is passed on to the viewer's fixture. Authoring is the usual one; the derived
    // fixture below asks for Player, in whose tests the database is read-only.
    explicit TableForm(Kind kind = Kind::Authoring) : ViewerTest(kind) {}

    // The form, and its table with the records given (name, city, link).
    void Make(const std::vector<std::tuple<QString, QString, int>>& records, bool withPictureColumn = true,
              bool withNotes = true, const std::vector<std::shared_ptr<model::ModelObject>>& extra = {})
    {
        // The numbers must match the columns made below: text fields 1 to 3 show Field_1 to
        // Field_3, the image field 4 shows Field_4.
        std::vector<std::shared_ptr<model::ModelObject>> objects = {
            Background(kBackColour),
            Field(classMxObjField::KindTextField, 1, QStringLiteral("Nome"), 300, 300),
            Field(classMxObjField::KindTextField, 2, QStringLiteral("Città"), 300, 900),
            Field(classMxObjField::KindTextField, 3, QStringLiteral("Note"), 300, 1500),
            ImageField(4, 3000, 300, 1500, 1500),
            Grid(4800, 300, 3900, 2700),
        };
        // The extra objects go in after the standard buttons. The test of two buttons with one
        // number needs this order, since the one shown last wins.
        AddButtons(objects);
        objects.insert(objects.end(), extra.begin(), extra.end());
        SaveForm(kForm, objects);
        auto db = NewDatabase(kDb);
        QStringList texts{QStringLiteral("Field_1"), QStringLiteral("Field_2")};
        // Without notes the form still has text field 3 but the table has no column for it, which
        // gives the case of a field bound to nothing.
        if (withNotes)
            texts << QStringLiteral("Field_3");
        CreateTable(*db, QStringLiteral("Clienti"), texts,
                    withPictureColumn ? QStringList{QStringLiteral("Field_4")} : QStringList());
        // Only name, city and link are written, so the notes and the picture start out unset in
        // each record.
        for (const auto& [name, city, link] : records)
            AddRecord(*db, QStringLiteral("Clienti"), {QStringLiteral("Field_1"), name, QStringLiteral("Field_2"),
                                                       city, QStringLiteral("Nodo"), link});
        db->Close();
    }

    // Two text fields, the second reaching into the first, over a grid; 40
    // records named "Nome 1" ..., the second field's texts made from the
    // pattern and the record's number.
    void MakeForty(const QString& second)
    {
        SaveForm(kForm,
                 {Background(kBackColour), Field(classMxObjField::KindTextField, 1, QStringLiteral("Nome"), 300, 300),
                  Field(classMxObjField::KindTextField, 2, QStringLiteral("Città"), 300, 600, 2400, 900),
                  Grid(4800, 300, 3900, 2700)});
        auto db = NewDatabase(kDb);
        CreateTable(*db, QStringLiteral("Clienti"), {QStringLiteral("Field_1"), QStringLiteral("Field_2")});
        // Records count from 1, so record n is "Nome n". QString::arg replaces each %1 in the
        // pattern, so a pattern may hold the number twice: for 7, "numero %1, interno %1" becomes
        // "numero 7, interno 7".
        for (int n = 1; n <= 40; ++n)
            AddRecord(*db, QStringLiteral("Clienti"),
                      {QStringLiteral("Field_1"), QStringLiteral("Nome %1").arg(n), QStringLiteral("Field_2"),
                       second.arg(n)});
        db->Close();
    }

    // Bruno has no link (-1), and his city is the only one beginning with B, which the search test
    // relies on.
    void MakeThree() { Make({{"Anna", "Roma", 3}, {"Bruno", "Bari", -1}, {"Carla", "Como", 5}}); }

    // The names of the table's records, as the sqlite3 program reads them.
    QString Names() const { return Sql(kDb, QStringLiteral("SELECT group_concat(Field_1, ',') FROM Clienti")); }

    platform::fx::FxShape* ButtonShape(int id) { return viewer().fxsButton(id); }
    // The button's number chooses the action: 0 first, 1 previous, 2 next, 3 last, 4 new, 5
    // delete, 6 search, 7 run the link. The press and the release both fall in the middle of the
    // shape.
    void Press(int id)
    {
        QTest::mouseClick(ButtonShape(id), Qt::LeftButton, {}, ButtonShape(id)->rect().center());
    }
    mx3d::MxTextField* TextField(int n)
    {
        return qobject_cast<mx3d::MxTextField*>(viewer().GetControl(QStringLiteral("Field_") + QString::number(n)));
    }
    // The key is sent to the field's inner text box, the widget that takes the typing, not to the
    // field around it.
    void PressKey(int n, Qt::Key key) { QTest::keyClick(TextField(n)->ActiveTextBox(), key); }
    // The pair is the number reported and the count of records. Before the first move it is (-9,
    // -9), so a test fails on the comparison instead of reading an empty vector.
    std::pair<int, int> LastMove() const { return moves.empty() ? std::make_pair(-9, -9) : moves.back(); }
};

// The same forms and records as above, run in the player.
class PlayerTableForm : public TableForm
{
protected:
    PlayerTableForm() : TableForm(Kind::Player) {}
};

} // namespace

TEST_F(TableForm, ButtonsAndPositionsMoveThroughTheRecordsAndStopAtTheEnds)
{
    MakeThree();
    ASSERT_TRUE(Display(kForm));
    EXPECT_EQ(LastMove(), std::make_pair(1, 3));
    struct Step
    {
        const char* what;
        int button;   // a button to press, or -1
        // Positions count from 0, while the numbers reported count from 1: position 1 shows Bruno
        // and reports 2. Negative values are commands: -3 goes to the next record, -2 to the
        // previous one, -5 stays.
        int position; // else a position for FRT_MoveToRecord
        int number;
        const char* name;
    };
    // The steps depend on each other, each starting from the record the one before left. The steps
    // at either end show that a move that can go no further still reports itself. With -5 the
    // record stays Bruno although the number reported is 3.
    const Step steps[] = {
        {"Avanti", 2, 0, 2, "Bruno"},
        {"Avanti", 2, 0, 3, "Carla"},
        {"Avanti on the last", 2, 0, 3, "Carla"},
        {"Indietro", 1, 0, 2, "Bruno"},
        {"Inizio", 0, 0, 1, "Anna"},
        {"Indietro on the first", 1, 0, 1, "Anna"},
        {"Ultimo", 3, 0, 3, "Carla"},
        {"position 0", -1, 0, 1, "Anna"},
        {"position 1", -1, 1, 2, "Bruno"},
        {"stay, grid shown", -1, -5, 3, "Bruno"},
    };
    for (const Step& step : steps) {
        const size_t before = moves.size();
        if (step.button >= 0)
            Press(step.button);
        else
            viewer().FRT_MoveToRecord(step.position);
        // Each step must raise exactly one move. The check stops the test on failure because the
        // last entry would otherwise belong to an earlier step.
        ASSERT_EQ(moves.size(), before + 1) << step.what;
        EXPECT_EQ(moves.back(), std::make_pair(step.number, 3)) << step.what;
        EXPECT_EQ(TextOf(1), QString::fromUtf8(step.name)) << step.what;
    }
    // Row 0 of the grid holds the titles, so Bruno, the second record, is on row 2.
    EXPECT_EQ(viewer().msgGrid->Row(), 2);
    viewer().HideGrid();
    // With the grid hidden the same command reports 0 in place of 3, so the number after -5 does
    // not tell which record is shown.
    viewer().FRT_MoveToRecord(-5);
    EXPECT_EQ(LastMove(), std::make_pair(0, 3));

    // Choosing a row of the grid moves to its record.
    viewer().UpdateGrid();
    viewer().msgGrid->show();
    viewer().fxtGrid->show();
    // Row 3 is the third record because of the row of titles. Setting the row from code must work
    // like a user's choice.
    viewer().msgGrid->setRow(3);
    EXPECT_EQ(LastMove(), std::make_pair(3, 3));
    EXPECT_EQ(TextOf(2), QStringLiteral("Como"));
    EXPECT_FALSE(viewer().Busy());
}

// Stepping through the records paints the fields' boxes, the grid's rows and
// its scroll bar (not its titles): what lies under them (the form's picture, the frames) is
// left as it is, also where one field reaches into another.
TEST_F(TableForm, SteppingThroughTheRecordsPaintsNothingUnderTheFieldsAndTheGrid)
{
    MakeForty(QStringLiteral("Città %1"));
    ASSERT_TRUE(Display(kForm));
    // A hidden grid would paint nothing and the test would prove less than it says.
    ASSERT_TRUE(viewer().IsGridVisible());
    // An event filter that adds up the areas of the paint events sent to the widget it watches.
    struct Under : QObject
    {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            // Returning false lets the event through, so the widget is painted as usual while it
            // is being watched.
            return false;
        }
    } under;
    viewer().fxiBackg->installEventFilter(&under);
    // The paints left over from opening the form are done before the steps start. Two turns are
    // used because the work queued in the first may itself ask for a repaint.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    // Nor are the grid's titles painted again.
    Under titles;
    viewer().msgGrid->Table()->horizontalHeader()->viewport()->installEventFilter(&titles);
    // The area to be left alone underneath: both fields, and the grid less one pixel on each side.
    QRegion moving = TextField(1)->geometry().united(TextField(2)->geometry());
    moving += viewer().msgGrid->geometry().adjusted(1, 1, -1, -1);
    // The form opens on record 1, so 39 moves to the next record reach the fortieth, which makes
    // the grid scroll on the way.
    for (int record = 2; record <= 40; ++record) {
        // The area is cleared at each step so that a failure names its record. The area of the
        // titles is left to add up over all the steps and is checked once at the end.
        under.painted = QRegion();
        viewer().FRT_MoveToRecord(-3);
        // The move's queued work, then its paint.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(under.painted.intersected(moving).isEmpty()) << "record " << record;
    }
    // This proves that the moves really took place; without them the empty areas would mean
    // nothing.
    EXPECT_EQ(TextOf(1), QStringLiteral("Nome 40"));
    EXPECT_TRUE(titles.painted.isEmpty());
}

// A record stepped away from and back to looks as it did: its fields, the
// grid's selected row and the rows around it, the scroll bars.
TEST_F(TableForm, ARecordSteppedAwayFromAndBackToLooksAsItDid)
{
    // The text is longer than in the test above and holds the record's number twice, so
    // neighbouring records differ in two places.
    MakeForty(QStringLiteral("Via della Scala, numero %1, scala B, interno %1"));
    ASSERT_TRUE(Display(kForm));
    // Taking the picture after each move, not only at the end, makes every step paint, so that
    // traces left by a partial repaint can pile up.
    const auto shown = [&] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        return viewer().grab().toImage();
    };
    // Forward from the first record and back; back from one the grid
    // scrolled to and forward again, within the rows it shows.
    for (const auto& [from, away, back] : {std::tuple{1, -3, -2}, std::tuple{30, -2, -3}}) {
        SCOPED_TRACE(from);
        // Positions count from 0, so record 30 is position 29.
        viewer().FRT_MoveToRecord(from - 1);
        const QImage before = shown();
        // Starting at 1, eight steps lead to record 9 and eight back to 1; starting at 30, they
        // lead to 22 and back to 30.
        for (int i = 0; i < 8; ++i) {
            viewer().FRT_MoveToRecord(away);
            shown();
        }
        // If the picture had not changed on the way, finding it the same at the end would prove
        // nothing.
        EXPECT_NE(shown(), before);
        for (int i = 0; i < 8; ++i) {
            viewer().FRT_MoveToRecord(back);
            shown();
        }
        EXPECT_EQ(TextOf(1), QStringLiteral("Nome %1").arg(from));
        // The two pictures are compared pixel by pixel.
        EXPECT_EQ(shown(), before);
    }
}

// Between moves, once the event loop has turned, the database is free for
// another program, and the next move shows what it wrote.
TEST_F(TableForm, AnotherProgramWritesBetweenMoves)
{
    MakeThree();
    ASSERT_TRUE(Display(kForm));
    Press(2);
    EXPECT_EQ(TextOf(1), QStringLiteral("Bruno"));
    EXPECT_EQ(TextField(2)->ActiveTextBox()->toPlainText(), QStringLiteral("Bari"));
    // One turn of the event loop is enough to let go of the database. Without it the write below
    // could find the database still in use.
    QCoreApplication::sendPostedEvents();
    // A successful UPDATE prints nothing, so the empty text is the proof that it went through.
    EXPECT_EQ(Sql(kDb, QStringLiteral("UPDATE Clienti SET Field_2 = 'Cosenza' WHERE Field_1 = 'Carla'")), QString());
    // Carla is the record after Bruno, the one just rewritten. Seeing Cosenza shows that the
    // record is read at the move and not kept from before.
    Press(2);
    EXPECT_EQ(TextOf(2), QStringLiteral("Cosenza"));
    EXPECT_EQ(LastMove(), std::make_pair(3, 3));
}

TEST_F(TableForm, ReleasingOutsideAButtonDoesNothing)
{
    MakeThree();
    ASSERT_TRUE(Display(kForm));
    const size_t before = moves.size();
    QTest::mousePress(ButtonShape(2), Qt::LeftButton, {}, ButtonShape(2)->rect().center());
    // A negative point lies outside the button's shape, so the press is started and then given up.
    QTest::mouseRelease(ButtonShape(2), Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(moves.size(), before);
    EXPECT_EQ(TextOf(1), QStringLiteral("Anna"));

    // The search button released outside stays released, and the search off.
    QTest::mousePress(ButtonShape(6), Qt::LeftButton, {}, ButtonShape(6)->rect().center());
    QTest::mouseRelease(ButtonShape(6), Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(viewer().SearchState(), MxForm::Browsing);
    // Hidden or disabled will both do; what matters is that the field takes no typing outside the
    // search.
    EXPECT_TRUE(TextField(1)->isHidden() || !TextField(1)->isEnabled());
}

TEST_F(TableForm, ANewRecordIsWrittenOnlyWhenItWasChanged)
{
    MakeThree();
    ASSERT_TRUE(Display(kForm));
    Press(4); // Nuovo
    // The new record is not counted until it is stored: the count stays at 3.
    EXPECT_EQ(LastMove(), std::make_pair(3, 3));
    EXPECT_EQ(TextOf(1), QString());
    Press(2); // leaving it untouched gives it up
    // The move starts from Anna, who was shown before the new record, so the next one is Bruno.
    EXPECT_EQ(TextOf(1), QStringLiteral("Bruno"));
    EXPECT_EQ(Names(), QStringLiteral("Anna,Bruno,Carla"));

    Press(4);
    // Setting the text is enough to mark the record as changed, which decides whether the next
    // move writes it.
    TextField(1)->setText(QStringLiteral("Dora"));
    TextField(2)->setText(QStringLiteral("Asti"));
    Press(3); // Ultimo: written first, then shown
    EXPECT_EQ(Names(), QStringLiteral("Anna,Bruno,Carla,Dora"));
    // A record added without a link is stored with -1 in Nodo.
    EXPECT_EQ(Sql(kDb, QStringLiteral("SELECT Field_2 || '|' || Nodo FROM Clienti WHERE Field_1 = 'Dora'")),
              QStringLiteral("Asti|-1"));
    EXPECT_EQ(LastMove(), std::make_pair(4, 4));
    // Four records and the row of titles make five rows.
    EXPECT_EQ(viewer().msgGrid->Rows(), 5);
}

TEST_F(TableForm, AnEmptyTableShowsANewRecordThatMovingWritesOnlyWhenChanged)
{
    Make({});
    ASSERT_TRUE(Display(kForm));
    // With no records the form reports (0, 0) and offers a blank record. Moving twice with nothing
    // typed must leave the table empty.
    EXPECT_EQ(LastMove(), std::make_pair(0, 0));
    Press(2);
    Press(2);
    EXPECT_EQ(Sql(kDb, QStringLiteral("SELECT count(*) FROM Clienti")), QStringLiteral("0"));
    TextField(1)->setText(QStringLiteral("Elena"));
    Press(2);
    EXPECT_EQ(Names(), QStringLiteral("Elena"));
    // The only record is also the next one: after the write the form stays on it.
    EXPECT_EQ(TextOf(1), QStringLiteral("Elena"));
}

TEST_F(TableForm, DeletingAsksAndOnlyYesDeletes)
{
    MakeThree();
    ASSERT_TRUE(Display(kForm));
    Press(2);
    // The answer is queued before the press, because the question is asked while the click is
    // being handled.
    prompts().AnswerMessage(MsgResult::No);
    Press(5); // Cancella
    ASSERT_EQ(prompts().Asked().size(), 1u);
    EXPECT_EQ(prompts().Asked().back().text, QStringLiteral("Confermi la cancellazione del record attuale ?."));
    EXPECT_EQ(prompts().Asked().back().icon, platform::MsgIcon::Question);
    EXPECT_EQ(prompts().Asked().back().buttons, platform::MsgButtons::YesNo);
    // A refused deletion still raises a move, with 3 as its number, although the record shown is
    // still Bruno, the second.
    EXPECT_EQ(LastMove(), std::make_pair(3, 3));
    EXPECT_EQ(Names(), QStringLiteral("Anna,Bruno,Carla"));
    EXPECT_EQ(TextOf(1), QStringLiteral("Bruno"));

    prompts().AnswerMessage(MsgResult::Yes);
    Press(5);
    EXPECT_EQ(Names(), QStringLiteral("Anna,Carla"));
    // The record that followed the deleted one is shown.
    EXPECT_EQ(TextOf(1), QStringLiteral("Carla"));
    // Carla has moved up to second of two, and the grid is down to two records and its titles.
    EXPECT_EQ(LastMove(), std::make_pair(2, 2));
    EXPECT_EQ(viewer().msgGrid->Rows(), 3);

    prompts().AnswerMessage(MsgResult::Yes);
    // Nothing follows Carla, so the form steps back to Anna.
    Press(5); // the last one: the one before it comes back
    EXPECT_EQ(Names(), QStringLiteral("Anna"));
    EXPECT_EQ(TextOf(1), QStringLiteral("Anna"));
}

TEST_F(TableForm, TheSearchTakesValuesFindsRecordsTellsWhenNoneAndLeaves)
{
    MakeThree();
    ASSERT_TRUE(Display(kForm));
    Press(6); // Cerca: the fields take search values
    EXPECT_EQ(viewer().SearchState(), MxForm::SearchEntry);
    EXPECT_TRUE(ButtonShape(6) && viewer().fxsButton(6));
    // All three text fields must open for typing, empty and in the search colour, whatever the
    // record showed in them.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(TextField(n)->isEnabled()) << n;
        EXPECT_EQ(TextField(n)->Text(), QString()) << n;
        EXPECT_EQ(TextField(n)->BackColor(), 0x80000018u) << n;
    }
    // Adding and deleting wait for the search to end.
    prompts().AnswerMessage(MsgResult::Ok).AnswerMessage(MsgResult::Ok);
    // Two answers were queued, one for each refusal: neither button does anything but show its
    // message.
    Press(4);
    Press(5);
    EXPECT_EQ(prompts().Messages(),
              (QStringList{QStringLiteral("In modalità di ricerca non è possibile inserire nuovi record"),
                           QStringLiteral("In modalità di ricerca non è possibile eliminare record")}));

    // The spaces and the small letter are there to be ignored: " b " must find Bari.
    TextField(2)->setText(QStringLiteral(" b "));
    PressKey(2, Qt::Key_Return);
    EXPECT_EQ(viewer().SearchState(), MxForm::SearchResults);
    // Numbers and counts now refer to the records found, so Bruno is 1 of 1 although he is second
    // in the table.
    EXPECT_EQ(LastMove(), std::make_pair(1, 1));
    EXPECT_EQ(TextOf(1), QStringLiteral("Bruno"));
    // Values typed among the results change no record.
    TextField(3)->setText(QStringLiteral("appunto"));
    EXPECT_FALSE(viewer().Database()->IsRecordChanged());
    // A move is what would save a changed record, so it is made here to show that the typed note
    // does not reach the table.
    Press(2);
    EXPECT_EQ(Sql(kDb, QStringLiteral("SELECT count(*) FROM Clienti WHERE Field_3 IS NOT NULL")),
              QStringLiteral("0"));

    // Pressed again, the button leaves the search and every record is back.
    Press(6);
    EXPECT_EQ(viewer().SearchState(), MxForm::Browsing);
    // Leaving the search brings back the full set and starts again at its first record.
    EXPECT_EQ(LastMove(), std::make_pair(1, 3));
    EXPECT_FALSE(TextField(1)->isEnabled());
    EXPECT_EQ(TextField(1)->BackColor(), quint32(kFieldColour));
    EXPECT_EQ(TextOf(1), QStringLiteral("Anna"));

    // No record found: the box, and the values can be typed again; a move
    // runs the search too.
    Press(6);
    TextField(1)->setText(QStringLiteral("Zeno"));
    prompts().AnswerMessage(MsgResult::Ok);
    // The command for the next record, given while values are being typed, runs the search in
    // place of moving.
    viewer().FRT_MoveToRecord(-3);
    EXPECT_EQ(prompts().Messages().last(),
              QStringLiteral("Non è stato trovato nessun record che corrisponde ai dati inseriti"));
    EXPECT_EQ(prompts().Asked().back().icon, platform::MsgIcon::Information);
    // After a search without result the form stays open for typing, so the user can correct the
    // value; only the button leaves the search.
    EXPECT_EQ(viewer().SearchState(), MxForm::SearchEntry);
    Press(6);
    EXPECT_EQ(viewer().SearchState(), MxForm::Browsing);
    EXPECT_EQ(Names(), QStringLiteral("Anna,Bruno,Carla"));
}

TEST_F(TableForm, SearchValuesAreLiteralPrefixesWithoutRegardToCase)
{
    // The names hold the characters that mean something in SQL or in its patterns: a quote, a
    // percent sign and an underscore.
    Make({{"Anna", "Roma", 1}, {"O'Neil", "Bari", 2}, {"100%", "Como", 3}, {"a_b", "Asti", 4}});
    ASSERT_TRUE(Display(kForm));
    struct Case
    {
        const char* typed;
        const char* found; // names found, "" for the no-record box
    };
    // A percent sign alone finds nothing, although "100%" contains one, because no name begins
    // with it. As a wildcard it would have found all four. In the same way "_" does not find
    // "a_b", while "a_" does.
    const Case cases[] = {
        {"an", "Anna"},   {"O'", "O'Neil"}, {"100%", "100%"}, {"%", ""},
        {"a_", "a_b"},    {"_", ""},        {"*", ""},        {"'%_*", ""},
    };
    for (const Case& c : cases) {
        // The argument drives the search: 0 opens it for typing, 1 runs it, -1 leaves it. Each
        // case goes through all three, so the next one starts from browsing.
        viewer().FRT_FindRecord(0);
        TextField(1)->setText(QString::fromUtf8(c.typed));
        // An answer is queued only where no record is expected. Together with the check after the
        // loop this shows that the message came up in exactly those cases.
        if (!*c.found)
            prompts().AnswerMessage(MsgResult::Ok);
        viewer().FRT_FindRecord(1);
        if (*c.found) {
            EXPECT_EQ(viewer().SearchState(), MxForm::SearchResults) << c.typed;
            EXPECT_EQ(TextOf(1), QString::fromUtf8(c.found)) << c.typed;
            EXPECT_EQ(LastMove().second, 1) << c.typed;
        } else {
            EXPECT_EQ(viewer().SearchState(), MxForm::SearchEntry) << c.typed;
        }
        viewer().FRT_FindRecord(-1);
    }
    EXPECT_TRUE(prompts().AllAnswered());
    // None of the odd values typed may have added or removed a record.
    EXPECT_EQ(Sql(kDb, QStringLiteral("SELECT count(*) FROM Clienti")), QStringLiteral("4"));
}

TEST_F(TableForm, LeavingTheSearchOnAnEmptyTableReturnsToBrowsing)
{
    Make({});
    ASSERT_TRUE(Display(kForm));
    Press(6);
    // An empty table gives the same message as a search that finds nothing.
    prompts().AnswerMessage(MsgResult::Ok);
    PressKey(1, Qt::Key_Return);
    EXPECT_EQ(viewer().SearchState(), MxForm::SearchEntry);
    Press(6); // no box: leaving always goes back to the records
    EXPECT_EQ(viewer().SearchState(), MxForm::Browsing);
    EXPECT_EQ(LastMove(), std::make_pair(0, 0));
    Press(4); // and a record can be added
    TextField(1)->setText(QStringLiteral("Fabio"));
    // Going to the first record saves the new one, as the other moves do.
    Press(0);
    EXPECT_EQ(Names(), QStringLiteral("Fabio"));
}

TEST_F(TableForm, TabGoesToTheNextShownTextField)
{
    MakeThree();
    ASSERT_TRUE(Display(kForm));
    viewer().activateWindow();
    // A widget can have the keyboard focus only in an active window, so the test waits for it
    // before looking at the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer()));
    // The search is opened because the text fields are not open for typing while browsing.
    viewer().FRT_FindRecord(0);
    TextField(2)->setText(QStringLiteral("Bari"));
    TextField(1)->SelectControlText();
    PressKey(1, Qt::Key_Tab);
    EXPECT_TRUE(TextField(2)->ActiveTextBox()->hasFocus());
    // The text of the field reached is selected, so typing replaces it.
    EXPECT_EQ(TextField(2)->ActiveTextBox()->textCursor().selectedText(), QStringLiteral("Bari"));
    TextField(3)->SelectControlText();
    // There is no wrapping round: Tab on the last field leaves the focus where it is.
    PressKey(3, Qt::Key_Tab); // the last one: nothing
    EXPECT_TRUE(TextField(3)->ActiveTextBox()->hasFocus());
}

TEST_F(TableForm, APictureChosenIsStoredShownBackAndKeptBySavesAndLinkWrites)
{
    MakeThree();
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(Host(QStringLiteral("foto.png"))));
    // Host gives the path as the test's own code uses it, Suite the path handed to the program.
    // The size is kept to compare with the length of the stored bytes.
    const qint64 size = QFileInfo(Host(QStringLiteral("foto.png"))).size();
    ASSERT_TRUE(Display(kForm));

    Press(4);
    // The tag tells the button panel which image field it works for: "0" is the one read below
    // through fxiImage(0).
    viewer().picImageButtons->setTag(QStringLiteral("0"));
    // The handler must be in place before the click, since the click opens a dialog and does not
    // return until that is closed. A failed ASSERT leaves only the handler, not the test.
    program().onModal([&](QDialog& shown) {
        auto* dialog = qobject_cast<common::frmFileDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Scegli l'immagine da inserire nel campo immagine"));
        dialog->txtFileName->setText(Suite(QStringLiteral("foto.png")));
        dialog->CmbOK->click();
    });
    viewer().picImageButtons->cmdAddImage->click();
    // Choosing a picture alone marks the record as changed, before any text is typed.
    EXPECT_TRUE(viewer().Database()->IsRecordChanged());
    EXPECT_EQ(viewer().fxiImage(0)->Picture().size(), QSize(20, 10));
    TextField(1)->setText(QStringLiteral("Dora"));
    Press(2);
    // The same length as the file means that the file's own bytes are stored, not the picture
    // encoded anew.
    EXPECT_EQ(Sql(kDb, QStringLiteral("SELECT length(Field_4) FROM Clienti WHERE Field_1 = 'Dora'")),
              QString::number(size));

    // Away and back: the picture comes from the record's bytes, over no
    // fill; a record without picture shows the field's fill.
    Press(0);
    EXPECT_TRUE(viewer().fxiImage(0)->Picture().isNull());
    EXPECT_TRUE(viewer().fxiImage(0)->FillEnabled());
    Press(3);
    EXPECT_EQ(TextOf(1), QStringLiteral("Dora"));
    EXPECT_EQ(viewer().fxiImage(0)->Picture().size(), QSize(20, 10));
    // The picture now comes from the database, so there is no file name to go with it.
    EXPECT_EQ(viewer().fxiImage(0)->FileName(), QString());
    EXPECT_FALSE(viewer().fxiImage(0)->FillEnabled());

    // Writing the record's link keeps the picture shown from the record.
    viewer().setFRT_OrvantoLink(9);
    // One query reads the link and the length of the picture, so a link write that dropped or
    // rewrote the picture would show here.
    EXPECT_EQ(Sql(kDb, QStringLiteral("SELECT Nodo || '|' || length(Field_4) FROM Clienti WHERE Field_1 = 'Dora'")),
              QStringLiteral("9|") + QString::number(size));
    EXPECT_EQ(viewer().FRT_OrvantoLink(), 9);
}

TEST_F(TableForm, APictureDeletedThroughItsButtonEmptiesTheColumnWhenTheRecordIsSaved)
{
    Make({});
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(Host(QStringLiteral("foto.png"))));
    ASSERT_TRUE(Display(kForm));
    viewer().picImageButtons->setTag(QStringLiteral("0"));
    program().onModal([&](QDialog& shown) {
        auto* dialog = qobject_cast<common::frmFileDialog*>(&shown);
        ASSERT_NE(dialog, nullptr);
        dialog->txtFileName->setText(Suite(QStringLiteral("foto.png")));
        dialog->CmbOK->click();
    });
    viewer().picImageButtons->cmdAddImage->click();
    TextField(1)->setText(QStringLiteral("Elena"));
    Press(2); // the first record of the table is written and stays open
    // The picture must be in the table first; otherwise the deletion below would have nothing to
    // empty.
    EXPECT_EQ(Sql(kDb, QStringLiteral("SELECT length(Field_4) FROM Clienti")),
              QString::number(QFileInfo(Host(QStringLiteral("foto.png"))).size()));

    viewer().picImageButtons->cmdDelImage->click();
    EXPECT_TRUE(viewer().fxiImage(0)->Picture().isNull());
    // Deleting changes only the record in memory: the column keeps its bytes until the move writes
    // them away.
    EXPECT_TRUE(viewer().Database()->IsRecordChanged());
    Press(2);
    // Joining NULL to a text gives NULL in SQL, so ifnull puts a word in its place. Getting that
    // word shows that the column is NULL and not a value of length 0.
    EXPECT_EQ(Sql(kDb, QStringLiteral("SELECT Field_1 || '|' || ifnull(length(Field_4), 'vuoto') FROM Clienti")),
              QStringLiteral("Elena|vuoto"));
}

TEST_F(TableForm, APictureFileGoesIntoItsColumnByteForByte)
{
    MakeThree();
    QByteArray bytes(70000, '\0');
    // The values run from 0 to 250 and repeat every 251 bytes: 0, 7, 14 and so on, with byte 36
    // giving 252 % 251 = 1. Zero bytes are among them, and a piece lost or put in the wrong place
    // would not match.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7) % 251);
    for (const auto& [name, content] : {std::pair{"grande.bin", bytes}, std::pair{"vuoto.bin", QByteArray()}}) {
        QFile file(Host(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ASSERT_TRUE(Display(kForm));
    Press(4);
    TextField(1)->setText(QStringLiteral("Dora"));
    // The record just added is still open for writing, which lets ReadBLOB put the bytes straight
    // into its column.
    platform::dao::Recordset& record = *viewer().Database()->Query();
    const QString column = QStringLiteral("Field_4");
    // An empty file gives a valid 0, a missing one an invalid value. toLongLong would turn both
    // into 0, so the second check asks isValid.
    EXPECT_EQ(viewer().ReadBLOB(Suite(QStringLiteral("vuoto.bin")), record, column).toLongLong(), 0);
    EXPECT_FALSE(viewer().ReadBLOB(Suite(QStringLiteral("manca.bin")), record, column).isValid());
    // The large file is read last, so its bytes are the ones the move below stores.
    EXPECT_EQ(viewer().ReadBLOB(Suite(QStringLiteral("grande.bin")), record, column).toLongLong(), 70000);
    Press(2);
    // The sqlite3 hex function writes capital letters and toHex small ones, hence the conversion.
    EXPECT_EQ(Sql(kDb, QStringLiteral("SELECT hex(Field_4) FROM Clienti WHERE Field_1 = 'Dora'")),
              QString::fromLatin1(bytes.toHex().toUpper()));
    // Shown again, bytes that are no picture leave the field empty.
    Press(3);
    EXPECT_EQ(TextOf(1), QStringLiteral("Dora"));
    EXPECT_TRUE(viewer().fxiImage(0)->Picture().isNull());
}

TEST_F(TableForm, AChangedRecordThatIsNotBeingEditedIsToldAndTheMoveGoesOn)
{
    MakeThree();
    ASSERT_TRUE(Display(kForm));
    // The text is changed on a stored record without the search or the button for a new one, so
    // the record is marked as changed while it is not open for writing.
    TextField(1)->setText(QStringLiteral("Annalisa"));
    EXPECT_TRUE(viewer().Database()->IsRecordChanged());
    prompts().AnswerMessage(MsgResult::Ok);
    Press(2);
    ASSERT_EQ(prompts().Asked().size(), 1u);
    EXPECT_EQ(prompts().Asked().back().text, QStringLiteral("Errore: Il record si torva in uno stato non previsto."));
    EXPECT_EQ(prompts().Asked().back().icon, platform::MsgIcon::Exclamation);
    // The user is told once, then the move is made all the same. The text typed is lost: Anna
    // keeps her name.
    EXPECT_EQ(LastMove(), std::make_pair(2, 3));
    EXPECT_EQ(TextOf(1), QStringLiteral("Bruno"));
    EXPECT_EQ(Names(), QStringLiteral("Anna,Bruno,Carla"));
}

TEST_F(TableForm, BadStoredPicturesAndMissingColumnsGiveNoCrash)
{
    Make({{"Anna", "Roma", 1}}, true, false); // no column for the notes field
    {
        auto db = platform::dao::Database::OpenDatabase(Suite(kDb));
        auto records = db->OpenRecordset(platform::dao::Query(QStringLiteral("Clienti")));
        records->Edit();
        // Plain text in the picture column stands for bytes that no image reader can decode.
        records->setValue(QStringLiteral("Field_4"), QByteArray("non una immagine"));
        records->Update();
        db->Close();
    }
    // The fingerprint is taken after the preparation, so it covers all that the viewer does:
    // showing the form, a failing search and leaving it.
    const QString before = daotest::Fingerprint(Host(kDb));
    ASSERT_TRUE(Display(kForm));
    EXPECT_EQ(TextOf(1), QStringLiteral("Anna"));
    EXPECT_EQ(TextOf(2), QStringLiteral("Roma"));
    EXPECT_TRUE(viewer().fxiImage(0)->Picture().isNull());

    // A search on the field without a column: the engine's message, nothing
    // changed.
    viewer().FRT_FindRecord(0);
    // Field 3 has no column in this table, so the query itself fails. That is a different case
    // from finding no record, hence the exclamation icon.
    TextField(3)->setText(QStringLiteral("x"));
    prompts().AnswerMessage(MsgResult::Ok);
    viewer().FRT_FindRecord(1);
    ASSERT_EQ(prompts().Asked().size(), 1u);
    EXPECT_EQ(prompts().Asked().back().icon, platform::MsgIcon::Exclamation);
    viewer().FRT_FindRecord(-1);
    EXPECT_EQ(TextOf(1), QStringLiteral("Anna"));
    EXPECT_EQ(daotest::Fingerprint(Host(kDb)), before);
}

TEST_F(PlayerTableForm, AReadOnlyDatabaseShowsAnEmptyTableAndNeitherAddsNorDeletes)
{
    Make({});
    const QString before = daotest::Fingerprint(Host(kDb));
    ASSERT_TRUE(Display(kForm));
    EXPECT_EQ(LastMove(), std::make_pair(0, 0));
    EXPECT_EQ(TextOf(1), QString());
    // New, delete and next are tried in turn. On a read-only database they must do nothing and ask
    // nothing, even with the blank record of an empty table on the screen.
    Press(4);
    Press(5);
    Press(2);
    EXPECT_TRUE(prompts().Asked().empty());
    EXPECT_EQ(daotest::Fingerprint(Host(kDb)), before);
}

TEST_F(PlayerTableForm, AReadOnlyDatabaseBrowsesWithoutAsking)
{
    MakeThree();
    const QString before = daotest::Fingerprint(Host(kDb));
    ASSERT_TRUE(Display(kForm));
    Press(3);
    EXPECT_EQ(TextOf(1), QStringLiteral("Carla"));
    // No answer is queued because the question before a deletion must not come up at all.
    Press(5);
    EXPECT_TRUE(prompts().Asked().empty());
    EXPECT_EQ(viewer().FRT_OrvantoLink(), 5);
    // Reading the link works on a read-only database; writing it throws, so the caller learns that
    // nothing was stored.
    EXPECT_THROW(viewer().setFRT_OrvantoLink(2), platform::Error);
    EXPECT_EQ(daotest::Fingerprint(Host(kDb)), before);
}

TEST_F(TableForm, EseguiRaisesTheRecordsLinkWhichIsWrittenOnlyIntoAStoredRecord)
{
    MakeThree();
    ASSERT_TRUE(Display(kForm));
    Press(7); // Esegui
    Press(2);
    Press(7);
    // The button raises the link of the record shown: 3 for Anna, and for Bruno -1 too. Whoever
    // receives it must be ready for a record without a link.
    EXPECT_EQ(links, (std::vector<int>{3, -1}));

    // Bruno is shown, so the middle value changes and the others stay.
    viewer().setFRT_OrvantoLink(6);
    EXPECT_EQ(Sql(kDb, QStringLiteral("SELECT group_concat(Nodo, ',') FROM Clienti")), QStringLiteral("3,6,5"));
    EXPECT_TRUE(viewer().FRT_FindLinkIndex(6));
    EXPECT_FALSE(viewer().FRT_FindLinkIndex(8));

    // A new record not yet written takes no link: the caller hears of it.
    Press(4);
    EXPECT_THROW(viewer().setFRT_OrvantoLink(2), platform::Error);
    EXPECT_EQ(Sql(kDb, QStringLiteral("SELECT group_concat(Nodo, ',') FROM Clienti")), QStringLiteral("3,6,5"));
    // A record not yet stored reads as having no link, and the refused write has not changed that.
    EXPECT_EQ(viewer().FRT_OrvantoLink(), -1);
}

TEST_F(TableForm, ButtonsOfOneIdShareTheirElementAndAnyCheckButtonWorksTheSearch)
{
    // This button has the same number as the standard one for the next record, but another place
    // on the form.
    auto later = Button(2, 300, 3600);
    const auto check = Button(9, 1500, 3600, true);
    Make({{"Anna", "Roma", 1}, {"Bruno", "Bari", 2}}, true, true, {later, check});
    ASSERT_TRUE(Display(kForm));
    // The Avanti shown last draws on element 2 and is the one that works.
    EXPECT_EQ(ButtonShape(2)->Left(), 300);
    EXPECT_EQ(ButtonShape(2)->top(), 3600);
    // The shape has moved to the place of the later button, so the click goes there and must still
    // lead to the next record.
    Press(2);
    EXPECT_EQ(TextOf(1), QStringLiteral("Bruno"));

    // The form is read back from its file, so the button on the screen is not the object made
    // above. It is the last in the document because the extra objects were added last.
    const auto shown = std::dynamic_pointer_cast<model::classMxButton>(form()->Doc().back());
    ASSERT_TRUE(shown && shown->Id() == 9);
    Press(9);
    EXPECT_EQ(viewer().SearchState(), MxForm::SearchEntry);
    // The button must look pressed for as long as the search lasts and come up again when it ends,
    // so its state and the search's are checked together.
    EXPECT_TRUE(shown->ButtonIsPressed());
    Press(9);
    EXPECT_EQ(viewer().SearchState(), MxForm::Browsing);
    EXPECT_FALSE(shown->ButtonIsPressed());
}

TEST_F(TableForm, TheMouseOverAButtonWithAnEffectHoldsTheCaptureUntilItLeaves)
{
    auto hover = Button(8, 300, 3600);
    hover->setEffectOnMouseMove(1);
    Make({{"Anna", "Roma", 1}}, true, true, {hover});
    ASSERT_TRUE(Display(kForm));
    QTest::mouseMove(ButtonShape(8), ButtonShape(8)->rect().center());
    // Holding the mouse is how the button learns that the pointer has gone, since moves outside it
    // would otherwise go to other widgets.
    EXPECT_EQ(QWidget::mouseGrabber(), ButtonShape(8));
    // The point lies 30 pixels beyond the right edge. The button must let go of the mouse there,
    // or the rest of the form would get no more clicks.
    QTest::mouseMove(ButtonShape(8), QPoint(ButtonShape(8)->width() + 30, 10));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}
