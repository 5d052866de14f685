#pragma once

#include "model/classFxBorder.h"

namespace model {

class classMxTextField;

// The width in pixels of the bands a border draws: the outline and each
// relief band that has a style.
int FramePixels(const classFxBorder& border);

// The frame of a box the reader types in: the border itself, or, where it
// draws nothing, a one-pixel grey outline, so that the box shows where to
// type.
classFxBorder TypingFrame(const classFxBorder& own);

// The frame a text field shows while the document plays: its own, or the
// typing frame for a field the reader types in (every kind but the totals
// and the description), so that the reader sees where to type.
classFxBorder PlayFrame(const classMxTextField& field);

} // namespace model
