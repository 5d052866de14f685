#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The destination dialog: proposes the installation folder, checks and
// creates the one typed, or lets the user stop the installation.
namespace installer {

class frmPath : public platform::Form
{
    Q_OBJECT

public:
    explicit frmPath(QWidget* owner = nullptr);

    QLabel* imgImage;
    QLabel* lblLabel[4];
    QLineEdit* txtDestPath;
    QPushButton* CmdOK;
    QPushButton* CmdAnnulla;

    // True once the user chose to stop the installation.
    bool ExitChosen() const { return m_exitChosen; }

    // The folder proposed (a suite path with a trailing backslash): the
    // suite's "InstallPath" when set, else the package's default folder or
    // the suite's; a folder the user cannot create goes under the user's home
    // with its last name.
    static QString ProposedFolder();

protected:
    void OnActivate() override;
    void OnEscape() override;

private:
    void OkClicked();
    void ExitClicked();

    bool m_exitChosen = false;
};

// Whether the user can create the folder (a host path): the nearest folder
// of it that exists can be written.
bool CanCreateFolder(const QString& hostFolder);

} // namespace installer
