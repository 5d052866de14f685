/*
 * Shows how far the installation has come, as a line of text over a bar with its per-cent figure.
 * A new percentage is stored in the form and drawn by PercentBox into an image. Painting copies
 * that image to the screen, and a resize draws it afresh from the last percentage. The form also
 * owns the compression control, which goes with it.
 */
#include "installer/frmCopyProgress.h"

#include "platform/archive/MhZip.h"
#include "platform/ui/BgrColor.h"
#include "platform/ui/Events.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace installer {

PercentBox::PercentBox(QWidget* parent) : QWidget(parent)
{
    // Qt then leaves the background unerased before a paint; the image, remade at each new size,
    // covers the whole box.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PercentBox::resizeEvent(QResizeEvent*)
{
    Draw(m_percent);
}

void PercentBox::Draw(int percent)
{
    m_percent = percent;
    // A painter cannot work on an empty image, so a box without area still gets one pixel.
    const QSize size = this->size().isEmpty() ? QSize(1, 1) : this->size();
    m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(Qt::white);
    const QColor ink = platform::ColorFromBgr(frmCopyProgress::kBarColor);

    QPainter painter(&m_image);
    QFont font = this->font();
    // Smoothed edges would hold shades between white and the ink, which the inversion below would
    // turn into other tints.
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    const QString text = QString::number(percent) + QLatin1Char('%');
    const QFontMetrics metrics(font);
    const QSize textSize(metrics.horizontalAdvance(text), metrics.height());
    // Centred across, one pixel (15 twips) above the middle.
    const QRect textRect(QPoint((size.width() - textSize.width()) / 2,
                                (size.height() - textSize.height()) / 2 - 1),
                         textSize);
    painter.fillRect(textRect, Qt::white);
    painter.setPen(ink);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text);

    // The bar turns what lies under it to its opposite: white becomes dark
    // blue and the dark blue figures white. Below 1 per cent nothing changes.
    if (percent >= 1) {
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        // The bar is held to 0 to 100, the figure is not. A box 309 pixels wide at 50 gives 309 *
        // 50 / 100 = 154 pixels.
        const int width = size.width() * qBound(0, percent, 100) / 100;
        painter.fillRect(QRect(0, 0, width, size.height()), ink);
    }
    painter.end();
    update();
}

void PercentBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

frmCopyProgress::frmCopyProgress(QWidget* owner, bool english, const QString& englishCaption) : platform::Form(owner)
{
    setObjectName(QStringLiteral("frmCopyProgress"));
    setWindowTitle(english ? englishCaption : QStringLiteral("Installazione dei file"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetSizeTwips(5145, 1170);
    lbllabel = Add<QLabel>(QStringLiteral("lbllabel"),
                           english ? QStringLiteral("Setup is running. Please wait...")
                                   : QStringLiteral("Installazione in corso. Attendere prego..."),
                           245, 120, 4605, 225);
    lblDecompress = Add<QLabel>(QStringLiteral("lblDecompress"), QString(), 240, 405, 4605, 195);
    picPercent = Add<PercentBox>(QStringLiteral("picPercent"), QString(), 240, 720, 4635, 270);
    MhZip = new platform::archive::MhZip(this);
    MhZip->setObjectName(QStringLiteral("MhZip"));
    CenterOnScreen();
    setPercentage(0);
}

void frmCopyProgress::setPercentage(int percent)
{
    m_percent = percent;
    picPercent->Draw(percent);
}

void frmCopyProgress::setStepText(const QString& text)
{
    lblDecompress->setText(text);
}

} // namespace installer
