/*
 * Paints the small pictures of the tool bars in code, so no image files are read. Drawings maps a
 * name to a function that draws with a given painter; ToolBarPicture looks the name up, prepares a
 * transparent square and lets the function paint on it. Letter, Page, Lines and Alignment are the
 * shapes that several pictures share. Only the grip of a bar has its own size and is drawn apart
 * from the map. Pixmaps need the GUI application, so it must exist before the first call.
 */
#include "text/ToolBarPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

namespace text {

namespace {

constexpr int kSize = 16;
const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kBlue(0, 0, 160);
const QColor kYellow(230, 200, 60);
const QColor kGrey(128, 128, 128);

using Draw = std::function<void(QPainter&)>;

// The size is given in pixels, not points, so the letter fills the same part of the 16-pixel
// square whatever the resolution of the screen.
void Letter(QPainter& p, const QString& text, int weight, bool italic, bool underline = false)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(13);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    font.setUnderline(underline);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
}

// A sheet with its upper right corner cut off, from (10, 1) to (13, 4). The pen and the paper
// brush stay set on the painter afterwards.
void Page(QPainter& p)
{
    QPainterPath sheet;
    sheet.moveTo(3, 1);
    sheet.lineTo(10, 1);
    sheet.lineTo(13, 4);
    sheet.lineTo(13, 14);
    sheet.lineTo(3, 14);
    sheet.closeSubpath();
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawPath(sheet);
}

// Rows two pixels apart, with both end columns drawn. Lines(p, 8, 12, 7, 3) gives rows at y = 7, 9
// and 11, each from x = 8 to 12.
void Lines(QPainter& p, int left, int right, int top, int count)
{
    p.setPen(kGrey);
    for (int i = 0; i < count; ++i)
        p.drawLine(left, top + 2 * i, right, top + 2 * i);
}

// Six rows between x = 2 and 13, long (12) and short (8) in turn; kind 0 is left, 1 centred, 2
// right, and 3 makes all rows long. A short row starts at 2, at 2 + (12 - 8) / 2 = 4 or at 14 - 8
// = 6.
void Alignment(QPainter& p, int kind)
{
    // With antialiasing a one-pixel line at whole coordinates would blur over two rows, so it is
    // switched off for these bars.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(kInk);
    for (int i = 0; i < 6; ++i) {
        const int width = (kind == 3 || i % 2 == 0) ? 12 : 8;
        int left = 2;
        if (kind == 1)
            left = 2 + (12 - width) / 2;
        else if (kind == 2)
            left = 14 - width;
        p.drawLine(left, 3 + 2 * i, left + width - 1, 3 + 2 * i);
    }
}

// The map is built at the first call and kept. It holds the drawing functions, not finished
// pictures, so each request paints anew.
const std::map<QString, Draw>& Drawings()
{
    static const std::map<QString, Draw> drawings = {
        {QStringLiteral("nuovo"), [](QPainter& p) { Page(p); }},
        {QStringLiteral("apri"),
         [](QPainter& p) {
             p.setPen(kInk);
             p.setBrush(kYellow);
             p.drawRect(1, 5, 12, 8);
             p.drawLine(1, 5, 4, 3);
             p.drawLine(4, 3, 7, 3);
             p.drawLine(7, 3, 8, 5);
         }},
        {QStringLiteral("salva"),
         [](QPainter& p) {
             p.setPen(kInk);
             p.setBrush(kBlue);
             p.drawRect(1, 1, 13, 13);
             p.setBrush(kPaper);
             p.drawRect(4, 1, 7, 5);
             p.drawRect(3, 9, 9, 5);
         }},
        {QStringLiteral("taglia"),
         [](QPainter& p) {
             // No brush is set here, so the two circles stay open rings.
             p.setPen(QPen(kInk, 1.2));
             p.drawLine(4, 1, 10, 10);
             p.drawLine(11, 1, 5, 10);
             p.drawEllipse(QPointF(4, 12), 2.5, 2.5);
             p.drawEllipse(QPointF(11, 12), 2.5, 2.5);
         }},
        {QStringLiteral("copia"),
         [](QPainter& p) {
             p.setPen(kInk);
             p.setBrush(kPaper);
             p.drawRect(1, 1, 8, 10);
             // Drawn second and filled, this sheet hides the corner of the first where they
             // overlap.
             p.drawRect(6, 4, 8, 10);
             Lines(p, 8, 12, 7, 3);
         }},
        {QStringLiteral("incolla"),
         [](QPainter& p) {
             p.setPen(kInk);
             p.setBrush(kYellow);
             p.drawRect(2, 2, 10, 12);
             p.setBrush(kPaper);
             p.drawRect(6, 6, 8, 9);
             p.drawRect(5, 1, 4, 2);
         }},
        {QStringLiteral("annulla"),
         [](QPainter& p) {
             p.setPen(QPen(kBlue, 2));
             // Qt counts angles in sixteenths of a degree, counter-clockwise from the right: 180 *
             // 16 is the upper half of the ellipse. It ends at the left, where the two lines below
             // form the arrow head.
             p.drawArc(QRect(3, 4, 10, 9), 0, 180 * 16);
             p.drawLine(3, 8, 1, 5);
             p.drawLine(3, 8, 6, 6);
         }},
        {QStringLiteral("trova"),
         [](QPainter& p) {
             p.setPen(QPen(kInk, 1.5));
             p.setBrush(kPaper);
             p.drawEllipse(QPointF(6, 6), 4.5, 4.5);
             p.setPen(QPen(kInk, 2.5));
             p.drawLine(10, 10, 14, 14);
         }},
        {QStringLiteral("dataora"),
         [](QPainter& p) {
             p.setPen(kInk);
             p.setBrush(kPaper);
             p.drawEllipse(QPointF(7.5, 7.5), 6.5, 6.5);
             p.drawLine(8, 8, 8, 3);
             p.drawLine(8, 8, 11, 9);
         }},
        {QStringLiteral("immagine"),
         [](QPainter& p) {
             p.setPen(kInk);
             p.setBrush(QColor(170, 210, 250));
             p.drawRect(1, 2, 13, 11);
             p.setBrush(QColor(40, 140, 40));
             p.drawPolygon(QPolygon({QPoint(2, 12), QPoint(6, 6), QPoint(9, 10), QPoint(11, 8), QPoint(13, 12)}));
         }},
        {QStringLiteral("testo"),
         [](QPainter& p) {
             Page(p);
             Lines(p, 5, 11, 5, 4);
         }},
        {QStringLiteral("oggetto"),
         [](QPainter& p) {
             p.setPen(kInk);
             p.setBrush(kPaper);
             p.drawRect(1, 3, 13, 10);
             p.setBrush(kBlue);
             p.drawRect(1, 3, 13, 2);
             p.setBrush(kYellow);
             p.drawEllipse(QPointF(7.5, 9.5), 2.5, 2.5);
         }},
        {QStringLiteral("formula"), [](QPainter& p) { Letter(p, QStringLiteral("\u03A3"), 700, false); }},
        {QStringLiteral("grassetto"), [](QPainter& p) { Letter(p, QStringLiteral("G"), 800, false); }},
        {QStringLiteral("corsivo"), [](QPainter& p) { Letter(p, QStringLiteral("C"), 400, true); }},
        {QStringLiteral("sottolineato"), [](QPainter& p) { Letter(p, QStringLiteral("S"), 400, false, true); }},
        {QStringLiteral("ombreggiato"),
         [](QPainter& p) {
             QFont font(QStringLiteral("DejaVu Serif"));
             font.setPixelSize(13);
             font.setBold(true);
             p.setFont(font);
             // The grey letter goes first, two pixels to the right and down, so that the black one
             // covers it and leaves only the shadow's edge.
             p.setPen(kGrey);
             p.drawText(QRect(2, 2, kSize, kSize), Qt::AlignCenter, QStringLiteral("O"));
             p.setPen(kInk);
             p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("O"));
         }},
        {QStringLiteral("colore"),
         [](QPainter& p) {
             Letter(p, QStringLiteral("A"), 700, false);
             // Painted after the letter, so the bar stays whole where the two meet in the bottom
             // three rows.
             p.fillRect(2, 13, 12, 3, QColor(220, 0, 0));
         }},
        {QStringLiteral("apice"), [](QPainter& p) { Letter(p, QStringLiteral("x\u00B2"), 400, false); }},
        {QStringLiteral("pedice"), [](QPainter& p) { Letter(p, QStringLiteral("x\u2082"), 400, false); }},
        {QStringLiteral("sinistra"), [](QPainter& p) { Alignment(p, 0); }},
        {QStringLiteral("centro"), [](QPainter& p) { Alignment(p, 1); }},
        {QStringLiteral("destra"), [](QPainter& p) { Alignment(p, 2); }},
        {QStringLiteral("giustifica"), [](QPainter& p) { Alignment(p, 3); }},
        {QStringLiteral("aiuto"), [](QPainter& p) { Letter(p, QStringLiteral("?"), 800, false); }},
    };
    return drawings;
}

} // namespace

QPixmap ToolBarPicture(const QString& name)
{
    if (name == QLatin1String("maniglia")) {
        // Two raised ridges, the grip of a bar.
        QPixmap grip(6, 20);
        grip.fill(Qt::transparent);
        QPainter p(&grip);
        // Each ridge is a white column with a grey one to its right: columns 0 and 1, then 3 and
        // 4. Columns 2 and 5 stay transparent.
        for (int x : {0, 3}) {
            p.setPen(QColor(255, 255, 255));
            p.drawLine(x, 1, x, 18);
            p.setPen(kGrey);
            p.drawLine(x + 1, 1, x + 1, 18);
        }
        return grip;
    }
    const auto it = Drawings().find(name);
    // Names are compared exactly, case included. ToolBarButton sets no icon for the null pixmap
    // returned here.
    if (it == Drawings().end())
        return QPixmap();
    QPixmap picture(kSize, kSize);
    // A new pixmap has undefined contents, so it must be cleared before anything is painted on it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    it->second(painter);
    return picture;
}

} // namespace text
