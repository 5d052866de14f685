/*
 * Edits up to four links in one dialog, with a tab and a check box for each, a tree of actions and
 * a stack of panels holding the action's details. The tree and the panels are shared by the tabs,
 * so they show one link at a time, while m_links keeps the working links. SetLinks fills m_links,
 * LoadLink shows one, StoreLink reads the controls back when the tab changes or OK is pressed, and
 * GetLinks writes the ticked ones to the caller's collection. The opener must call setIsStartLink,
 * CreateLinkList and SetLinks in that order, because SetLinks depends on the start flag and on a
 * filled tree.
 */
#include "editor/dialogs/frmLink.h"

#include "editor/dialogs/DialogSupport.h"
#include "editor/dialogs/ModelDialogs.h"

#include "runtime/CdAudio.h"
#include "runtime/RuntimeServices.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classAppEnvirom.h"
#include "common/classFileDialog.h"
#include "model/LinkActions.h"
#include "model/ModelEditorServices.h"
#include "model/classOvdDocument.h"

#include "platform/core/Numbers.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace editor {

namespace {

// The link editor's rows of the catalogue: the actions it offers.
const model::LinkActionInfo* OfferedAction(qint32 code)
{
    // An action is offered only if the catalogue has it, its editor is the link dialog and its
    // panel number is not negative. Callers take nullptr as "not offered".
    const model::LinkActionInfo* action = model::FindLinkAction(code);
    return action && action->editor == model::LinkEditor::LinkDialog && action->panel >= 0 ? action : nullptr;
}

// Looks an action up by the key stored in a tree item. A category's key must not equal the name of
// an offered action, or a click on the category would open that action's panel.
const model::LinkActionInfo* OfferedAction(const QString& key)
{
    // A string_view does not own its characters, so this array has to outlive the lookup.
    const QByteArray name = key.toLatin1();
    const model::LinkActionInfo* action =
        model::FindLinkAction(std::string_view(name.constData(), size_t(name.size())));
    return action && action->editor == model::LinkEditor::LinkDialog && action->panel >= 0 ? action : nullptr;
}

// The size is passed along because a string_view need not end in a null character.
QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The tree in the order it is built: a category (its key) with its actions,
// or a top-level action (its code) with a picture of its own.
struct TreeStep
{
    const char* category; // nullptr for a top-level action
    // Read only for top-level actions; the category rows carry ActNewNode merely to fill the
    // field.
    model::ActionCode code;
    // Also read only for top-level actions, since CreateLinkList gives categories PicCategory
    // directly.
    frmLink::Picture picture;
};

constexpr TreeStep kTree[] = {
    {"n", model::ActNewNode, frmLink::PicCategory},      {"f", model::ActNewNode, frmLink::PicCategory},
    {nullptr, model::ActDelay, frmLink::PicDelay},       {"d", model::ActNewNode, frmLink::PicCategory},
    {"t", model::ActNewNode, frmLink::PicCategory},      {nullptr, model::ActPlayVideo, frmLink::PicVideo},
    {"i", model::ActNewNode, frmLink::PicCategory},      {"s", model::ActNewNode, frmLink::PicCategory},
    {nullptr, model::ActQuestion, frmLink::PicQuestion}, {"l", model::ActNewNode, frmLink::PicCategory},
};

// Each tree item keeps its key under this role in column 0: the action's name or the category's
// key. FindTreeItem, GetAction and TrvType_NodeClick all work from it and not from the caption.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTreeRowHeight = 15;

const QString kFirstInfo = QStringLiteral("Pannello di descrizioni delle voci della sezione selezionata.");

QIcon DrawIcon(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined contents, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter);
    return QIcon(pixmap);
}

QIcon TickIcon(bool ticked)
{
    return DrawIcon([ticked](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(2, 2, 11, 11);
        if (ticked) {
            p.setPen(QPen(QColor(0, 128, 0), 2));
            p.drawLine(4, 8, 7, 11);
            p.drawLine(7, 11, 12, 4);
        }
    });
}

QIcon SquareIcon(const QColor& colour)
{
    return DrawIcon([colour](QPainter& p) {
        p.setPen(Qt::black);
        p.setBrush(colour);
        p.drawRoundedRect(2, 2, 11, 11, 2, 2);
    });
}

} // namespace

const QString frmLink::kDefaultUrl = QStringLiteral("http://www.example.com");
const QString frmLink::kDefaultEmail = QStringLiteral("info@example.com");

int frmLink::ValueOf(const QString& text)
{
    return int(platform::RoundHalfEven(platform::Val(text)));
}


// Gives -1 for an action the editor does not offer.
int frmLink::PanelOfAction(int code)
{
    const model::LinkActionInfo* action = OfferedAction(code);
    return action ? action->panel : -1;
}

// Gives an empty key for an action that is not offered. FindTreeItem answers that with nullptr,
// and ShowActionPanel then leaves the tree without a choice.
QString frmLink::KeyOfAction(int code)
{
    const model::LinkActionInfo* action = OfferedAction(code);
    return action ? Text(action->name) : QString();
}

frmLink::frmLink(QWidget* parent)
    : common::DialogForm(parent)
{
    // The tab handlers dereference m_links without a test, so each slot gets a link before any
    // control is wired.
    for (auto& link : m_links)
        link = std::make_shared<model::classMxLink>();
    BuildFrame();
    BuildNavigationPanels();
    BuildDisplayPanels();
    BuildMediaPanels();
    BuildAnchorPanel();
    // Panel 0, the description text, is the one on view until ShowPanel swaps it.
    for (int index : PicColleg.Indexes())
        PicColleg(index)->setVisible(index == 0);
    common::Utility::CenterForm(this);
}

frmLink::~frmLink() = default;

void frmLink::BuildFrame()
{
    setWindowTitle(QStringLiteral("Collegamenti"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetSizeTwips(6045, 5235);
    setFixedSize(size());

    // Indexed with the Picture values, so the order of these icons must follow that enumeration.
    ImlColleg = {SquareIcon(QColor(255, 220, 120)), SquareIcon(QColor(200, 200, 200)), SquareIcon(QColor(90, 140, 230)),
                 SquareIcon(QColor(230, 160, 60)),  SquareIcon(QColor(120, 190, 120)), SquareIcon(QColor(200, 120, 200)),
                 TickIcon(true),                    TickIcon(false)};

    TabColleg = Add<QTabWidget>(QStringLiteral("TabColleg"), QString(), 30, 60, 5985, 4560);
    // The check boxes count from 1, the tabs and m_links from 0: chkLink(3) belongs to tab 2 and
    // m_links[2].
    for (int i = 1; i <= 4; ++i) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("TabColleg(%1)").arg(i - 1));
        TabColleg->addTab(page, ImlColleg[PicUnticked], QString());
        static const char* const kCaptions[] = {"Primo", "Secondo", "Terzo", "Quarto"};
        auto* box = platform::MakeControl<QCheckBox>(page, QString(), QString::fromLatin1(kCaptions[i - 1]), 90, 45,
                                                     1800, 270);
        chkLink.Adopt(i, box);
        connect(box, &QCheckBox::toggled, this, [this, i] { chkLink_Click(i); });
    }
    // Connected after the pages are added, because adding the first page already emits
    // currentChanged. The signal carries only the new tab, so m_currentTab remembers the one being
    // left, whose entries TabColleg_Click must store.
    connect(TabColleg, &QTabWidget::currentChanged, this, [this](int tab) {
        const int previous = m_currentTab;
        m_currentTab = tab;
        TabColleg_Click(previous);
    });

    TrvType = Add<QTreeWidget>(QStringLiteral("TrvType"), QString(), 90, 780, 2190, 3720);
    TrvType->setHeaderHidden(true);
    TrvType->setIndentation(8);
    TrvType->setIconSize(QSize(12, 12));
    // Rows low enough that a category open shows whole without a scroll bar.
    TrvType->setUniformRowHeights(true);
    // The tree is not on a tab page, so it stays in view whichever tab is chosen; it has to be
    // raised above TabColleg to be seen.
    TrvType->raise();
    // A click on another item raises both currentItemChanged and itemClicked, so TrvType_NodeClick
    // can run twice for one click and must stay repeatable.
    connect(TrvType, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TrvType_NodeClick(item); });
    // Collapsing a category makes it the current item, so an action hidden inside it does not
    // remain the chosen one. The direct call covers a category that was already current, for which
    // no currentItemChanged comes.
    connect(TrvType, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (TrvType->property("selectingInCode").toBool())
            return;
        TrvType->setCurrentItem(item);
        TrvType_NodeClick(item);
    });
    // Covers moves made with the keyboard. The item is null when the tree loses its current item,
    // and there is then nothing to show.
    connect(TrvType, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (TrvType->property("selectingInCode").toBool() || !item)
            return;
        TrvType_NodeClick(item);
    });

    QFrame* info = AddPanel(0);
    auto* picture = platform::MakeControl<QLabel>(info, QStringLiteral("picInfo"), QString(), 120, 120, 480, 480);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    LblInfo = AddLabel(info, kFirstInfo, 720, 120, 2940, 3000);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));

    CmbOK = Add<QPushButton>(QStringLiteral("CmbOK"), QStringLiteral("&OK"), 3150, 4740, 1320, 375);
    CmbOK->setDefault(true);
    // A click leaves the focus where it was, so OK checks the number box
    // the author was typing in (Enter does the same).
    CmbOK->setFocusPolicy(Qt::TabFocus);
    CmbAnnulla = Add<QPushButton>(QStringLiteral("CmbAnnulla"), QStringLiteral("&Annulla"), 4590, 4740, 1320, 375);
    CmbAnnulla->setFocusPolicy(Qt::TabFocus);
    setCancelButton(CmbAnnulla);
    connect(CmbOK, &QPushButton::clicked, this, [this] { CmbOK_Click(); });
    connect(CmbAnnulla, &QPushButton::clicked, this, [this] { CmbAnnulla_Click(); });

    dlgDialog = new platform::CommonDialog(this);
    dlgDialog->setObjectName(QStringLiteral("dlgDialog"));
}

// ---- helpers of the panels -------------------------------------------------

QFrame* frmLink::AddPanel(int number)
{
    // The panels share one rectangle beside the tree. Each fills its own background and starts
    // hidden, so ShowPanel can exchange them in place.
    auto* panel = platform::MakeControl<QFrame>(this, QString(), QString(), 2310, 780, 3660, 3720);
    PicColleg.Adopt(number, panel);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    panel->raise();
    panel->hide();
    return panel;
}

QLabel* frmLink::AddLabel(QWidget* panel, const QString& caption, int left, int top, int width, int height)
{
    auto* label = new QLabel(panel);
    // Keeps Qt from reading a caption that contains tags as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(caption);
    platform::PlaceTwips(label, left, top, width, height);
    return label;
}

// Adds a radio button both to the control array and to an exclusive group, under the same index.
// The group is made on first use, so the caller's pointer must start out null; passing the same
// pointer again makes the options exclude one another, even across panels.
QRadioButton* frmLink::AddOption(platform::ControlArray<QRadioButton>& options, QButtonGroup*& group, int index,
                                 QWidget* panel, const QString& caption, int left, int top, int width, int height)
{
    if (!group) {
        group = new QButtonGroup(this);
        group->setExclusive(true);
    }
    auto* option = platform::MakeControl<QRadioButton>(panel, QString(), caption, left, top, width, height);
    options.Adopt(index, option);
    group->addButton(option, index);
    return option;
}

QLineEdit* frmLink::AddBox(QWidget* panel, const QString& name, int left, int top, int width, int height,
                           int maxLength, bool separatorGuard)
{
    auto* box = platform::MakeControl<QLineEdit>(panel, name, QString(), left, top, width, height);
    // A maxLength of 0 means no limit, and a box with neither limit nor separator guard gets no
    // BoxGuard.
    if (maxLength > 0 || separatorGuard)
        BoxGuard::Install(box, maxLength, separatorGuard);
    return box;
}

// Splits one width between the box and its button. With left 100 and width 3000 the box ends at
// 2100 and the button runs from 2140 to 3100, a gap of 40 twips.
QLineEdit* frmLink::AddFileBox(QWidget* panel, const QString& name, const QString& button, QPushButton*& command,
                               int left, int top, int width)
{
    auto* box = AddBox(panel, name, left, top, width - 1000, 300, 0, false);
    // Typing is barred because the box shows just a file name, while the path to store is held in
    // m_kept and changes through SetKeptPath.
    box->setReadOnly(true);
    command = platform::MakeControl<QPushButton>(panel, button, QStringLiteral("Scegli..."), left + width - 960, top,
                                                 960, 300);
    return box;
}

void frmLink::BindNumber(QLineEdit* box, platform::ScrollBar* bar, int low, int high, int value)
{
    // Upside down: the top end is the largest value.
    bar->setMin(high);
    bar->setMax(low);
    bar->setValue(value);
    box->setText(QString::number(value));
    // Records which bar belongs to the box, so that CheckFocusedNumber can check it when OK is
    // pressed without the focus leaving it.
    m_numbers[box] = bar;
    SelectTextOnFocus(box);
    // Connected after the first value is set, so filling the pair does not mark the form as
    // modified.
    connect(bar, &platform::ScrollBar::Change, this, [this, box, bar] {
        box->setText(QString::number(bar->Value()));
        MarkModified();
    });
    OnLostFocus(box, [box, bar] { CheckNumberBox(box, bar); });
}

// Puts a box into a gap left in another control's caption. With the control at x 20, a textOffset
// of 18 and 60 pixels of text before the gap, the box goes to x 98; vertically it is centred on
// the control.
void frmLink::PlaceInGap(QWidget* captioned, int textOffset, const QString& before, QWidget* box)
{
    const QFontMetrics metrics(captioned->font());
    const int x = captioned->x() + textOffset + metrics.horizontalAdvance(before);
    box->move(x, captioned->y() + (captioned->height() - box->height()) / 2);
    box->raise();
}

void frmLink::Watch(QObject* control)
{
    OnChange(control, this, [this] { MarkModified(); });
}

// The path to store for a box, which is not the text it displays. A box that was never given a
// path yields an empty string.
QString frmLink::KeptPath(const QLineEdit* box) const
{
    const auto it = m_kept.find(box);
    return it == m_kept.end() ? QString() : it->second;
}

// The single place where the kept path and the displayed name are set together; writing the box
// alone would leave KeptPath with the old file.
void frmLink::SetKeptPath(QLineEdit* box, const QString& path)
{
    m_kept[box] = path;
    box->setText(path.isEmpty() ? QString() : common::Utility::StripPath(path));
}

QString frmLink::DocumentFolder() const
{
    const auto document = runtime::Document();
    return document ? document->Path() : QString();
}

int frmLink::NodeSlots() const
{
    const auto document = runtime::Document();
    return document ? int(document->Nodes().size()) : 0;
}

// Lets the author pick a file and keeps it in one of three forms: the full path, the bare name
// after copying it into the document's folder, or a name relative to that folder. It returns false
// when the dialog is left without a choice, the file is refused or the copy fails, and then the
// box, its kept path and Modified stay as they were.
bool frmLink::ChooseFile(QLineEdit* box, const FileChoice& choice, QString* chosen)
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    common::classFileDialog dialog;
    dialog.setTitle(choice.title);
    for (const QString& type : choice.types)
        dialog.AddFileType(type);
    dialog.setPreviewControlType(choice.preview);
    const QString folder = DocumentFolder();
    dialog.setDocPath(folder + QLatin1Char('\\'));
    if (choice.keepFullPath) {
        dialog.setCollectFile(false);
        dialog.setCollectFileEnabled(false);
    } else {
        dialog.setCollectFileEnabled(true);
        dialog.setCollectFileLocked(choice.collectLocked);
    }
    dialog.setFileName(QString());
    dialog.ShowDialog(0);
    platform::SetScreenPointer(platform::MousePointer::Default);
    if (!dialog.Modified())
        return false;
    const QString file = dialog.FileName();
    if (file.contains(QLatin1Char('|'))) {
        platform::MsgBox(QStringLiteral("Il nome del file scelto contiene il carattere \"|\", che un collegamento non "
                                        "può registrare. Rinominare il file e sceglierlo di nuovo."),
                         platform::MsgIcon::Exclamation);
        return false;
    }
    // The refusal callback is optional; a non-empty answer is the reason shown to the author, an
    // empty one accepts the file.
    if (choice.refusal) {
        if (const QString why = choice.refusal(file); !why.isEmpty()) {
            platform::MsgBox(why, platform::MsgIcon::Exclamation);
            return false;
        }
    }
    QString kept;
    if (choice.keepFullPath) {
        kept = file;
    } else if (dialog.CollectFile()) {
        // The copy comes before the box is touched, so a failed copy leaves the earlier choice in
        // place.
        if (!common::Utility::CopyIntoFolder(file, folder))
            return false;
        kept = common::Utility::StripPath(file);
    } else {
        kept = common::Utility::MakeRelativeName(folder, file);
    }
    SetKeptPath(box, kept);
    MarkModified();
    // The caller receives the file as it was picked, not the shortened form that was kept.
    if (chosen)
        *chosen = file;
    return true;
}

// Lets a store method report a problem and return in one statement. An empty message fails
// silently. Failed ends the search in StoreLink, while Unknown passes the action on to the next
// group of panels.
frmLink::Stored frmLink::Fail(const QString& message)
{
    if (!message.isEmpty())
        platform::MsgBox(message, platform::MsgIcon::Exclamation);
    return Stored::Failed;
}

// ---- the tree, the tabs and the links ------------------------------------

void frmLink::CreateLinkList()
{
    TrvType->clear();
    for (const TreeStep& step : kTree) {
        if (!step.category) {
            // Dereferenced without a test, so each top-level code in kTree must exist in the
            // catalogue.
            const model::LinkActionInfo& action = *model::FindLinkAction(step.code);
            auto* item = new QTreeWidgetItem(TrvType, {Text(action.caption)});
            item->setData(0, kKeyRole, Text(action.name));
            item->setIcon(0, ImlColleg[step.picture]);
            item->setSizeHint(0, QSize(-1, kTreeRowHeight));
            continue;
        }
        const model::LinkCategory* category = nullptr;
        // The category is found by its key and then used without a test, so each key in kTree must
        // have an entry in LinkCategories.
        for (const model::LinkCategory& c : model::LinkCategories())
            if (c.key == step.category)
                category = &c;
        auto* parent = new QTreeWidgetItem(TrvType, {Text(category->caption)});
        parent->setData(0, kKeyRole, Text(category->key));
        parent->setIcon(0, ImlColleg[PicCategory]);
        parent->setSizeHint(0, QSize(-1, kTreeRowHeight));
        for (const model::LinkActionInfo& action : model::LinkActions()) {
            // An action names its category by caption, not by key. Changing a caption on one side
            // only would leave the category empty.
            if (!OfferedAction(action.code) || action.category != category->caption)
                continue;
            auto* item = new QTreeWidgetItem(parent, {Text(action.caption)});
            item->setData(0, kKeyRole, Text(action.name));
            QIcon icon;
            icon.addPixmap(ImlColleg[PicAction].pixmap(16, 16), QIcon::Normal);
            // Qt paints the Selected pixmap while the row is selected, so no handler has to
            // exchange icons.
            icon.addPixmap(ImlColleg[PicActionSelected].pixmap(16, 16), QIcon::Selected);
            item->setIcon(0, icon);
            item->setSizeHint(0, QSize(-1, kTreeRowHeight));
        }
    }
    // Measured last, because the width depends on all the captions.
    FitTree();
}

void frmLink::FitTree()
{
    // Each entry's picture and caption, at its depth, beside the scroll bar
    // that several open categories bring: the tree and what stands to its
    // right make room for the widest.
    QStyleOptionViewItem option;
    option.initFrom(TrvType);
    option.font = TrvType->font();
    option.decorationSize = TrvType->iconSize();
    int widest = 0;
    for (QTreeWidgetItemIterator it(TrvType); *it; ++it) {
        // Counts the indents before an entry. With decorated roots an action inside a category has
        // depth 2, so an indentation of 8 and a row of 120 need 136 pixels.
        int depth = TrvType->rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent())
            ++depth;
        const int row = TrvType->itemDelegate()->sizeHint(option, TrvType->indexFromItem(*it)).width();
        widest = std::max(widest, depth * TrvType->indentation() + row);
    }
    const int needed = widest + TrvType->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, TrvType)
                       + 2 * TrvType->frameWidth();
    // The form only ever grows here: if the tree needs 170 pixels and has 146, everything shifts
    // by 24, and if it already fits nothing moves.
    const int lacking = needed - TrvType->width();
    if (lacking <= 0)
        return;
    // Taken before the tree is resized, since the old right edge decides which widgets move.
    // Controls inside a panel travel with their panel, and child windows are left alone.
    const int right = TrvType->geometry().right();
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow() && widget->x() > right)
            widget->move(widget->x() + lacking, widget->y());
    TrvType->resize(TrvType->width() + lacking, TrvType->height());
    TabColleg->resize(TabColleg->width() + lacking, TabColleg->height());
    // The form has a fixed size, so the new width must be fixed as well, and the form centred
    // again.
    setFixedSize(width() + lacking, height());
    common::Utility::CenterForm(this);
}

// Must run before SetLinks, which gives the empty slots of a start link a different action.
// Passing false later does not bring the option's earlier caption back.
void frmLink::setIsStartLink(bool value)
{
    m_IsStartLink = value;
    if (value)
        optHideWin(3)->setText(QStringLiteral("Non nascondere la finestra"));
}

QTreeWidgetItem* frmLink::FindTreeItem(const QString& key) const
{
    if (key.isEmpty())
        return nullptr;
    for (QTreeWidgetItemIterator it(TrvType); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key)
            return *it;
    return nullptr;
}

// Returns the code of the selected action, or -1 when nothing is selected or a category is. The
// isSelected test matters because an item can be current without being selected.
int frmLink::GetAction() const
{
    const QTreeWidgetItem* item = TrvType->currentItem();
    if (!item || !item->isSelected())
        return -1;
    const model::LinkActionInfo* action = OfferedAction(item->data(0, kKeyRole).toString());
    return action ? action->code : -1;
}

// Remembers the number shown, since the next call hides just that panel.
void frmLink::ShowPanel(int number)
{
    if (QFrame* current = PicColleg(m_currentPanel))
        current->hide();
    if (QFrame* panel = PicColleg(number)) {
        panel->show();
        panel->raise();
    }
    m_currentPanel = number;
}

void frmLink::ShowActionPanel(const model::classMxLink& link)
{
    // A new-node link without data counts as a change at once, so the author can accept it with
    // OK; ShowLink ignores a form that is not Modified.
    if (link.Action() == model::ActNewNode && link.Data().isEmpty())
        MarkModified();
    QTreeWidgetItem* item = FindTreeItem(KeyOfAction(link.Action()));
    // Silences the collapse and current-item handlers while the tree is set from code. Otherwise
    // TrvType_NodeClick would mark the form as modified and, for an anchor text, load tag 0.
    TrvType->setProperty("selectingInCode", true);
    if (item) {
        if (item->parent())
            item->parent()->setExpanded(true);
        TrvType->setCurrentItem(item);
        item->setSelected(true);
        ShowPanel(PanelOfAction(link.Action()));
    } else {
        // An action the editor does not offer: nothing is chosen, and the
        // link goes back as it came unless the author picks an action.
        TrvType->setCurrentItem(nullptr);
        TrvType->clearSelection();
        LblInfo->setText(kFirstInfo);
        ShowPanel(0);
    }
    TrvType->setProperty("selectingInCode", false);
}

// Selects the link's action in the tree, then offers its data to each group of panels until one
// accepts the code. The caller runs ResetPanels first, so nothing of the previous link remains in
// the controls.
void frmLink::LoadLink(const model::classMxLink& link)
{
    m_loadedAction = link.Action();
    ShowActionPanel(link);
    const int code = link.Action();
    const QString& data = link.Data();
    if (!LoadNavigation(code, data) && !LoadDisplay(code, data) && !LoadMedia(code, data)
        && code == model::ActAnchorText) {
        bool number = false;
        // Anchor data that is not a whole number is loaded as tag 0.
        const int tag = data.toInt(&number);
        LoadAnchorText(number ? tag : 0);
    }
}

// Clears the controls before another link is loaded. The flag is needed because collapseAll raises
// itemCollapsed, whose handler would select the category and mark the form as modified.
void frmLink::ResetPanels()
{
    TrvType->setProperty("selectingInCode", true);
    TrvType->hide();
    TrvType->collapseAll();
    TrvType->show();
    TrvType->setProperty("selectingInCode", false);
    ResetNavigationPanels();
    ResetDisplayPanels();
    ResetMediaPanels();
    ResetAnchorPanel();
}

// Reads the controls into the link and returns false if the author has to correct something. The
// groups are asked in turn until one answers other than Unknown.
bool frmLink::StoreLink(model::classMxLink& link)
{
    const int code = GetAction();
    // With no action chosen the link is left as it is and the store counts as successful, which is
    // how an action the editor does not offer survives.
    if (code < 0)
        return true;
    link.setAction(code);
    Stored stored = StoreNavigation(code, link);
    if (stored == Stored::Unknown)
        stored = StoreDisplay(code, link);
    if (stored == Stored::Unknown)
        stored = StoreMedia(code, link);
    if (stored == Stored::Unknown && code == model::ActAnchorText)
        stored = StoreAnchor(link);
    if (stored == Stored::Unknown) {
        common::Utility::ReportError(QStringLiteral("frmLink.StoreLink: Azione sconosciuta"), false);
        return false;
    }
    return stored == Stored::Ok;
}

// Fills the four working links. The caller's collection is not written here but in GetLinks, so
// cancelling leaves it alone. A null collection, a short one or a null entry gives an unticked tab
// with a default link.
void frmLink::SetLinks(const model::MxLinks& links)
{
    for (int i = 0; i < 4; ++i) {
        auto link = std::make_shared<model::classMxLink>();
        const bool present = links && size_t(i) < links->size() && (*links)[size_t(i)];
        if (present) {
            link->Initialize((*links)[size_t(i)].get());
        } else {
            link->Initialize();
            if (m_IsStartLink)
                link->setAction(model::ActShowWindow);
        }
        m_links[size_t(i)] = link;
        chkLink(i + 1)->setChecked(present);
        TabColleg->setTabIcon(i, ImlColleg[present ? PicTicked : PicUnticked]);
    }
    // Changing the tab from code would otherwise run TabColleg_Click, which would store controls
    // that do not yet belong to any of the new links.
    m_tabGuard = true;
    ResetPanels();
    TabColleg->setCurrentIndex(0);
    // Set by hand because currentChanged does not come when tab 0 is already current.
    m_currentTab = 0;
    LoadLink(*m_links[0]);
    m_tabGuard = false;
}

void frmLink::TabColleg_Click(int previousTab)
{
    if (m_tabGuard)
        return;
    const int tab = TabColleg->currentIndex();
    // An unticked tab is not stored, so what was entered there is dropped and cannot hold the
    // author back.
    if (!chkLink(previousTab + 1)->isChecked()) {
        ResetPanels();
        LoadLink(*m_links[size_t(tab)]);
        return;
    }
    if (StoreLink(*m_links[size_t(previousTab)])) {
        ResetPanels();
        LoadLink(*m_links[size_t(tab)]);
        // A category chosen on the previous tab may have disabled OK.
        CmbOK->setEnabled(true);
        return;
    }
    // The store failed, so the author goes back to the tab left. The controls still hold its
    // entries, as nothing was reset, and the guard prevents a second store and message.
    m_tabGuard = true;
    TabColleg->setCurrentIndex(previousTab);
    m_currentTab = previousTab;
    m_tabGuard = false;
}

// Keeps at least one link ticked while the form is on screen, and matches the tab's icon to its
// box.
void frmLink::chkLink_Click(int index)
{
    bool any = false;
    for (int i = 1; i <= 4; ++i)
        any = any || chkLink(i)->isChecked();
    // SetLinks ticks the boxes before the form is shown; without the isVisible test an unticking
    // there could bring up the message.
    if (!any && !m_tabGuard && isVisible()) {
        platform::MsgBox(QStringLiteral("E' necessario attivare almeno una azione"), platform::MsgIcon::Exclamation);
        // Ticking the box again re-enters this handler, and that inner call sets the icon; hence
        // the return.
        chkLink(index)->setChecked(true);
        return;
    }
    TabColleg->setTabIcon(index - 1, ImlColleg[chkLink(index)->isChecked() ? PicTicked : PicUnticked]);
}

// Shows what belongs to the item: an action's panel, or a category's description in panel 0. A
// category is not an action that can be stored, so OK stays disabled until an action is chosen.
void frmLink::TrvType_NodeClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    if (QFrame* current = PicColleg(m_currentPanel))
        current->hide();
    CmbOK->setEnabled(true);
    const QString key = item->data(0, kKeyRole).toString();
    const model::LinkActionInfo* action = OfferedAction(key);
    if (action) {
        ShowPanel(action->panel);
        if (action->code == model::ActAnchorText)
            LoadAnchorText(0);
    } else {
        for (const model::LinkCategory& category : model::LinkCategories()) {
            if (key != Text(category.key))
                continue;
            LblInfo->setText(Text(category.description) + QChar(10) + QChar(10)
                             + QStringLiteral("Fare doppio clic sulla voce per accedere alla lista dei vari comandi."));
            ShowPanel(0);
            CmbOK->setEnabled(false);
        }
    }
    MarkModified();
}

// Checks the number box still holding the focus. OK does not take the focus on a click or on
// Enter, so the check on lost focus has not run by then.
bool frmLink::CheckFocusedNumber()
{
    auto* box = qobject_cast<QLineEdit*>(focusWidget());
    const auto number = m_numbers.find(box);
    // A focus widget that is not a line edit gives a null box, which is never a key in m_numbers,
    // so isVisible is reached only with a real box. A box on a hidden panel is not checked.
    if (number != m_numbers.end() && box->isVisible())
        return CheckNumberBox(box, number->second);
    // The pitch and rate boxes belong to sliders instead of scroll bars, so they are tested by
    // name.
    if (box && box == txtSpkPit)
        return CheckNumberBox(box, sldSpkPit);
    if (box && box == txtSpkRate)
        return CheckNumberBox(box, sldSpkRate);
    return true;
}

// Closes only if the focused number and the current tab's link both pass. The other tabs need no
// store here, because TabColleg_Click stored each ticked one when it was left.
void frmLink::CmbOK_Click()
{
    if (!CheckFocusedNumber())
        return;
    const int tab = TabColleg->currentIndex();
    if (chkLink(tab + 1)->isChecked() && !StoreLink(*m_links[size_t(tab)]))
        return;
    common::Utility::DialogClose(this, 1);
}

void frmLink::CmbAnnulla_Click()
{
    common::Utility::DialogClose(this, 2);
}

// Installs the form as the box's event filter and keeps one handler for each box; a second call
// for the same box replaces the first handler.
void frmLink::OnDeleteKey(QLineEdit* box, std::function<void()> handler)
{
    box->installEventFilter(this);
    m_deleteKeys[box] = std::move(handler);
}

bool frmLink::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested first because the cast is valid only for key events. A handled
    // Delete is swallowed, so the box itself does not see it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        const auto handler = m_deleteKeys.find(watched);
        if (handler != m_deleteKeys.end()) {
            handler->second();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && watched == CmdCDAudio)
        runtime::Global::CdAudio(-1);
    return common::DialogForm::eventFilter(watched, event);
}

// Replaces the contents of the caller's collection with the ticked links, in tab order, up to the
// first one that may not follow those before it.
void frmLink::GetLinks(const model::MxLinks& links)
{
    if (!links)
        return;
    // The caller's collection is overwritten in place at the end, so the old list is copied for
    // MatchWindowLinks to compare with the new one.
    const auto before = std::make_shared<model::MxLinkCollection>(*links);
    // The id of the first old link is given to every link kept, including those added now. It is
    // 0, and not applied, when there was no first link.
    const qint16 setId = links->empty() || !links->front() ? qint16(0) : links->front()->Id();
    auto kept = std::make_shared<model::MxLinkCollection>();
    bool navigationSeen = false;
    bool stopSeen = false;
    bool endedEarly = false;
    for (int tab = 0; tab < 4; ++tab) {
        if (!chkLink(tab + 1)->isChecked())
            continue;
        model::classMxLink& working = *m_links[size_t(tab)];
        const int code = working.Action();
        // Nothing may follow a stop action, a start link takes nothing after a navigation, and a
        // show-window or anchor-text link may not come after one. With a navigation on tab 0 and a
        // show-window on tab 1, the loop ends at tab 1 and a ticked tab 2 is dropped as well.
        if (stopSeen || (m_IsStartLink && navigationSeen)
            || ((code == model::ActShowWindow || code == model::ActAnchorText) && navigationSeen)) {
            endedEarly = true;
            break;
        }
        // The file of an OLE window becomes an OLE object file before any
        // window is matched to it, so no window takes the raw file's name.
        ConvertOleFile(working);
        auto copy = std::make_shared<model::classMxLink>();
        copy->Initialize(&working);
        if (setId > 0)
            copy->setId(setId);
        kept->push_back(copy);
        if (model::IsNavigationAction(code))
            navigationSeen = true;
        if (model::IsStopAction(code))
            stopSeen = true;
    }
    // The windows of the old set are matched against the links kept: a
    // show-window link that the rule dropped loses its window too.
    if (!m_IsStartLink)
        if (model::ModelEditorServices* editor = model::ModelEditor())
            editor->MatchWindowLinks(before, kept);
    *links = *kept;
    // Shown after the collection is written: the links before the conflict are kept and the author
    // is told that the rest were not.
    if (endedEarly) {
        const auto settings = common::App().Get<common::classAppEnvirom>();
        const QString helpFile = (settings ? common::Utility::SetBackslash(settings->InstallPath(), false)
                                           : QString())
                                 + QStringLiteral("Help\\Orvantoh.hlp");
        platform::MsgBoxHelp(
            QStringLiteral("Alcuni collegamenti non sono stati registrati poichè la loro combinazione è incompatibile"),
            platform::MsgIcon::Exclamation, platform::MsgButtons::Ok, helpFile, 999);
    }
}

// ---- the opener's entry -----------------------------------------------------

bool ModelDialogs::ShowLink(model::LinkDialog& dialog)
{
    // Without a collection there is nowhere to write the result, so the form is not opened.
    if (!dialog.links)
        return false;
    // The pointer turns null if the form is destroyed during the modal loop, for instance along
    // with its parent window.
    QPointer<frmLink> form = new frmLink(QApplication::activeWindow());
    form->setIsStartLink(dialog.IsStartLink);
    form->CreateLinkList();
    form->SetLinks(dialog.links);
    platform::RunModal(form);
    if (!form)
        return false;
    // Both conditions are needed: an OK without any change returns false and leaves the caller's
    // links untouched.
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed)
        form->GetLinks(dialog.links);
    form->Unload();
    return confirmed;
}

} // namespace editor
