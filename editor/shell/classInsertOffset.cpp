/*
 * Hands out cascading insert offsets, one counter for each axis, and searches a room for a spot
 * that clears given rectangles.
 */
#include "editor/shell/classInsertOffset.h"

namespace editor {

qint16 classInsertOffset::NextOffsetX()
{
    return Next(m_nextX);
}

qint16 classInsertOffset::NextOffsetY()
{
    return Next(m_nextY);
}

qint16 classInsertOffset::Next(qint16& offset)
{
    const qint16 given = offset;
    // The stored value is always the one to give next: after 1300 is given, 1500 passes the limit
    // of 300 + 200 * 5 and wraps to 300.
    offset = qint16(offset + kStep);
    if (offset > kFirst + kStep * kSteps)
        offset = kFirst;
    return given;
}

QPoint ClearPlace(const QRect& wanted, const QList<QRect>& taken, const QSize& room)
{
    constexpr int kGap = 60;
    constexpr int kStep = 150;
    const auto clear = [&taken](const QRect& place) {
        // Only the candidate grows, by 60 on each side, so neighbours keep that distance.
        const QRect spaced = place.adjusted(-kGap, -kGap, kGap, kGap);
        for (const QRect& other : taken) {
            if (spaced.intersects(other))
                return false;
        }
        return true;
    };
    // Inside the room where it fits there.
    QRect inside = wanted;
    // The test also keeps qBound's upper bound from falling below 0.
    if (wanted.width() <= room.width())
        inside.moveLeft(qBound(0, wanted.left(), room.width() - wanted.width()));
    if (wanted.height() <= room.height())
        inside.moveTop(qBound(0, wanted.top(), room.height() - wanted.height()));
    if (clear(inside))
        return inside.topLeft();
    // An object larger than the room skips the scan.
    for (int y = kStep; y + wanted.height() <= room.height(); y += kStep) {
        for (int x = kStep; x + wanted.width() <= room.width(); x += kStep) {
            const QRect place(QPoint(x, y), wanted.size());
            if (clear(place))
                return place.topLeft();
        }
    }
    return inside.topLeft();
}

} // namespace editor
