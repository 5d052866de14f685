/*
 * Exercises the shell's placement, dragging and favourites objects directly, and the editor
 * commands through a program started by the ShellTest fixture. The first two tests need no
 * program, while the rest derive from ShellTest, whose constructor has the current document, the
 * navigator and the scripted prompts ready before a test body runs. The commands act on shared
 * program state, namely the runtime document and the model's selection, so tests arrange that
 * state first and then look at the document afterwards. Messages are answered from a queue that
 * must be filled before the call that raises them.
 */
#include "tests/editor/shell/ShellTestSupport.h"

#include "editor/shell/Global.h"
#include "editor/shell/classButtonSupply.h"
#include "editor/shell/classControlMove.h"
#include "editor/shell/classInsertOffset.h"
#include "editor/shell/frmMain.h"

#include "runtime/RuntimeServices.h"
#include "runtime/frmBuilder.h"

#include "controls/MxPanel.h"
#include "model/EditorSelection.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"

#include <QDir>
#include <QFile>
#include <QWidget>

namespace {

using shelltest::ShellTest;

// Eight reads run past the end of the cascade: the sixth gives 1300, the seventh is back at 300
// and the eighth gives 500.
TEST(InsertOffset, CascadesBy200From300To1300ThenStartsAgain)
{
    editor::classInsertOffset offset;
    const std::vector<qint16> expected = {300, 500, 700, 900, 1100, 1300, 300, 500};
    std::vector<qint16> xs;
    for (size_t i = 0; i < expected.size(); ++i)
        xs.push_back(offset.NextOffsetX());
    EXPECT_EQ(xs, expected);
    // Each axis advances only when read.
    EXPECT_EQ(offset.NextOffsetY(), 300);
    EXPECT_EQ(offset.NextOffsetY(), 500);
    // X was left at 500 by the eighth read, so it goes on to 700; the two Y reads in between have
    // not moved it.
    EXPECT_EQ(offset.NextOffsetX(), 700);
}

// The sizes and positions are in the same unit as the room. In the third case the taken rectangle
// ends at X 1300, so a place starting at 1500 clears it at whatever height. In the fourth, 9600 -
// 1000 = 8600 and 7200 - 500 = 6700 are the furthest corner that still keeps the object inside.
// When no clear place exists, the wanted position comes back unchanged, overlap included.
TEST(InsertPlace, ANewObjectGoesWhereItCoversNoOther)
{
    const QSize room(9600, 7200);
    const QList<QRect> taken{QRect(300, 300, 1000, 500)};
    const struct
    {
        QRect wanted;
        QList<QRect> taken;
        QSize room;
        QPoint place;
    } cases[] = {
        {QRect(300, 300, 1000, 500), {}, room, QPoint(300, 300)},                         // nothing there
        {QRect(2000, 300, 1000, 500), taken, room, QPoint(2000, 300)},                    // clear of it
        {QRect(500, 500, 1000, 500), taken, room, QPoint(1500, 150)},                     // first clear place
        {QRect(9000, 7000, 1000, 500), {}, room, QPoint(8600, 6700)},                     // pulled inside
        {QRect(500, 500, 1000, 500), {QRect(0, 0, 9600, 7200)}, room, QPoint(500, 500)},  // a full room
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor::ClearPlace(c.wanted, c.taken, c.room), c.place) << c.wanted.x() << "," << c.wanted.y();
}

// Holds a mover already attached to a child widget of known size. The widget is measured in pixels
// while the mover's settings and mouse positions are in twips, at 15 twips to the pixel, so
// positions are compared after conversion by Twips(). The form owns the control as its Qt parent,
// which is why nothing here deletes it.
class ControlMove : public ShellTest
{
protected:
    ControlMove()
    {
        control = new QWidget(&form);
        control->setGeometry(20, 10, 40, 30); // 300,150 600x450 twips
        mover.setControl(control);
    }
    // Reads the widget's real geometry rather than the values the mover reports, so a test sees
    // what was actually applied. Results are whole multiples of 15.
    QRect Twips() const
    {
        const QRect g = control->geometry();
        return QRect(g.x() * 15, g.y() * 15, g.width() * 15, g.height() * 15);
    }

    QWidget form;
    QWidget* control;
    editor::classControlMove mover;
};

TEST_F(ControlMove, GridMovesSnapToTheGridFromTheGrabPoint)
{
    mover.setGridX(150);
    mover.setGridY(150);
    mover.setGridOn(true);
    // Grabbed 37 twips right of the left edge, dropped at X 410.
    mover.ProcessMouseDown(1, 0, 337, 200);
    // These four receive the rectangle of the move in progress; the test ignores them and judges
    // the widget after the button is released.
    int left = 0, top = 0, width = 0, height = 0;
    mover.ProcessMouseMove(1, 0, 410, 200, left, top, width, height);
    mover.ProcessMouseUp(1, 0, 410, 200);
    EXPECT_EQ(Twips().x(), 300);
    EXPECT_FALSE(mover.Modified());
    mover.ProcessMouseDown(1, 0, 337, 200);
    mover.ProcessMouseMove(1, 0, 560, 200, left, top, width, height);
    mover.ProcessMouseUp(1, 0, 560, 200);
    EXPECT_EQ(Twips().x(), 450);
    EXPECT_TRUE(mover.Modified());
}

// The key codes are 37 for Left, 39 for Right, 40 for Down and 65 for A; shift is 1 for Shift and
// 2 for Ctrl. Ctrl moves the control and Shift sizes it, by 15 twips a press.
TEST_F(ControlMove, KeysMoveWithinTheRoomAndSizeWithinTheLimits)
{
    mover.setRoomWidth(3000);
    mover.setRoomHeight(3000);
    mover.setMinWidth(570);
    struct Case
    {
        int key;
        int shift;
        QRect after;
    };
    // The rows build on one another, so their order matters: the control keeps its place and size
    // from row to row. The width goes 600, 585, 570 and then stays at the minimum of 570.
    const Case cases[] = {
        {39, 2, QRect(315, 150, 600, 450)}, // Ctrl+Right: one pixel
        {37, 1, QRect(315, 150, 585, 450)}, // Shift+Left: one pixel narrower
        {37, 1, QRect(315, 150, 570, 450)}, // down to MinWidth
        {37, 1, QRect(315, 150, 570, 450)}, // and no further
        {40, 1, QRect(315, 150, 570, 465)}, // Shift+Down: taller
        {65, 2, QRect(315, 150, 570, 465)}, // other keys nothing
    };
    for (const Case& c : cases) {
        mover.setControl(control);
        mover.ProcessKeyDown(c.key, c.shift);
        EXPECT_EQ(Twips(), c.after) << c.key << " " << c.shift;
    }
    // At the left edge of the room Ctrl+Left has nowhere to go: the control stays at 0 instead of
    // going to -15, and a press without effect does not count as a modification.
    control->move(0, 10);
    mover.setControl(control);
    mover.ProcessKeyDown(37, 2);
    EXPECT_EQ(Twips().x(), 0);
    EXPECT_FALSE(mover.Modified());
}

TEST_F(ControlMove, NegativeSettingsAreRefusedWithAMessage)
{
    // Two refusals are expected, so two answers are queued beforehand.
    Prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    mover.setGridX(-1);
    mover.setSizeMode(-2);
    // A refused value leaves the setting as it was. For SizeMode that is -1, so a negative number
    // is not wrong in itself there; -2 is.
    EXPECT_EQ(mover.GridX(), 75);
    EXPECT_EQ(mover.SizeMode(), -1);
    const QStringList messages = Prompts().Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("\nclassControlMove.GridX: valore non corretto")));
    EXPECT_TRUE(messages[1].endsWith(QStringLiteral("\nclassControlMove.SizeMode: valore non corretto")));
}

// The editor commands that the player carries but never reaches change
// nothing there.
class PlayerEditorCommands : public ShellTest
{
};

// Runs the commands with a selected window in place, so that they have something to act on, and
// expects no button, no new document and no question. The three edit commands are given null and
// must answer false.
TEST_F(PlayerEditorCommands, ChoiceKeyIsAddedAndRemovedAndNewDocumentStops)
{
    const auto document = runtime::Document();
    auto node = std::make_shared<model::classMxNode>();
    node->Initialize();
    document->AddNode(node);
    const auto background = model::classMxWindow::NewOfKind(0);
    background->Initialize();
    node->AddWindow(background, true);
    // Building the node and window may have marked the document as changed. Clearing the mark here
    // means that the check after InsertCheckButton speaks for that command alone.
    document->setModified(false);
    model::Selection().SelectedWindow = background;

    editor::Global::InsertCheckButton();
    // A window without buttons may hold a null list or an empty one, and both are accepted.
    EXPECT_TRUE(!background->Btn() || background->Btn()->empty());
    EXPECT_FALSE(document->Modified());

    editor::Global::NewDocument();
    EXPECT_EQ(runtime::Document(), document);
    EXPECT_FALSE(editor::Global::EditVerifyButton(nullptr));
    EXPECT_FALSE(editor::Global::EditCheckButtonLink(nullptr));
    EXPECT_FALSE(editor::Global::EditTextFieldLink(nullptr));
    editor::frmMain& main = editor::MainForm();
    main.mnuButtonObject_Click();
    main.mnuButtonOrder_Click();
    main.mnuWinOrder_Click();
    main.mnuViewNodeinfo_click();
    main.mnuViewMap_click();
    main.mnuHelpAbout_Click();
    EXPECT_TRUE(Prompts().Asked().empty());
}

// The fixture handed this same navigator object to the program's services, so a number set here is
// what the shell reads when it fills the status panel.
TEST_F(PlayerEditorCommands, UpdateNodeStatusWritesTheNodeNumber)
{
    navigator->node = 4;
    editor::Global::UpdateNodeStatus();
    EXPECT_EQ(editor::MainForm().pnlStatusNode->Caption(), QStringLiteral("4"));
}

} // namespace

namespace {

// Windows that show-window links ask for: added to the current node,
// cascading, without a dialog.
class InsertWindows : public ShellTest
{
protected:
    // The insert commands take no node argument, so the node has to be in the running program's
    // document before they are called.
    InsertWindows()
    {
        document = runtime::Document();
        document->setFileName(Suite(QStringLiteral("doc.ovd")));
        node = std::make_shared<model::classMxNode>();
        node->Initialize();
        document->AddNode(node);
    }

    std::shared_ptr<model::classOvdDocument> document;
    std::shared_ptr<model::classMxNode> node;
};

// An empty file name gives 0 and adds no window, while a successful insert returns a positive id
// by which the node finds the window. The two pictures are placed at 300,300 and 500,500, the
// first two steps of the cascade.
TEST_F(InsertWindows, SecondaryWindowsCascadeAndTextWindowsCopyTheLinksOfTheirFile)
{
    QString empty;
    EXPECT_EQ(editor::Global::InsertImageWindow(empty, false), 0);
    EXPECT_TRUE(node->Win().empty());

    QString picture = Suite(QStringLiteral("foto.png"));
    const qint16 first = editor::Global::InsertImageWindow(picture, false);
    const qint16 second = editor::Global::InsertImageWindow(picture, false);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    const auto a = node->FindWinById(first);
    const auto b = node->FindWinById(second);
    EXPECT_EQ(QPoint(a->Left(), a->top()), QPoint(300, 300));
    EXPECT_EQ(QPoint(b->Left(), b->top()), QPoint(500, 500));
    EXPECT_FALSE(a->Primary());
    EXPECT_EQ(a->FileName(), picture);
    EXPECT_TRUE(document->Modified());

    QString movie = Suite(QStringLiteral("film.avi"));
    const auto film = node->FindWinById(editor::Global::InsertMovieWindow(movie, false));
    ASSERT_TRUE(film);
    // A movie window is entered with no size of its own.
    EXPECT_EQ(QSize(film->Width(), film->Height()), QSize(0, 0));

    QString text = Suite(QStringLiteral("nota.txt"));
    const auto note = node->FindWinById(editor::Global::InsertTextWindow(text, false));
    ASSERT_TRUE(note);
    // The first text window gets a link by hand. Inserting the same file again must find that
    // window and bring its link along.
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(1);
    note->AddLink(link, true);
    const auto again = node->FindWinById(editor::Global::InsertTextWindow(text, false));
    ASSERT_TRUE(again);
    ASSERT_TRUE(again->Lnk() && again->Lnk()->size() == 1u);
    // A copy of its own: links are never shared between windows.
    EXPECT_NE(again->Lnk()->front(), link);
    EXPECT_EQ(again->Lnk()->front()->Action(), 1);
}

} // namespace

namespace {

class Favourites : public ShellTest
{
protected:
    static std::shared_ptr<model::classMxButton> Captioned(const QString& caption)
    {
        auto button = std::make_shared<model::classMxButton>();
        button->Initialize();
        button->setCaption(caption);
        return button;
    }
};

// With seven added, P1 drops out and P7 to P2 remain. Moving item 1 to place 6 takes P7 out first,
// which leaves five, so it goes to the end: P6, P5, P4, P3, P2, P7. Removing item 2 then drops P5,
// and the saved file must give back the other five in order.
TEST_F(Favourites, KeepSixNewestFirstMoveAndSurviveTheirFile)
{
    editor::classButtonSupply store;
    for (int i = 1; i <= 7; ++i)
        store.AddButton(*Captioned(QStringLiteral("P%1").arg(i)));
    ASSERT_EQ(store.BtnCount(), 6);
    EXPECT_EQ(store.Item(1)->Caption(), QStringLiteral("P7"));
    EXPECT_EQ(store.Item(6)->Caption(), QStringLiteral("P2"));
    store.MoveButton(1, 6); // past the five left: last
    EXPECT_EQ(store.Item(1)->Caption(), QStringLiteral("P6"));
    EXPECT_EQ(store.Item(6)->Caption(), QStringLiteral("P7"));
    store.RemoveButton(2);
    EXPECT_EQ(store.BtnCount(), 5);

    // The folder is made before saving. Suite and Host name the same file in two notations: the
    // store is given the suite path, while Qt opens the host path.
    QDir(Host(QString())).mkdir(QStringLiteral("Pulsanti"));
    const QString file = Suite(QStringLiteral("Pulsanti")) + QStringLiteral("\\btnfav.ubs");
    store.SaveToFile(file);
    QFile saved(Host(QStringLiteral("Pulsanti/btnfav.ubs")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.read(4).toHex(' '), QByteArray("05 00 00 00")); // the count, 32-bit
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("Pulsanti/btnfav.fil"))));
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("Pulsanti/btnfav.fol"))));

    editor::classButtonSupply loaded;
    loaded.LoadFromFile(file);
    ASSERT_EQ(loaded.BtnCount(), 5);
    EXPECT_EQ(loaded.Item(1)->Caption(), QStringLiteral("P6"));
    EXPECT_EQ(loaded.Item(5)->Caption(), QStringLiteral("P7"));

    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // Positions count from 1. One beyond the count gives a null button and a message, not an
    // exception.
    EXPECT_FALSE(loaded.Item(7));
    ASSERT_EQ(Prompts().Messages().size(), 1);
    EXPECT_TRUE(Prompts().Messages()[0].endsWith(QStringLiteral("classButtonSupply.Item: indice non corretto")));
}

} // namespace
