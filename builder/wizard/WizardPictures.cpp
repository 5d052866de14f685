/*
 * Draws the wizard's pictures with QPainter on fresh pixmaps of the size asked for, loading no
 * image and keeping no state between calls. Bevel gives the window, task bar, monitor and buttons
 * their relief. Monitor takes its black area from MonitorScreen, so a caller that asks with the
 * same width and height gets the exact rectangle to lay a preview on. Each picture is painted back
 * to front, and its background fill comes first because a new QPixmap holds undefined pixels.
 */
#include "builder/wizard/WizardPictures.h"

#include <QLinearGradient>
#include <QStringList>
#include <algorithm>
#include <QPainter>

namespace builder::WizardPictures {

namespace {

// The lines lie on the outermost pixels of `rect` itself. The second pair is drawn over the bottom
// left and top right corners, and its pen stays set for the caller.
void Bevel(QPainter& painter, const QRect& rect, bool raised)
{
    painter.setPen(raised ? Qt::white : QColor(128, 128, 128));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(raised ? QColor(128, 128, 128) : Qt::white);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

QPixmap Column(int width, int height)
{
    QPixmap picture(width, height);
    QPainter painter(&picture);
    QLinearGradient fill(0, 0, 0, height);
    fill.setColorAt(0, QColor(0, 0, 128));
    fill.setColorAt(1, QColor(0, 128, 128));
    painter.fillRect(picture.rect(), fill);
    // A stack of disks and a CD: what the program writes.
    const int unit = std::max(8, width / 6);
    // Centred: with width 120 the unit is 20, so the disk is 80 wide and starts at 60 - 40 = 20.
    const QRect disk(width / 2 - unit * 2, height / 4, unit * 4, unit * 4);
    // Counts down so that the unshifted disk is drawn last, in front. With unit 20 the rearmost
    // lies 13 pixels right and up.
    for (int i = 2; i >= 0; --i) {
        const QRect r = disk.translated(i * unit / 3, -i * unit / 3);
        painter.fillRect(r, QColor(40, 40, 40));
        painter.fillRect(QRect(r.left() + unit, r.top(), unit * 2, unit + unit / 3), QColor(192, 192, 192));
        painter.fillRect(QRect(r.left() + unit / 2, r.bottom() - unit * 2, unit * 3, unit * 2), Qt::white);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // Starts one unit below the front disk, which ends four units down.
    const QRect cd(width / 2 - unit * 2, height / 4 + unit * 5, unit * 4, unit * 4);
    painter.setBrush(QColor(210, 210, 230));
    painter.setPen(QColor(120, 120, 160));
    painter.drawEllipse(cd);
    painter.setBrush(QColor(0, 64, 128));
    painter.drawEllipse(cd.center(), unit / 2, unit / 2);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(10, width / 8));
    painter.setFont(font);
    // The band ends at about a quarter of the height, where the front disk begins.
    painter.drawText(QRect(0, height / 12, width, height / 6), Qt::AlignCenter, QStringLiteral("Parcelon"));
    return picture;
}

QPixmap ProgramGroup(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(QColor(0, 128, 128));
    QPainter painter(&picture);
    // A window of the program group on the desktop.
    const QRect window(width / 10, height / 8, width * 8 / 10, height * 6 / 10);
    painter.fillRect(window, QColor(192, 192, 192));
    Bevel(painter, window, true);
    // Inset by two pixels so that the bevel stays visible around the title bar.
    painter.fillRect(QRect(window.left() + 2, window.top() + 2, window.width() - 4, 14), QColor(0, 0, 128));
    painter.fillRect(window.adjusted(4, 20, -4, -4), Qt::white);
    // The task bar.
    const QRect bar(0, height - 18, width, 18);
    painter.fillRect(bar, QColor(192, 192, 192));
    Bevel(painter, bar, true);
    return picture;
}

QRect MonitorScreen(int width, int height)
{
    // At 320 x 240 the border is 20 and the screen 280 x 140, inside a case 180 high.
    const int border = std::max(6, width / 16);
    return QRect(border, border, width - 2 * border, height * 3 / 4 - 2 * border);
}

QPixmap Monitor(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(QColor(192, 192, 192));
    QPainter painter(&picture);
    const QRect case_(0, 0, width, height * 3 / 4);
    painter.fillRect(case_, QColor(214, 208, 196));
    Bevel(painter, case_.adjusted(0, 0, -1, -1), true);
    painter.fillRect(MonitorScreen(width, height), Qt::black);
    // The stand.
    const QRect neck(width * 2 / 5, case_.bottom() + 1, width / 5, height / 10);
    painter.fillRect(neck, QColor(180, 174, 164));
    // Takes the height left under the neck, less one row of background at the bottom.
    const QRect foot(width / 4, neck.bottom() + 1, width / 2, height - neck.bottom() - 2);
    painter.fillRect(foot, QColor(214, 208, 196));
    Bevel(painter, foot, true);
    return picture;
}

QPixmap Autorun(int width, int height)
{
    QPixmap picture(width, height);
    QPainter painter(&picture);
    QLinearGradient fill(0, 0, width, height);
    fill.setColorAt(0, QColor(0, 0, 96));
    fill.setColorAt(1, QColor(0, 96, 160));
    painter.fillRect(picture.rect(), fill);
    // Its three buttons with their legend.
    const QStringList legends = {QStringLiteral("Installa"), QStringLiteral("Avvia"), QStringLiteral("Disinstalla")};
    QFont font = painter.font();
    font.setPixelSize(std::max(9, height / 14));
    painter.setFont(font);
    for (int i = 0; i < legends.size(); ++i) {
        // At height 280 the buttons are 40 high and start at 56, 126 and 196.
        const QRect button(width / 8, height / 5 + i * height / 4, height / 7, height / 7);
        painter.fillRect(button, QColor(255, 204, 0));
        Bevel(painter, button, true);
        // Bevel has left its grey pen set, so the legend needs its own.
        painter.setPen(Qt::white);
        painter.drawText(QRect(button.right() + 8, button.top(), width, button.height()), Qt::AlignVCenter,
                         legends.at(i));
    }
    return picture;
}

} // namespace builder::WizardPictures
