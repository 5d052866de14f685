/*
 * Shows a document's nodes as a tree in a modal form, from which the user can jump to a node or
 * delete nodes that no link reaches. BuildMap walks the jump links depth first from node 1, then
 * lists the used nodes still missing from m_visited as lost. An entry's tag holds its node number
 * and its picture number holds its state; the click and delete handlers decide from these two.
 * Load must run before the modal run, because it fills the tree. The chosen node leaves through
 * AfterClose, and ShowDocumentMap acts on it once the run is over.
 */
#include "editor/shell/frmMap.h"

#include "editor/shell/MapTreeModel.h"
#include "editor/shell/frmMain.h"
#include "editor/shell/frmMapLegend.h"

#include "runtime/Navigator.h"
#include "runtime/RuntimeServices.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/classCountry.h"
#include "model/LinkActions.h"
#include "model/WindowKinds.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxWindow.h"
#include "model/classMxWinBackg.h"
#include "model/classOvdDocument.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/core/ScreenMetrics.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <functional>

namespace editor {

namespace {

// Picture numbers count from 1: three kinds with three relations take 1 to 9, so the red cross is
// 10.
constexpr int kLostPicture = 10;
// Sizes here are in twips. At the minimum height the upper buttons end at 45 + 1680 = 1725 and the
// lower ones start at 3500 - 810 - 45 = 2645, so the two groups do not overlap.
constexpr int kMinimumHeight = 3500;
constexpr int kMinimumWidth = 4500;
constexpr int kButtonWidth = 1455;
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 60;

int Twips(int pixels)
{
    return platform::ScreenMetrics::PixelsToTwips(pixels);
}

int Pixels(int twips)
{
    return platform::ScreenMetrics::TwipsToPixels(twips);
}

// The entry pictures: a node drawn in the colour of where its link lies
// (buttons, text, database); filled for a node listed the first time, hollow
// for one already listed, an arrow for the previous node or section; a red
// cross for a lost node.
std::vector<QIcon> MapPictures()
{
    const QColor colours[] = {QColor(40, 90, 200), QColor(30, 150, 60), QColor(210, 120, 20)};
    std::vector<QIcon> pictures;
    // The loop order fixes the picture numbers: colour outside, relation inside, as Picture
    // computes them. The fifth picture made is text (second colour), already listed (hollow), and
    // Picture gives 3 * 1 + 2 = 5 for it.
    for (const QColor& colour : colours) {
        for (int relation = 0; relation < 3; ++relation) {
            QPixmap pixmap(16, 16);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setPen(QPen(colour, 2));
            if (relation == 0) {
                painter.setBrush(colour);
                painter.drawRect(3, 3, 10, 10);
            } else if (relation == 1) {
                painter.setBrush(Qt::white);
                painter.drawRect(3, 3, 10, 10);
            } else {
                painter.drawLine(13, 8, 3, 8);
                painter.drawLine(3, 8, 7, 4);
                painter.drawLine(3, 8, 7, 12);
            }
            pictures.emplace_back(pixmap);
        }
    }
    QPixmap lost(16, 16);
    lost.fill(Qt::transparent);
    QPainter painter(&lost);
    painter.setPen(QPen(QColor(200, 30, 30), 3));
    painter.drawLine(3, 3, 13, 13);
    painter.drawLine(13, 3, 3, 13);
    pictures.emplace_back(lost);
    return pictures;
}

bool FirstTimePicture(int picture)
{
    // The first column of the three kinds. The cross, 10, would continue the series but is left
    // out; callers test for it separately.
    return picture == 1 || picture == 4 || picture == 7;
}

// Where the map's Chiudi and Salta al nodo lead, done once the form's modal
// run is over.
std::function<void(qint16 node)>& AfterClose()
{
    // One handler shared by the whole program. ShowDocumentMap sets it before the modal run and
    // clears it afterwards; the buttons test it, as it is empty at other times.
    static std::function<void(qint16)> handler;
    return handler;
}

} // namespace

frmMap::frmMap(QWidget* parent) : platform::Form(parent), m_model(new MapTreeModel(this))
{
    setObjectName(QStringLiteral("frmMap"));
    setWindowTitle(QStringLiteral("Mappa del documento"));
    setMinimumSize(Pixels(kMinimumWidth), Pixels(kMinimumHeight));
    imlMap = MapPictures();
    m_model->setPictures(imlMap);

    // The position and size given here are provisional; Arrange, called at the end of the
    // constructor and on resizing, sets the real ones.
    trvMap = Add<QTreeView>(QStringLiteral("trvMap"), QString(), 45, 45, 2000, 2000);
    trvMap->setHeaderHidden(true);
    trvMap->setModel(m_model);
    // All rows have the same height, which spares the view measuring every row of a large
    // document.
    trvMap->setUniformRowHeights(true);
    // Without this a double click could open an editor on the entry's text; here it has to reach
    // DoubleClickEntry.
    trvMap->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(trvMap, &QTreeView::clicked, this, [this](const QModelIndex& index) { ClickEntry(m_model->EntryOf(index)); });
    connect(trvMap, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { DoubleClickEntry(m_model->EntryOf(index)); });

    // 4 * 375 + 3 * 60 = 1680 twips. The last button, at position 3, starts at 3 * 435 = 1305 and
    // ends exactly at this height.
    const int upperHeight = 4 * kButtonHeight + 3 * kButtonGap;
    picNodeButton = Add<QWidget>(QStringLiteral("picNodeButton"), QString(), 0, 45, kButtonWidth, upperHeight);
    const auto button = [](QWidget* box, const char* name, const QString& caption, int position) {
        return platform::MakeControl<QPushButton>(box, QLatin1String(name), caption, 0,
                                                  position * (kButtonHeight + kButtonGap), kButtonWidth,
                                                  kButtonHeight);
    };
    cmbExpand = button(picNodeButton, "cmbExpand", QStringLiteral("&Espandi"), 0);
    cmbCollapse = button(picNodeButton, "cmbCollapse", QStringLiteral("&Richiudi"), 1);
    cmbLegend = button(picNodeButton, "cmbLegend", QStringLiteral("&Legenda"), 2);
    cmbDelete = button(picNodeButton, "cmbDelete", QStringLiteral("Elimina nodo"), 3);
    picControlButton = Add<QWidget>(QStringLiteral("picControlButton"), QString(), 0, 0, kButtonWidth,
                                    2 * kButtonHeight + kButtonGap);
    cmdOk = button(picControlButton, "cmdOk", QStringLiteral("&Salta al nodo"), 0);
    cmdCancel = button(picControlButton, "cmdCancel", QStringLiteral("&Chiudi"), 1);
    cmdOk->setDefault(true);
    setCancelButton(cmdCancel);

    mnuMap = new QMenu(this);
    mnuMap->setObjectName(QStringLiteral("mnuMap"));
    mnuSelected = mnuMap->addAction(QStringLiteral("Nodo selezionato"));
    mnuSelected->setObjectName(QStringLiteral("mnuSelected"));
    mnuAllLostNodes = mnuMap->addAction(QStringLiteral("Tutti i nodi persi"));
    mnuAllLostNodes->setObjectName(QStringLiteral("mnuAllLostNodes"));

    connect(cmbExpand, &QPushButton::clicked, this, &frmMap::cmbExpand_Click);
    connect(cmbCollapse, &QPushButton::clicked, this, &frmMap::cmbCollapse_Click);
    connect(cmbLegend, &QPushButton::clicked, this, &frmMap::cmbLegend_Click);
    connect(cmbDelete, &QPushButton::clicked, this, &frmMap::cmbDelete_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmMap::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMap::cmdCancel_Click);
    connect(mnuSelected, &QAction::triggered, this, &frmMap::mnuSelected_Click);
    connect(mnuAllLostNodes, &QAction::triggered, this, &frmMap::mnuAllLostNodes_Click);
    Arrange();
}

frmMap::~frmMap() = default;

// The legend rows of the window kinds' table (WindowKindInfo::mapLegend).
static_assert(int(frmMap::Kind::Buttons) == 0 && int(frmMap::Kind::Text) == 1 && int(frmMap::Kind::Database) == 2);

// Gives the number of an entry's picture. A database link to a node already listed gives 3 * 2 + 2
// = 8; the previous node and previous section share the third column, so from a text both give 6.
// For a lost node the relation does not matter.
int frmMap::Picture(Relation relation, Kind kind)
{
    if (kind == Kind::Lost)
        return kLostPicture;
    const int column = relation == Relation::FirstTime ? 1 : relation == Relation::AlreadyListed ? 2 : 3;
    return 3 * int(kind) + column;
}

// Takes 5/7 of the main window's inner width and 4/5 of its height, but not less than the minimum:
// 14000 by 10000 twips gives 10000 by 8000. BuildMap comes last because it runs waiting events,
// after which the form may be gone.
void frmMap::Load()
{
    const QSize inner = MainForm().InnerSize();
    SetSizeTwips(qMax(inner.width() * 5 / 7, kMinimumWidth), qMax(inner.height() * 4 / 5, kMinimumHeight));
    Arrange();
    CenterOnScreen();
    BuildMap();
}

// Counts the slots, free ones included, so it is the highest node number and not the number of
// nodes in use. Without a document it is 0, which makes the loops over nodes do nothing.
int frmMap::NodeSlots() const
{
    const auto document = runtime::Document();
    return document ? int(document->Nodes().size()) : 0;
}

// State 1 marks a slot in use. Numbers below 1, such as the -1 and -2 of the previous-node
// entries, give false without asking the document.
bool frmMap::NodeInUse(int q) const
{
    const auto document = runtime::Document();
    const auto node = document && q >= 1 ? document->Node(q) : nullptr;
    return node && node->State() == 1;
}

void frmMap::ShowProgress(int value)
{
    MainForm().staStatus->setValue(qBound(0, value, 100));
}

// Rebuilds the tree from nothing. The entry numbers of the old tree lose their meaning with Clear,
// so the selection is dropped too; callers must read what they need from an entry before calling
// this.
void frmMap::BuildMap()
{
    frmMain& main = MainForm();
    m_model->Clear();
    m_visited.clear();
    m_selected = -1;
    main.lblStatus->setText(QStringLiteral("Costruzione della mappa..."));
    main.staStatus->setValue(0);
    main.pnlStatus->setVisible(true);
    main.pnlStatus->raise();
    // DoEvents lets the progress panel appear before the long walk, but it may also run something
    // that destroys this form. The pointer is then null and no member may be touched any more.
    const QPointer<frmMap> self(this);
    platform::DoEvents();
    if (!self)
        return;

    const int slotCount = NodeSlots();
    // Node 1 is the root of the map whether or not it is in use. It counts as a button entry,
    // since no link leads to it here.
    if (slotCount >= 1) {
        const int first = AddEntry(0, 1, Relation::FirstTime, Kind::Buttons, true);
        trvMap->expand(m_model->IndexOf(first));
        Walk(1, true);
    }
    main.lblStatus->setText(QStringLiteral("Ricerca dei nodi persi..."));
    main.staStatus->setValue(0);
    // Goes by rising number, and Walk marks what it finds. If lost node 3 links to lost node 5,
    // then 5 stands below 3 with an ordinary picture; if 5 links to 3 instead, both stand at the
    // top as lost, with a hollow 3 below 5.
    for (int i = 1; i <= slotCount; ++i) {
        if (NodeInUse(i) && !m_visited.contains(i)) {
            AddEntry(0, i, Relation::FirstTime, Kind::Lost, false);
            // No progress from the walk here, as this loop moves the bar itself.
            Walk(i, false);
        }
        // Halves go to the even number: node 1 of 8 is 12.5 and shows 12, node 3 of 8 is 37.5 and
        // shows 38.
        ShowProgress(int(platform::RoundHalfEven(double(i) / slotCount * 100)));
    }
    main.pnlStatus->setVisible(false);
}

// Adds one entry below the first entry of the parent node, or at the top when parent is 0, and
// marks q as visited. The parent must have been listed before, since it is looked up by its key.
int frmMap::AddEntry(int parent, int q, Relation relation, Kind kind, bool progress)
{
    // A repeated entry gets no key, so that looking up "n" and the number leads to the entry that
    // has the node's links below it.
    const QString key = relation == Relation::FirstTime ? QStringLiteral("n%1").arg(q) : QString();
    QString text;
    if (relation == Relation::PreviousNode)
        text = QStringLiteral("Nodo precedente");
    else if (relation == Relation::PreviousSection)
        text = QStringLiteral("Capoverso precedente");
    else
        text = QStringLiteral("(%1) ").arg(q) + NodeTitle(q);
    const int parentEntry = parent > 0 ? m_model->FindKey(QStringLiteral("n%1").arg(parent)) : MapTreeModel::kNone;
    const int entry = m_model->Add(parentEntry, key, text, Picture(relation, kind), QString::number(q));
    // Top entries are opened so that their links show at once; lost nodes stay closed.
    if (parentEntry == MapTreeModel::kNone && kind != Kind::Lost)
        trvMap->expand(m_model->IndexOf(entry));
    // The special targets -1 and -2 are no nodes and stay out of the set.
    if (q > 0)
        m_visited.insert(q);
    const int slotCount = NodeSlots();
    // The bar follows the node's number, not the count of nodes done. As nodes come in link order
    // it can also move backwards.
    if (progress && q > 0 && slotCount > 0)
        ShowProgress(int(platform::RoundHalfEven(double(q) / slotCount * 100)));
    return entry;
}

// Lists what can be reached from q, which the caller has already added. An explicit stack takes
// the place of recursion, so a long chain of nodes does not use up the call stack. The visited set
// ends cycles: with 1 linking to 2 and 2 back to 1, the tree shows 1, below it 2, and below that a
// hollow 1 that is not walked again.
void frmMap::Walk(int q, bool progress)
{
    struct Frame
    {
        int node;
        std::vector<Target> targets;
        size_t next = 0;
    };
    const int slotCount = NodeSlots();
    std::vector<Frame> stack;
    stack.push_back(Frame{q, JumpTargets(q)});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= frame.targets.size()) {
            stack.pop_back();
            continue;
        }
        // Target and node are copied out and the position is moved on first, because the push_back
        // below can move the frames in memory and leave the reference dangling.
        const Target target = frame.targets[frame.next++];
        const int from = frame.node;
        if (target.node == -1) {
            AddEntry(from, -1, Relation::PreviousNode, target.kind, progress);
        } else if (target.node == -2) {
            AddEntry(from, -2, Relation::PreviousSection, target.kind, progress);
        } else if (target.node >= 1 && target.node <= slotCount) {
            if (m_visited.contains(target.node)) {
                AddEntry(from, target.node, Relation::AlreadyListed, target.kind, progress);
            } else {
                AddEntry(from, target.node, Relation::FirstTime, target.kind, progress);
                // Walked at once, before the next link of this node.
                stack.push_back(Frame{target.node, JumpTargets(target.node)});
            }
        }
    }
}

// Collects the jump targets of a node in the order in which they appear below it: the start link,
// then the windows in their order. Duplicates stay, so two buttons leading to the same node give
// two entries.
std::vector<frmMap::Target> frmMap::JumpTargets(int q) const
{
    std::vector<Target> targets;
    const auto document = runtime::Document();
    const auto node = document ? document->Node(q) : nullptr;
    if (!node)
        return targets;
    const auto take = [&targets](const model::MxLinks& links, Kind kind) {
        if (!links)
            return;
        for (const auto& link : *links) {
            if (!link || link->Action() != model::ActJumpToNode)
                continue;
            // The number is checked as a double before it becomes an int, since converting one
            // that does not fit is undefined. A NaN fails the comparison and is dropped as well;
            // 2.5 rounds to 2.
            const double target = model::LinkData<model::ActJumpToNode>(*link).Number("node");
            // Far targets are passed over like any other outside the slotCount.
            if (target >= -2 && target <= 32767)
                targets.push_back(Target{int(platform::RoundHalfEven(target)), kind});
        }
    };
    if (node->Prop())
        take(node->Prop()->StartLink(), Kind::Buttons);
    for (const auto& window : node->Win()) {
        if (!window)
            continue;
        const model::WindowKindInfo* kind = model::FindWindowKind(window->WinType());
        // A window type missing from the table counts as carrying nothing. In the Links case the
        // pointer is therefore never null.
        switch (kind ? kind->carries : model::WindowCarries::Nothing) {
        case model::WindowCarries::Buttons:
            if (window->Btn()) {
                for (const auto& button : *window->Btn()) {
                    if (button)
                        take(button->Lnk(), Kind::Buttons);
                }
            }
            break;
        case model::WindowCarries::Links:
            // A text's marked words and a form's records are drawn apart.
            take(window->Lnk(), Kind(kind->mapLegend));
            break;
        case model::WindowCarries::Nothing:
            break;
        }
    }
    return targets;
}

// Picks the entry's text: the description if there is one and the node can be found, else the file
// name of the background window, else that of the first window, and "Vuoto" for a node without
// windows.
QString frmMap::NodeTitle(int q) const
{
    const auto document = runtime::Document();
    const auto node = document ? document->Node(q) : nullptr;
    if (!node)
        return QStringLiteral("Vuoto");
    QString title;
    const auto& properties = node->Prop();
    if (properties && !properties->Description().isEmpty() && properties->CanBeFound()) {
        // Without a country object the description is filtered for language 0.
        const auto country = common::App().Get<common::classCountry>();
        title = common::classCountry::FilterText(properties->Description(), country ? country->Current() : 0);
    } else if (!node->Win().empty()) {
        // The first window stands in until a background is found. It may be null, which is why it
        // is tested again below.
        std::shared_ptr<model::classMxWindow> shown = node->Win().front();
        for (const auto& window : node->Win()) {
            if (window && window->WinType() == model::classMxWinBackg::kWinType) {
                shown = window;
                break;
            }
        }
        title = shown ? common::Utility::StripPath(shown->FileName()) : QString();
    } else {
        title = QStringLiteral("Vuoto");
    }
    // The password itself is never shown.
    if (properties && !properties->Password().isEmpty())
        title += QStringLiteral(" (Password)");
    return title;
}

// ---- the buttons ---------------------------------------------------------------------

void frmMap::ClickEntry(int entry)
{
    if (entry < 0 || entry >= m_model->Count())
        return;
    // The buttons and menus work from this number, not from the view's current index.
    m_selected = entry;
    const QString& tag = m_model->At(entry).tag;
    // The previous node and previous section name no fixed node, so there is nothing to jump to.
    cmdOk->setEnabled(tag != QLatin1String("-1") && tag != QLatin1String("-2"));
}

void frmMap::DoubleClickEntry(int entry)
{
    if (entry < 0 || entry >= m_model->Count())
        return;
    const MapTreeModel::Entry& item = m_model->At(entry);
    // 2, 5 and 8 are the hollow pictures of nodes already listed. A double click on one leads to
    // the node's first entry; on others it acts as a click.
    if (item.picture != 2 && item.picture != 5 && item.picture != 8) {
        ClickEntry(entry);
        return;
    }
    const int first = m_model->FindKey(QLatin1Char('n') + item.tag);
    if (first == MapTreeModel::kNone)
        return;
    const QModelIndex index = m_model->IndexOf(first);
    trvMap->setCurrentIndex(index);
    // scrollTo also opens closed parents, so the first entry becomes visible wherever it lies.
    trvMap->scrollTo(index);
    // Setting the current index sends no clicked signal, so the selection is carried over by hand.
    ClickEntry(first);
}

void frmMap::ExpandSelected(bool expand)
{
    if (m_selected < 0)
        return;
    // Hidden during the loop so that the view is not redrawn for every entry opened or closed.
    trvMap->hide();
    // Top down: each expansion lays out one more level.
    for (int entry : m_model->Subtree(m_selected)) {
        if (m_model->At(entry).children.empty())
            continue;
        trvMap->setExpanded(m_model->IndexOf(entry), expand);
    }
    trvMap->scrollTo(m_model->IndexOf(m_selected));
    trvMap->show();
}

void frmMap::cmbExpand_Click()
{
    ExpandSelected(true);
}

void frmMap::cmbCollapse_Click()
{
    ExpandSelected(false);
}

void frmMap::cmbLegend_Click()
{
    // The map's pictures are handed on so that the legend matches the tree. The pointer is guarded
    // because the legend may already be destroyed when its modal run returns.
    QPointer<frmMapLegend> legend = new frmMapLegend(imlMap, this);
    platform::RunModal(legend);
    if (legend)
        legend->Unload();
}

void frmMap::cmbDelete_Click()
{
    // popup returns at once; the choice arrives later through the two actions' triggered signals.
    mnuMap->popup(cmbDelete->mapToGlobal(QPoint(0, cmbDelete->height())));
}

void frmMap::cmdOk_Click()
{
    // After a rebuild nothing is selected although the button may still be enabled.
    if (m_selected < 0) {
        platform::Prompts().Beep();
        return;
    }
    const qint16 node = qint16(m_model->At(m_selected).tag.toInt());
    // The handler just notes the number. The jump itself waits until the form's modal run has
    // ended.
    if (AfterClose())
        AfterClose()(node);
    Unload();
}

void frmMap::cmdCancel_Click()
{
    if (AfterClose())
        AfterClose()(0);
    Unload();
}

void frmMap::mnuSelected_Click()
{
    // Entries below a lost node have ordinary pictures and are refused here. Once the lost node
    // above them is deleted, the rebuild lists them as lost in their turn, unless another link
    // still reaches them.
    if (m_selected < 0 || m_model->At(m_selected).picture != kLostPicture) {
        platform::MsgBox(QStringLiteral("E' possibile cancellare solo i nodi persi cioè quelli che non sono più "
                                        "raggiunti da nessun collegamento"),
                         platform::MsgIcon::Information);
        return;
    }
    if (platform::MsgBox(QStringLiteral("Sei sicuro di voler cancellare il nodo?"), platform::MsgIcon::Question,
                         platform::MsgButtons::YesNo)
        != platform::MsgResult::Yes)
        return;
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    const auto document = runtime::Document();
    const int q = m_model->At(m_selected).tag.toInt();
    if (document && NodeInUse(q)) {
        document->FreeNode(q);
        document->setModified(true);
    }
    // Rebuilt even if nothing was freed, so that the tree shows the present state of the document.
    BuildMap();
    platform::SetScreenPointer(platform::MousePointer::Default);
}

void frmMap::mnuAllLostNodes_Click()
{
    if (platform::MsgBox(QStringLiteral("Sei sicuro di voler cancellare tutti i nodi persi?"),
                         platform::MsgIcon::Question, platform::MsgButtons::YesNo)
        != platform::MsgResult::Yes)
        return;
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    const auto document = runtime::Document();
    const int slotCount = NodeSlots();
    bool freed = false;
    // Depends on parents coming before their children. With lost node 3 linking to 5 and 5 to 7,
    // node 3 goes by its picture, 5 because 3 is no longer in use, and 7 because 5 is not. Hollow
    // entries are passed over, so a node of the main tree that a lost node links to stays.
    for (int entry : m_model->InTreeOrder()) {
        const MapTreeModel::Entry& item = m_model->At(entry);
        bool release = item.picture == kLostPicture;
        if (!release && FirstTimePicture(item.picture) && item.parent != MapTreeModel::kNone)
            release = !NodeInUse(m_model->At(item.parent).tag.toInt());
        const int q = item.tag.toInt();
        // Without a document slotCount is 0 and this test fails, so the document pointer is not
        // used when null.
        if (release && q >= 1 && q <= slotCount && NodeInUse(q)) {
            document->FreeNode(q);
            freed = true;
        }
    }
    if (freed)
        document->setModified(true);
    BuildMap();
    platform::SetScreenPointer(platform::MousePointer::Default);
}

// ---- size ----------------------------------------------------------------------------

void frmMap::resizeEvent(QResizeEvent* event)
{
    platform::Form::resizeEvent(event);
    Arrange();
}

void frmMap::Arrange()
{
    const int width = Twips(this->width());
    const int height = Twips(this->height());
    // The tree takes what the button column leaves: at 4500 twips it is 2775 wide and ends at
    // 2820, while the buttons start at 2955. The lower bound of 0 keeps a narrow form from giving
    // a negative size.
    platform::PlaceTwips(trvMap, 45, 45, qMax(0, width - kButtonWidth - 270), qMax(0, height - 90));
    platform::PlaceTwips(picNodeButton, width - kButtonWidth - 90, 45, kButtonWidth, Twips(picNodeButton->height()));
    const int lower = Twips(picControlButton->height());
    platform::PlaceTwips(picControlButton, width - kButtonWidth - 90, height - lower - 45, kButtonWidth, lower);
}

void ShowDocumentMap()
{
    if (common::App().PlayMode())
        return;
    qint16 jump = 0;
    AfterClose() = [&jump](qint16 node) { jump = node; };
    QPointer<frmMap> form = new frmMap(&MainForm());
    form->Load();
    platform::RunModal(form);
    // Must be cleared before this function returns, as the handler refers to the local jump.
    AfterClose() = nullptr;
    if (form)
        form->Unload();
    // Lets what the closing form left waiting run before the stage changes to another node.
    platform::DoEvents();
    platform::SetScreenPointer(platform::MousePointer::Default);
    runtime::Navigator* navigator = runtime::Services().navigator.get();
    if (!navigator)
        return;
    // Stays 0 when the form closed without a choice.
    if (jump > 0) {
        navigator->JumpToNode(jump, true, false);
        return;
    }
    // However the map closed: when the node shown went with a deletion, the
    // document starts again from node 1.
    const auto document = runtime::Document();
    const auto current = document ? document->Node(navigator->CurrNode()) : nullptr;
    if (!current || current->State() != 1)
        navigator->JumpToNode(1, true, false);
}

} // namespace editor
