#pragma once

#include "common/DialogForm.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace platform {
class ScrollBar;
} // namespace platform

namespace show {

// "Preferenze" of the slide-show program (and the form designer): the
// picture editor, the grid of the editing surface and the backup copy.
class frmPreferencies : public common::DialogForm
{
    Q_OBJECT

public:
    explicit frmPreferencies(QWidget* parent = nullptr);

    // Fills the controls from the preferences; the dialog is then not modified.
    void Fill(const QString& graphEditor, const QString& gridProp, bool doBackup);
    // The full path of the chosen editor (txtGraphEditor's Tag).
    QString GraphEditorPath() const;
    int GridX() const;
    int GridY() const;
    bool GridOn() const;
    bool DoBackupTicked() const;

    QGroupBox* fmeEditor;
    QLineEdit* txtGraphEditor;
    QPushButton* cmbGraphEditor;
    QGroupBox* fmeGrid;
    QLineEdit* txtGridX;
    platform::ScrollBar* vsbGridX;
    QLineEdit* txtGridY;
    platform::ScrollBar* vsbGridY;
    QCheckBox* chkGrid;
    QGroupBox* fmeWork;
    QCheckBox* chkBackup;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void OnActivate() override;

private:
    void ChooseGraphEditor();
};

} // namespace show
