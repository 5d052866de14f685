#pragma once

#include <QString>

class QColor;
class QFont;
class QPainter;
class QRect;

namespace platform {
class FlexGrid;
} // namespace platform

// How a form's grid draws its header row and its cells. The styles are the
// grid object's stored numbers, read as the designer's lists name them:
// text styles 0 normal, 1 raised, 2 raised bold, 3 inset, 4 inset bold;
// cell styles 0 without lines, 1 plain lines, 2 raised, 3 inset. Lines are
// as wide as the grid's line width.
namespace dbforms::GridLook {

// Makes the grid draw its cells and header row this way; call it once, right
// after making the grid, before its columns are sized.
void Install(platform::FlexGrid& grid);

// One cell's text in the style, within the rectangle.
void DrawText(QPainter& painter, const QRect& cell, const QString& text, const QFont& font, const QColor& colour,
              int textStyle);
// One cell's lines in the style: its right and bottom edges, and for a
// raised or inset cell the light and dark edges inside them. extraWidth is
// how much of the line width the cell draws itself (the view draws one
// pixel between cells where there are lines).
void DrawLines(QPainter& painter, const QRect& cell, const QColor& lineColour, int extraWidth, int cellStyle);

} // namespace dbforms::GridLook
