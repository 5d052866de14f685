/*
 * Holds what the order's windows and forms share: checked lire arithmetic, the rules of the
 * quantity boxes, and the reading and writing of ANSI lines. Amounts enter through AmountOf, are
 * combined by Product and Sum, and leave through FormatAmount; a nullopt at one step passes
 * through the next ones and comes out as asterisks. PairQuantity sets up a box with its bar, and
 * QuantityToTake later reads what the box holds.
 */
#include "dbforms/OrderSupport.h"

#include "common/Pictures.h"
#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/SaveFile.h"
#include "platform/ui/ScrollBar.h"

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <cmath>

namespace dbforms {

// The negated comparison turns NaN away too, as comparing with NaN is false. The 0.5 lets in
// values that still round down to the bound. Halves go to the even number: 2.5 gives 2, 3.5 gives
// 4.
Lire AmountOf(double value)
{
    // Compared before rounding: beyond the bound no cast is made.
    if (!(std::fabs(value) < double(kMaxAmount) + 0.5))
        return std::nullopt;
    const qint64 whole = platform::RoundHalfEven(value);
    if (whole > kMaxAmount || whole < -kMaxAmount)
        return std::nullopt;
    return whole;
}

Lire Product(const Lire& a, const Lire& b)
{
    qint64 result = 0;
    // The order matters: both operands are known to be there before they are read, and the result
    // is compared only when it did not overflow.
    if (!a || !b || __builtin_mul_overflow(*a, *b, &result) || result > kMaxAmount || result < -kMaxAmount)
        return std::nullopt;
    return result;
}

Lire Sum(const Lire& a, const Lire& b)
{
    qint64 result = 0;
    if (!a || !b || __builtin_add_overflow(*a, *b, &result) || result > kMaxAmount || result < -kMaxAmount)
        return std::nullopt;
    return result;
}

QString FormatAmount(const Lire& amount, const QString& picture)
{
    return amount ? common::FormatNumber(double(*amount), picture) : QStringLiteral("*****");
}

QString BeyondShownAmountText()
{
    return QStringLiteral(" è troppo grande per essere mostrato: al suo posto compaiono degli asterischi.");
}

void KeepDigits(QLineEdit* box)
{
    // The box is the validator's parent and deletes it along with itself.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
}

namespace {

// The quantity of a quantity box's text (its leading number, 0 for none);
// nullopt above kMaxQuantity, which the box's range check refuses.
std::optional<int> TypedQuantity(const QString& text)
{
    const double value = platform::Val(text);
    if (!(value <= kMaxQuantity))
        return std::nullopt;
    // Anything negative, even -0.5, becomes -1, so that QuantityToTake can tell it from 0; other
    // fractions are cut, 7.9 giving 7.
    return value < 0 ? -1 : int(value);
}

} // namespace

std::optional<int> QuantityToTake(const QLineEdit* box, common::Notice& refusal)
{
    const std::optional<int> quantity = TypedQuantity(box->text());
    // A quantity above the range returns nullopt with refusal untouched; only a negative one fills
    // it.
    if (quantity && *quantity < 0) {
        refusal = {QStringLiteral("La quantità deve essere positiva"), platform::MsgIcon::Exclamation};
        return std::nullopt;
    }
    return quantity;
}

void PairQuantity(QLineEdit* box, platform::ScrollBar* bar, bool& barWriting)
{
    // The ends are swapped on purpose: the upper arrow moves towards the minimum, which here is
    // the largest quantity.
    bar->setMin(kMaxQuantity);
    bar->setMax(0);
    bar->setValue(0);
    box->setMaxLength(5);
    KeepDigits(box);
    // The flag is captured by reference, so it must outlive the connection. It is set around
    // setText because the box's change signals are sent during that call.
    QObject::connect(bar, &platform::ScrollBar::Change, box, [box, bar, &barWriting] {
        barWriting = true;
        box->setText(QString::number(bar->Value()));
        barWriting = false;
    });
}

QStringList ReadAnsiLines(const QString& suitePath)
{
    // CR LF comes first in the pattern, or it would count as two breaks. "a", CR LF, "b", CR LF
    // splits into three parts, and the empty last one is dropped below; an empty file gives no
    // lines.
    QStringList lines = platform::FromAnsi(platform::ReadWholeFile(suitePath, platform::FileLimit::OrderText))
                            .split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

void WriteAnsiLines(const QString& suitePath, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += platform::ToAnsi(line) + "\r\n";
    platform::WriteFileAtomically(suitePath, bytes);
}

} // namespace dbforms
