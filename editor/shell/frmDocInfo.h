#pragma once

#include "platform/ui/Form.h"

#include <QIcon>
#include <QString>
#include <QtGlobal>
#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace editor {

// "Informazioni": the files the current node uses with their sizes and kinds,
// and what they weigh together. A slide counts as the files it uses, not as
// the slide file. Names are shown relative to the document's folder and found
// against it, whatever the program's current folder.
class frmDocInfo : public platform::Form
{
    Q_OBJECT

public:
    explicit frmDocInfo(QWidget* parent = nullptr);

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

    // Adds a row for the file and, when the file exists and no earlier row
    // names it, its size to the total: a slide (".ply") weighs the distinct
    // files it uses. Each file counts at least 1000 bytes; "Dimensione" shows
    // whole thousands. A relative name is found against the document's folder.
    void AddFileInList(const QString& sFileName, const QString& sDescription, qint16 iImage);

    // The running total in bytes.
    qint64 TotalBytes() const { return m_total; }
    // The folder relative names are found against.
    void setBaseFolder(const QString& folder) { m_baseFolder = folder; }

private:
    // The summed length of the distinct existing files a slide uses; 0 when
    // it cannot be read.
    qint64 SlideSize(const QString& fileName) const;
    void ShowTotal();

    QString m_baseFolder;
    qint64 m_total = 0;
};

// Shows the form modally over the main window.
void ShowNodeInformation();

} // namespace editor
