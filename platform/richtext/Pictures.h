#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QTextCursor;
class QTextImageFormat;

// Pictures embedded in a text. Each keeps the bytes it was stored with, so a
// picture that cannot be drawn (of another system, a damaged one) shows as a
// placeholder and is still written back unchanged.
namespace platform::richtext {

// MacPict and OsMetafile (pictures of other systems) are only kept.
enum class PictureKind { Png = 1, Jpeg = 2, Dib = 3, Wmf = 4, Emf = 5, Bitmap = 6, MacPict = 7, OsMetafile = 8 };

struct Picture
{
    PictureKind kind = PictureKind::Png;
    QByteArray bytes;   // as RTF stores it (a DIB without file header, a WMF without placeable header)
    QSize goalTwips;    // shown size; empty for the picture's own size
    int metafileType = 0; // the number of \wmetafileN (mapping mode) or \pmmetafileN, as read
    QString objectCode; // "ATXPIC:" + path when inserted from a file
    // The embedded-object group ({\object ...}) whose result the picture is,
    // as read; written back in the picture's place, unchanged.
    QByteArray objectGroup;
    // A device bitmap (Bitmap) is bare rows of bits, top row first; these say
    // how to read them.
    QSize pixels;
    int bitsPerPixel = 0;
    int widthBytes = 0;
};

// Reads a bmp, dib, ico, wmf, emf, png or jpg file given as a host path; throws
// platform::Error when it is missing or not a picture.
Picture LoadPictureFile(const QString& hostPath);

// The image to show: decoded (a metafile drawn at its shown size), or a
// placeholder for pictures of other systems and damaged data.
QImage DecodePicture(const Picture& picture);

// Inserts the picture at the cursor as one character.
void InsertPicture(QTextCursor& cursor, const Picture& picture);

// The picture of an image format that InsertPicture made; false for others.
bool PictureOf(const QTextImageFormat& format, Picture& picture);

} // namespace platform::richtext
