#pragma once

#include "platform/richtext/RtfGroupState.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <QTextCharFormat>
#include <utility>
#include <vector>

class QTextBlock;
class QTextCursor;
class QTextDocument;
class QTextList;
class QTextTable;

namespace platform::richtext {

class RtfListTable;
class RtfRowDefinition;
struct Picture;
struct RtfListChoice;

// Puts what an RTF file says into a text at a cursor: runs of text in the
// formats of the innermost group, paragraphs with their formats, lists,
// tables, pictures and page breaks. A paragraph mark only ends its paragraph;
// the next paragraph starts when something goes into it, so the last mark of
// a file makes no empty paragraph.
class RtfTextBuilder
{
public:
    // Reads the formats from the innermost of `groups`; a piece of RTF
    // (fragment) makes no tables.
    // `row` defines the rows of tables in the text, `nestedRow` those of
    // tables inside table cells.
    RtfTextBuilder(QTextCursor& cursor, bool fragment, const std::vector<RtfGroupState>& groups,
                   const RtfListTable& lists, const RtfRowDefinition& row, const RtfRowDefinition& nestedRow);

    // Around all the rest: one edit block, and the spacing of the paragraphs
    // at both edges in step with the text around.
    void Begin();
    void Finish();

    void Text(QStringView text);
    void Text(QChar c) { Text(QStringView(&c, 1)); }
    void FlushText();
    void Paragraph();
    void PageBreak();
    QTextDocument* document() const;
    // Returns where the picture stands in the text.
    int InsertPicture(const Picture& picture);
    void ParagraphFormatChanged() { m_parDirty = true; }

    // How many tables, one inside another, the text being read is in.
    int TableDepth() const { return int(m_tables.size()); }
    // The depth in tables a paragraph of those formats asks for.
    static int TableDepthOf(const RtfGroupState& paragraph);
    static constexpr int kMaxTableDepth = 8;
    // \cell (level 1) or \nestcell (level 2 and deeper) ends a cell of
    // the table of that level; \row and \nestrow end its row, which takes
    // the row definition in force then.
    void EndCell(int level);
    void EndRow(int level);

private:
    // A table being filled, and where in it the text goes.
    struct OpenTable
    {
        QTextTable* table = nullptr;
        int row = 0, col = 0, cursorCol = 0;
        bool rowEnded = false;
        QList<int> mergeDown; // by column: the row a merge down started at, -1 none
        QList<int> edges;     // the right edges of the columns in twips, as the first row gives them
        // The first column and the number of columns of each cell of the
        // row, for a row whose cells span columns; empty: a cell a column.
        QList<std::pair<int, int>> cellColumns;
    };

    const RtfGroupState& Cur() const { return m_groups.back(); }

    void BeginContent(int depth = -1);
    void SyncTable(int depth);
    void StartTable();
    void StartRow();
    void EndTable();
    void MergeCells(OpenTable& open, const RtfRowDefinition& definition);
    static void MapCells(OpenTable& open, const RtfRowDefinition& definition);
    static int CellColumn(const OpenTable& open, int cell);
    static int CellSpan(const OpenTable& open, int cell);
    static QList<int> CellColumns(const OpenTable& open);
    void KeepEmptyParagraphBefore(int tableStart);
    static bool EmptyRightAfterTable(const QTextBlock& block);
    void ApplyBlockFormat();
    void ApplyList(const RtfListChoice& choice);
    void MaterialisePar();

    QTextCursor& m_cursor;
    bool m_fragment;
    const std::vector<RtfGroupState>& m_groups;
    const RtfListTable& m_listTable;
    const RtfRowDefinition& m_rowDefinition;
    const RtfRowDefinition& m_nestedRowDefinition;
    int m_start = 0;

    QString m_run;
    QTextCharFormat m_runFormat;
    bool m_pendingPar = false; // a paragraph mark waits for the next paragraph's content
    bool m_parDirty = false;   // the paragraph's formats changed since they were set

    std::vector<OpenTable> m_tables; // from the outermost

    QHash<quint64, QTextList*> m_lists; // lists of the current run of list paragraphs
};

} // namespace platform::richtext
