/*
 * Draws the small pictures of the tool bar and the status cell in code, without image files.
 * ToolIcon takes some pictures from the application style's standard icons and passes the rest to
 * Drawn, which paints on a 20 by 20 pixmap through Picture and a few shared shape helpers.
 * KindPicture turns an object type number into one of the same drawings. Nothing is cached, so
 * each call paints anew, and both entries need a running QApplication because they work with
 * pixmaps.
 */
#include "designer/ToolPictures.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

#include <functional>

namespace designer {

namespace {

// These colours may be built before main() because QColor is a plain value; a QPixmap at this
// level would need the application first.
const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kSky(90, 150, 220);
const QColor kGrass(70, 160, 80);
const QColor kSun(240, 200, 40);
const QColor kGreen(40, 150, 60);
const QColor kRed(200, 40, 40);
const QColor kBlue(50, 90, 190);

// A 20 by 20 picture drawn by `draw`, smoothed.
QPixmap Picture(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(20, 20);
    // A new pixmap has undefined contents, so it is cleared before drawing; what the drawing
    // leaves bare stays transparent on the button.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each drawing gets a fresh painter, so a pen, brush or rotation set in one never reaches
    // another.
    draw(painter);
    return pixmap;
}

// Lines of writing inside the rectangle, the last one shorter.
void Writing(QPainter& p, const QRectF& area, int lines)
{
    // The flat cap ends each line exactly at the edges of the area; Qt's default square cap would
    // add half the pen width at both ends.
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::FlatCap));
    // Each line sits in the middle of its own strip. For a height of 14 from top 3 and 4 lines the
    // step is 3.5, and the lines fall at 4.75, 8.25, 11.75 and 15.25. With a width of 16 from left
    // 2 the last one ends at 11.6 instead of 18.
    const qreal step = area.height() / lines;
    for (int n = 0; n < lines; ++n) {
        const qreal y = area.top() + step * (n + 0.5);
        const qreal right = n == lines - 1 ? area.left() + area.width() * 0.6 : area.right();
        p.drawLine(QPointF(area.left(), y), QPointF(right, y));
    }
}

// A triangle pointing left, right, up or down, inside the rectangle.
void Arrowhead(QPainter& p, const QRectF& r, Qt::ArrowType way, const QColor& colour)
{
    QPolygonF head;
    // The tip is the middle of the side pointed at, and the opposite side is the base. A value
    // other than left, right or up gives a downward head.
    switch (way) {
    case Qt::LeftArrow: head << QPointF(r.left(), r.center().y()) << r.topRight() << r.bottomRight(); break;
    case Qt::RightArrow: head << QPointF(r.right(), r.center().y()) << r.topLeft() << r.bottomLeft(); break;
    case Qt::UpArrow: head << QPointF(r.center().x(), r.top()) << r.bottomLeft() << r.bottomRight(); break;
    default: head << QPointF(r.center().x(), r.bottom()) << r.topLeft() << r.topRight(); break;
    }
    // The painter is left with no pen and with the head's colour as brush, so a caller that goes
    // on to draw lines must set its pen again, as the DropList picture does.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
}

// A vertical arrow of the list; `bar` adds the bar of the list's end.
QPixmap ListArrow(bool up, bool bar)
{
    // The two directions mirror each other about the middle, y becoming 20 - y: the upward head
    // covers 3 to 11 and the downward one 9 to 17. Head and stem overlap by one unit so that no
    // seam shows between them. Change both halves of a choice together to keep the pair matched.
    return Picture([=](QPainter& p) {
        Arrowhead(p, up ? QRectF(4, 3, 12, 8) : QRectF(4, 9, 12, 8), up ? Qt::UpArrow : Qt::DownArrow, kGreen);
        p.fillRect(up ? QRectF(8, 10, 4, 7) : QRectF(8, 3, 4, 7), kGreen);
        if (bar)
            p.fillRect(up ? QRectF(3, 1, 14, 2) : QRectF(3, 17, 14, 2), kInk);
    });
}

// A record button: a triangle to the left or right; `bar` adds the bar of
// the first or last record.
QPixmap RecordArrow(bool forward, bool bar)
{
    // Forward and back mirror each other about x = 10: the forward head covers 6 to 15 with its
    // bar at 15 to 17, the other 5 to 14 with its bar at 3 to 5. The bar thus touches the tip.
    return Picture([=](QPainter& p) {
        Arrowhead(p, forward ? QRectF(6, 4, 9, 12) : QRectF(5, 4, 9, 12), forward ? Qt::RightArrow : Qt::LeftArrow,
                  kBlue);
        if (bar)
            p.fillRect(forward ? QRectF(15, 4, 2, 12) : QRectF(3, 4, 2, 12), kBlue);
    });
}

// A green plus or a red cross in the bottom right corner.
void Sign(QPainter& p, bool add)
{
    // The sign reaches from about 10 to 19.5 both ways and overlaps the picture's corner, so it
    // has to be drawn after the picture. It replaces the painter's pen.
    p.setPen(QPen(add ? kGreen : kRed, 2.5, Qt::SolidLine, Qt::FlatCap));
    if (add) {
        p.drawLine(QPointF(15, 10), QPointF(15, 19));
        p.drawLine(QPointF(10.5, 14.5), QPointF(19.5, 14.5));
    } else {
        p.drawLine(QPointF(11, 11), QPointF(18, 18));
        p.drawLine(QPointF(18, 11), QPointF(11, 18));
    }
}

// A slide (a small landscape) with a green plus or a red cross.
QPixmap SlideWithSign(bool add)
{
    return Picture([=](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kSky);
        // The half coordinates keep outlines sharp under smoothing: a pen one wide centred on 1.5
        // covers exactly the pixel from 1 to 2, while one centred on 2 would smear over two
        // pixels. Other outlines here follow the same rule.
        p.drawRect(QRectF(1.5, 3.5, 13, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(kGrass);
        // The grass fills 2 to 14 across and 10 to 13 down, just inside the frame, so it does not
        // paint over the outline.
        p.drawRect(QRectF(2, 10, 12, 3));
        Sign(p, add);
    });
}

// A record: a card with its rows, with a green plus or a red cross.
QPixmap RecordWithSign(bool add)
{
    return Picture([=](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, 2.5, 14, 11));
        p.setPen(QPen(QColor(120, 120, 120), 1));
        // The half added puts the rows at 5.5, 8.5 and 11.5, each on a single row of pixels.
        for (int y : {5, 8, 11})
            p.drawLine(QPointF(3.5, y + 0.5), QPointF(13.5, y + 0.5));
        Sign(p, add);
    });
}

// Pictures that ToolIcon takes from the style have no case here and would give a null pixmap. A
// new ToolPicture value needs a case either here or in ToolIcon, or its button stays without a
// picture.
QPixmap Drawn(ToolPicture picture)
{
    switch (picture) {
    case ToolPicture::Editor: // a pencil
        return Picture([](QPainter& p) {
            // The pencil is drawn upright around the origin, from -9 to 9, and the painter turns
            // it 45 degrees clockwise about the picture's centre. The tip at (0, 9) lands near
            // (3.6, 16.4), the lower left.
            p.translate(10, 10);
            p.rotate(45);
            p.setPen(QPen(kInk, 1));
            p.setBrush(kSun);
            p.drawRect(QRectF(-2.5, -9, 5, 12));
            p.setBrush(QColor(230, 190, 150));
            p.drawPolygon(QPolygonF({QPointF(-2.5, 3), QPointF(2.5, 3), QPointF(0, 9)}));
            p.setBrush(QColor(230, 120, 140));
            // The rubber covers the top 2.5 units of the shaft and so comes after it.
            p.drawRect(QRectF(-2.5, -9, 5, 2.5));
        });
    case ToolPicture::Browser: // a lightning: the quick insert
        return Picture([](QPainter& p) {
            p.setPen(QPen(QColor(160, 110, 0), 1));
            p.setBrush(kSun);
            p.drawPolygon(QPolygonF({QPointF(12, 1), QPointF(4, 11), QPointF(9, 11), QPointF(7, 19),
                                     QPointF(16, 8), QPointF(11, 8)}));
        });
    case ToolPicture::Order: // the objects' layers, one over another
        return Picture([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            const QColor layers[] = {QColor(150, 170, 220), QColor(120, 190, 130), QColor(240, 200, 110)};
            // Each square lies 4 further right and down, starting at 1.5, 5.5 and 9.5, and covers
            // a corner of the one before; the last ends at 18.5, still inside the picture.
            for (int n = 0; n < 3; ++n) {
                p.setBrush(layers[n]);
                p.drawRect(QRectF(1.5 + 4 * n, 1.5 + 4 * n, 9, 9));
            }
        });
    case ToolPicture::Background: // a landscape filling its frame
        return Picture([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(kSky);
            p.drawRect(QRectF(1.5, 2.5, 17, 15));
            p.setPen(Qt::NoPen);
            p.setBrush(kGrass);
            p.drawRect(QRectF(2, 12, 16, 5));
        });
    case ToolPicture::Image: // a picture: a hill and the sun
        return Picture([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(kPaper);
            p.drawRect(QRectF(1.5, 2.5, 17, 15));
            p.setPen(Qt::NoPen);
            p.setBrush(kSun);
            p.drawEllipse(QPointF(13.5, 7), 2.5, 2.5);
            p.setBrush(kGrass);
            p.drawPolygon(QPolygonF({QPointF(2, 17), QPointF(8, 8), QPointF(14, 17)}));
        });
    case ToolPicture::Text: // lines of writing
        return Picture([](QPainter& p) { Writing(p, QRectF(2, 3, 16, 14), 4); });
    case ToolPicture::RotatingText: // lines of writing, turned
        return Picture([](QPainter& p) {
            // The area is centred on the moved origin so that it turns about its own middle. Its
            // corners lie about 9.2 from there, less than the 10 to the nearest edge, so no angle
            // would clip them. A negative angle turns anticlockwise.
            p.translate(10, 10);
            p.rotate(-35);
            Writing(p, QRectF(-7, -6, 14, 12), 3);
        });
    case ToolPicture::MovingText: // writing that runs to the right
        return Picture([](QPainter& p) {
            Writing(p, QRectF(1, 2, 12, 9), 2);
            p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::FlatCap));
            // The shaft runs to 13 while the head begins at 12, which closes the joint; both are
            // centred on y = 15.
            p.drawLine(QPointF(2, 15), QPointF(13, 15));
            Arrowhead(p, QRectF(12, 11, 6, 8), Qt::RightArrow, kBlue);
        });
    case ToolPicture::Shape: // a square and a circle over it
        return Picture([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(230, 90, 70));
            p.drawRect(QRectF(1.5, 1.5, 10, 10));
            p.setBrush(QColor(80, 130, 220));
            // Drawn second, the circle hides the square's lower right corner.
            p.drawEllipse(QRectF(7.5, 7.5, 11, 11));
        });
    case ToolPicture::Line:
        return Picture([](QPainter& p) {
            p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3, 17), QPointF(17, 3));
        });
    case ToolPicture::Animation: // a film strip
        return Picture([](QPainter& p) {
            p.fillRect(QRectF(3, 1, 14, 18), kInk);
            // The holes fall at 2, 6, 10 and 14, one on each edge of the strip, beside the two
            // frames.
            for (int y = 2; y < 18; y += 4) {
                p.fillRect(QRectF(4, y, 2, 2), kPaper);
                p.fillRect(QRectF(14, y, 2, 2), kPaper);
            }
            p.fillRect(QRectF(7, 2, 6, 7), kSky);
            p.fillRect(QRectF(7, 11, 6, 7), kSun);
        });
    case ToolPicture::Video: // a screen that plays
        return Picture([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(kInk);
            p.drawRoundedRect(QRectF(1.5, 3.5, 17, 12), 2, 2);
            p.fillRect(QRectF(7, 16, 6, 2), kInk);
            // The head spans 6.5 to 12.5, so its middle at 9.5 is also the middle of the screen,
            // which runs from 3.5 to 15.5.
            Arrowhead(p, QRectF(8, 6.5, 6, 6), Qt::RightArrow, kPaper);
        });
    case ToolPicture::AddSlide: return SlideWithSign(true);
    case ToolPicture::RemoveSlide: return SlideWithSign(false);
    case ToolPicture::ToStart: return ListArrow(true, true);
    case ToolPicture::Up: return ListArrow(true, false);
    case ToolPicture::Down: return ListArrow(false, false);
    case ToolPicture::ToEnd: return ListArrow(false, true);
    case ToolPicture::TextField: // a box to type in, its caret after the text
        return Picture([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(kPaper);
            p.drawRect(QRectF(0.5, 5.5, 18, 9));
            p.setPen(QPen(QColor(120, 120, 120), 2, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(3, 10), QPointF(10, 10));
            p.setPen(QPen(kInk, 1));
            p.drawLine(QPointF(12.5, 7), QPointF(12.5, 13));
        });
    case ToolPicture::Grid: // a table
        return Picture([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(kPaper);
            p.drawRect(QRectF(1.5, 2.5, 17, 15));
            // The heading band ends at 7, right above the first row line at 7.5. It is filled
            // before the lines so that the column lines run through it.
            p.fillRect(QRectF(2, 3, 16, 4), QColor(190, 200, 220));
            for (qreal x : {7.5, 12.5})
                p.drawLine(QPointF(x, 3), QPointF(x, 17));
            for (qreal y : {7.5, 12.5})
                p.drawLine(QPointF(2, y), QPointF(18, y));
        });
    case ToolPicture::List: // a list box, one row chosen
        return Picture([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(kPaper);
            p.drawRect(QRectF(1.5, 1.5, 17, 17));
            p.fillRect(QRectF(3, 7, 14, 4), kBlue);
            p.setPen(QPen(QColor(120, 120, 120), 1));
            for (qreal y : {4.5, 14.5})
                p.drawLine(QPointF(4, y), QPointF(15, y));
            // The row on the blue band is written in the paper colour, since it has to stand out
            // from the selection.
            p.setPen(QPen(kPaper, 1));
            p.drawLine(QPointF(4, 9), QPointF(13, 9));
        });
    case ToolPicture::DropList: // a box with its drop button
        return Picture([](QPainter& p) {
            p.setPen(QPen(kInk, 1));
            p.setBrush(kPaper);
            p.drawRect(QRectF(0.5, 5.5, 18, 9));
            p.setBrush(QColor(210, 210, 210));
            p.drawRect(QRectF(11.5, 5.5, 7, 9));
            Arrowhead(p, QRectF(13, 8.5, 4, 3), Qt::DownArrow, kInk);
            // The arrowhead has switched the pen off, so the grey pen for the text must be set
            // after it.
            p.setPen(QPen(QColor(120, 120, 120), 1));
            p.drawLine(QPointF(2.5, 10), QPointF(9, 10));
        });
    case ToolPicture::Button: // a raised button
        return Picture([](QPainter& p) {
            p.setPen(QPen(QColor(90, 90, 90), 1));
            p.setBrush(QColor(215, 215, 215));
            p.drawRoundedRect(QRectF(1.5, 4.5, 17, 11), 2, 2);
            p.setPen(QPen(kPaper, 1));
            // The light line just below the top edge makes the button look raised.
            p.drawLine(QPointF(3, 6), QPointF(17, 6));
            p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(6, 10), QPointF(14, 10));
        });
    case ToolPicture::AddRecord: return RecordWithSign(true);
    case ToolPicture::DeleteRecord: return RecordWithSign(false);
    // The first flag is the direction and the second the bar: the bar marks the ends of the
    // records, a bare triangle a single step.
    case ToolPicture::FirstRecord: return RecordArrow(false, true);
    case ToolPicture::PreviousRecord: return RecordArrow(false, false);
    case ToolPicture::NextRecord: return RecordArrow(true, false);
    case ToolPicture::LastRecord: return RecordArrow(true, true);
    default: return QPixmap();
    }
}

} // namespace

QIcon ToolIcon(ToolPicture picture)
{
    // The style is asked on each call, so these icons follow the style in force at that moment; an
    // icon already handed out is not renewed. Back and Shift show the same down arrow.
    QStyle* style = QApplication::style();
    switch (picture) {
    case ToolPicture::New: return style->standardIcon(QStyle::SP_FileIcon);
    case ToolPicture::Open: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case ToolPicture::Save: return style->standardIcon(QStyle::SP_DialogSaveButton);
    case ToolPicture::Info: return style->standardIcon(QStyle::SP_FileDialogInfoView);
    case ToolPicture::Front: return style->standardIcon(QStyle::SP_ArrowUp);
    case ToolPicture::Back: return style->standardIcon(QStyle::SP_ArrowDown);
    case ToolPicture::Play: return style->standardIcon(QStyle::SP_MediaPlay);
    case ToolPicture::Shift: return style->standardIcon(QStyle::SP_ArrowDown);
    case ToolPicture::Help: return style->standardIcon(QStyle::SP_DialogHelpButton);
    default: return QIcon(Drawn(picture));
    }
}

QPixmap KindPicture(int objType)
{
    // The position in this table is the object type less one, and its order differs from that of
    // the enum: type 3 reads kinds[2], the Shape picture. Reordering the enum does no harm here,
    // but reordering this table changes the pictures of the kinds.
    static const ToolPicture kinds[] = {ToolPicture::Background, ToolPicture::Image,        ToolPicture::Shape,
                                        ToolPicture::Line,       ToolPicture::Text,         ToolPicture::RotatingText,
                                        ToolPicture::MovingText, ToolPicture::Animation,    ToolPicture::Video};
    // A number outside the table gives a null pixmap instead of reading past it; the upper limit
    // must grow with the table.
    if (objType < 1 || objType > 9)
        return QPixmap();
    return Drawn(kinds[objType - 1]);
}

} // namespace designer
