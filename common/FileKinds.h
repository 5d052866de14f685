#pragma once

#include <QString>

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

} // namespace common
