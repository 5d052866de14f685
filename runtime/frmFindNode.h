#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace runtime {

// "Ricerca": the reader picks a node to go to from the index of the node
// descriptions (tab 0, "Indice") or from the nodes memorized earlier (tab 1,
// "Memorizzati "). Typing in a tab's box selects the first entry, in
// alphabetical order without regard to case, that begins with the typed
// text; "Visualizza" jumps to the selected entry's node.
class frmFindNode : public platform::Form
{
    Q_OBJECT

public:
    explicit frmFindNode(QWidget* parent = nullptr);

    // Fills the lists and shows the wanted tabs (none is shown before).
    void SetNodeList(bool bNodeDescr, bool bNodeMem);

    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QTabWidget* tabFind;
    platform::ControlArray<QLabel> lblLabel{QStringLiteral("lblLabel")};
    QLineEdit* txtDescr;
    QLineEdit* txtMem;
    // Each entry's data (Qt::UserRole) is its node number.
    QListWidget* lstNodes;
    QListWidget* lstMemNodes;

protected:
    void OnActivate() override;

private:
    void cmdOk_Click();
    // Selects the first entry of the list that begins with the text.
    static void SelectByPrefix(QListWidget* list, const QString& text);
    QListWidget* ActiveList() const;
};

} // namespace runtime
