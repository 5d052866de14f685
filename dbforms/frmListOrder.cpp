/*
 * Builds the order summary window and keeps its fields in step with the order list. A click on a
 * row fills the company and quantity fields, and an edited quantity or a deleted row goes into the
 * list model first, after which the total is worked out again. The row the tree marks as current
 * is the link between these handlers: they look it up through SelectedItem and keep no copy.
 * Places are counted in twips and computed again when the window changes size. Closing stores the
 * window's place relative to a point in the editor, and printing draws the list on the program's
 * printer in a fixed-pitch face.
 */
#include "dbforms/frmListOrder.h"

#include "dbforms/OrderList.h"
#include "dbforms/OrderSupport.h"
#include "dbforms/TwipsPrinter.h"
#include "dbforms/classProdOrder.h"

#include "common/EditorServices.h"
#include "common/Pictures.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classPrinter.h"
#include "controls/MxPanel.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TwipsLayout.h"
#include "runtime/frmBuilder.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeView>
#include <utility>

namespace dbforms {

namespace {

constexpr int kPx = 15; // twips to a pixel
constexpr int kButtonHeight = 375;
constexpr int kFieldHeight = 315;
constexpr int kLabelHeight = 255;
// In twips: together 7065 of the list's 8745 at creation. Each is a multiple of 15, so it becomes
// whole pixels with no loss, as 2730 becomes 182.
constexpr int kInitialColumns[OrderList::ColumnCount] = {1200, 2730, 1035, 900, 1200};

} // namespace

// Several children are created at 0, 0 because Arrange gives them their places on a resize event.
// The total's box is an exception that matters earlier: it has its final width of 1500 twips from
// the start, so the fit test of the UpdateTotal call below already measures against the right
// width.
frmListOrder::frmListOrder(classProdOrder& order, QWidget* parent)
    : DialogForm(parent), m_order(order), m_list(new OrderList(this))
{
    setWindowTitle(QStringLiteral("Riepilogo dell'ordine"));
    // A sizeable tool window without a close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Leaves the window free to become smaller than kMinWidth by kMinHeight; resizeEvent notices
    // that and snaps it back.
    setMinimumSize(1, 1);

    pnlOrder = Add<mx3d::MxPanel>(QStringLiteral("pnlOrder"), QString(), 60, 60, 8895, 4425);
    pnlOrder->setStyle(mx3d::PnlPanel);
    pnlOrder->setCaption(QString());
    m_lblTitle = Add<QLabel>(QString(), QStringLiteral("Lista degli articoli ordinati:"), 75, 135, 2700, kLabelHeight,
                             pnlOrder);
    m_lblAziendaCaption = Add<QLabel>(QString(), QStringLiteral("Azienda:"), 0, 135, 795, kLabelHeight, pnlOrder);
    lblAzienda = Add<QLabel>(QStringLiteral("lblAzienda"), QString(), 0, 135, 3000, kLabelHeight, pnlOrder);
    lblAzienda->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lvwProd = Add<QTreeView>(QStringLiteral("lvwProd"), QString(), 75, 450, 8745, 3000, pnlOrder);
    lvwProd->setRootIsDecorated(false);
    lvwProd->setUniformRowHeights(true);
    lvwProd->setModel(m_list);
    // A stretched last column would take up the spare width, and ColumnWidth would then report and
    // save that instead of the width that was set.
    lvwProd->header()->setStretchLastSection(false);
    lvwProd->header()->setMinimumSectionSize(1);
    // The header gets its sections from the model, so the widths can be set only after setModel.
    for (int column = 0; column < OrderList::ColumnCount; ++column)
        setColumnWidth(column, kInitialColumns[column]);
    m_lblQuant = Add<QLabel>(QString(), QStringLiteral("Quantità:"), 0, 0, 795, kLabelHeight, pnlOrder);
    txtQuant = Add<QLineEdit>(QStringLiteral("txtQuant"), QString(), 0, 0, 855, kFieldHeight, pnlOrder);
    vsbQuant = AddVScrollBar(QStringLiteral("vsbQuant"), 0, 0, 255, kFieldHeight, pnlOrder);
    m_lblTot = Add<QLabel>(QString(), QStringLiteral("Totale:"), 0, 0, 600, kLabelHeight, pnlOrder);
    txtTot = Add<QLabel>(QStringLiteral("txtTot"), QString(), 0, 0, 1500, kFieldHeight, pnlOrder);
    txtTot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTot->setFrameShape(QFrame::StyledPanel);

    cmdDelete = Add<QPushButton>(QStringLiteral("cmdDelete"), QStringLiteral("Cancella riga"), 0, 0, 1335,
                                 kButtonHeight);
    cmdPrint = Add<QPushButton>(QStringLiteral("cmdPrint"), QStringLiteral("Stampa"), 0, 0, 1215, kButtonHeight);
    cmdClose = Add<QPushButton>(QStringLiteral("cmdClose"), QStringLiteral("Chiudi"), 0, 0, 1215, kButtonHeight);
    cmdClose->setDefault(true);

    mnuPrint = new QMenu(this);
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    mnuPrintList = mnuPrint->addAction(QStringLiteral("&Distinta degli articoli ordinati"));
    mnuPrintOrders = mnuPrint->addAction(QStringLiteral("&Ordini per le aziende"));

    // The pairing and txtQuant_Change share m_barWriting, so it has to outlive the connection; a
    // member does.
    PairQuantity(txtQuant, vsbQuant, m_barWriting);
    SelectTextOnFocus(txtQuant);

    connect(lvwProd, &QTreeView::clicked, this, [this](const QModelIndex& index) { SelectItem(index.row()); });
    connect(txtQuant, &QLineEdit::textChanged, this, [this] { txtQuant_Change(); });
    OnLostFocus(txtQuant, [this] { common::UpdateUpdown(txtQuant, vsbQuant); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    // The menu opens under the button's lower left corner. popup returns at once, and the choice
    // arrives through the two actions connected below.
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { mnuPrint->popup(cmdPrint->mapToGlobal(QPoint(0, cmdPrint->height()))); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(mnuPrintList, &QAction::triggered, this, [this] { PrintItemList(); });
    connect(mnuPrintOrders, &QAction::triggered, this, [this] {
        platform::ScopedScreenPointer busy(platform::MousePointer::Hourglass);
        common::ShowNotice(m_order.ShowPrintDialog());
    });

    // At this size Arrange gives the panel the measures it was created with: 9015 - 120 = 8895
    // wide and 4980 - 555 = 4425 high.
    SetSizeTwips(9015, 4980);
    UpdateTotal();
}

frmListOrder::~frmListOrder() = default;

// Adds up the places in twips. With the main window at 1500, 900, the stage form at 300, 200 and a
// tool panel 400 high, the origin is 1500 + 60 + 300 = 1860 across and 900 + 630 + 400 + 200 =
// 2130 down.
QPoint frmListOrder::EditOrigin()
{
    const common::EditorServices& editor = common::Editor();
    const QPoint main = editor.MainWindowPlace();
    const QPoint stage = editor.StageFormPlace();
    const int bars = editor.ToolPanelHeight();
    // An editor that tells none of its places: the stage form's inner corner
    // on the screen is the point those places lead to.
    if (main.isNull() && stage.isNull() && bars == 0) {
        // mapToGlobal answers in pixels, so the point is multiplied into twips to match the sum
        // below. With no visible builder the code goes on to that sum, which is then 60, 630.
        if (const runtime::frmBuilder* builder = runtime::LoadedBuilder(); builder && builder->isVisible())
            return builder->mapToGlobal(QPoint(0, 0)) * kPx;
    }
    return QPoint(main.x() + 60 + stage.x(), main.y() + 630 + bars + stage.y());
}

int frmListOrder::ColumnWidth(int column) const
{
    return lvwProd->header()->sectionSize(column) * kPx;
}

// The header works in whole pixels, so the width is rounded down: 1010 twips become 67 pixels and
// ColumnWidth then gives 1005. A width read back and set again no longer changes. Negative widths
// count as zero.
void frmListOrder::setColumnWidth(int column, int twips)
{
    lvwProd->header()->resizeSection(column, qMax(0, twips) / kPx);
}

// To be called after each change to the items or their quantities, as the handlers below do;
// nothing here listens to the model.
void frmListOrder::UpdateTotal()
{
    const Lire total = m_list->Total();
    // The text has to be in the label before the test below, since sizeHint measures the text the
    // label holds.
    txtTot->setText(FormatAmount(total, QStringLiteral("###,###,##0")));
    // A right-aligned total wider than its box would show only its last
    // digits, another number: it is not shown either.
    const bool fits = txtTot->sizeHint().width() <= txtTot->width();
    if (!fits)
        txtTot->setText(FormatAmount(std::nullopt, QString()));
    // The message belongs to the step from shown to not shown. If the total goes from good to too
    // wide and grows further, it appears once; a total that can be shown again rearms it. The flag
    // is already changed when the box opens.
    const bool wasShown = std::exchange(m_totalShown, total.has_value() && fits);
    if (wasShown && !m_totalShown)
        platform::MsgBox(QStringLiteral("Il totale dell'ordine") + BeyondShownAmountText(),
                         platform::MsgIcon::Exclamation);
}

int frmListOrder::SelectedItem() const
{
    const QModelIndex current = lvwProd->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// An index outside the list changes nothing, so -1 leaves the present row and fields as they are.
void frmListOrder::SelectItem(int index)
{
    if (index < 0 || index >= m_list->Count())
        return;
    // The row must become current before the quantity is written. Changing the text of txtQuant
    // runs txtQuant_Change, which stores the number in the current row; with the old row still
    // current, that one would receive the new item's quantity.
    lvwProd->setCurrentIndex(m_list->index(index, 0));
    lblAzienda->setText(m_list->At(index).company);
    txtQuant->setText(QString::number(m_list->At(index).quantity));
}

// Runs for typed text as well as for text set by code. A refused text leaves the quantity in the
// list as it was and shows the reason.
void frmListOrder::txtQuant_Change()
{
    const int index = SelectedItem();
    // With an empty list or no current row there is no item to take the quantity.
    if (m_list->Count() == 0 || index < 0)
        return;
    common::Notice refusal;
    const std::optional<int> quantity = QuantityToTake(txtQuant, refusal);
    if (!quantity) {
        common::ShowNotice(refusal);
        return;
    }
    m_list->setQuantity(index, *quantity);
    // A change made while m_barWriting is set is not sent back to the bar.
    if (!m_barWriting)
        vsbQuant->setValue(*quantity);
    UpdateTotal();
}

void frmListOrder::cmdDelete_Click()
{
    const int index = SelectedItem();
    if (index < 0)
        return;
    if (platform::MsgBox(QStringLiteral("Confermi l'eliminazione di questa voce dall'ordine ?"),
                         platform::MsgIcon::Question, platform::MsgButtons::YesNo)
        != platform::MsgResult::Yes)
        return;
    // The index was taken before the question and is used again after the removal, when it names
    // the row that followed the deleted one.
    m_list->Remove(index);
    UpdateTotal();
    // SelectItem does nothing on an empty list, so the company of the deleted item has to be
    // cleared here.
    if (m_list->Count() == 0) {
        lblAzienda->clear();
        return;
    }
    // Selects the row that moved up, or the new last one. Deleting row 3 of four leaves three rows
    // and selects min(3, 2) = 2; deleting row 1 selects row 1 again. This also replaces the
    // deleted item's company and quantity in the fields.
    SelectItem(qMin(index, m_list->Count() - 1));
}

void frmListOrder::cmdClose_Click()
{
    // Saved first, while the window still has the place and size the reader left it with.
    SaveWindowPosition();
    common::Utility::DialogClose(this, 1);
}

// Writes one value to a line in a fixed order: left, top, width, height, then the column widths
// from first to last. Left and top are distances from EditOrigin, so they hold when the editor
// window moves: with the origin at 1860, 2130, a window at 4860, 3630 is stored as 3000, 1500.
void frmListOrder::SaveWindowPosition()
{
    // Saving is off by default; it needs both setSaveWinPos(true) and a file name.
    if (!m_SaveWinPos || m_FileName.isEmpty())
        return;
    const QPoint origin = EditOrigin();
    QStringList lines;
    lines << platform::Str(qint64(Left() - origin.x())) + QLatin1Char(' ')
          << platform::Str(qint64(Top() - origin.y())) + QLatin1Char(' ')
          << platform::Str(qint64(Width())) + QLatin1Char(' ') << platform::Str(qint64(Height())) + QLatin1Char(' ');
    for (int column = 0; column < OrderList::ColumnCount; ++column)
        lines << QString::number(ColumnWidth(column)).replace(QLatin1Char(','), QLatin1Char('.'));
    try {
        WriteAnsiLines(m_FileName, lines);
    } catch (const platform::Error& error) {
        // The place is a convenience: the order goes on, the failure is logged.
        common::Utility::ReportError(QStringLiteral("frmListOrder.SaveWindowPosition"), true, &error);
    }
}

void frmListOrder::resizeEvent(QResizeEvent* event)
{
    DialogForm::resizeEvent(event);
    if (Width() < kMinWidth || Height() < kMinHeight) {
        // One twip more than the least size, up to the next whole pixel.
        const auto pixels = [](int twips) { return (twips + kPx - 1) / kPx; };
        // Rounding up is what ends the correction. 4601 twips become 307 pixels, or 4605 twips;
        // rounded down they would be 306 pixels, 4590 twips, which is below the least width again.
        // A side that is large enough keeps its pixels.
        resize(Width() < kMinWidth ? pixels(kMinWidth + 1) : width(),
               Height() < kMinHeight ? pixels(kMinHeight + 1) : height());
        // The resize above brings a new resize event, and the children are arranged there.
        return;
    }
    Arrange();
}

// Works from the window's edges inwards: the panel takes what the margins and the button row
// leave, and the list takes what the rows above and below it leave. The children of pnlOrder are
// placed relative to the panel.
void frmListOrder::Arrange()
{
    const int width = Width();
    const int height = Height();
    const int panelWidth = width - 120;
    const int panelHeight = height - 60 - 60 - kButtonHeight - 60;
    platform::PlaceTwips(pnlOrder, 60, 60, panelWidth, panelHeight);
    const int buttonsTop = 60 + panelHeight + 60;
    platform::PlaceTwips(cmdDelete, 60, buttonsTop, 1335, kButtonHeight);
    platform::PlaceTwips(cmdPrint, 60 + 1335 + 60, buttonsTop, 1215, kButtonHeight);
    platform::PlaceTwips(cmdClose, 60 + panelWidth - 1215, buttonsTop, 1215, kButtonHeight);

    const int companyLeft = panelWidth - 75 - 3000;
    platform::PlaceTwips(lblAzienda, companyLeft, 135, 3000, kLabelHeight);
    platform::PlaceTwips(m_lblAziendaCaption, companyLeft - 60 - 795, 135, 795, kLabelHeight);

    const int bottomRow = kFieldHeight + 75 + 120;
    const int listTop = 135 + kLabelHeight + 60;
    // In the first size this is 4425 - 450 - 510 = 3465. At the least height, 3210 after rounding,
    // it is still 1695, so the floor of 300 is a reserve for smaller panels.
    const int listHeight = qMax(300, panelHeight - listTop - bottomRow);
    platform::PlaceTwips(lvwProd, 75, listTop, panelWidth - 150, listHeight);
    const int rowTop = listTop + listHeight + 75;
    // The bottom row is laid out from right to left, each place derived from the one before. For a
    // panel 8895 wide the total starts at 7320, its caption at 6660, the quantity box at 5730 and
    // its label at 4875.
    const int totalLeft = panelWidth - 75 - 1500;
    platform::PlaceTwips(txtTot, totalLeft, rowTop, 1500, kFieldHeight);
    const int totalCaption = totalLeft - 60 - 600;
    platform::PlaceTwips(m_lblTot, totalCaption, rowTop + 30, 600, kLabelHeight);
    const int quantLeft = totalCaption - 75 - 855;
    platform::PlaceTwips(txtQuant, quantLeft, rowTop, 855, kFieldHeight);
    platform::PlaceTwips(vsbQuant, quantLeft + 855 - 255, rowTop, 255, kFieldHeight);
    // The bar covers the right 255 twips of the quantity box, so it must lie above it.
    vsbQuant->raise();
    platform::PlaceTwips(m_lblQuant, quantLeft - 60 - 795, rowTop + 30, 795, kLabelHeight);
}

QFont frmListOrder::ItemListFont()
{
    // The printer's own font: a typewriter face of 10 points. Where the
    // machine has no face for the name, the system's fixed-pitch face keeps
    // the list in its columns.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The painter counts in twips, 20 to a point, so 200 units are the 10 points. The size is set
    // last because the system's face above replaces the whole font, size included.
    font.setPixelSize(200);
    return font;
}

// The device is taken only once ReadyToPrint has agreed, and a refusal there ends the call without
// a message from this method.
void frmListOrder::PrintItemList()
{
    if (!common::classPrinter::ReadyToPrint())
        return;
    QPagedPaintDevice& printer = *common::classPrinter::Device();
    QPainter painter;
    if (!painter.begin(&printer)) {
        platform::MsgBox(QStringLiteral("Errore nel tentativo di stampare la distinta (la stampante non ha accettato "
                                        "la stampa)"),
                         platform::MsgIcon::Exclamation);
        return;
    }
    TwipsPrinter::CountInTwips(painter);
    // The printable part in inches, times 1440, gives the page in twips, the unit the painter was
    // just set to.
    const QRectF page = printer.pageLayout().paintRect(QPageLayout::Inch);
    // The callback lets the writer begin a new sheet on this device, so the loop over the items
    // does no page counting.
    TwipsPrinter out(painter, page.size() * 1440.0, [&printer] { printer.newPage(); });
    out.setFont(ItemListFont());

    // An amount in its columns; one wider than they are is not shown.
    const auto amount = [](const Lire& value, int columns = 0) {
        const QString text = FormatAmount(value, QStringLiteral("###,###,##0"));
        const QString fitted = columns > 0 && text.size() > columns ? FormatAmount(std::nullopt, QString()) : text;
        return columns > 0 ? RightAligned(fitted, columns) : fitted;
    };
    out.Print();
    out.Print(QStringLiteral("Ordine effettuato in data: ")
              + common::FormatDate(m_order.Date().startOfDay(), QStringLiteral("dd/mm/yy")));
    out.Print();
    out.setBold(true);
    // Column and heading. Headings are placed separately from the values below them, so moving a
    // column means changing both places.
    const std::pair<int, const char*> headings[] = {{2, "Azienda"}, {14, "Cod. prod."}, {26, "Descrizione"},
                                                    {43, "Prezzo"},  {53, "Quant."},     {64, "Importo"}};
    for (const auto& [column, text] : headings) {
        out.Column(column);
        out.Put(QString::fromUtf8(text));
    }
    out.Print();
    out.setBold(false);
    out.Print();
    for (int i = 0; i < m_list->Count(); ++i) {
        const OrderList::Item& item = m_list->At(i);
        out.Column(2);
        out.Put(item.company.left(10));
        out.Column(15);
        out.Put(item.code.left(10));
        out.Column(28);
        out.Put(item.description.left(20));
        // Prices and amounts are right aligned in 11 columns and quantities in 6, so the digits
        // line up: the amounts run from column 66 to 76. Put leaves the line open, and the Print
        // of the amount closes it.
        out.Column(43);
        out.Put(amount(OrderList::UnitPrice(item.price), 11));
        out.Column(57);
        out.Put(RightAligned(QString::number(item.quantity), 6));
        out.Column(66);
        out.Print(amount(OrderList::Amount(item), 11));
    }
    out.Print();
    out.Column(58);
    // Nothing follows the total on its line, so it has no column limit.
    out.Print(QStringLiteral("Totale: ") + amount(m_list->Total()));
    // Ending the painter explicitly, not through its destructor, gives a result to test, so a
    // failure at the end of the job is told too.
    if (!painter.end())
        platform::MsgBox(QStringLiteral("Errore nel tentativo di stampare la distinta (la stampante non ha accettato "
                                        "la stampa)"),
                         platform::MsgIcon::Exclamation);
}

} // namespace dbforms
