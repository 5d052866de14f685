#pragma once

#include "common/DialogForm.h"

#include "platform/ui/ControlArray.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class CommonDialog;
class ScrollBar;
}

namespace common {

// The preferences dialog "Preferenze": picture editor, stage grid, working
// environment. classAppEnvirom fills it, shows it and reads it back.
class frmAppEnvirom : public DialogForm
{
    Q_OBJECT

public:
    explicit frmAppEnvirom(QWidget* parent = nullptr);

    // Fills the controls; the dialog is then not modified.
    void Fill(const QString& graphEditor, const QString& gridProp, bool showNavigatorBar, bool doBackup,
              bool autoHtxLinkColor, quint32 htxLinkColor);

    // The full path of the chosen editor (txtGraphEditor's Tag).
    QString GraphEditorPath() const;
    int GridX() const;
    int GridY() const;
    bool GridOn() const;
    bool ShowNavigatorBarTicked() const;
    bool DoBackupTicked() const;
    bool HtxLinkColorTicked() const;
    quint32 HtxLinkColorValue() const { return m_htxLinkColor; }

    platform::ControlArray<QGroupBox> fmeFrame{QStringLiteral("fmeFrame")};
    QLineEdit* txtGraphEditor;
    QPushButton* cmbGraphEditor;
    QLineEdit* txtGridX;
    QLineEdit* txtGridY;
    platform::ScrollBar* vsbGridX;
    platform::ScrollBar* vsbGridY;
    QCheckBox* chkGrid;
    QCheckBox* chkShowNavigatorBar;
    QCheckBox* chkDoBackup;
    QCheckBox* chkHtxLinkColor;
    QLabel* lblHtxLinkColor;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    platform::CommonDialog* dlgColor;

private:
    void SetSwatch(quint32 colour);
    void ChooseGraphEditor();
    void ChooseColor();

    quint32 m_htxLinkColor = 0;
};

} // namespace common
