/*
 * Exercises the two reorder dialogs, frmWinOrder for windows and frmButtonOrder for buttons. On
 * the modal route a test hands OnDialog a handler first, because EditorDialogs() then opens the
 * form and the handler acts inside that call; the returned flag and dialog.Order are checked
 * afterwards. The layout and scrolling tests build the form themselves, call setOrder and finish
 * with Unload. Row numbers count from 1, whereas the lists behind them count from 0.
 */
#include "tests/editor/dialogs/DialogsTestSupport.h"

#include "editor/dialogs/frmButtonOrder.h"
#include "editor/dialogs/frmWinOrder.h"
#include "editor/shell/EditorDialogOpener.h"

#include "runtime/LinkDescr.h"

#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"

#include "platform/fx/FxShape.h"
#include "platform/ui/ScrollBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "platform/ui/ScriptedPrompts.h"

using editor::frmButtonOrder;
using editor::frmWinOrder;

namespace {

class OrderDialogsTest : public dialogstest::DialogsTest
{
protected:
    OrderDialogsTest()
    {
        document->setFileName(QStringLiteral("C:\\doc\\demo.ovd"));
        node->Initialize();
        document->AddNode(node);
    }

    // A window of the kind showing the file (in the document's folder).
    std::shared_ptr<model::classMxWindow> Window(int kind, const QString& file, bool primary = true)
    {
        auto window = model::classMxWindow::NewOfKind(kind);
        // A window added with primary false is later listed in lstNotPrimary instead of getting a
        // row that can be moved.
        node->AddWindow(window, primary);
        window->setFileName(QStringLiteral("C:\\doc\\img\\") + file);
        return window;
    }
    model::classMxNode::WindowList Windows(const QStringList& files)
    {
        model::classMxNode::WindowList list;
        for (const QString& file : files)
            list.push_back(Window(3, file));
        return list;
    }
    static QStringList Files(const model::classMxNode::WindowList& list)
    {
        QStringList files;
        for (const auto& window : list)
            files << window->FileName().section(QLatin1Char('\\'), -1);
        return files;
    }
    // Sizes are in twips, 15 to a pixel in these tests, so the default is 100 x 40 pixels. The
    // address goes into the link data, from which runtime::LinkDescr makes the row text.
    static std::shared_ptr<model::classMxButton> Button(const QString& url, int width = 1500, int height = 600)
    {
        auto button = std::make_shared<model::classMxButton>();
        button->setWidth(width);
        button->setHeight(height);
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(19);
        link->setData(url + QStringLiteral("|0"));
        button->AddLink(link, true);
        return button;
    }

    std::shared_ptr<model::classOvdDocument> document = std::make_shared<model::classOvdDocument>();
    std::shared_ptr<model::classMxNode> node = std::make_shared<model::classMxNode>();
};

TEST_F(OrderDialogsTest, RowsNameTheKindAndTheBareFile)
{
    // The windows have the path C:\doc\img\a.bmp. Kind 0 shows the bare name, kind 1 the folder
    // that holds the file, hence img, and the kinds after them add three dots to the name.
    const struct
    {
        int kind;
        const char* text;
    } rows[] = {
        {0, "Sfondo (a.bmp)"},       {1, "Browser (img)"}, // a browser shows a folder  {2, "Database (a.bmp...)"},
        {3, "Immagine (a.bmp...)"},  {4, "Internet (a.bmp...)"}, {5, "Video (a.bmp...)"},
        {6, "Oggetto OLE (a.bmp...)"}, {7, "Testo (a.bmp...)"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(frmWinOrder::RowText(*Window(row.kind, QStringLiteral("a.bmp"))), QString::fromUtf8(row.text))
            << row.kind;
}

TEST_F(OrderDialogsTest, ADroppedRowTakesThePlaceOfTheRowItLandsOn)
{
    // Source and target are row numbers before the move. The source is taken out and put back at
    // the target's number: with 2 onto 4, A B C D loses B, leaves A C D, and B becomes row 4; with
    // 4 onto 2, D goes in before B.
    const struct
    {
        int source, target;
        const char* order;
    } drops[] = {
        {2, 4, "A C D B"}, // onto the last row: after it
        {4, 2, "A D B C"},
        {3, 1, "C A B D"}, // no background: row 1 can be taken
    };
    for (const auto& drop : drops) {
        const auto windows = Windows({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                      QStringLiteral("D")});
        editor::WinOrderDialog dialog;
        dialog.Order = windows;
        OnDialog<frmWinOrder>([&](frmWinOrder& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Ordine di visualizzazione finestre"));
            form.SelectRow(1);
            EXPECT_FALSE(form.RowDraggable(1)); // row 1 never moves by itself
            form.DropRow(drop.source, drop.target);
            form.CmbOK->click();
        });
        // The result is true when OK closes the form after a change of order. If nothing was
        // changed, OK gives false and the caller's list stays as it was.
        ASSERT_TRUE(editor::EditorDialogs()->ShowWinOrder(dialog));
        EXPECT_EQ(Files(dialog.Order).join(QLatin1Char(' ')), QString::fromLatin1(drop.order));
    }
}

TEST_F(OrderDialogsTest, DroppingByTheMouseAndOntoItself)
{
    const auto windows = Windows({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    editor::WinOrderDialog dialog;
    dialog.Order = windows;
    OnDialog<frmWinOrder>([](frmWinOrder& form) {
        form.DropRow(3, 3);
        EXPECT_FALSE(form.Modified());
        form.CmbOK->click();
    });
    EXPECT_FALSE(editor::EditorDialogs()->ShowWinOrder(dialog));
    EXPECT_EQ(dialog.Order, windows);

    OnDialog<frmWinOrder>([](frmWinOrder& form) {
        form.show();
        QLabel* source = form.lblListItem(2);
        // Mouse positions are relative to the widget that receives them. The drag is sent to row 2
        // throughout, so the centre of row 4 is converted by taking away row 2's top left corner.
        const QPoint onRow4 = form.lblListItem(4)->geometry().center() - source->geometry().topLeft();
        QTest::mousePress(source, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(source, onRow4);
        QTest::mouseRelease(source, Qt::LeftButton, {}, onRow4);
        EXPECT_EQ(form.lblListItem(4)->text(), QStringLiteral("Immagine (B...)"));
        form.CmbOK->click();
    });
    ASSERT_TRUE(editor::EditorDialogs()->ShowWinOrder(dialog));
    EXPECT_EQ(Files(dialog.Order).join(QLatin1Char(' ')), QStringLiteral("A C D B"));
}

TEST_F(OrderDialogsTest, TheBackgroundStaysFirstAndLinkedWindowsStayApart)
{
    // S is the background, of kind 0, and L is added as not primary. That leaves S, A and B as
    // rows 1 to 3, so row 3 is B although B is the fourth window in the list.
    model::classMxNode::WindowList windows{Window(0, QStringLiteral("S")), Window(3, QStringLiteral("A")),
                                           Window(7, QStringLiteral("L"), false), Window(3, QStringLiteral("B"))};
    editor::WinOrderDialog dialog;
    dialog.Order = windows;
    prompts().AnswerMessage(platform::MsgResult::Ok).AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmWinOrder>([](frmWinOrder& form) {
        ASSERT_EQ(form.RowCount(), 3);
        ASSERT_EQ(form.lstNotPrimary->count(), 1);
        EXPECT_EQ(form.lstNotPrimary->item(0)->text(), QStringLiteral("Testo (L...)"));
        form.DropRow(3, 1); // refused
        EXPECT_FALSE(form.Modified());
        form.DropRow(3, 2);
        // Only the first click on the linked windows says why they stay.
        form.show();
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(form.lstNotPrimary->viewport(), Qt::LeftButton, {}, QPoint(5, 40));
        form.CmbOK->click();
    });
    ASSERT_TRUE(editor::EditorDialogs()->ShowWinOrder(dialog));
    // The linked window comes back after the rows, although it went in third.
    EXPECT_EQ(Files(dialog.Order).join(QLatin1Char(' ')), QStringLiteral("S B A L"));
    EXPECT_EQ(prompts().Messages(),
              QStringList({QStringLiteral("Non è possibile inserire delle finestre prima dello sfondo."),
                           QStringLiteral("Non è possibile modificare l'ordine di queste finestre,\n"
                                          "poiché dipende da come vengono eseguiti i collegamenti.")}));
}

TEST_F(OrderDialogsTest, TheScrollBarAppearsWhenTheRowsPassTheContainer)
{
    // The bar's largest value is the number of windows less 4: 6 gives 2 and 9 gives 5. With 5 the
    // bar stays hidden, and its largest value is not checked.
    const struct
    {
        int windows;
        bool shown;
        int largest;
    } cases[] = {{5, false, 0}, {6, true, 2}, {9, true, 5}};
    for (const auto& c : cases) {
        QStringList files;
        for (int i = 0; i < c.windows; ++i)
            files << QString::number(i);
        frmWinOrder form;
        form.setOrder(Windows(files));
        // The form is not shown here, so isVisible would be false in any case; isHidden tells
        // whether the bar itself has been hidden.
        EXPECT_EQ(!form.vsbScrollBar->isHidden(), c.shown) << c.windows;
        if (c.shown) {
            EXPECT_EQ(form.vsbScrollBar->Max(), c.largest);
        }
        form.Unload();
    }
    // Buttons: twelve rows fit, the bar's largest value is n - 11.
    auto buttons = std::make_shared<model::MxButtonCollection>();
    for (int i = 0; i < 13; ++i)
        buttons->push_back(Button(QStringLiteral("http://a")));
    frmButtonOrder form;
    form.setOrder(buttons);
    EXPECT_FALSE(form.vsbScrollBar->isHidden());
    EXPECT_EQ(form.vsbScrollBar->Max(), 2);
    form.Unload();
}

TEST_F(OrderDialogsTest, ButtonRowsCutLongDescriptionsAndThePreviewFitsTheFrame)
{
    // A web address long enough to make the description 41 characters.
    QString url = QStringLiteral("http://x");
    const auto describe = [](const QString& address) { return runtime::LinkDescr(Button(address)->Lnk()); };
    // Adds one character at a time until the description is 41 long, one more than a row shows.
    // The assertion after the loop stops the test if the start was already longer or a step
    // overshot.
    while (describe(url).size() < 41)
        url += QLatin1Char('x');
    ASSERT_EQ(describe(url).size(), 41);
    const QString whole = describe(url);

    auto buttons = std::make_shared<model::MxButtonCollection>();
    buttons->push_back(Button(QStringLiteral("http://a")));
    buttons->push_back(Button(url, 9000, 9000));
    auto plain = std::make_shared<model::classMxButton>(); // no links: nothing to describe
    buttons->push_back(plain);
    editor::ButtonOrderDialog dialog;
    dialog.Order = buttons;
    OnDialog<frmButtonOrder>([&](frmButtonOrder& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Ordine di visualizzazione pulsanti"));
        EXPECT_EQ(form.lblListItem(1)->text(), QStringLiteral("1 - ") + describe(QStringLiteral("http://a")));
        EXPECT_EQ(form.lblListItem(2)->text(), QStringLiteral("2 - ") + whole.left(40) + QStringLiteral("..."));
        EXPECT_EQ(form.lblListItem(2)->toolTip(), whole);
        EXPECT_EQ(form.lblListItem(3)->text(), QStringLiteral("3 - "));
        EXPECT_TRUE(form.fxsButton->isHidden());
        form.SelectRow(2); // larger than the frame: shrunk to it less 150 twips
        EXPECT_FALSE(form.fxsButton->isHidden());
        // Frame sizes are in pixels and shape sizes in twips, hence the factor 15. A frame 200
        // pixels wide would give 200 * 15 - 150 = 2850.
        EXPECT_EQ(form.fxsButton->Width(), form.fmePreview->width() * 15 - 150);
        EXPECT_EQ(form.fxsButton->Height(), form.fmePreview->height() * 15 - 150);
        EXPECT_EQ(buttons->at(1)->Viewer(), form.fxsButton);
        EXPECT_TRUE(form.RowDraggable(2));
        form.DropRow(2, 1);
        form.CmbOK->click();
    });
    ASSERT_TRUE(editor::EditorDialogs()->ShowButtonOrder(dialog));
    ASSERT_EQ(dialog.Order->size(), 3u);
    // The dialog must fill a collection of its own. Had it reordered the one passed in, buttons
    // would have changed as well and these crossed comparisons would fail.
    EXPECT_EQ(dialog.Order->at(0), buttons->at(1));
    EXPECT_EQ(dialog.Order->at(1), buttons->at(0));
    EXPECT_EQ(buttons->at(0)->Width(), 1500); // the buttons themselves unchanged
}

TEST_F(OrderDialogsTest, DraggingAtTheEdgeScrollsEveryFifthMove)
{
    auto buttons = std::make_shared<model::MxButtonCollection>();
    for (int i = 0; i < 15; ++i)
        buttons->push_back(Button(QStringLiteral("http://a")));
    frmButtonOrder form;
    form.setOrder(buttons);
    ASSERT_EQ(form.vsbScrollBar->Max(), 4);
    // Twelve rows fit: the lower edge is row v + 10.
    for (int i = 0; i < 4; ++i)
        form.DragOverRow(11);
    EXPECT_EQ(form.vsbScrollBar->Value(), 1);
    form.DragOverRow(11);
    EXPECT_EQ(form.vsbScrollBar->Value(), 2);
    for (int i = 0; i < 4; ++i)
        form.DragOverRow(12); // the count started again from 1
    EXPECT_EQ(form.vsbScrollBar->Value(), 3);
    for (int i = 0; i < 4; ++i)
        form.DragOverRow(3); // the top row scrolls back up
    EXPECT_EQ(form.vsbScrollBar->Value(), 2);
    // At value 2 one row is scrolled out: 300 twips, or 20 pixels.
    EXPECT_EQ(form.picScroll->y(), -(300 / 15));
    form.Unload();
}

} // namespace
