/*
 * Carries one picture from a file or a composed image to a JPEG file, resized on the way if
 * needed. Resize replaces the held picture, so a second call works from the pixels the first one
 * left.
 */
#include "builder/html/JpegPicture.h"

#include "platform/core/SaveFile.h"
#include "platform/imaging/PictureCache.h"
#include "platform/imaging/PictureFile.h"

#include <algorithm>

namespace builder {

void JpegPicture::Load(const QString& suitePath)
{
    // A file that several windows or links show is decoded once.
    m_picture = platform::imaging::PictureCache::Shared().Read(suitePath);
}

void JpegPicture::setJpegQuality(int quality)
{
    // Values outside the range are moved to its nearest end: 0 becomes 1, 250 becomes 100.
    m_quality = std::clamp(quality, 1, 100);
}

void JpegPicture::Resize(int width, int height)
{
    if (m_picture.width() == width && m_picture.height() == height)
        return;
    m_picture = platform::imaging::ResizePicture(m_picture, width, height);
}

void JpegPicture::SaveJpeg(const QString& suitePath, const QString& hostPath) const
{
    platform::SaveFile file(suitePath, hostPath);
    file.Open();
    file.Write(platform::imaging::JpegBytes(m_picture, suitePath, m_quality));
    file.Commit();
}

} // namespace builder
