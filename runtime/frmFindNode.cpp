/*
 * Lists the open document's nodes in two sorted lists, lets typed text pick an entry and jumps to
 * the node chosen. Each entry carries its node number as item data from SetNodeList to
 * cmdOk_Click, so the order of the rows never matters to the jump. The constructor leaves both
 * tabs hidden, and SetNodeList has to run before there is anything to pick. The current tab
 * decides which box gets the focus and which list the jump reads.
 */
#include "runtime/frmFindNode.h"

#include "runtime/Navigator.h"
#include "runtime/RuntimeServices.h"

#include "common/AppContext.h"
#include "common/UtilityDialogs.h"
#include "common/classCountry.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classOvdDocument.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/TwipsLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace runtime {

namespace {

// Entries sort by their text without regard to case.
class NodeEntry : public QListWidgetItem
{
public:
    NodeEntry(const QString& text, int node) : QListWidgetItem(text) { setData(Qt::UserRole, node); }
    bool operator<(const QListWidgetItem& other) const override
    {
        const int order = text().compare(other.text(), Qt::CaseInsensitive);
        // Texts that differ only in case get a fixed order from the second, case-sensitive
        // comparison: "Alfa" comes before "alfa". Identical texts are less in neither direction,
        // as a sort order requires.
        return order != 0 ? order < 0 : text() < other.text();
    }
};

} // namespace

frmFindNode::frmFindNode(QWidget* parent)
    : Form(parent)
{
    setWindowTitle(QStringLiteral("Ricerca"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetSizeTwips(5580, 5895);

    tabFind = Add<QTabWidget>(QStringLiteral("tabFind"), QString(), 120, 120, 5340, 5115);
    const auto page = [this](const QString& caption) {
        auto* widget = new QWidget;
        tabFind->addTab(widget, caption);
        return widget;
    };
    QWidget* index = page(QStringLiteral("Indice"));
    QWidget* memorized = page(QStringLiteral("Memorizzati "));
    // Builds the same four controls on either tab and hands the box and the list back through the
    // reference parameters. The two numbers are elements of lblLabel; on the second tab they run
    // the other way round, 3 for the upper label and 2 for the lower.
    const auto fill = [this](QWidget* tab, int first, int second, const QString& box, const QString& list,
                             QLineEdit*& text, QListWidget*& entries) {
        QLabel* typed = lblLabel.Adopt(first, new QLabel(tab));
        platform::SetCaption(typed, QStringLiteral("1  &Digitare le prime lettere della parola da cercare."));
        platform::PlaceTwips(typed, 120, 120, 5040, 255);
        text = platform::MakeControl<QLineEdit>(tab, box, QString(), 120, 420, 5040, 315);
        QLabel* pick = lblLabel.Adopt(second, new QLabel(tab));
        platform::SetCaption(pick, QStringLiteral("2  &Fare clic sulla voce dell'indice desiderata, quindi scegliere "
                                                  "Visualizza."));
        pick->setWordWrap(true);
        platform::PlaceTwips(pick, 120, 855, 5040, 450);
        entries = platform::MakeControl<QListWidget>(tab, list, QString(), 120, 1380, 5040, 3240);
        // Sorting is on before any entry exists, so each addItem puts its entry in place through
        // NodeEntry::operator<.
        entries->setSortingEnabled(true);
        typed->setBuddy(text);
        pick->setBuddy(entries);
    };
    fill(index, 0, 1, QStringLiteral("txtDescr"), QStringLiteral("lstNodes"), txtDescr, lstNodes);
    fill(memorized, 3, 2, QStringLiteral("txtMem"), QStringLiteral("lstMemNodes"), txtMem, lstMemNodes);

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&Visualizza"), 2760, 5400, 1275, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 4185, 5400, 1275, 375);
    cmdOk->setDefault(true);
    setCancelButton(cmdCancel);

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    connect(lstNodes, &QListWidget::itemDoubleClicked, this, [this] { cmdOk_Click(); });
    connect(lstMemNodes, &QListWidget::itemDoubleClicked, this, [this] { cmdOk_Click(); });
    connect(txtDescr, &QLineEdit::textChanged, this, [this](const QString& text) { SelectByPrefix(lstNodes, text); });
    connect(txtMem, &QLineEdit::textChanged, this, [this](const QString& text) { SelectByPrefix(lstMemNodes, text); });

    tabFind->setTabVisible(0, false);
    tabFind->setTabVisible(1, false);
    common::Utility::CenterForm(this);
}

// Adds to the lists without emptying them, so it is meant for one call per form. A wanted tab is
// shown even when its list stays empty.
void frmFindNode::SetNodeList(bool bNodeDescr, bool bNodeMem)
{
    const auto document = Document();
    const auto country = common::App().Get<common::classCountry>();
    const int language = country ? country->Current() : 0;
    if (document) {
        const int count = int(document->Nodes().size());
        // Nodes count from 1, and this number is what the entry keeps and the jump receives. A
        // node can enter both lists.
        for (int i = 1; i <= count; ++i) {
            const auto node = document->Node(i);
            if (!node || node->State() != 1)
                continue;
            const QString text = common::classCountry::FilterText(node->Prop()->Description(), language);
            if (bNodeDescr && node->Prop()->CanBeFound())
                lstNodes->addItem(new NodeEntry(text, i));
            if (bNodeMem && node->Memorized())
                lstMemNodes->addItem(new NodeEntry(text, i));
        }
    }
    tabFind->setTabVisible(0, bNodeDescr);
    tabFind->setTabVisible(1, bNodeMem);
    // Makes the second tab current when it is the only one wanted, because OnActivate and
    // ActiveList go by the current index.
    if (!bNodeDescr && bNodeMem)
        tabFind->setCurrentIndex(1);
    platform::DoEvents();
}

void frmFindNode::OnActivate()
{
    Form::OnActivate();
    if (tabFind->currentIndex() == 0)
        txtDescr->setFocus();
    else
        txtMem->setFocus();
}

QListWidget* frmFindNode::ActiveList() const
{
    return tabFind->currentIndex() == 1 ? lstMemNodes : lstNodes;
}

// Empty text, or text that no entry begins with, leaves the selection as it was. With "Alfa",
// "beta" and "Bologna", typing "b" selects "beta", "bo" selects "Bologna", and "box" stays on
// "Bologna".
void frmFindNode::SelectByPrefix(QListWidget* list, const QString& text)
{
    if (text.isEmpty())
        return;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
            list->setCurrentRow(row);
            return;
        }
    }
}

void frmFindNode::cmdOk_Click()
{
    QListWidget* list = ActiveList();
    // An empty list just closes the form; a filled list without a selection shows the message and
    // keeps the form open.
    if (list->count() > 0) {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        if (selected.isEmpty()) {
            platform::MsgBox(QStringLiteral("Nessuna voce selezionata"), platform::MsgIcon::Exclamation);
            return;
        }
        const int node = selected.front()->data(Qt::UserRole).toInt();
        // The form may be destroyed while events are processed or the jump runs, so the guard is
        // checked before Unload touches it again.
        QPointer<frmFindNode> self(this);
        hide();
        platform::DoEvents();
        Services().navigator->JumpToNode(qint16(node), true, false);
        if (!self)
            return;
    }
    Unload();
}

} // namespace runtime
