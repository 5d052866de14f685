#pragma once

#include "platform/richtext/RtfColorTable.h"
#include "platform/richtext/RtfFontTable.h"
#include "platform/richtext/RtfFormatWords.h"
#include "platform/richtext/RtfGroupState.h"
#include "platform/richtext/RtfListTable.h"
#include "platform/richtext/RtfPictureReader.h"
#include "platform/richtext/RtfRowDefinition.h"
#include "platform/richtext/RtfStyleSheet.h"
#include "platform/richtext/RtfTextBuilder.h"
#include "platform/richtext/RtfTokenizer.h"
#include "platform/richtext/TextAttributes.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

class QTextCursor;

namespace platform::richtext {

// Reads RTF into a text at a cursor: follows the groups, sends each word to
// the destination it belongs to (tables of fonts, colours, styles and lists,
// pictures, fields, headers and footers, our own tags) and the text with its
// formats to the text builder. Code pages and \uN with \ucN are decoded here.
class RtfParser
{
public:
    // `bytes`: the input is a file's bytes, one a character, and characters
    // from 0x80 are decoded in the code page of the text; otherwise it is
    // Unicode already. A piece of RTF (fragment) starts from the cursor's
    // formats with the 16 base colours as colour table.
    RtfParser(QStringView input, bool bytes, QTextCursor& cursor, bool fragment, QString source);
    RtfParser(const RtfParser&) = delete;
    RtfParser& operator=(const RtfParser&) = delete;

    void Run();

    // What a whole file sets beyond its text.
    const PageParts& pageParts() const { return m_pageParts; }
    int defaultTab() const { return m_defaultTab; } // twips, -1 when not given
    // The width of the text on the page the file gives; 0 when it gives no
    // paper width or margin.
    int textWidth() const;

private:
    // A header or footer: the group from where `outer` stands, read with
    // its tables into a text of its own.
    RtfParser(const RtfParser& outer, QTextCursor& cursor);

    RtfGroupState& Cur() { return m_groups.back(); }

    void Take(const RtfToken& token);
    void OpenGroup();
    void CloseGroup();
    void SkipGroup() { Cur().dest = RtfDestination::Skip; }

    void Characters(QStringView run);
    void Character(QChar c);
    void AppendByteOrChar(QChar c);
    void FlushBytes();
    void Special(QChar c);
    void ControlSymbol(QChar c);
    void Byte(int value);

    void Word(QStringView w, bool hasParam, int p, bool starred);
    bool DestinationWord(QStringView w);
    void ReadPagePart(QStringView kind);
    void OwnDestination(QStringView w, int p);
    void SpecialWord(QStringView w, bool hasParam, int p);
    void StyleWord(QStringView w, bool hasParam, int p);
    void ApplyStyle(bool character, int number);
    void ListGroup(RtfListTable::Group group);
    void CommitFont();
    bool TableWord(QStringView w, int p);
    void Cell(int level);
    void Row(int level);
    void Paragraph();
    void EndPicture();
    void EndObject();

    RtfTokenizer m_tokens;
    bool m_bytes;
    bool m_fragment;
    QString m_source;
    bool m_partOfPage = false; // reads one header or footer group

    std::vector<RtfGroupState> m_groups;
    bool m_starred = false; // a \* came before the word
    int m_skip = 0;         // characters still to skip after \uN
    QByteArray m_byteRun;   // bytes of \'hh and 8-bit text not yet decoded
    QString m_fieldInst;    // instruction of the field being read

    RtfFontTable m_fonts;
    RtfColorTable m_colors;
    RtfStyleSheet m_styles;
    RtfListTable m_lists;
    RtfPictureReader m_picture;
    RtfRowDefinition m_row;
    RtfRowDefinition m_nestedRow; // of the rows of tables inside table cells
    RtfFormatWords m_formats;
    RtfTextBuilder m_text;

    // The embedded-object group being read: its depth (0 outside one), where
    // its opening brace stands, and where the picture of its result stands in
    // the text (-1 before it comes). The group itself is kept with that
    // picture, as the input holds it, so that it is written back unchanged.
    int m_objectLevel = 0;
    qsizetype m_objectAt = -1;
    int m_objectPicture = -1;

    PageParts m_pageParts; // headers and footers by kind, as RTF
    int m_defaultTab = -1;
    // The page's \paperw, \margl and \margr; -1 when not given.
    int m_paperWidth = -1;
    int m_marginLeft = -1;
    int m_marginRight = -1;
};

} // namespace platform::richtext
