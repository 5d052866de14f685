#include "show/frmObjOrder.h"

#include "show/ShowProgram.h"
#include "show/frmBuilder.h"
#include "show/frmMain.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classCountry.h"
#include "editor/shell/classSize.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "model/classPlyDocument.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/fx/FxControl.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/TwipsLayout.h"
#include "runtime/MxSlide.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QRect>
#include <QTimer>
#include <QPushButton>

namespace show {

namespace {

using model::SlideObject;
constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;
// The preview box, twips.
constexpr int kBoxWidth = 3225;
constexpr int kBoxHeight = 2565;

QString ShapeName(qint32 shape)
{
    static const char* const names[] = {
        "Rettangolo", "Quadrato", "Ovale", "Cerchio", "Rettangolo smussato", "Quadrato smussato", "Ottagono",
        "Stella", "Triangolo equilatero", "Triangolo con punta a destra", "Triangolo con punta in alto",
        "Triangolo con punta a sinistra", "Triangolo con punta in basso", "Rombo", "Pentagono", "Esagono"};
    return shape >= 0 && shape < 16 ? QString::fromUtf8(names[shape]) : QString();
}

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
// background fill the box; texts and animations keep their proportions,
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
        const double factor = w > h ? kBoxWidth / w : kBoxHeight / h;
        const int width = qRound(w * factor);
        const int height = qRound(h * factor);
        const QRect box = w > h ? QRect(0, (kBoxHeight - height) / 2, width, height)
                                : QRect((kBoxWidth - width) / 2, 0, width, height);
        return {box, factor};
    }
    case SlideObject::KindLine: {
        if (w > h) {
            const int thick = qMax(15, qRound(h * kBoxWidth / w));
            return {QRect(0, (kBoxHeight - thick) / 2, kBoxWidth, thick), 1.0};
        }
        const int thick = qMax(15, qRound(w * kBoxHeight / h));
        return {QRect((kBoxWidth - thick) / 2, 0, thick, kBoxHeight), 1.0};
    }
    default:
        return {QRect(0, 0, kBoxWidth, kBoxHeight), 1.0};
    }
}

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
    SetSizeTwips(7560, 4200);
    Label1 = Add<QLabel>(QStringLiteral("Label1"), QStringLiteral("Oggetti della diapositiva:"), 120, 120, 3600, 255);
    pnlList = Add<QListWidget>(QStringLiteral("pnlList"), QString(), 120, 420, 3600, 3000);
    pnlList->setDragDropMode(QAbstractItemView::InternalMove);
    pnlList->setDefaultDropAction(Qt::MoveAction);
    fmePreview = Add<QGroupBox>(QStringLiteral("fmePreview"), QStringLiteral("Anteprima"), 3840, 120, 3555, 2925);
    imgPreview = platform::MakeControl<QLabel>(fmePreview, QStringLiteral("imgPreview"), QString(), 165, 240,
                                               kBoxWidth, kBoxHeight);
    imgPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmbProperties = Add<QPushButton>(QStringLiteral("cmbProperties"), QStringLiteral("&Proprietà ..."), 3840, 3150,
                                     1680, 375);
    cmbProperties->setEnabled(false);
    CmbOK = Add<QPushButton>(QStringLiteral("CmbOK"), QStringLiteral("&OK"), 5640, 3150, 840, 375);
    CmbAnnulla = Add<QPushButton>(QStringLiteral("CmbAnnulla"), QStringLiteral("&Annulla"), 6555, 3150, 840, 375);
    CmbOK->setDefault(true);
    setCancelButton(CmbAnnulla);

    pnlObjMenu = new QMenu(this);
    pnlObjMenu->setObjectName(QStringLiteral("pnlObjMenu"));
    static const char* const entries[] = {"       Dimensioni...", "       Bordo...", "       Effetto...",
                                          "       Suono e attesa...", "       Trascinamento...", "       Oggetto..."};
    for (int k = 0; k < 6; ++k) {
        if (k == 5)
            pnlObjMenu->addSeparator();
        QAction* entry = pnlObjMenu->addAction(QString::fromUtf8(entries[k]));
        entry->setObjectName(QStringLiteral("lblMenu(%1)").arg(k));
        connect(entry, &QAction::triggered, this, [this, k] { RunEntry(k); });
        lblMenu[size_t(k)] = entry;
    }

    connect(pnlList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_building && row >= 0)
            SelectRow(row + 1);
    });
    connect(pnlList->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
                RowsMoved(start, row > start ? row - 1 : row);
            });
    connect(cmbProperties, &QPushButton::clicked, this, [this] {
        PrepareMenu();
        pnlObjMenu->popup(cmbProperties->mapToGlobal(QPoint(cmbProperties->width(), 0)));
    });
    connect(CmbOK, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 1); });
    connect(CmbAnnulla, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 2); });
    BuildRows();
    common::Utility::CenterForm(this);
}

frmObjOrder::~frmObjOrder() = default;

void frmObjOrder::setCountry(qint32 code)
{
    m_country = code;
    BuildRows();
}

QString frmObjOrder::RowText(const SlideObject& object) const
{
    const QString number = QString::number(object.Index());
    switch (object.ObjType()) {
    case SlideObject::KindBackground: {
        const QString file = static_cast<const model::classMxObjBackg&>(object).FileName();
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
        return name + number + QStringLiteral(" (") + text.left(30).trimmed() + QStringLiteral("...)");
    }
    case SlideObject::KindAnimation: {
        const auto& frames = static_cast<const model::classMxObjAnimation&>(object).FrameList();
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
    m_building = true;
    pnlList->clear();
    for (const auto& object : m_slide->Doc()) {
        auto* row = new QListWidgetItem(RowText(*object), pnlList);
        // The background cannot be dragged, and nothing goes before it.
        if (object->ObjType() == SlideObject::KindBackground)
            row->setFlags(row->flags() & ~(Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled));
        else
            row->setFlags(row->flags() & ~Qt::ItemIsDropEnabled);
    }
    if (m_selected >= 1 && m_selected <= pnlList->count())
        pnlList->setCurrentRow(m_selected - 1);
    m_building = false;
}

std::shared_ptr<SlideObject> frmObjOrder::Selected() const
{
    if (m_selected < 1 || m_selected > m_slide->Count())
        return nullptr;
    return m_slide->Item(m_selected);
}

void frmObjOrder::SelectRow(int row)
{
    if (row < 1 || row > m_slide->Count())
        return;
    m_selected = row;
    cmbProperties->setEnabled(true);
    if (pnlList->currentRow() != row - 1) {
        m_building = true;
        pnlList->setCurrentRow(row - 1);
        m_building = false;
    }
    ShowPreview();
}

void frmObjOrder::RowsMoved(int from, int to)
{
    // The list moved the row itself; the slide follows, or the list is built again.
    MoveObject(from + 1, to + 1);
    BuildRows();
    SelectRow(m_selected);
}

void frmObjOrder::MoveObject(int source, int target)
{
    if (source == target || source < 2 || source > m_slide->Count())
        return;
    if (target <= 1) {
        platform::MsgBox(QStringLiteral("Non è possibile inserire degli oggetti prima dello sfondo."),
                         platform::MsgIcon::Exclamation);
        BuildRows();
        return;
    }
    const auto object = m_slide->Item(source);
    m_slide->RemoveObj(source);
    if (target >= m_slide->Count() + 1)
        m_slide->AddObj(object);
    else
        m_slide->InsertObj(object, target - 1);
    BuildRows();
    SelectRow(qMin(target, m_slide->Count()));
    MarkModified();
}

void frmObjOrder::PrepareMenu()
{
    const auto object = Selected();
    if (!object)
        return;
    for (int k : {0, 1, 2, 4})
        lblMenu[size_t(k)]->setEnabled(true);
    switch (object->ObjType()) {
    case SlideObject::KindBackground:
        lblMenu[0]->setEnabled(false);
        lblMenu[1]->setEnabled(false);
        break;
    case SlideObject::KindMovingText:
        lblMenu[1]->setEnabled(false);
        lblMenu[4]->setEnabled(false);
        break;
    case SlideObject::KindShape:
    case SlideObject::KindLine: lblMenu[1]->setEnabled(false); break;
    case SlideObject::KindAnimation:
    case SlideObject::KindVideo: lblMenu[4]->setEnabled(false); break;
    default: break;
    }
    lblMenu[5]->setText(EntryName(object->ObjType()));
}

void frmObjOrder::RunEntry(int entry)
{
    const auto object = Selected();
    if (!object)
        return;
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    pnlObjMenu->hide();
    platform::DoEvents();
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
            if (auto* viewer = dynamic_cast<platform::fx::FxControl*>(
                    surface ? surface->mxsSlide->GetObjViewer(object) : nullptr)) {
                size.setOriginalWidth(qint16(viewer->FXWidth() / kTpp));
                size.setOriginalHeight(qint16(viewer->FXHeight() / kTpp));
            }
        } else if (kind == SlideObject::KindLine) {
            const qint16 thin = qint16(qRound(450.0 / kTpp));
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
            drag->setOriginalLeft(object->Left());
            drag->setOriginalTop(object->top());
            drag->ShowDialog();
            changed = drag->Modified();
        }
        break;
    case 5: {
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
        BuildRows();
        ShowPreview();
    }
    platform::SetScreenPointer(platform::MousePointer::Default);
}

void frmObjOrder::ShowPreview()
{
    // The stage lets events run while it draws: the preview is drawn once the
    // handler that asked for it has returned, while the dialog shows.
    // Asks made before it is drawn are one.
    imgPreview->clear();
    if (m_previewPending)
        return;
    m_previewPending = true;
    QTimer::singleShot(0, this, [this] {
        m_previewPending = false;
        if (isVisible())
            DrawPreview();
    });
}

void frmObjOrder::DrawPreview()
{
    const auto object = Selected();
    frmMain* main = Program().MainWindow();
    if (!object || !main || object->Width() <= 0 || object->Height() <= 0)
        return;
    // The preview is drawn on a stage of the main window that is never shown.
    runtime::MxSlide* stage = main->PreviewStage();
    stage->setCountry(m_country);
    stage->Clear(true);
    // The object alone on a slide of the preview box's size, placed by its kind.
    auto preview = std::make_shared<model::classPlyDocument>();
    preview->setFileName(m_slide->FileName());
    auto copy = SlideObject::NewOfKind(object->ObjType());
    copy->Initialize(object.get());
    copy->setObjType(object->ObjType());
    const PreviewPlace place = PlaceInPreview(*object);
    if (auto* copied = dynamic_cast<model::classMxObjBackg*>(copy.get())) {
        // A picture named but missing: the preview shows the colour; the
        // slide's own background keeps its sizing.
        const QString file = copied->FileName().trimmed();
        if (copied->Autosize() < 4 && !file.isEmpty()
            && !common::Utility::FileExists(common::Utility::SetBackslash(m_slide->Path(), false) + file)) {
            platform::MsgBox(QStringLiteral("Non è possibile trovare il file: ") + file,
                             platform::MsgIcon::Exclamation);
            copied->setAutosize(4);
        }
    } else {
        // The picture fills the box.
        if (auto* image = dynamic_cast<model::classMxObjImage*>(copy.get()))
            image->setAutosize(2);
        auto background = std::make_shared<model::classMxObjBackg>();
        background->Initialize();
        background->setWidth(qRound(kBoxWidth / place.scale));
        background->setHeight(qRound(kBoxHeight / place.scale));
        background->setBackColor(0xFFFFFF);
        background->setAutosize(4);
        preview->AddObj(background);
    }
    copy->setLeft(qint16(qRound(place.box.left() / place.scale)));
    copy->setTop(qint16(qRound(place.box.top() / place.scale)));
    copy->setWidth(qRound(place.box.width() / place.scale));
    copy->setHeight(qRound(place.box.height() / place.scale));
    preview->AddObj(copy);
    stage->Move(0, 0, kBoxWidth, kBoxHeight);
    stage->setFileFolder(m_slide->Path());
    stage->Show(preview, false, false, float(place.scale));
    imgPreview->setPixmap(QPixmap::fromImage(stage->hDib()));
}

void frmObjOrder::OnActivate()
{
    DialogForm::OnActivate();
    platform::SetScreenPointer(platform::MousePointer::Default);
}

void frmObjOrder::OnUnload()
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    DialogForm::OnUnload();
}

} // namespace show
