#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform::richtext {

// A file embedded in a rich text as an object group:
//   {\object\objemb{\*\objclass Package}{\*\objdata HEX}{\result{\pict\pngblip HEX}}}
// The object data is a package of this system's own: the magic "BRVPKG1",
// the file's bare name (u16 length in bytes, then UTF-8) and its bytes (u32
// length, then the bytes), all little-endian. The result is the picture any
// reader shows in the object's place: the file's image when it is one, the
// picture of its first page that an OpenDocument file carries, else an icon
// bearing the file's name.
struct EmbeddedObject
{
    QString name;
    QByteArray bytes;

    // The package that \objdata holds, and back; false for a package of
    // another kind or a damaged one.
    QByteArray Package() const;
    static bool FromPackage(const QByteArray& package, EmbeddedObject& object);

    // The picture shown in the object's place.
    QImage Face() const;
    // The object group alone, with the picture of Face() as its result.
    QByteArray Group() const;
    // A whole rich text holding only the object group.
    QByteArray Rtf() const;
    // The first object group of a rich text; false when it holds none of ours.
    static bool FromRtf(const QByteArray& rtf, EmbeddedObject& object);

    // The MIME type of the desktop's formula documents, and a new empty
    // formula of that type ("Formula.odf": an OpenDocument package holding
    // an empty MathML formula).
    static const char* const kFormulaType;
    static EmbeddedObject NewFormula();
};

} // namespace platform::richtext
