/*
 * Renders every transition at one moment t between two drawn sample pictures, saving each result
 * as a PNG and all of them on one labelled sheet. WriteEffectSheet draws the samples once at the
 * requested size, composes the transitions in number order and returns how many files were saved.
 */
#include "platform/fx/EffectSheet.h"

#include "platform/fx/Gradient.h"
#include "platform/fx/Transitions.h"

#include <QDir>
#include <QFont>
#include <QPainter>

namespace platform::fx {

namespace {

void Letter(QImage& image, const QString& letter, const QColor& color)
{
    QPainter p(&image);
    QFont f;
    // Half the image's height, but at least 8 pixels: 120 gives 60, while 10 gives 8.
    f.setPixelSize(std::max(8, image.height() / 2));
    f.setBold(true);
    p.setFont(f);
    p.setPen(color);
    p.drawText(image.rect(), Qt::AlignCenter, letter);
}

} // namespace

QImage SampleOldFrame(const QSize& size)
{
    QImage image = GradientImage(size, {qRgb(40, 60, 230), qRgb(0, 0, 40), 64, 6}).convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    p.setPen(QColor(200, 220, 255));
    for (int x = 0; x < size.width(); x += 16)
        p.drawLine(x, 0, x, size.height());
    for (int y = 0; y < size.height(); y += 16)
        p.drawLine(0, y, size.width(), y);
    // Ended before Letter opens its own painter, as an image can have only one active painter at a
    // time.
    p.end();
    Letter(image, QStringLiteral("A"), Qt::white);
    return image;
}

QImage SampleNewFrame(const QSize& size)
{
    QImage image = GradientImage(size, {qRgb(220, 30, 20), qRgb(250, 230, 60), 64, 15}).convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    p.setPen(QPen(QColor(40, 120, 40), 2));
    for (int r = 8; r < std::max(size.width(), size.height()); r += 14)
        p.drawEllipse(QPoint(size.width() / 3, size.height() / 3), r, r);
    p.end();
    Letter(image, QStringLiteral("B"), QColor(20, 20, 20));
    return image;
}

int WriteEffectSheet(const QString& folder, const QSize& size, double t)
{
    if (!QDir().mkpath(folder))
        return 0;
    const QImage a = SampleOldFrame(size), b = SampleNewFrame(size);
    const int columns = 10, label = 16;
    // Rounds up, so that a last, partly filled row gets its space: 25 transitions would give 34 /
    // 10 = 3 rows.
    const int rows = (kTransitionCount + columns - 1) / columns;
    QImage sheet(columns * (size.width() + 4), rows * (size.height() + label + 4), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter sp(&sheet);
    QFont f;
    f.setPixelSize(10);
    sp.setFont(f);
    int written = 0;
    QImage frame;
    for (int n = 0; n < kTransitionCount; ++n) {
        ComposeTransition(n, a, b, t, frame);
        // The number is padded to three digits, as in effect_007.png, so names sort in order. A
        // failed save is not counted but the frame still goes on the sheet; full success is
        // kTransitionCount + 1.
        if (frame.save(QDir(folder).filePath(QStringLiteral("effect_%1.png").arg(n, 3, 10, QLatin1Char('0')))))
            ++written;
        // For 100 x 80 samples a cell is 104 x 100. Number 23 falls in column 3, row 2, so its
        // label starts at (314, 202) and its picture 16 pixels lower, at y 218.
        const QPoint at((n % columns) * (size.width() + 4) + 2, (n / columns) * (size.height() + label + 4) + 2);
        sp.drawImage(at + QPoint(0, label), frame);
        sp.setPen(Qt::black);
        sp.drawText(QRect(at, QSize(size.width(), label)), Qt::AlignLeft | Qt::AlignVCenter,
                    TransitionName(n).trimmed());
    }
    sp.end();
    if (sheet.save(QDir(folder).filePath(QStringLiteral("sheet.png"))))
        ++written;
    return written;
}

} // namespace platform::fx
