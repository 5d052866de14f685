// Amounts of an order beyond what its windows and forms can show: prices and
// quantities of hostile order files, products and sums that would overflow.
#include "OrderFixture.h"

#include "dbforms/OrderList.h"
#include "dbforms/OrderSheet.h"
#include "dbforms/OrderSupport.h"
#include "dbforms/frmListOrder.h"
#include "dbforms/frmListPrintOrder.h"

#include "common/classPrinter.h"
#include "platform/ui/ScrollBar.h"
#include "tests/support/CaptionCheck.h"
#include "tests/support/ProgramPrinter.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <cmath>
#include <optional>

namespace {

using dbforms::kMaxAmount;
using dbforms::Lire;
using dbforms::OrderList;
using dbforms::OrderSheet;
using ordertest::OrderTest;
using platform::MsgResult;

// An order file: the header with its two discounts and VAT rate, then the
// items "code;description;price;quantity".
QByteArray OrderBytes(const char* discount1, const char* discount2, const char* vat, const QStringList& items)
{
    QByteArray bytes = ordertest::Lines({" 3 ", "12/05/1999", "Ottica Verdi", "Via Po 9", "Asti", "AT", "14100",
                                         "0141 1234", "0141 4321", "v@verdi.it", "01234567890"});
    // An empty argument still gives a blank line. Leaving the line out would move everything after
    // it up by one.
    bytes += QByteArray(discount1) + "\r\n" + discount2 + "\r\n" + vat + "\r\n";
    bytes += ordertest::Lines({"Rimessa diretta", "AZ1", "Bianchi & C.", "Via Roma 1", "00100 Roma", "RM",
                               "Banca d'Italia", "123456", "03002", "01005"});
    // No count is written ahead of the items; they simply run to the end of the file.
    for (const QString& item : items)
        bytes += item.toLatin1() + "\r\n";
    return bytes;
}

// Printed results are checked through a real PDF: Pdf() points the printer at a file, the window
// prints, PdfText() extracts the text and LineWith() picks one row.
class OrderAmountsTest : public OrderTest
{
protected:
    // The base fixture creates only "inst"; the order files go one folder deeper.
    OrderAmountsTest() { QDir().mkpath(Host(QStringLiteral("inst/Ordini"))); }

    // The printer is shared with the program, so this must be called before the print it is meant
    // to catch, and again with another name before the next one, or that print would go to the
    // same file.
    QString Pdf(const QString& name)
    {
        QPrinter& printer = testsupport::ProgramPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(Host(name));
        return Host(name);
    }
    static QString PdfText(const QString& host)
    {
        QProcess pdftotext;
        // "-layout" keeps the cells of a table row on one text line, and "-" sends the text to
        // standard output.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), host, QStringLiteral("-")});
        // False after 20 seconds, and also when the tool could not be started. The empty text then
        // fails the row comparisons.
        if (!pdftotext.waitForFinished(20000))
            return QString();
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    // The printed line that holds the text.
    static QString LineWith(const QString& text, const QString& what)
    {
        // The first match wins, so the text looked for should occur in one row only. simplified()
        // turns runs of blanks into one, which makes the result independent of the column widths.
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (line.contains(what))
                return line.simplified();
        }
        return QString();
    }
};

// Each row goes through reading and summing. An amount beyond the limit must come out empty, since
// a wrapped 64-bit product could look like an ordinary price.
TEST_F(OrderAmountsTest, HostileOrderFilesGiveAmountsThatCannotBeShownNeverOverflowedOnes)
{
    // An empty Lire means that the amount cannot be shown. Zero would not do, because it is a
    // valid amount.
    const Lire none;
    // Subtotal and gross are expected separately because the tax alone can push an order over the
    // limit.
    struct Case
    {
        const char* name;
        const char* vat;
        QStringList items;
        Lire subtotal;
        Lire gross;
    };
    // With 20% tax, 900000000000000 becomes 1080000000000000, beyond the limit, so the gross is
    // empty while the subtotal stays. In the ordinary order 75000 times 2 is 150000, and 30000 of
    // tax gives 180000. A single item beyond the limit empties the whole subtotal, even when
    // another item is fine, as in the row with 1e30. A blank VAT rate adds nothing.
    const Case cases[] = {
        {"the largest amount", "", {QStringLiteral("C1;Uno;999999999999999;1")}, kMaxAmount, kMaxAmount},
        {"a quantity of 1e30", "", {QStringLiteral("C1;Uno;1000;1e30"), QStringLiteral("C2;Due;5000;2")}, none, none},
        {"a quantity beyond 64 bits", "", {QStringLiteral("C1;Uno;1;9223372036854775808")}, none, none},
        {"price times quantity", "", {QStringLiteral("C1;Uno;999999999999999;100000")}, none, none},
        {"a price beyond", "", {QStringLiteral("C1;Uno;1e16;1")}, none, none},
        {"a negative product", "", {QStringLiteral("C1;Uno;-999999999999999;2")}, none, none},
        {"the running total",
         "",
         {QStringLiteral("C1;Uno;999999999999999;1"), QStringLiteral("C2;Due;1;1")},
         none,
         none},
        {"the tax", "20", {QStringLiteral("C1;Uno;900000000000000;1")}, 900000000000000, none},
        {"a rate of 1e300", "1e300", {QStringLiteral("C1;Uno;1000;1")}, 1000, none},
        {"an ordinary order", "20", {QStringLiteral("C1;Uno;75000;2")}, 150000, 180000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(QStringLiteral("ordine.txt"), OrderBytes("", "", c.vat, c.items));
        OrderSheet sheet;
        // Extreme numbers do not make the file unreadable: Read succeeds and the problem shows up
        // in the totals.
        ASSERT_TRUE(sheet.Read(Suite(QStringLiteral("ordine.txt"))));
        const OrderSheet::Totals totals = sheet.ComputeTotals();
        EXPECT_EQ(totals.subtotal, c.subtotal);
        EXPECT_EQ(totals.gross, c.gross);
        // What derives from a missing subtotal is missing too. The net amount is empty like the
        // subtotal, while the tax is a floating-point value and uses NaN for the same purpose.
        if (!totals.subtotal) {
            EXPECT_FALSE(totals.net);
            EXPECT_TRUE(std::isnan(totals.vat));
        }
    }
}

// Three orders are previewed in one window: one at the limit, one with items beyond it and one
// where all items are beyond. The first and second are also printed, to compare the paper with
// what the messages say.
TEST_F(OrderAmountsTest, ThePrintWindowDrawsAsterisksWhereAnAmountCannotBeShownAndSaysSoOnceAnOrder)
{
    // The largest amount has room in its columns; beyond it, or where a
    // quantity leaves its price no room, an amount is asterisks.
    Write(OrderFile(QStringLiteral("Ordine003a-99.txt")),
          OrderBytes("", "", "", {QStringLiteral("C2;Lenti;999999999999999;1")}));
    // The second item gives 99999999999 times 100000, about 1e16, so its price fits but its amount
    // does not. The third has a 16-digit quantity that takes the room of its price.
    Write(OrderFile(QStringLiteral("Ordine003b-99.txt")),
          OrderBytes("", "", "20",
                     {QStringLiteral("C1;Occhiali;10000;1"), QStringLiteral("C2;Lenti;99999999999;100000"),
                      QStringLiteral("C3;Montature;999999999999;1234567890123456")}));
    // All 28 items are beyond the limit, yet the order must give one message and not one per item
    // or page.
    QStringList many;
    for (int i = 1; i <= 28; ++i)
        many << QStringLiteral("C%1;Articolo %1;1000;1e30").arg(i);
    Write(OrderFile(QStringLiteral("Ordine003c-99.txt")), OrderBytes("", "", "20", many));
    const QString whole = Pdf(QStringLiteral("intero.pdf"));
    // Two answers for the second and third orders; the first must not ask anything.
    prompts().AnswerMessage(MsgResult::Ok).AnswerMessage(MsgResult::Ok);
    {
        dbforms::frmListPrintOrder form(order);
        // The tag holds pairs of file name and company, separated by semicolons. The position of a
        // pair is its index in the combo box below.
        form.setTag(QStringLiteral("Ordine003a-99.txt;Verdi;Ordine003b-99.txt;Bianchi & C.;Ordine003c-99.txt;Rossi"));
        form.show();
        EXPECT_TRUE(prompts().Messages().isEmpty()) << "the largest amount is shown";
        form.lblMenuItem_Click(0);

        // Choosing an order draws its preview at once, and the message comes from that drawing,
        // before anything is printed.
        form.cboAzienda->setCurrentIndex(1);
        ASSERT_EQ(prompts().Messages().size(), 1);
        EXPECT_TRUE(prompts().Messages().at(0).startsWith(QStringLiteral("Un importo dell'ordine ")));
        EXPECT_TRUE(prompts().Messages().at(0).endsWith(
            QStringLiteral("/Ordini/Ordine003b-99.txt è troppo grande per essere mostrato: al suo posto compaiono "
                           "degli asterischi.")));
        EXPECT_EQ(prompts().Asked().back().icon, platform::MsgIcon::Exclamation);
        // The preview draws the file again at each change; said once a file.
        form.cboAzienda->setCurrentIndex(2);
        form.vsbPage->setValue(2);
        form.cboAzienda->setCurrentIndex(1);
        ASSERT_EQ(prompts().Messages().size(), 2);
        EXPECT_TRUE(prompts().Messages().at(1).contains(QStringLiteral("Ordine003c-99.txt è troppo grande")));
        // The printer still points at the first PDF, so it is redirected before the second order
        // is printed.
        Pdf(QStringLiteral("oltre.pdf"));
        form.lblMenuItem_Click(0);
    }
    const QString text = PdfText(Host(QStringLiteral("intero.pdf")));
    const QString largest = QStringLiteral("999.999.999.999.999");
    // The columns are code, description, quantity, price and amount. With a quantity of 1, price
    // and amount are the same number.
    EXPECT_EQ(LineWith(text, QStringLiteral("Lenti")), QStringLiteral("C2 Lenti 1 ") + largest + QLatin1Char(' ') + largest);
    EXPECT_TRUE(LineWith(text, QStringLiteral("Totale (iva inc.):")).endsWith(largest));
    EXPECT_FALSE(text.contains(QLatin1Char('*')));

    const QString beyond = PdfText(Host(QStringLiteral("oltre.pdf")));
    EXPECT_EQ(LineWith(beyond, QStringLiteral("Occhiali")), QStringLiteral("C1 Occhiali 1 10.000 10.000"));
    EXPECT_EQ(LineWith(beyond, QStringLiteral("Lenti")), QStringLiteral("C2 Lenti 100000 99.999.999.999 *****"));
    EXPECT_EQ(LineWith(beyond, QStringLiteral("Montature")), QStringLiteral("C3 Montature 1234567890123456 ***** *****"));
    // The first item is fine on its own, but the sums include the other two, so every total row
    // ends in asterisks, the one in euros included.
    for (const char* row : {"Subtotale:", "Totale (iva esc.):", "IVA 20%", "Totale (iva inc.):", "Totale EURO"})
        EXPECT_TRUE(LineWith(beyond, QString::fromUtf8(row)).endsWith(QStringLiteral("*****"))) << row;
}

// The total is followed through several states: beyond the limit, normal, too wide for its box,
// normal, and beyond again by addition. Each return to a normal total makes the next failure be
// announced again.
TEST_F(OrderAmountsTest, TheSummarysTotalBeyondWhatCanBeShownIsSaidAndItsItemsStillOrdered)
{
    dbforms::frmListOrder& form = order.OrderForm();
    OrderList& list = form.List();
    // Ten products near 1e15 lire at the largest quantity: each amount is
    // beyond what can be shown, and so is their sum.
    for (int i = 0; i < 10; ++i)
        list.Append({QStringLiteral("P%1").arg(i), QStringLiteral("Gioiello"), QStringLiteral("999999999999999"),
                     dbforms::kMaxQuantity, QStringLiteral("Bianchi & C.")});
    // The answer is queued first because UpdateTotal shows its message before it returns.
    prompts().AnswerMessage(MsgResult::Ok);
    form.UpdateTotal();
    EXPECT_FALSE(list.Total());
    EXPECT_EQ(list.Text(0, OrderList::Importo), QStringLiteral("*****"));
    EXPECT_EQ(form.txtTot->text(), QStringLiteral("*****"));
    ASSERT_EQ(prompts().Messages().size(), 1);
    EXPECT_EQ(prompts().Messages().at(0), QStringLiteral("Il totale dell'ordine è troppo grande per essere mostrato: al "
                                                         "suo posto compaiono degli asterischi."));

    // Said once while it stays beyond; again when it comes back beyond.
    form.UpdateTotal();
    EXPECT_EQ(prompts().Messages().size(), 1);
    list.Clear();
    list.Append({QStringLiteral("P2"), QStringLiteral("Collana"), QStringLiteral("600000"), 2,
                 QStringLiteral("Bianchi & C.")});
    form.UpdateTotal();
    EXPECT_EQ(form.txtTot->text(), QStringLiteral("1.200.000"));
    form.show();
    EXPECT_TRUE(testsupport::CutCaptions(form).isEmpty());

    // Right-aligned and cut, a total would show its last digits, another
    // number: a total wider than its box is not shown either.
    const QFont font = form.txtTot->font();
    // At 200 pixels even the nine characters of 1.200.000 are wider than the box. The list's total
    // has not changed, so restoring the font and updating brings the number back.
    QFont huge = font;
    huge.setPixelSize(200);
    form.txtTot->setFont(huge);
    prompts().AnswerMessage(MsgResult::Ok);
    form.UpdateTotal();
    EXPECT_EQ(form.txtTot->text(), QStringLiteral("*****"));
    EXPECT_EQ(prompts().Messages().size(), 2);
    form.txtTot->setFont(font);
    form.UpdateTotal();
    EXPECT_EQ(form.txtTot->text(), QStringLiteral("1.200.000"));
    form.hide();

    // Two amounts that can be shown, whose sum cannot.
    for (const char* code : {"P3", "P4"})
        list.Append({QString::fromLatin1(code), QStringLiteral("Anello"), QStringLiteral("600000000000000"), 1,
                     QStringLiteral("Bianchi & C.")});
    // The two amounts and the 1200000 already listed make 1200000001200000, beyond the limit,
    // though each row can be shown. The row text has no thousands separators; the box does.
    prompts().AnswerMessage(MsgResult::Ok);
    form.UpdateTotal();
    EXPECT_EQ(list.Text(2, OrderList::Importo), QStringLiteral("600000000000000"));
    EXPECT_EQ(form.txtTot->text(), QStringLiteral("*****"));
    EXPECT_EQ(prompts().Messages().size(), 3);

    // An item whose amount cannot be shown is ordered all the same: its
    // order file holds it, for the print window to say so.
    list.Append({QStringLiteral("P5"), QStringLiteral("Corona"), QStringLiteral("1e20"), 1,
                 QStringLiteral("Bianchi & C.")});
    // An item priced 0 stays in the list but is not written to the order file, whatever its
    // quantity.
    list.Append({QStringLiteral("P6"), QStringLiteral("Omaggio"), QStringLiteral("0"), 5,
                 QStringLiteral("Bianchi & C.")});
    order.setCustomerFields(QStringList(13, QStringLiteral("x")));
    // The 005 agrees with the LastOrder of 5 that the fixture stores, and 99 with its fixed day in
    // 1999. The result has the same file and company pairs that the print window takes as its tag.
    EXPECT_EQ(order.SaveOrder().files, QStringLiteral("Ordine005a-99.txt;Bianchi & C."));
    const QByteArray file = Read(OrderFile(QStringLiteral("Ordine005a-99.txt")));
    // The price is written as the text that was entered, 1e20, and not as asterisks or a converted
    // number.
    EXPECT_TRUE(file.contains("\r\nP5;Corona;1e20;1\r\n"));
    EXPECT_FALSE(file.contains("Omaggio"));
}

TEST_F(OrderAmountsTest, TheItemListPrintsAsterisksForAnAmountWiderThanItsColumns)
{
    // Cut to the 11 characters of its columns, 99.999.999.999 would print as
    // 999.999.999.
    const QString pdf = Pdf(QStringLiteral("distinta.pdf"));
    OrderList& list = order.OrderForm().List();
    list.Append({QStringLiteral("P1"), QStringLiteral("Anello"), QStringLiteral("99999999999"), 1,
                 QStringLiteral("Bianchi & C.")});
    list.Append({QStringLiteral("P2"), QStringLiteral("Collana"), QStringLiteral("600000"), 2,
                 QStringLiteral("Bianchi & C.")});
    order.OrderForm().PrintItemList();
    const QString text = PdfText(pdf);
    // The company name is cut to its column, which a reader can still recognise. Price and amount
    // are replaced as a whole instead of being cut.
    EXPECT_EQ(LineWith(text, QStringLiteral("Anello")), QStringLiteral("Bianchi & P1 Anello ***** 1 *****"));
    EXPECT_EQ(LineWith(text, QStringLiteral("Collana")), QStringLiteral("Bianchi & P2 Collana 600.000 2 1.200.000"));
    // The sum of 99999999999 and 1200000 is 100001199999. The total has more room than the
    // columns, so it is printed in full although one of its items is not.
    EXPECT_EQ(LineWith(text, QStringLiteral("Totale:")), QStringLiteral("Totale: 100.001.199.999"));
}

} // namespace
