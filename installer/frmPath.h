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

    // True once the user chose to stop the installation; the modal run of
    // the dialog then ends with kExitResult, which outlives the dialog.
    bool ExitChosen() const { return m_exitChosen; }
    static constexpr int kExitResult = 2;

    // The folder proposed (a suite path with a trailing backslash): the
    // suite's "InstallPath" when set, else the package's default folder or
    // the suite's standard place (StandardFolder). A folder the administrator
    // would make at the top of the file system goes under "/opt" instead; a
    // folder the user cannot create goes under the user's home with its last
    // name.
    static QString ProposedFolder();

    // The help topic of the dialog, a page of the installer's help.
    static constexpr int kHelpTopic = 10;

protected:
    void OnActivate() override;
    void OnEscape() override;

private:
    // The box shows the folder proposed whole: the dialog widens by what
    // its text lacks, up to the screen's width.
    void FitProposedFolder();
    // The wrapped texts take the lines they need in the dialog's font, half
    // a line apart from what follows: what lies below moves down and the
    // dialog grows by as much.
    void FitWrappedTexts();
    void OkClicked();
    void ExitClicked();

    bool m_exitChosen = false;
};

// Whether the user can create the folder (a host path): the nearest folder
// of it that exists can be written.
bool CanCreateFolder(const QString& hostFolder);

// Where the suite goes when nothing else is set (a host folder): for the
// administrator "/opt/brevano", the usual place of a self-contained suite
// that every user runs; for any other user ".local/opt/brevano" in the home
// folder, the same tree in the user's own hidden folders, apart from
// ".local/share/brevano", where the programs keep the user's own data.
QString StandardFolder(bool administrator, const QString& hostHome);
// A proposed folder (a host path) as the administrator may make it: a new
// folder at the top of the file system goes under "/opt" instead.
QString KeptOffTheTop(const QString& hostFolder);

} // namespace installer
