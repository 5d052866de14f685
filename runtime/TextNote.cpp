/*
 * Builds a pop-up note from a label in a framed box with an offset shadow, all inside one widget
 * that starts hidden. setCaption sizes the parts from the label outward, SetMousePosition uses the
 * resulting size to find a place in the parent, and Show brings the note to the front. Font and
 * caption therefore have to be set before the position. Sizes are reckoned in twips and become
 * pixels in Place.
 */
#include "runtime/TextNote.h"

#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxColor.h"
#include "platform/fx/FxLabel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>

namespace runtime {

namespace {

constexpr int kMargin = 80;      // label inside the box, shadow offset (twips)
constexpr int kBelowPoint = 300; // distance of the note from the click (twips)

using platform::ScreenMetrics;

int ToTwips(int pixels)
{
    return ScreenMetrics::PixelsToTwips(pixels);
}

} // namespace

TextNote::TextNote(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("txnTextNote"));
    setAttribute(Qt::WA_NoSystemBackground);
    // Created before the box because Qt stacks later siblings on top: the box covers the shadow
    // except for the offset edge.
    fxtShadow = new platform::fx::FxLabel(this);
    fxtShadow->setObjectName(QStringLiteral("fxtShadow"));
    fxtShadow->setBackStyle(2); // half see-through
    fxtShadow->setBackColor(0x404040);
    fxtShadow->setEnabled(false);
    fxtShadow->setVisible(false);
    picContainer = new QFrame(this);
    picContainer->setObjectName(QStringLiteral("picContainer"));
    picContainer->setFrameShape(QFrame::Box);
    picContainer->setLineWidth(1);
    picContainer->setAutoFillBackground(true);
    picContainer->setEnabled(false);
    lblNote = new QLabel(picContainer);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setTextFormat(Qt::PlainText);
    lblNote->setAttribute(Qt::WA_TranslucentBackground);
    setBackColor(0xFFFFFF);
    setForeColor(0);
    setVisible(false);
}

void TextNote::setBackColor(qint32 color)
{
    QPalette palette = picContainer->palette();
    palette.setColor(QPalette::Window, platform::fx::ColorFromRef(color));
    palette.setColor(QPalette::Disabled, QPalette::Window, platform::fx::ColorFromRef(color));
    picContainer->setPalette(palette);
}

void TextNote::setForeColor(qint32 color)
{
    QPalette palette = lblNote->palette();
    // The label takes over the disabled state of its box and so draws with the Disabled group;
    // setting one group alone could leave the text in another colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, platform::fx::ColorFromRef(color));
    lblNote->setPalette(palette);
}

// Does not measure the text again: the note keeps its old size until the next setCaption.
void TextNote::setFont(const QFont& font)
{
    lblNote->setFont(font);
}

QString TextNote::Caption() const
{
    return lblNote->text();
}

void TextNote::setCaption(const QString& text)
{
    // Caption() gives back this converted text, with single line feeds.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lblNote->setText(shown);
    lblNote->adjustSize();
    const int labelWidth = ToTwips(lblNote->width());
    const int labelHeight = ToTwips(lblNote->height());
    Place(lblNote, kMargin, kMargin, labelWidth, labelHeight);
    // A label of 1200 x 300 twips gives a box of 1360 x 460 and, with the shadow's offset, a note
    // of 1440 x 540.
    const int boxWidth = labelWidth + 2 * kMargin;
    const int boxHeight = labelHeight + 2 * kMargin;
    Place(picContainer, 0, 0, boxWidth, boxHeight);
    fxtShadow->Move(kMargin, kMargin, boxWidth, boxHeight);
    Place(this, Left(), top(), boxWidth + kMargin, boxHeight + kMargin);
}

void TextNote::SetMousePosition(int x, int y)
{
    const int width = Width(), height = Height();
    // Without a parent the room is the note's own size, and left always ends at 0.
    const int roomWidth = parentWidget() ? ToTwips(parentWidget()->width()) : width;
    const int roomHeight = parentWidget() ? ToTwips(parentWidget()->height()) : height;
    int left = std::max(0, int(platform::RoundHalfEven(x - width / 2.0)));
    int top = y + kBelowPoint;
    if (left + width > roomWidth)
        left = roomWidth - width;
    // With a room 6000 high, a note 540 high and a click at y = 5500, the top would be 5800 and
    // the end 6340, so the note goes above the click at 5500 - 540 - 300 = 4660.
    if (top + height > roomHeight)
        top = y - height - kBelowPoint;
    // A note larger than its room starts at its top left corner.
    Place(this, std::max(0, left), std::max(0, top), width, height);
}

void TextNote::Show()
{
    fxtShadow->setVisible(true);
    raise();
    setVisible(true);
}

void TextNote::Hide()
{
    fxtShadow->setVisible(false);
    fxtShadow->Refresh();
    setVisible(false);
}

// Hides first and signals afterwards, so a directly connected slot that shows the note again is
// not undone.
void TextNote::mousePressEvent(QMouseEvent*)
{
    Hide();
    emit Clicked();
}

// These four read the widget's pixel geometry, so a value placed in twips can come back rounded to
// whole pixels.
int TextNote::Left() const { return ToTwips(x()); }
int TextNote::top() const { return ToTwips(y()); }
int TextNote::Width() const { return ToTwips(width()); }
int TextNote::Height() const { return ToTwips(height()); }

void TextNote::Place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(ScreenMetrics::TwipsToPixels(left), ScreenMetrics::TwipsToPixels(top),
                        ScreenMetrics::TwipsToPixels(width), ScreenMetrics::TwipsToPixels(height));
}

} // namespace runtime
