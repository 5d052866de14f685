#pragma once

#include <QByteArray>

// An SVG picture rewritten so that drawing it reads nothing but its own
// bytes. Qt's SVG reader would otherwise load the file or address an
// <image> names, and the style sheet an xml-stylesheet instruction names.
namespace platform::imaging {

// The picture's drawing elements and their attributes, written again:
// processing instructions, the document type, comments and elements that
// draw nothing Qt knows (script, foreignObject ...) are dropped with what
// they hold, and a reference (href) is kept only to an element of the
// picture ("#name") or to a PNG, JPEG or BMP picture carried in a data:
// address. Empty when the bytes are not well-formed XML with an <svg> root.
QByteArray SelfContainedSvg(const QByteArray& svg);

} // namespace platform::imaging
