/*
 * Text goes onto the painter at a pen position that the calls read and advance. Print and PutRight
 * both draw through Put, so the page test and the baseline shift happen in one place. Widths come
 * from m_font, which setFont also gives the painter; a font set on the painter directly would make
 * measured and drawn text differ.
 */
#include "dbforms/TwipsPrinter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace dbforms {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kZoneColumns = 14;

} // namespace

TwipsPrinter::TwipsPrinter(QPainter& painter, const QSizeF& size, std::function<void()> newPage)
    : m_painter(painter), m_size(size), m_newPage(std::move(newPage))
{
    setFont(painter.font());
}

void TwipsPrinter::CountInTwips(QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    // At 96 dpi the factor is 96 / 1440, so 1440 units span 96 pixels. The scale multiplies the
    // painter's present one, so a second call would shrink everything again.
    painter.scale(device->logicalDpiX() / kTwipsPerInch, device->logicalDpiY() / kTwipsPerInch);
}

void TwipsPrinter::setFont(const QFont& font)
{
    m_font = font;
    // Hinting would measure texts in whole device pixels of another size.
    m_font.setHintingPreference(QFont::PreferNoHinting);
    m_painter.setFont(m_font);
}

void TwipsPrinter::setBold(bool bold)
{
    QFont font = m_font;
    font.setBold(bold);
    setFont(font);
}

double TwipsPrinter::TextWidth(const QString& text) const
{
    return QFontMetricsF(m_font).horizontalAdvance(text);
}

double TwipsPrinter::TextHeight() const
{
    return QFontMetricsF(m_font).height();
}

double TwipsPrinter::ColumnWidth() const
{
    const QFontMetricsF metrics(m_font);
    // A fixed-pitch face's columns are its characters' own width, which its
    // tables' average need not match.
    if (QFontInfo(m_font).fixedPitch())
        return metrics.horizontalAdvance(QLatin1Char('0'));
    return metrics.averageCharWidth();
}

void TwipsPrinter::BreakPage()
{
    // On a surface 15840 high with lines of 240, a line at 15600 still fits and one at 15601 moves
    // to a new sheet. CurrentX is kept. The test for CurrentY > 0 stops a line taller than the
    // sheet from ejecting an empty one.
    if (m_newPage && CurrentY + TextHeight() > m_size.height() && CurrentY > 0) {
        m_newPage();
        CurrentY = 0;
    }
}

void TwipsPrinter::Put(const QString& text)
{
    BreakPage();
    // drawText wants the baseline, hence the ascent. An empty text draws nothing but has already
    // passed the page test.
    if (!text.isEmpty())
        m_painter.drawText(QPointF(CurrentX, CurrentY + QFontMetricsF(m_font).ascent()), text);
    CurrentX += TextWidth(text);
}

void TwipsPrinter::Print(const QString& text)
{
    Put(text);
    CurrentX = 0;
    CurrentY += TextHeight();
}

void TwipsPrinter::NextZone()
{
    const double zone = kZoneColumns * ColumnWidth();
    // With columns 100 wide a zone is 1400: a pen at 0 goes to 1400, and one exactly at 1400 goes
    // on to 2800.
    if (zone > 0)
        CurrentX = (std::floor(CurrentX / zone) + 1) * zone;
}

void TwipsPrinter::Column(int column)
{
    CurrentX = (column - 1) * ColumnWidth();
}

void TwipsPrinter::PutRight(double x, const QString& text)
{
    CurrentX = x - TextWidth(text);
    Put(text);
}

void TwipsPrinter::Line(double x1, double y1, double x2, double y2)
{
    QPen pen(Qt::black);
    // A cosmetic pen keeps its width in device pixels; otherwise the twips scale would apply to
    // it.
    pen.setCosmetic(true);
    pen.setWidth(2);
    m_painter.save();
    m_painter.setPen(pen);
    m_painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    m_painter.restore();
}

QString RightAligned(const QString& text, int width)
{
    // In a width of 3, "12345" becomes "345" and "7" gets two leading spaces.
    return text.size() >= width ? text.right(width) : QString(width - text.size(), QLatin1Char(' ')) + text;
}

} // namespace dbforms
