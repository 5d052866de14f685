#pragma once

#include <QListWidget>

namespace platform {

// A folder list: the folders from the drive's root down to the current
// folder, then the current folder's subfolders. Activating an entry makes it
// the current folder. Paths are suite paths ("C:\", "C:\Lavori").
class FolderList : public QListWidget
{
    Q_OBJECT

public:
    explicit FolderList(QWidget* parent = nullptr);

    const QString& Path() const { return m_path; }
    // Lists the folder and raises Change when it differs from the current one.
    void setPath(const QString& folder);

signals:
    void Change();

private:
    void Fill();

    QString m_path;
};

} // namespace platform
