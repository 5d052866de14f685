/*
 * Writes the demonstration into a folder, loads its pictures back and judges screen grabs against
 * them. The constructor fixes the offset that centres the stage; OnScreen adds it wherever a stage
 * point is looked up in a grab, while the pictures are read at plain stage pixels. Shows compares
 * a few probe points through Near, NodeShown repeats that over the nodes, and CaptionCut goes
 * pixel by pixel over a caption. Node numbers start at 1, the vectors behind them at 0.
 */
#include "tests/demo/DemoOnScreen.h"

#include "demo/DemoDocument.h"
#include "demo/DemoPictures.h"

#include "platform/core/HostPaths.h"

#include <QDir>
#include <QFontMetrics>

#include <cstdlib>

namespace layout = demo::layout;

DemoOnScreen::DemoOnScreen(const QString& hostFolder, QSize screen)
    : m_folder(hostFolder)
    , m_origin((screen.width() - layout::kStageWidth) / 2, (screen.height() - layout::kStageHeight) / 2)
{
    // Write comes first, since the loop below reads the picture files from the same folder.
    demo::DemoDocument(hostFolder, demo::DemoDocument::DefaultVideo()).Write();
    for (int number = 1; number <= int(layout::Nodes().size()); ++number)
        m_pictures.push_back(
            QImage(QDir(hostFolder).filePath(layout::PictureName(number))).convertToFormat(QImage::Format_RGB32));
}

QString DemoOnScreen::Document() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(layout::kDocument));
}

QString DemoOnScreen::ShownNameWithoutExtension() const
{
    // Absolute even when the folder was given as a relative path. Only the last dot and what
    // follows it go, so "a.b.ovd" would give "a.b".
    const QString file = QDir(m_folder).absoluteFilePath(QString::fromLatin1(layout::kDocument));
    return file.left(file.lastIndexOf(QLatin1Char('.')));
}

QPoint DemoOnScreen::Button(int node, const QString& caption) const
{
    for (const layout::Button& button : layout::Nodes()[size_t(node - 1)].buttons)
        if (button.caption == caption)
            return OnScreen(button.place.center());
    return QPoint();
}

bool DemoOnScreen::Shows(const QImage& screen, int node) const
{
    if (screen.isNull())
        return false;
    for (const QPoint& probe : {layout::kBandProbe, QPoint(10, 300), QPoint(790, 300), QPoint(790, 100)})
        if (!Near(screen.pixel(OnScreen(probe)), Picture(node).pixel(probe)))
            return false;
    return true;
}

int DemoOnScreen::NodeShown(const QImage& screen) const
{
    // The lowest number wins should two pictures agree at the probes.
    for (int n = 1; n <= int(m_pictures.size()); ++n)
        if (Shows(screen, n))
            return n;
    return 0;
}

QString DemoOnScreen::CaptionCut(const QImage& screen, int node) const
{
    if (screen.isNull())
        return QStringLiteral("no screen");
    // Where the whole text lies: inside its line (else the picture cut it)
    // and clear of the node's window.
    const layout::Node& spec = layout::Nodes()[size_t(node - 1)];
    const QRect whole = QFontMetrics(demo::DemoPictures::CaptionFont())
                            .boundingRect(layout::kCaptionLine, Qt::AlignLeft | Qt::AlignVCenter, spec.caption);
    if (!layout::kCaptionLine.contains(whole))
        return QStringLiteral("the text's extent %1,%2 %3x%4 leaves its line")
            .arg(whole.x()).arg(whole.y()).arg(whole.width()).arg(whole.height());
    if (spec.window != layout::Window::None && spec.windowPlace.intersects(whole))
        return QStringLiteral("the window covers the text");
    // And on the screen every dark pixel of it as the picture has it.
    const QImage& picture = Picture(node);
    int ink = 0;
    for (int y = whole.top(); y <= whole.bottom(); ++y) {
        for (int x = whole.left(); x <= whole.right(); ++x) {
            const QRgb drawn = picture.pixel(x, y);
            if (qGray(drawn) > 160)
                continue;
            ++ink;
            if (!Near(screen.pixel(OnScreen(QPoint(x, y))), drawn, 24))
                return QStringLiteral("covered at %1,%2").arg(x).arg(y);
        }
    }
    // At least 101 dark pixels must have been compared; otherwise a blank picture would pass with
    // nothing checked.
    return ink > 100 ? QString() : QStringLiteral("no text drawn");
}

// Each channel is judged alone: with a tolerance of 12, reds of 100 and 112 match, 100 and 113 do
// not.
bool DemoOnScreen::Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString DemoOnScreen::Hex(QRgb colour)
{
    // The mask drops alpha and the zero padding keeps six digits: qRgb(0, 10, 255) gives
    // "#000aff".
    return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}
