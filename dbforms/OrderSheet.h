#pragma once

#include "dbforms/OrderSupport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace dbforms {

class TwipsPrinter;

// One company's order file and the order form drawn from it: the 24 header
// lines (order number, date, the 13 customer fields, the company's code,
// name and further fields) and the item lines "code;description;price;
// quantity", 27 items to a page. Amounts are checked against kMaxAmount:
// one beyond it is drawn as asterisks, never overflowed, and the subtotals'
// column takes the largest amount.
class OrderSheet
{
public:
    static constexpr int kHeaderLines = 24;
    static constexpr int kItemsPerPage = 27;
    // Lire to a euro.
    static constexpr double kLirePerEuro = 1936.27;

    // Reads the file; False when it cannot be read or holds no item line,
    // what was read being kept.
    bool Read(const QString& suitePath);

    // Header line n, counted from 1 as in the file; "" when missing.
    QString Header(int line) const;
    const QStringList& OrderItems() const { return m_items; }
    // The pages the items need, at least 1.
    qint16 PageCount() const;

    // An item's unit price and quantity, read as whole numbers, and their
    // product.
    struct ItemAmounts
    {
        Lire price;
        Lire quantity;
        Lire subtotal;
    };
    static ItemAmounts AmountsOf(const QString& item);
    // The totals block: the sum of the subtotals, the two discounts taken
    // off it in turn, the sum without and with VAT and the VAT between.
    // Discounts and VAT keep their fraction, NaN after a sum that cannot be
    // shown.
    struct Totals
    {
        Lire subtotal;
        double discounts[2] = {};
        Lire net;
        double vat = 0;
        Lire gross;
    };
    Totals ComputeTotals() const;

    // Draws the page (from 1) on the printable part of a sheet, whose size
    // (twips) the printer gives; the preview draws the same page on a
    // painter scaled to its picture. footer is the height kept for the
    // payment and totals blocks, twips. False when an amount of the page was
    // drawn as asterisks: beyond kMaxAmount, or a price that its quantity
    // leaves no room for.
    bool Draw(TwipsPrinter& out, int page, const QDate& today, double footer) const;

private:
    QStringList m_header;
    QStringList m_items;
};

} // namespace dbforms
