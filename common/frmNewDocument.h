#pragma once

#include "common/DialogForm.h"

#include "platform/ui/ControlArray.h"

#include <QSize>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class DriveList;
class FolderList;
class ScrollBar;
}

namespace common {

// The pixels of the resolution choices "640 x 480 pixel" (0) and
// "800 x 600 pixel" (1); an invalid size for "Personale" (2), whose size the
// author types. The greyed width and height boxes of a preset show its size.
QSize PresetResolution(int choice);

// "Nuovo documento": the working folder, the new document's name and its
// resolution (Utility::AskDocumentName).
class frmNewDocument : public DialogForm
{
    Q_OBJECT

public:
    explicit frmNewDocument(QWidget* parent = nullptr);

    // The proposed bare document name, whose extension every accepted name keeps.
    const QString& FileName() const { return m_fileName; }
    void setFileName(const QString& name) { m_fileName = name; }

    // Fills the dialog from the caller's path and resolution (0 for none).
    void Prepare(const QString& path, int width, int height);
    // The confirmed document's suite path (the box shows it as the user's
    // system writes it).
    const QString& ChosenPath() const { return m_chosenPath; }
    // The chosen resolution in pixels.
    QSize Resolution() const;

    // Proposes a free name in the chosen folder.
    void ProposeName();
    // Checks a document path; shows the reason and gives False when it cannot serve.
    static bool CheckPath(const QString& path);

    QLabel* lblPrompt;
    QLineEdit* txtFileName;
    platform::DriveList* drvFileDrive;
    platform::FolderList* dirFilePath;
    QGroupBox* fmeRisol;
    platform::ControlArray<QRadioButton> optResolut{QStringLiteral("optResolut")};
    QLabel* lblScaleWidth;
    QLineEdit* txtWidth;
    platform::ScrollBar* vsbWidth;
    QLabel* lblScaleHeight;
    QLineEdit* txtHeight;
    platform::ScrollBar* vsbHeight;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    void DriveChanged();
    void EnableSize();
    void Confirm();

    QString m_fileName;
    QString m_chosenPath;
};

} // namespace common
