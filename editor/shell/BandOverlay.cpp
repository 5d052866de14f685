#include "editor/shell/BandOverlay.h"

#include <QPainter>
#include <QPen>
#include <QRegion>

namespace editor {

namespace {

// The four strips a frame covers: only they repaint when the band moves.
QRegion FrameStrips(const QRect& place)
{
    const QRect outer = QRect(place.x() + 1, place.y() + 1, place.width(), place.height()).normalized().adjusted(-2, -2, 2, 2);
    const QRect inner = outer.adjusted(4, 4, -4, -4);
    return inner.isValid() ? QRegion(outer).subtracted(QRegion(inner)) : QRegion(outer);
}

} // namespace

BandOverlay::BandOverlay(QWidget* window) : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void BandOverlay::Toggle(const QRect& place)
{
    if (m_shown && place == m_place) {
        Clear();
        return;
    }
    const QRegion dirty = m_shown ? FrameStrips(m_place) : QRegion();
    m_place = place;
    m_shown = true;
    if (geometry() != parentWidget()->rect())
        setGeometry(parentWidget()->rect());
    if (isHidden()) {
        show();
        raise();
    }
    update(dirty.united(FrameStrips(m_place)));
}

void BandOverlay::Clear()
{
    if (m_shown)
        update(FrameStrips(m_place));
    m_shown = false;
}

void BandOverlay::paintEvent(QPaintEvent*)
{
    if (!m_shown)
        return;
    QPainter painter(this);
    // The frame runs from (x + 1, y + 1) to (x + w, y + h), two pixels wide.
    const QRect frame = QRect(m_place.x() + 1, m_place.y() + 1, m_place.width(), m_place.height()).normalized();
    QPen pen(Qt::black, 2);
    painter.setPen(pen);
    painter.drawRect(frame);
    pen.setColor(Qt::white);
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.drawRect(frame);
}

} // namespace editor
