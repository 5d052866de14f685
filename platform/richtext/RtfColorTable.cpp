/*
 * Collects the colours of the table in order: Begin empties the list, Word gathers the parts of
 * one entry and Commit appends it, so an entry's place in the list is its index.
 */
#include "platform/richtext/RtfColorTable.h"

#include "platform/richtext/TextAttributes.h"

#include <algorithm>

namespace platform::richtext {

void RtfColorTable::SetBaseColors()
{
    m_colors.clear();
    for (quint32 bgr : BaseColors())
        m_colors.append(ColorFromBgr(bgr));
}

void RtfColorTable::Begin()
{
    m_colors.clear();
    m_set = false;
    m_red = m_green = m_blue = 0;
}

void RtfColorTable::Word(QStringView w, int p)
{
    if (w == QLatin1String("red"))
        m_red = std::clamp(p, 0, 255), m_set = true;
    else if (w == QLatin1String("green"))
        m_green = std::clamp(p, 0, 255), m_set = true;
    else if (w == QLatin1String("blue"))
        m_blue = std::clamp(p, 0, 255), m_set = true;
}

void RtfColorTable::Commit()
{
    // An entry without parts is stored as an invalid QColor, so it still takes an index and later
    // entries keep theirs.
    m_colors.append(m_set ? QColor(m_red, m_green, m_blue) : QColor());
    m_set = false;
    m_red = m_green = m_blue = 0;
}

QColor RtfColorTable::Color(int index) const
{
    if (index < 0 || index >= m_colors.size())
        return index == 0 ? QColor(Qt::black) : QColor();
    return m_colors.at(index);
}

} // namespace platform::richtext
