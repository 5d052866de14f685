#pragma once

#include <QImage>
#include <QString>

// The picture of the HTML export: taken from a composed picture or read from
// a file, resized, and written as a JPEG file at a quality.
namespace builder {

class JpegPicture
{
public:
    // Takes a composed picture.
    void setDib(const QImage& picture) { m_picture = picture; }
    // Reads a picture file; throws platform::Error and keeps the picture
    // when it cannot be read.
    void Load(const QString& suitePath);
    // 1 to 100.
    int JpegQuality() const { return m_quality; }
    void setJpegQuality(int quality);
    // Resizes the picture to width x height pixels; throws platform::Error
    // for a size out of range or without a picture.
    void Resize(int width, int height);
    // Writes the picture as JPEG, atomically, to the host file the caller
    // found for suitePath; throws platform::Error.
    void SaveJpeg(const QString& suitePath, const QString& hostPath) const;

    const QImage& Picture() const { return m_picture; }

private:
    QImage m_picture;
    int m_quality = 75;
};

} // namespace builder
