/*
 * Shows order files page by page on a borderless window and prints them. The window's tag supplies
 * pairs of file and company, so it has to be set before the window is shown. Choosing a company
 * reads its file into m_sheet, and one drawing method then puts a page either into the preview
 * picture or on the printer. That page is the one named in txtPage, which the page bar and the
 * print loop both write; a change of its text reads the file and draws the preview again.
 */
#include "dbforms/frmListPrintOrder.h"

#include "dbforms/OrderSupport.h"
#include "dbforms/TwipsPrinter.h"
#include "dbforms/classProdOrder.h"

#include "common/Utility.h"
#include "common/classPrinter.h"
#include "controls/MxCoolButton.h"
#include "controls/MxPanel.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace dbforms {

namespace {

constexpr int kPx = 15;
constexpr int kBarHeight = 465;
constexpr int kMenuRow = 285;

// Drawn from back to front: the blank sheet, the body over its lower edge, then the printed sheet
// over the body.
QPixmap PrinterPicture()
{
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(5, 1, 10, 7);
    painter.setBrush(Qt::lightGray);
    painter.drawRect(1, 7, 18, 8);
    painter.setBrush(Qt::white);
    painter.drawRect(5, 12, 10, 7);
    return picture;
}

// The printer's sheet; an A4 sheet without margins when printing cannot be
// loaded.
QPageLayout PrinterLayout()
{
    const QPagedPaintDevice* printer = common::classPrinter::Device();
    return printer ? printer->pageLayout()
                   : QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

// An inch is 1440 twips, so a margin of 0.25 inches becomes 360.
QRectF InTwips(const QRectF& inches)
{
    return QRectF(inches.topLeft() * 1440.0, inches.size() * 1440.0);
}

// The whole sheet, twips.
QSizeF PaperSize()
{
    return InTwips(PrinterLayout().fullRect(QPageLayout::Inch)).size();
}

} // namespace

// The places given here are provisional for the bar, the page and its scroll bar, which Arrange
// moves to fit the window. Signals are connected after the first values are set, so building the
// window draws no preview.
frmListPrintOrder::frmListPrintOrder(classProdOrder& order, QWidget* parent) : DialogForm(parent), m_order(order)
{
    setWindowTitle(QStringLiteral("Stampa ordini"));
    // Borderless, maximised, out of the task bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(grey);

    pnlBar = Add<mx3d::MxPanel>(QStringLiteral("pnlBar"), QString(), 0, 0, 9600, kBarHeight);
    pnlBar->setStyle(mx3d::PnlBar);
    pnlBar->setCaption(QString());
    cmdPrint = Add<mx3d::MxCoolButton>(QStringLiteral("cmdPrint"), QString(), 60, 45, 495, 375, pnlBar);
    cmdPrint->setPicture(PrinterPicture());
    cmdPrint->setToolTip(QStringLiteral("Stampa"));
    cmdClose = Add<QPushButton>(QStringLiteral("cmdClose"), QStringLiteral("&Chiudi"), 615, 45, 1095, 375, pnlBar);
    Add<QLabel>(QString(), QStringLiteral("Azienda:"), 1830, 105, 795, 255, pnlBar);
    cboAzienda = Add<QComboBox>(QStringLiteral("cboAzienda"), QString(), 2640, 60, 3600, 330, pnlBar);
    Add<QLabel>(QString(), QStringLiteral("Pagina:"), 6360, 105, 675, 255, pnlBar);
    txtPage = Add<QLineEdit>(QStringLiteral("txtPage"), QStringLiteral("1"), 7080, 60, 495, 330, pnlBar);
    txtPage->setReadOnly(true);
    txtPage->setMaxLength(3);
    vsbPage = AddVScrollBar(QStringLiteral("vsbPage"), 7575, 60, 255, 330, pnlBar);
    vsbPage->setMin(1);
    vsbPage->setMax(1);
    vsbPage->setValue(1);

    AntStampa0 = Add<QLabel>(QStringLiteral("AntStampa(0)"), QString(), 0, kBarHeight + 120, 6000, 8000);
    AntStampa0->setAutoFillBackground(true);
    QPalette white = AntStampa0->palette();
    white.setColor(QPalette::Window, Qt::white);
    AntStampa0->setPalette(white);
    VScroll1 = AddVScrollBar(QStringLiteral("VScroll1"), 9300, kBarHeight, 255, 3000);
    VScroll1->setMin(0);
    VScroll1->setMax(0);

    pnlMenu = Add<mx3d::MxPanel>(QStringLiteral("pnlMenu"), QString(), 60, kBarHeight, 2400, 3 * kMenuRow + 150);
    pnlMenu->setStyle(mx3d::PnlBar);
    pnlMenu->setCaption(QString());
    const char* const captions[] = {"     Ordine corrente", "     Tutti gli ordini", "     Stampante..."};
    for (int i = 0; i < 3; ++i) {
        // The third entry sits 60 twips lower to make room for the separator. The tops are 45, 330
        // and 675; the second entry ends at 615, and the two lines take 630 to 660.
        const int top = 45 + i * kMenuRow + (i == 2 ? 60 : 0);
        QLabel* label = Add<QLabel>(QStringLiteral("lblMenuItem(%1)").arg(i), QString::fromUtf8(captions[i]), 30, top,
                                    2340, kMenuRow, pnlMenu);
        label->setAutoFillBackground(true);
        // Without this attribute Qt sends the label no HoverEnter, the event that eventFilter uses
        // for the highlight.
        label->setAttribute(Qt::WA_Hover);
        label->installEventFilter(this);
        // The number is captured by value, since the loop variable is gone when the click comes.
        OnClick(label, [this, i] { lblMenuItem_Click(i); });
        lblMenuItem[size_t(i)] = label;
    }
    // The separator: a grey line over a white one.
    const int separator = 45 + 2 * kMenuRow + 15;
    auto* dark = Add<QFrame>(QString(), QString(), 30, separator, 2340, 15, pnlMenu);
    auto* light = Add<QFrame>(QString(), QString(), 30, separator + 15, 2340, 15, pnlMenu);
    dark->setStyleSheet(QStringLiteral("background: #808080"));
    light->setStyleSheet(QStringLiteral("background: #ffffff"));
    pnlMenu->hide();

    connect(cmdPrint, &mx3d::MxCoolButton::Click, this, [this] { ShowMenu(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cboAzienda, &QComboBox::currentIndexChanged, this, [this] { ShowPreview(); });
    connect(txtPage, &QLineEdit::textChanged, this, [this] { ShowPreview(); });
    // The bar does not draw anything itself: it writes the page number, and the changed text
    // starts the preview.
    connect(vsbPage, &platform::ScrollBar::Change, this,
            [this] { txtPage->setText(QString::number(vsbPage->Value())); });
    connect(VScroll1, &platform::ScrollBar::Change, this, [this] { Arrange(); });
    // ShowMenu gives the focus to txtPage, so a move of the focus elsewhere closes the menu.
    OnLostFocus(txtPage, [this] { HideMenu(); });
    OnClick(AntStampa0, [this] { HideMenu(); });

    // Every key reaches the window first.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void frmListPrintOrder::showEvent(QShowEvent* event)
{
    // Maximised without a frame: the whole work area, whatever the window
    // manager makes of the state.
    if (const QScreen* screen = this->screen(); screen && !isFullScreen())
        setGeometry(screen->availableGeometry());
    DialogForm::showEvent(event);
    // Runs at each showing, so a tag changed in between is taken up and the list starts again at
    // its first company.
    FillCompanies();
    Arrange();
}

// Splits the tag into pairs: "f1;A;f2;B" gives the files f1 and f2 under the names A and B. The
// first pair with an empty half ends the list, and a last piece without a partner is ignored. The
// position in m_files must equal the position in cboAzienda, since ShowPreview uses the combo box
// index for both.
void frmListPrintOrder::FillCompanies()
{
    const QStringList parts = Tag().split(QLatin1Char(';'));
    // While the list is refilled, index changes would start previews with the names and files out
    // of step. The signals stay blocked until both are complete, and one preview is then asked for
    // directly.
    QSignalBlocker quiet(cboAzienda);
    cboAzienda->clear();
    m_files.clear();
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts.at(i).isEmpty() || parts.at(i + 1).isEmpty())
            break;
        m_files << parts.at(i);
        cboAzienda->addItem(parts.at(i + 1));
    }
    if (cboAzienda->count() > 0)
        cboAzienda->setCurrentIndex(0);
    quiet.unblock();
    ShowPreview();
}

// Called at every redraw, so a file rewritten on disk is seen at the next change of page. It
// replaces the contents of m_sheet, which printing uses as well.
bool frmListPrintOrder::ReadOrderFile(const QString& name)
{
    const QString path = classProdOrder::OrderFolder() + QLatin1Char('\\') + name;
    const bool read = m_sheet.Read(path);
    const int pages = m_sheet.PageCount();
    // The page shown stays as it is, even beyond this order's pages.
    const QSignalBlocker keepPage(vsbPage);
    // The ends are reversed on purpose: the least value stands at the top of a bar, so with the
    // page count there the upper arrow leads to higher pages.
    vsbPage->setMin(pages);
    vsbPage->setMax(1);
    if (!read)
        platform::MsgBox(QStringLiteral("Errore nella lettura del file ") + platform::ShownPath(path),
                         platform::MsgIcon::Critical);
    return read;
}

// Does nothing while no company is chosen, which is also the case after an empty tag.
void frmListPrintOrder::ShowPreview()
{
    const int index = cboAzienda->currentIndex();
    if (index < 0 || index >= m_files.size())
        return;
    // Read before the test for a picture, so the page count is known even if no resize event has
    // made the picture yet.
    ReadOrderFile(m_files.at(index));
    if (m_picture.isNull())
        return;
    m_picture.fill(Qt::white);
    QPainter painter(&m_picture);
    const bool allShown = StampaDati(painter, false);
    // Drawing must be finished before the image is turned into a pixmap.
    painter.end();
    AntStampa0->setPixmap(QPixmap::fromImage(m_picture));
    // Said once a file while the window lives: the preview draws the file
    // again at every page.
    const QString& file = m_files.at(index);
    if (!allShown && !m_toldBeyond.contains(file)) {
        // Noted before the box opens, so a redraw while it is open does not tell it again.
        m_toldBeyond << file;
        platform::MsgBox(QStringLiteral("Un importo dell'ordine ")
                             + platform::ShownPath(classProdOrder::OrderFolder() + QLatin1Char('\\') + file)
                             + BeyondShownAmountText(),
                         platform::MsgIcon::Exclamation);
    }
}

// Draws the page named in txtPage, so a caller sets that first. The result is the answer of
// m_sheet.Draw, which ShowPreview takes as whether the amounts could be shown.
bool frmListPrintOrder::StampaDati(QPainter& painter, bool printer)
{
    // One page, drawn the same on both: the printer's painter starts at the
    // printable part of the sheet, and the picture shows the whole sheet at
    // its scale, with the printable part where the printer puts it.
    const QRectF printable = InTwips(PrinterLayout().paintRect(QPageLayout::Inch));
    if (printer) {
        TwipsPrinter::CountInTwips(painter);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        const QSizeF paper = PaperSize();
        // The scale comes first so that the shift after it counts in twips. On a sheet 11906 twips
        // wide and a picture of 1000 pixels, a left margin of 360 twips moves the page by about 30
        // pixels; in the other order it would move by 360 pixels.
        painter.scale(m_picture.width() / paper.width(), m_picture.height() / paper.height());
        painter.translate(printable.topLeft());
    }
    // The footer's room follows the window's own font, whatever the surface.
    const double footer = std::round(15.6 * QFontMetrics(font()).height() * kPx);
    // No callback for new sheets is passed, unlike in the item list: one call is one page, and
    // StampaCorrente changes the sheets.
    TwipsPrinter out(painter, printable.size());
    return m_sheet.Draw(out, txtPage->text().toInt(), m_order.Date(), footer);
}

// Prints the order now held in m_sheet, from page 1 whatever page was shown, and leaves the box on
// the last page. Writing a different number into txtPage also draws the preview, so the screen
// follows the printing.
void frmListPrintOrder::StampaCorrente(QPagedPaintDevice& printer, QPainter& painter)
{
    for (int page = 1; page <= PageCount(); ++page) {
        txtPage->setText(QString::number(page));
        // The painter opens on a first sheet, so a new one is needed only from the second page on.
        if (page > 1)
            printer.newPage();
        // StampaDati changes the painter's coordinates. Without save and restore, the next page
        // would start from the twips setting of the one before.
        painter.save();
        StampaDati(painter, true);
        painter.restore();
    }
}

// The index is the entry's place in the menu: 0 the current order, 1 all orders, 2 the printer's
// setup, which needs no printer ready.
void frmListPrintOrder::lblMenuItem_Click(int index)
{
    HideMenu();
    if (index == 2) {
        common::classPrinter::ShowSetup(this);
        return;
    }
    // Errors while printing are not reported here.
    if (!common::classPrinter::ReadyToPrint())
        return;
    QPagedPaintDevice& printer = *common::classPrinter::Device();
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    if (index == 0) {
        StampaCorrente(printer, painter);
    } else {
        for (int company = 0; company < cboAzienda->count(); ++company) {
            // A change of index runs ShowPreview, which loads this company's file into m_sheet;
            // StampaCorrente relies on that. If the company is already current no signal comes,
            // but its file is already loaded.
            cboAzienda->setCurrentIndex(company);
            // StampaCorrente starts no sheet for its first page, so the change between companies
            // is made here. Orders of 2 and 3 pages take 1 + 1 + 2 = 4 calls of newPage, five
            // sheets in one print job.
            if (company > 0)
                printer.newPage();
            StampaCorrente(printer, painter);
        }
    }
    painter.end();
}

// Sizes the picture from the window's width and the sheet's proportions. A window 1300 pixels wide
// gives a picture 1000 wide and, for A4, about 1414 high.
void frmListPrintOrder::resizeEvent(QResizeEvent* event)
{
    DialogForm::resizeEvent(event);
    const QSizeF page = PaperSize();
    const int width = qMax(1, int(std::lround(this->width() / 1.3)));
    const int height = page.width() > 0 ? qMax(1, int(std::lround(width * page.height() / page.width()))) : width;
    // A new image is made only when the size differs; ShowPreview below wipes and redraws it in
    // either case.
    if (m_picture.size() != QSize(width, height)) {
        m_picture = QImage(width, height, QImage::Format_RGB32);
        m_picture.fill(Qt::white);
    }
    m_PreviewScale = float(page.width() / (width * kPx));
    // How far the page can move up, as a negative number of twips. A window 1000 pixels high and a
    // picture of 1414 give 15000 - 1.1 * 1414 * 15, about -8331, and the small step is a fifth of
    // that, 1666. If the page fits, the result is zero or more, the bar's range shrinks to 0, and
    // the steps stay at their least value of 1.
    const int range = int(std::lround(Height() - 1.1 * height * kPx));
    VScroll1->setMin(0);
    VScroll1->setMax(qMin(0, range));
    VScroll1->setSmallChange(qMax(1, -qMin(0, range) / 5));
    VScroll1->setLargeChange(qMax(1, -qMin(0, range)));
    Arrange();
    ShowPreview();
}

// Also runs at each move of VScroll1, so scrolling shifts the finished picture without drawing it
// again.
void frmListPrintOrder::Arrange()
{
    platform::PlaceTwips(pnlBar, 0, 0, Width(), kBarHeight);
    const int scroll = 255;
    platform::PlaceTwips(VScroll1, Width() - scroll, kBarHeight, scroll, Height() - kBarHeight);
    const int pictureWidth = m_picture.width() * kPx;
    // The bar's value is zero or negative and is added to the top: at -1666 the page starts at 465
    // + 120 - 1666 = -1081. Sideways the page is centred in the full window width.
    platform::PlaceTwips(AntStampa0, (Width() - pictureWidth) / 2, kBarHeight + 120 + VScroll1->Value(),
                         pictureWidth, m_picture.height() * kPx);
    // The page scrolls under the bar, whose list and page number stay in
    // reach, and the menu opens over both.
    pnlBar->raise();
    pnlMenu->raise();
}

// Positive steps move towards the top of the page. The lower bound of the clamp is Max, since the
// range is negative: from -1000, one step of 1666 up would give 666 and stops at 0. The new value
// moves the page through the bar's Change signal.
void frmListPrintOrder::ScrollPage(int steps)
{
    // The bar runs from 0 (the page's top in sight) down to its lower end.
    VScroll1->setValue(std::clamp(VScroll1->Value() + steps * VScroll1->SmallChange(), VScroll1->Max(), 0));
}

bool frmListPrintOrder::Wheel(const QWheelEvent& event)
{
    // A notch of the wheel is an arrow key's step; finer wheels add up.
    m_wheel += event.angleDelta().y();
    // A step is 120 units, and the remainder is kept with its sign. Three turns of 50 add up to
    // 150: one step, with 30 left for the next turn.
    const int steps = m_wheel / QWheelEvent::DefaultDeltasPerStep;
    m_wheel %= QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        ScrollPage(steps);
    // True tells eventFilter that the event is used up, even if the turn was too small for a step.
    return true;
}

void frmListPrintOrder::wheelEvent(QWheelEvent* event)
{
    Wheel(*event);
}

// Up brings the upper part of the page into sight, so it counts as a positive step, like turning
// the wheel away from the reader. Other keys have no effect.
void frmListPrintOrder::KeyDown(int key)
{
    switch (key) {
    case Qt::Key_Up:
        ScrollPage(1);
        break;
    case Qt::Key_Down:
        ScrollPage(-1);
        break;
    case Qt::Key_Escape:
        Unload();
        break;
    default:
        break;
    }
}

bool frmListPrintOrder::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // Returning true stops the key at the window: the child with the focus does not see it, so the
    // arrows scroll the page and do not change the company in the list.
    case QEvent::KeyPress:
        KeyDown(static_cast<QKeyEvent*>(event)->key());
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return true;
    case QEvent::Wheel:
        // Over the page and its scroll bar the wheel scrolls the page; the
        // bar's list keeps its own.
        if (watched == AntStampa0 || watched == VScroll1 || VScroll1->isAncestorOf(qobject_cast<QWidget*>(watched)))
            return Wheel(*static_cast<QWheelEvent*>(event));
        break;
    // The highlight is added and the event then goes on to the label as usual.
    case QEvent::HoverEnter:
        for (int i = 0; i < 3; ++i) {
            if (watched == lblMenuItem[size_t(i)])
                Highlight(i);
        }
        break;
    default:
        break;
    }
    return DialogForm::eventFilter(watched, event);
}

void frmListPrintOrder::mousePressEvent(QMouseEvent* event)
{
    HideMenu();
    DialogForm::mousePressEvent(event);
}

void frmListPrintOrder::ShowMenu()
{
    // The labels take the colours of the panel's face, not the window's
    // grey round the page; the one under the mouse is highlighted then.
    for (int i = 0; i < int(lblMenuItem.size()); ++i)
        PaintMenuItem(i, false);
    // No entry is highlighted now, and the -1 makes the next Highlight skip the step that restores
    // the previous one.
    m_highlighted = -1;
    pnlMenu->show();
    pnlMenu->raise();
    // Puts the focus where its loss hides the menu, as connected in the constructor.
    txtPage->setFocus();
}

void frmListPrintOrder::HideMenu()
{
    pnlMenu->hide();
}

void frmListPrintOrder::PaintMenuItem(int index, bool highlighted)
{
    // Accepts the -1 that m_highlighted holds after the menu opens.
    if (index < 0)
        return;
    QLabel* label = lblMenuItem[size_t(index)];
    QPalette colours = label->palette();
    // The panel's face is the button face.
    colours.setColor(QPalette::Window, QApplication::palette().color(highlighted ? QPalette::Highlight
                                                                                  : QPalette::Button));
    colours.setColor(QPalette::WindowText, QApplication::palette().color(highlighted ? QPalette::HighlightedText
                                                                                    : QPalette::ButtonText));
    label->setPalette(colours);
}

// The old entry is restored before the new one is painted. If both are the same, the highlight is
// painted last and stays.
void frmListPrintOrder::Highlight(int index)
{
    PaintMenuItem(m_highlighted, false);
    m_highlighted = index;
    PaintMenuItem(index, true);
}

} // namespace dbforms
