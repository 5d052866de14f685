#pragma once

#include <QColor>
#include <QList>
#include <QStringView>

namespace platform::richtext {

// The colour table of an RTF file by index, read word by word: \redN,
// \greenN and \blueN, each colour ended by ';'. An entry without any of them
// is the automatic colour.
class RtfColorTable
{
public:
    // The 16 base colours, for pieces of RTF that come without a table.
    void SetBaseColors();

    void Begin();
    void Word(QStringView w, int p);
    void Commit();

    // Invalid for the automatic colour and for an index the table lacks,
    // except index 0, which is black then.
    QColor Color(int index) const;

private:
    QList<QColor> m_colors;
    bool m_set = false;
    int m_red = 0, m_green = 0, m_blue = 0;
};

} // namespace platform::richtext
