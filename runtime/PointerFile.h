#pragma once

#include <QByteArray>
#include <QCursor>
#include <QPoint>
#include <QString>

// Mouse pointers kept in files of their own: ".cur" pointers (and ".ico"
// pictures), whose hot spot stands in the file's directory of images.
namespace runtime::PointerFile {

// The hot spot of the first image of a pointer file's bytes (the middle of
// the picture for an icon); throws platform::Error on bytes that are not
// such a file.
QPoint HotSpot(const QByteArray& bytes);

// The pointer of a file (a suite path); throws platform::Error when the file
// cannot be read or is not a pointer this system can show (animated ".ani"
// pointers are not).
QCursor Load(const QString& suitePath);

} // namespace runtime::PointerFile
