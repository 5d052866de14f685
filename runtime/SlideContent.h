#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>

namespace platform {
class Error;
} // namespace platform

namespace platform::fx {
class FxControl;
class FxLabel;
class FxPicture;
class FxShape;
} // namespace platform::fx

namespace platform::backdrop {
class AnimatedButton;
} // namespace platform::backdrop

namespace model {
class SlideObject;
class classFxBorder;
class classMxObjAnimation;
class classMxObjBackg;
class classMxObjImage;
class classMxObjShape;
class classMxObjText;
class classMxObjVideo;
} // namespace model

// The steps that set an FX control up from a slide object's record: its
// border and its content (picture, fill, shape, text, animation frames,
// video still); the stage gives the control its entrance effect itself
// (MxSlide::ApplyEffect). The stage runs them for every object it shows;
// the order dialog's preview runs them on controls of its own.
//
// File names are the records' own: relative names are found in the folder
// given, or in the program's current folder when it is "". A missing or
// unreadable file is reported in a warning box and the control shows the
// object without that picture. Sizes and offsets are multiplied by the
// scaling where it is given, their whole parts taken.
namespace runtime::SlideContent {

// "Manca il file: " and the name, with a full stop unless told otherwise.
void MissingFileMessage(const QString& name, bool fullStop = true);
// "Errore nel caricamento del file: ", the name, the error's number and
// description; spaced writes " ( " before the description.
void LoadErrorMessage(const QString& name, const platform::Error& error, bool spaced = false);

// Whether the record brings the object in with an effect.
bool HasEntranceEffect(const model::SlideObject& object);
// The border bands of a record.
void ApplyBorder(const model::classFxBorder& border, platform::fx::FxControl& element, float scaling);

// The background's colour, gradient or picture. Gives the Autosize that the
// control shows: the background's own, or 4 (its colour) when its picture is
// missing or cannot be read. The record itself never changes.
int SetBackgroundContent(const model::classMxObjBackg& background, platform::fx::FxPicture& picture,
                         const QString& folder = QString());
void SetImageContent(const model::classMxObjImage& image, platform::fx::FxPicture& element,
                     const QString& folder = QString());
void SetShapeContent(const model::classMxObjShape& shape, platform::fx::FxShape& element, float scaling,
                     const QString& folder = QString());
// Texts, rotating texts (on an FX rotating text) and moving texts, in the
// language given (a classCountry code).
void SetTextContent(const model::classMxObjText& text, platform::fx::FxControl& element, int country, float scaling,
                    const QString& folder = QString());
// The same without the pictures: the caption, its font, relief, alignment
// and offset, the fill styles and colours.
void SetTextCaption(const model::classMxObjText& text, platform::fx::FxControl& element, int country,
                    float scaling);
// The size in twips a text's box needs at full size to show its text whole
// in every language it holds: the caption with the font, relief, offset and
// border the stage gives it, turned by its angle, or through every angle
// when its rotation is animated. A moving text's picture is not counted.
// With a width (twips), a normal text's lines wrap at a box that wide, as
// the stage wraps them; without one, every line counts whole.
QSize TextBoxSize(const model::classMxObjText& text, int width = 0);
// Grows the text's box where it is smaller than TextBoxSize, to that size
// and a little room to spare for scaled previews; a box never shrinks but
// to stay on the slide (twips) when one is given: no wider than it, where a
// normal text's lines wrap and its box grows in height instead, and no
// taller. True when the box changed.
bool FitTextBox(model::classMxObjText& text, const QSize& slide = QSize());
// The still picture beside the video file (Utility::TempBitmapName).
void SetVideoContent(const model::classMxObjVideo& video, platform::fx::FxPicture& element,
                     const QString& folder = QString());
// The first frame on the label and every frame on the animated button of
// the same number; events run after each frame. False when a control went
// away meanwhile.
bool SetAnimationContent(model::classMxObjAnimation& animation, platform::fx::FxLabel& label,
                         platform::backdrop::AnimatedButton& button, float scaling, const QString& folder = QString());

// Disarms a control whose entrance effect has played, so that a later
// repaint does not play it again.
void SwitchEffectOff(platform::fx::FxControl& control);

// The whole part of a value times the scaling.
int Scaled(double value, float scaling);
// A suite path of a record's file name.
QString FilePath(const QString& name, const QString& folder);

} // namespace runtime::SlideContent
