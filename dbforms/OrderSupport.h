#pragma once

#include "common/Notices.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

class QLineEdit;

namespace platform {
class ScrollBar;
} // namespace platform

// What the order's windows and files share.
namespace dbforms {

// The largest quantity of one item that a window takes.
constexpr int kMaxQuantity = 1000;

// The largest amount in lire that the order's windows and forms show: up to
// it every whole number prints exactly in their number formats. Prices,
// quantities, products and sums beyond it, either way, are not shown.
constexpr qint64 kMaxAmount = 999'999'999'999'999;

// An amount in lire; nullopt for one beyond kMaxAmount either way.
using Lire = std::optional<qint64>;

// The whole number nearest to the value (halves to even); nullopt beyond
// kMaxAmount and for what is no number.
Lire AmountOf(double value);
// a × b and a + b; nullopt when either is, or when the result lies beyond
// kMaxAmount. Nothing overflows on the way.
Lire Product(const Lire& a, const Lire& b);
Lire Sum(const Lire& a, const Lire& b);
// The amount in the number format, or a row of asterisks for one that
// cannot be shown.
QString FormatAmount(const Lire& amount, const QString& picture);
// What an order says when an amount of it cannot be shown: the sentence
// that follows its subject ("Il totale dell'ordine").
QString BeyondShownAmountText();

// The box takes digits only, typed or pasted.
void KeepDigits(QLineEdit* box);
// The quantity typed into the box when it may be taken: nullopt beyond the
// range, and for a negative one, which refusal then tells for the window to
// show.
std::optional<int> QuantityToTake(const QLineEdit* box, common::Notice& refusal);
// A quantity box with its bar, 0 to kMaxQuantity with the upper arrow
// raising the value: the box takes five digits at most, and the bar writes
// its value into the box, barWriting being set meanwhile.
void PairQuantity(QLineEdit* box, platform::ScrollBar* bar, bool& barWriting);

// The lines of a Windows-1252 text file (the line ends CR LF, CR or LF);
// raises platform::Error when it cannot be read. A last empty line, the end
// of the last line, is not counted.
QStringList ReadAnsiLines(const QString& suitePath);
// Writes the lines, each ended by CR LF, in Windows-1252, through an atomic
// save; raises platform::Error on failure, the old file kept.
void WriteAnsiLines(const QString& suitePath, const QStringList& lines);

} // namespace dbforms
