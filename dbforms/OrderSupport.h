#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;

namespace platform {
class ScrollBar;
} // namespace platform

// What the order's windows and files share.
namespace dbforms {

// The largest quantity of one item that a window takes.
constexpr int kMaxQuantity = 1000;

// The box takes digits only, typed or pasted.
void KeepDigits(QLineEdit* box);
// The quantity typed into the box when it may be taken: nullopt beyond the
// range, and, after its message, for a negative one.
std::optional<int> QuantityToTake(const QLineEdit* box);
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
