/*
 * Keeps the shown picture and its file name in step.
 */
#include "dbforms/ImageFieldPicture.h"

#include "dbforms/FormDrawing.h"

#include "platform/core/Error.h"

namespace dbforms {

ImageFieldPicture::ImageFieldPicture(QWidget* parent) : FxPicture(parent)
{
}

void ImageFieldPicture::setFileName(const QString& suitePath)
{
    if (suitePath.isEmpty()) {
        m_FileName.clear();
        setPicture(QImage());
        return;
    }
    // Read before anything is stored: if this throws, the old name and picture remain.
    const QImage picture = FormDrawing::ReadPictureFile(suitePath);
    m_FileName = suitePath;
    setPicture(picture);
}

void ImageFieldPicture::LoadBlob(const QByteArray& bytes, qint64 length)
{
    m_FileName.clear();
    try {
        // A negative length counts as 0, and one beyond the array takes the whole array.
        setPicture(FormDrawing::DecodePicture(bytes.left(qMax<qint64>(0, length))));
    } catch (const platform::Error&) {
        setPicture(QImage());
        throw;
    }
}

} // namespace dbforms
