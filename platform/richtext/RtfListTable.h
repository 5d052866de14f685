#pragma once

#include "platform/richtext/RtfGroupState.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace platform::richtext {

// One level of a list of the list table.
struct RtfListLevel
{
    int nfc = 0; // 0 decimal, 1 upper roman, 2 lower roman, 3 upper letter, 4 lower letter, 23 bullet, 255 none
    int start = 1;
    QString bullet; // the level's own bullet, empty for the round one
};

// The list a paragraph's formats name: its style (0 for none), level, key
// (the \ls number, or the negative style of an old-style numbering), first
// number and bullet. A level without numbers keeps its paragraph in the
// list's structure, unnumbered.
struct RtfListChoice
{
    int style = 0;
    int level = 0;
    int key = 0;
    int start = 1;
    QString bullet;
    bool inList = false;
};

// The lists of an RTF file: the list table and its overrides (\lsN names an
// override, which names a list by \listid), and old-style numbering (\pn
// groups), read word by word; and the list each paragraph belongs to.
class RtfListTable
{
public:
    // What the group of a word holds beyond the word.
    enum class Group { Words, LevelText, Skip };

    // The lists of another table, without what it was reading.
    void CopyDefinitions(const RtfListTable& other);

    // A \pn, \listtable or \listoverridetable group starts.
    void BeginDestination();
    Group PnWord(QStringView w, int p);
    Group ListTableWord(QStringView w, int p, bool overrideTable);
    // A closing \pn group hands its numbering to the paragraph's group.
    void ApplyPn(RtfGroupState& paragraph) const;

    void BeginLevelText() { m_levelText.clear(); }
    void AppendToLevelText(QChar c) { m_levelText.append(c); }
    void AppendToLevelText(const QString& text) { m_levelText.append(text); }
    void EndLevelText();

    RtfListChoice ListOf(const RtfGroupState& paragraph) const;

    // The QTextListFormat style of a level's number format.
    static int ListStyleOf(int nfc, int level);
    static bool IsBulletStyle(int style);

private:
    int m_pnStyle = 0, m_pnLevel = 0, m_pnStart = 1;
    QString m_pnBullet;
    QString m_levelText;
    bool m_levelTextOfPn = false;
    QList<RtfListLevel> m_levels;            // of the list being read
    QHash<int, QList<RtfListLevel>> m_lists; // by \listid
    QHash<int, int> m_overrides;             // \ls to \listid
    int m_overrideList = 0;
};

} // namespace platform::richtext
