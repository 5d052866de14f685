#pragma once

#include "form/dialogs/FieldDescription.h"

#include "editor/dialogs/DialogSupport.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace mx3d {
class MxPanel;
} // namespace mx3d

namespace form {

// "Proprietà - Campo immagine": the title, transparency and colours of a
// form's image field. In a list form the title's place shows the list the
// field belongs to, which cannot be changed here.
class frmImageFieldProp : public editor::PropertyDialog
{
    Q_OBJECT

public:
    explicit frmImageFieldProp(QWidget* parent = nullptr);

    // While True a choice in cboLinkedList gives no warning.
    void setAvoidEvent(bool value) { m_avoidEvent = value; }
    const FieldDescription& Description() const { return m_description; }

    mx3d::MxPanel* pnlPanel = nullptr;
    QGroupBox* fmeDescription = nullptr;
    QLineEdit* txtFieldName = nullptr;
    QComboBox* cboLinkedList = nullptr;
    QCheckBox* chkTransparent = nullptr;
    QLabel* lblTransparentColor = nullptr;
    QLabel* lblBackColor = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void OnActivate() override;

private:
    FieldDescription m_description;
    bool m_avoidEvent = false;
};

} // namespace form
