// The grid of the form viewer: rows from tab-separated texts, the fixed
// title row, the current row and its change event, sizes in twips.
#include "platform/core/Error.h"
#include "platform/ui/FlexGrid.h"
#include "tests/support/EventWait.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

using platform::FlexGrid;

namespace {

// A grid of two columns: a title row and three records.
void Fill(FlexGrid& grid)
{
    grid.setCols(2);
    grid.AddItem(QStringLiteral("Nome\tCittà\t"), 0);
    for (const char* row : {"Anna\tRoma\t", "Bruno\t\t", "Carla\tBari\tin più"})
        grid.AddItem(QString::fromUtf8(row));
    grid.setFixedRows(1);
}

int ErrorOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const platform::Error& error) {
        return error.number();
    }
    return 0;
}

} // namespace

TEST(FlexGrid, RowsComeFromTabSeparatedTextsUnderAFixedTitleRow)
{
    FlexGrid grid;
    Fill(grid);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Città"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("Anna"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QString());
    EXPECT_EQ(grid.TextMatrix(3, 1), QStringLiteral("Bari")); // parts beyond the columns are dropped
    // The title row stays above the table's rows, which hold the records.
    EXPECT_EQ(grid.Table()->rowCount(), 3);
    EXPECT_FALSE(grid.Table()->horizontalHeader()->isHidden());
    EXPECT_EQ(grid.Table()->horizontalHeaderItem(0)->text(), QStringLiteral("Nome"));

    // Without a fixed row the titles are a row like the others.
    grid.setFixedRows(0);
    EXPECT_EQ(grid.Table()->rowCount(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("Nome"));
    EXPECT_TRUE(grid.Table()->horizontalHeader()->isHidden());

    grid.Clear();
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 0), QString());
    grid.setRows(0);
    EXPECT_EQ(grid.Table()->rowCount(), 0);
}

// Rows added at once go after the others as each added alone would: a tab
// in a text stays in its cell, texts beyond the columns are dropped, and the
// current row stays where it was.
TEST(FlexGrid, RowsAddedAtOnceFollowTheOthers)
{
    FlexGrid grid;
    Fill(grid);
    grid.setRow(1);
    QSignalSpy changes(&grid, &FlexGrid::RowColChange);
    grid.AddRows({{QStringLiteral("Dario"), QStringLiteral("Como\tCentro")},
                  {},
                  {QStringLiteral("Elena"), QString(), QStringLiteral("in più")}});
    grid.AddRows({});
    EXPECT_EQ(grid.Rows(), 7);
    EXPECT_EQ(grid.Table()->rowCount(), 6);
    EXPECT_EQ(grid.TextMatrix(3, 1), QStringLiteral("Bari"));
    EXPECT_EQ(grid.TextMatrix(4, 1), QStringLiteral("Como\tCentro"));
    EXPECT_EQ(grid.TextMatrix(5, 0), QString());
    EXPECT_EQ(grid.TextMatrix(6, 0), QStringLiteral("Elena"));
    EXPECT_EQ(grid.TextMatrix(6, 1), QString());
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Table()->currentRow(), 0);
    EXPECT_EQ(changes.count(), 0);
}

TEST(FlexGrid, SettingAnotherRowOrClickingOneRaisesRowColChange)
{
    FlexGrid grid;
    Fill(grid);
    grid.Move(0, 0, 4500, 3000);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy changes(&grid, &FlexGrid::RowColChange);
    grid.setRow(2);
    grid.setRow(2);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(grid.Table()->currentRow(), 1);

    QTableWidget* table = grid.Table();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(2, 0)).center());
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(changes.count(), 2);
}

TEST(FlexGrid, AQuickRunOfRowsSelectsTheTableOnceWhenTheEventLoopTurns)
{
    FlexGrid grid;
    Fill(grid);
    grid.show();
    QTableWidget* table = grid.Table();
    QSignalSpy selected(table, &QTableWidget::currentCellChanged);
    QSignalSpy changes(&grid, &FlexGrid::RowColChange);
    for (int row = 1; row < grid.Rows(); ++row)
        grid.setRow(row);
    EXPECT_EQ(grid.Row(), grid.Rows() - 1);
    EXPECT_EQ(changes.count(), grid.Rows() - 1) << "each move is told at once";
    EXPECT_EQ(selected.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return selected.count() > 0; }));
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(table->currentRow(), grid.Rows() - 2);

    // Asking for the table brings it up to date at once.
    grid.setRow(1);
    EXPECT_EQ(grid.Table()->currentRow(), 0);
}

TEST(FlexGrid, SizesAreTwipsAndRefusedValuesRaise380)
{
    FlexGrid grid;
    Fill(grid);
    grid.setColWidth(1, 1500);
    EXPECT_EQ(grid.ColWidth(1), 1500);
    EXPECT_EQ(grid.Table()->columnWidth(1), 100);
    grid.setColWidth(1, -1);
    EXPECT_EQ(grid.Table()->columnWidth(1), grid.Table()->horizontalHeader()->defaultSectionSize());
    grid.setRowHeight(2, 450);
    EXPECT_EQ(grid.Table()->rowHeight(1), 30);
    // Narrow and low cells keep their size.
    grid.setColWidth(0, 60);
    EXPECT_EQ(grid.ColWidth(0), 60);
    grid.setRowHeight(2, 90);
    EXPECT_EQ(grid.RowHeight(2), 90);
    EXPECT_EQ(ErrorOf([&] { grid.setFixedRows(2); }), 380);
    EXPECT_EQ(ErrorOf([&] { grid.setRow(4); }), 380);
    EXPECT_EQ(ErrorOf([&] { grid.setColWidth(2, 100); }), 380);
    FlexGrid empty;
    empty.setCols(1);
    EXPECT_EQ(ErrorOf([&] { empty.setFixedRows(1); }), 380); // no row to fix
}

// A grid of titles alone: its one row is the title row, and no row of the
// table can be current or selected.
TEST(FlexGrid, ATitleRowAloneLeavesNothingToSelect)
{
    FlexGrid grid;
    grid.setCols(2);
    grid.AddItem(QStringLiteral("Nome\tCitta"));
    grid.setFixedRows(1);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Citta"));
    EXPECT_EQ(grid.Table()->rowCount(), 0);
    EXPECT_EQ(grid.Row(), -1);
    EXPECT_EQ(grid.Table()->horizontalHeaderItem(0)->text(), QStringLiteral("Nome"));
    // A row added below is the first row under the titles.
    grid.AddItem(QStringLiteral("Anna\tRoma"));
    EXPECT_EQ(grid.Table()->rowCount(), 1);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("Anna"));
}

// Stepping through the rows of a long grid paints the grid alone: what lies
// under it (the form's picture) is left as it is, and the area below the
// last row still shows the grid's background colour.
TEST(FlexGrid, MovingTheCurrentRowPaintsNothingUnderTheGrid)
{
    struct Under : QWidget
    {
        QRegion painted;
        void paintEvent(QPaintEvent* event) override
        {
            painted += event->region();
            QPainter(this).fillRect(event->rect(), Qt::darkGreen);
        }
    } under;
    under.resize(300, 200);
    FlexGrid grid(&under);
    grid.setBackColorBkg(QColor(200, 30, 30));
    grid.setCols(2);
    for (int row = 0; row < 60; ++row)
        grid.AddItem(QStringLiteral("riga %1\tvalore").arg(row));
    grid.Move(0, 0, 200 * 15, 150 * 15);
    under.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&under, testsupport::kEventWaitMilliseconds));
    QWidget* cells = grid.Table()->viewport();
    const QRect cellsArea(cells->mapTo(&under, QPoint(0, 0)), cells->size());
    for (int row = 1; row < grid.Rows(); ++row) {
        grid.setRow(row);
        under.painted = QRegion();
        QCoreApplication::processEvents();
        EXPECT_TRUE(under.painted.intersected(cellsArea).isEmpty()) << "row " << row;
    }
    EXPECT_EQ(grid.Table()->currentRow(), grid.Rows() - 1);

    grid.setRows(2);
    QCoreApplication::processEvents();
    const QImage shown = under.grab().toImage();
    EXPECT_EQ(shown.pixelColor(cellsArea.center().x(), cellsArea.bottom() - 2), QColor(200, 30, 30));
}

// A step through a long grid paints the scroll bar only when its handle
// moves, and its last look is that of the last row (the arrow down off).
TEST(FlexGrid, TheScrollBarPaintsWhenItsHandleMoves)
{
    FlexGrid grid;
    grid.setCols(1);
    QList<QStringList> rows;
    for (int row = 0; row < 2000; ++row)
        rows.append({QString::number(row)});
    grid.AddRows(rows);
    grid.Move(0, 0, 200 * 15, 150 * 15);
    QScrollBar* bar = grid.Table()->verticalScrollBar();
    struct Paints : QObject
    {
        QScrollBar* bar = nullptr;
        int count = 0;
        int lastValue = -1;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) {
                ++count;
                lastValue = bar->value();
            }
            return false;
        }
    } paints;
    paints.bar = bar;
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, testsupport::kEventWaitMilliseconds));
    bar->installEventFilter(&paints);
    const auto stepTo = [&](int last) {
        for (int row = grid.Row() + 1; row <= last; ++row) {
            grid.setRow(row);
            QCoreApplication::processEvents();
        }
    };
    stepTo(400);
    EXPECT_GT(bar->value(), 300);
    EXPECT_GT(paints.count, 0);
    EXPECT_LT(paints.count, 100) << "a repaint a step";
    grid.setRow(grid.Rows() - 30);
    stepTo(grid.Rows() - 1);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.lastValue == bar->maximum(); },
                                testsupport::kEventWaitMilliseconds));
}

// The title row stays as it is while the current row moves.
TEST(FlexGrid, MovingTheCurrentRowLeavesTheTitleRowUnpainted)
{
    FlexGrid grid;
    grid.setCols(2);
    grid.AddItem(QStringLiteral("Nome\tCittà"));
    for (int row = 1; row < 40; ++row)
        grid.AddItem(QStringLiteral("riga %1\tvalore").arg(row));
    grid.setFixedRows(1);
    grid.Move(0, 0, 200 * 15, 150 * 15);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, testsupport::kEventWaitMilliseconds));
    QWidget* titles = grid.Table()->horizontalHeader()->viewport();
    QWidget* cells = grid.Table()->viewport();
    struct Paints : QObject
    {
        std::map<QObject*, int> count;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            count[watched] += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    titles->installEventFilter(&paints);
    cells->installEventFilter(&paints);
    for (int row = 1; row < grid.Rows(); ++row) {
        grid.setRow(row);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_GE(paints.count[cells], grid.Rows() - 2);
    EXPECT_EQ(paints.count[titles], 0);
}

// A form sets the grid's colours and lines one by one while the grid does
// not redraw: the table takes them all, styled once, when it redraws (each
// styling restyles every part of the table, the dearest step of a form's
// showing).
TEST(FlexGrid, ALookSetWhileTheGridDoesNotRedrawComesWholeWithTheRedraw)
{
    FlexGrid grid;
    grid.setCols(2);
    for (int row = 0; row < 2; ++row)
        grid.AddItem(QStringLiteral("riga %1\tvalore").arg(row));
    grid.Move(0, 0, 200 * 15, 150 * 15);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, testsupport::kEventWaitMilliseconds));
    struct Stylings : QObject
    {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::StyleChange;
            return false;
        }
    } stylings;
    grid.Table()->installEventFilter(&stylings);

    grid.setRedraw(false);
    grid.setGridLineWidth(2);
    grid.setBackColorBkg(QColor(200, 30, 30));
    grid.setBackColor(QColor(30, 30, 200));
    grid.setForeColor(QColor(250, 250, 250));
    grid.setGridColor(QColor(30, 200, 30));
    grid.setGridLines(1);
    EXPECT_EQ(stylings.count, 0);
    grid.setRedraw(true);
    EXPECT_EQ(stylings.count, 1);
    // The same look again restyles nothing.
    grid.setBackColor(QColor(30, 30, 200));
    EXPECT_EQ(stylings.count, 1);

    QCoreApplication::processEvents();
    const QImage shown = grid.grab().toImage();
    QWidget* cells = grid.Table()->viewport();
    // A cell of the row that is not the current one, and the place below
    // the rows.
    const QRect cell = grid.Table()->visualRect(grid.Table()->model()->index(1, 1));
    const QPoint inCell = cells->mapTo(&grid, cell.bottomRight() - QPoint(3, 3));
    EXPECT_EQ(shown.pixelColor(inCell), QColor(30, 30, 200));
    const QPoint belowRows = cells->mapTo(&grid, QPoint(2, cells->height() - 2));
    EXPECT_EQ(shown.pixelColor(belowRows), QColor(200, 30, 30));
}
