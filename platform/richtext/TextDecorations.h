#pragma once

class QPainter;
class QRectF;
class QTextDocument;

// What the text's own layout does not draw, drawn from the same layout on
// screen, in previews and in print: the two-sided shadow of characters
// (under the text), and over it the second line of double underlines and
// the borders of paragraphs. The painter is in the text's layout units (one
// unit is a pixel of 15 twips on screen) with the document's origin at 0, 0;
// `clip` is the part of the text being drawn, in the same units.
//
// A shadow of thickness n is n copies of each character, one unit apart:
// the upper one up and left of the characters, the lower one down and right.
namespace platform::richtext {

void DrawCharacterShadows(QPainter& painter, const QTextDocument& document, const QRectF& clip);
void DrawBordersAndUnderlines(QPainter& painter, const QTextDocument& document, const QRectF& clip);

} // namespace platform::richtext
