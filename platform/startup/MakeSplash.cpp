// make_splash OUTPUT CAPTION: writes the splash picture of a caption as the
// programs find it among their resources (platform/startup/SplashPicture.h),
// rows of RGB32 pixels without a header. Run while the suite is built, so
// that a program's own splash shows without reading a font at start.
#include "platform/startup/SplashPicture.h"

#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_splash OUTPUT CAPTION\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QImage picture = platform::startup::DrawSplashPicture(QString::fromUtf8(argv[2]));
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "make_splash: %s\n", qPrintable(file.errorString()));
        return 1;
    }
    for (int y = 0; y < picture.height(); ++y)
        file.write(reinterpret_cast<const char*>(picture.constScanLine(y)), qint64(picture.width()) * 4);
    if (!file.commit()) {
        std::fprintf(stderr, "make_splash: %s\n", qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
