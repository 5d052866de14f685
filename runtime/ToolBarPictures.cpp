/*
 * Paints small tool bar pictures in code, choosing the drawing by a text key. ToolBarPicture
 * checks the key with Known, prepares a transparent pixmap and a painter without antialiasing, and
 * lets Draw run the branch for that key with the help of a few shape functions. A new picture
 * needs its key in both Known and Draw: left out of Known it gives a null pixmap, left out of Draw
 * a fully transparent one. Within a branch, later shapes cover earlier ones, so the order of the
 * calls matters.
 */
#include "runtime/ToolBarPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace runtime {

namespace {

constexpr int kSize = 16;

// A closed shape through the points, filled and outlined with the painter's
// brush and pen.
void Shape(QPainter& painter, std::initializer_list<QPoint> points)
{
    painter.drawPolygon(QPolygon(QList<QPoint>(points)));
}

// A small solid triangle pointing left or right, 6 pixels wide, 11 high.
void Triangle(QPainter& painter, int x, bool left)
{
    // x is the left edge for both directions: at x = 5 the left-pointing triangle has its tip at
    // (5, 8) and its upright side at x = 10.
    QPainterPath path;
    if (left) {
        path.moveTo(x + 5, 3);
        path.lineTo(x, 8);
        path.lineTo(x + 5, 13);
    } else {
        path.moveTo(x, 3);
        path.lineTo(x + 5, 8);
        path.lineTo(x, 13);
    }
    path.closeSubpath();
    painter.drawPath(path);
}

// A sheet of paper with a folded corner.
void Sheet(QPainter& painter)
{
    painter.setBrush(Qt::white);
    Shape(painter, {{3, 1}, {9, 1}, {12, 4}, {12, 14}, {3, 14}});
    // The outline cuts the corner from (9, 1) to (12, 4); these two inner edges complete the fold.
    painter.drawPolyline(QPolygon(QList<QPoint>{{9, 1}, {9, 4}, {12, 4}}));
}

void Draw(QPainter& painter, const QString& key)
{
    const QColor outline(32, 32, 32);
    painter.setPen(outline);
    // Branches that set no brush or pen of their own, such as the navigation arrows, rely on this
    // black fill and dark outline.
    painter.setBrush(Qt::black);
    if (key == QLatin1String("New")) {
        Sheet(painter);
    } else if (key == QLatin1String("Open")) {
        painter.setPen(QColor(120, 90, 20));
        painter.setBrush(QColor(220, 180, 60));
        Shape(painter, {{1, 3}, {5, 3}, {6, 4}, {12, 4}, {12, 13}, {1, 13}});
        painter.setBrush(QColor(250, 220, 120));
        Shape(painter, {{1, 13}, {4, 7}, {15, 7}, {12, 13}});
    } else if (key == QLatin1String("Save")) {
        painter.setBrush(QColor(40, 70, 150));
        // With a one pixel pen and no antialiasing drawRect covers one pixel more than its width
        // and height: here 1 to 14 both ways.
        painter.drawRect(1, 1, 13, 13);
        painter.setBrush(Qt::white);
        painter.drawRect(4, 1, 7, 5);
        painter.setBrush(QColor(190, 190, 190));
        painter.drawRect(4, 10, 7, 4);
    } else if (key == QLatin1String("Info")) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QColor(20, 50, 120));
        painter.setBrush(QColor(50, 100, 200));
        // The half pixel offset centres the antialiased outline on pixels 0 and 14, which keeps it
        // from spreading over two pixels.
        painter.drawEllipse(QRectF(0.5, 0.5, 14, 14));
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Without a pen a rectangle covers exactly its size, so the dot is 2 x 2 pixels and the
        // stem 2 x 6.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRect(7, 3, 2, 2);
        painter.drawRect(7, 6, 2, 6);
    } else if (key == QLatin1String("EditGraph")) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QColor(120, 80, 40));
        painter.setBrush(QColor(235, 205, 150));
        painter.drawEllipse(QRectF(0.5, 2.5, 14, 11));
        painter.setBrush(QColor(240, 240, 240));
        // Painted light grey, not cut out, so the bar behind does not show through.
        painter.drawEllipse(QRectF(4.5, 9, 3, 2.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(210, 40, 40));
        painter.drawEllipse(QRectF(3, 5, 3, 3));
        painter.setBrush(QColor(40, 160, 60));
        painter.drawEllipse(QRectF(7, 4, 3, 3));
        painter.setBrush(QColor(40, 80, 210));
        painter.drawEllipse(QRectF(10.5, 7, 3, 3));
    } else if (key == QLatin1String("Show")) {
        painter.setBrush(Qt::white);
        painter.drawRect(1, 1, 13, 10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(120, 180, 240));
        // Having no outline, this fills columns 2 to 13 and stays inside the frame, which runs
        // from 1 to 14.
        painter.drawRect(2, 2, 12, 5);
        painter.setBrush(QColor(60, 150, 70));
        Shape(painter, {{2, 11}, {2, 9}, {6, 6}, {9, 9}, {11, 7}, {14, 9}, {14, 11}});
        // The pen was switched off for the fills; without setting it again the two lines of the
        // stand would not appear.
        painter.setPen(outline);
        painter.drawLine(7, 12, 7, 14);
        painter.drawLine(4, 14, 10, 14);
    } else if (key == QLatin1String("Text")) {
        Sheet(painter);
        painter.setPen(QColor(60, 60, 160));
        // Draws at y = 5, 7, 9 and 11; the first line stops at x = 7, the others at 10.
        for (int y = 5; y <= 12; y += 2)
            painter.drawLine(5, y, y == 5 ? 7 : 10, y);
    } else if (key == QLatin1String("JumpToNode")) {
        painter.setBrush(Qt::white);
        painter.drawRect(8, 9, 6, 5);
        painter.setPen(QPen(QColor(30, 110, 40), 2));
        // The two pixel line ends at (11, 5), the middle of the arrowhead's upper edge; the pen
        // then goes back to one pixel for the head.
        painter.drawPolyline(QPolygon(QList<QPoint>{{2, 13}, {2, 3}, {11, 3}, {11, 5}}));
        painter.setPen(QColor(30, 110, 40));
        painter.setBrush(QColor(30, 110, 40));
        Shape(painter, {{8, 5}, {14, 5}, {11, 8}});
    } else if (key == QLatin1String("Map")) {
        // Connectors come first, so the boxes cover their ends. The lower boxes span 0 to 6 and 9
        // to 15, which puts their middles at the connectors' x = 3 and 12.
        painter.drawLine(7, 5, 7, 7);
        painter.drawLine(3, 7, 12, 7);
        painter.drawLine(3, 7, 3, 9);
        painter.drawLine(12, 7, 12, 9);
        painter.setBrush(QColor(170, 200, 240));
        painter.drawRect(4, 1, 7, 4);
        painter.drawRect(0, 9, 6, 4);
        painter.drawRect(9, 9, 6, 4);
    } else if (key == QLatin1String("PlayMode")) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QColor(20, 90, 30));
        painter.setBrush(QColor(50, 160, 60));
        painter.drawPolygon(QPolygonF(QList<QPointF>{{3.5, 1.5}, {13.5, 8}, {3.5, 14.5}}));
    } else if (key == QLatin1String("BuildMode")) {
        painter.drawLine(3, 13, 12, 4);
        painter.drawRect(2, 12, 2, 2);
    } else if (key == QLatin1String("Print")) {
        painter.setBrush(Qt::white);
        painter.drawRect(4, 2, 8, 5);
        painter.setBrush(Qt::gray);
        painter.drawRect(1, 7, 14, 6);
    } else if (key == QLatin1String("PlayVideo")) {
        painter.setBrush(Qt::white);
        painter.drawRect(1, 3, 10, 10);
        painter.setBrush(Qt::black);
        Triangle(painter, 10, false);
    } else if (key == QLatin1String("PlaySound")) {
        painter.drawRect(2, 6, 3, 4);
        // The tip touches the small rectangle at x = 5 and the shape widens to the right up to x =
        // 10.
        Triangle(painter, 5, true);
        painter.drawLine(11, 4, 13, 2);
        painter.drawLine(11, 12, 13, 14);
    } else if (key == QLatin1String("FirstNode")) {
        painter.drawRect(3, 3, 1, 10);
        Triangle(painter, 5, true);
        Triangle(painter, 10, true);
    } else if (key == QLatin1String("PrevSection")) {
        Triangle(painter, 3, true);
        Triangle(painter, 9, true);
    } else if (key == QLatin1String("PrevNode")) {
        Triangle(painter, 6, true);
    } else if (key == QLatin1String("MoveArea")) {
        // Two adjoining lines make a shaft two pixels wide, since a 16 pixel picture has no single
        // middle column. The lower head mirrors the upper one by y = 15 - y: 5 becomes 10 and 1
        // becomes 14.
        painter.drawLine(7, 4, 7, 11);
        painter.drawLine(8, 4, 8, 11);
        Shape(painter, {{3, 5}, {7, 1}, {8, 1}, {12, 5}});
        Shape(painter, {{3, 10}, {7, 14}, {8, 14}, {12, 10}});
    } else if (key == QLatin1String("Help")) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QColor(150, 120, 20));
        painter.setBrush(QColor(250, 225, 110));
        painter.drawEllipse(QRectF(0.5, 0.5, 14, 14));
        // The flat cap ends the stroke at y = 10.5, clear of the dot that starts at 12; Qt's
        // default square cap would lengthen it by a pixel.
        painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
        // drawPath fills open curves too, so a brush left on would fill the hook of the question
        // mark.
        painter.setBrush(Qt::NoBrush);
        QPainterPath question;
        question.moveTo(5, 6);
        question.cubicTo(5, 2.5, 11, 2.5, 11, 6);
        question.cubicTo(11, 8, 8, 8, 8, 10.5);
        painter.drawPath(question);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRect(7, 12, 2, 2);
    }
}

bool Known(const QString& key)
{
    static const QStringList keys{
        QStringLiteral("New"),        QStringLiteral("Open"),        QStringLiteral("Save"),
        QStringLiteral("Info"),       QStringLiteral("EditGraph"),   QStringLiteral("Show"),
        QStringLiteral("Text"),       QStringLiteral("JumpToNode"),  QStringLiteral("Map"),
        QStringLiteral("PlayMode"),   QStringLiteral("BuildMode"),   QStringLiteral("Print"),
        QStringLiteral("PlayVideo"),  QStringLiteral("PlaySound"),   QStringLiteral("FirstNode"),
        QStringLiteral("PrevSection"), QStringLiteral("PrevNode"),   QStringLiteral("MoveArea"),
        QStringLiteral("Help")};
    return keys.contains(key);
}

} // namespace

QPixmap ToolBarPicture(const QString& key)
{
    if (!Known(key))
        return QPixmap();
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    Draw(painter, key);
    return pixmap;
}

} // namespace runtime
