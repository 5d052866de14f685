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
    offset = qint16(offset + kStep);
    if (offset > kFirst + kStep * kSteps)
        offset = kFirst;
    return given;
}

} // namespace editor
