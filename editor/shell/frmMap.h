#pragma once

#include "platform/ui/Form.h"

#include <QIcon>
#include <QSet>
#include <QString>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QTreeView;

namespace editor {

class MapTreeModel;

// "Mappa del documento": how the nodes of the document are reached. The
// tree follows every jump link from node 1, each node listed once as an
// entry that opens where the walk first reaches it and as a plain reference
// wherever it is reached again; the nodes no walk from node 1 reaches are
// "lost" and close the list. From here the author jumps to a node, or
// deletes one lost node or all of them.
//
// The walk keeps its own stack and a set of the nodes listed, so a chain of
// jumps as long as the document allows builds without deep calls.
class frmMap : public platform::Form
{
    Q_OBJECT

public:
    // How an entry was reached, for its picture.
    enum class Kind { Buttons, Text, Database, Lost };
    enum class Relation { FirstTime, AlreadyListed, PreviousNode, PreviousSection };

    explicit frmMap(QWidget* parent = nullptr);
    ~frmMap() override;

    QTreeView* trvMap;
    // Pictures 1 to 10 of the entries.
    std::vector<QIcon> imlMap;
    QWidget* picNodeButton;
    QPushButton* cmbExpand;
    QPushButton* cmbCollapse;
    QPushButton* cmbLegend;
    QPushButton* cmbDelete;
    QWidget* picControlButton;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QMenu* mnuMap;
    QAction* mnuSelected;
    QAction* mnuAllLostNodes;

    // Sizes the form from the main window, centres it and builds the tree.
    void Load();
    // Empties the tree and builds it again from the document.
    void BuildMap();

    MapTreeModel& Entries() const { return *m_model; }
    // The entry last clicked; -1 none.
    int SelectedEntry() const { return m_selected; }
    // As a click on the entry does.
    void ClickEntry(int entry);
    void DoubleClickEntry(int entry);

    // The buttons and the menu's items.
    void cmbExpand_Click();
    void cmbCollapse_Click();
    void cmbLegend_Click();
    void cmbDelete_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void mnuSelected_Click();
    void mnuAllLostNodes_Click();

    // The picture of an entry.
    static int Picture(Relation relation, Kind kind);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Target
    {
        int node;
        Kind kind;
    };

    // Adds an entry for node q under the first entry of node parent (0: top
    // level); gives the entry.
    int AddEntry(int parent, int q, Relation relation, Kind kind, bool progress);
    // Lists every node reached from q, depth first.
    void Walk(int q, bool progress);
    // The jump targets of a node's links, in the walk's order.
    std::vector<Target> JumpTargets(int q) const;
    QString NodeTitle(int q) const;
    void ShowProgress(int value);
    void ExpandSelected(bool expand);
    void Arrange();
    int NodeSlots() const;
    bool NodeInUse(int q) const;

    MapTreeModel* m_model;
    QSet<int> m_visited;
    int m_selected = -1;
};

// Runs the map modally over the main window (refused in play mode).
void ShowDocumentMap();

} // namespace editor
