/*
 * Gives freed allocator memory back to the system through malloc_trim, once, just before the event
 * dispatcher of the application's thread next blocks.
 */
#include "platform/core/FreedMemory.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <malloc.h>

namespace platform {

namespace {

bool g_armed = false;

} // namespace

void ReturnFreedMemoryWhenIdle()
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (g_armed || !application)
        return;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(application->thread());
    if (!dispatcher)
        return;
    g_armed = true;
    QObject::connect(
        dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
        [] {
            // Disarmed first, so that a later call can connect again for the next wait.
            g_armed = false;
            malloc_trim(0);
        },
        Qt::SingleShotConnection);
}

} // namespace platform
