#pragma once

#include "demo/DemoLayout.h"

#include <QFont>
#include <QImage>
#include <QSize>

namespace demo {

// The pictures of the demonstration, drawn when the document is written:
// each node's background (its colour band, a gradient, a few shapes and its
// Italian captions) and the landscape that the image window shows.
class DemoPictures
{
public:
    // The stage-sized background of node number (from 1).
    static QImage NodePicture(const layout::Node& node, int number, int nodeCount);
    // A landscape of hills under a sky, larger than its window so that
    // zooming and moving have something to show.
    static QImage Landscape(const QSize& size);
    // The font of the caption line under each node's title.
    static QFont CaptionFont();
};

} // namespace demo
