/*
 * Collects one picture from a stream of control words and data, then hands it over as a Picture.
 * Begin clears the state, Word fills in kind and sizes, the two Append methods add bytes to the
 * same buffer, and Take moves the result out with its scale applied. Begin has to come before each
 * new picture, because Take leaves the scale and a pending hex digit as they are.
 */
#include "platform/richtext/RtfPictureReader.h"

#include "platform/richtext/RtfTokenizer.h"

#include <algorithm>
#include <utility>

namespace platform::richtext {

void RtfPictureReader::Begin()
{
    m_picture = Picture();
    m_known = false;
    m_hexHigh = -1;
    m_scale = QSize(100, 100);
}

bool RtfPictureReader::Word(QStringView w, int p)
{
    // A later kind word replaces an earlier one; m_known records that one came at all, which
    // HasPicture requires besides data.
    const auto kind = [this](PictureKind kind) {
        m_picture.kind = kind;
        m_known = true;
    };
    if (w == QLatin1String("pngblip")) kind(PictureKind::Png);
    else if (w == QLatin1String("jpegblip")) kind(PictureKind::Jpeg);
    else if (w == QLatin1String("dibitmap")) kind(PictureKind::Dib);
    else if (w == QLatin1String("wmetafile")) {
        kind(PictureKind::Wmf);
        m_picture.metafileType = std::clamp(p, 0, 8);
    }
    else if (w == QLatin1String("emfblip")) kind(PictureKind::Emf);
    else if (w == QLatin1String("wbitmap")) kind(PictureKind::Bitmap);
    else if (w == QLatin1String("picw")) m_picture.pixels.setWidth(std::clamp(p, 0, 16384));
    else if (w == QLatin1String("pich")) m_picture.pixels.setHeight(std::clamp(p, 0, 16384));
    else if (w == QLatin1String("wbmbitspixel")) m_picture.bitsPerPixel = std::clamp(p, 0, 32);
    else if (w == QLatin1String("wbmwidthbytes")) m_picture.widthBytes = std::clamp(p, 0, 65536);
    else if (w == QLatin1String("macpict")) kind(PictureKind::MacPict);
    else if (w == QLatin1String("pmmetafile")) {
        kind(PictureKind::OsMetafile);
        m_picture.metafileType = std::clamp(p, 0, 65535);
    }
    else if (w == QLatin1String("picwgoal")) m_picture.goalTwips.setWidth(std::clamp(p, 0, 126720));
    else if (w == QLatin1String("pichgoal")) m_picture.goalTwips.setHeight(std::clamp(p, 0, 126720));
    else if (w == QLatin1String("picscalex")) m_scale.setWidth(std::clamp(p, 1, 1000));
    else if (w == QLatin1String("picscaley")) m_scale.setHeight(std::clamp(p, 1, 1000));
    else if (w == QLatin1String("blipuid") || w == QLatin1String("picprop")) return true;
    // False also for the words handled above: the result tells whether to skip the group, not
    // whether the word was known.
    return false;
}

void RtfPictureReader::AppendHex(QStringView digits)
{
    // Two digits make a byte, the high one first: "4" then "1" gives 4 * 16 + 1 = 65. The first
    // digit waits in m_hexHigh, so a pair may be split by a line break or between two calls.
    for (QChar c : digits) {
        const int v = RtfTokenizer::HexDigit(c);
        if (v < 0)
            continue;
        if (m_hexHigh < 0) {
            m_hexHigh = v;
        } else {
            m_picture.bytes.append(char(m_hexHigh * 16 + v));
            m_hexHigh = -1;
        }
    }
}

void RtfPictureReader::AppendBinary(QStringView bytes)
{
    // Each character stands for one byte, held in its low eight bits.
    for (QChar c : bytes)
        m_picture.bytes.append(char(c.unicode() & 0xFF));
}

Picture RtfPictureReader::Take()
{
    Picture picture = std::exchange(m_picture, Picture());
    // The scale is a percentage: a goal width of 2880 at 50 becomes 1440. The clamps in Word keep
    // the product at 126720 * 1000 or less, which fits an int.
    if (m_scale != QSize(100, 100) && picture.goalTwips.isValid())
        picture.goalTwips = QSize(picture.goalTwips.width() * m_scale.width() / 100,
                                  picture.goalTwips.height() * m_scale.height() / 100);
    // Pixel size, depth and row width go out with a Bitmap only; for other kinds what the words
    // said is dropped.
    if (picture.kind != PictureKind::Bitmap) {
        picture.pixels = QSize();
        picture.bitsPerPixel = picture.widthBytes = 0;
    }
    return picture;
}

} // namespace platform::richtext
