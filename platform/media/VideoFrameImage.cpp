/*
 * Turns a video frame into a QImage on the processor. ImageOfFrame sorts frames by pixel format:
 * four 4:2:0 layouts go through FromYuv420, layouts that QImage knows are copied as they stand,
 * and other layouts, like a failed mapping or conversion, fall back to the frame's own toImage().
 * YuvToRgb is built once per frame from the stream's colour space and range, then applied pixel by
 * pixel in integer arithmetic. Mirroring and rotation come last, on the finished picture, and are
 * skipped where toImage() supplied it.
 */
#include "platform/media/VideoFrameImage.h"

#include <QTransform>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <algorithm>
#include <cmath>

namespace platform::media {

namespace {

// The weights of red and blue in the brightness, by the stream's matrix.
struct Matrix
{
    double kr;
    double kb;
};

Matrix MatrixOf(QVideoFrameFormat::ColorSpace space, int height)
{
    switch (space) {
    case QVideoFrameFormat::ColorSpace_BT601:
        return {0.299, 0.114};
    case QVideoFrameFormat::ColorSpace_BT709:
        return {0.2126, 0.0722};
    case QVideoFrameFormat::ColorSpace_BT2020:
        return {0.2627, 0.0593};
    // Colour spaces not listed above land here as well, not just an undefined one. A height of 576
    // still counts as standard definition, 577 does not.
    default:
        // Unsaid: standard definition pictures use the older matrix.
        return height > 576 ? Matrix{0.2126, 0.0722} : Matrix{0.299, 0.114};
    }
}

// Turns Y, Cb, Cr bytes into RGB with fixed-point factors computed once per frame.
class YuvToRgb
{
public:
    YuvToRgb(const QVideoFrameFormat& format, int height)
    {
        const Matrix m = MatrixOf(format.colorSpace(), height);
        const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
        m_lumaOffset = full ? 0 : 16;
        // In video range black is 16 and white is 235, so 219 steps are stretched over 255: y =
        // 235 gives (235 - 16) * 255 / 219 = 255. Colour spans 224 steps around 128.
        const double lumaScale = full ? 1.0 : 255.0 / 219.0;
        const double chromaScale = full ? 1.0 : 255.0 / 224.0;
        const double kg = 1.0 - m.kr - m.kb;
        m_y = Fixed(lumaScale);
        // Undoes Cr = (R - Y) / (2 * (1 - kr)). For BT.709 in full range the factor is 2 * (1 -
        // 0.2126) = 1.5748, stored as 1.5748 * 65536, rounded to 103206.
        m_rv = Fixed(2.0 * (1.0 - m.kr) * chromaScale);
        m_bu = Fixed(2.0 * (1.0 - m.kb) * chromaScale);
        // Green has no difference signal of its own: it is what remains of Y after the red and
        // blue shares, divided by its weight kg, hence the two subtracted terms.
        m_gu = Fixed(2.0 * (1.0 - m.kb) * m.kb / kg * chromaScale);
        m_gv = Fixed(2.0 * (1.0 - m.kr) * m.kr / kg * chromaScale);
    }

    QRgb operator()(int y, int u, int v) const
    {
        // The half added here reaches all three channels through luma, so the shift in Clamp
        // rounds to nearest instead of down.
        const int luma = (y - m_lumaOffset) * m_y + kHalf;
        u -= 128;
        v -= 128;
        return qRgb(Clamp(luma + m_rv * v), Clamp(luma - m_gu * u - m_gv * v), Clamp(luma + m_bu * u));
    }

private:
    static constexpr int kShift = 16;
    static constexpr int kHalf = 1 << (kShift - 1);
    static int Fixed(double f) { return int(std::lround(f * (1 << kShift))); }
    // Sums may leave the byte range in either direction. The shift keeps the sign, so a value
    // below black becomes 0 instead of wrapping round.
    static int Clamp(int value) { return std::clamp(value >> kShift, 0, 255); }

    int m_lumaOffset = 0;
    int m_y = 0;
    int m_rv = 0;
    int m_bu = 0;
    int m_gu = 0;
    int m_gv = 0;
};

// Planes of a 4:2:0 picture: full-size brightness, colour at half width and height,
// either in two planes of their own or interleaved in one.
QImage FromYuv420(const QVideoFrame& frame, bool interleaved, bool vFirst)
{
    const int w = frame.width();
    const int h = frame.height();
    const YuvToRgb convert(frame.surfaceFormat(), h);
    const uchar* yPlane = frame.bits(0);
    const int yStride = frame.bytesPerLine(0);
    const uchar* uPlane = frame.bits(1);
    const uchar* vPlane = interleaved ? frame.bits(1) : frame.bits(2);
    int uStride = frame.bytesPerLine(1);
    int vStride = interleaved ? uStride : frame.bytesPerLine(2);
    // YV12 stores V before U. The strides are swapped along with the planes so that each pointer
    // keeps its own row length.
    if (vFirst && !interleaved) {
        std::swap(uPlane, vPlane);
        std::swap(uStride, vStride);
    }
    // The null image makes ImageOfFrame fall back to toImage().
    if (!yPlane || !uPlane || !vPlane)
        return {};
    const int step = interleaved ? 2 : 1;
    // NV12 stores U before V in each pair, NV21 V before U. For column 5, c is (5 / 2) * 2 = 4:
    // NV12 reads U at 4 and V at 5, NV21 the other way round.
    const int uAt = interleaved && vFirst ? 1 : 0;
    const int vAt = interleaved && !vFirst ? 1 : 0;
    QImage image(w, h, QImage::Format_RGB32);
    for (int row = 0; row < h; ++row) {
        const uchar* y = yPlane + row * yStride;
        // Two rows share one colour row: rows 0 and 1 read row 0, rows 2 and 3 read row 1.
        const uchar* u = uPlane + (row / 2) * uStride;
        const uchar* v = vPlane + (row / 2) * vStride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int col = 0; col < w; ++col) {
            const int c = (col / 2) * step;
            out[col] = convert(y[col], u[c + uAt], v[c + vAt]);
        }
    }
    return image;
}

} // namespace

QImage ImageOfFrame(const QVideoFrame& frame)
{
    const QVideoFrameFormat::PixelFormat format = frame.pixelFormat();
    const QImage::Format rgbLayout = QVideoFrameFormat::imageFormatFromPixelFormat(format);
    const bool yuv = format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12
                     || format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21;
    if ((!yuv && rgbLayout == QImage::Format_Invalid) || frame.width() <= 0 || frame.height() <= 0)
        return frame.toImage();
    // map() is not const, so a copy is mapped; copies of a QVideoFrame share the same buffer.
    QVideoFrame mapped(frame);
    if (!mapped.map(QVideoFrame::ReadOnly))
        return frame.toImage();
    QImage image;
    if (yuv) {
        image = FromYuv420(mapped, format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21,
                           format == QVideoFrameFormat::Format_YV12 || format == QVideoFrameFormat::Format_NV21);
    } else {
        // The bytes already are a picture: copied before the frame is handed back.
        image = QImage(mapped.bits(0), mapped.width(), mapped.height(), mapped.bytesPerLine(0), rgbLayout).copy();
    }
    // The mapped pointers end here, so the image must own its pixels by now.
    mapped.unmap();
    if (image.isNull())
        return frame.toImage();
    // Turned as the framework would turn it.
    const bool flipX = frame.mirrored();
    const bool flipY = frame.surfaceFormat().scanLineDirection() == QVideoFrameFormat::BottomToTop;
    // Mirroring must precede the rotation: after a quarter turn the same flip would act on the
    // other axis of the picture.
    if (flipX || flipY)
        image = image.mirrored(flipX, flipY);
    if (frame.rotationAngle() != QVideoFrame::Rotation0)
        image = image.transformed(QTransform().rotate(int(frame.rotationAngle())));
    return image;
}

} // namespace platform::media
