#pragma once

#include <QCursor>
#include <QImage>
#include <QString>

// The pictures and pointers of the image viewer's image list (ilsResource),
// drawn in code: "CUR_Glasses" the magnifying glass, "CUR_Hand" the hand
// that moves the picture, "IMG_Glasses" and "IMG_Hand" the faces of the
// switch between zooming and moving, and "CUR_Arrow" followed by a vertical
// and a horizontal zone digit (1 top or left, 2 middle, 3 bottom or right)
// the arrows of the automatic move ("CUR_Arrow13" points up and right).
namespace runtime::ImageResources {

// The picture of a key; a null image for a key the list does not hold.
QImage Picture(const QString& key);
// The pointer of a key, its hot spot where it acts; the standard arrow for a
// key the list does not hold.
QCursor Cursor(const QString& key);
// The pointer of the area-selection zoom (imgArrowAndGlasses): an arrow with
// a small magnifying glass.
QCursor ArrowAndGlasses();

} // namespace runtime::ImageResources
