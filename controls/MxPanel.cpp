/*
 * Shows a caption and an optional picture inside a drawn 3D frame. Each setter stores its value,
 * brings the affected part up to date and then emits PropertyChanged. Layout turns the panel's
 * size into frame lines and positions in twips, which become pixels only when a child is moved or
 * a line is painted. The alignment and the tooltip are worked out from the label's current size,
 * so the label has to be resized before either is applied. Colours are kept as given and
 * translated through the palette when used, so that system colours can change later.
 */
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
// Counted from the picture's width, so it includes the picture's own left edge: 75 + 45 leaves a
// gap of 45 twips between picture and caption.
constexpr double kCaptionAfterImage = 120;
const QString kDefaultCaption = QStringLiteral("MxPanel");

} // namespace

// Both labels are children of the panel, which deletes them.
MxPanel::MxPanel(QWidget* parent)
    : ControlExtender(parent)
    , m_image(new QLabel(this))
    , m_label(new QLabel(this))
{
    // The entries have no initial values of their own, so all six are filled before InitProperties
    // runs. ApplyStyle later sets only the four outer colours and the visibility of the two inner
    // lines; the inner grey and the outer visibility stay as set here.
    m_lines[LineRight2] = {"LineRight2", kDarkGrey, false, 0, 0, 0, 0};
    m_lines[LineRight] = {"LineRight", kWhite, true, 0, 0, 0, 0};
    m_lines[LineBottom2] = {"LineBottom2", kDarkGrey, false, 0, 0, 0, 0};
    m_lines[LineLeft] = {"LineLeft", kDarkGrey, true, 0, 0, 0, 0};
    m_lines[LineTop] = {"LineTop", kDarkGrey, true, 0, 0, 0, 0};
    m_lines[LineBottom] = {"LineBottom", kWhite, true, 0, 0, 0, 0};

    m_image->setObjectName(QStringLiteral("ImgImmagine"));
    m_image->hide();
    m_label->setObjectName(QStringLiteral("LblTesto"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAutoFillBackground(false);
    m_label->setWordWrap(false);
    InitProperties();
    // A panel a program makes shows no caption until the program gives it
    // one; the default caption is for a panel dropped on a form.
    SetLabelText(QString());
}

void MxPanel::InitProperties()
{
    // The picture is cleared directly and not through setPicture, so PropertyChanged is not
    // emitted for it; the font and colour setters below do emit.
    m_picture = QPixmap();
    m_image->clear();
    m_image->hide();
    setFontBold(false);
    setForeColor(kButtonText);
    setBackColor(kButtonFace);
    SetLabelText(kDefaultCaption);
    m_style = PnlLabel;
    m_alignment = PnlLeft;
    ApplyStyle(PnlLabel);
    // Comes last because it needs the final caption, font and alignment: setFontBold above still
    // placed the label by the previous alignment.
    Layout();
}

void MxPanel::ReadProperties(const PropertyBag& bag)
{
    QString caption = kDefaultCaption;
    // A saved caption goes to the label as it stands.
    if (bag.ReadText(QStringLiteral("Caption"), kDefaultCaption, caption))
        SetLabelText(caption);
    qint64 number = 0;
    // The limits are those of a 32-bit integer, so the cast to int loses nothing. Style and
    // alignment are applied without PropertyChanged, and when a read fails the present value
    // stays.
    if (bag.ReadInteger(QStringLiteral("Style"), PnlLabel, INT32_MIN, INT32_MAX, number)) {
        m_style = int(number);
        ApplyStyle(m_style);
    }
    if (bag.ReadInteger(QStringLiteral("Alignment"), PnlLeft, INT32_MIN, INT32_MAX, number)) {
        m_alignment = int(number);
        ApplyAlignment(m_alignment);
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
    // The defaults repeat those passed in ReadProperties; change them in both places.
    bag.WriteProperty(QStringLiteral("Caption"), Caption(), kDefaultCaption);
    bag.WriteProperty(QStringLiteral("Style"), QVariant::fromValue<qint32>(m_style),
                      QVariant::fromValue<qint32>(PnlLabel));
    bag.WriteProperty(QStringLiteral("Alignment"), QVariant::fromValue<qint32>(m_alignment),
                      QVariant::fromValue<qint32>(PnlLeft));
    // No picture is written as an empty variant, not as a null pixmap.
    bag.WriteProperty(QStringLiteral("Picture"), m_picture.isNull() ? QVariant() : QVariant(m_picture));
    bag.WriteProperty(QStringLiteral("FontBold"), PropertyBag::Boolean(FontBold()), PropertyBag::Boolean(false));
    bag.WriteProperty(QStringLiteral("ForeColor"), PropertyBag::Colour(m_foreColor), PropertyBag::Colour(kButtonText));
    bag.WriteProperty(QStringLiteral("BackColor"), PropertyBag::Colour(m_backColor), PropertyBag::Colour(kButtonFace));
}

QString MxPanel::Caption() const
{
    // The label holds the only copy of the caption.
    return m_label->text();
}

void MxPanel::setCaption(const QString& caption)
{
    // "One", a line feed and "Two" give "One"; a caption that starts with a line feed becomes
    // empty, and one without any is taken whole.
    const qsizetype lineFeed = caption.indexOf(QChar(10));
    SetLabelText(lineFeed < 0 ? caption : caption.left(lineFeed));
    ApplyAlignment(m_alignment);
    ApplyToolTipRule();
    emit PropertyChanged(QStringLiteral("Caption"));
}

void MxPanel::setStyle(int style)
{
    m_style = style;
    ApplyStyle(style);
    emit PropertyChanged(QStringLiteral("Style"));
}

void MxPanel::setAlignment(int alignment)
{
    m_alignment = alignment;
    ApplyAlignment(alignment);
    emit PropertyChanged(QStringLiteral("Alignment"));
}

void MxPanel::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    m_image->setPixmap(picture);
    // Layout centres the picture by the label's height, so the label must first take the picture's
    // size. A null picture makes it 0 by 0 and hides it.
    m_image->resize(picture.size());
    m_image->setVisible(!picture.isNull());
    Layout();
    emit PropertyChanged(QStringLiteral("Picture"));
}

bool MxPanel::FontBold() const
{
    return m_label->font().bold();
}

// A bolder caption is wider: the alignment and the tooltip follow it.
void MxPanel::setFontBold(bool bold)
{
    // The bold flag lives in the label's font, which is copied so that family and size survive.
    QFont font = m_label->font();
    font.setBold(bold);
    m_label->setFont(font);
    m_label->adjustSize();
    ApplyAlignment(m_alignment);
    ApplyToolTipRule();
    emit PropertyChanged(QStringLiteral("FontBold"));
}

void MxPanel::setForeColor(quint32 colour)
{
    // The untranslated value is kept for saving and for changeEvent to translate again.
    m_foreColor = colour;
    QPalette colours = m_label->palette();
    colours.setColor(QPalette::WindowText, TranslateColor(colour, palette()));
    m_label->setPalette(colours);
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void MxPanel::setBackColor(quint32 colour)
{
    m_backColor = colour;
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
        // Dark above and left with white below and right looks sunken; the other two styles put
        // the light edge on top and look raised.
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
        // An unknown style leaves the previous frame in place.
        return;
    }
    m_lines[LineTop].colour = m_lines[LineLeft].colour = topLeft;
    m_lines[LineBottom].colour = m_lines[LineRight].colour = bottomRight;
    m_lines[LineBottom2].visible = m_lines[LineRight2].visible = inner;
    update();
}

void MxPanel::ApplyAlignment(int alignment)
{
    const double imageWidth = m_picture.width() * kTwip;
    switch (alignment) {
    case PnlLeft:
        m_labelLeft = HasPicture() ? imageWidth + kCaptionAfterImage : kCaptionLeft;
        break;
    case PnlCenter:
        // Centres the caption in the space right of the picture's width. With a panel of 3000, a
        // caption of 900 and a picture of 300 twips, (3000 - 900 - 300) / 2 + 300 = 1200, which
        // leaves 900 free on both sides. A caption wider than that space starts further left, even
        // at a negative position.
        m_labelLeft = HasPicture() ? (Width() - LabelWidth() - imageWidth) / 2 + imageWidth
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
        m_lines[line].x1 = x1;
        m_lines[line].y1 = y1;
        m_lines[line].x2 = x2;
        m_lines[line].y2 = y2;
    };
    // The far edges sit one pixel inside the size, as the last row is h - kTwip: for h = 20 *
    // kTwip the bottom line lies at 19 * kTwip and the inner one at 18 * kTwip.
    place(LineTop, 0, 0, w - kTwip, 0);
    place(LineLeft, 0, 0, 0, h - kTwip);
    place(LineBottom, 0, h - kTwip, w, h - kTwip);
    place(LineRight, w - kTwip, 0, w - kTwip, h);
    place(LineBottom2, kTwip, h - 2 * kTwip, w - kTwip, h - 2 * kTwip);
    place(LineRight2, w - 2 * kTwip, kTwip, w - 2 * kTwip, h - kTwip);

    m_imageTop = (h - m_image->height() * kTwip) / 2;
    m_image->move(TwipsToPixels(kImageLeft), TwipsToPixels(m_imageTop));
    // Set before ApplyAlignment, which moves the label using both coordinates. Only this method
    // computes the top; a new caption or font weight alone keeps it.
    m_labelTop = (h - LabelHeight()) / 2;
    ApplyAlignment(m_alignment);
    ApplyToolTipRule();
    update();
}

// A caption cut off at the panel's edge can be read in full in its tooltip.
void MxPanel::ApplyToolTipRule()
{
    // The empty string removes an earlier tooltip once the caption is no wider than the panel.
    m_label->setToolTip(LabelWidth() > Width() ? m_label->text() : QString());
}

void MxPanel::SetLabelText(const QString& text)
{
    m_label->setText(text);
    // No Qt layout manages the label, so it must be fitted to its text here for LabelWidth and
    // LabelHeight to be right.
    m_label->adjustSize();
    PlaceLabel();
}

void MxPanel::PlaceLabel()
{
    m_label->move(TwipsToPixels(m_labelLeft), TwipsToPixels(m_labelTop));
}

double MxPanel::LabelWidth() const
{
    return m_label->width() * kTwip;
}

double MxPanel::LabelHeight() const
{
    return m_label->height() * kTwip;
}

// --- events ------------------------------------------------------------------

void MxPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), TranslateColor(m_backColor, palette()));
    // Lines are painted in LineIndex order, so where two share a corner pixel the later one shows.
    for (const FrameLine& line : m_lines) {
        if (!line.visible)
            continue;
        const QRect pixels = surface::AxisLineRect(TwipsToPixels(line.x1), TwipsToPixels(line.y1),
                                                   TwipsToPixels(line.x2), TwipsToPixels(line.y2));
        // The colour constants have a zero alpha byte; fromRgb ignores it and gives an opaque
        // colour, where fromRgba would give a fully transparent one.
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
        // The label's text colour was set explicitly, so it does not follow the panel's palette by
        // itself. The background needs no such step, as paintEvent translates it each time.
        QPalette colours = m_label->palette();
        colours.setColor(QPalette::WindowText, TranslateColor(m_foreColor, palette()));
        m_label->setPalette(colours);
    }
    ControlExtender::changeEvent(event);
}

} // namespace mx3d
