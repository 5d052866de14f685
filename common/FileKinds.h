#pragma once

#include <QString>
#include <QStringList>

// Kinds of file by their extension, as Utility::GetExtension gives it (one
// to three small letters), where the file dialog and the printer treat them
// alike.
namespace common {

// Pictures that the imaging control reads: bmp, dib, img, jif, jpg, pcx,
// tga, tif, wmf, wpg, dcx, dxf, eps, fmf, pak, pcd and png.
bool IsPictureExtension(const QString& extension);

// The type the rich-text control loads a file as: 2 its own format ("atx",
// and "ole" windows), 3 RTF ("rtf"), 0 plain text (anything else).
int RichTextFileType(const QString& extension);

// The picture types the file dialogs offer for a picture, in their order:
// "Tutti i file" and the eleven formats from bitmap to WordPerfect.
QStringList PictureFileTypes();
// The formats that some of those dialogs list after them: dcx, dxf, eps,
// img and pcd.
QStringList FurtherPictureFileTypes();
// The shorter list of the dialogs that choose an animation's frame, a
// button's picture or a fill's picture: "Tutti i file" and bitmap,
// device-independent bitmap, JPEG, PNG and RLE.
QStringList ShortPictureFileTypes();
// The type line of one of those formats by its extension ("wmf"); empty for
// any other.
QString PictureFileType(const QString& extension);

// The video types the file dialogs offer wherever a video is chosen (a
// movie window, a show-window link's video, a slide's video), in their
// order: "Tutti i file", then Video for Windows, QuickTime, MPEG, Autodesk
// Animator and Windows Media (".wmv", ".asf").
QStringList VideoFileTypes();

} // namespace common
