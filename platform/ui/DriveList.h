#pragma once

#include <QComboBox>

namespace platform {

// A drive list: "c:" and the drives that BREVANO_DRIVES maps, each shown as
// the system writes its root ("/" for c:, "/media/cdrom" for a mapped d:).
// Choosing an entry raises Change; setDrive in code raises it too when the
// drive differs.
class DriveList : public QComboBox
{
    Q_OBJECT

public:
    explicit DriveList(QWidget* parent = nullptr);

    // The chosen drive, "c:".
    QString Drive() const;
    // Takes a drive by its first two characters ("C:\Lavori" takes "c:").
    void setDrive(const QString& drive);

signals:
    void Change();
};

} // namespace platform
