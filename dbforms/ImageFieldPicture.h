#pragma once

#include "platform/fx/FxPicture.h"

#include <QByteArray>
#include <QString>

namespace dbforms {

// The FX picture of an image field of the form viewer. Its picture is the
// long binary value of the field's column in the current record, shown from
// the stored bytes, or a file the user chose to put into the record.
//
// PictureChange tells what the user did to the picture since the record was
// shown: a record is saved with the field's column only when a picture was
// chosen or deleted, so that a picture shown from the record stays as it is.
class ImageFieldPicture : public platform::fx::FxPicture
{
    Q_OBJECT

public:
    enum class Change { None, Chosen, Deleted };

    explicit ImageFieldPicture(QWidget* parent = nullptr);

    // The picture file shown (a suite path); "" when the picture came from
    // the record's bytes or there is none. Setting a name loads that file
    // (platform::Error when it cannot be read or is no picture, and nothing
    // changes); "" empties the field.
    const QString& FileName() const { return m_FileName; }
    void setFileName(const QString& suitePath);
    // Shows the first length bytes as a picture, decoded as a file of the
    // same bytes would be; FileName becomes "". Throws platform::Error for
    // bytes that are no picture, and the field is then empty.
    void LoadBlob(const QByteArray& bytes, qint64 length);

    Change PictureChange() const { return m_change; }
    void setPictureChange(Change change) { m_change = change; }

private:
    QString m_FileName;
    Change m_change = Change::None;
};

} // namespace dbforms
