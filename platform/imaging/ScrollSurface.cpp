/*
 * Shows part of a larger content widget and moves it behind two scroll bars. Sizes and scroll
 * positions are in twips, widget geometry in pixels. setContentSize only stores the size;
 * setScrollBars or a resize then runs Layout, which decides the bars, their maxima and the room
 * left, and ends in PlaceContent. A bar's Change comes back to PlaceContent through OnBarChange,
 * and mouse events go out as signals.
 */
#include "platform/imaging/ScrollSurface.h"

#include "platform/core/ScreenMetrics.h"
#include "platform/imaging/MouseCodes.h"
#include "platform/ui/ScrollBar.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

namespace platform::imaging {

namespace {

int Px(int twips)
{
    return ScreenMetrics::TwipsToPixels(twips);
}

} // namespace

ScrollSurface::ScrollSurface(QWidget* parent)
    : QWidget(parent)
    , m_hBar(new ScrollBar(Qt::Horizontal, this))
    , m_vBar(new ScrollBar(Qt::Vertical, this))
    , m_corner(new QWidget(this))
{
    m_hBar->setObjectName(QStringLiteral("hsbScroll"));
    m_vBar->setObjectName(QStringLiteral("vsbScroll"));
    m_corner->setObjectName(QStringLiteral("picScrollBar"));
    for (ScrollBar* bar : {m_hBar, m_vBar}) {
        bar->setMin(0);
        bar->setMax(0);
        bar->setSmallChange(kSmallChange);
        bar->setLargeChange(kLargeChange);
        bar->hide();
        connect(bar, &ScrollBar::Change, this, &ScrollSurface::OnBarChange);
    }
    m_corner->setAutoFillBackground(true);
    m_corner->setBackgroundRole(QPalette::Button);
    m_corner->hide();
}

ScrollSurface::~ScrollSurface() = default;

void ScrollSurface::setContent(QWidget* content)
{
    m_content = content;
    if (content) {
        content->setParent(this);
        // Keeps the content below the bars and the corner, its siblings. setParent hides a widget,
        // hence the show that follows.
        content->lower();
        content->show();
    }
    PlaceContent();
}

void ScrollSurface::setContentSize(int widthTwips, int heightTwips)
{
    m_contentWidth = widthTwips;
    m_contentHeight = heightTwips;
}

// Call it after setContentSize. The bars are shown only for code 3; with another code the maxima
// are still worked out.
void ScrollSurface::setScrollBars(int code)
{
    m_code = code;
    m_hBar->setValue(0);
    m_vBar->setValue(0);
    Layout();
}

int ScrollSurface::VisibleBars() const
{
    return (m_hBar->isVisibleTo(this) ? 1 : 0) | (m_vBar->isVisibleTo(this) ? 2 : 0);
}

int ScrollSurface::HScroll() const { return m_hBar->Value(); }
int ScrollSurface::VScroll() const { return m_vBar->Value(); }
void ScrollSurface::setHScroll(int twips) { m_hBar->setValue(twips); }
void ScrollSurface::setVScroll(int twips) { m_vBar->setValue(twips); }
int ScrollSurface::HMax() const { return m_hBar->Max(); }
int ScrollSurface::VMax() const { return m_vBar->Max(); }

void ScrollSurface::Layout()
{
    const int width = ScreenMetrics::PixelsToTwips(this->width());
    const int height = ScreenMetrics::PixelsToTwips(this->height());
    const int extentPx = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int extent = ScreenMetrics::PixelsToTwips(extentPx);
    bool horizontal = false;
    bool vertical = false;
    if (m_code == 3) {
        // A bar takes room from the other direction, so decide twice.
        for (int pass = 0; pass < 2; ++pass) {
            // For a surface of 3000 x 3000 twips, bars of 255 and content of 2900 x 3100, the
            // first pass finds only the vertical bar; the second compares 2900 with 2745 and adds
            // the horizontal one.
            horizontal = m_contentWidth > width - (vertical ? extent : 0);
            vertical = m_contentHeight > height - (horizontal ? extent : 0);
        }
    }
    // The maxima count against the room the bars leave, so the whole
    // content can be reached.
    m_roomWidth = width - (vertical ? extent : 0);
    m_roomHeight = height - (horizontal ? extent : 0);
    // In that example the maxima are 155 and 355; content that fits gives 0.
    m_hBar->setMax(std::max(0, m_contentWidth - m_roomWidth));
    m_vBar->setMax(std::max(0, m_contentHeight - m_roomHeight));
    if (m_code == 3) {
        m_hBar->setValue(0);
        m_vBar->setValue(0);
    }
    const int roomW = Px(m_roomWidth);
    const int roomH = Px(m_roomHeight);
    m_hBar->setVisible(horizontal);
    m_vBar->setVisible(vertical);
    m_hBar->setGeometry(0, roomH, roomW, extentPx);
    m_vBar->setGeometry(roomW, 0, extentPx, roomH);
    m_corner->setGeometry(roomW, roomH, extentPx, extentPx);
    m_corner->setVisible(horizontal && vertical);
    if (m_corner->isVisibleTo(this))
        m_corner->raise();
    PlaceContent();
}

void ScrollSurface::PlaceContent()
{
    if (!m_content)
        return;
    const int h = HScroll();
    const int v = VScroll();
    // The content grows by what is scrolled, so its far edges stay at the room's: room 3000 and
    // scroll 600 at 15 twips a pixel give x -40 and width 240, ending at 200.
    m_content->setGeometry(-Px(h), -Px(v), Px(m_roomWidth + h), Px(m_roomHeight + v));
}

void ScrollSurface::OnBarChange()
{
    // Sent before the content moves, so listeners still find it at its old place.
    emit ScrollChanging();
    PlaceContent();
}

void ScrollSurface::resizeEvent(QResizeEvent*)
{
    // While m_noResizeContent is set, a resize leaves the room and the maxima as the last Layout
    // made them.
    if (!m_noResizeContent)
        Layout();
}

QPointF ScrollSurface::ContentTwips(QPointF surfacePixel) const
{
    // Pixel 10 at 15 twips a pixel with a scroll of 600 gives 750.
    return {surfacePixel.x() * ScreenMetrics::TwipsPerPixelX() + HScroll(),
            surfacePixel.y() * ScreenMetrics::TwipsPerPixelY() + VScroll()};
}

void ScrollSurface::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = ContentTwips(event->position());
    emit MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), at.x(), at.y());
}

void ScrollSurface::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = ContentTwips(event->position());
    // A move has no button of its own, so the buttons held are reported: left and right together
    // give 3.
    emit MouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()), at.x(), at.y());
}

void ScrollSurface::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = ContentTwips(event->position());
    emit MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()), at.x(), at.y());
}

// The second press of a double click gives DblClick in place of MouseDown, because the base
// handler, which would pass it to mousePressEvent, is not called.
void ScrollSurface::mouseDoubleClickEvent(QMouseEvent*)
{
    emit DblClick();
}

} // namespace platform::imaging
