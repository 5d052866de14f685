#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace model {
class classFxBorder;
class classFxEffect;
class classMxObjShape;
class classMxObjText;
} // namespace model

namespace platform {
class Error;
namespace fx {
class FxControl;
class FxLabel;
class FxShape;
} // namespace fx
} // namespace platform

// How the objects of a form are put on the FX controls that draw them: the
// border bands, the effect of an image field, shapes, texts and the frames
// of fields, and the pictures they load. Places and sizes are twips, band
// widths and offsets pixels; s is the scale of the drawing.
namespace dbforms::FormDrawing {

// The whole part of a number: the greatest whole number not above it.
int IntPart(double value);
// A place or size in twips at the scale, to the nearest whole twip (halves
// to the even neighbour).
int Scaled(int twips, double s);

// The band settings of the border: each band's relief and gradient as the
// slide view draws them; the widths are scaled, the inner and outer bands
// keeping at least 1 pixel.
void ApplyBands(platform::fx::FxControl& control, const model::classFxBorder& border, double s);
// The effect with which an image field shows its picture.
void ApplyEffect(platform::fx::FxControl& control, const model::classFxEffect& effect);
// A shape or line, without its picture (a line's kind 100 is drawn as 0).
void ApplyShape(platform::fx::FxShape& control, const model::classMxObjShape& shape, double s);
// A text, without its picture; the caption is the part of the text in the
// language given (a classCountry code).
void ApplyText(platform::fx::FxLabel& control, const model::classMxObjText& text, double s, int language);
// The font and colours of a field on its frame: alignment 0 when the field's
// is 0, else 3.
void ApplyFrameStyle(platform::fx::FxLabel& frame, qint16 alignment, qint32 backColor, qint32 fontColor,
                     const QString& fontName, double fontSize, bool bold, bool italic, bool strikethru,
                     bool underline);

// The border a field of any kind is drawn with: its own, with,
// when that has no band of any width, the plain grey edge of an input box,
// so that a field shows where it stands on a form of its own colour.
model::classFxBorder FieldBorder(const model::classFxBorder& own);

// How far a data control stands inside the border of its frame, in twips:
// the inner band (unless its relief is 0), the plain band and the outer band
// (unless its relief is 0), in whole pixels.
int BorderTwips(const model::classFxBorder& border);

// The full suite path of a file that a form names relative to its folder;
// "" for a blank name.
QString FormFile(const QString& folder, const QString& name);

// A picture file (suite path) read as the picture controls read files,
// pcx, tga and the other older formats included. Throws platform::Error.
QImage ReadPictureFile(const QString& suitePath);
// Picture bytes kept in a database, decoded as the file they came from
// would be. Throws platform::Error for bytes that are no picture.
QImage DecodePicture(const QByteArray& bytes);

// The warning of a picture that failed to load: "Errore nel caricamento del
// file: ", the name and ".", then "Errore ", the number, " (" (" ( " for a
// text's picture), the description and ").".
QString LoadFailure(const QString& file, const platform::Error& error, bool ofText);
// Loads the picture of a shape or a text onto its control. A missing file
// warns "Manca il file: ", the name and "."; a failing one warns with
// LoadFailure. False then, and the control keeps no picture.
bool LoadObjectPicture(platform::fx::FxControl& control, const QString& suitePath, bool ofText);

} // namespace dbforms::FormDrawing
