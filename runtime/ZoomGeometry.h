#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>

// The arithmetic of the image viewer's zoom mode, in picture pixels unless
// said otherwise: zooming to a selected area or at a point, placing the
// magnifier, and moving the shown part. The viewer applies the results to
// its picture controls.
namespace runtime::ZoomGeometry {

constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 1000;

// A zoom and the origin of the shown part.
struct View
{
    int zoom = 100;
    int xOffset = 0;
    int yOffset = 0;
};

// The zoom that makes the selected rectangle fill a control of W x H pixels,
// the rectangle's longer side (against the control's proportions) filling
// the control and the other centred. Corners may come in any order. Gives
// false for a rectangle not wider than 10 or not higher than 5 pixels (a
// click). The zoom is kept within kMinZoom..kMaxZoom, the selection then
// centred in what shows.
bool ZoomToArea(QPointF corner1, QPointF corner2, QSize control, View& view);

// Whether a zoom step of s percent points (negative: out) may be taken from
// the zoom: not past kMaxZoom, and never down to 0 or below.
bool CanStep(int zoom, int step);

// The origin along one direction that centres the shown part on a point,
// kept inside the picture; a picture smaller than the shown part is centred
// (the origin then is negative).
int CentredOffset(double point, int shown, int picture);

// The origin after moving by delta pixels along one direction: kept within
// 0..picture - shown; where the picture fits the shown part, it stays.
int MovedOffset(int offset, double delta, int shown, int picture);

// Where the magnifier goes for a point of the picture.
struct MagnifierInput
{
    QPointF point;        // picture pixels
    QSize picture;        // picture pixels
    bool fit = false;     // the picture control fits the picture
    int zoom = 100;       // percent, when not fitted
    int xOffset = 0;      // origin of the shown part, pixels
    int yOffset = 0;
    QSize controlTwips;   // the picture control's size
    int frameTwips = 0;   // the frame the picture control is inset by
    QSize viewerTwips;    // the whole viewer's size
    QSize glassPixels;    // the magnifier's size
    int glassFactor = 200; // its magnification, percent
};
struct MagnifierPlace
{
    QPoint topLeftTwips; // in the viewer, kept inside it
    int xOffset = 0;     // the magnifier's shown part, picture pixels
    int yOffset = 0;
};
MagnifierPlace PlaceMagnifier(const MagnifierInput& in);

// The zone of a coordinate within an extent: 1 in the first third, 3 beyond
// two thirds, 2 between.
int Zone(double coordinate, double extent);
// The step towards a zone: -step for 1, +step for 3, 0 for 2.
int TowardZone(int zone, int step);

} // namespace runtime::ZoomGeometry
