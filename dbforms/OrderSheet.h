#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace dbforms {

class TwipsPrinter;

// One company's order file and the order form drawn from it: the 24 header
// lines (order number, date, the 13 customer fields, the company's code,
// name and further fields) and the item lines "code;description;price;
// quantity", 27 items to a page.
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

    // Draws the page (from 1) on a surface of the size (twips) at the scale
    // s (1 on the printer); footer is the height kept for the payment and
    // totals blocks, twips.
    void Draw(TwipsPrinter& out, double s, bool printer, int page, const QDate& today, double footer) const;

private:
    QStringList m_header;
    QStringList m_items;
};

} // namespace dbforms
