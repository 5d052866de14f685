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
                               const RtfListTable& lists, const RtfRowDefinition& row)
    : m_cursor(cursor), m_fragment(fragment), m_groups(groups), m_listTable(lists), m_rowDefinition(row)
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
    if (m_table) {
        // A text that ends with a table: the cursor goes behind it.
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
// the table, then starts the paragraph a \par left pending.
void RtfTextBuilder::BeginContent()
{
    SyncTable();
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
    SyncTable();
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
        // Qt numbers every list from 1: the start is kept for the writer.
        if (choice.start != 1 && !RtfListTable::IsBulletStyle(choice.style))
            lf.setProperty(ListStartAt, choice.start);
        if (!choice.bullet.isEmpty() && RtfListTable::IsBulletStyle(choice.style))
            lf.setProperty(ListBulletText, choice.bullet);
        list = m_cursor.createList(lf);
        m_lists.insert(id, list);
    } else {
        list->add(block);
    }
}

// ---- tables

void RtfTextBuilder::SyncTable()
{
    if (Cur().dest != RtfDestination::Text || m_fragment)
        return;
    if (!Cur().intbl) {
        if (m_table)
            EndTable();
        return;
    }
    if (!m_table)
        StartTable();
    else if (m_rowEnded)
        StartRow();
    if (m_col != m_cursorCol) {
        FlushText();
        if (m_col >= m_table->columns())
            m_table->appendColumns(m_col - m_table->columns() + 1);
        m_cursor = m_table->cellAt(m_row, m_col).firstCursorPosition();
        m_cursorCol = m_col;
    }
}

void RtfTextBuilder::StartTable()
{
    FlushText();
    m_pendingPar = false;
    const int columns = std::max(1, m_rowDefinition.Columns());
    m_table = m_cursor.insertTable(1, columns, m_rowDefinition.TableFormat());
    KeepEmptyParagraphBefore(m_table->firstPosition());
    m_row = 0;
    m_col = 0;
    m_cursorCol = 0;
    m_rowEnded = false;
    m_rowDefinition.FormatCells(*m_table, m_row);
}

void RtfTextBuilder::StartRow()
{
    FlushText();
    m_pendingPar = false;
    m_rowEnded = false;
    if (m_table->rows() >= 32767)
        return; // a hostile table keeps adding to its last row
    m_table->appendRows(1);
    ++m_row;
    m_col = 0;
    const int columns = m_rowDefinition.Columns();
    if (columns > m_table->columns()) {
        m_table->appendColumns(columns - m_table->columns());
        m_table->setFormat(m_rowDefinition.TableFormat());
    }
    m_cursor = m_table->cellAt(m_row, 0).firstCursorPosition();
    m_cursorCol = 0;
    m_rowDefinition.FormatCells(*m_table, m_row);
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

void RtfTextBuilder::EndTable()
{
    FlushText();
    m_cursor.setPosition(m_table->lastPosition() + 1);
    m_table = nullptr;
    m_pendingPar = false;
    m_parDirty = true;
}

void RtfTextBuilder::EndCell()
{
    BeginContent();
    FlushText();
    ApplyBlockFormat();
    if (m_col < 63)
        ++m_col;
}

void RtfTextBuilder::EndRow()
{
    FlushText();
    m_rowEnded = true;
}

} // namespace platform::richtext
