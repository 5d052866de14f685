#include "platform/imaging/ImageView.h"

#include "platform/core/Numbers.h"
#include "platform/imaging/ImageViewMembers.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/MouseCodes.h"
#include "platform/imaging/PictureCache.h"
#include "platform/imaging/PictureFile.h"
#include "platform/ui/BgrColor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRubberBand>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <cmath>

namespace platform::imaging {

ImageView::ImageView(QWidget* parent)
    : QWidget(parent)
    , m_hBar(new QScrollBar(Qt::Horizontal, this))
    , m_vBar(new QScrollBar(Qt::Vertical, this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_hBar->hide();
    m_vBar->hide();
    connect(m_hBar, &QScrollBar::valueChanged, this, [this](int value) {
        m_xOffset = value;
        update();
    });
    connect(m_vBar, &QScrollBar::valueChanged, this, [this](int value) {
        m_yOffset = value;
        update();
    });
}

ImageView::~ImageView() = default;

void ImageView::setFileName(const QString& suitePath)
{
    if (suitePath.isEmpty()) {
        m_fileName.clear();
        m_picture = QImage();
        Changed();
        return;
    }
    QImage picture = PictureCache::Shared().Read(suitePath);
    m_picture = std::move(picture);
    m_fileName = suitePath;
    Changed();
}

void ImageView::setDib(const QImage& picture)
{
    m_picture = picture;
    m_fileName.clear();
    Changed();
}

void ImageView::setZoom(int percent)
{
    if (percent < kMinZoom || percent > kMaxZoom)
        throw MakeImagingError(ImagingError::InvalidValue, QStringLiteral("Zoom"));
    m_zoom = percent;
    Changed();
}

void ImageView::setFit(int fit)
{
    m_fit = fit != 0;
    Changed();
}

void ImageView::setXOffset(int pixels)
{
    m_xOffset = pixels;
    Changed();
}

void ImageView::setYOffset(int pixels)
{
    m_yOffset = pixels;
    Changed();
}

int ImageView::ViewWidth() const
{
    if (m_fit)
        return PictureWidth();
    return int(RoundHalfEven(Viewport().width() * 100.0 / m_zoom));
}

int ImageView::ViewHeight() const
{
    if (m_fit)
        return PictureHeight();
    return int(RoundHalfEven(Viewport().height() * 100.0 / m_zoom));
}

void ImageView::setSelection(bool on)
{
    m_selection = on;
    if (!on && m_band) {
        m_band->hide();
        m_selecting = false;
    }
}

void ImageView::setScrollBars(bool on)
{
    m_scrollBars = on;
    Changed();
}

void ImageView::setBackColor(qint32 bgr)
{
    m_backColor = bgr;
    update();
}

void ImageView::setBorderStyle(int style)
{
    m_borderStyle = style == 0 ? 0 : 1;
    Changed();
}

void ImageView::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    ApplyCursor();
}

void ImageView::setMouseIcon(const QCursor& icon)
{
    m_mouseIcon = icon;
    ApplyCursor();
}

QCursor ImageView::MagnifierCursor()
{
    QPixmap glass(32, 32);
    glass.fill(Qt::transparent);
    QPainter p(&glass);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4));
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.end();
    return QCursor(glass, 12, 12);
}

void ImageView::Refresh()
{
    repaint();
}

void ImageView::setJpegQuality(int quality)
{
    if (quality < 1 || quality > 100)
        throw MakeImagingError(ImagingError::InvalidValue, QStringLiteral("JpegQuality"));
    m_jpegQuality = quality;
}

void ImageView::Resize(int width, int height)
{
    m_picture = ResizePicture(m_picture, width, height);
    Changed();
}

void ImageView::SaveJpeg(const QString& suitePath) const
{
    WriteJpeg(m_picture, suitePath, m_jpegQuality);
}

void ImageView::Print(QPainter& painter, const QRect& target) const
{
    if (m_picture.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
    painter.restore();
}

QPointF ImageView::PictureAt(QPointF controlPixel) const
{
    const QRect view = Viewport();
    const QPointF local = controlPixel - view.topLeft();
    if (m_fit) {
        if (view.width() <= 0 || view.height() <= 0)
            return {};
        return {local.x() * PictureWidth() / view.width(), local.y() * PictureHeight() / view.height()};
    }
    return {m_xOffset + local.x() * 100.0 / m_zoom, m_yOffset + local.y() * 100.0 / m_zoom};
}

QPointF ImageView::ControlPointOf(QPointF picturePixel) const
{
    const QRect view = Viewport();
    if (m_fit) {
        if (PictureWidth() == 0 || PictureHeight() == 0)
            return view.topLeft();
        return QPointF(view.topLeft())
               + QPointF(picturePixel.x() * view.width() / PictureWidth(),
                         picturePixel.y() * view.height() / PictureHeight());
    }
    return QPointF(view.topLeft())
           + QPointF((picturePixel.x() - m_xOffset) * m_zoom / 100.0, (picturePixel.y() - m_yOffset) * m_zoom / 100.0);
}

void ImageView::SetByName(const QString& name, const QVariant& value)
{
    const ImageViewMember* member = FindImageViewMember(name);
    if (!member || !member->set)
        throw MakeImagingError(ImagingError::NotSupported, name);
    member->set(*this, value);
}

QVariant ImageView::ByName(const QString& name) const
{
    const ImageViewMember* member = FindImageViewMember(name);
    if (!member || !member->get)
        throw MakeImagingError(ImagingError::NotSupported, name);
    return member->get(*this);
}

// --- drawing ---------------------------------------------------------------

QRect ImageView::InnerRect() const
{
    return rect().adjusted(m_borderStyle, m_borderStyle, -m_borderStyle, -m_borderStyle);
}

QRect ImageView::Viewport() const
{
    QRect view = InnerRect();
    if (m_hBar->isVisibleTo(this))
        view.setBottom(view.bottom() - m_hBar->height());
    if (m_vBar->isVisibleTo(this))
        view.setRight(view.right() - m_vBar->width());
    return view;
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorFromBgr(quint32(m_backColor)));
    if (m_borderStyle) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QRect view = Viewport();
    if (m_picture.isNull() || view.isEmpty())
        return;
    painter.setClipRect(view & event->rect());
    if (m_fit) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(view, m_picture);
        return;
    }
    // Only the part of the picture inside the shown part is handed to the
    // painter, which maps it straight onto the control.
    const double scale = m_zoom / 100.0;
    const QRectF shown(m_xOffset, m_yOffset, view.width() / scale, view.height() / scale);
    const QRectF source = shown & QRectF(m_picture.rect());
    if (source.isEmpty())
        return;
    const QRectF target(view.left() + (source.left() - m_xOffset) * scale,
                        view.top() + (source.top() - m_yOffset) * scale, source.width() * scale,
                        source.height() * scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
    painter.drawImage(target, m_picture, source);
}

void ImageView::resizeEvent(QResizeEvent*)
{
    LayOutBars();
}

void ImageView::changeEvent(QEvent* event)
{
    // A disabled control lets the mouse through to what lies behind it.
    if (event->type() == QEvent::EnabledChange)
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
    QWidget::changeEvent(event);
}

void ImageView::Changed()
{
    LayOutBars();
    update();
}

void ImageView::LayOutBars()
{
    const QRect inner = InnerRect();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool horizontal = false;
    bool vertical = false;
    if (m_scrollBars && !m_fit && !m_picture.isNull()) {
        // A bar takes room from the other direction, so decide twice.
        for (int pass = 0; pass < 2; ++pass) {
            const double width = (inner.width() - (vertical ? extent : 0)) * 100.0 / m_zoom;
            const double height = (inner.height() - (horizontal ? extent : 0)) * 100.0 / m_zoom;
            horizontal = PictureWidth() > width;
            vertical = PictureHeight() > height;
        }
    }
    m_hBar->setVisible(horizontal);
    m_vBar->setVisible(vertical);
    const int barWidth = inner.width() - (vertical ? extent : 0);
    const int barHeight = inner.height() - (horizontal ? extent : 0);
    m_hBar->setGeometry(inner.left(), inner.top() + barHeight, barWidth, extent);
    m_vBar->setGeometry(inner.left() + barWidth, inner.top(), extent, barHeight);
    const QSignalBlocker hBlock(m_hBar);
    const QSignalBlocker vBlock(m_vBar);
    m_hBar->setRange(0, std::max(0, PictureWidth() - ViewWidth()));
    m_hBar->setPageStep(std::max(1, ViewWidth()));
    m_hBar->setSingleStep(std::max(1, ViewWidth() / 10));
    m_hBar->setValue(m_xOffset);
    m_vBar->setRange(0, std::max(0, PictureHeight() - ViewHeight()));
    m_vBar->setPageStep(std::max(1, ViewHeight()));
    m_vBar->setSingleStep(std::max(1, ViewHeight() / 10));
    m_vBar->setValue(m_yOffset);
}

void ImageView::ApplyCursor()
{
    if (m_mousePointer == 99)
        setCursor(m_mouseIcon);
    else
        unsetCursor();
}

// --- mouse -----------------------------------------------------------------

QPointF ImageView::ReportedPoint(QPointF controlPixel) const
{
    const QPointF at = PictureAt(controlPixel);
    return {std::floor(at.x()), std::floor(at.y())};
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = ReportedPoint(event->position());
    if (m_selection && event->button() == Qt::LeftButton) {
        if (!m_band)
            m_band = new QRubberBand(QRubberBand::Rectangle, this);
        m_selecting = true;
        m_selectFrom = event->position().toPoint();
        m_selectFromPicture = at;
        m_band->setGeometry(QRect(m_selectFrom, QSize()));
        m_band->show();
    }
    emit MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), at.x(), at.y());
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_selecting && m_band)
        m_band->setGeometry(QRect(m_selectFrom, event->position().toPoint()).normalized());
    const QPointF at = ReportedPoint(event->position());
    emit MouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()), at.x(), at.y());
}

void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = ReportedPoint(event->position());
    const int button = ButtonCode(event->button());
    const int shift = ShiftCode(event->modifiers());
    QPointer<ImageView> self(this);
    if (m_selecting && event->button() == Qt::LeftButton) {
        m_selecting = false;
        if (m_band)
            m_band->hide();
        emit Select(m_selectFromPicture.x(), m_selectFromPicture.y(), at.x(), at.y());
        if (!self)
            return;
    }
    emit MouseUp(button, shift, at.x(), at.y());
}

void ImageView::mouseDoubleClickEvent(QMouseEvent*)
{
    emit DblClick();
}

} // namespace platform::imaging
