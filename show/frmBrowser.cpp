/*
 * Lists the picture files of one folder and shows them as thumbnails in a small tool window, from
 * which a picture can be dragged out as a file. ReadFolder fills m_folder and m_pictures and
 * resets the scroll bar; ShowThumbnails then draws from the bar's value on, so slot k stands for
 * picture value + k wherever a slot is looked up. eventFilter receives the mouse events of the
 * pictures and strips and turns them into details, the folder's path or a drag. Show keeps its
 * window in a guarded pointer, which empties itself once closing has deleted the window.
 */
#include "show/frmBrowser.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "controls/MxCoolButton.h"
#include "controls/MxPanel.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/DialogFrame.h"
#include "platform/ui/Events.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/TwipsLayout.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>
#include <algorithm>
#include <utility>

namespace show {

namespace {

// Places and sizes here are in twips. Slot k begins at kFrameTop + k * kFrameStep, so slot 2
// begins at 900 + 2 * 1560 = 4020.
constexpr int kFrameTop = 900;
constexpr int kFrameStep = 1560;
// The strip under each picture that names its file.
constexpr int kNameHeight = 330;

// Returned by reference so that Show can assign to it. The QPointer turns null when the window is
// deleted, and the next Show then makes a new one instead of using a dead address.
QPointer<frmBrowser>& Instance()
{
    static QPointer<frmBrowser> browser;
    return browser;
}

// An empty runner is the normal state: StartDrag then runs the drag itself.
frmBrowser::DragRunner& Runner()
{
    static frmBrowser::DragRunner runner;
    return runner;
}

// The low byte comes first: bytes 0x18 0x00 give 24. The casts to quint8 keep a byte above 127
// from being widened as a negative number. The caller must have checked that at + 1 lies inside
// the array.
quint16 Little16(const QByteArray& bytes, int at)
{
    return quint16(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8));
}

// Bits per pixel as the file stores them: the header of a bitmap or of a
// PNG, else what the decoder reports; 0 when unknown.
int ColourDepth(const QString& host)
{
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // 32 bytes reach past the last field read below, the bitmap's bytes 28 and 29. A shorter file
    // yields fewer, hence the size tests before the indexing.
    const QByteArray head = file.read(32);
    if (head.size() >= 30 && head.startsWith("BM"))
        return Little16(head, 28);
    if (head.size() >= 26 && head.startsWith("\x89PNG")) {
        // Byte 24 counts the bits of one channel and byte 25 tells the colour type, so the depth
        // is their product with the number of channels: 8 bits with type 6 give 4 * 8 = 32.
        const int bits = quint8(head[24]);
        switch (quint8(head[25])) {
        case 0: return bits;      // grey
        case 2: return 3 * bits;  // RGB
        case 3: return bits;      // palette
        case 4: return 2 * bits;  // grey and alpha
        case 6: return 4 * bits;  // RGBA
        default: return 0;
        }
    }
    QImageReader reader(host);
    const QImage::Format format = reader.imageFormat();
    return format == QImage::Format_Invalid ? 0 : QImage::toPixelFormat(format).bitsPerPixel();
}

// The picture decoded at the size it shows in the room, not at its own.
// A picture of a palette is read whole and scaled here in its colours:
// scaled as it lies, one of two colours comes out black and white.
QImage Thumbnail(const QString& host, const QSize& room)
{
    QImageReader reader(host);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The picture's proportions are kept: 1600x400 in a room of 160x70 becomes 160x40. The lower
    // bound of 1x1 is for very flat pictures: 2000x5 would come out as 160x0, an empty size. An
    // unknown size stays invalid, and the picture is then returned as it was read.
    const QSize shown = size.isValid() ? size.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)) : QSize();
    const QImage::Format format = reader.imageFormat();
    const bool palette =
        format == QImage::Format_Mono || format == QImage::Format_MonoLSB || format == QImage::Format_Indexed8;
    // Where the format's reader can scale while decoding, a large picture need not be held whole
    // in memory. The others, and pictures of a palette, are read whole and scaled below.
    if (shown.isValid() && !palette && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        reader.setScaledSize(shown);
        return reader.read();
    }
    const QImage whole = reader.read();
    if (whole.isNull() || !shown.isValid() || whole.size() == shown)
        return whole;
    // Smooth scaling mixes neighbouring colours, which a palette cannot hold, so the picture goes
    // to 32 bits first. The proportions are already in shown, so the scaling need not keep them.
    return whole.convertToFormat(whole.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32)
        .scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The pixels a name has in its strip, inside the strip's bevels.
int NameRoom(const QWidget& strip)
{
    // The bevel's 45 twips go off at both ends and 2 pixels more. At 15 twips to the pixel a strip
    // of 150 pixels leaves 150 - 6 - 2 = 142. The result is at least 1, however narrow the strip.
    return std::max(1, strip.width() - 2 * platform::ScreenMetrics::TwipsToPixels(45) - 2);
}

// A depth not named here, such as 48 or the 0 of an unknown one, gives an empty text, and the
// status line just leaves it out.
QString DepthText(int bits)
{
    switch (bits) {
    case 1: return QStringLiteral("Bianco e Nero");
    case 4: return QStringLiteral("16 colori");
    case 8: return QStringLiteral("256 colori");
    case 16: return QStringLiteral("64k colori");
    case 24:
    case 32: return QStringLiteral("True Color");
    default: return QString();
    }
}

} // namespace

const QStringList& frmBrowser::PictureExtensions()
{
    static const QStringList extensions{
        QStringLiteral("bmp"), QStringLiteral("dib"), QStringLiteral("jif"), QStringLiteral("jpg"),
        QStringLiteral("kqp"), QStringLiteral("pcx"), QStringLiteral("png"), QStringLiteral("rle"),
        QStringLiteral("tga"), QStringLiteral("tif"), QStringLiteral("wmf"), QStringLiteral("wpg")};
    return extensions;
}

// Makes the controls first and reads the folder last, because ReadFolder already writes to the
// scroll bar, the counter and both control arrays.
frmBrowser::frmBrowser(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    using platform::MakeControl;
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowTitle(QStringLiteral("Inserimento veloce"));
    // Closing the window deletes it. Code that lets events in must therefore check that the window
    // is still there, as ShowThumbnails does.
    setAttribute(Qt::WA_DeleteOnClose);
    // Wide enough for the window manager to write the title whole.
    constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;
    // The title's width comes in pixels and is turned into twips, the unit of the places below;
    // resize turns the result back into pixels.
    const int width = std::max(2940, platform::TitleBarWidth(*this) * kTpp);
    resize(width / kTpp, platform::ScreenMetrics::TwipsToPixels(kFrameTop + kShown * kFrameStep + 60));
    // Without tracking, Qt sends mouse moves only while a button is held, and the status line
    // would not follow the pointer. The pictures and strips need it set for themselves too.
    setMouseTracking(true);

    cmbApri = MakeControl<mx3d::MxCoolButton>(this, QStringLiteral("cmbApri"), QString(), 60, 60, 390, 390);
    cmbApri->setToolTip(QStringLiteral("Cambia cartella"));
    cmbApri->setPicture(style()->standardPixmap(QStyle::SP_DirOpenIcon));
    ImgCnt = MakeControl<mx3d::MxPanel>(this, QStringLiteral("ImgCnt"), QString(), 510, 60, width - 570, 390);
    ImgCnt->setCaption(QStringLiteral("Numero file:"));
    ImgCnt->setToolTip(QStringLiteral("Barra informazioni"));
    pnlStatus = MakeControl<mx3d::MxPanel>(this, QStringLiteral("pnlStatus"), QString(), 60, 510, width - 120, 330);
    pnlStatus->setToolTip(QStringLiteral("Tipo oggetto"));
    // Each thumbnail: the picture in its sunken frame, its file's name in
    // the strip under it; the scroll bar at the right.
    constexpr int kBarWidth = 255;
    // What the left margin, the bar, the gap before it and the right margin leave over: at the
    // least width, 2940 - 60 - 255 - 60 - 60 = 2505 twips.
    const int frameWidth = width - 60 - kBarWidth - 60 - 60;
    for (int k = 0; k < kShown; ++k) {
        const int top = kFrameTop + k * kFrameStep;
        auto* picture =
            MakeControl<QLabel>(this, QString(), QString(), 60, top, frameWidth, kFrameStep - 60 - kNameHeight);
        // The slot number given here is what eventFilter gets back from IndexOf.
        imgPrev.Adopt(k, picture);
        picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        picture->setAlignment(Qt::AlignCenter);
        picture->setMouseTracking(true);
        // Mouse events over a picture go to the label, not to this window; the filter brings them
        // to eventFilter.
        picture->installEventFilter(this);
        picture->hide();
        // The strip starts where the picture ends, 1560 - 60 - 330 = 1170 twips below the slot's
        // top. The remaining 60 twips separate it from the next slot.
        auto* frame = MakeControl<mx3d::MxPanel>(this, QString(), QString(), 60, top + kFrameStep - 60 - kNameHeight,
                                                 frameWidth, kNameHeight);
        Diapo.Adopt(k, frame);
        frame->setAlignment(mx3d::PnlCenter);
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
        frame->hide();
    }
    VScroll = MakeControl<QScrollBar>(this, QStringLiteral("VScroll"), QString(), width - 60 - kBarWidth, kFrameTop,
                                      kBarWidth, kShown * kFrameStep - 60);
    VScroll->setOrientation(Qt::Vertical);
    // An arrow click moves by five pictures, as a page click does, so either brings a fresh set
    // into the five slots.
    VScroll->setSingleStep(5);
    VScroll->setPageStep(5);
    VScroll->setRange(0, 0);
    connect(cmbApri, &mx3d::MxCoolButton::Click, this, [this] { cmbApri_Click(); });
    // The new value is not passed on: ShowThumbnails reads it from the bar itself.
    connect(VScroll, &QScrollBar::valueChanged, this, [this] { ShowThumbnails(); });

    ReadFolder(platform::CurrentFolder());
    ShowFolderStatus();
}

frmBrowser::~frmBrowser() = default;

// The owner matters only when a window is made. One that is already open keeps its owner and the
// place the user gave it, and is just brought to the front.
frmBrowser& frmBrowser::Show(QWidget* owner)
{
    if (!Instance()) {
        Instance() = new frmBrowser(owner);
        Instance()->PlaceBeside(owner);
    }
    frmBrowser& browser = *Instance();
    browser.show();
    browser.raise();
    browser.activateWindow();
    return browser;
}

// Without an owner the window stays where the window manager puts it. Otherwise the place is
// worked out in screen coordinates and then held inside the screen.
void frmBrowser::PlaceBeside(QWidget* owner)
{
    // At the right end of the owner's work area, below its menu and tool
    // bars, the title bar of its frame in sight: over no command.
    if (!owner)
        return;
    QWidget* area = owner->findChild<QMdiArea*>();
    if (!area)
        area = owner;
    const QRect work(area->mapToGlobal(QPoint(0, 0)), area->size());
    const QRect screen = area->screen() ? area->screen()->availableGeometry() : work;
    // The frame the window manager adds is not known before the window
    // shows: room for a title bar and a border is kept.
    constexpr int kTitleRoom = 30;
    constexpr int kBorderRoom = 8;
    int left = work.right() - width() - kBorderRoom;
    int top = work.top() + kBorderRoom;
    // std::clamp needs a lower bound not above the upper one. On a screen narrower than the window
    // the upper bound would fall below the left edge; the inner max prevents that, and the left
    // edge wins.
    left = std::clamp(left, screen.left(), std::max(screen.left(), screen.right() - width() - kBorderRoom));
    top = std::clamp(top, screen.top(), std::max(screen.top(), screen.bottom() - height() - kTitleRoom));
    move(left, top);
}

// Null when no browser is open; unlike Show, this makes none.
frmBrowser* frmBrowser::Loaded()
{
    return Instance();
}

void frmBrowser::ReadFolder(const QString& folder)
{
    m_folder = common::Utility::SetBackslash(folder, true);
    m_pictures.clear();
    const QDir host(platform::HostPath(m_folder));
    for (const QString& name : host.entryList(QDir::Files)) {
        if (PictureExtensions().contains(common::Utility::GetExtension(name).toLower()))
            m_pictures << name;
    }
    // The host gives its names in no set order: by name, without regard to case.
    std::sort(m_pictures.begin(), m_pictures.end(), [](const QString& a, const QString& b) {
        // Names that differ only in case, such as "A.bmp" and "a.bmp", compare as equal here. The
        // second comparison, with case, gives them a fixed order.
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    const int count = int(m_pictures.size());
    {
        // Setting the range and the value would each send valueChanged and load the thumbnails
        // again. With the signals held back, the call below loads them once, and it also does so
        // when the value was 0 already.
        const QSignalBlocker quiet(VScroll);
        VScroll->setRange(0, count > 4 ? count - 4 : 0);
        VScroll->setValue(0);
    }
    SetCounter(1);
    ShowThumbnails();
}

// The number counts from 1, so callers add 1 to an index: the third of 12 pictures reads "3/12".
void frmBrowser::SetCounter(int number)
{
    ImgCnt->setCaption(QStringLiteral(" Immagine: ") + QString::number(number) + QLatin1Char('/')
                       + QString::number(m_pictures.size()));
}

void frmBrowser::SetStatus(const QString& text)
{
    // Called at every mouse move; a text that already stands there is not set again.
    if (pnlStatus->Caption() != text)
        pnlStatus->setCaption(text);
}

// Empties all the slots, lets the screen catch up, then fills them from the scroll bar's value.
// The window is disabled meanwhile, so that clicks arriving during DoEvents do not start another
// load.
void frmBrowser::ShowThumbnails()
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    setEnabled(false);
    for (int k = 0; k < kShown; ++k) {
        Diapo(k)->hide();
        Diapo(k)->setCaption(QString());
        imgPrev(k)->hide();
        imgPrev(k)->clear();
    }
    // The events let in by DoEvents may close the window, and closing deletes it. The guard tells,
    // and no member may be touched after that.
    QPointer<frmBrowser> self(this);
    platform::DoEvents();
    if (!self)
        return;
    const int first = VScroll->value();
    // Stops at the end of the list, so slots without a picture stay hidden: a folder of three
    // fills slots 0 to 2.
    for (int k = 0; k < kShown && first + k < m_pictures.size(); ++k) {
        const QString& name = m_pictures.at(first + k);
        QLabel* picture = imgPrev(k);
        const QImage image =
            Thumbnail(platform::HostPath(m_folder + QLatin1Char('\\') + name), picture->contentsRect().size());
        // A file that cannot be decoded still gets its empty frame and its name, and can still be
        // dragged.
        if (!image.isNull())
            picture->setPixmap(QPixmap::fromImage(image));
        // A name longer than its strip keeps its start and its end, the
        // type; the whole name shows as the strip's tip.
        const QString shown = name.toLower();
        Diapo(k)->setCaption(Diapo(k)->fontMetrics().elidedText(shown, Qt::ElideMiddle, NameRoom(*Diapo(k))));
        Diapo(k)->setToolTip(shown);
        Diapo(k)->show();
        picture->show();
    }
    SetCounter(first + 1);
    setEnabled(true);
    platform::SetScreenPointer(platform::MousePointer::Default);
}

void frmBrowser::cmbApri_Click()
{
    const QString folder = common::Utility::BrowseFolder(
        QStringLiteral("Scegli la cartella che contiene le immagini da visualizzare:"), this, m_folder);
    // An empty answer leaves the folder, its list and the scroll place as they are.
    if (folder.isEmpty())
        return;
    ReadFolder(folder);
    ShowFolderStatus();
}

void frmBrowser::ShowFolderStatus()
{
    // As the system writes it; a folder longer than the cell keeps its
    // start and its end, the folder's own name.
    const QString folder = platform::ShownPath(m_folder);
    SetStatus(pnlStatus->fontMetrics().elidedText(folder, Qt::ElideMiddle, NameRoom(*pnlStatus)));
}

// Does nothing for a slot past the end of the list. The kilobytes are rounded down: a 640x480
// bitmap of 8 bits with 308278 bytes reads "640x480   256 colori   301 Kb" after its name.
void frmBrowser::ShowDetails(int k)
{
    const int number = VScroll->value() + k;
    if (number < 0 || number >= m_pictures.size())
        return;
    SetCounter(number + 1);
    const QString& name = m_pictures.at(number);
    const QString host = platform::HostPath(m_folder + QLatin1Char('\\') + name);
    const QSize size = QImageReader(host).size();
    const qint64 bytes = QFileInfo(host).size();
    SetStatus(name + QStringLiteral(":   ") + QString::number(size.width()) + QLatin1Char('x')
              + QString::number(size.height()) + QStringLiteral("   ") + DepthText(ColourDepth(host))
              + QStringLiteral("   ") + QString::number(bytes / 1024) + QStringLiteral(" Kb"));
}

// The caller takes over the returned object; StartDrag hands it to the drag. For a slot without a
// picture it carries no URL, which the editing surface does not accept.
QMimeData* frmBrowser::DragData(int k) const
{
    const int number = VScroll->value() + k;
    auto* data = new QMimeData;
    if (number >= 0 && number < m_pictures.size())
        data->setUrls({QUrl::fromLocalFile(platform::HostPath(m_folder + QLatin1Char('\\') + m_pictures.at(number)))});
    return data;
}

frmBrowser::DragRunner frmBrowser::setDragRunner(DragRunner runner)
{
    // Gives back the runner set before, so that the caller can restore it later. Setting an empty
    // one returns to the normal drag.
    return std::exchange(Runner(), std::move(runner));
}

void frmBrowser::StartDrag(int k)
{
    QLabel* picture = imgPrev(k);
    auto* drag = new QDrag(picture);
    drag->setMimeData(DragData(k));
    // The picture under the pointer fits in 64x64 and keeps its proportions: a thumbnail of 160x40
    // is carried as 64x16. Without a decoded picture the drag goes ahead without one.
    if (!picture->pixmap().isNull())
        drag->setPixmap(picture->pixmap().scaled(64, 64, Qt::KeepAspectRatio));
    if (Runner())
        Runner()(*drag);
    else
        drag->exec(Qt::CopyAction);
    drag->deleteLater();
}

bool frmBrowser::eventFilter(QObject* watched, QEvent* event)
{
    // The watched object is a picture or a strip. The cast gives null for the other kind, and an
    // index of 0 or more tells which slot was hit.
    const int picture = imgPrev.IndexOf(qobject_cast<QLabel*>(watched));
    const int frame = Diapo.IndexOf(qobject_cast<mx3d::MxPanel*>(watched));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (picture >= 0 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // A press only notes the slot and the point. The drag waits until the pointer has
            // moved far enough, so a plain click starts none.
            m_pressed = picture;
            m_pressAt = static_cast<QMouseEvent*>(event)->position().toPoint();
        }
        break;
    case QEvent::MouseButtonRelease:
        m_pressed = -1;
        break;
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (picture >= 0) {
            // The press must have been on this same picture and the button still be held. The
            // distance adds both directions: from (20,20) to (26,25) is 6 + 5 = 11, enough where
            // the system asks for 10.
            if (m_pressed == picture && (mouse->buttons() & Qt::LeftButton)
                && (mouse->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
                // Cleared before the drag, which takes the release of the button for itself; a
                // press left standing could start a second drag.
                m_pressed = -1;
                StartDrag(picture);
                return true;
            }
            ShowDetails(picture);
        } else if (frame >= 0) {
            ShowFolderStatus();
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Reached when the pointer is over the window's bare parts; it replaces a picture's details with
// the folder's path.
void frmBrowser::mouseMoveEvent(QMouseEvent* event)
{
    ShowFolderStatus();
    QWidget::mouseMoveEvent(event);
}

} // namespace show
