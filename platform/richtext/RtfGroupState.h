#pragma once

#include <QColor>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace platform::richtext {

// Where the content of a group of an RTF file goes.
enum class RtfDestination {
    Text,
    Skip,
    FontTable,
    ColorTable,
    Pict,
    Pn,
    ListTable,
    ListOverrides,
    StyleSheet,
    Style,     // one style of the style sheet
    LevelText, // a list level's text (\leveltext) or an old-style bullet (\pntxtb)
    FieldInst, // the instruction of a field
};

// What a group of an RTF file holds for the groups inside it: each group
// starts as a copy of the one around it and is dropped at its closing brace.
struct RtfGroupState
{
    QTextCharFormat cf;
    QTextBlockFormat bf;
    RtfDestination dest = RtfDestination::Text;
    qsizetype openAt = -1; // where the group's opening brace stands in the input
    int uc = 1;
    int codePage = 1252;
    int tabKind = 0;     // kind of the next \tx
    int tabLeader = 0;   // leader of the next \tx
    int borderSide = 0;  // side the border words now describe (bits of MakeBorder)
    int borderLine = 0;  // its line: 0 single, 1 thick, 2 double
    int borderWidth = 0; // its width in twips, 0 when not given
    int ulColour = 0;    // base colour index of underlines (0 automatic)
    QColor ulCustom;     // an underline colour that is none of the base colours
    bool intbl = false;  // the paragraph is in a table cell
    int itap = -1;       // how deep in tables the paragraph is (\itapN), -1 when not given
    bool nestedRow = false; // row definition words describe a row of a nested table
    int ls = 0;          // list override of the paragraph (\lsN), 0 none
    int ilvl = -1;       // list level (\ilvlN), -1 when not given
    int pnStyle = 0;     // list style of an old-style numbering (\pn), 0 none
    int pnLevel = 0;     // its level
    int pnStart = 1;     // its first number
    QString pnBullet;    // its own bullet, empty for the round one
};

} // namespace platform::richtext
