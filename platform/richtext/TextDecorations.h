#pragma once

class QPainter;
class QRectF;
class QTextDocument;

// What the text's own layout does not draw, drawn from the same layout on
// screen, in previews and in print: the two-sided shadow of characters
// (under the text), and over it the underlines Qt has no style for (the
// second line of double ones, thick ones, those of words only), the second
// line of a double strikethrough, the leaders of tab stops, the borders of
// paragraphs and the markers of lists with their own start or bullet. The painter is in the text's layout units (one
// unit is a pixel of 15 twips on screen) with the document's origin at 0, 0;
// `clip` is the part of the text being drawn, in the same units.
//
// A shadow of thickness n is n copies of each character, one unit apart:
// the upper one up and left of the characters, the lower one down and right.
namespace platform::richtext {

void DrawCharacterShadows(QPainter& painter, const QTextDocument& document, const QRectF& clip);
void DrawOverText(QPainter& painter, const QTextDocument& document, const QRectF& clip);

} // namespace platform::richtext
