// One mouse move of a window drag on the stage: the mover shifts the band
// over a slide of 30 objects and six windows, and the band is repainted.
// The figure is the mean time of one move, set against one frame at 60 Hz.
#include "editor/shell/classControlMove.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget stage;
    stage.resize(1024, 768);
    QLabel* background = new QLabel(&stage);
    background->setGeometry(0, 0, 1024, 768);
    QImage picture(1024, 768, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
    background->setPixmap(QPixmap::fromImage(picture));
    for (int i = 0; i < 30; ++i) {
        QLabel* object = new QLabel(background);
        object->setGeometry(20 + (i % 6) * 160, 20 + (i / 6) * 140, 120, 100);
        object->setPixmap(QPixmap::fromImage(picture.copy(i * 10, i * 10, 120, 100)));
    }
    QWidget* windows[6];
    for (int i = 0; i < 6; ++i) {
        windows[i] = new QLabel(QStringLiteral("Finestra %1").arg(i + 1), &stage);
        windows[i]->setAutoFillBackground(true);
        windows[i]->setGeometry(100 + i * 60, 100 + i * 50, 300, 200);
    }
    stage.show();
    QApplication::processEvents();

    editor::classControlMove mover;
    mover.setControl(windows[5]);
    mover.setRoomWidth(1024 * 15);
    mover.setRoomHeight(768 * 15);
    constexpr int kMoves = 600;
    const double startX = (100 + 5 * 60 + 10) * 15.0;
    const double startY = (100 + 5 * 50 + 10) * 15.0;
    mover.ProcessMouseDown(1, 0, startX, startY);
    QApplication::processEvents();
    int left = 0, top = 0, width = 0, height = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= kMoves; ++i) {
        const double step = (i % 200) * 15.0;
        mover.ProcessMouseMove(1, 0, startX + step, startY + step / 2, left, top, width, height);
        // The band's strips repaint as the screen would show them.
        QApplication::processEvents();
    }
    const double perMove = double(timer.nsecsElapsed()) / 1e6 / kMoves;
    mover.ProcessMouseUp(1, 0, startX, startY);
    const double frame = 1000.0 / 60.0;
    std::printf("stage_drag: one move %.3f ms, one 60 Hz frame %.3f ms, ratio %.3f (goal <= 0.25)\n", perMove, frame,
                perMove / frame);
    return 0;
}
