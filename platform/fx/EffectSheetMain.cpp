// Writes one PNG per transition effect at mid-run and a labelled sheet of
// all of them, for a person to look at side by side.
#include "platform/fx/EffectSheet.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("fx_effects");
    const double t = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 0.5;
    const int written = platform::fx::WriteEffectSheet(folder, QSize(160, 120), t);
    std::printf("%d files in %s\n", written, qPrintable(folder));
    return written > 0 ? 0 : 1;
}
