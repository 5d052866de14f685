/*
 * Paints the splash into an image in memory, from back to front: gradient, discs, suite name,
 * rule, caption and a line at the foot. The discs and the title sit at fixed pixels, so changing
 * kSplashWidth or kSplashHeight does not move them.
 */
#include "platform/startup/SplashPicture.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>

namespace platform::startup {

QImage DrawSplashPicture(const QString& caption)
{
    // Four bytes to a pixel make rows of 480 * 4 = 1920 bytes without padding, the layout
    // SplashWindow::Picture expects of a stored picture.
    QImage picture(kSplashWidth, kSplashHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, kSplashWidth, kSplashHeight);
    sky.setColorAt(0.0, QColor(18, 38, 72));
    sky.setColorAt(1.0, QColor(36, 110, 140));
    // A new QImage holds undefined pixels, so this fill has to cover the whole picture.
    painter.fillRect(picture.rect(), sky);

    // Three overlapping discs at the right: the nodes of a document.
    const QColor discColors[] = {QColor(240, 180, 60, 200), QColor(230, 90, 70, 190), QColor(120, 200, 170, 190)};
    const QPoint discCentres[] = {QPoint(370, 95), QPoint(415, 150), QPoint(350, 170)};
    for (int i = 0; i < 3; ++i) {
        // The glow reaches 52 pixels but the disc only 46, so the rim stops at about 0.88 of the
        // way to the plain colour.
        QRadialGradient glow(discCentres[i], 52);
        glow.setColorAt(0.0, discColors[i].lighter(130));
        glow.setColorAt(1.0, discColors[i]);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(discCentres[i], 46, 46);
    }

    painter.setPen(QColor(255, 255, 255));
    QFont title(QStringLiteral("Sans Serif"));
    // Sizes in pixels, not points, keep the text in proportion to the picture whatever the
    // screen's resolution.
    title.setPixelSize(54);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(32, 70, 300, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brevano"));

    painter.setPen(QPen(QColor(240, 180, 60), 3));
    painter.drawLine(36, 146, 250, 146);

    painter.setPen(QColor(225, 235, 245));
    QFont sub(QStringLiteral("Sans Serif"));
    sub.setPixelSize(24);
    painter.setFont(sub);
    painter.drawText(QRect(36, 156, 300, 40), Qt::AlignLeft | Qt::AlignVCenter, caption);

    QFont small(QStringLiteral("Sans Serif"));
    small.setPixelSize(12);
    painter.setFont(small);
    painter.setPen(QColor(190, 205, 220));
    painter.drawText(QRect(36, kSplashHeight - 40, kSplashWidth - 72, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Documenti multimediali interattivi"));
    painter.end();
    return picture;
}

} // namespace platform::startup
