/*
 * Shows a caption's picture as a splash screen, taking ready-made pixels from the program's
 * resources when they fit and painting them otherwise. The constructor and setCaption both go
 * through Picture, so picture and title follow the caption.
 */
#include "platform/startup/SplashWindow.h"

#include "platform/startup/SplashPicture.h"

#include <QImage>
#include <QResource>

namespace platform::startup {

SplashWindow::SplashWindow(const QString& caption)
    : QSplashScreen(Picture(caption)), m_caption(caption)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(caption);
}

void SplashWindow::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    setPixmap(Picture(caption));
    setWindowTitle(caption);
}

QPixmap SplashWindow::Picture(const QString& caption)
{
    // The program's own caption has its picture made with the program: it
    // shows without reading a font.
    const QResource made(BuiltInSplashName(caption));
    // The bytes are used as they lie, so they must be uncompressed and exactly 480 * 280 * 4 =
    // 537600 long; otherwise the picture is drawn.
    if (made.isValid() && made.compressionAlgorithm() == QResource::NoCompression
        && made.size() == qint64(kSplashWidth) * kSplashHeight * 4)
        return QPixmap::fromImage(QImage(made.data(), kSplashWidth, kSplashHeight, kSplashWidth * 4,
                                         QImage::Format_RGB32));
    return QPixmap::fromImage(DrawSplashPicture(caption));
}

} // namespace platform::startup
