#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;

namespace dbforms {

// Line printing in twips on a painter, as the order printouts do it: a pen
// place (CurrentX, CurrentY) where the next text's top left goes, texts
// that end their line, print zones, character columns and lines. The
// painter must already count in twips (Begin sets that up for its device).
class TwipsPrinter
{
public:
    // size: the surface in twips; newPage, when given, starts a new sheet
    // once a line would pass the bottom.
    TwipsPrinter(QPainter& painter, const QSizeF& size, std::function<void()> newPage = {});

    // Scales the painter so that it counts in twips of its device.
    static void CountInTwips(QPainter& painter);

    double CurrentX = 0;
    double CurrentY = 0;
    const QSizeF& Size() const { return m_size; }

    QFont Font() const { return m_font; }
    // A font whose size is given in twips.
    void setFont(const QFont& font);
    void setBold(bool bold);
    double TextWidth(const QString& text) const;
    double TextHeight() const;
    // The width of one character column: a fixed-pitch font's character, else
    // the font's average character.
    double ColumnWidth() const;

    // Draws the text at the pen, which moves behind it on the same line.
    void Put(const QString& text);
    // Draws the text at the pen and moves to the start of the next line.
    void Print(const QString& text = QString());
    // Moves the pen to the next print zone (14 columns each) on its line.
    void NextZone();
    // Moves the pen to the character column (from 1) on its line.
    void Column(int column);
    // Draws the text with its right end at x, on the pen's line, and moves
    // the pen behind it.
    void PutRight(double x, const QString& text);
    // A line two pixels wide.
    void Line(double x1, double y1, double x2, double y2);

private:
    void BreakPage();

    QPainter& m_painter;
    QSizeF m_size;
    std::function<void()> m_newPage;
    QFont m_font;
};

// A text right-aligned in a field of the width, cut to it when longer.
QString RightAligned(const QString& text, int width);

} // namespace dbforms
