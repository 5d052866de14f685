/*
 * Gathers the words of a row definition and turns them into Qt table and cell formats. Border and
 * merge words describe the cell whose right edge is still to come; \cellx files them in parallel
 * lists under one index and starts the next cell. TableFormat and FormatCells then read those
 * lists without changing them, so they can be called repeatedly for the same row.
 */
#include "platform/richtext/RtfRowDefinition.h"

#include "platform/richtext/RtfColorTable.h"
#include "platform/richtext/RtfFormatWords.h"
#include "platform/richtext/TextAttributes.h"

#include <QTextTable>
#include <algorithm>

namespace platform::richtext {

bool RtfRowDefinition::Word(QStringView w, int p, const RtfColorTable& colors)
{
    // A new definition inherits no cells, edges or cell gap from the row before.
    if (w == QLatin1String("trowd")) {
        m_cellx.clear();
        m_cellBorders.clear();
        m_cellBorderWidths.clear();
        m_cellBorderColors.clear();
        m_cellMerges.clear();
        m_cellMerge = 0;
        m_cellSides = 0;
        m_cellLine = 0;
        m_cellWidth = 0;
        m_cellColor = QColor();
        m_trleft = 0;
        m_gaph = 108;
    } else if (w == QLatin1String("cellx")) {
        // Cells past the 64th are dropped, but their pending state is still cleared below. The
        // five lists grow together, so one index fits them all.
        if (m_cellx.size() < 64) {
            // An edge never lies left of the one before: after 1440, an edge of 1000 is stored as
            // 1440 and the cell gets width 0.
            m_cellx.append(std::clamp(p, m_cellx.isEmpty() ? m_trleft : m_cellx.last(), 31680 * 4));
            m_cellBorders.append(MakeBorder(m_cellSides, RtfFormatWords::LineOfBorder(m_cellLine, m_cellWidth), 0));
            m_cellBorderWidths.append(m_cellWidth);
            m_cellBorderColors.append(m_cellColor);
            m_cellMerges.append(m_cellMerge);
        }
        m_cellMerge = 0;
        m_cellSides = 0;
        m_cellLine = 0;
        m_cellWidth = 0;
        m_cellColor = QColor();
        m_cellBorder = false;
    } else if (w == QLatin1String("clmgf")) {
        m_cellMerge |= MergeRightFirst;
    } else if (w == QLatin1String("clmrg")) {
        m_cellMerge |= MergeRightNext;
    } else if (w == QLatin1String("clvmgf")) {
        m_cellMerge |= MergeDownFirst;
    } else if (w == QLatin1String("clvmrg")) {
        m_cellMerge |= MergeDownNext;
    } else if (w == QLatin1String("trleft")) {
        m_trleft = std::clamp(p, -31680, 31680);
    } else if (w == QLatin1String("trgaph")) {
        m_gaph = p;
    } else if (w == QLatin1String("clbrdrt") || w == QLatin1String("clbrdrb")
               || w == QLatin1String("clbrdrl") || w == QLatin1String("clbrdrr")) {
        // One bit a side: left 1, right 2, top 4, bottom 8, so left and top together give 5.
        m_cellSides |= w == QLatin1String("clbrdrl") ? 1 : w == QLatin1String("clbrdrr") ? 2
                     : w == QLatin1String("clbrdrt") ? 4 : 8;
        // From here to the next \cellx the brdr words belong to the cell; without the flag they
        // return false and are left to the caller.
        m_cellBorder = true;
    } else if (m_cellBorder && (w == QLatin1String("brdrs") || w == QLatin1String("brdrth")
                                || w == QLatin1String("brdrdb"))) {
        m_cellLine = w == QLatin1String("brdrth") ? 1 : w == QLatin1String("brdrdb") ? 2 : 0;
    } else if (m_cellBorder && w == QLatin1String("brdrw")) {
        // A cell has a single width for its sides, so the widest one wins: 15 then 30 gives 30.
        m_cellWidth = std::max(m_cellWidth, std::clamp(p, 0, 1440));
    } else if (m_cellBorder && w == QLatin1String("brdrcf")) {
        m_cellColor = colors.Color(p);
    } else if (m_cellBorder && w.startsWith(QLatin1String("brdr"))) {
        // the other border words of a cell
    } else {
        return false;
    }
    return true;
}

QTextTableFormat RtfRowDefinition::TableFormat() const
{
    QTextTableFormat tf;
    tf.setCellSpacing(0);
    // The gap is stored as read and limited here, so a negative one becomes no padding.
    tf.setCellPadding(TwipsToUnits(std::clamp(m_gaph, 0, 1440)));
    tf.setBorderCollapse(true);
    // One bordered cell is enough to give the whole table a border.
    const bool borders = std::any_of(m_cellBorders.begin(), m_cellBorders.end(), [](int b) { return b != 0; });
    tf.setBorder(borders ? 1 : 0);
    tf.setBorderStyle(borders ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    QList<QTextLength> lengths;
    QVariantList widths;
    // Widths are the distances between edges: a left edge of -108 with edges 2000 and 5000 gives
    // 2108 and 3000. The max guards against a \trleft that came after the edges and lies right of
    // the first.
    int left = m_trleft;
    for (int x : m_cellx) {
        const int width = std::max(x - left, 0);
        lengths.append(QTextLength(QTextLength::FixedLength, TwipsToUnits(width)));
        widths.append(width);
        left = x;
    }
    if (!lengths.isEmpty()) {
        tf.setColumnWidthConstraints(lengths);
        // The widths in twips are kept beside the converted constraints.
        tf.setProperty(CellWidthsTw, widths);
    }
    return tf;
}

void RtfRowDefinition::FormatCells(QTextTable& table, int row, const QList<int>& columns) const
{
    for (int c = 0; c < m_cellBorders.size(); ++c) {
        // With columns {0, 2} the second cell formats table column 2; a cell beyond the list falls
        // back to its own index.
        const int column = c < columns.size() ? columns[c] : c;
        if (column >= table.columns())
            break;
        if (!m_cellBorders[c])
            continue;
        QTextTableCell cell = table.cellAt(row, column);
        QTextCharFormat f = cell.format();
        f.setProperty(CellBorderCode, m_cellBorders[c]);
        // A width of 0 means none was given, and the property stays unset.
        if (m_cellBorderWidths.value(c))
            f.setProperty(BorderWidthTw, m_cellBorderWidths.value(c));
        RtfFormatWords::SetBorderColor(f, m_cellBorderColors.value(c));
        cell.setFormat(f);
    }
}

} // namespace platform::richtext
