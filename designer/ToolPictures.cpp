#include "designer/ToolPictures.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace designer {

namespace {

// A small drawn sign: a frame with a glyph.
QPixmap Glyph(const QString& text, const QColor& colour)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(colour.darker(150), 1));
    painter.setBrush(colour.lighter(170));
    painter.drawRect(1, 1, 17, 17);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour.darker(200));
    painter.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, text);
    return pixmap;
}

} // namespace

QIcon ToolIcon(ToolPicture picture)
{
    QStyle* style = QApplication::style();
    switch (picture) {
    case ToolPicture::New: return style->standardIcon(QStyle::SP_FileIcon);
    case ToolPicture::Open: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case ToolPicture::Save: return style->standardIcon(QStyle::SP_DialogSaveButton);
    case ToolPicture::Info: return style->standardIcon(QStyle::SP_FileDialogInfoView);
    case ToolPicture::Editor: return QIcon(Glyph(QStringLiteral("E"), QColor(200, 120, 40)));
    case ToolPicture::Browser: return QIcon(Glyph(QStringLiteral("Q"), QColor(60, 140, 60)));
    case ToolPicture::Front: return style->standardIcon(QStyle::SP_ArrowUp);
    case ToolPicture::Back: return style->standardIcon(QStyle::SP_ArrowDown);
    case ToolPicture::Order: return QIcon(Glyph(QStringLiteral("#"), QColor(90, 90, 160)));
    case ToolPicture::Background: return QIcon(KindPicture(1));
    case ToolPicture::Image: return QIcon(KindPicture(2));
    case ToolPicture::Text: return QIcon(KindPicture(5));
    case ToolPicture::RotatingText: return QIcon(KindPicture(6));
    case ToolPicture::MovingText: return QIcon(KindPicture(7));
    case ToolPicture::Shape: return QIcon(KindPicture(3));
    case ToolPicture::Line: return QIcon(KindPicture(4));
    case ToolPicture::Animation: return QIcon(KindPicture(8));
    case ToolPicture::Video: return QIcon(KindPicture(9));
    case ToolPicture::Play: return style->standardIcon(QStyle::SP_MediaPlay);
    case ToolPicture::Shift: return style->standardIcon(QStyle::SP_ArrowDown);
    case ToolPicture::Help: return style->standardIcon(QStyle::SP_DialogHelpButton);
    }
    return QIcon();
}

QPixmap KindPicture(int objType)
{
    static const struct
    {
        const char* glyph;
        QColor colour;
    } kinds[] = {
        {"", Qt::gray},          {"S", QColor(70, 110, 190)}, {"I", QColor(60, 150, 90)},
        {"F", QColor(190, 90, 60)}, {"L", QColor(100, 100, 100)}, {"T", QColor(40, 40, 40)},
        {"R", QColor(150, 60, 150)}, {"M", QColor(60, 130, 150)}, {"A", QColor(180, 150, 40)},
        {"V", QColor(170, 50, 50)},
    };
    if (objType < 1 || objType > 9)
        return QPixmap();
    return Glyph(QString::fromLatin1(kinds[objType].glyph), kinds[objType].colour);
}

} // namespace designer
