/*
 * Turns one company's order file into a printed form. Read splits the file into header and item
 * lines, AmountsOf and ComputeTotals derive the figures from that text, and Draw places them on
 * the printer in twips. Only the two line lists are kept, and the figures are worked out anew at
 * each call; before a Read both lists are empty and the form has one page without items. A sum
 * that cannot be shown passes through the later totals as nullopt or NaN and ends as asterisks,
 * which Draw reports in its result.
 */
#include "dbforms/OrderSheet.h"

#include "dbforms/OrderList.h"
#include "dbforms/OrderSupport.h"
#include "dbforms/TwipsPrinter.h"

#include "common/Pictures.h"
#include "platform/core/Error.h"
#include "platform/core/Numbers.h"

#include <QFont>
#include <algorithm>
#include <cmath>
#include <limits>

namespace dbforms {

namespace {

const QString kLirePicture = QStringLiteral("###,###,###");

QString LireText(const Lire& amount)
{
    return FormatAmount(amount, kLirePicture);
}

// An amount with a fraction, shown rounded.
QString LireText(double amount)
{
    // AmountOf serves only as the range test here, which NaN fails too; the number format does the
    // rounding.
    return AmountOf(amount) ? common::FormatNumber(amount, kLirePicture) : FormatAmount(std::nullopt, kLirePicture);
}

// A percentage read as a decimal number; an empty one counts as 0.
double Percent(const QString& text)
{
    const double value = platform::Val(text);
    // A value that is not finite counts as 0 as well: infinity times a total of 0 would be NaN.
    return std::isfinite(value) ? value : 0.0;
}

QString Field(const QString& item, int n)
{
    // Fields count from 1 but section() from 0: field 3 of "A1;Vite;500;3" is "500". A missing
    // field is empty.
    return item.section(QLatin1Char(';'), n - 1, n - 1);
}

} // namespace

bool OrderSheet::Read(const QString& suitePath)
{
    QStringList lines;
    try {
        lines = ReadAnsiLines(suitePath);
    } catch (const platform::Error&) {
        // The lines of an earlier Read stay in place.
        return false;
    }
    m_header = lines.mid(0, kHeaderLines);
    // With 30 lines, 24 are header and 6 are items; with 24 or fewer there are no items, and the
    // header may be short, which Header() allows for.
    m_items = lines.size() > kHeaderLines ? lines.mid(kHeaderLines) : QStringList();
    return !m_items.isEmpty();
}

OrderSheet::ItemAmounts OrderSheet::AmountsOf(const QString& item)
{
    ItemAmounts amounts;
    amounts.price = OrderList::UnitPrice(Field(item, 3));
    // The quantity is rounded like an amount, halves to even, so "2.5" counts as 2; beyond the
    // bound it is none, and so is the subtotal.
    amounts.quantity = AmountOf(platform::Val(Field(item, 4)));
    amounts.subtotal = Product(amounts.price, amounts.quantity);
    return amounts;
}

OrderSheet::Totals OrderSheet::ComputeTotals() const
{
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    Totals totals;
    totals.subtotal = 0;
    for (const QString& item : m_items)
        totals.subtotal = Sum(totals.subtotal, AmountsOf(item).subtotal);
    // Each discount is taken off what the previous one left, and the sum is rounded after each
    // step. A subtotal of 1000 with discounts of 10 and 5 loses 100, then 45, which leaves a net
    // of 855; VAT at 20 adds 171, for a gross of 1026.
    Lire total = totals.subtotal;
    for (int i = 0; i < 2; ++i) {
        const double discount = total ? double(*total) * Percent(Header(12 + i)) / 100.0 : none;
        totals.discounts[i] = discount;
        total = total ? AmountOf(double(*total) - discount) : std::nullopt;
    }
    totals.net = total;
    const double vat = Percent(Header(14));
    totals.vat = total ? double(*total) * vat / 100.0 : none;
    totals.gross = total ? AmountOf(double(*total) * (1.0 + vat / 100.0)) : std::nullopt;
    return totals;
}

QString OrderSheet::Header(int line) const
{
    return line >= 1 && line <= m_header.size() ? m_header.at(line - 1) : QString();
}

qint16 OrderSheet::PageCount() const
{
    // Division rounded up: 27 items need 1 page, 28 need 2. No items give 0, which the clamp
    // raises to 1; its upper end is the largest qint16.
    const qsizetype pages = (m_items.size() + kItemsPerPage - 1) / kItemsPerPage;
    return qint16(std::clamp<qsizetype>(pages, 1, 32767));
}

bool OrderSheet::Draw(TwipsPrinter& out, int page, const QDate& today, double footer) const
{
    bool allShown = true;
    // An amount, or the asterisks of one that cannot be shown, noted.
    const auto shown = [&allShown](const QString& text) {
        // The test is on the finished text, so it catches an amount that is none, a NaN discount
        // and a price replaced for want of room alike.
        if (text == FormatAmount(std::nullopt, kLirePicture))
            allShown = false;
        return text;
    };
    const double W = out.Size().width();
    const double H = out.Size().height();
    const double L = 1400.0;
    const double R = W - 0.12 * W;
    // Arial at 11 points.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // The sheet is measured in twips, 20 to a point, so the size in pixels is 220.
    font.setPixelSize(11 * 20);
    out.setFont(font);
    const auto line = [&out, L](const QString& text) {
        out.CurrentX = L;
        out.Print(text);
    };

    out.CurrentX = 0;
    out.CurrentY = 0;
    for (int i = 0; i < 3; ++i)
        out.Print();
    line(QStringLiteral("Ordine num. ") + Header(1));
    line(QStringLiteral("Pag.") + QString::number(page) + QStringLiteral("di") + platform::Str(qint64(PageCount()))
         + QLatin1Char(' '));
    line(QString());
    line(Header(5) + QStringLiteral(", ") + common::FormatDate(today.startOfDay(), QStringLiteral("d mmmm yyyy")));
    line(QString());

    // The customer at the left, the company at the right, from the same height.
    out.CurrentY = 3000;
    line(Header(3));
    line(Header(4));
    line(Header(7) + QLatin1Char(' ') + Header(5) + QStringLiteral(" - ") + Header(6));
    out.CurrentX = L;
    out.Put(QStringLiteral("Tel. ") + Header(8));
    out.NextZone();
    out.Print(QStringLiteral("Fax. ") + Header(9));
    line(QStringLiteral("E-Mail ") + Header(10));
    line(QStringLiteral("P.I.") + QLatin1Char(' ') + Header(11));
    out.CurrentY = 3000;
    for (int n : {17, 18, 19}) {
        out.CurrentX = 6250;
        out.Print(Header(n));
    }
    for (int i = 0; i < 7; ++i)
        out.Print();

    // The headings set the columns.
    out.CurrentX = L;
    out.Put(QStringLiteral("Cod.    "));
    // D and Q are read off where the headings end, so the columns follow the font's real widths;
    // the 30 blanks make room for the descriptions.
    const double D = out.CurrentX;
    out.Put(QStringLiteral("Descrizione") + QString(30, QLatin1Char(' ')));
    const double Q = out.CurrentX;
    // The columns are as wide as their headings, or as the largest amount
    // beside a quantity of four digits and after four blanks: no amount
    // runs into its neighbour.
    const QString largest = LireText(Lire(kMaxAmount));
    // P and S are right edges, for PutRight, whereas D and Q are left edges.
    const double P = Q + std::max(out.TextWidth(QStringLiteral("Quantità    Costo unitario")),
                                  out.TextWidth(QStringLiteral("0000 ") + largest));
    const double S = P + std::max(out.TextWidth(QStringLiteral("    Subtotale")),
                                  out.TextWidth(QStringLiteral("    ") + largest));
    out.Put(QStringLiteral("Quantità"));
    out.PutRight(P, QStringLiteral("Costo unitario"));
    out.PutRight(S, QStringLiteral("Subtotale"));
    out.Print();
    out.Line(L, out.CurrentY, R, out.CurrentY);
    out.CurrentY += 100;

    // Page 1 starts at item 0, page 2 at item 27. A page below 1 gives a negative start, which the
    // loop's i >= 0 stops before at() is reached; a page past the last draws the form without
    // items.
    const qsizetype first = qsizetype(kItemsPerPage) * (page - 1);
    for (qsizetype i = first; i >= 0 && i < first + kItemsPerPage && i < m_items.size(); ++i) {
        const QString& item = m_items.at(i);
        const ItemAmounts amounts = AmountsOf(item);
        out.CurrentX = L;
        out.Put(Field(item, 1));
        out.CurrentX = D;
        out.Put(Field(item, 2));
        out.CurrentX = Q;
        out.Put(Field(item, 4) + QLatin1Char(' '));
        // A price that would run into its quantity is not shown.
        QString price = LireText(amounts.price);
        // CurrentX still stands where the quantity and its blank ended, so the quantity must be
        // put before this test.
        if (P - out.TextWidth(price) < out.CurrentX)
            price = FormatAmount(std::nullopt, kLirePicture);
        out.PutRight(P, shown(price));
        out.PutRight(S, shown(LireText(amounts.subtotal)));
        out.Print();
    }
    // The totals are those of the whole order, whatever page is drawn.
    const Totals totals = ComputeTotals();
    out.Print();

    // Payment at the left of the footer.
    out.CurrentY = H - footer + 100;
    const double K = L + out.TextWidth(QStringLiteral("Pagamento:"));
    const std::pair<const char*, int> payment[] = {
        {"Pagamento:", 15}, {"Banca:", 21}, {"No. c/c:", 22}, {"Codice CAB:", 23}, {"Codice ABI:", 24}};
    for (const auto& [label, header] : payment) {
        out.PutRight(K, QString::fromUtf8(label));
        out.CurrentX = K + 200;
        out.setBold(header == 15);
        out.Print(Header(header));
        out.setBold(false);
    }

    // Totals at the right of the footer.
    out.Line(L, H - footer, R, H - footer);
    // The payment lines have moved CurrentY down; the totals start again at the footer's top,
    // beside them.
    out.CurrentY = H - footer + 100;
    const auto row = [&out, &shown, P, S](const QString& label, const QString& amount) {
        out.PutRight(P, label);
        out.PutRight(S, shown(amount));
        out.Print();
    };
    row(QStringLiteral("Subtotale:"), LireText(totals.subtotal));
    for (int i = 0; i < 2; ++i)
        row(QStringLiteral("Sconto ") + Header(12 + i) + QLatin1Char('%'), LireText(totals.discounts[i]));
    row(QStringLiteral("Totale (iva esc.):"), LireText(totals.net));
    row(QStringLiteral("IVA ") + Header(14) + QLatin1Char('%'), LireText(totals.vat));
    out.setBold(true);
    row(QStringLiteral("Totale (iva inc.):"), LireText(totals.gross));
    const QString euroPicture = QStringLiteral("###,###.##");
    // The euro total comes from the gross already rounded to lire: 193627 lire give 100 euro. The
    // asterisks do not depend on the picture, so row() recognises them here too.
    row(QStringLiteral("Totale EURO (iva inc.):"),
        totals.gross ? common::FormatNumber(double(*totals.gross) / kLirePerEuro, euroPicture)
                     : FormatAmount(std::nullopt, euroPicture));
    out.setBold(false);
    out.CurrentY += 100;
    out.Line(L, out.CurrentY, R, out.CurrentY);
    return allShown;
}

} // namespace dbforms
