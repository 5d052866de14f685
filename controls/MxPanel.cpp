#include "controls/MxPanel.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

#include "controls/AboutBox.h"
#include "controls/OleColor.h"
#include "controls/PropertyBag.h"
#include "controls/Surface.h"

namespace mx3d {

namespace {

constexpr QRgb kDarkGrey = 0x808080;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr double kTwip = ControlExtender::kTwipsPerPixel;
// The image's left edge, and the caption's left edge without a picture.
constexpr double kImageLeft = 75;
constexpr double kCaptionLeft = 45;
constexpr double kCaptionAfterImage = 120;
const QString kDefaultCaption = QStringLiteral("MxPanel");

} // namespace

MxPanel::MxPanel(QWidget* parent)
    : ControlExtender(parent)
    , image_(new QLabel(this))
    , label_(new QLabel(this))
{
    lines_[LineRight2] = {"LineRight2", kDarkGrey, false, 0, 0, 0, 0};
    lines_[LineRight] = {"LineRight", kWhite, true, 0, 0, 0, 0};
    lines_[LineBottom2] = {"LineBottom2", kDarkGrey, false, 0, 0, 0, 0};
    lines_[LineLeft] = {"LineLeft", kDarkGrey, true, 0, 0, 0, 0};
    lines_[LineTop] = {"LineTop", kDarkGrey, true, 0, 0, 0, 0};
    lines_[LineBottom] = {"LineBottom", kWhite, true, 0, 0, 0, 0};

    image_->setObjectName(QStringLiteral("ImgImmagine"));
    image_->hide();
    label_->setObjectName(QStringLiteral("LblTesto"));
    label_->setTextFormat(Qt::PlainText);
    label_->setAutoFillBackground(false);
    label_->setWordWrap(false);
    InitProperties();
}

void MxPanel::InitProperties()
{
    picture_ = QPixmap();
    image_->clear();
    image_->hide();
    setFontBold(false);
    setForeColor(kButtonText);
    setBackColor(kButtonFace);
    SetLabelText(kDefaultCaption);
    style_ = PnlLabel;
    alignment_ = PnlLeft;
    ApplyStyle(PnlLabel);
    Layout();
}

void MxPanel::ReadProperties(const PropertyBag& bag)
{
    QString caption = kDefaultCaption;
    // A saved caption goes to the label as it stands.
    if (bag.ReadText(QStringLiteral("Caption"), kDefaultCaption, caption))
        SetLabelText(caption);
    qint64 number = 0;
    if (bag.ReadInteger(QStringLiteral("Style"), PnlLabel, INT32_MIN, INT32_MAX, number)) {
        style_ = int(number);
        ApplyStyle(style_);
    }
    if (bag.ReadInteger(QStringLiteral("Alignment"), PnlLeft, INT32_MIN, INT32_MAX, number)) {
        alignment_ = int(number);
        ApplyAlignment(alignment_);
    }
    QPixmap picture;
    if (bag.ReadPicture(QStringLiteral("Picture"), picture))
        setPicture(picture);
    bool bold = false;
    if (bag.ReadBoolean(QStringLiteral("FontBold"), false, bold))
        setFontBold(bold);
    quint32 colour = 0;
    if (bag.ReadColour(QStringLiteral("ForeColor"), kButtonText, colour))
        setForeColor(colour);
    if (bag.ReadColour(QStringLiteral("BackColor"), kButtonFace, colour))
        setBackColor(colour);
}

void MxPanel::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("Caption"), Caption(), kDefaultCaption);
    bag.WriteProperty(QStringLiteral("Style"), QVariant::fromValue<qint32>(style_),
                      QVariant::fromValue<qint32>(PnlLabel));
    bag.WriteProperty(QStringLiteral("Alignment"), QVariant::fromValue<qint32>(alignment_),
                      QVariant::fromValue<qint32>(PnlLeft));
    bag.WriteProperty(QStringLiteral("Picture"), picture_.isNull() ? QVariant() : QVariant(picture_));
    bag.WriteProperty(QStringLiteral("FontBold"), PropertyBag::Boolean(FontBold()), PropertyBag::Boolean(false));
    bag.WriteProperty(QStringLiteral("ForeColor"), PropertyBag::Colour(foreColor_), PropertyBag::Colour(kButtonText));
    bag.WriteProperty(QStringLiteral("BackColor"), PropertyBag::Colour(backColor_), PropertyBag::Colour(kButtonFace));
}

QString MxPanel::Caption() const
{
    return label_->text();
}

void MxPanel::setCaption(const QString& caption)
{
    const qsizetype lineFeed = caption.indexOf(QChar(10));
    SetLabelText(lineFeed < 0 ? caption : caption.left(lineFeed));
    ApplyAlignment(alignment_);
    ApplyToolTipRule();
    emit PropertyChanged(QStringLiteral("Caption"));
}

void MxPanel::setStyle(int style)
{
    style_ = style;
    ApplyStyle(style);
    emit PropertyChanged(QStringLiteral("Style"));
}

void MxPanel::setAlignment(int alignment)
{
    alignment_ = alignment;
    ApplyAlignment(alignment);
    emit PropertyChanged(QStringLiteral("Alignment"));
}

void MxPanel::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    image_->setPixmap(picture);
    image_->resize(picture.size());
    image_->setVisible(!picture.isNull());
    Layout();
    emit PropertyChanged(QStringLiteral("Picture"));
}

bool MxPanel::FontBold() const
{
    return label_->font().bold();
}

// A bolder caption is wider: the alignment and the tooltip follow it.
void MxPanel::setFontBold(bool bold)
{
    QFont font = label_->font();
    font.setBold(bold);
    label_->setFont(font);
    label_->adjustSize();
    ApplyAlignment(alignment_);
    ApplyToolTipRule();
    emit PropertyChanged(QStringLiteral("FontBold"));
}

void MxPanel::setForeColor(quint32 colour)
{
    foreColor_ = colour;
    QPalette colours = label_->palette();
    colours.setColor(QPalette::WindowText, TranslateColor(colour, palette()));
    label_->setPalette(colours);
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void MxPanel::setBackColor(quint32 colour)
{
    backColor_ = colour;
    update();
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void MxPanel::About()
{
    ShowAboutBox(this);
}

// --- layout ------------------------------------------------------------------

void MxPanel::ApplyStyle(int style)
{
    QRgb topLeft = 0;
    QRgb bottomRight = 0;
    bool inner = false;
    switch (style) {
    case PnlLabel:
        topLeft = kDarkGrey;
        bottomRight = kWhite;
        break;
    case PnlBar:
        topLeft = kWhite;
        bottomRight = kDarkGrey;
        break;
    case PnlPanel:
        topLeft = kWhite;
        bottomRight = kBlack;
        inner = true;
        break;
    default:
        return;
    }
    lines_[LineTop].colour = lines_[LineLeft].colour = topLeft;
    lines_[LineBottom].colour = lines_[LineRight].colour = bottomRight;
    lines_[LineBottom2].visible = lines_[LineRight2].visible = inner;
    update();
}

void MxPanel::ApplyAlignment(int alignment)
{
    const double imageWidth = picture_.width() * kTwip;
    switch (alignment) {
    case PnlLeft:
        labelLeft_ = HasPicture() ? imageWidth + kCaptionAfterImage : kCaptionLeft;
        break;
    case PnlCenter:
        labelLeft_ = HasPicture() ? (Width() - LabelWidth() - imageWidth) / 2 + imageWidth
                                  : (Width() - LabelWidth()) / 2;
        break;
    default:
        return;
    }
    PlaceLabel();
}

void MxPanel::Layout()
{
    const double w = Width();
    const double h = Height();
    auto place = [this](LineIndex line, double x1, double y1, double x2, double y2) {
        lines_[line].x1 = x1;
        lines_[line].y1 = y1;
        lines_[line].x2 = x2;
        lines_[line].y2 = y2;
    };
    place(LineTop, 0, 0, w - kTwip, 0);
    place(LineLeft, 0, 0, 0, h - kTwip);
    place(LineBottom, 0, h - kTwip, w, h - kTwip);
    place(LineRight, w - kTwip, 0, w - kTwip, h);
    place(LineBottom2, kTwip, h - 2 * kTwip, w - kTwip, h - 2 * kTwip);
    place(LineRight2, w - 2 * kTwip, kTwip, w - 2 * kTwip, h - kTwip);

    imageTop_ = (h - image_->height() * kTwip) / 2;
    image_->move(TwipsToPixels(kImageLeft), TwipsToPixels(imageTop_));
    labelTop_ = (h - LabelHeight()) / 2;
    ApplyAlignment(alignment_);
    ApplyToolTipRule();
    update();
}

// A caption cut off at the panel's edge can be read in full in its tooltip.
void MxPanel::ApplyToolTipRule()
{
    label_->setToolTip(LabelWidth() > Width() ? label_->text() : QString());
}

void MxPanel::SetLabelText(const QString& text)
{
    label_->setText(text);
    label_->adjustSize();
    PlaceLabel();
}

void MxPanel::PlaceLabel()
{
    label_->move(TwipsToPixels(labelLeft_), TwipsToPixels(labelTop_));
}

double MxPanel::LabelWidth() const
{
    return label_->width() * kTwip;
}

double MxPanel::LabelHeight() const
{
    return label_->height() * kTwip;
}

// --- events ------------------------------------------------------------------

void MxPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), TranslateColor(backColor_, palette()));
    for (const FrameLine& line : lines_) {
        if (!line.visible)
            continue;
        const QRect pixels = surface::AxisLineRect(TwipsToPixels(line.x1), TwipsToPixels(line.y1),
                                                   TwipsToPixels(line.x2), TwipsToPixels(line.y2));
        painter.fillRect(pixels, QColor::fromRgb(line.colour));
    }
}

void MxPanel::resizeEvent(QResizeEvent* event)
{
    Layout();
    ControlExtender::resizeEvent(event);
}

// System colours follow a new colour scheme.
void MxPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) {
        QPalette colours = label_->palette();
        colours.setColor(QPalette::WindowText, TranslateColor(foreColor_, palette()));
        label_->setPalette(colours);
    }
    ControlExtender::changeEvent(event);
}

} // namespace mx3d
