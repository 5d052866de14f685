/*
 * Gathers the list definitions of a file and the old-style \pn numbering, and answers which list a
 * paragraph belongs to. ListTableWord stores the levels of each list by list id and links \ls
 * numbers to those ids; ListOf follows that path back from a paragraph's \ls to its level. The \pn
 * words fill fields of their own, which ApplyPn copies into the paragraph's state for ListOf to
 * read. The text of a level or bullet is collected between a LevelText result and EndLevelText.
 */
#include "platform/richtext/RtfListTable.h"

#include <QTextListFormat>
#include <algorithm>

namespace platform::richtext {

namespace {

// The bullet a list text gives; empty when it is the round bullet (also as
// the Symbol font writes it).
QString OwnBullet(const QString& text)
{
    if (text.isEmpty())
        return {};
    const char16_t u = text.at(0).unicode();
    if (u == 0x2022 || u == 0xB7 || u == 0xF0B7)
        return {};
    return text.left(1);
}

} // namespace

void RtfListTable::CopyDefinitions(const RtfListTable& other)
{
    // Only finished lists and overrides are taken over; whatever is being read in this object
    // stays as it is.
    m_lists = other.m_lists;
    m_overrides = other.m_overrides;
}

void RtfListTable::BeginDestination()
{
    m_pnStyle = 0;
    m_pnLevel = 0;
    m_pnStart = 1;
    m_pnBullet.clear();
}

RtfListTable::Group RtfListTable::PnWord(QStringView w, int p)
{
    if (w == QLatin1String("pnlvlblt")) {
        m_pnStyle = QTextListFormat::ListDisc;
        m_pnLevel = 0;
    } else if (w == QLatin1String("pnlvlbody")) {
        m_pnLevel = 0;
        // A style that is already set stays, so a number format read before \pnlvlbody or \pnlvl
        // is not replaced by decimal.
        if (!m_pnStyle) m_pnStyle = QTextListFormat::ListDecimal;
    } else if (w == QLatin1String("pnlvl")) {
        // \pnlvl counts from 1 while levels here count from 0: \pnlvl3 gives level 2.
        m_pnLevel = std::clamp(p, 1, 9) - 1;
        if (!m_pnStyle) m_pnStyle = QTextListFormat::ListDecimal;
    } else if (w == QLatin1String("pndec") || w == QLatin1String("pnucrm") || w == QLatin1String("pnlcrm")
               || w == QLatin1String("pnucltr") || w == QLatin1String("pnlcltr")) {
        // A bullet paragraph stays one, even when a number format follows \pnlvlblt.
        if (m_pnStyle != QTextListFormat::ListDisc)
            m_pnStyle = ListStyleOf(w == QLatin1String("pnucrm") ? 1 : w == QLatin1String("pnlcrm") ? 2
                                  : w == QLatin1String("pnucltr") ? 3 : w == QLatin1String("pnlcltr") ? 4 : 0, 0);
    } else if (w == QLatin1String("pnstart")) {
        m_pnStart = std::clamp(p, 0, 32767);
    } else if (w == QLatin1String("pntxtb") && m_pnStyle == QTextListFormat::ListDisc) {
        // Tells EndLevelText that the text belongs to the \pn bullet and not to a level of the
        // list table.
        m_levelTextOfPn = true;
        return Group::LevelText;
    } else if (w == QLatin1String("pntxta") || w == QLatin1String("pntxtb")) {
        return Group::Skip;
    }
    return Group::Words;
}

RtfListTable::Group RtfListTable::ListTableWord(QStringView w, int p, bool overrideTable)
{
    if (w == QLatin1String("list")) {
        m_levels.clear();
    } else if (w == QLatin1String("listlevel")) {
        // Nine levels match the range 0 to 8 that ListOf clamps to.
        if (m_levels.size() < 9)
            m_levels.append(RtfListLevel());
    } else if ((w == QLatin1String("levelnfc") || w == QLatin1String("levelnfcn")) && !m_levels.isEmpty()) {
        m_levels.last().nfc = p;
    } else if (w == QLatin1String("levelstartat") && !m_levels.isEmpty()) {
        m_levels.last().start = std::clamp(p, 0, 32767);
    } else if (w == QLatin1String("leveltext") && !m_levels.isEmpty()) {
        m_levelTextOfPn = false;
        return Group::LevelText;
    } else if (w == QLatin1String("listid") && !overrideTable) {
        // Stores the levels gathered since \list, so the id has to come after them.
        if (m_lists.size() < 10000)
            m_lists.insert(p, m_levels);
    } else if (w == QLatin1String("listid")) {
        // In the override table the id is only remembered; the \ls that follows links its number
        // to it.
        m_overrideList = p;
    } else if (w == QLatin1String("ls") && overrideTable) {
        if (m_overrides.size() < 10000)
            m_overrides.insert(p, m_overrideList);
    } else if (w == QLatin1String("leveltext") || w == QLatin1String("levelnumbers")
               || w == QLatin1String("listname")) {
        return Group::Skip;
    }
    return Group::Words;
}

void RtfListTable::ApplyPn(RtfGroupState& paragraph) const
{
    paragraph.pnStyle = m_pnStyle;
    paragraph.pnLevel = m_pnLevel;
    paragraph.pnStart = m_pnStart;
    paragraph.pnBullet = m_pnBullet;
}

void RtfListTable::EndLevelText()
{
    // A level's text matters only for bullets (23), so \levelnfc has to be read before the text
    // ends.
    if (m_levelTextOfPn) {
        m_pnBullet = OwnBullet(m_levelText);
    } else if (!m_levels.isEmpty() && m_levels.last().nfc == 23) {
        // The first character counts those that follow.
        m_levels.last().bullet = OwnBullet(m_levelText.mid(1));
    }
    m_levelText.clear();
}

RtfListChoice RtfListTable::ListOf(const RtfGroupState& s) const
{
    RtfListChoice choice;
    // \ls wins over \pn, but a number without an override falls through to the \pn fields.
    if (s.ls > 0 && m_overrides.contains(s.ls)) {
        const QList<RtfListLevel>& levels = m_lists.value(m_overrides.value(s.ls));
        choice.level = std::clamp(s.ilvl, 0, 8);
        // A list id without a list gives no levels, and a level beyond those defined gets the
        // defaults of RtfListLevel. A missing \ilvl (-1) was clamped to level 0.
        const RtfListLevel def = choice.level < levels.size() ? levels[choice.level] : RtfListLevel();
        choice.style = ListStyleOf(def.nfc, choice.level);
        choice.start = def.start;
        choice.bullet = def.bullet;
        choice.key = s.ls;
        choice.inList = true;
    } else if (s.pnStyle) {
        // A given \ilvl takes precedence over the level of \pn.
        choice.level = s.ilvl >= 0 ? std::clamp(s.ilvl, 0, 8) : s.pnLevel;
        choice.style = s.pnStyle == QTextListFormat::ListDisc ? ListStyleOf(23, choice.level) : s.pnStyle;
        choice.start = s.pnStart;
        choice.bullet = s.pnBullet;
        choice.key = s.pnStyle; // negative, apart from the \ls numbers
        choice.inList = true;
    }
    return choice;
}

int RtfListTable::ListStyleOf(int nfc, int level)
{
    switch (nfc) {
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    case 255: // no number
        return 0;
    case 23: {
        static const int bullets[] = {QTextListFormat::ListDisc, QTextListFormat::ListCircle,
                                      QTextListFormat::ListSquare};
        // The three shapes repeat with depth: level 4 gives 4 % 3 = 1, a circle.
        return bullets[level % 3];
    }
    default: return QTextListFormat::ListDecimal;
    }
}

// Covers the three shapes ListStyleOf gives for 23, so a shape added there belongs here too.
bool RtfListTable::IsBulletStyle(int style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare;
}

} // namespace platform::richtext
