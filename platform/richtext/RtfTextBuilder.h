#pragma once

#include "platform/richtext/RtfGroupState.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <QTextCharFormat>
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
    RtfTextBuilder(QTextCursor& cursor, bool fragment, const std::vector<RtfGroupState>& groups,
                   const RtfListTable& lists, const RtfRowDefinition& row);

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

    bool InTable() const { return m_table != nullptr; }
    // \cell in a table row, and \row after a table's cells.
    void EndCell();
    void EndRow();

private:
    const RtfGroupState& Cur() const { return m_groups.back(); }

    void BeginContent();
    void SyncTable();
    void StartTable();
    void StartRow();
    void EndTable();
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
    int m_start = 0;

    QString m_run;
    QTextCharFormat m_runFormat;
    bool m_pendingPar = false; // a paragraph mark waits for the next paragraph's content
    bool m_parDirty = false;   // the paragraph's formats changed since they were set

    QTextTable* m_table = nullptr;
    int m_row = 0, m_col = 0, m_cursorCol = 0;
    bool m_rowEnded = false;

    QHash<quint64, QTextList*> m_lists; // lists of the current run of list paragraphs
};

} // namespace platform::richtext
