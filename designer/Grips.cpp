/*
 * Makes and moves the eight small black handles round a selected object and turns Qt keys into
 * numeric codes. CreateDesignGrips fills the caller's array and has to run first, because the
 * other grip functions use its pointers unchecked. The array's order ties cursor, position and
 * returned index together, so those tables change only in step.
 */
#include "designer/Grips.h"

#include <QLabel>
#include <QPalette>
#include <QPoint>
#include <QWidget>

namespace designer {

void CreateDesignGrips(QWidget* surface, DesignGripArray& grips, QLabel*& curMove, QLabel*& curSize)
{
    curMove = new QLabel(surface);
    curMove->setObjectName(QStringLiteral("Cur_Move"));
    curMove->hide();
    curSize = new QLabel(surface);
    curSize->setObjectName(QStringLiteral("Cur_Size"));
    curSize->hide();

    static const Qt::CursorShape cursors[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                               Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                               Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    for (int i = 0; i < 8; ++i) {
        auto* grip = new QLabel(surface);
        grip->setObjectName(QStringLiteral("picHandle(%1)").arg(i));
        grip->setFixedSize(7, 7);
        grip->setAutoFillBackground(true);
        QPalette palette = grip->palette();
        palette.setColor(QPalette::Window, Qt::black);
        grip->setPalette(palette);
        grip->setCursor(cursors[i]);
        // The surface's eventFilter gets the grip's events first; DesignGripIndex turns the
        // watched object into its number.
        grip->installEventFilter(surface);
        grip->hide();
        grips[size_t(i)] = grip;
    }
}

void PlaceDesignGrips(const DesignGripArray& grips, int left, int top, int width, int height)
{
    const int L = left;
    const int T = top;
    const int W = width;
    const int H = height;
    // Each 7-pixel grip is centred on the first, middle or last pixel of a side. With left 10 and
    // width 100 they start at 7, 57 and 106, so their centres are 10, 60 and 109, the last column.
    const QPoint places[8] = {{L - 3, T - 3},         {L + W / 2 - 3, T - 3},     {L + W - 4, T - 3},
                              {L + W - 4, T + H / 2 - 3}, {L + W - 4, T + H - 4}, {L + W / 2 - 3, T + H - 4},
                              {L - 3, T + H - 4},     {L - 3, T + H / 2 - 3}};
    for (int i = 0; i < 8; ++i)
        grips[size_t(i)]->move(places[i]);
}

void ShowDesignGrips(const DesignGripArray& grips, bool show)
{
    for (QLabel* grip : grips) {
        // Children created after the grips would otherwise cover them.
        grip->raise();
        grip->setVisible(show);
    }
}

int DesignGripIndex(const DesignGripArray& grips, const QObject* watched)
{
    for (int i = 0; i < 8; ++i)
        if (watched == grips[size_t(i)])
            return i;
    return -1;
}

int DesignKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Space: return 32;
    default: return 0;
    }
}

bool IsArrowKey(int code)
{
    return code >= 37 && code <= 40;
}

} // namespace designer
