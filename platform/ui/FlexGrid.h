#pragma once

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

class QHeaderView;
class QTableWidget;

// A grid of text cells in rows and columns, the first rows optionally fixed
// as titles, as the form viewer lists the records of a table form.
//
// Rows are counted from 0 with the fixed rows first: with one fixed row,
// row 0 is the title row, which stays in view above the others while they
// scroll. Only 0 or 1 fixed rows are kept. Sizes are twips, -1 standing for
// the grid's own size; place and size are twips of the parent. Setting Row
// to another row, or a click that moves to another row, raises RowColChange.
//
// Text styles (0 flat, 1 raised, 2 inset, 3 raised light, 4 inset light)
// and the kinds of grid lines (0 none, 1 flat, 2 inset, 3 raised) are kept as
// given; cells are drawn flat, with lines unless the kind is 0.
namespace platform {

class FlexGrid : public QWidget
{
    Q_OBJECT

public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Left() const;
    void setLeft(int twips);
    int top() const;
    void setTop(int twips);
    int Width() const;
    void setWidth(int twips);
    int Height() const;
    void setHeight(int twips);
    void Move(int left, int top, int width, int height);
    bool Visible() const { return !isHidden(); }

    // Empties every cell; rows and columns stay.
    void Clear();
    int Rows() const { return m_rows; }
    void setRows(int rows);
    int Cols() const { return m_cols; }
    void setCols(int cols);
    // 0 or 1, and no more than Rows; another value raises error 380. A grid
    // whose only row is fixed shows its titles with no row below them.
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);

    // Adds a row whose cells are the tab-separated parts of the text, at the
    // end or before row index; parts beyond Cols are dropped.
    void AddItem(const QString& text, int index = -1);
    // Adds rows at the end at once, each given as the texts of its cells;
    // texts beyond Cols are dropped.
    void AddRows(const QList<QStringList>& rows);
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // The current row and column; -1 when the grid has none. The table
    // follows them before it takes the next key or click.
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);

    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // The title row is as high as the rows until a height of its own is set.
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    // The width and height, twips, that a column and a row take until set.
    int DefaultColWidth() const;
    int DefaultRowHeight() const;

    int GridLineWidth() const { return m_GridLineWidth; }
    void setGridLineWidth(int pixels);
    QColor BackColorBkg() const { return m_BackColorBkg; }
    void setBackColorBkg(const QColor& colour);
    QColor GridColor() const { return m_GridColor; }
    void setGridColor(const QColor& colour);
    QColor GridColorFixed() const { return m_GridColorFixed; }
    void setGridColorFixed(const QColor& colour);
    QColor ForeColor() const { return m_ForeColor; }
    void setForeColor(const QColor& colour);
    QColor ForeColorFixed() const { return m_ForeColorFixed; }
    void setForeColorFixed(const QColor& colour);
    QColor BackColor() const { return m_BackColor; }
    void setBackColor(const QColor& colour);
    QColor BackColorFixed() const { return m_BackColorFixed; }
    void setBackColorFixed(const QColor& colour);
    QFont Font() const { return m_Font; }
    void setFont(const QFont& font);
    int TextStyle() const { return m_TextStyle; }
    void setTextStyle(int style) { m_TextStyle = style; }
    int TextStyleFixed() const { return m_TextStyleFixed; }
    void setTextStyleFixed(int style) { m_TextStyleFixed = style; }
    int GridLines() const { return m_GridLines; }
    void setGridLines(int kind);
    int GridLinesFixed() const { return m_GridLinesFixed; }
    void setGridLinesFixed(int kind);
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    int ScrollBars() const { return m_ScrollBars; }
    void setScrollBars(int bars);
    // False holds back every repaint until it is True again.
    bool Redraw() const { return m_Redraw; }
    void setRedraw(bool redraw);
    void Refresh();

    // The table that shows the rows below the fixed one, its current cell
    // brought up to date.
    QTableWidget* Table() const
    {
        ApplyCurrentCell();
        return m_table;
    }

    // Draws the title row with another header, which the table takes over.
    void setTitleRow(QHeaderView* header);

signals:
    void Click();
    void DblClick();
    // Button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and
    // y in twips of the grid.
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void RowColChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int TableRow(int row) const { return row - m_fixedRows; }
    void SetRowTexts(int tableRow, const QStringList& texts);
    QStringList RowTexts(int tableRow) const;
    void ShowTitles();
    void KeepTitlesApart();
    void ApplyLook();
    void FillViewport();
    void ApplyGeometry();
    // The table follows Row and Col when the event loop turns (or Table is
    // asked), so that a quick run of moves selects and scrolls once.
    void SyncCurrentCell();
    void ApplyCurrentCell() const;
    // Whether the table acts on its current cell at an event of that type.
    static bool TakesInput(QEvent::Type type);
    void TakeCurrentCell(int tableRow, int col);

    QTableWidget* m_table;
    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
    QStringList m_titles; // the fixed row's texts
    int m_titleHeight = -1;
    int m_row = -1;
    int m_col = -1;
    mutable bool m_syncing = false;
    mutable bool m_syncPending = false;
    bool m_syncPosted = false;

    int m_Left = 0;
    int m_top = 0;
    int m_Width = 0;
    int m_Height = 0;

    int m_GridLineWidth = 1;
    QColor m_BackColorBkg;
    QColor m_GridColor;
    QColor m_GridColorFixed;
    QColor m_ForeColor;
    QColor m_ForeColorFixed;
    QColor m_BackColor;
    QColor m_BackColorFixed;
    QFont m_Font;
    int m_TextStyle = 0;
    int m_TextStyleFixed = 0;
    int m_GridLines = 1;
    int m_GridLinesFixed = 1;
    int m_ScrollBars = 3;
    bool m_Redraw = true;
    bool m_lookPending = false; // a look set while the grid did not redraw
};

} // namespace platform
