/*
 * Shows a library of buttons filed under a fixed two-level tree and lets the user add, delete or
 * take one. Choosing a sub-entry rebuilds the previews from the library's collection, and a click
 * on a preview sets the selection that the commands work on. Taking a button restyles the edited
 * button or, if there is none, can insert a new one into the selected window. A preview carries
 * its button's position in the library, counted from 1, so the previews must be rebuilt when the
 * collection changes. The opener at the end fills the form, runs it modally and reads the result.
 */
#include "editor/dialogs/frmButtonLibrary.h"

#include "editor/dialogs/ButtonDialogs.h"
#include "editor/shell/AuthoringShell.h"
#include "editor/shell/Global.h"
#include "editor/shell/classInsertOffset.h"
#include "editor/shell/NodeObjectViews.h"
#include "editor/shell/classButtonSupply.h"
#include "editor/shell/frmButtonSupply.h"

#include "controls/MxPanel.h"

#include "runtime/RuntimeServices.h"

#include "common/AppContext.h"
#include "common/DocumentClaim.h"
#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classRefCntArray.h"
#include "model/EditorSelection.h"
#include "model/WindowKinds.h"
#include "model/classButtonLibrary.h"
#include "model/classMxButton.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinImage.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"

#include "platform/backdrop/Backdrop.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace editor {

namespace {

constexpr int kTwipsPerPixel = 15;
// Tree items keep their key under this role: "C2" for the third category, "N23" for that
// category's third entry.
constexpr int kKeyRole = Qt::UserRole;
const QString kNoneSelected = QStringLiteral("Nessun pulsante selezionato");

// Both states draw the same outline; an open folder differs by its lighter fill alone.
QIcon FolderIcon(bool open)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(open ? QColor(255, 230, 140) : QColor(220, 190, 100));
    painter.drawRect(2, 4, 11, 9);
    return QIcon(pixmap);
}

} // namespace

// Builds the controls and the tree but no previews, since the opener hands over the library after
// construction.
frmButtonLibrary::frmButtonLibrary(QWidget* parent)
    : PropertyDialog(parent)
{
    setObjectName(QStringLiteral("frmButtonLibrary"));
    setWindowTitle(QStringLiteral("Libreria di pulsanti"));
    SetSizeTwips(7320, 5280);

    pnlPanel = Add<mx3d::MxPanel>(QStringLiteral("pnlPanel"), QString(), 60, 60, 7200, 4620);
    pnlPanel->setStyle(mx3d::PnlPanel);
    pnlPanel->setCaption(QString());
    platform::MakeControl<QLabel>(pnlPanel, QString(), QStringLiteral("Scegli la categoria:"), 180, 150, 3000, 255);
    trvCategories = platform::MakeControl<QTreeWidget>(pnlPanel, QStringLiteral("trvCategories"), QString(), 180,
                                                       420, 3000, 2760);
    trvCategories->setHeaderHidden(true);
    trvCategories->setIndentation(12);
    cmdAdd = platform::MakeControl<QPushButton>(pnlPanel, QStringLiteral("cmdAdd"),
                                                QStringLiteral("&Aggiungi alla libreria"), 180, 3300, 3000, 345);
    cmdDelete = platform::MakeControl<QPushButton>(pnlPanel, QStringLiteral("cmdDelete"),
                                                   QStringLiteral("&Elimina dalla libreria"), 180, 3705, 3000, 345);
    cmdFavorite = platform::MakeControl<QPushButton>(pnlPanel, QStringLiteral("cmdFavorite"),
                                                     QStringLiteral("Metti tra i &preferiti"), 180, 4110, 3000, 345);

    platform::MakeControl<QLabel>(pnlPanel, QString(), QStringLiteral("Scegli il pulsante:"), 3360, 150, 3600, 255);
    picScroller = platform::MakeControl<QWidget>(pnlPanel, QStringLiteral("picScroller"), QString(), 3360, 420, 3420,
                                                 4035);
    picScroller->setAutoFillBackground(true);
    QPalette white = picScroller->palette();
    white.setColor(QPalette::Window, Qt::white);
    picScroller->setPalette(white);
    vsbScroll = platform::MakeControl<platform::ScrollBar>(pnlPanel, QStringLiteral("vsbScroll"), QString(), 6780, 420,
                                                           255, 4035);
    vsbScroll->setMin(0);
    vsbScroll->setMax(0);
    vsbScroll->hide();
    rivContainer = platform::MakeControl<platform::backdrop::Backdrop>(picScroller, QStringLiteral("rivContainer"),
                                                                       QString(), 0, 0, 3420, 4035);
    rivContainer->setBackColor(0xFFFFFF);
    fxsSelected = platform::MakeControl<platform::fx::FxShape>(rivContainer, QStringLiteral("fxsSelected"), QString(),
                                                               0, 0, 3120, 900);
    // The frame reaches 60 twips beyond the first preview on each side: 180 - 60 = 120, 3000 + 120
    // = 3120 and 780 + 120 = 900. PressPreview keeps the same margin.
    fxsSelected->Move(120, 120, 3120, 900);
    fxsSelected->setBackStyle(0);
    fxsSelected->setBorderWidth(1);
    fxsSelected->hide();
    auto* first = platform::MakeControl<platform::fx::FxShape>(rivContainer, QString(), QString(), 0, 0, 3000, 780);
    first->Move(180, 180, 3000, 780);
    first->hide();
    first->installEventFilter(this);
    // Without tracking, Qt sends moves only while a mouse button is held, and hovering would not
    // start the enter effect.
    first->setMouseTracking(true);
    // Element 0 is the model whose place and size the factory copies, and it also serves as the
    // preview of the first library button. When that button is not shown it stays loaded but
    // hidden.
    fxsButton.Adopt(0, first);
    fxsButton.setFactory([this](int) {
        auto* element = new platform::fx::FxShape(rivContainer);
        const auto* model = fxsButton(0);
        element->Move(model->Left(), model->top(), model->Width(), model->Height());
        element->installEventFilter(this);
        element->setMouseTracking(true);
        return element;
    });

    cmdInport = Add<QPushButton>(QStringLiteral("cmdInport"), QStringLiteral("&Prendi"), 4740, 4800, 1200, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Chiudi"), 6060, 4800, 1200, 375);
    cmdInport->setDefault(true);
    setCancelButton(cmdCancel);

    connect(trvCategories, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { trvCategories_NodeClick(item); });
    // The bar counts twips and move takes pixels, so value 900 puts the container at -60. The
    // container is hidden during the move and then returns to its former state, so a scroll made
    // while RebuildPreviews has it hidden does not show it early.
    connect(vsbScroll, &platform::ScrollBar::Change, this, [this] {
        const bool composing = rivContainer->Composition();
        const bool visible = rivContainer->Visible();
        rivContainer->setComposition(false);
        rivContainer->hide();
        rivContainer->move(0, -vsbScroll->Value() / kTwipsPerPixel);
        rivContainer->setComposition(composing);
        rivContainer->setVisible(visible);
    });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdFavorite, &QPushButton::clicked, this, [this] { cmdFavorite_Click(); });
    connect(cmdInport, &QPushButton::clicked, this, [this] { cmdInport_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 2); });

    // The fixed tree: five categories, each with the same five outlines.
    try {
        // The folder comes first: if making it throws a platform::Error, the tree stays empty and
        // the message appears, but the dialog still opens.
        common::Utility::CreatePath(Folder());
        const char* const kCategories[] = {"Colorati", "Tessitura", "Sfumati", "Neutri", "Personali"};
        const char* const kEntries[] = {"Rettangolari", "Quadrati", "Ovali", "Triangolari", "Altri"};
        // Category 2 gets the key C2 and its entries N21 to N25. SubEntry reads the numbers back
        // from the keys and the library's buttons hold them, so renumbering would file existing
        // buttons under other entries.
        for (int c = 0; c < 5; ++c) {
            auto* category = new QTreeWidgetItem(trvCategories);
            category->setText(0, QString::fromLatin1(kCategories[c]));
            category->setData(0, kKeyRole, QStringLiteral("C%1").arg(c));
            category->setIcon(0, FolderIcon(false));
            for (int e = 1; e <= 5; ++e) {
                auto* entry = new QTreeWidgetItem(category);
                entry->setText(0, QString::fromLatin1(kEntries[e - 1]));
                entry->setData(0, kKeyRole, QStringLiteral("N%1%2").arg(c).arg(e));
                entry->setIcon(0, FolderIcon(false));
            }
            category->setExpanded(c == 0);
        }
        connect(trvCategories, &QTreeWidget::currentItemChanged, this,
                [](QTreeWidgetItem* now, QTreeWidgetItem* before) {
            // Either pointer can be null; the first item to become current has none before it.
            if (before)
                before->setIcon(0, FolderIcon(false));
            if (now)
                now->setIcon(0, FolderIcon(true));
        });
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Errore nell'accesso alla libreria di pulsanti (") + error.description()
                             + QLatin1Char(')'),
                         platform::MsgIcon::Exclamation);
    }
    ClearSelection();
    common::Utility::CenterForm(this);
}

// With the library cleared, SelectedButton, RebuildPreviews and eventFilter take their null
// branches, so a late event reaches no button.
void frmButtonLibrary::OnUnload()
{
    // The library belongs to the owner, which goes on without the form.
    m_library = nullptr;
    PropertyDialog::OnUnload();
}

frmButtonLibrary::~frmButtonLibrary()
{
    // The previews outlive the members their events need.
    for (int index : fxsButton.Indexes())
        fxsButton(index)->removeEventFilter(this);
}

QString frmButtonLibrary::Folder() const
{
    return classButtonSupply::Folder();
}

// Gives 0 for an index without an element and for an element without a button, such as element 0
// while the first library button belongs to another sub-entry.
int frmButtonLibrary::PositionOf(int index) const
{
    const platform::fx::FxShape* element = fxsButton(index);
    return element && element->property("libraryPosition").isValid() ? element->property("libraryPosition").toInt()
                                                                       : 0;
}

// RebuildPreviews loads position p at index p - 1, so position 3 is looked up at element 2. The
// other tests rule out an element that shows no button at present.
platform::fx::FxShape* frmButtonLibrary::PreviewOf(int position) const
{
    platform::fx::FxShape* element = fxsButton(position - 1);
    return element && !element->isHidden() && PositionOf(position - 1) == position ? element : nullptr;
}

bool frmButtonLibrary::SubEntry(int& category, int& entry) const
{
    const QTreeWidgetItem* item = trvCategories->currentItem();
    // An item with children is a category, and buttons are filed under its entries, not under the
    // category itself.
    if (!item || item->childCount() > 0)
        return false;
    // The entry number keeps its category digit: key N23 gives entry 23, and its parent C2 gives
    // category 2.
    entry = item->data(0, kKeyRole).toString().mid(1).toInt();
    category = item->parent() ? item->parent()->data(0, kKeyRole).toString().mid(1).toInt() : 0;
    return true;
}

// Does by program what a mouse click does. setCurrentItem does not emit itemClicked, so the
// handler is called directly; an unknown key changes nothing.
void frmButtonLibrary::ClickEntry(const QString& key)
{
    for (QTreeWidgetItemIterator it(trvCategories); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key) {
            trvCategories->setCurrentItem(*it);
            trvCategories_NodeClick(*it);
            return;
        }
}

void frmButtonLibrary::trvCategories_NodeClick(QTreeWidgetItem*)
{
    const Hourglass hourglass;
    // Needed although RebuildPreviews clears the selection too, because that method returns early
    // for a category and leaves the last sub-entry's previews standing.
    ClearSelection();
    RebuildPreviews();
}

void frmButtonLibrary::ClearSelection()
{
    // This is an index into fxsButton, not a library position. 0 is a valid preview, so none is
    // -1.
    m_selected = -1;
    fxsSelected->hide();
}

void frmButtonLibrary::RebuildPreviews()
{
    int category = 0;
    int entry = 0;
    if (!SubEntry(category, entry) || !m_library)
        return;
    rivContainer->setComposition(false);
    rivContainer->hide();
    for (int index : fxsButton.Indexes())
        if (index > 0)
            fxsButton.Unload(index);
    platform::fx::FxShape* first = fxsButton(0);
    first->hide();
    // Element 0 is not unloaded, so its old position has to be erased, or PositionOf would still
    // answer for it.
    first->setProperty("libraryPosition", QVariant());
    // Scrolls back to the top before the height changes; the bar's handler leaves the container
    // hidden, as it finds it.
    vsbScroll->setValue(0);

    // Places and the height in 32 bits: a full sub-entry passes 32767 twips.
    const int step = first->Height() + kPreviewGap;
    int placed = 0;
    const auto& buttons = m_library->Coll();
    for (int p = 1; p <= int(buttons.size()); ++p) {
        const auto& button = buttons[size_t(p - 1)];
        // In the library a button's Left and top are its filing, not a place: 2 and 23 for key
        // N23.
        if (!button || button->Left() != category || button->top() != entry)
            continue;
        // The index follows the library position, while the place follows the count of matches:
        // positions 2 and 5 become elements 1 and 4, drawn in the first and second place.
        platform::fx::FxShape* element = fxsButton.Load(p - 1);
        // The viewer has to be set before DisplayButtonReleased, which draws the button's released
        // look.
        button->setViewer(element);
        element->Lock();
        element->Move(first->Left(), first->top() + placed * step, first->Width(), first->Height());
        button->DisplayButtonReleased(true);
        element->setProperty("libraryPosition", p);
        element->setZLevel(p + 1000);
        element->UnLock();
        element->show();
        ++placed;
    }
    const int height = first->top() + placed * step;
    const int room = picScroller->height() * kTwipsPerPixel;
    rivContainer->resize(rivContainer->width(), qMax(1, height / kTwipsPerPixel));
    // The widget's size is cut to whole pixels, so the exact height is kept here.
    rivContainer->setProperty("heightTwips", height);
    vsbScroll->setMax(qMax(0, height - room));
    vsbScroll->setSmallChange(int(platform::RoundHalfEven(first->top() + first->Height() + kPreviewGap)));
    vsbScroll->setLargeChange(room);
    // The height includes a gap below the last preview. Allowing for it here means the bar appears
    // once that preview's bottom edge passes the visible room, not when merely the gap does.
    vsbScroll->setVisible(height > room + kPreviewGap);

    // The indexes may stand for other buttons now, so an old selection cannot be kept.
    // cmdAdd_Click relies on this, as it does not clear the selection itself.
    ClearSelection();
    rivContainer->setComposition(true);
    rivContainer->show();
}

// Goes from the selected preview to its position and from there to the collection. Null means that
// nothing is selected, the library is gone or the position is out of range, and the commands
// answer it with a message.
std::shared_ptr<model::classMxButton> frmButtonLibrary::SelectedButton() const
{
    const int position = PositionOf(m_selected);
    if (m_selected < 0 || !m_library || position < 1 || position > int(m_library->Coll().size()))
        return nullptr;
    return m_library->Coll()[size_t(position - 1)];
}

void frmButtonLibrary::PressPreview(int index, const QPoint& pixel)
{
    platform::fx::FxShape* element = fxsButton(index);
    if (!element)
        return;
    QPointer<frmButtonLibrary> self(this);
    if (index != m_selected) {
        fxsSelected->hide();
        // Lets the area under the old frame repaint before the frame moves. Handling events may
        // destroy the form, so self is tested before a member is used again.
        platform::DoEvents();
        if (!self)
            return;
        fxsSelected->Move(element->Left() - 60, element->top() - 60, element->Width() + 120, element->Height() + 120);
        // Must be set before SelectedButton is called below, which reads it.
        m_selected = index;
    }
    if (fxsSelected->isHidden())
        fxsSelected->show();
    // The frame is larger than the preview; at the bottom of the stack it neither covers the
    // preview nor takes its clicks.
    fxsSelected->lower();
    // A press inside the preview's rectangle where HitTest fails still selects the button, but
    // does not draw it pressed.
    if (const auto button = SelectedButton(); button && element->HitTest(pixel)) {
        button->setPlayingEffect(false);
        button->DisplayButtonPressed();
    }
}

bool frmButtonLibrary::eventFilter(QObject* watched, QEvent* event)
{
    auto* element = qobject_cast<platform::fx::FxShape*>(watched);
    const int index = element ? fxsButton.IndexOf(element) : -1;
    if (index < 0)
        return PropertyDialog::eventFilter(watched, event);
    const auto type = event->type();
    // Other events, painting included, go on to the base class, while these three kinds are
    // handled here and stop.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return PropertyDialog::eventFilter(watched, event);
    const auto pixel = [event] { return static_cast<QMouseEvent*>(event)->position().toPoint(); };
    const int position = PositionOf(index);
    const auto button = m_library && position >= 1 && position <= int(m_library->Coll().size())
                            ? m_library->Coll()[size_t(position - 1)]
                            : nullptr;
    switch (type) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            PressPreview(index, pixel());
        return true;
    case QEvent::MouseButtonRelease:
        // The released look returns even when the pointer has left the shape by then.
        if (button)
            button->DisplayButtonReleased();
        return true;
    case QEvent::MouseMove:
        if (!button || button->EffectOnMouseMove() == 0)
            return true;
        if (element->HitTest(pixel())) {
            // The grab keeps the moves coming after the pointer has left the preview, which is how
            // leaving is noticed. It also marks the button as entered, so further moves inside do
            // not start the effect again.
            if (QWidget::mouseGrabber() != element) {
                element->grabMouse();
                button->DisplayEffectOnMouseEnter();
            }
        } else {
            button->setPlayingEffect(false);
            // While the button is held down the grab stays, and the leave effect waits for a move
            // after the release.
            if (!button->ButtonIsPressed()) {
                button->DisplayEffectOnMouseLeave();
                if (QWidget::mouseGrabber() == element)
                    element->releaseMouse();
            }
        }
        return true;
    default:
        return PropertyDialog::eventFilter(watched, event);
    }
}

// ---- commands -------------------------------------------------------------------

void frmButtonLibrary::cmdAdd_Click()
{
    // Set after a successful add, so the edited button cannot go in twice from one dialog;
    // deleting it again does not clear the mark.
    if (m_added) {
        platform::MsgBox(QStringLiteral("Questo pulsante è già stato inserito nella libreria"),
                         platform::MsgIcon::Information);
        return;
    }
    int category = 0;
    int entry = 0;
    if (!SubEntry(category, entry)) {
        platform::MsgBox(QStringLiteral("Nessuna categoria di pulsanti selezionata"), platform::MsgIcon::Exclamation);
        return;
    }
    if (!m_button || !m_library)
        return;
    const QString folder = Folder();
    auto added = std::make_shared<model::classMxButton>();
    added->setFileList(m_fileList);
    added->setFontList(m_fontList);
    added->Initialize(m_button.get(), false);
    added->setDocPath(folder);
    // The library serves every document: a document's links stay with it.
    added->setLnk(std::make_shared<model::MxLinkCollection>());
    const QString up = m_button->UpImage();
    // The path is changed only once the file has been copied, and then names the copy in the
    // library folder, so the picture no longer depends on the document's folder.
    if (!up.isEmpty() && common::Utility::CopyIntoFolder(up, folder))
        added->setUpImage(common::Utility::SetBackslash(folder, false) + common::Utility::StripPath(up));
    const QString down = m_button->DownImage();
    if (!down.isEmpty() && common::Utility::CopyIntoFolder(down, folder))
        added->setDownImage(common::Utility::SetBackslash(folder, false) + common::Utility::StripPath(down));
    added->setFontName(m_button->FontName());
    // Files the button under the chosen sub-entry as the pair RebuildPreviews compares, in place
    // of its position in the document.
    added->setLeft(qint16(category));
    added->setTop(qint16(entry));
    m_library->Coll().push_back(added);
    // The sub-entry is still current, so the new button appears at once, as the last preview.
    RebuildPreviews();
    m_added = true;
}

void frmButtonLibrary::cmdDelete_Click()
{
    const auto button = SelectedButton();
    if (!button) {
        platform::MsgBox(kNoneSelected, platform::MsgIcon::Exclamation);
        return;
    }
    if (platform::MsgBox(QStringLiteral("Sei sicuro di voler eliminare questo pulsante dalla libreria ?"),
                         platform::MsgIcon::Question, platform::MsgButtons::YesNo)
        != platform::MsgResult::Yes)
        return;
    button->ReleaseNames();
    auto& buttons = m_library->Coll();
    // The position is read before ClearSelection resets m_selected, and counts from 1, hence the -
    // 1. Removing position 3 makes the old 4 the new 3, so the previews have to be rebuilt to
    // carry the right numbers.
    buttons.erase(buttons.begin() + (PositionOf(m_selected) - 1));
    ClearSelection();
    RebuildPreviews();
}

void frmButtonLibrary::setFavourites(bool value)
{
    m_favourites = value;
    // cmdFavorite_Click tests the flag as well, so a direct call is refused like a click on the
    // disabled button.
    cmdFavorite->setEnabled(value);
}

void frmButtonLibrary::cmdFavorite_Click()
{
    if (!m_favourites)
        return;
    const auto button = SelectedButton();
    if (!button) {
        platform::MsgBox(kNoneSelected, platform::MsgIcon::Exclamation);
        return;
    }
    const auto favourites = common::App().Get<classButtonSupply>();
    if (!favourites)
        return;
    favourites->AddButton(*button);
    // Saved right after the addition, not when the dialog closes. A palette window that exists is
    // then given the list again and redrawn.
    favourites->SaveToFile(classButtonSupply::FavouritesFile());
    if (frmButtonSupply* palette = favourites->Window()) {
        palette->setBtnSupply(favourites.get());
        palette->ShowButtons();
    }
}

void frmButtonLibrary::cmdInport_Click()
{
    const auto selected = SelectedButton();
    if (!selected) {
        platform::MsgBox(kNoneSelected, platform::MsgIcon::Exclamation);
        return;
    }
    // The library's own button is left in place; a new one takes over its settings.
    auto chosen = std::make_shared<model::classMxButton>();
    chosen->setFileList(m_library->FileList());
    chosen->setFontList(m_library->FontList());
    chosen->Initialize(selected.get(), false);
    chosen->setDocPath(Folder());
    const QString up = selected->UpImage();
    const QString down = selected->DownImage();
    const QString font = selected->FontName();

    if (m_button) {
        // Restyling: place, size and number stay the edited button's.
        chosen->setFileList(m_button->FileList());
        // Replaces the library's lists set above, since the result belongs with the edited
        // button's document.
        chosen->setFontList(m_button->FontList());
        chosen->setDocPath(m_button->DocPath());
        const QString folder = m_button->DocPath();
        // A picture that cannot be copied is still named where it lies.
        const auto copied = [&folder](const QString& path) {
            return common::Utility::CopyIntoFolder(path, folder)
                       ? common::Utility::SetBackslash(folder, false) + common::Utility::StripPath(path)
                       : path;
        };
        if (!up.isEmpty())
            chosen->setUpImage(copied(up));
        if (!down.isEmpty())
            chosen->setDownImage(copied(down));
        chosen->setFontName(font);
        // The library button's Left and top hold its filing, so without these lines a button filed
        // under N23 could land at 2, 23 in the window.
        chosen->setLeft(m_button->Left());
        chosen->setTop(m_button->top());
        chosen->setHeight(m_button->Height());
        chosen->setWidth(m_button->Width());
        chosen->setId(m_button->Id());
        // The edited button object itself is not altered here; the new one replaces it in the
        // form, and the opener passes it on to the caller.
        m_button = chosen;
    } else if (m_insertIntoWindow && !InsertIntoWindow(chosen, up, down, font)) {
        // Either the window was refused and the dialog stays open for another try, or the form is
        // gone, so no member may be touched on this path.
        return;
    }
    common::Utility::DialogClose(this, 1);
}

// True tells the caller to close the dialog, not that a button was inserted: it is also the answer
// when no number was given or no link was added. False means a refused window or a form that no
// longer exists.
bool frmButtonLibrary::InsertIntoWindow(const std::shared_ptr<model::classMxButton>& chosen, const QString& upPath,
                                        const QString& downPath, const QString& fontName)
{
    const auto window = model::Selection().SelectedWindow;
    if (!window
        || model::CarriesOf(window->WinType()) != model::WindowCarries::Buttons) {
        platform::MsgBox(QStringLiteral("Non è possibile inserire il pulsante nella finestra selezionata"),
                         platform::MsgIcon::Exclamation);
        return false;
    }
    // An image window takes buttons in image mode 1 alone; other kinds that carry buttons have no
    // such condition.
    if (window->WinType() == model::classMxWinImage::kWinType && window->ImageMode() != 1) {
        platform::MsgBox(QStringLiteral("Non è possibile inserire i pulsanti nella finestra Immagine se questa non "
                                        "è nella modalità \"Pulsanti\"."),
                         platform::MsgIcon::Exclamation);
        return false;
    }
    // The events handled below can destroy the form, so the later returns ask self whether it
    // still stands.
    QPointer<frmButtonLibrary> self(this);
    hide();
    platform::DoEvents();
    auto button = std::make_shared<model::classMxButton>();
    window->AddButton(button);
    const qint16 id = button->Id();
    // Number 0 means that the window took no button, so there is nothing to undo.
    if (id == 0)
        return self != nullptr;
    button->Initialize(chosen.get(), false);
    // Put back after Initialize, so that the button keeps the number the window gave it, which
    // RemoveButton and ShowButtons use.
    button->setId(id);
    PlaceInserted(*window, *button);
    // Starts with an empty collection, so that AddLink does not add to links taken over from the
    // chosen button.
    button->setLnk(std::make_shared<model::MxLinkCollection>());
    // Without a link the button is taken out of the window again. This comes before the pictures
    // are copied, so a dropped insertion leaves no files in the document's folder.
    if (Global::AddLink(button) == 0) {
        window->RemoveButton(id);
        return self != nullptr;
    }
    const QString folder = button->DocPath();
    for (const auto& [path, down] : {std::pair{upPath, false}, std::pair{downPath, true}}) {
        // A picture that cannot be copied is passed over here, unlike in restyling, where the
        // original path is then named.
        if (path.isEmpty() || !common::Utility::CopyIntoFolder(path, folder))
            continue;
        const QString copy = common::Utility::SetBackslash(folder, false) + common::Utility::StripPath(path);
        if (down)
            button->setDownImage(copy);
        else
            button->setUpImage(copy);
    }
    button->setFontName(fontName);
    NodeObjectViews::ShowButtons(*window, id);
    SelectInserted(window, button);
    // Reached only after a finished insertion, so a refused or dropped one does not mark the
    // document as modified.
    if (const auto document = runtime::Document())
        document->setModified(true);
    return self != nullptr;
}

// ---- the opener -------------------------------------------------------------------

bool ButtonLibraryDialogs::ShowButtonLibrary(model::ButtonLibraryDialog& dialog)
{
    // The pointer turns null if the form is destroyed while it runs modally, and the dialog then
    // counts as not confirmed.
    QPointer<frmButtonLibrary> form = new frmButtonLibrary;
    form->setLibrary(dialog.Library);
    form->setButton(dialog.Button);
    form->setFileList(dialog.FileList);
    form->setFontList(dialog.FontList);
    // Adding needs an edited button to copy, so the caller's wish alone does not enable it.
    form->cmdAdd->setEnabled(dialog.cmdAddEnabled && dialog.Button != nullptr);
    form->cmdDelete->setEnabled(!dialog.ReadOnly);
    // Read-only, the window says so, as every window of a document open
    // read-only does.
    if (dialog.ReadOnly)
        form->setWindowTitle(common::DocumentClaim::ReadOnlyCaption(form->windowTitle()));
    form->setFavourites(m_variant.favourites);
    form->setInsertIntoWindow(m_variant.insertIntoWindow);
    common::Utility::CenterForm(form);
    // Applied after the centring, which would otherwise undo the shift.
    if (dialog.LeftOfCentre)
        form->setLeft(form->Left() - dialog.LeftOfCentre);
    platform::RunModal(form);
    if (!form)
        return false;
    // The answer and the button are both read before Unload ends the form.
    const bool confirmed = common::Utility::DialogOk(form);
    if (confirmed)
        dialog.Button = form->Button();
    form->Unload();
    return confirmed;
}

} // namespace editor
