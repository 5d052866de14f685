#include "editor/shell/BandOverlay.h"

#include <QPainter>
#include <QPen>

namespace editor {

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
    m_place = place;
    m_shown = true;
    setGeometry(parentWidget()->rect());
    show();
    raise();
    update();
}

void BandOverlay::Clear()
{
    m_shown = false;
    hide();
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
