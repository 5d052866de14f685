#include "platform/richtext/RtfTextBuilder.h"

#include "platform/richtext/Pictures.h"
#include "platform/richtext/RtfListTable.h"
#include "platform/richtext/RtfRowDefinition.h"
#include "platform/richtext/TextAttributes.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <algorithm>

namespace platform::richtext {

RtfTextBuilder::RtfTextBuilder(QTextCursor& cursor, bool fragment, const std::vector<RtfGroupState>& groups,
                               const RtfListTable& lists, const RtfRowDefinition& row,
                               const RtfRowDefinition& nestedRow)
    : m_cursor(cursor), m_fragment(fragment), m_groups(groups), m_listTable(lists), m_rowDefinition(row),
      m_nestedRowDefinition(nestedRow)
{
}

void RtfTextBuilder::Begin()
{
    m_cursor.beginEditBlock();
    m_start = m_cursor.position();
}

void RtfTextBuilder::Finish()
{
    FlushText();
    if (!m_tables.empty()) {
        // A text that ends with a table: the cursor goes behind it.
        while (!m_tables.empty())
            EndTable();
        m_parDirty = false;
    }
    if (m_pendingPar && m_fragment)
        MaterialisePar();
    if (m_parDirty && !m_pendingPar)
        ApplyBlockFormat();
    // Inside, each paragraph got its spacing as it ended; at the two
    // edges the text around counts too.
    QTextDocument& document = *m_cursor.document();
    SyncParagraphSpacing(document, m_start, m_start);
    SyncParagraphSpacing(document, m_cursor.position(), m_cursor.position());
    AlignWholeNumbers(document, m_start, m_cursor.position());
    m_cursor.endEditBlock();
}

void RtfTextBuilder::Text(QStringView text)
{
    BeginContent();
    const QTextCharFormat& cf = Cur().cf;
    if (!m_run.isEmpty() && !(cf == m_runFormat))
        FlushText();
    if (m_run.isEmpty())
        m_runFormat = cf;
    m_run.append(text);
}

void RtfTextBuilder::FlushText()
{
    if (m_run.isEmpty())
        return;
    m_cursor.insertText(m_run, m_runFormat);
    m_run.clear();
}

// Called before anything goes into the text: opens, continues or leaves
// tables (to `depth`, or the depth the paragraph's formats ask for), then
// starts the paragraph a \par left pending.
void RtfTextBuilder::BeginContent(int depth)
{
    SyncTable(depth);
    if (m_pendingPar)
        MaterialisePar();
}

void RtfTextBuilder::Paragraph()
{
    BeginContent();
    FlushText();
    if (EmptyRightAfterTable(m_cursor.block())) {
        // Qt gives an empty paragraph right behind a table no height: that
        // place keeps an unformatted paragraph of its own, which the writer
        // leaves out, and the empty paragraph follows it.
        const QTextBlockFormat bf = m_cursor.blockFormat();
        m_cursor.setBlockFormat(QTextBlockFormat());
        m_cursor.insertBlock(bf, Cur().cf);
    }
    ApplyBlockFormat();
    m_pendingPar = true;
}

void RtfTextBuilder::MaterialisePar()
{
    m_pendingPar = false;
    FlushText();
    QTextBlockFormat bf = Cur().bf;
    bf.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    m_cursor.insertBlock(bf, Cur().cf);
    m_parDirty = true;
}

void RtfTextBuilder::PageBreak()
{
    SyncTable(-1);
    FlushText();
    if (m_pendingPar)
        MaterialisePar();
    else if (m_cursor.position() != m_cursor.block().position()) {
        ApplyBlockFormat();
        MaterialisePar();
    }
    QTextBlockFormat bf = m_cursor.blockFormat();
    bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_cursor.setBlockFormat(bf);
}

QTextDocument* RtfTextBuilder::document() const
{
    return m_cursor.document();
}

int RtfTextBuilder::InsertPicture(const Picture& picture)
{
    BeginContent();
    FlushText();
    richtext::InsertPicture(m_cursor, picture);
    return m_cursor.position() - 1;
}

void RtfTextBuilder::ApplyBlockFormat()
{
    QTextBlockFormat bf = Cur().bf;
    const QTextBlockFormat old = m_cursor.blockFormat();
    // A \page inside the paragraph, or \pagebb.
    bf.setPageBreakPolicy(old.pageBreakPolicy() | bf.pageBreakPolicy());
    const bool text = Cur().dest == RtfDestination::Text;
    const RtfListChoice list = text ? m_listTable.ListOf(Cur()) : RtfListChoice();
    if (list.style) {
        // The list's own indent takes the place of the paragraph's.
        bf.setLeftMargin(0);
        bf.setTextIndent(0);
    }
    DeriveSpacing(m_cursor.block(), bf);
    m_cursor.setBlockFormat(bf);
    if (text)
        ApplyList(list);
    m_parDirty = false;
}

// Puts the paragraph at the cursor into its list; a paragraph outside
// any list ends the lists that ran so far, one of a level ends the runs
// of the deeper levels of its list.
void RtfTextBuilder::ApplyList(const RtfListChoice& choice)
{
    for (auto it = m_lists.begin(); it != m_lists.end();) {
        const bool sameList = int(quint32(it.key() >> 8)) == choice.key;
        if (!choice.inList || (sameList && int(it.key() & 0xFF) > choice.level))
            it = m_lists.erase(it);
        else
            ++it;
    }
    if (!choice.style)
        return;
    const quint64 id = (quint64(quint32(choice.key)) << 8) | quint64(choice.level);
    QTextList* list = m_lists.value(id);
    QTextBlock block = m_cursor.block();
    if (!list) {
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::Style(choice.style));
        lf.setIndent(choice.level + 1);
        // Qt numbers every list from 1 with its own bullets: a list's own
        // start and bullet are kept, and its paragraphs' markers drawn with
        // the text's decorations.
        if (choice.start != 1 && !RtfListTable::IsBulletStyle(choice.style))
            lf.setProperty(ListStartAt, choice.start);
        if (!choice.bullet.isEmpty() && RtfListTable::IsBulletStyle(choice.style))
            lf.setProperty(ListBulletText, choice.bullet);
        list = m_cursor.createList(lf);
        m_lists.insert(id, list);
    } else {
        list->add(block);
    }
    if (ListHasOwnMarker(list->format())) {
        QTextBlockFormat hidden;
        HideQtListMarker(hidden);
        m_cursor.mergeBlockFormat(hidden);
    }
}

// ---- tables

int RtfTextBuilder::TableDepthOf(const RtfGroupState& paragraph)
{
    const int depth = paragraph.itap >= 0 ? paragraph.itap : paragraph.intbl ? 1 : 0;
    return std::min(depth, kMaxTableDepth);
}

void RtfTextBuilder::SyncTable(int depth)
{
    if (Cur().dest != RtfDestination::Text || m_fragment)
        return;
    if (depth < 0)
        depth = TableDepthOf(Cur());
    while (int(m_tables.size()) > depth)
        EndTable();
    if (!m_tables.empty()) {
        OpenTable& open = m_tables.back();
        if (open.rowEnded)
            StartRow();
        if (open.col != open.cursorCol) {
            FlushText();
            const int column = CellColumn(open, open.col);
            if (column >= open.table->columns())
                open.table->appendColumns(column - open.table->columns() + 1);
            m_cursor = open.table->cellAt(open.row, column).firstCursorPosition();
            open.cursorCol = open.col;
        }
    }
    // A table inside a table starts in the cell the text has reached.
    while (int(m_tables.size()) < depth)
        StartTable();
}

void RtfTextBuilder::StartTable()
{
    FlushText();
    m_pendingPar = false;
    // The rows of a nested table are defined behind their cells.
    const bool nested = !m_tables.empty();
    const RtfRowDefinition& definition = nested ? RtfRowDefinition() : m_rowDefinition;
    OpenTable open;
    open.table = m_cursor.insertTable(1, std::max(1, definition.Columns()), definition.TableFormat());
    KeepEmptyParagraphBefore(open.table->firstPosition());
    if (!nested) {
        m_rowDefinition.FormatCells(*open.table, 0);
        open.edges = m_rowDefinition.Edges();
    }
    m_tables.push_back(open);
}

void RtfTextBuilder::StartRow()
{
    OpenTable& open = m_tables.back();
    FlushText();
    m_pendingPar = false;
    open.rowEnded = false;
    if (open.table->rows() >= 32767)
        return; // a hostile table keeps adding to its last row
    open.table->appendRows(1);
    ++open.row;
    open.col = 0;
    if (m_tables.size() == 1) {
        const int columns = m_rowDefinition.Columns();
        if (columns > open.table->columns()) {
            open.table->appendColumns(columns - open.table->columns());
            open.table->setFormat(m_rowDefinition.TableFormat());
        }
        MapCells(open, m_rowDefinition);
        m_rowDefinition.FormatCells(*open.table, open.row, CellColumns(open));
    }
    m_cursor = open.table->cellAt(open.row, CellColumn(open, 0)).firstCursorPosition();
    open.cursorCol = 0;
}

// Qt gives an empty paragraph right before a table no height either,
// unless it has a background of its own: an empty one.
void RtfTextBuilder::KeepEmptyParagraphBefore(int tableStart)
{
    QTextCursor cursor(m_cursor.document());
    cursor.setPosition(std::max(tableStart - 1, 0));
    const QTextBlock block = cursor.block();
    if (block.length() != 1 || block.position() + 1 != tableStart)
        return;
    QTextBlockFormat format = block.blockFormat();
    format.setBackground(Qt::NoBrush);
    cursor.setBlockFormat(format);
}

bool RtfTextBuilder::EmptyRightAfterTable(const QTextBlock& block)
{
    return block.length() == 1 && block.position() > 0
        && block.document()->characterAt(block.position() - 1) == kEndOfFrame;
}

// The cursor goes behind the table: into the text, or into the cell of the
// table around it.
void RtfTextBuilder::EndTable()
{
    FlushText();
    m_cursor.setPosition(m_tables.back().table->lastPosition() + 1);
    m_tables.pop_back();
    m_pendingPar = false;
    m_parDirty = true;
}

void RtfTextBuilder::EndCell(int level)
{
    BeginContent(std::clamp(level, 1, kMaxTableDepth));
    FlushText();
    ApplyBlockFormat();
    OpenTable& open = m_tables.back();
    if (open.col < 63)
        ++open.col;
}

void RtfTextBuilder::EndRow(int level)
{
    FlushText();
    level = std::clamp(level, 1, kMaxTableDepth);
    while (int(m_tables.size()) > level)
        EndTable();
    if (int(m_tables.size()) < level || m_tables.back().rowEnded)
        return;
    OpenTable& open = m_tables.back();
    open.rowEnded = true;
    // The definition in force now is the row's: given before its cells, or
    // behind them as nested tables and some writers give it.
    const RtfRowDefinition& definition = level == 1 ? m_rowDefinition : m_nestedRowDefinition;
    const int columns = definition.Columns();
    if (columns > open.table->columns() || (open.row == 0 && columns > 0)) {
        if (columns > open.table->columns())
            open.table->appendColumns(columns - open.table->columns());
        open.table->setFormat(definition.TableFormat());
    }
    definition.FormatCells(*open.table, open.row, CellColumns(open));
    MergeCells(open, definition);
}

// A row whose cells end at edges of the table's columns, fewer than the
// table has: each cell takes the columns up to its edge. Edges a few twips
// apart are one.
void RtfTextBuilder::MapCells(OpenTable& open, const RtfRowDefinition& definition)
{
    constexpr int kSlack = 30;
    open.cellColumns.clear();
    const QList<int>& edges = definition.Edges();
    if (edges.size() >= open.edges.size())
        return;
    QList<std::pair<int, int>> columns;
    int at = 0;
    for (int right : edges) {
        int end = at;
        while (end < open.edges.size() && open.edges[end] < right - kSlack)
            ++end;
        if (end >= open.edges.size() || open.edges[end] > right + kSlack)
            return; // not on the table's columns: a cell a column
        columns.append({at, end - at + 1});
        at = end + 1;
    }
    open.cellColumns = columns;
}

int RtfTextBuilder::CellColumn(const OpenTable& open, int cell)
{
    if (open.cellColumns.isEmpty())
        return cell;
    if (cell < open.cellColumns.size())
        return open.cellColumns[cell].first;
    const auto& last = open.cellColumns.last();
    return last.first + last.second + int(cell - open.cellColumns.size());
}

QList<int> RtfTextBuilder::CellColumns(const OpenTable& open)
{
    QList<int> columns;
    for (const auto& [first, span] : open.cellColumns)
        columns.append(first);
    return columns;
}

int RtfTextBuilder::CellSpan(const OpenTable& open, int cell)
{
    return cell < open.cellColumns.size() ? open.cellColumns[cell].second : 1;
}

// Cells across several columns first, then the cells merged across the
// row, then down from the rows above.
void RtfTextBuilder::MergeCells(OpenTable& open, const RtfRowDefinition& definition)
{
    QTextTable& table = *open.table;
    const int columns = table.columns();
    const int cells = definition.Columns();
    for (int k = 0; k < open.cellColumns.size(); ++k)
        if (open.cellColumns[k].second > 1 && open.cellColumns[k].first + open.cellColumns[k].second <= columns)
            table.mergeCells(open.row, open.cellColumns[k].first, 1, open.cellColumns[k].second);
    for (int k = 0; k < cells; ++k) {
        if (!(definition.MergeOf(k) & RtfRowDefinition::MergeRightFirst))
            continue;
        int count = 1;
        while (k + count < cells && (definition.MergeOf(k + count) & RtfRowDefinition::MergeRightNext))
            ++count;
        const int first = CellColumn(open, k);
        const int end = CellColumn(open, k + count - 1) + CellSpan(open, k + count - 1);
        if (end - first > 1 && end <= columns)
            table.mergeCells(open.row, first, 1, end - first);
    }
    open.mergeDown.resize(columns, -1);
    for (int k = 0; k < cells; ++k) {
        const int c = CellColumn(open, k);
        if (c >= columns)
            break;
        const int merge = definition.MergeOf(k);
        if (merge & RtfRowDefinition::MergeDownFirst) {
            open.mergeDown[c] = open.row;
        } else if ((merge & RtfRowDefinition::MergeDownNext) && open.mergeDown[c] >= 0) {
            const int top = open.mergeDown[c];
            const QTextTableCell first = table.cellAt(top, c);
            if (first.row() == top && first.column() == c)
                table.mergeCells(top, c, open.row - top + 1, first.columnSpan());
        } else {
            open.mergeDown[c] = -1;
        }
    }
}

} // namespace platform::richtext
