#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;

// What the order's windows and files share.
namespace dbforms {

// The largest quantity of one item that a window takes.
constexpr int kMaxQuantity = 1000;

// The box takes digits only, typed or pasted.
void KeepDigits(QLineEdit* box);
// The quantity of a quantity box's text (its leading number, 0 for none);
// nullopt above kMaxQuantity, which the box's range check refuses.
std::optional<int> TypedQuantity(const QString& text);

// The lines of a Windows-1252 text file (the line ends CR LF, CR or LF);
// raises platform::Error when it cannot be read. A last empty line, the end
// of the last line, is not counted.
QStringList ReadAnsiLines(const QString& suitePath);
// Writes the lines, each ended by CR LF, in Windows-1252, through an atomic
// save; raises platform::Error on failure, the old file kept.
void WriteAnsiLines(const QString& suitePath, const QStringList& lines);

} // namespace dbforms
