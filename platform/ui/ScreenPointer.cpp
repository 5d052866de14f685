/*
 * Keeps one global pointer state and mirrors it into Qt's application-wide override cursor. Both
 * setters normalise their input, replace the whole state and then call Apply, which brings Qt in
 * line with it. Saving copies the state and restoring goes back through the setters, so scoped
 * pointers nest as long as they end in reverse order.
 */
#include "platform/ui/ScreenPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

namespace platform {

namespace {
ScreenPointerState g_state;
// True while our entry is on Qt's override stack; restoring without one could pop a cursor that
// other code had set.
bool g_overrideSet = false;

QCursor CursorOf(const ScreenPointerState& state)
{
    switch (state.pointer) {
    case MousePointer::Hourglass:
        return QCursor(Qt::WaitCursor);
    case MousePointer::Custom:
        return QCursor(QPixmap::fromImage(state.picture), state.hotSpot.x(), state.hotSpot.y());
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

void Apply()
{
    // Default means no override of ours, so widgets show their own cursors again, whereas Arrow
    // forces the arrow over them.
    if (g_state.pointer == MousePointer::Default) {
        if (g_overrideSet)
            QGuiApplication::restoreOverrideCursor();
        g_overrideSet = false;
        return;
    }
    const QCursor cursor = CursorOf(g_state);
    // One override cursor of ours at most: set once, changed after.
    if (g_overrideSet)
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
    g_overrideSet = true;
}

} // namespace

void SetScreenPointer(MousePointer pointer)
{
    // Pointer 99 needs its picture; without one it is the default.
    if (pointer == MousePointer::Custom)
        pointer = MousePointer::Default;
    g_state = ScreenPointerState{pointer, QImage(), QPoint()};
    Apply();
}

void SetScreenPointer(const QImage& picture, QPoint hotSpot)
{
    if (picture.isNull())
        return SetScreenPointer(MousePointer::Default);
    // The default hot spot (-1, -1) lies outside every picture, so it becomes the centre: a 32 by
    // 32 picture gets (16, 16).
    if (!picture.rect().contains(hotSpot))
        hotSpot = QPoint(picture.width() / 2, picture.height() / 2);
    g_state = ScreenPointerState{MousePointer::Custom, picture, hotSpot};
    Apply();
}

MousePointer ScreenPointer()
{
    return g_state.pointer;
}

QImage ScreenPointerPicture()
{
    return g_state.picture;
}

ScreenPointerState SavedScreenPointer()
{
    return g_state;
}

void RestoreScreenPointer(const ScreenPointerState& state)
{
    if (state.pointer == MousePointer::Custom)
        SetScreenPointer(state.picture, state.hotSpot);
    else
        SetScreenPointer(state.pointer);
}

// The state is copied before the body runs, so m_kept holds the earlier pointer.
ScopedScreenPointer::ScopedScreenPointer(const QImage& picture, QPoint hotSpot) : m_kept(SavedScreenPointer())
{
    SetScreenPointer(picture, hotSpot);
}

ScopedScreenPointer::ScopedScreenPointer(MousePointer pointer) : m_kept(SavedScreenPointer())
{
    SetScreenPointer(pointer);
}

ScopedScreenPointer::~ScopedScreenPointer()
{
    RestoreScreenPointer(m_kept);
}

QImage LoadPointerPicture(const QString& hostPath)
{
    if (hostPath.isEmpty())
        return QImage();
    QImageReader reader(hostPath);
    // Cursor files are icons with a hot spot; the reader knows them by content.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

} // namespace platform
