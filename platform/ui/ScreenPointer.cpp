#include "platform/ui/ScreenPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

namespace {
MousePointer g_pointer = MousePointer::Default;
bool g_overrideSet = false;
} // namespace

void SetScreenPointer(MousePointer pointer)
{
    g_pointer = pointer;
    if (pointer == MousePointer::Default) {
        if (g_overrideSet)
            QGuiApplication::restoreOverrideCursor();
        g_overrideSet = false;
        return;
    }
    const QCursor cursor(pointer == MousePointer::Hourglass ? Qt::WaitCursor : Qt::ArrowCursor);
    // One override cursor of ours at most: set once, changed after.
    if (g_overrideSet)
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
    g_overrideSet = true;
}

MousePointer ScreenPointer()
{
    return g_pointer;
}

} // namespace platform
