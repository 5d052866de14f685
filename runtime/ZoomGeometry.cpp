/*
 * Computes zooms, offsets and positions for the image viewer from plain numbers, without touching
 * a widget or keeping state between calls. Calculations run in double and are rounded when a
 * result is stored. Offsets are origins in picture pixels, and PlaceMagnifier also turns picture
 * points into twips of the viewer. The functions that step and move take the values the others
 * produced, which is why their treatment of small pictures has to agree.
 */
#include "runtime/ZoomGeometry.h"

#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"

#include <algorithm>
#include <cmath>

namespace runtime::ZoomGeometry {

namespace {

int Round(double value)
{
    return int(platform::RoundHalfEven(value));
}

} // namespace

bool ZoomToArea(QPointF corner1, QPointF corner2, QSize control, View& view)
{
    const double x1 = std::min(corner1.x(), corner2.x());
    const double y1 = std::min(corner1.y(), corner2.y());
    const double w = std::abs(corner2.x() - corner1.x());
    const double h = std::abs(corner2.y() - corner1.y());
    // Written as a negated test so that a NaN corner fails too. On false the view is left as it
    // was.
    if (!(w > 10 && h > 5) || control.width() <= 0 || control.height() <= 0)
        return false;
    const double W = control.width();
    const double H = control.height();
    // The selection's longer side, against the control's proportions, fills
    // the control; the shown part is centred on the selection.
    const double zoom = std::clamp(w / h >= W / H ? W / w * 100 : H / h * 100, double(kMinZoom), double(kMaxZoom));
    // The offsets use the unrounded zoom. For a 400 x 300 control and a 200 x 100 selection at
    // (50, 50), 2 is above 1.33, so the zoom is 200; 200 x 150 pixels show, and the origin becomes
    // (50, 25).
    const double shownW = W * 100 / zoom;
    const double shownH = H * 100 / zoom;
    view.zoom = Round(zoom);
    view.xOffset = Round(x1 - (shownW - w) / 2);
    view.yOffset = Round(y1 - (shownH - h) / 2);
    return true;
}

bool CanStep(int zoom, int step)
{
    if (step >= 0)
        return zoom + step <= kMaxZoom;
    // The strict comparison keeps at least 1: from 11 a step of -10 is allowed, from 10 it is not.
    return -step < zoom;
}

int CentredOffset(double point, int shown, int picture)
{
    // A 100 pixel picture in a shown part of 300 gets -100. Leaving here also keeps the upper
    // bound of the clamp below from going negative.
    if (picture < shown)
        return Round((picture - shown) / 2.0);
    return std::clamp(Round(point - shown / 2.0), 0, picture - shown);
}

int MovedOffset(int offset, double delta, int shown, int picture)
{
    // Keeps the negative origin that CentredOffset gave a small picture; clamping would push it to
    // 0.
    if (picture <= shown)
        return offset;
    return std::clamp(Round(offset + delta), 0, picture - shown);
}

MagnifierPlace PlaceMagnifier(const MagnifierInput& in)
{
    const int tpp = platform::ScreenMetrics::kTwipsPerPixel;
    double x, y;
    if (in.fit) {
        // The point's share of the picture is carried over to the control; an empty picture gives
        // 0 instead of a division by zero.
        x = in.picture.width() > 0 ? in.point.x() / in.picture.width() * in.controlTwips.width() : 0;
        y = in.picture.height() > 0 ? in.point.y() / in.picture.height() * in.controlTwips.height() : 0;
    } else {
        x = (in.point.x() - in.xOffset) * in.zoom / 100.0 * tpp;
        y = (in.point.y() - in.yOffset) * in.zoom / 100.0 * tpp;
    }
    const int glassW = in.glassPixels.width() * tpp;
    const int glassH = in.glassPixels.height() * tpp;
    MagnifierPlace place;
    // The point was relative to the picture control, so the frame is added to reach the viewer's
    // corner. A glass larger than the viewer is held at 0.
    place.topLeftTwips.setX(std::clamp(Round(x - glassW / 2.0 + in.frameTwips), 0,
                                       std::max(0, in.viewerTwips.width() - glassW)));
    place.topLeftTwips.setY(std::clamp(Round(y - glassH / 2.0 + in.frameTwips), 0,
                                       std::max(0, in.viewerTwips.height() - glassH)));
    // At least 1 percent, since the factor divides below. A glass 100 pixels wide at 200 percent
    // shows 50 picture pixels.
    const double factor = std::max(1, in.glassFactor) / 100.0;
    const double shownW = in.glassPixels.width() / factor;
    const double shownH = in.glassPixels.height() / factor;
    place.xOffset = std::clamp(Round(in.point.x() - shownW / 2), 0,
                               std::max(0, Round(in.picture.width() - shownW)));
    place.yOffset = std::clamp(Round(in.point.y() - shownH / 2), 0,
                               std::max(0, Round(in.picture.height() - shownH)));
    return place;
}

int Zone(double coordinate, double extent)
{
    // Both limits belong to the middle: with an extent of 300, 100 and 200 give 2.
    if (coordinate < extent / 3)
        return 1;
    if (coordinate > extent * 2 / 3)
        return 3;
    return 2;
}

int TowardZone(int zone, int step)
{
    return zone == 1 ? -step : zone == 3 ? step : 0;
}

} // namespace runtime::ZoomGeometry
