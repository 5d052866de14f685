/*
 * Gives the screen's size and rounds twips to pixels. The size comes from a test's override, else
 * the primary screen, else 1024 by 768.
 */
#include "platform/core/ScreenMetrics.h"

#include "platform/core/Numbers.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {
QSize g_testSize;
}

QSize ScreenMetrics::SizeInPixels()
{
    if (g_testSize.isValid() && !g_testSize.isEmpty())
        return g_testSize;
    // Without a QGuiApplication, as in a console program, there is no screen to ask.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            return screen->geometry().size();
    }
    return QSize(1024, 768);
}

void ScreenMetrics::SetSizeForTests(QSize pixels)
{
    g_testSize = pixels;
}

int ScreenMetrics::TwipsToPixels(double twips)
{
    return static_cast<int>(RoundHalfEven(twips / kTwipsPerPixel));
}

} // namespace platform
