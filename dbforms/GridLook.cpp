/*
 * Paints a grid's header row and cells from the grid's own colours, font and style numbers, read
 * afresh at each paint, so a later change of style needs no new installation. Install gives the
 * table a header view and an item delegate that hold the grid; both fill the background, then call
 * DrawLines and DrawText, so the text lies over the lines. The form viewer calls the same two
 * functions to paint column titles into a picture.
 */
#include "dbforms/GridLook.h"

#include "platform/ui/FlexGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace dbforms::GridLook {

namespace {

const QColor kLight(255, 255, 255);
const QColor kDark(128, 128, 128);

// The cells below the header row.
class CellDelegate : public QStyledItemDelegate
{
public:
    CellDelegate(platform::FlexGrid* grid, QObject* parent) : QStyledItemDelegate(parent), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_grid)
            return;
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.highlight().color() : m_grid->BackColor());
        const int lines = m_grid->GridLines();
        // With a line width of 3 the cell draws 2 pixels itself; with a width of 1 it draws none.
        DrawLines(*painter, option.rect, m_grid->GridColor(), lines == 0 ? 0 : m_grid->GridLineWidth() - 1, lines);
        DrawText(*painter, option.rect, index.data(Qt::DisplayRole).toString(), m_grid->Font(),
                 selected ? option.palette.highlightedText().color() : m_grid->ForeColor(), m_grid->TextStyle());
        painter->restore();
    }

private:
    QPointer<platform::FlexGrid> m_grid;
};

// The header row: every section drawn in the header's styles.
class HeaderRow : public QHeaderView
{
public:
    HeaderRow(platform::FlexGrid* grid, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), m_grid(grid) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (!m_grid || !rect.isValid())
            return;
        painter->save();
        painter->fillRect(rect, m_grid->BackColorFixed());
        const int lines = m_grid->GridLinesFixed();
        // The header has no lines of the view between its sections.
        DrawLines(*painter, rect, m_grid->GridColorFixed(), lines == 0 ? 0 : m_grid->GridLineWidth(), lines);
        const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
        DrawText(*painter, rect, text, m_grid->Font(), m_grid->ForeColorFixed(), m_grid->TextStyleFixed());
        painter->restore();
    }

private:
    QPointer<platform::FlexGrid> m_grid;
};

} // namespace

void Install(platform::FlexGrid& grid)
{
    QTableWidget* table = grid.Table();
    QHeaderView* old = table->horizontalHeader();
    auto* header = new HeaderRow(&grid, table);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(0);
    // Font and visibility are read before the new header is handed over, since a Qt table deletes
    // its former header when it gets another. isHidden is asked because isVisible would also be
    // false while a parent is not yet shown.
    header->setFont(old->font());
    header->setVisible(!old->isHidden());
    grid.setTitleRow(header);
    table->setItemDelegate(new CellDelegate(&grid, table));
}

void DrawText(QPainter& painter, const QRect& cell, const QString& text, const QFont& font, const QColor& colour,
              int textStyle)
{
    if (text.isEmpty())
        return;
    QFont look = font;
    if (textStyle == 2 || textStyle == 4)
        look.setBold(true);
    painter.setFont(look);
    const QRect area = cell.adjusted(3, 0, -3, 0);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    // Raised text has a light copy one pixel up and left and a dark one down and right; inset text
    // swaps the two. The text itself comes last and covers both.
    if (textStyle >= 1 && textStyle <= 4) {
        const bool raised = textStyle <= 2;
        painter.setPen(raised ? kLight : kDark);
        painter.drawText(area.translated(-1, -1), flags, text);
        painter.setPen(raised ? kDark : kLight);
        painter.drawText(area.translated(1, 1), flags, text);
    }
    painter.setPen(colour);
    painter.drawText(area, flags, text);
}

void DrawLines(QPainter& painter, const QRect& cell, const QColor& lineColour, int extraWidth, int cellStyle)
{
    if (cellStyle <= 0)
        return;
    QRect inner = cell;
    if (extraWidth > 0) {
        // QRect's right() is the last pixel inside, hence the + 1: in a cell from 0 to 9 with
        // extraWidth 2 the strip starts at 8 and covers 8 and 9.
        painter.fillRect(QRect(cell.right() - extraWidth + 1, cell.top(), extraWidth, cell.height()), lineColour);
        painter.fillRect(QRect(cell.left(), cell.bottom() - extraWidth + 1, cell.width(), extraWidth), lineColour);
        inner.adjust(0, 0, -extraWidth, -extraWidth);
    }
    if (cellStyle != 2 && cellStyle != 3)
        return;
    const bool raised = cellStyle == 2;
    painter.setPen(raised ? kLight : kDark);
    // The bottom and right edges are drawn after these two, so the corners they share take the
    // second colour.
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(raised ? kDark : kLight);
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
}

} // namespace dbforms::GridLook
