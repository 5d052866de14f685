#pragma once

#include <array>

class QLabel;
class QObject;
class QWidget;

// The selection grips and key codes of the designers' editing surfaces: the
// eight grips picHandle(0..7), clockwise from the top-left corner, and the
// hidden pointers Cur_Move and Cur_Size, all children of the surface.
namespace designer {

using DesignGripArray = std::array<QLabel*, 8>;

// Builds the pointers and the eight hidden grips on the surface; the surface
// filters the grips' events.
void CreateDesignGrips(QWidget* surface, DesignGripArray& grips, QLabel*& curMove, QLabel*& curSize);

// Puts the grips round the rectangle (pixels of the surface).
void PlaceDesignGrips(const DesignGripArray& grips, int left, int top, int width, int height);

// Shows or hides the grips, above the surface's other children.
void ShowDesignGrips(const DesignGripArray& grips, bool show);

// The grip's index, -1 for anything else.
int DesignGripIndex(const DesignGripArray& grips, const QObject* watched);

// The old key codes of the surfaces' keys: the arrows 37 to 40 and the
// space bar 32; 0 for any other key.
int DesignKeyCode(int qtKey);
bool IsArrowKey(int code);

} // namespace designer
