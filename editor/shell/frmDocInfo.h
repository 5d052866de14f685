#pragma once

#include "platform/ui/Form.h"

#include <QIcon>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace editor {

class FileSizeList;

// "Informazioni": the files the current node uses with their sizes and kinds,
// and what they weigh together. A slide counts as the files it uses, not as
// the slide file. Names are shown relative to the document's folder and found
// against it, whatever the program's current folder.
class frmDocInfo : public platform::Form
{
    Q_OBJECT

public:
    explicit frmDocInfo(QWidget* parent = nullptr);
    ~frmDocInfo() override;

    QLineEdit* txtWorkDir;
    // Columns "Nome", "Dimensione", "Tipo".
    QTreeWidget* lvwListObj;
    // Shows the total as "n KB" once the list is complete.
    QLineEdit* txtTotal;
    QPushButton* cmbOK;
    // The row pictures 1 to 7: picture, sound, video, slide, Internet page,
    // text or object, database.
    std::vector<QIcon> IlsTB;

    // Fills the form from the current node of the document.
    void Load();

    // Adds a row for the file and its size to the total (FileSizeList).
    void AddFileInList(const QString& sFileName, const QString& sDescription, qint16 iImage);

    // The running total in bytes.
    qint64 TotalBytes() const;
    // The rows and their counting (the slide show's information counts its own way).
    FileSizeList& Files() { return *m_files; }
    // The folder relative names are found against (Load takes the
    // document's).
    void setBaseFolder(const QString& folder);

private:
    void ShowTotal();

    std::unique_ptr<FileSizeList> m_files;
};

// Shows the form modally over the main window.
void ShowNodeInformation();

} // namespace editor
