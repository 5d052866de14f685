#pragma once

#include "editor/shell/ShellDialog.h"

#include "model/classMxLink.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace model {
struct NodePropertiesDialog;
} // namespace model

namespace editor {

// "Impostazioni del nodo": whether the node starts a section, whether
// entering it stops the sound still playing, its password, its start links
// and the description under which the find window finds it, on the tabs
// "Generali " and "Descrizione ". Every change, also the caller's filling,
// sets Modified.
class frmNodeProperties : public ShellDialog
{
    Q_OBJECT

public:
    explicit frmNodeProperties(QWidget* parent = nullptr);

    QTabWidget* tabProp;
    QCheckBox* chkSection;
    QCheckBox* chkStopSound;
    QCheckBox* chkPassword;
    QLineEdit* txtPassword;
    QLineEdit* txtLink;
    QPushButton* cmbLink;
    QCheckBox* chkCanBeFound;
    QLineEdit* txtDescription;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    // The node edited; kept, not used.
    void setCurrentNode(int node) { m_currentNode = node; }
    int CurrentNode() const { return m_currentNode; }
    // Set: the form keeps the same link objects in a collection of its own.
    // Read: that collection while txtLink shows links, else a new empty one.
    void setStartLink(const model::MxLinks& links);
    model::MxLinks StartLink() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "Scegli...": the link editor on the start links.
    void ChooseLinks();
    void Confirm();

    int m_currentNode = 0;
    model::MxLinks m_links;
};

// Shows the dialog filled from the exchange; True when it was confirmed with
// changes, the exchange then holding the dialog's values.
bool ShowNodePropertiesDialog(model::NodePropertiesDialog& dialog);

} // namespace editor
