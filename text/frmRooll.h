#pragma once

#include "platform/ui/ControlArray.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

class QFrame;
class QLabel;

namespace platform::richtext {
class ATX32;
} // namespace platform::richtext

namespace text {

// "Barra Righello": the window that holds the ruler's bar Picture1. The
// window itself is never shown; the bar is moved into the main window
// (modRool.AttachRuler). Positions and widths are twips measured on the bar
// from its left edge; markers keep their twips exactly and stand at the
// nearest pixel.
//
// The bar shows a centimetre scale lined up with the bound rich-text
// control's text, its default tab positions and tab stops, and four
// markers: first-line indent FirstLi, left indent Lefti, right indent
// righti and document width docw. Pressing the bar drags a marker, adds a
// tab stop (right button: removes one) or cycles the alignment of new tab
// stops (the TabType box); tabschande changes the default tab step.
class frmRooll : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBarHeight = 480;

    explicit frmRooll(QWidget* parent = nullptr);
    ~frmRooll() override;

    // ---- the bar and its controls
    QWidget* Picture1;
    QFrame* TabType;
    QFrame* Shape1;
    QFrame* tabth;
    QFrame* tabtv;
    QLabel* tabschande;
    QFrame* Shape2; // the scale band, hidden
    QLabel* FirstLi;
    QLabel* Lefti;
    QLabel* righti;
    QLabel* docw;
    platform::ControlArray<QFrame> tabv{QStringLiteral("tabv")};
    platform::ControlArray<QFrame> tabh{QStringLiteral("tabh")};
    // The pictures drawn behind the tab-type area and as the ruler's body.
    QImage Picture2;
    QImage picture3;
    // What the bar shows under its controls (its persistent drawing).
    QImage Canvas;

    // ---- the geometry of the load (twips)
    int W0 = 0;                   // width in pixels of the tab-type area
    int G = 0;                    // gap between the left markers and the right marker
    int H = 0;                    // half-width of a marker
    int T = 0, B = 0;             // the scale band's top and height
    int TabStrokeLeft[3] = {};    // tabtv's left for left, centre and right tabs

    // ---- the ruler's state
    QPointer<platform::richtext::ATX32> Bound;
    int Origin = 0;         // bar position of the text's left edge
    int CachedTabStep = 0;
    int TabMarksShown = 0;
    int DrawnWidth = -1;    // the width of the bar last drawn, -1 before any
    int DragKind = 0;       // 0 none, 1 first line, 2 hanging, 3 left, 4 right, 5 document width
    QLabel* Dragged = nullptr;
    int GrabOffset = 0;
    QLabel* Companion = nullptr;
    int CompanionDistance = 0;
    int F0 = 0, L0 = 0, R0 = 0, D0 = 0; // the markers' lefts at the start of the drag
    // The numbers of the scale last drawn: (position, number).
    std::vector<std::pair<int, int>> ScaleNumbers;

    // A marker's or mark's left and top in twips, and moving it there.
    static int LeftOf(const QWidget* control);
    static void MoveLeft(QWidget* control, int twips);
    static void Place(QWidget* control, int left, int top);

    // True when the point lies inside the control, edges included.
    bool HitImage(int x, int y, const QWidget* image) const;
    bool HitTabType(int x, int y, const QWidget* box) const;
    // The pointer position allowed for the current drag.
    int LimitDrag(int x) const;

    // The bar's mouse, in twips on the bar.
    void Picture1_MouseDown(Qt::MouseButton button, int x, int y);
    void Picture1_MouseMove(int x);
    void Picture1_MouseUp(int x);
    // A press on tabschande at x twips from its left.
    void tabschande_MouseDown(int x);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EndDrag(int x);
    void Picture1_Resize();

    int m_lastX = 0; // the last pointer position of a drag
    QPointer<QWidget> m_bar; // Picture1, which may live in another window
};

} // namespace text
