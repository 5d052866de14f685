#pragma once

#include "common/DialogForm.h"

#include <QPointer>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace platform {
class DriveList;
class FolderList;
}
namespace platform::fx {
class FxPicture;
}

namespace common {

class frmFileDlgControls;

// The suite's open and save dialog, run by classFileDialog: drive, folder and
// file lists, the file types, the preview panel and the copy box. Paths are
// suite paths inside; the "File:" box and the messages show them as the
// system writes them (/home/ann/a.bmp), and a typed path in either form is
// taken as its suite path, a relative name as one in the folder of the lists. The dialog never makes a
// folder current and never deletes or writes a file: a save only asks and
// checks that the file can be written.
class frmFileDialog : public DialogForm
{
    Q_OBJECT

public:
    explicit frmFileDialog(QWidget* parent = nullptr);

    // Set by classFileDialog::ShowDialog.
    void setDocPath(const QString& path) { m_docPath = path; }
    // 0 open, 1 save; any other value closes on OK after the extension check.
    void setActionType(qint32 action) { m_actionType = action; }
    // The holder whose rich-text and sound previews the dialog borrows.
    void setPreviewControls(frmFileDlgControls* controls);
    frmFileDlgControls* PreviewControls() const;

    // The pattern list that filters the file list ("*.ply;*.bmp").
    const QString& Pattern() const { return m_pattern; }
    void setPattern(const QString& pattern);

    // Whether an extension (without the dot) is among the file types.
    bool ExtensionAllowed(const QString& extension) const;
    // Refreshes the preview of the file named in txtFileName.
    void ShowPreview();

    // The preview panel's colour: the button face, else the window's.
    void SetPanelColour(bool buttonFace);

    // Widens the list of file types, and the dialog with it, until every
    // type's name shows whole; the dialog is centred again.
    void FitFileTypes();

    // The typed text as a whole suite path: a host path becomes its suite
    // path, a relative name one in the folder of the lists, ".." names go up.
    // "" when it climbs above its drive.
    QString TypedPath(const QString& text) const;
    // The suite path the user confirmed with OK; "" before that.
    const QString& ChosenPath() const { return m_chosenPath; }

    QLabel* Label3;
    QLineEdit* txtFileName;
    platform::FolderList* dirFilePath;
    platform::DriveList* drvFileDrive;
    QListWidget* filFileName;
    QComboBox* cboFileType;
    QComboBox* cboExtension;
    QCheckBox* chkPreview;
    QFrame* picPanel;
    QLabel* imgPreview;
    platform::fx::FxPicture* fxiPreview;
    QCheckBox* chkCollectFile;
    QPushButton* CmbOK;
    QPushButton* CmbAnnulla;

private:
    enum class Preview { Shown, Empty, Failed };

    void RefreshFileName();
    void FillFileList();
    void DriveChanged();
    void FileClicked();
    void CmbOK_Click();
    // When the typed text names a folder other than the lists' one, the
    // lists go into it and the result is true.
    bool OpenTypedFolder(const QString& typed);
    bool CheckSave(const QString& path);
    bool CheckOpen(const QString& path);
    bool FolderRuleAllows(const QString& path);
    void Refuse(const QString& path, const QString& first, const QString& second);
    QString DefaultExtension() const;

    Preview PreviewFile(const QString& path);
    bool PreviewSlideFile(const QString& path);
    Preview PreviewFormFile(const QString& path);
    Preview PreviewDocument(const QString& path);
    void ShowPicture(const QString& path);
    void ShowEmptyPanel(bool buttonFace);

    QString m_docPath;
    QString m_chosenPath;
    qint32 m_actionType = 0;
    QString m_pattern = QStringLiteral("*.*");
    bool m_filling = false;
    QPointer<frmFileDlgControls> m_controls;
};

} // namespace common
