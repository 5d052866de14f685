#pragma once

#include <QString>

class QLabel;
class QWidget;

// Controls of the suite's forms are placed and sized in twips (15 to a
// pixel) and named after their role, so that forms read like their layout
// tables: MakeControl<QPushButton>(this, "cmdOk", "OK", 960, 1320, 1140, 360).
namespace platform {

// Sets the geometry inside the parent from twips.
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);

// The caption of a control: a button's or label's text, a frame's title, a
// text box's or combo box's text, a window's title.
void SetCaption(QWidget* widget, const QString& caption);
QString Caption(const QWidget* widget);

// Makes room under a word-wrapped label for its whole text and the gap: the
// label grows to its text, and the controls of its parent from the nearest
// one below it on move down by what is lacking. Returns how far they moved;
// more than 0 also when nothing lay below and the parent ends too close.
int FitWrappedText(QLabel* label, int gap);

// The text with its hyphenated words ("CD-ROM") kept whole on one line
// where a label wraps it.
QString KeepHyphenatedWords(const QString& text);

// Creates a control in the parent with its name, caption (a null caption
// leaves the control's own) and place in twips. It is shown with its parent.
template <class W>
W* MakeControl(QWidget* parent, const QString& name, const QString& caption, int left, int top,
               int width, int height)
{
    auto* control = new W(parent);
    control->setObjectName(name);
    if (!caption.isNull())
        SetCaption(control, caption);
    PlaceTwips(control, left, top, width, height);
    return control;
}

} // namespace platform
