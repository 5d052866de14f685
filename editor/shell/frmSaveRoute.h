#pragma once

#include "editor/shell/ShellDialog.h"

#include "common/EditorServices.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class ScrollBar;
} // namespace platform

namespace editor {

// "Percorso di navigazione": where a recorded navigation path is stored (a
// file in the recorder's base folder, "Percorso.nav" at first) and how it
// plays back: the recorded times, a constant wait of 0 to 255 seconds or a
// mouse click between nodes, looping, starting by itself, the mouse ignored.
// OK checks the wait and the name and asks before replacing a file; Annulla
// asks before the recording is dropped.
class frmSaveRoute : public ShellDialog
{
    Q_OBJECT

public:
    explicit frmSaveRoute(QWidget* parent = nullptr);

    QLineEdit* txtFileName;
    QRadioButton* optTimeReal;
    QRadioButton* optTimeConst;
    QLineEdit* txtTimeConst;
    platform::ScrollBar* vsbTimeConst;
    QRadioButton* optMouseClick;
    QCheckBox* chkLoop;
    QCheckBox* chkAutoStart;
    QCheckBox* chkDisableMouse;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    // The folder the path file is written to, where an existing file is
    // looked for; "" is the current folder.
    void setBasePath(const QString& folder) { m_basePath = folder; }

    // The name as it is stored: trimmed, ".nav" added when it holds no dot;
    // "" when it would lead out of the base folder (a drive, a leading "\",
    // "..") or is empty.
    static QString StoredName(const QString& typed);

private:
    void Confirm();
    void Cancel();

    QString m_basePath;
};

// Shows the dialog over the options (the time bar set to their timeConst);
// True when it was confirmed, the options then holding the answers.
bool ShowSaveRouteDialog(common::EditorServices::SaveRouteOptions& options, const QString& basePath);

} // namespace editor
