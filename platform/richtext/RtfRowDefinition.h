#pragma once

#include <QColor>
#include <QList>
#include <QStringView>
#include <QTextTableFormat>

class QTextTable;

namespace platform::richtext {

class RtfColorTable;

// The definition of a table row that \trowd starts: the right edges of the
// cells (\cellxN), the row's left edge and cell gap, the borders of each
// cell and how it merges with its neighbours; it gives the formats of the
// table and of a row's cells.
class RtfRowDefinition
{
public:
    // How a cell merges with its neighbours (bits).
    enum Merge {
        MergeRightFirst = 1, // first of cells merged across (\clmgf)
        MergeRightNext = 2,  // merged into the cell on its left (\clmrg)
        MergeDownFirst = 4,  // first of cells merged down (\clvmgf)
        MergeDownNext = 8,   // merged into the cell above (\clvmrg)
    };

    // True for the words of a row definition.
    bool Word(QStringView w, int p, const RtfColorTable& colors);

    int Columns() const { return int(m_cellx.size()); }
    // The cells' right edges in twips.
    const QList<int>& Edges() const { return m_cellx; }
    QTextTableFormat TableFormat() const;
    // `columns`: the table's column of each cell, where the cells span
    // columns (empty: a cell a column).
    void FormatCells(QTextTable& table, int row, const QList<int>& columns = {}) const;
    // The Merge bits of a cell, 0 beyond the row.
    int MergeOf(int cell) const { return m_cellMerges.value(cell); }

private:
    QList<int> m_cellx, m_cellBorders;
    QList<int> m_cellBorderWidths;
    QList<QColor> m_cellBorderColors;
    QList<int> m_cellMerges;
    int m_cellMerge = 0; // of the cell being defined
    // The border of the cell being defined.
    int m_cellSides = 0, m_cellLine = 0, m_cellWidth = 0;
    QColor m_cellColor;
    bool m_cellBorder = false; // border words now describe the cell
    int m_trleft = 0, m_gaph = 108;
};

} // namespace platform::richtext
