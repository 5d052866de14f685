#include "text/frmRooll.h"

#include "platform/core/ScreenMetrics.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/TwipsLayout.h"
#include "text/modRool.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace text {

namespace {

constexpr int kTpx = platform::ScreenMetrics::kTwipsPerPixel;

int Px(double twips) { return int(std::lround(twips / kTpx)); }

// The bar: it shows its persistent drawing under its controls.
class RulerBar : public QWidget
{
public:
    RulerBar(frmRooll& ruler, QWidget* parent) : QWidget(parent), m_ruler(ruler) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
        if (!m_ruler.Canvas.isNull())
            painter.drawImage(0, 0, m_ruler.Canvas);
    }

private:
    frmRooll& m_ruler;
};

// The pictures of the markers and of the bar, ours.
QPixmap MarkerPicture(const QString& kind)
{
    const bool tall = kind == QLatin1String("Lefti") || kind == QLatin1String("docw");
    QPixmap picture(9, tall ? 12 : 8);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    if (kind == QLatin1String("FirstLi")) {
        p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(8, 0), QPoint(8, 3), QPoint(4, 7), QPoint(0, 3)}));
    } else if (kind == QLatin1String("Lefti")) {
        p.drawPolygon(QPolygon({QPoint(4, 0), QPoint(8, 4), QPoint(8, 6), QPoint(0, 6), QPoint(0, 4)}));
        p.drawRect(0, 7, 8, 4);
    } else if (kind == QLatin1String("righti")) {
        p.drawPolygon(QPolygon({QPoint(4, 0), QPoint(8, 4), QPoint(8, 7), QPoint(0, 7), QPoint(0, 4)}));
    } else {
        p.setBrush(Qt::black);
        p.drawRect(3, 0, 2, 11);
        p.drawRect(0, 9, 8, 2);
    }
    return picture;
}

QPixmap StepChangerPicture()
{
    QPixmap picture(19, 7);
    picture.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&picture);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(5, 0), QPoint(5, 6)}));
    p.drawPolygon(QPolygon({QPoint(17, 3), QPoint(13, 0), QPoint(13, 6)}));
    return picture;
}

QImage AreaPicture(bool body)
{
    QImage picture(16, 32, QImage::Format_RGB32);
    picture.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&picture);
    if (body) {
        // The body: a white band between grey edges.
        p.fillRect(0, 6, 16, 14, Qt::white);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(0, 5, 15, 5);
    } else {
        p.setPen(Qt::white);
        p.drawLine(0, 0, 15, 0);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(0, 31, 15, 31);
    }
    return picture;
}

QFrame* Bar(QWidget* parent, const QString& name, bool filled)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(name);
    if (filled) {
        bar->setAutoFillBackground(true);
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, Qt::black);
        bar->setPalette(palette);
    }
    // Presses go to the bar under it.
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    return bar;
}

} // namespace

frmRooll::frmRooll(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRooll"));
    setWindowTitle(QStringLiteral("Barra Righello"));
    Picture1 = new RulerBar(*this, this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    m_bar = Picture1;
    Picture1->setFixedHeight(Px(kBarHeight));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    Picture1->setFont(font);
    Picture1->setEnabled(false);
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);

    TabType = Bar(Picture1, QStringLiteral("TabType"), false);
    TabType->setFrameShape(QFrame::Box);
    TabType->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #808080; }"));
    platform::PlaceTwips(TabType, 45, 30, 270, 315);
    Shape1 = Bar(Picture1, QStringLiteral("Shape1"), false);
    Shape1->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #FFFFFF; }"));
    tabth = Bar(Picture1, QStringLiteral("tabth"), true);
    tabtv = Bar(Picture1, QStringLiteral("tabtv"), true);
    platform::PlaceTwips(tabth, 0, 0, 120, 30);
    platform::PlaceTwips(tabtv, 0, 0, 30, 90);
    tabschande = new QLabel(Picture1);
    tabschande->setObjectName(QStringLiteral("tabschande"));
    tabschande->setPixmap(StepChangerPicture());
    tabschande->setFocusPolicy(Qt::NoFocus);
    tabschande->installEventFilter(this);
    platform::PlaceTwips(tabschande, 60, 360, 285, 105);
    Shape2 = Bar(Picture1, QStringLiteral("Shape2"), false);
    platform::PlaceTwips(Shape2, 0, 90, 0, 210);
    Shape2->hide();
    const auto marker = [this](const QString& name) {
        auto* image = new QLabel(Picture1);
        image->setObjectName(name);
        image->setPixmap(MarkerPicture(name));
        image->resize(image->pixmap().size());
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        return image;
    };
    FirstLi = marker(QStringLiteral("FirstLi"));
    Lefti = marker(QStringLiteral("Lefti"));
    righti = marker(QStringLiteral("righti"));
    docw = marker(QStringLiteral("docw"));
    Lefti->setCursor(Qt::SizeHorCursor);
    righti->setCursor(Qt::SizeHorCursor);
    tabv.Adopt(0, Bar(Picture1, QString(), true));
    tabh.Adopt(0, Bar(Picture1, QString(), true));
    platform::PlaceTwips(tabv(0), 0, 0, 30, 60);
    platform::PlaceTwips(tabh(0), 0, 0, 90, 30);
    tabv(0)->hide();
    tabh(0)->hide();
    Picture2 = AreaPicture(false);
    picture3 = AreaPicture(true);

    // The geometry.
    const QRect type = TabType->geometry();
    W0 = int(std::lround(double(type.width() * kTpx + 2 * type.x() * kTpx) / kTpx));
    Shape1->setGeometry(type.x() + 1, type.y() + 1, type.width(), type.height());
    Shape1->lower();
    tabschande->move(type.x(), tabschande->y());
    Place(tabth, type.x() * kTpx + (type.width() * kTpx - tabth->width() * kTpx) / 2,
          type.y() * kTpx + (type.height() * kTpx - tabth->height() * kTpx) / 2);
    const int thLeft = LeftOf(tabth);
    TabStrokeLeft[0] = thLeft;
    TabStrokeLeft[1] = int(std::lround(thLeft + tabth->width() * kTpx / 2.0 - kTpx));
    TabStrokeLeft[2] = int(std::lround(thLeft + tabth->width() * kTpx - 2.0 * kTpx));
    Place(tabtv, TabStrokeLeft[0], tabth->y() * kTpx + tabth->height() * kTpx - tabtv->height() * kTpx);
    T = Shape2->y() * kTpx;
    B = Shape2->height() * kTpx;
    const int bandBottom = T + B;
    Place(tabv(0), 0, bandBottom - tabv(0)->height() * kTpx);
    Place(tabh(0), 0, bandBottom - tabh(0)->height() * kTpx);
    G = 20 * kTpx;
    H = 5 * kTpx;
    Place(FirstLi, 0, T + 4 * kTpx - FirstLi->height() * kTpx);
    Place(Lefti, 0, bandBottom - 3 * kTpx);
    Place(righti, 0, bandBottom - 3 * kTpx);
    Place(docw, 0, T + kTpx);
}

frmRooll::~frmRooll()
{
    // The bar lives in the main window once attached; it goes with its window.
    if (m_bar && m_bar->parent() != this)
        delete m_bar.data();
}

int frmRooll::LeftOf(const QWidget* control)
{
    const QVariant kept = control->property("LeftTw");
    return kept.isValid() ? kept.toInt() : control->x() * kTpx;
}

void frmRooll::MoveLeft(QWidget* control, int twips)
{
    control->setProperty("LeftTw", twips);
    control->move(Px(twips), control->y());
}

void frmRooll::Place(QWidget* control, int left, int top)
{
    control->setProperty("LeftTw", left);
    control->move(Px(left), Px(top));
}

bool frmRooll::HitImage(int x, int y, const QWidget* image) const
{
    const int left = LeftOf(image);
    const int top = image->y() * kTpx;
    return x >= left && x <= left + image->width() * kTpx && y >= top && y <= top + image->height() * kTpx;
}

bool frmRooll::HitTabType(int x, int y, const QWidget* box) const { return HitImage(x, y, box); }

int frmRooll::LimitDrag(int x) const
{
    int left = x - GrabOffset;
    const int r = LeftOf(righti);
    const int m = std::max(LeftOf(FirstLi), LeftOf(Lefti));
    const int d = LeftOf(docw);
    const int c = CompanionDistance;
    switch (DragKind) {
    case 1:
        left = std::min(left, r - G);
        break;
    case 2:
    case 3:
        left = std::min(left, (DragKind == 3 && c < 0) ? r + c - G : r - G);
        // The marker's centre never goes left of the text's left edge.
        left = std::max(left, Origin - H);
        break;
    case 4:
        left = std::max(left, m + G);
        left = std::min(left, d - H);
        break;
    case 5:
        left = std::max(left, m + c + G);
        break;
    default:
        break;
    }
    return left + GrabOffset;
}

void frmRooll::Picture1_MouseDown(Qt::MouseButton button, int x, int y)
{
    if (!Bound)
        return;
    Bound->setDisplayMode(2);
    modRool::PlaceRulerMarkers();
    DragKind = 0;
    Companion = nullptr;
    CompanionDistance = 0;
    if (HitImage(x, y, FirstLi)) {
        DragKind = 1;
        Dragged = FirstLi;
    } else if (HitImage(x, y, Lefti)) {
        Dragged = Lefti;
        if (y < tabschande->y() * kTpx) {
            DragKind = 2;
        } else {
            DragKind = 3;
            Companion = FirstLi;
            CompanionDistance = LeftOf(Lefti) - LeftOf(FirstLi);
        }
    } else if (HitImage(x, y, righti)) {
        DragKind = 4;
        Dragged = righti;
    } else if (HitImage(x, y, docw)) {
        DragKind = 5;
        Dragged = docw;
        Companion = righti;
        CompanionDistance = LeftOf(docw) - LeftOf(righti);
    } else if (HitTabType(x, y, TabType)) {
        modRool::CycleTabAlignment();
        Bound->setDisplayMode(0);
        return;
    } else {
        if (button == Qt::RightButton)
            modRool::DeleteTabStop(x - Origin);
        else
            modRool::AddTabStop(x - Origin);
        modRool::DrawTabStops();
        if (Bound)
            Bound->setDisplayMode(0);
        return;
    }
    GrabOffset = x - LeftOf(Dragged);
    m_lastX = x;
    Picture1->grabMouse();
    modRool::RememberMarkers();
}

void frmRooll::Picture1_MouseMove(int x)
{
    if (DragKind == 0)
        return;
    m_lastX = x;
    const int left = LimitDrag(x) - GrabOffset;
    MoveLeft(Dragged, left);
    if (Companion)
        MoveLeft(Companion, left - CompanionDistance);
}

void frmRooll::Picture1_MouseUp(int x)
{
    if (DragKind == 0)
        return;
    EndDrag(x);
}

void frmRooll::EndDrag(int x)
{
    const int kind = DragKind;
    if (Bound)
        Bound->setDisplayMode(2);
    const int left = LimitDrag(x) - GrabOffset;
    // The drag is over before the grab goes, so the grab's end is not a second release.
    DragKind = 0;
    Picture1->releaseMouse();
    MoveLeft(Dragged, left);
    if (Companion)
        MoveLeft(Companion, left - CompanionDistance);
    switch (kind) {
    case 1: modRool::ApplyFirstLineIndent(); break;
    case 2: modRool::ApplyHangingIndent(); break;
    case 3: modRool::ApplyLeftIndent(); break;
    case 4: modRool::ApplyRightIndent(); break;
    case 5: modRool::ApplyDocWidth(); break;
    default: break;
    }
    Dragged = nullptr;
    Companion = nullptr;
    modRool::FocusDocument();
    if (Bound)
        Bound->setDisplayMode(0);
}

void frmRooll::tabschande_MouseDown(int x)
{
    if (x > tabschande->width() * kTpx / 2)
        modRool::IncreaseTabStep();
    else
        modRool::DecreaseTabStep();
}

void frmRooll::Picture1_Resize()
{
    // A bar grown wider is drawn again; a narrower one is not.
    const int width = Picture1->width() * kTpx;
    if (DrawnWidth >= 0 && width <= DrawnWidth)
        return;
    DrawnWidth = width;
    modRool::RedrawRuler();
    modRool::FocusDocument();
}

bool frmRooll::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tabschande) {
        if (event->type() == QEvent::MouseButtonPress && Picture1->isEnabled())
            tabschande_MouseDown(qRound(static_cast<QMouseEvent*>(event)->position().x()) * kTpx);
        return QWidget::eventFilter(watched, event);
    }
    if (watched != Picture1)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        Picture1_MouseDown(mouse->button(), qRound(mouse->position().x()) * kTpx,
                           qRound(mouse->position().y()) * kTpx);
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int x = qRound(mouse->position().x()) * kTpx;
        // A drag whose release never came (the button is up) ends here.
        if (DragKind != 0 && mouse->buttons() == Qt::NoButton)
            EndDrag(m_lastX);
        else
            Picture1_MouseMove(x);
        return true;
    }
    case QEvent::MouseButtonRelease:
        Picture1_MouseUp(qRound(static_cast<QMouseEvent*>(event)->position().x()) * kTpx);
        return true;
    case QEvent::UngrabMouse:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // A grab taken away ends the drag as a release where the pointer was last.
        if (DragKind != 0)
            EndDrag(m_lastX);
        break;
    case QEvent::Resize:
        Picture1_Resize();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace text
