/*
 * Lets the user choose the pages and margins of a printout, look at it page by page and print it.
 * The constructor builds the controls, measures the printer's page and proposes margins. Preview
 * and Print both run CheckMargins, ReadPrintSettings and TakeRange in that order, which carry the
 * boxes into the program's shared PrintSettings. They then call modPrint::PrintDocument, with
 * m_fullPage or with the printer as its target. Whether the first page asked for exists is known
 * only after that run, from CurrentPage. The boxes hold centimetres and pages counted from 1, the
 * settings twips and pages counted from 0, with -1 as the last page for "to the end".
 */
#include "text/frmPrint.h"

#include "common/UtilityDialogs.h"
#include "common/classPrinter.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"
#include "text/TextProgram.h"
#include "text/frmBuilder.h"
#include "text/frmMain.h"
#include "text/modPrint.h"

#include "controls/MxPanel.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <algorithm>
#include <array>
#include <cmath>

using platform::richtext::ATX32;

namespace text {

namespace {

// A twip is 1/1440 inch, so a centimetre is 1440 / 2.54 = 566.9 twips, rounded here.
constexpr int kTwipsPerCm = 567;
// The margin proposed on every side at the first print: 2 cm.
constexpr int kProposedMargin = 2 * kTwipsPerCm;
// The least width and height margins may leave for the text.
constexpr int kLeastTextTwips = 567;
// The width of the left panel, in twips.
constexpr int kPanelWidth = 3480;

// Page measures, margins and scroll bar values are in twips, while Qt's geometry is in pixels;
// lengths cross between the two through this pair.
int Px(double twips) { return platform::ScreenMetrics::TwipsToPixels(twips); }
int Tw(int pixels) { return platform::ScreenMetrics::PixelsToTwips(pixels); }

// A margin's caption and box.
struct MarginRow
{
    QLabel* label;
    QLineEdit* box;
};

// Places the margins' two columns in their frame so that each box holds a
// value of two digits and two decimals ("12,70") whole in its font, each
// caption stands whole before its box and the right column ends at the
// frame's right edge. Returns how many pixels the frame lacks for that.
int PlaceMarginColumns(const QWidget& frame, const std::array<MarginRow, 2>& left, const std::array<MarginRow, 2>& right)
{
    const int gap = Px(60);
    const QLineEdit& sample = *left[0].box;
    const QMargins text = sample.textMargins();
    // The box's frame, its text margins and the line edit's own two pixels a side.
    const int frameWidth = sample.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &sample);
    // The box never gets narrower than it is, so a second call with the same font finds the same
    // width.
    const int boxWidth = std::max(sample.width(), sample.fontMetrics().horizontalAdvance(QStringLiteral("00,00"))
                                                      + 2 * frameWidth + text.left() + text.right() + 4 + 1);
    const auto captions = [](const std::array<MarginRow, 2>& rows) {
        int width = 0;
        for (const MarginRow& row : rows)
            width = std::max(width, row.label->sizeHint().width());
        return width;
    };
    // Both boxes of a column start at the same x, set by the wider of its two captions.
    const int leftBox = std::max(left[0].box->x(), left[0].label->x() + captions(left) + gap);
    // The right column is laid out backwards from the frame's right edge: first the box, then the
    // caption before it.
    int rightBox = frame.width() - gap - boxWidth;
    const int rightLabel = rightBox - gap - captions(right);
    // The left boxes must end two gaps before the right captions. With a gap of 4, left boxes at
    // 70, a box width of 50 and right captions at 100, the frame lacks 70 + 50 + 8 - 100 = 28
    // pixels.
    const int lacking = std::max(0, leftBox + boxWidth + 2 * gap - rightLabel);
    // The right column moves by what is lacking, past the frame's edge for the moment. The caller
    // widens the frame by the same amount and calls again, which then returns 0.
    rightBox += lacking;
    for (const MarginRow& row : left) {
        row.label->resize(leftBox - gap - row.label->x(), row.label->height());
        row.box->setGeometry(leftBox, row.box->y(), boxWidth, row.box->height());
    }
    for (const MarginRow& row : right) {
        row.label->setGeometry(rightLabel + lacking, row.label->y(), rightBox - gap - rightLabel - lacking,
                               row.label->height());
        row.box->setGeometry(rightBox, row.box->y(), boxWidth, row.box->height());
    }
    return lacking;
}

// Gives null when the settings hold no control or one of another kind, so callers must test the
// result.
ATX32* PrintedControl() { return qobject_cast<ATX32*>(Program().Print().Control.data()); }

// Filters the presses and clicks of the page pictures for the window.
class ClickFilter : public QObject
{
public:
    // The parent owns the filter, so it lives as long as the window whose members the callbacks
    // use. Either callback may be empty and is then skipped.
    ClickFilter(QObject* parent, std::function<void(QMouseEvent*)> press, std::function<void()> click)
        : QObject(parent), m_press(std::move(press)), m_click(std::move(click))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Any mouse button counts, and the release alone makes the click, wherever the pointer is
        // by then.
        if (event->type() == QEvent::MouseButtonPress && m_press)
            m_press(static_cast<QMouseEvent*>(event));
        else if (event->type() == QEvent::MouseButtonRelease && m_click)
            m_click();
        // The base class returns false, so the picture still receives the event itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QMouseEvent*)> m_press;
    std::function<void()> m_click;
};

} // namespace

frmPrint::frmPrint(QWidget* parent)
    : common::DialogForm(parent)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Stampa"));
    // A fixed window without control box, grey, in a bold font.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(palette);
    setAutoFillBackground(true);
    // The bold font must be set before PlaceMarginColumns runs, because that measures the captions
    // and boxes in the font they inherit from the window.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    // The panel and its frames are as wide as the row of buttons under them,
    // whose captions in the window's bold font set that width.
    mxpPanel = Add<mx3d::MxPanel>(QStringLiteral("mxpPanel"), QString(), 120, 120, kPanelWidth, 2895);
    mxpPanel->setStyle(mx3d::PnlPanel);
    mxpPanel->setCaption(QString());
    Frame1 = Add<QGroupBox>(QStringLiteral("Frame1"), QStringLiteral("Pagine da stampare"), 120, 120,
                            kPanelWidth - 240, 1095, mxpPanel);
    // Index 0 is "all pages" and index 1 is the range; the rest of the window only asks whether
    // index 0 is checked.
    Option1.Adopt(0, Add<QRadioButton>(QString(), QStringLiteral("Tutte"), 120, 300, 1200, 255, Frame1));
    // The blanks in the caption leave room for Text1, which lies over them between "da:" and "a:".
    // Text2 follows after "a:", so changing the caption or its font means placing the boxes again.
    Option1.Adopt(1, Add<QRadioButton>(QString(), QStringLiteral("Pagine da:                   a:"), 120, 660, 2880,
                                       255, Frame1));
    Text1 = Add<QLineEdit>(QStringLiteral("Text1"), QString(), 1440, 630, 540, 315, Frame1);
    Text2 = Add<QLineEdit>(QStringLiteral("Text2"), QString(), 2700, 630, 480, 315, Frame1);
    Option1(0)->setChecked(true);
    Text1->setEnabled(false);
    Text2->setEnabled(false);

    Frame2 = Add<QGroupBox>(QStringLiteral("Frame2"), QStringLiteral("Margini (cm)"), 120, 1320,
                            kPanelWidth - 240, 1455, mxpPanel);
    // Builds one caption and its box side by side in Frame2; the caption sits 30 twips lower to
    // line up with the text in the box.
    const auto margin = [this](const QString& name, const QString& caption, int left, int labelWidth, int top) {
        auto* label = Add<QLabel>(QStringLiteral("lbl") + name, caption, left, top + 30, labelWidth, 255, Frame2);
        return MarginRow{label, Add<QLineEdit>(name, QString(), left + labelWidth, top, 540, 315, Frame2)};
    };
    const MarginRow left = margin(QStringLiteral("Text3"), QStringLiteral("Sinistra:"), 60, 900, 360);
    const MarginRow top = margin(QStringLiteral("Text4"), QStringLiteral("Superiore:"), 1620, 1020, 360);
    const MarginRow right = margin(QStringLiteral("Text5"), QStringLiteral("Destra:"), 60, 900, 900);
    const MarginRow bottom = margin(QStringLiteral("Text6"), QStringLiteral("Inferiore:"), 1620, 1020, 900);
    Text3 = left.box;
    Text4 = top.box;
    Text5 = right.box;
    Text6 = bottom.box;
    // A font that needs more room widens the panel and its frames.
    const int lacking = PlaceMarginColumns(*Frame2, {left, right}, {top, bottom});
    // The extra width is carried in twips into the place of the preview frame and the width of the
    // window below.
    const int panelWidth = kPanelWidth + Tw(lacking);
    if (lacking > 0) {
        mxpPanel->resize(mxpPanel->width() + lacking, mxpPanel->height());
        for (QGroupBox* frame : {Frame1, Frame2})
            frame->resize(frame->width() + lacking, frame->height());
        PlaceMarginColumns(*Frame2, {left, right}, {top, bottom});
    }

    cmdPrint = Add<QPushButton>(QStringLiteral("cmdPrint"), QStringLiteral("&Stampa"), 120, 3120, 1110, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 1305, 3120, 1110, 375);
    btnView = Add<QPushButton>(QStringLiteral("btnView"), QStringLiteral("Anteprima"), 2490, 3120, 1110, 375);
    // The Tag tells Preview whether the preview is still closed; it changes once, when the preview
    // opens.
    btnView->setProperty("Tag", QStringLiteral("View >>>"));
    cmdSetup = Add<QPushButton>(QStringLiteral("cmdSetup"), QStringLiteral("Imposta"), 120, 3600, 1110, 375);
    cmdFit = Add<QPushButton>(QStringLiteral("cmdFit"), QStringLiteral("Adatta"), 1305, 3600, 1110, 375);
    cmdSetup->hide();
    cmdFit->hide();
    cmdPrint->setDefault(true);
    setCancelButton(cmdCancel);

    fraPreview = Add<QGroupBox>(QStringLiteral("fraPreview"), QStringLiteral("Anteprima"), 120 + panelWidth + 120, 60,
                             3000, 4000);
    cmdPrev = Add<QPushButton>(QStringLiteral("cmdPrev"), QStringLiteral("Precedente"), 120, 240, 1140, 375,
                               fraPreview);
    cmdNext = Add<QPushButton>(QStringLiteral("cmdNext"), QStringLiteral("Successiva"), 1320, 240, 1140, 375,
                               fraPreview);
    Label7 = Add<QLabel>(QStringLiteral("Label7"), QString(), 2580, 300, 1800, 255, fraPreview);
    Shape1 = Add<QFrame>(QStringLiteral("Shape1"), QString(), 0, 0, 0, 0, fraPreview);
    Shape2 = Add<QFrame>(QStringLiteral("Shape2"), QString(), 0, 0, 0, 0, fraPreview);
    PageView = Add<QFrame>(QStringLiteral("PageView"), QString(), 120, 720, 0, 0, fraPreview);
    for (QFrame* frame : {Shape1, Shape2, PageView}) {
        frame->setAutoFillBackground(true);
        QPalette p = frame->palette();
        p.setColor(QPalette::Window, frame == PageView ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x80, 0x80, 0x80));
        frame->setPalette(p);
    }
    picView = Add<QLabel>(QStringLiteral("picView"), QString(), 0, 0, 0, 0, PageView);
    hiddenPic = Add<QLabel>(QStringLiteral("hiddenPic"), QString(), 0, 0, 0, 0, PageView);
    // Both bars count in twips, and any movement of either places the full-size picture anew.
    HScroll1 = new platform::ScrollBar(Qt::Horizontal, PageView);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1 = new platform::ScrollBar(Qt::Vertical, PageView);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    for (platform::ScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setMin(0);
        bar->setSmallChange(20);
        bar->setLargeChange(100);
        bar->hide();
        connect(bar, &platform::ScrollBar::Change, this, [this] { PlaceFullSize(); });
        connect(bar, &platform::ScrollBar::Scroll, this, [this] { PlaceFullSize(); });
    }
    hiddenPic->hide();
    int guide = 1;
    for (QFrame** line : {&Picture1, &Picture2, &Picture3, &Picture4}) {
        *line = Add<QFrame>(QStringLiteral("Picture") + QString::number(guide++), QString(), 0, 0, 0, 0, PageView);
        (*line)->setFrameShape(QFrame::Box);
        (*line)->setStyleSheet(QStringLiteral("border: 1px dotted #000080;"));
    }

    // The load.
    fraPreview->hide();
    // These measures of the printer's page feed everything below: the pictures' sizes, the least
    // margins and the proposed ones.
    m_page = platform::richtext::ATX_GETPAGE_EXTPARAM(common::classPrinter::Device());
    // What is left of the page beyond the printable area: a page 11906 wide with 11400 printable
    // from 240 leaves 266 twips on the right. Measures that would give less than nothing count as
    // 0.
    m_rightBorder = std::max(0, m_page.pageWidth - m_page.printableWidth - m_page.printableLeft);
    m_bottomBorder = std::max(0, m_page.pageHeight - m_page.printableHeight - m_page.printableTop);
    // PageView is the whole sheet reduced by kScale, and picView the printable part at its place
    // within it.
    platform::PlaceTwips(PageView, 120, 720, qRound(m_page.pageWidth / kScale), qRound(m_page.pageHeight / kScale));
    platform::PlaceTwips(picView, qRound(m_page.printableLeft / kScale), qRound(m_page.printableTop / kScale),
                         qRound(m_page.printableWidth / kScale), qRound(m_page.printableHeight / kScale));
    // The page is drawn at full screen size into this image, and the small picture is scaled down
    // from it. A new QImage has undefined contents, so it is filled before it is shown.
    m_fullPage = QImage(std::max(1, Px(m_page.printableWidth)), std::max(1, Px(m_page.printableHeight)),
                        QImage::Format_RGB32);
    m_fullPage.fill(Qt::white);
    hiddenPic->resize(m_fullPage.size());
    hiddenPic->setPixmap(QPixmap::fromImage(m_fullPage));
    // A pixmap of at least one pixel each way keeps the picture valid even if the reduced page has
    // no size.
    QPixmap blank(picView->size().expandedTo(QSize(1, 1)));
    blank.fill(Qt::white);
    picView->setPixmap(blank);
    const QRect page = PageView->geometry();
    // The two grey strips, four pixels thick and shifted by four, give the sheet a shadow on the
    // right and below.
    Shape1->setGeometry(page.right() + 1, page.top() + 4, 4, page.height());
    Shape2->setGeometry(page.left() + 4, page.bottom() + 1, page.width(), 4);
    // The frame also holds the page label whole, beside the buttons.
    fraPreview->resize(std::max(page.right() + 5 + Px(200), Label7->geometry().right() + 1 + Px(120)),
                       page.bottom() + 5 + Px(200));
    // One margin below the buttons, as beside them.
    SetSizeTwips(120 + panelWidth + 120, 3120 + 375 + 120);
    // It grows by itself to show the preview; the user does not size it.
    SetFixedFrame();

    // "a:" left blank prints to the end of the text.
    Text1->setText(QStringLiteral("1"));
    Text2->setText(QString());
    // The first use of the window in the run proposes the same margin on
    // every side; later ones the margins last previewed or printed with.
    // (The text's width on screen is that of its window, no measure for a
    // page: the printed text wraps again at the width the margins leave.)
    const PrintSettings& settings = Program().Print();
    const bool marginsUsed = settings.PrintWidth > 0 && settings.PrintPageHeight > 0;
    // Undoes what ReadPrintSettings stores. On a page 11906 wide with a left margin of 1134 and a
    // text width of 9638, the right margin is 11906 - 1134 - 9638 = 1134 twips, shown as "2,00".
    const int leftTwips = marginsUsed ? m_page.printableLeft + settings.ExtraLeft : kProposedMargin;
    const int topTwips = marginsUsed ? m_page.printableTop + settings.ExtraTop : kProposedMargin;
    const int rightTwips = marginsUsed ? m_page.pageWidth - leftTwips - settings.PrintWidth : kProposedMargin;
    const int bottomTwips = marginsUsed ? m_page.pageHeight - topTwips - settings.PrintPageHeight : kProposedMargin;
    Text3->setText(FormatCm(double(leftTwips) / kTwipsPerCm));
    Text4->setText(FormatCm(double(topTwips) / kTwipsPerCm));
    Text5->setText(FormatCm(double(rightTwips) / kTwipsPerCm));
    Text6->setText(FormatCm(double(bottomTwips) / kTwipsPerCm));
    // The proposal may be less than the printer can reach, so it goes through the same check as
    // typed values.
    CheckMargins();

    const int bar = 255;
    // The vertical bar stands at the left and the horizontal one at the top, each starting after
    // the corner they share.
    platform::PlaceTwips(VScroll1, 0, bar, bar, Tw(page.height()) - bar);
    platform::PlaceTwips(HScroll1, bar, 0, Tw(page.width()) - bar, bar);
    // The range is the part of the full-size picture that does not fit beside the bars, so it can
    // be set only once the bars have their sizes. A picture that fits gives 0.
    HScroll1->setMax(std::max(0, Tw(hiddenPic->width()) - Tw(HScroll1->width())));
    VScroll1->setMax(std::max(0, Tw(hiddenPic->height()) - Tw(VScroll1->height())));
    PlaceFullSize();
    common::Utility::CenterForm(this);

    // The events.
    connect(Option1(0), &QRadioButton::toggled, this, [this](bool all) {
        Text1->setEnabled(!all);
        Text2->setEnabled(!all);
    });
    // A box is selected whole when it gets the focus (selecting it at each
    // change would make the next key replace what was typed).
    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5, Text6}) {
        SelectTextOnFocus(box);
        // The signal used is textEdited, which comes only from the user's typing, not from the
        // setText calls in CheckMargins.
        if (box != Text1 && box != Text2)
            connect(box, &QLineEdit::textEdited, this, [this] { cmdSetup->setEnabled(true); });
    }
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdSetup, &QPushButton::clicked, this, [this] {
        CheckMargins();
        ReadPrintSettings();
    });
    connect(cmdFit, &QPushButton::clicked, this, [this] { Fit(); });
    connect(btnView, &QPushButton::clicked, this, [this] { Preview(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { Print(); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] {
        PrintSettings& settings = Program().Print();
        // FirstPage counts from 0, so 0 is the first page and there is nothing before it.
        if (settings.FirstPage > 0) {
            --settings.FirstPage;
            ShowPreviewPage();
        }
    });
    connect(cmdNext, &QPushButton::clicked, this, [this] {
        PrintSettings& settings = Program().Print();
        // After a preview run CurrentPage is taken as the index of the last page. With five pages
        // it is 4, so from page index 3 the button still moves on, and from 4 it does nothing.
        if (settings.CurrentPage >= settings.FirstPage + 1) {
            ++settings.FirstPage;
            ShowPreviewPage();
        }
    });
    // The press only records the point, in twips of the small picture; the release uses it. Both
    // callbacks must stay together in this order of events.
    picView->installEventFilter(new ClickFilter(
        this,
        [this](QMouseEvent* event) {
            m_pressed = QPoint(Tw(qRound(event->position().x())), Tw(qRound(event->position().y())));
        },
        [this] {
            // The full-size view opens around the point pressed.
            ShowFullSize(true);
            // The point is enlarged by kScale and set a quarter of the small picture's width from
            // the left. At a scale of 4.5, a press at 1000 in a picture 2400 wide gives 4500 - 600
            // = 3900, held within the bar's range.
            HScroll1->setValue(std::clamp(qRound(kScale * m_pressed.x() - Tw(picView->width()) / 4.0), 0,
                                          HScroll1->Max()));
            VScroll1->setValue(std::clamp(qRound(kScale * m_pressed.y() - Tw(picView->height()) / 4.0), 0,
                                          VScroll1->Max()));
            // Places the picture even when neither bar has changed its value.
            PlaceFullSize();
        }));
    // A click on the full-size picture only closes it, so no press callback is needed.
    hiddenPic->installEventFilter(new ClickFilter(this, {}, [this] { ShowFullSize(false); }));
}

QString frmPrint::FormatCm(double centimetres)
{
    QLocale italian(QLocale::Italian);
    // Without this a value of a thousand or more would get a grouping point, which ReadCm would
    // take for a decimal one.
    italian.setNumberOptions(QLocale::OmitGroupSeparator);
    return italian.toString(centimetres, 'f', 2);
}

double frmPrint::ReadCm(const QString& text)
{
    // A comma is the decimal separator; a point is taken too.
    QString number = text.trimmed();
    // "12,70" and "12.70" both reach Val as "12.70".
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    return platform::Val(number);
}

void frmPrint::OnActivate()
{
    common::DialogForm::OnActivate();
}

void frmPrint::SelectWhole(QLineEdit* box) { common::Utility::SelectControlText(box); }

void frmPrint::CheckMargins()
{
    // Each box is paired with the strip the printer cannot reach on its side, in twips.
    const std::pair<QLineEdit*, int> boxes[] = {
        {Text3, m_page.printableLeft}, {Text4, m_page.printableTop}, {Text5, m_rightBorder}, {Text6, m_bottomBorder}};
    for (const auto& [box, minimum] : boxes) {
        const double least = double(minimum) / kTwipsPerCm;
        double value = ReadCm(box->text());
        // A smaller value is raised to that strip: with 240 twips at the left, "0,30" becomes
        // "0,42". The other values are written back too, so all four boxes end up with two
        // decimals.
        if (value < least || value < 0)
            value = least;
        box->setText(FormatCm(value));
    }
}

bool frmPrint::ReadPrintSettings()
{
    PrintSettings& settings = Program().Print();
    // A range from 1 with no last page is the whole text, so it is treated like the first option.
    settings.AllPages = Option1(0)->isChecked()
        || (platform::Val(Text1->text()) == 1 && LastTyped() < 0);
    const int left = qRound(ReadCm(Text3->text()) * kTwipsPerCm);
    const int top = qRound(ReadCm(Text4->text()) * kTwipsPerCm);
    // The text gets what the two margins leave: 11906 - 1134 - 1134 = 9638 twips for 2 cm on each
    // side of a page 11906 wide.
    const int width = m_page.pageWidth - left - qRound(ReadCm(Text5->text()) * kTwipsPerCm);
    const int height = m_page.pageHeight - top - qRound(ReadCm(Text6->text()) * kTwipsPerCm);
    // Margins that leave no room would give pages that hold nothing.
    if (width < kLeastTextTwips || height < kLeastTextTwips) {
        // The width is looked at first, so if both are too small the left margin gets the focus.
        // On this path the measures in the settings stay as they were, and the caller must stop.
        QLineEdit* box = width < kLeastTextTwips ? Text3 : Text4;
        platform::MsgBox(QStringLiteral("I margini lasciano troppo poco spazio per il testo: la pagina deve "
                                        "conservare almeno 1 cm di larghezza e di altezza."),
                         platform::MsgIcon::Exclamation);
        box->setFocus();
        SelectWhole(box);
        return false;
    }
    settings.PrintWidth = width;
    settings.PrintPageHeight = height;
    // The offsets count from the edge of the printable area, not of the sheet: a margin of 1134
    // with 240 unprintable is stored as 894. The constructor and the preview's guides rely on
    // this.
    settings.ExtraLeft = left - m_page.printableLeft;
    settings.ExtraTop = top - m_page.printableTop;
    return true;
}

QString frmPrint::PrintedFile() const
{
    // A new text has no file yet: its name is the new texts' own.
    const frmMain* main = Program().MainWindow();
    const frmBuilder* builder = main ? main->Builder() : nullptr;
    // An empty result stands for a text without a file: no main window, no builder, no caption, or
    // the name given to new texts.
    if (!builder || builder->Caption().isEmpty() || builder->Caption() == NewTextName())
        return QString();
    return builder->Caption();
}

int frmPrint::LastTyped() const
{
    // Blank, or the older "-1": to the end.
    const QString typed = Text2->text().trimmed();
    // The number is returned as typed, still counted from 1; TakeRange makes the index of it.
    return typed.isEmpty() ? -1 : int(platform::Val(typed));
}

void frmPrint::TakeRange()
{
    PrintSettings& settings = Program().Print();
    const int from = int(platform::Val(Text1->text()));
    const int to = LastTyped();
    // Pages "3" to "5" become indexes 2 and 4, and a blank last page gives -1. Nothing is checked
    // here: "0" as the first page gives -1, which Preview and Print turn down.
    settings.FirstPage = Option1(0)->isChecked() ? 0 : from - 1;
    settings.LastPage = Option1(0)->isChecked() ? -1 : (to != -1 ? to - 1 : -1);
}

void frmPrint::ShowPreviewPage()
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    // The guard restores the pointer on every way out, an exception included.
    const auto pointer = qScopeGuard([] { platform::SetScreenPointer(platform::MousePointer::Default); });
    PrintSettings& settings = Program().Print();
    // The small picture comes back to the front whenever another page is drawn.
    ShowFullSize(false);
    settings.PreviewMode = true;
    // The count restarts for each run, since the buttons and Preview judge by the value this run
    // leaves behind.
    settings.CurrentPage = 0;
    // The image is reused, so the page drawn before must be wiped first.
    m_fullPage.fill(Qt::white);
    if (modPrint::PrintDocument(this, &m_fullPage) == modPrint::kNotStarted)
        platform::Prompts().Beep();
    hiddenPic->setPixmap(QPixmap::fromImage(m_fullPage));
    // Both numbers are indexes and are shown one higher: FirstPage 1 and CurrentPage 4 read as
    // page 2 of 5.
    Label7->setText(QStringLiteral("Pag.:") + platform::Str(settings.FirstPage + 1) + QStringLiteral("  di:")
                    + platform::Str(settings.CurrentPage + 1));
    // The guides at 1:4.5 inside the page picture.
    const QRect area = picView->geometry();
    // The guides start from picView's corner because the stored offsets count from the printable
    // area, but they run across the whole sheet.
    const int left = area.left() + Px(settings.ExtraLeft / kScale);
    const int top = area.top() + Px(settings.ExtraTop / kScale);
    const int right = left + Px(settings.PrintWidth / kScale);
    const int bottom = top + Px(settings.PrintPageHeight / kScale);
    const QRect page = PageView->rect();
    Picture1->setGeometry(left, page.top(), 1, page.height());
    Picture2->setGeometry(page.left(), top, page.width(), 1);
    Picture3->setGeometry(right, page.top(), 1, page.height());
    Picture4->setGeometry(page.left(), bottom, page.width(), 1);
    picView->setPixmap(QPixmap::fromImage(
        m_fullPage.scaled(picView->size().expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    // The flag is shared through the settings and holds only for this run.
    settings.PreviewMode = false;
}

// Answers a wrong page number: the proposed text replaces it and is selected whole, so that the
// next key typed overwrites it.
void frmPrint::Correct(QLineEdit* box, const QString& text)
{
    platform::Prompts().Beep();
    box->setText(text);
    box->setFocus();
    SelectWhole(box);
}

void frmPrint::Preview()
{
    // Once the preview is open this does nothing more; cmdPrev and cmdNext do the turning of
    // pages.
    if (btnView->property("Tag").toString() != QLatin1String("View >>>"))
        return;
    CheckMargins();
    if (!ReadPrintSettings())
        return;
    TakeRange();
    // The page is drawn before the range is judged, because only the run tells how many pages
    // there are.
    ShowPreviewPage();
    const PrintSettings& settings = Program().Print();
    // With five pages and "7" typed, FirstPage is 6 and CurrentPage ends at 4, so "5" is proposed.
    if (settings.CurrentPage < settings.FirstPage) {
        // That first page does not exist: the last one there is is proposed.
        Correct(Text1, QString::number(settings.CurrentPage + 1));
    } else if (settings.FirstPage >= 0 && (settings.LastPage == -1 || settings.LastPage >= settings.FirstPage)) {
        btnView->setProperty("Tag", QStringLiteral("<<< View"));
        const int width = Tw(fraPreview->x() + fraPreview->width()) + 2 * 120;
        // The window takes in the preview frame but does not get narrower than it already is.
        SetSizeTwips(std::max(Width(), width), Tw(fraPreview->y() + fraPreview->height()) + 120);
        fraPreview->show();
        btnView->setEnabled(false);
        common::Utility::CenterForm(this);
    } else if (settings.LastPage < -1) {
        // A last page below zero other than "-1" means nothing: "-3" becomes index -4, and the box
        // is blanked, which prints to the end.
        Correct(Text2, QString());
    } else if (settings.LastPage < settings.FirstPage) {
        // From "5" to "3" gives indexes 4 and 2, and "5" is proposed as the last page.
        Correct(Text2, QString::number(settings.FirstPage + 1));
    } else if (settings.FirstPage < 0) {
        // Reached with "0" as the first page and a blank last one: both indexes are then -1, and
        // no test above applies.
        Correct(Text1, QStringLiteral("1"));
    }
}

void frmPrint::Print()
{
    CheckMargins();
    if (!ReadPrintSettings())
        return;
    PrintSettings& settings = Program().Print();
    settings.CurrentPage = 0;
    TakeRange();
    // A range that ends before it starts would print nothing.
    if (!settings.AllPages && settings.LastPage >= 0 && settings.LastPage < settings.FirstPage) {
        Correct(Text2, QString::number(settings.FirstPage + 1));
        return;
    }
    if (!settings.AllPages && settings.FirstPage < 0) {
        Correct(Text1, QStringLiteral("1"));
        return;
    }
    // Without a print queue the user names the PDF file here, proposed
    // beside the text; no name, no printout.
    if (!common::classPrinter::ReadyToPrint(PrintedFile()))
        return;
    settings.PreviewMode = false;
    const int result = modPrint::PrintDocument(this, common::classPrinter::Device());
    // Zero means success. On any other result the user is told why, and the settings already read
    // stay in place.
    if (result != 0) {
        // The window stays open for another try.
        const QString why = result == modPrint::kNotStarted
            ? QStringLiteral("il lavoro di stampa non è potuto partire")
            : QStringLiteral("la stampante non ha accettato il documento");
        platform::MsgBox(QStringLiteral("Errore durante la stampa (") + why + QStringLiteral(")."),
                         platform::MsgIcon::Critical);
        return;
    }
    // The run ended before the first page asked for, so the last page there is gets proposed and
    // the window stays open.
    if (settings.CurrentPage < settings.FirstPage) {
        Correct(Text1, QString::number(settings.CurrentPage + 1));
        return;
    }
    Unload();
}

void frmPrint::Fit()
{
    CheckMargins();
    if (!ReadPrintSettings())
        return;
    // The width and height left by the margins go to the text's own control; without such a
    // control only the settings change.
    if (ATX32* control = PrintedControl()) {
        control->setDocWidth(Program().Print().PrintWidth);
        control->setPageHeight(Program().Print().PrintPageHeight);
    }
}

void frmPrint::ShowFullSize(bool show)
{
    HScroll1->setVisible(show);
    VScroll1->setVisible(show);
    hiddenPic->setVisible(show);
    // The guides are created after this picture and would otherwise lie over it.
    if (show)
        hiddenPic->raise();
}

void frmPrint::PlaceFullSize()
{
    // At value 0 the picture starts right beside the vertical bar and below the horizontal one. A
    // higher value pulls it left or up, until at the maximum its far edge meets that of PageView.
    hiddenPic->move(VScroll1->width() - Px(HScroll1->Value()), HScroll1->height() - Px(VScroll1->Value()));
}

} // namespace text
