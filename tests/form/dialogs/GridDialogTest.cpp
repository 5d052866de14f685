/*
 * Drives the grid's property dialog through its controls and checks the form's fields, the preview
 * inside the dialog, and the grid object behind it. A test queues its scripted answers and its
 * dialog handler first, because the handler runs within ShowDialog(); what the grid stored is read
 * after that call returns. OK carries the choices over to the grid, while Cancel drops them. The
 * last test needs no dialog: it draws a bare FlexGrid in each style and compares the pictures.
 */
#include "tests/form/dialogs/FormDialogsTestSupport.h"

#include "form/dialogs/frmGridProp.h"

#include "dbforms/GridLook.h"
#include "dbforms/classMxObjGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScrollBar.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using dbforms::classMxObjGrid;
using form::frmGridProp;

namespace {

class GridDialogTest : public formdialogstest::FormDialogsTest
{
};

QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

TEST_F(GridDialogTest, ANewGridOpensAtZeroAndStoresZero)
{
    classMxObjGrid grid;
    grid.Initialize();
    OnDialog<frmGridProp>([](frmGridProp& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Proprietà - Griglia"));
        ASSERT_EQ(form.tabProp->count(), 3);
        EXPECT_EQ(form.tabProp->tabText(0), QStringLiteral("Generale "));
        EXPECT_EQ(form.tabProp->tabText(1), QStringLiteral("Intestazione "));
        EXPECT_EQ(form.tabProp->tabText(2), QStringLiteral("Celle "));
        EXPECT_EQ(form.tabProp->currentIndex(), 0);
        EXPECT_EQ(form.txtWidth->text(), QStringLiteral("0"));
        EXPECT_EQ(form.txtHeight->text(), QStringLiteral("0"));
        // Unlike the two sizes, the border starts at 1, the lowest value its range of 1 to 30
        // allows.
        EXPECT_EQ(form.vsbBorderWidth->Value(), 1);
        const QStringList textStyles{QStringLiteral("1 - Normale"), QStringLiteral("2 - Altorilievo"),
                                     QStringLiteral("3 - Altorilievo neretto"), QStringLiteral("4 - Bassorilievo"),
                                     QStringLiteral("5 - Bassorilievo neretto")};
        const QStringList cellStyles{QStringLiteral("1 - Senza linee"), QStringLiteral("2 - Normale"),
                                     QStringLiteral("3 - Altorilievo"), QStringLiteral("4 - Bassorilievo")};
        EXPECT_EQ(Items(form.cboTextStyleFixed), textStyles);
        EXPECT_EQ(Items(form.cboTextStyle), textStyles);
        EXPECT_EQ(Items(form.cboGridLinesFixed), cellStyles);
        EXPECT_EQ(Items(form.cboGridLines), cellStyles);
        // The stored styles are positions in the lists.
        EXPECT_EQ(form.cboGridLinesFixed->currentIndex(), 2);
        // The number in an entry's text is one more than its stored position: position 1 is "2 -
        // Normale", and the header's position 2 is "3 - Altorilievo".
        EXPECT_EQ(form.cboGridLines->currentIndex(), 1);
        // Six rows, the first one fixed as the header.
        const platform::FlexGrid* preview = form.msgPreview;
        ASSERT_EQ(preview->Rows(), 6);
        EXPECT_EQ(preview->FixedRows(), 1);
        EXPECT_EQ(preview->TextMatrix(0, 0), QStringLiteral("Colore"));
        EXPECT_EQ(preview->TextMatrix(0, 1), QStringLiteral("Frutto"));
        EXPECT_EQ(preview->TextMatrix(2, 1), QStringLiteral("Arancione"));
        EXPECT_EQ(preview->TextMatrix(5, 0), QStringLiteral("Marrone"));
        EXPECT_EQ(preview->TextMatrix(5, 1), QStringLiteral("Kiwi"));
        form.cmdOk->click();
    });
    grid.ShowDialog();
    EXPECT_TRUE(grid.Modified());
    EXPECT_EQ(grid.ColWidth(), 0);
    EXPECT_EQ(grid.RowHeight(), 0);
    EXPECT_EQ(grid.BorderWidth(), 1);
    // System colours the user left alone stay system colours.
    EXPECT_EQ(grid.BackColorBkg(), classMxObjGrid::kWorkspaceColour);
}

TEST_F(GridDialogTest, ABorderOutOfRangeIsRefusedAndTheOldWidthStays)
{
    classMxObjGrid grid;
    grid.setBorderWidth(3);
    prompts().AnswerMessage(platform::MsgResult::Ok);
    OnDialog<frmGridProp>([](frmGridProp& form) {
        EXPECT_EQ(form.txtBorderWidth->text(), QStringLiteral("3"));
        // Leaving the field for txtWidth ends the edit. 31 is one above the upper limit, so the
        // text goes back to 3 and the preview's lines keep that width.
        formdialogstest::TypeAndLeave(form.txtBorderWidth, QStringLiteral("31"), form.txtWidth);
        EXPECT_EQ(form.txtBorderWidth->text(), QStringLiteral("3"));
        EXPECT_EQ(form.msgPreview->GridLineWidth(), 3);
        form.cmdOk->click();
    });
    grid.ShowDialog();
    // Comparing the whole list also shows that the refusal was reported once and that OK raised no
    // second message.
    EXPECT_EQ(prompts().Messages(), QStringList{QStringLiteral("Il valore deve essere compreso tra 1 e 30.")});
    EXPECT_EQ(grid.BorderWidth(), 3);
}

TEST_F(GridDialogTest, EveryChoiceReachesThePreviewAndOkTheGrid)
{
    classMxObjGrid grid;
    // Keeps hold of the font object itself, so the end of the test can tell a replaced font from
    // one changed in place.
    const auto fontBefore = grid.Font();
    // The answers are used in the order of the clicks below: the first for the grid lines, the
    // second for the header's background. Red is the low byte, so 0x0000FF appears in the preview
    // as QColor(255, 0, 0).
    prompts().AnswerColor(0x0000FF).AnswerColor(0x00FF00);
    platform::FontChoice font;
    font.name = QStringLiteral("Courier");
    font.size = 12;
    font.italic = true;
    prompts().AnswerFont(font);
    OnDialog<frmGridProp>([](frmGridProp& form) {
        platform::FlexGrid* preview = form.msgPreview;
        const int defaultWidth = preview->ColWidth(0);
        form.vsbWidth->setValue(20);
        EXPECT_EQ(form.txtWidth->text(), QStringLiteral("20"));
        // One unit in the dialog is 15 in the preview: 20 gives 300 here, and the height of 25
        // gives 375 below. The one width applies to both columns.
        EXPECT_EQ(preview->ColWidth(0), 300);
        EXPECT_EQ(preview->ColWidth(1), 300);
        form.vsbWidth->setValue(0);
        // Zero means the default width, not a column without width, which is why the default was
        // read before the first change.
        EXPECT_EQ(preview->ColWidth(1), defaultWidth);
        form.vsbWidth->setValue(30);
        form.vsbHeight->setValue(25);
        EXPECT_EQ(preview->RowHeight(3), 375);
        form.vsbBorderWidth->setValue(4);
        EXPECT_EQ(preview->GridLineWidth(), 4);
        QTest::mouseClick(form.lblGridColor, Qt::LeftButton);
        EXPECT_EQ(preview->GridColor(), QColor(255, 0, 0));
        QTest::mouseClick(form.lblBackColorFixed, Qt::LeftButton);
        EXPECT_EQ(preview->BackColorFixed(), QColor(0, 255, 0));
        // The four lists get four different positions, so a list tied to the wrong property would
        // fail the checks below.
        form.cboTextStyleFixed->setCurrentIndex(2);
        form.cboGridLinesFixed->setCurrentIndex(3);
        form.cboTextStyle->setCurrentIndex(4);
        form.cboGridLines->setCurrentIndex(0);
        EXPECT_EQ(preview->TextStyleFixed(), 2);
        EXPECT_EQ(preview->GridLinesFixed(), 3);
        EXPECT_EQ(preview->TextStyle(), 4);
        EXPECT_EQ(preview->GridLines(), 0);
        form.cmdFont->click();
        EXPECT_EQ(preview->Font().family(), QStringLiteral("Courier"));
        form.cmdOk->click();
    });
    grid.ShowDialog();
    ASSERT_TRUE(grid.Modified());
    EXPECT_EQ(grid.ColWidth(), 30);
    EXPECT_EQ(grid.RowHeight(), 25);
    EXPECT_EQ(grid.BorderWidth(), 4);
    EXPECT_EQ(grid.GridColor(), 0x0000FF);
    EXPECT_EQ(grid.BackColorFixed(), 0x00FF00);
    EXPECT_EQ(grid.TextStyleFixed(), 2);
    EXPECT_EQ(grid.GridLinesFixed(), 3);
    EXPECT_EQ(grid.TextStyle(), 4);
    EXPECT_EQ(grid.GridLines(), 0);
    EXPECT_EQ(grid.Font()->Name, QStringLiteral("Courier"));
    EXPECT_EQ(grid.Font()->Size, 12);
    EXPECT_TRUE(grid.Font()->Italic);
    // A copy taken before (the undo copy) keeps its own font.
    EXPECT_NE(grid.Font(), fontBefore);
    EXPECT_EQ(fontBefore->Name, QStringLiteral("Arial"));
}

TEST_F(GridDialogTest, CancelAfterChangesLeavesTheGrid)
{
    classMxObjGrid grid;
    grid.setColWidth(40);
    prompts().AnswerColor(0x0000FF);
    OnDialog<frmGridProp>([](frmGridProp& form) {
        EXPECT_EQ(form.txtWidth->text(), QStringLiteral("40"));
        form.vsbWidth->setValue(10);
        QTest::mouseClick(form.lblForeColor, Qt::LeftButton);
        form.cboTextStyle->setCurrentIndex(3);
        form.cmdCancel->click();
    });
    grid.ShowDialog();
    // Each edit differed from what the grid holds (width 10 against 40, red against 0, text style
    // 3 against 0), so one that got past Cancel would show here.
    EXPECT_FALSE(grid.Modified());
    EXPECT_EQ(grid.ColWidth(), 40);
    EXPECT_EQ(grid.ForeColor(), 0);
    EXPECT_EQ(grid.TextStyle(), 0);
}

// The grid draws each text style and each cell style its own way, in the
// header row and in the cells.
TEST(GridLookTest, EveryTextAndCellStyleDrawsDifferently)
{
    platform::FlexGrid grid;
    dbforms::GridLook::Install(grid);
    grid.Move(0, 0, 3000, 1500);
    grid.setCols(2);
    grid.AddItem(QStringLiteral("Colore\tFrutto"));
    grid.AddItem(QStringLiteral("Giallo\tLimone"));
    grid.AddItem(QStringLiteral("Verde\tMela"));
    grid.setFixedRows(1);
    grid.setGridLineWidth(3);
    // Cells and header share one light grey, on which both lighter and darker edges can be seen.
    grid.setBackColor(QColor(200, 200, 200));
    grid.setBackColorFixed(QColor(200, 200, 200));
    // With no current cell, its highlight cannot appear in the pictures.
    grid.Table()->setCurrentCell(-1, -1);
    grid.show();
    const auto shot = [&grid] { return grid.grab().toImage(); };
    // Takes one picture for each style from 0 to count - 1, then compares each pair once: 5 styles
    // make 10 comparisons, 4 make 6. The trace names the setting when two pictures are equal.
    const auto distinct = [&](const char* what, int count, const std::function<void(int)>& set) {
        SCOPED_TRACE(what);
        std::vector<QImage> images;
        for (int style = 0; style < count; ++style) {
            set(style);
            // The cells and the header have separate viewports, so both are repainted; repaint()
            // draws at once instead of waiting for the event loop.
            grid.Table()->viewport()->repaint();
            grid.Table()->horizontalHeader()->viewport()->repaint();
            images.push_back(shot());
        }
        for (int a = 0; a < count; ++a)
            for (int b = a + 1; b < count; ++b)
                EXPECT_NE(images[size_t(a)], images[size_t(b)]) << "styles " << a << " and " << b;
    };
    // Each round leaves its last style set: the cell text stays at 4 while the header's text
    // varies. Within a round only one setting changes, so a difference between two pictures comes
    // from that setting.
    distinct("cell text", 5, [&](int style) { grid.setTextStyle(style); });
    distinct("header text", 5, [&](int style) { grid.setTextStyleFixed(style); });
    distinct("cell lines", 4, [&](int style) { grid.setGridLines(style); });
    distinct("header lines", 4, [&](int style) { grid.setGridLinesFixed(style); });
}

} // namespace
