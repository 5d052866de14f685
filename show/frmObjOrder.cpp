/*
 * Lists one slide's objects as label rows, reorders them by drag and drop, previews the selected
 * one and opens its property dialogs. A press on a row sets m_selected, which preview, menu and
 * dialogs read through Selected(); the click that follows asks for the preview. Row n stands for
 * object n of m_slide, so a new order or new content must be followed by BuildRows. Menu entries
 * reach RunEntry through the event filter, and edits go straight into the slide's objects.
 * DrawPreview runs later from a timer and has FillPreview load one of four shared controls.
 */
#include "show/frmObjOrder.h"

#include "show/Global.h"
#include "show/LabelRows.h"
#include "show/ShowProgram.h"
#include "show/frmBuilder.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classCountry.h"
#include "controls/MxPanel.h"
#include "editor/shell/classSize.h"
#include "model/classFxBorder.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "model/classPlyDocument.h"
#include "platform/core/UserPaths.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"
#include "platform/fx/FxRotText.h"
#include "platform/fx/FxShape.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"
#include "runtime/MxSlide.h"
#include "runtime/SlideContent.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QTimer>

namespace show {

namespace {

using model::SlideObject;
namespace SlideContent = runtime::SlideContent;
constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;
constexpr int kBoxWidth = frmObjOrder::kBoxWidth;
constexpr int kBoxHeight = frmObjOrder::kBoxHeight;
// Distance from the top of one row to the top of the next: 210 + 15 = 225 twips. Strip height,
// scroll range and drag scrolling all count in this unit.
constexpr int kPitch = frmObjOrder::kRowHeight + frmObjOrder::kRowGap;
// The list's container holds twelve rows, so the scroll bar's range (the
// object count less 11) always reaches the last row.
constexpr int kContainerHeight = 12 * kPitch + 30;
// The row menu: entries one under the other, a line before the last.
constexpr int kEntryHeight = 255;
constexpr int kEntryWidth = 2340;
constexpr int kLineRoom = 60;
// Six entries of 255, the room for the line and a margin of 30 above and below give 1650 twips.
// The constructor takes this from kButtonsTop, so the panel's bottom edge meets the top of the
// buttons.
constexpr int kMenuHeight = 6 * kEntryHeight + kLineRoom + 60;
constexpr int kButtonsTop = 3300;

// The shape number is the index into the table, so the order of the names must not change. Numbers
// outside 0 to 15 give an empty name, which RowText then shows as empty brackets.
QString ShapeName(qint32 shape)
{
    static const char* const names[] = {
        "Rettangolo", "Quadrato", "Ovale", "Cerchio", "Rettangolo smussato", "Quadrato smussato", "Ottagono",
        "Stella", "Triangolo equilatero", "Triangolo con punta a destra", "Triangolo con punta in alto",
        "Triangolo con punta a sinistra", "Triangolo con punta in basso", "Rombo", "Pentagono", "Esagono"};
    return shape >= 0 && shape < 16 ? QString::fromUtf8(names[shape]) : QString();
}

// Text for the last menu entry, which opens the object's own dialog. The leading blanks match
// those of the five fixed entries, so the words line up. The three text kinds share one name, and
// an unknown kind gets a neutral one.
QString EntryName(int kind)
{
    switch (kind) {
    case SlideObject::KindBackground: return QStringLiteral("       Sfondo...");
    case SlideObject::KindPicture: return QStringLiteral("       Immagine...");
    case SlideObject::KindShape: return QStringLiteral("       Figura...");
    case SlideObject::KindLine: return QStringLiteral("       Linea...");
    case SlideObject::KindAnimation: return QStringLiteral("       Animazione...");
    case SlideObject::KindVideo: return QStringLiteral("       Video...");
    case SlideObject::KindText:
    case SlideObject::KindRotatingText:
    case SlideObject::KindMovingText: return QStringLiteral("       Testo...");
    default: return QStringLiteral("       Oggetto...");
    }
}

struct PreviewPlace
{
    QRect box;
    double scale;
};

// Where the preview shows an object (twips of the preview box) and the scale
// its fonts, borders and offsets take: pictures, videos, shapes and the
// background fill the box, their borders and shadows scaled by the box's
// height over its width; texts and animations keep their proportions,
// centred across; a line spans the box along its long side, centred.
PreviewPlace PlaceInPreview(const SlideObject& object)
{
    const double w = object.Width();
    const double h = object.Height();
    switch (object.ObjType()) {
    case SlideObject::KindText:
    case SlideObject::KindRotatingText:
    case SlideObject::KindMovingText:
    case SlideObject::KindAnimation: {
        // The longer side decides the factor, and a square goes by its height. An object of 400 by
        // 200 gives 3225 / 400 = 8.0625, so the box is 3225 by 1613 and starts at 476, half of the
        // 952 twips left over. The divisions need sizes above zero, which DrawPreview checks
        // before it calls.
        const double factor = w > h ? kBoxWidth / w : kBoxHeight / h;
        const int width = qRound(w * factor);
        const int height = qRound(h * factor);
        const QRect box = w > h ? QRect(0, (kBoxHeight - height) / 2, width, height)
                                : QRect((kBoxWidth - width) / 2, 0, width, height);
        return {box, factor};
    }
    case SlideObject::KindLine: {
        if (w > h) {
            // The thickness shrinks or grows with the length but stays at 15 twips or more, so a
            // thin line remains visible. A line of 400 by 4 becomes 32 thick; one of 400 by 1
            // would come to 8 and is raised to 15.
            const int thick = qMax(15, qRound(h * kBoxWidth / w));
            return {QRect(0, (kBoxHeight - thick) / 2, kBoxWidth, thick), 1.0};
        }
        const int thick = qMax(15, qRound(w * kBoxHeight / h));
        return {QRect((kBoxWidth - thick) / 2, 0, thick, kBoxHeight), 1.0};
    }
    default:
        // Here the box ignores the object's own proportions, and the scale is the fixed ratio 2565
        // / 3225, about 0.795.
        return {QRect(0, 0, kBoxWidth, kBoxHeight), double(kBoxHeight) / kBoxWidth};
    }
}

// Finds the border by the object's class, not its kind number, and gives null for a class without
// one here, such as a shape. The pointer refers into the object, so it must not outlive it.
// RunEntry tests it for null; FillPreview uses it only for pictures and videos, which have a
// border.
model::classFxBorder* BorderOf(SlideObject& object)
{
    if (auto* image = dynamic_cast<model::classMxObjImage*>(&object))
        return &image->FxBorder();
    if (auto* text = dynamic_cast<model::classMxObjText*>(&object))
        return &text->FxBorder();
    if (auto* animation = dynamic_cast<model::classMxObjAnimation*>(&object))
        return &animation->FxBorder();
    if (auto* video = dynamic_cast<model::classMxObjVideo*>(&object))
        return &video->FxBorder();
    return nullptr;
}

// Same search as BorderOf for the drag settings. Animations and videos end up with null, in line
// with PrepareMenu, which turns entry 4 off for them.
model::classDragDrop* DragOf(SlideObject& object)
{
    if (auto* image = dynamic_cast<model::classMxObjImage*>(&object))
        return &image->DragDrop();
    if (auto* shape = dynamic_cast<model::classMxObjShape*>(&object))
        return &shape->DragDrop();
    if (auto* text = dynamic_cast<model::classMxObjText*>(&object))
        return &text->DragDrop();
    return nullptr;
}

} // namespace

frmObjOrder::frmObjOrder(std::shared_ptr<model::classPlyDocument> slide, QWidget* parent)
    : DialogForm(parent)
    , m_slide(std::move(slide))
{
    setObjectName(QStringLiteral("frmObjOrder"));
    setWindowTitle(QStringLiteral("Ordine di visualizzazione"));
    SetSizeTwips(7740, kButtonsTop + 375 + 180);
    Label1 = Add<QLabel>(QStringLiteral("Label1"), QStringLiteral("Oggetti della diapositiva:"), 120, 120, 3600, 255);

    // The list: label rows on a strip that scrolls inside its container.
    pnlList = Add<mx3d::MxPanel>(QStringLiteral("pnlList"), QString(), 120, 420, 3810, kContainerHeight + 60);
    pnlList->setCaption(QString());
    picScrollContainer = platform::MakeControl<QWidget>(pnlList, QStringLiteral("picScrollContainer"), QString(), 30,
                                                        30, kRowWidth + 30, kContainerHeight);
    picScrollContainer->setAutoFillBackground(true);
    picScrollContainer->setBackgroundRole(QPalette::Base);
    picScroll = platform::MakeControl<QWidget>(picScrollContainer, QStringLiteral("picScroll"), QString(), 0, 0,
                                               kRowWidth + 30, kPitch);
    vsbScrollBar = AddVScrollBar(QStringLiteral("vsbScrollBar"), kRowWidth + 60, 30, 255, kContainerHeight, pnlList);
    vsbScrollBar->setMin(1);
    vsbScrollBar->setMax(1);
    vsbScrollBar->setValue(1);
    vsbScrollBar->hide();
    // LabelRows works on the container, the strip, the bar and the row array, so these have to
    // exist before it is made.
    m_rows = new LabelRows(this, picScrollContainer, picScroll, vsbScrollBar, lblListItem,
                           {15, 15, kRowWidth, kRowHeight, kRowGap});
    // Row 1 is the template of the row array. It is adopted once and never unloaded; BuildRows
    // only hides and refills it.
    lblListItem.Adopt(1, m_rows->MakeRow(1))->hide();

    // The preview: one control per kind of object, all in the same box.
    fmePreview = Add<QGroupBox>(QStringLiteral("fmePreview"), QStringLiteral("Anteprima"), 4050, 120, 3555, 2925);
    fxiImage = new platform::fx::FxPicture(fmePreview);
    fxtText = new platform::fx::FxLabel(fmePreview);
    fxrRotatText = new platform::fx::FxRotText(fmePreview);
    FxsShape = new platform::fx::FxShape(fmePreview);
    const std::pair<platform::fx::FxControl*, const char*> previews[] = {
        {fxiImage, "fxiImage"}, {fxtText, "fxtText"}, {fxrRotatText, "fxrRotatText"}, {FxsShape, "FxsShape"}};
    for (const auto& [control, name] : previews) {
        control->setObjectName(QString::fromLatin1(name));
        // The common box is just a starting place. DrawPreview moves the control it uses to the
        // box worked out for the object, and at most one of the four is shown at a time.
        control->Move(kBoxLeft, kBoxTop, kBoxWidth, kBoxHeight);
        control->hide();
    }

    cmbProperties = Add<QPushButton>(QStringLiteral("cmbProperties"), QStringLiteral("&Proprietà ..."), 4050,
                                     kButtonsTop, 1500, 375);
    cmbProperties->setEnabled(false);
    CmbOK = Add<QPushButton>(QStringLiteral("CmbOK"), QStringLiteral("&OK"), 5760, kButtonsTop, 840, 375);
    CmbAnnulla = Add<QPushButton>(QStringLiteral("CmbAnnulla"), QStringLiteral("&Annulla"), 6765, kButtonsTop, 840,
                                  375);
    CmbOK->setDefault(true);
    setCancelButton(CmbAnnulla);

    // The row menu: a raised panel standing on the buttons' row.
    pnlObjMenu = Add<mx3d::MxPanel>(QStringLiteral("pnlObjMenu"), QString(), 4050, kButtonsTop - kMenuHeight,
                                    kEntryWidth + 60, kMenuHeight);
    pnlObjMenu->setCaption(QString());
    pnlObjMenu->setAutoFillBackground(true);
    pnlObjMenu->setBackgroundRole(QPalette::Button);
    static const char* const entries[] = {"       Dimensioni...", "       Bordo...", "       Effetto...",
                                          "       Suono e attesa...", "       Trascinamento...",
                                          "       Oggetto..."};
    for (int k = 0; k < 6; ++k) {
        // Entries 0 to 4 follow each other without a gap, and entry 5 is pushed down by the room
        // for the line. Entry 4 covers 1050 to 1305, entry 5 starts at 1365, and the line lies
        // between them at 1320.
        const int top = 30 + kEntryHeight * k + (k == 5 ? kLineRoom : 0);
        auto* entry = platform::MakeControl<QLabel>(pnlObjMenu, QString(), QString::fromUtf8(entries[k]), 30, top,
                                                    kEntryWidth, kEntryHeight);
        entry->setAutoFillBackground(true);
        entry->setBackgroundRole(QPalette::Window);
        entry->setForegroundRole(QPalette::WindowText);
        // Without tracking, Qt sends mouse moves only while a button is held, and the highlight
        // would not follow a hovering mouse.
        entry->setMouseTracking(true);
        // The labels have no click or hover signals of their own used here; eventFilter turns
        // their mouse events into lblMenu_MouseMove and lblMenu_Click.
        entry->installEventFilter(this);
        lblMenu.Adopt(k, entry);
        SetEntryLook(k, false);
    }
    linMenu = platform::MakeControl<QFrame>(pnlObjMenu, QStringLiteral("linMenu"), QString(), 60,
                                            30 + kEntryHeight * 5 + kLineRoom / 2 - 15, kEntryWidth - 60, 30);
    linMenu->setFrameShape(QFrame::HLine);
    linMenu->setFrameShadow(QFrame::Sunken);
    pnlObjMenu->hide();
    // Out of sight: it holds the focus while the menu shows.
    txtFocus = Add<QLineEdit>(QStringLiteral("txtFocus"), QString(), -3000, -3000, 300, 285);

    connect(m_rows, &LabelRows::MouseDown, this, &frmObjOrder::lblListItem_MouseDown);
    connect(m_rows, &LabelRows::Click, this, &frmObjOrder::lblListItem_Click);
    connect(m_rows, &LabelRows::DragOver, this, &frmObjOrder::lblListItem_DragOver);
    connect(m_rows, &LabelRows::DragDrop, this, &frmObjOrder::lblListItem_DragDrop);
    connect(vsbScrollBar, &platform::ScrollBar::Change, this, &frmObjOrder::vsbScrollBar_Change);
    connect(cmbProperties, &QPushButton::clicked, this, &frmObjOrder::cmbProperties_Click);
    // The two buttons differ only in the result, 1 or 2. Cancel does not undo anything, because
    // moves and confirmed edits have already been written to the slide.
    connect(CmbOK, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 1); });
    connect(CmbAnnulla, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 2); });
    OnClick(fmePreview, [this] { HideMenu(); });
    // This is what closes the menu when the focus goes elsewhere: cmbProperties_Click puts the
    // focus in this field, and losing it hides the panel.
    OnLostFocus(txtFocus, [this] { HideMenu(); });

    // Comes last among the set-up steps, since it needs the row template, the strip and the scroll
    // bar. The language is still 0 at this point; setCountry builds the rows again with the right
    // one.
    BuildRows();
    common::Utility::CenterForm(this);
}

frmObjOrder::~frmObjOrder() = default;

// The code is stored before the rows are built because RowText reads it to filter the texts.
// FillPreview reads the same field when it fills a text.
void frmObjOrder::setCountry(qint32 code)
{
    m_country = code;
    BuildRows();
}

// Chooses the cast by ObjType, so the kind number and the class of an object must agree. The
// number shown is the object's Index(), not its row, and the background has none.
QString frmObjOrder::RowText(const SlideObject& object) const
{
    const QString number = QString::number(object.Index());
    switch (object.ObjType()) {
    case SlideObject::KindBackground: {
        const QString file = static_cast<const model::classMxObjBackg&>(object).FileName().trimmed();
        return file.isEmpty() ? QStringLiteral("Sfondo") : QStringLiteral("Sfondo (") + file + QLatin1Char(')');
    }
    case SlideObject::KindPicture:
        return QStringLiteral("Immagine") + number + QStringLiteral(" (")
            + static_cast<const model::classMxObjImage&>(object).FileName() + QLatin1Char(')');
    case SlideObject::KindShape:
        return QStringLiteral("Figura") + number + QStringLiteral(" (")
            + ShapeName(static_cast<const model::classMxObjShape&>(object).Shape()) + QLatin1Char(')');
    case SlideObject::KindLine: return QStringLiteral("Linea") + number;
    case SlideObject::KindText:
    case SlideObject::KindRotatingText:
    case SlideObject::KindMovingText: {
        const QString name = object.ObjType() == SlideObject::KindText ? QStringLiteral("Testo")
            : object.ObjType() == SlideObject::KindRotatingText      ? QStringLiteral("Testo Ruotato")
                                                                      : QStringLiteral("TestoInMov");
        const QString text = common::classCountry::FilterText(
            static_cast<const model::classMxObjText&>(object).Text(), m_country);
        // The text is cut to 30 characters after the language filter, so only the chosen language
        // counts towards the length. The dots are added even to a short text: a filtered text
        // "Ciao" at index 3 reads "Testo3 (Ciao...)".
        return name + number + QStringLiteral(" (") + text.left(30).trimmed() + QStringLiteral("...)");
    }
    case SlideObject::KindAnimation: {
        const auto& frames = static_cast<const model::classMxObjAnimation&>(object).FrameList();
        // The frame list may be absent or empty; the row then shows only the dots between the
        // brackets.
        return QStringLiteral("Animazione") + number + QStringLiteral(" (")
            + (frames && !frames->isEmpty() ? frames->first() : QString()) + QStringLiteral("...)");
    }
    case SlideObject::KindVideo:
        return QStringLiteral("Video") + number + QStringLiteral(" (")
            + static_cast<const model::classMxObjVideo&>(object).FileName() + QLatin1Char(')');
    default: return QString();
    }
}

void frmObjOrder::BuildRows()
{
    // Removes the rows of the previous build but keeps row 1, the template. Its look is reset
    // separately because it may still carry the highlight of a selection.
    for (int index : lblListItem.Indexes())
        if (index != 1)
            lblListItem.Unload(index);
    m_rows->SetRowLook(1, false, false);
    lblListItem(1)->hide();
    const int count = m_slide->Count();
    for (int n = 1; n <= count; ++n) {
        const auto object = m_slide->Item(n);
        // An object of type 0 gets no row, but its number is not given to the next one. Row
        // numbers thus stay equal to positions in the slide, on which Selected and MoveObject
        // depend.
        if (object->ObjType() == 0)
            continue;
        QLabel* row = lblListItem.Load(n);
        row->setText(RowText(*object));
        platform::PlaceTwips(row, 15, m_rows->RowTop(n), kRowWidth, kRowHeight);
        row->show();
    }
    // The strip takes its height from the number of objects, not of visible rows, so gaps left by
    // skipped objects count too. The division turns twips into the pixels that resize expects.
    picScroll->resize(picScroll->width(), qRound(count * kPitch / double(kTpp)));
    // Twelve rows take 2700 twips and fit in the container's 2730. Thirteen take 2925, so the bar
    // appears with a range of 1 to 2, one step being enough to bring in the last row.
    if (count * kPitch > m_rows->ContainerHeight()) {
        vsbScrollBar->setMax(count - 11);
        vsbScrollBar->show();
    } else {
        vsbScrollBar->hide();
        vsbScrollBar->setValue(vsbScrollBar->Min());
    }
    // Called directly so that the strip is placed again even if the bar's value did not change
    // during the rebuild.
    vsbScrollBar_Change();
    // The selection outlives a rebuild (a changed language or object).
    if (m_selected >= 1 && m_selected <= count && lblListItem(m_selected))
        m_rows->SetRowLook(m_selected, true, m_selected != 1);
}

// Gives null when nothing is selected (-1) or when the slide has become shorter than the selected
// row. Callers test for this, and the shared pointer keeps the object alive while they work with
// it.
std::shared_ptr<SlideObject> frmObjOrder::Selected() const
{
    if (m_selected < 1 || m_selected > m_slide->Count())
        return nullptr;
    return m_slide->Item(m_selected);
}

bool frmObjOrder::RowHighlighted(int row) const
{
    return m_rows->Highlighted(row);
}

bool frmObjOrder::RowDragsAtPress(int row) const
{
    return m_rows->DragsAtPress(row);
}

int frmObjOrder::DragOverCount() const
{
    return m_rows->DragOverCount();
}

// Runs the two handlers in the order the mouse would: the press sets the selection, then the click
// asks for its preview. A row outside the slide is ignored and the old selection stays.
void frmObjOrder::SelectRow(int row)
{
    if (row < 1 || row > m_slide->Count())
        return;
    lblListItem_MouseDown(row);
    lblListItem_Click(row);
}

void frmObjOrder::lblListItem_MouseDown(int row)
{
    // The old row is cleared before the new one is marked. In the other order, pressing the
    // selected row again would leave it without its highlight.
    if (m_selected >= 1)
        m_rows->SetRowLook(m_selected, false, false);
    cmbProperties->setEnabled(true);
    // The background cannot be dragged.
    m_rows->SetRowLook(row, true, row != 1);
    // Kept in step with the highlighted row: the next press uses it to know which row to clear,
    // and BuildRows to know which to mark again.
    m_selected = row;
}

void frmObjOrder::lblListItem_Click(int)
{
    HideMenu();
    ShowPreview();
}

// With a container of 2730 twips and a pitch of 225, twelve rows fit and 10 is passed on.
void frmObjOrder::lblListItem_DragOver(int row)
{
    // The rows that fit, counted with the gap.
    m_rows->ScrollWhileDragging(row, m_rows->ContainerHeight() / kPitch - 2);
}

// The signal gives the row dropped on first and the dragged row second; MoveObject wants them the
// other way round.
void frmObjOrder::lblListItem_DragDrop(int row, int source)
{
    MoveObject(source, row);
}

void frmObjOrder::vsbScrollBar_Change()
{
    m_rows->FollowBar();
}

void frmObjOrder::MoveObject(int source, int target)
{
    // A source below 2 is refused because row 1, the background, must stay first. Dropping a row
    // on itself is no move, so it neither rebuilds the list nor marks the dialog as modified.
    if (source == target || source < 2 || source > m_slide->Count() || target < 1 || target > m_slide->Count())
        return;
    // Tested before the slide is touched, so a refused drop leaves the order as it was.
    if (target == 1) {
        platform::MsgBox(QStringLiteral("Non è possibile inserire degli oggetti prima dello sfondo."),
                         platform::MsgIcon::Exclamation);
        return;
    }
    // Holding the shared pointer keeps the object alive between its removal and its return to the
    // slide.
    const auto object = m_slide->Item(source);
    m_slide->RemoveObj(source);
    // Count() is already one less here. With five objects, moving 2 to 5 leaves four, and 5 equals
    // 4 + 1, so the object is appended. Moving 2 to 4 goes to the insertion with 3 as the index.
    if (target == m_slide->Count() + 1)
        m_slide->AddObj(object);
    else
        m_slide->InsertObj(object, target - 1);
    // The rows must match the new order before one is selected. BuildRows still marks the old row
    // number; the press that follows clears it and marks the target, so the selection travels with
    // the dragged object.
    BuildRows();
    lblListItem_MouseDown(target);
    MarkModified();
}

// At rest an entry takes the button colour, the same role as the panel behind it, so only the
// highlighted one stands out. The colours are read from the form's palette, not the label's, which
// earlier calls have changed.
void frmObjOrder::SetEntryLook(int entry, bool highlight)
{
    QLabel* label = lblMenu(entry);
    if (!label)
        return;
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, palette().color(highlight ? QPalette::Highlight : QPalette::Button));
    colours.setColor(QPalette::WindowText, palette().color(highlight ? QPalette::HighlightedText : QPalette::ButtonText));
    label->setPalette(colours);
}

void frmObjOrder::PrepareMenu()
{
    const auto object = Selected();
    if (!object)
        return;
    // Hiding the menu leaves the last highlight in place, so it is taken off here, before the menu
    // shows again.
    if (m_menuItem >= 0)
        SetEntryLook(m_menuItem, false);
    // The entries keep their state from the previous object, so those that may be turned off are
    // first turned on. Entries 3 and 5 are never disabled and need no reset.
    for (int k : {0, 1, 2, 4})
        lblMenu(k)->setEnabled(true);
    switch (object->ObjType()) {
    case SlideObject::KindBackground:
        lblMenu(0)->setEnabled(false);
        lblMenu(1)->setEnabled(false);
        break;
    case SlideObject::KindMovingText:
        lblMenu(1)->setEnabled(false);
        lblMenu(4)->setEnabled(false);
        break;
    case SlideObject::KindShape:
    case SlideObject::KindLine: lblMenu(1)->setEnabled(false); break;
    case SlideObject::KindAnimation:
    case SlideObject::KindVideo: lblMenu(4)->setEnabled(false); break;
    default: break;
    }
    lblMenu(5)->setText(EntryName(object->ObjType()));
}

void frmObjOrder::cmbProperties_Click()
{
    if (!Selected())
        return;
    // Has to run before m_menuItem is set to -1 below, since it uses the old value to find the
    // entry that is still highlighted.
    PrepareMenu();
    pnlObjMenu->show();
    pnlObjMenu->raise();
    // The hidden field takes the focus only once the panel is shown; from then on, losing it
    // closes the menu.
    txtFocus->setFocus();
    m_menuItem = -1;
}

void frmObjOrder::HideMenu()
{
    pnlObjMenu->hide();
}

void frmObjOrder::lblMenu_MouseMove(int entry)
{
    // Moves arrive in a stream while the mouse is over one entry; only a change of entry needs new
    // colours. Leaving the panel clears nothing, so the last entry stays highlighted until another
    // is reached or the menu is prepared again.
    if (entry == m_menuItem)
        return;
    if (m_menuItem >= 0)
        SetEntryLook(m_menuItem, false);
    SetEntryLook(entry, true);
    m_menuItem = entry;
}

void frmObjOrder::lblMenu_Click(int entry)
{
    RunEntry(entry);
}

// A click is a release of the left button inside the entry, so pressing an entry and letting go
// outside it does nothing. The release is consumed, while mouse moves are still passed to the base
// class.
bool frmObjOrder::eventFilter(QObject* watched, QEvent* event)
{
    const int entry = lblMenu.IndexOf(qobject_cast<QLabel*>(watched));
    if (entry >= 0) {
        if (event->type() == QEvent::MouseMove) {
            lblMenu_MouseMove(entry);
        } else if (event->type() == QEvent::MouseButtonRelease
                   && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                   && lblMenu(entry)->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            lblMenu_Click(entry);
            return true;
        }
    }
    return DialogForm::eventFilter(watched, event);
}

void frmObjOrder::mousePressEvent(QMouseEvent* event)
{
    HideMenu();
    DialogForm::mousePressEvent(event);
}

void frmObjOrder::RunEntry(int entry)
{
    // This copy of the pointer holds the object through the modal dialogs below, during which
    // events go on being handled.
    const auto object = Selected();
    if (!object)
        return;
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    HideMenu();
    // Lets the hidden menu disappear from the screen before a dialog opens over it.
    platform::DoEvents();
    // Two separate results: changed marks the dialog as modified, and redraw also rebuilds rows
    // and preview. Effects, sound and drag settings set only the first.
    bool changed = false;
    bool redraw = false;
    switch (entry) {
    case 0: {
        editor::classSize& size = Program().Size();
        size.setLeft(object->Left());
        size.setTop(object->top());
        size.setWidth(object->Width());
        size.setHeight(object->Height());
        size.setMaxWidth(1280);
        size.setMaxHeight(1024);
        const int kind = object->ObjType();
        if (kind == SlideObject::KindPicture || kind == SlideObject::KindVideo) {
            frmBuilder* surface = Program().Builder();
            // The original size comes from the control that shows the object on the editing
            // surface, converted from twips to pixels. Without a surface or a matching viewer the
            // cast gives null and the step is skipped.
            if (auto* viewer = dynamic_cast<platform::fx::FxControl*>(
                    surface ? surface->mxsSlide->GetObjViewer(object) : nullptr)) {
                size.setOriginalWidth(qint16(viewer->FXWidth() / kTpp));
                size.setOriginalHeight(qint16(viewer->FXHeight() / kTpp));
            }
        } else if (kind == SlideObject::KindLine) {
            // The thin side: at most 450 twips, given in pixels.
            const qint16 thin = qint16(qRound(450.0 / kTpp));
            // The shorter side is the thickness and gets the narrow limits, while the long side
            // keeps the general maximum. With equal sides the height counts as the thickness.
            if (object->Width() < object->Height()) {
                size.setMinWidth(1);
                size.setMaxWidth(thin);
            } else {
                size.setMinHeight(1);
                size.setMaxHeight(thin);
            }
        } else {
            size.setOriginalWidth(0);
            size.setOriginalHeight(0);
            size.setMinWidth(225);
            size.setMinHeight(225);
        }
        size.ShowDialog();
        // The object is written only after a confirmed change, all four values together; otherwise
        // it keeps its place and size.
        if (size.Modified()) {
            object->setLeft(size.Left());
            object->setTop(size.top());
            object->setWidth(size.Width());
            object->setHeight(size.Height());
            changed = redraw = true;
        }
        break;
    }
    case 1:
        if (model::classFxBorder* border = BorderOf(*object)) {
            border->ShowDialog();
            changed = redraw = border->Modified();
        }
        break;
    case 2:
        object->FxEffect().setTEffect(0);
        object->FxEffect().ShowDialog(false);
        changed = object->FxEffect().Modified();
        break;
    case 3:
        object->FXSound().setDocPath(m_slide->Path());
        object->FXSound().ShowDialog(object->ObjType());
        changed = object->FXSound().Modified();
        break;
    case 4:
        if (model::classDragDrop* drag = DragOf(*object)) {
            // The dialog is given the object's present position before it opens, so a move made
            // earlier through entry 0 is taken into account.
            drag->setOriginalLeft(object->Left());
            drag->setOriginalTop(object->top());
            drag->ShowDialog();
            changed = drag->Modified();
        }
        break;
    case 5: {
        // The cast catches all three text kinds at once. Texts need the language as well as the
        // slide's folder, shapes and lines the folder only, and both must be set before the dialog
        // opens.
        if (auto* text = dynamic_cast<model::classMxObjText*>(object.get())) {
            text->setDocPath(m_slide->Path());
            text->setCountry(m_country);
        } else if (object->ObjType() == SlideObject::KindShape || object->ObjType() == SlideObject::KindLine) {
            object->setDocPath(m_slide->Path());
        }
        object->ShowDialog();
        changed = redraw = object->Modified();
        break;
    }
    default: break;
    }
    if (changed)
        MarkModified();
    if (redraw) {
        // A new picture or text shows in the row too.
        BuildRows();
        ShowPreview();
    }
    platform::SetScreenPointer(platform::MousePointer::Default);
}

void frmObjOrder::ShowPreview()
{
    // Filling a control lets events run: the preview is drawn once the
    // handler that asked for it has returned, while the dialog shows.
    // Asks made before it is drawn are one.
    if (m_previewPending)
        return;
    m_previewPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before drawing, because DrawPreview lets events run: a click handled in the
        // meantime must be able to queue a new drawing instead of being dropped.
        m_previewPending = false;
        // A request that comes due after the dialog was hidden is dropped. With the dialog as the
        // timer's context object, Qt makes no call once it has been destroyed.
        if (isVisible())
            DrawPreview();
    });
}

void frmObjOrder::DrawPreview()
{
    for (platform::fx::FxControl* control : {static_cast<platform::fx::FxControl*>(fxiImage),
                                             static_cast<platform::fx::FxControl*>(fxtText),
                                             static_cast<platform::fx::FxControl*>(fxrRotatText),
                                             static_cast<platform::fx::FxControl*>(FxsShape)})
        control->hide();
    // Lets the emptied box be painted first. The selection is read after this, since the events
    // handled here may change it.
    platform::DoEvents();
    const auto object = Selected();
    // Leaves the box empty for an object without area and keeps zero out of the divisions in
    // PlaceInPreview.
    if (!object || object->Width() <= 0 || object->Height() <= 0)
        return;
    const PreviewPlace place = PlaceInPreview(*object);
    // PlaceInPreview counts from the corner of the box; this moves the result into the frame. A
    // box starting at 0, 476 ends up at 165, 716.
    const QRect box = place.box.translated(kBoxLeft, kBoxTop);
    if (platform::fx::FxControl* control = FillPreview(*object, box, place.scale)) {
        control->Move(box.left(), box.top(), box.width(), box.height());
        // A rotating text stands at its start angle, as on the editing surface.
        if (control == fxrRotatText)
            Global::StandAtStartAngle(object, fxrRotatText);
        control->show();
        control->raise();
    }
}

// Loads the object into the control that suits its kind and returns it still hidden, or null if
// there is nothing to show. Background, picture and video share fxiImage; plain and moving texts
// and animations share fxtText. Each case must therefore overwrite what the previous object left
// in the control.
platform::fx::FxControl* frmObjOrder::FillPreview(SlideObject& object, const QRect& box, double factor)
{
    const QString folder = m_slide->Path();
    const float scale = float(factor);
    switch (object.ObjType()) {
    case SlideObject::KindBackground: {
        // The preview's own copy: a picture named but missing shows the
        // colour here, and the slide's background keeps its sizing.
        model::classMxObjBackg background;
        background.Initialize(&object);
        const QString file = background.FileName().trimmed();
        if (background.Autosize() < 4 && !file.isEmpty()
            && !common::Utility::FileExists(SlideContent::FilePath(file, folder))) {
            platform::MsgBox(QStringLiteral("Non è possibile trovare il file: ") + platform::ShownPath(file),
                             platform::MsgIcon::Exclamation);
            // Changes the local copy only; the same step on the slide's object would alter the
            // document just by previewing it.
            background.setAutosize(4);
        }
        runtime::MxSlide::ApplyEffect(background, *fxiImage, false);
        // A default border replaces the one a picture or video may have left in the shared
        // control.
        SlideContent::ApplyBorder(model::classFxBorder(), *fxiImage, 1.0f);
        SlideContent::SetBackgroundContent(background, *fxiImage, folder);
        return fxiImage;
    }
    case SlideObject::KindPicture:
    case SlideObject::KindVideo: {
        runtime::MxSlide::ApplyEffect(object, *fxiImage, false);
        if (object.ObjType() == SlideObject::KindPicture)
            SlideContent::SetImageContent(static_cast<model::classMxObjImage&>(object), *fxiImage, folder);
        else
            SlideContent::SetVideoContent(static_cast<model::classMxObjVideo&>(object), *fxiImage, folder);
        // The picture fills the box.
        fxiImage->setAutosize(2);
        SlideContent::ApplyBorder(*BorderOf(object), *fxiImage, scale);
        return fxiImage;
    }
    case SlideObject::KindText:
    case SlideObject::KindMovingText:
    case SlideObject::KindRotatingText: {
        auto& text = static_cast<model::classMxObjText&>(object);
        platform::fx::FxControl& control = object.ObjType() == SlideObject::KindRotatingText
            ? static_cast<platform::fx::FxControl&>(*fxrRotatText)
            : static_cast<platform::fx::FxControl&>(*fxtText);
        control.Move(box.left(), box.top(), box.width(), box.height());
        runtime::MxSlide::ApplyEffect(object, control, false);
        SlideContent::SetTextContent(text, control, m_country, scale, folder);
        SlideContent::ApplyBorder(text.FxBorder(), control, scale);
        return &control;
    }
    case SlideObject::KindShape:
    case SlideObject::KindLine: {
        auto& shape = static_cast<model::classMxObjShape&>(object);
        runtime::MxSlide::ApplyEffect(object, *FxsShape, false);
        SlideContent::SetShapeContent(shape, *FxsShape, scale, folder);
        // Done after the shape content is set, so that 0, the rectangle in ShapeName's list, is
        // the value that stays. The line then appears as a thin bar filling its box.
        if (object.ObjType() == SlideObject::KindLine)
            FxsShape->setShape(0);
        return FxsShape;
    }
    case SlideObject::KindAnimation: {
        // The first frame's picture with the animation's transparency.
        auto& animation = static_cast<model::classMxObjAnimation&>(object);
        // Copied so that a missing list and an empty one can be handled by the same test.
        const QStringList frames = animation.FrameList() ? *animation.FrameList() : QStringList();
        if (frames.isEmpty()) {
            common::Utility::ReportError(QStringLiteral("frmObjOrder.SetAnimationContent: Nessun oggetto inserito"),
                                         false);
            return nullptr;
        }
        runtime::MxSlide::ApplyEffect(object, *fxtText, false);
        SlideContent::ApplyBorder(model::classFxBorder(), *fxtText, 1.0f);
        // fxtText may still hold the caption, background and picture of an earlier object.
        // Clearing the picture before loading also means that a missing or unreadable file leaves
        // the box blank instead of showing the last picture.
        fxtText->setCaption(QString());
        fxtText->setBackStyle(0);
        fxtText->setPicture(QImage());
        const QString path = SlideContent::FilePath(frames.first(), folder);
        // Neither a missing file nor a failed load ends the case: a message is given, the
        // transparency is still set and the control is returned without a picture.
        if (!common::Utility::FileExists(path)) {
            SlideContent::MissingFileMessage(frames.first());
        } else {
            try {
                fxtText->setPictureFile(platform::HostPath(path));
            } catch (const platform::Error& error) {
                SlideContent::LoadErrorMessage(frames.first(), error);
            }
        }
        fxtText->setPictureVisible(true);
        fxtText->setTransparent(animation.MoveEffect().TransparentEnabled());
        fxtText->setTransparentColor(animation.MoveEffect().TransparentColor());
        return fxtText;
    }
    default:
        return nullptr;
    }
}

// Ends an hourglass that was set while the dialog was being opened.
void frmObjOrder::OnActivate()
{
    DialogForm::OnActivate();
    platform::SetScreenPointer(platform::MousePointer::Default);
}

// Shows the hourglass while the dialog closes. This class does not set the pointer back
// afterwards.
void frmObjOrder::OnUnload()
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    DialogForm::OnUnload();
}

} // namespace show
