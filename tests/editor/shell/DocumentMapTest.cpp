// The document map: how the nodes are reached from node 1, the lost nodes,
// jumping and deleting from it.
#include "tests/editor/shell/AuthoringNodeTest.h"

#include "editor/shell/MapTreeModel.h"
#include "editor/shell/frmMain.h"
#include "editor/shell/frmMap.h"
#include "editor/shell/frmMapLegend.h"

#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace {

// Window kinds as AddWindow takes them, followed by the link action that makes a link a jump.
// Links with another action are not followed by the map.
constexpr qint32 kBackground = 0;
constexpr qint32 kDatabase = 2;
constexpr qint32 kText = 7;
constexpr qint32 kJump = 1;

class DocumentMap : public shelltest::AuthoringNodeTest
{
protected:
    // Four nodes are enough for most tests; the longest chain passes its own number.
    explicit DocumentMap(int nodes = 4) : AuthoringNodeTest(nodes) {}

    void StartLink(int node, const QString& data, qint32 action = kJump)
    {
        // Takes a copy of the node's collection, adds the link and sets the copy, so repeated
        // calls add up in order. A node without a collection starts from an empty one.
        auto links = Node(node)->Prop()->StartLink();
        auto copy = std::make_shared<model::MxLinkCollection>(links ? *links : model::MxLinkCollection());
        copy->push_back(Link(action, data));
        Node(node)->Prop()->setStartLink(copy);
    }
    void Button(const std::shared_ptr<model::classMxWindow>& window, const QString& data)
    {
        auto button = std::make_shared<model::classMxButton>();
        button->Initialize();
        window->AddButton(button);
        button->AddLink(Link(kJump, data), true);
    }
    // The tree as lines: indentation by depth, the picture, the text.
    static QStringList Tree(const editor::frmMap& map)
    {
        // The depth is found by climbing the parents up to kNone, so a line shows both the order
        // and the nesting. A top entry has no indentation, and each level adds two blanks.
        const editor::MapTreeModel& entries = map.Entries();
        QStringList lines;
        for (int entry : entries.InTreeOrder()) {
            int depth = 0;
            for (int up = entries.At(entry).parent; up != editor::MapTreeModel::kNone; up = entries.At(up).parent)
                ++depth;
            lines << QString(2 * depth, QLatin1Char(' ')) + QString::number(entries.At(entry).picture)
                         + QLatin1Char(' ') + entries.At(entry).text;
        }
        return lines;
    }
    static int EntryWithText(const editor::frmMap& map, const QString& text, int picture)
    {
        // The text alone is not enough, since a node can be listed once and referred to again with
        // the same text. The first match in tree order wins, and -1 means none.
        for (int entry : map.Entries().InTreeOrder()) {
            if (map.Entries().At(entry).text == text && map.Entries().At(entry).picture == picture)
                return entry;
        }
        return -1;
    }
};

TEST_F(DocumentMap, WithoutJumpsNodeOneStandsAloneAndTheOthersAreLostWithTheirTitles)
{
    // Node 2 takes its title from the background although another window was added first, and only
    // the file name of the path is shown. Its description is passed over because CanBeFound is not
    // set, while that of node 3 is used.
    AddWindow(2, 3, QStringLiteral("foto.bmp"));
    AddWindow(2, kBackground, QStringLiteral("media\\sfondo.bmp"));
    Node(2)->Prop()->setDescription(QStringLiteral("Non cercabile"));
    Node(3)->Prop()->setDescription(QStringLiteral("Terzo"));
    Node(3)->Prop()->setCanBeFound(true);
    Node(3)->Prop()->setPassword(QStringLiteral("segreta"));
    AddWindow(4, 3, QStringLiteral("solo.png"));

    editor::frmMap map;
    map.BuildMap();
    EXPECT_EQ(Tree(map), (QStringList{QStringLiteral("1 (1) Vuoto"), QStringLiteral("10 (2) sfondo.bmp"),
                                      QStringLiteral("10 (3) Terzo (Password)"), QStringLiteral("10 (4) solo.png")}));
    // The progress went through both passes and its panel went again.
    EXPECT_FALSE(editor::MainForm().pnlStatus->isVisible());
    // The text and the 100 are still those of the last pass, which shows that the search for lost
    // nodes ran to its end.
    EXPECT_EQ(editor::MainForm().lblStatus->text(), QStringLiteral("Ricerca dei nodi persi..."));
    EXPECT_EQ(editor::MainForm().staStatus->value(), 100);
    // Entry 0 is node 1, which the map opens by itself; entry 1 is the first lost node and stays
    // closed.
    EXPECT_TRUE(map.trvMap->isExpanded(map.Entries().IndexOf(0)));
    EXPECT_FALSE(map.trvMap->isExpanded(map.Entries().IndexOf(1)));
}

TEST_F(DocumentMap, TheWalkFollowsStartLinksButtonsTextAndDatabaseDepthFirst)
{
    // Node 1 is already listed when this link is followed, so it appears below itself as a
    // reference, picture 2, and the walk does not go round in circles.
    StartLink(1, QStringLiteral("1|"));        // itself
    StartLink(1, QStringLiteral("0|"));        // nothing
    StartLink(1, QStringLiteral("99|"));       // past the last slot
    // A target of -1 stands for the previous node and gets an entry with no node behind it; -2 on
    // the text window below does the same for the previous section.
    StartLink(1, QStringLiteral("-1|"));
    StartLink(1, QStringLiteral("4|"), 2);     // not a jump
    const auto background = AddWindow(1, kBackground, QStringLiteral("uno.bmp"));
    Button(background, QStringLiteral("2|"));
    // The first button lists node 2 with what it reaches; the second can only refer to it.
    Button(background, QStringLiteral("2|"));
    AddWindow(1, kText, QStringLiteral("testo.atx"))->AddLink(Link(kJump, QStringLiteral("-2")), true);
    // What follows the bar is not part of the target. Node 3 was already listed below node 2,
    // because the walk goes down before it goes on, so here it is a reference.
    AddWindow(1, kDatabase, QStringLiteral("dati.frt"))->AddLink(Link(kJump, QStringLiteral("3|x")), true);
    // A target without a bar is read as well.
    StartLink(2, QStringLiteral("3"));

    editor::frmMap map;
    map.BuildMap();
    EXPECT_EQ(Tree(map), (QStringList{
                             QStringLiteral("1 (1) uno.bmp"),
                             QStringLiteral("  2 (1) uno.bmp"),
                             QStringLiteral("  3 Nodo precedente"),
                             QStringLiteral("  1 (2) Vuoto"),
                             QStringLiteral("    1 (3) Vuoto"),
                             QStringLiteral("  2 (2) Vuoto"),
                             QStringLiteral("  6 Capoverso precedente"),
                             QStringLiteral("  8 (3) Vuoto"),
                             QStringLiteral("10 (4) Vuoto"),
                         }));

    // "Salta al nodo" is off on the previous node and section.
    map.ClickEntry(EntryWithText(map, QStringLiteral("Nodo precedente"), 3));
    EXPECT_FALSE(map.cmdOk->isEnabled());
    // A reference leads to where the node is listed first.
    map.DoubleClickEntry(EntryWithText(map, QStringLiteral("(3) Vuoto"), 8));
    EXPECT_TRUE(map.cmdOk->isEnabled());
    // The selection has moved from the reference, picture 8, to the full entry, picture 1, which
    // is the one with the key n3.
    EXPECT_EQ(map.SelectedEntry(), EntryWithText(map, QStringLiteral("(3) Vuoto"), 1));
    EXPECT_EQ(map.Entries().At(map.SelectedEntry()).key, QStringLiteral("n3"));

    // Expanding opens everything below the selected entry.
    map.ClickEntry(0);
    // Works on the selected entry, so node 1 has to be clicked first.
    map.cmbExpand_Click();
    EXPECT_TRUE(map.trvMap->isExpanded(map.Entries().IndexOf(EntryWithText(map, QStringLiteral("(2) Vuoto"), 1))));
    map.cmbCollapse_Click();
    EXPECT_FALSE(map.trvMap->isExpanded(map.Entries().IndexOf(0)));
}

TEST_F(DocumentMap, DeletingOnlyTakesLostNodesAndALostNodeGoesWithTheNodesOnlyItReaches)
{
    // Node 1 reaches neither of these nodes. Node 2 is lost, and node 3 hangs below it with
    // picture 1, so it does not count as lost itself.
    StartLink(2, QStringLiteral("3"));
    editor::frmMap map;
    map.BuildMap();
    ASSERT_EQ(Tree(map), (QStringList{QStringLiteral("1 (1) Vuoto"), QStringLiteral("10 (2) Vuoto"),
                                      QStringLiteral("  1 (3) Vuoto"), QStringLiteral("10 (4) Vuoto")}));
    // "Elimina nodo" drops its menu down below the button.
    map.show();
    // The menu's place is compared in screen coordinates, so the map has to be on screen before
    // the click.
    map.cmbDelete->click();
    EXPECT_TRUE(map.mnuMap->isVisible());
    EXPECT_EQ(map.mnuMap->pos(), map.cmbDelete->mapToGlobal(QPoint(0, map.cmbDelete->height())));
    map.mnuMap->hide();
    // Only a lost node can go one by one.
    map.ClickEntry(EntryWithText(map, QStringLiteral("(3) Vuoto"), 1));
    // Clicking node 3 and deleting brings only the refusal, whose answer is queued here. No
    // question follows, as the list of messages below shows.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    map.mnuSelected->trigger();
    map.ClickEntry(EntryWithText(map, QStringLiteral("(4) Vuoto"), 10));
    Prompts().AnswerMessage(platform::MsgResult::No);
    map.mnuSelected->trigger();
    // State 1 is a node in use and 0 a freed one. After the No, the node and the document's
    // modified flag are as before.
    EXPECT_EQ(Node(4)->State(), 1);
    EXPECT_FALSE(document->Modified());

    Prompts().AnswerMessage(platform::MsgResult::Yes);
    map.mnuAllLostNodes->trigger();
    EXPECT_EQ(Prompts().Messages(),
              (QStringList{QStringLiteral("E' possibile cancellare solo i nodi persi cioè quelli che non sono più "
                                          "raggiunti da nessun collegamento"),
                           QStringLiteral("Sei sicuro di voler cancellare il nodo?"),
                           QStringLiteral("Sei sicuro di voler cancellare tutti i nodi persi?")}));
    EXPECT_EQ(Node(1)->State(), 1);
    // Node 3 is freed too: it was reached only through node 2, so nothing leads to it once that is
    // gone.
    for (int freed : {2, 3, 4})
        EXPECT_EQ(Node(freed)->State(), 0) << freed;
    EXPECT_TRUE(document->Modified());
    // The map rebuilds its tree after deleting, so the freed nodes are no longer listed.
    EXPECT_EQ(Tree(map), QStringList{QStringLiteral("1 (1) Vuoto")});
}

TEST_F(DocumentMap, ChiudiAfterTheShownNodeWentShowsNodeOneAndSaltaJumpsToTheEntry)
{
    // Node 3 is the one on show when the map opens, and deleting it leaves the editor with nothing
    // to show. Closing the map therefore has to jump to node 1, even through the cancel button.
    navigator->node = 3;
    platform::ModalHook hook([&](QDialog& dialog) {
        auto& map = dynamic_cast<editor::frmMap&>(dialog);
        map.ClickEntry(EntryWithText(map, QStringLiteral("(3) Vuoto"), 10));
        // The question comes up inside trigger(), so the answer must be queued first.
        Prompts().AnswerMessage(platform::MsgResult::Yes);
        map.mnuSelected->trigger();
        map.cmdCancel->click();
    });
    editor::ShowDocumentMap();
    EXPECT_EQ(Node(3)->State(), 0);
    EXPECT_TRUE(document->Modified());
    EXPECT_EQ(navigator->jumps, std::vector<qint16>{1});
    EXPECT_EQ(hook.LeftOpen(), 0);

    // Emptied so that the second part sees only its own jump.
    navigator->jumps.clear();
    platform::ModalHook jump([&](QDialog& dialog) {
        auto& map = dynamic_cast<editor::frmMap&>(dialog);
        // With nothing clicked there is nowhere to go.
        map.cmdOk->click();
        EXPECT_EQ(Prompts().Beeps(), 1);
        map.ClickEntry(EntryWithText(map, QStringLiteral("(4) Vuoto"), 10));
        map.cmdOk->click();
    });
    editor::ShowDocumentMap();
    EXPECT_EQ(navigator->jumps, std::vector<qint16>{4});
}

TEST_F(DocumentMap, TakesItsSizeFromTheMainWindowWithinItsLeastAndTheLegendShowsTheTenPictures)
{
    editor::frmMain& main = editor::MainForm();
    main.resize(1200, 900);
    const QSize inner = main.InnerSize();
    editor::frmMap map;
    map.Load();
    map.show();
    // Sizes are whole pixels: within one pixel of the twips.
    EXPECT_EQ(map.windowTitle(), QStringLiteral("Mappa del documento"));
    // The size follows the main window's inner size, five sevenths of the width and four fifths of
    // the height, but not below 4500 by 3500 twips.
    EXPECT_NEAR(map.Width(), qMax(inner.width() * 5 / 7, 4500), 15);
    EXPECT_NEAR(map.Height(), qMax(inner.height() * 4 / 5, 3500), 15);
    // 100 pixels are 1500 twips, below both limits, so the window has to spring back to its least
    // size.
    map.resize(100, 100);
    EXPECT_NEAR(map.Width(), 4500, 15);
    EXPECT_NEAR(map.Height(), 3500, 15);
    // The tree gets what the button column and the margins leave: 4500 - 1455 - 270 = 2775 twips.
    // Two rounded edges allow for 30 twips.
    EXPECT_NEAR(platform::ScreenMetrics::PixelsToTwips(map.trvMap->width()), 4500 - 1455 - 270, 30);
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge.
    EXPECT_NEAR(platform::ScreenMetrics::PixelsToTwips(map.picControlButton->geometry().bottom() + 1), 3500 - 45, 30);

    platform::ModalHook hook([&](QDialog& dialog) {
        auto& legend = dynamic_cast<editor::frmMapLegend&>(dialog);
        EXPECT_EQ(legend.windowTitle(), QStringLiteral("Legenda della mappa"));
        // The pictures are compared pixel by pixel as images, because QPixmap has no comparison of
        // its own.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(legend.imgLegend[i]->pixmap().toImage(), map.imlMap[size_t(i)].pixmap(16, 16).toImage()) << i;
        legend.cmdOk->click();
    });
    map.cmbLegend->click();
    EXPECT_EQ(hook.Calls(), 1);
}

// The longest chain of jumps a document holds.
class LongestChain : public DocumentMap
{
protected:
    // 32767 is the largest number a qint16 holds, the type in which the navigator takes its node.
    LongestChain() : DocumentMap(32767) {}
};

TEST_F(LongestChain, BuildsAndCloses)
{
    // Each node leads to the next and the last has no link, so the tree is one single branch.
    for (int i = 1; i < 32767; ++i)
        StartLink(i, QString::number(i + 1));
    {
        editor::frmMap map;
        map.BuildMap();
        // Stops here on a wrong count, since the climb below starts from the last entry and would
        // otherwise measure something else.
        ASSERT_EQ(map.Entries().Count(), 32767);
        int depth = 0;
        // Entries are numbered as the walk meets them, so the last is the deepest. Its 32766 steps
        // up to node 1 are one fewer than the nodes.
        for (int up = map.Entries().Count() - 1; map.Entries().At(up).parent != editor::MapTreeModel::kNone;
             up = map.Entries().At(up).parent)
            ++depth;
        EXPECT_EQ(depth, 32766);
        EXPECT_EQ(map.Entries().At(map.Entries().Count() - 1).tag, QStringLiteral("32767"));
    }
    // Checked after the block has destroyed the map, so taking down so deep a tree is part of the
    // test, and neither step may have raised a message.
    EXPECT_TRUE(Prompts().Asked().empty());
}

} // namespace
