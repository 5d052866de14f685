/*
 * Gives model classes shared range checks, error reports through ReportInternal and a
 * text-to-integer conversion that clamps instead of failing.
 */
#include "model/ModelObject.h"
#include "model/Remarks.h"

#include "common/Utility.h"
#include "platform/core/Numbers.h"

#include <limits>

namespace model {

void ReportBadValue(const QString& member)
{
    ReportInternal(member + QStringLiteral(": valore non corretto"));
}

void ReportBadSource(const QString& className)
{
    ReportInternal(className + QStringLiteral(".Initialize: oggetto sorgente non valido"));
}

bool CheckRange(qint64 value, qint64 low, qint64 high, const QString& member)
{
    if (value >= low && value <= high)
        return true;
    ReportBadValue(member);
    return false;
}

qint32 TextToInteger(const QString& text)
{
    constexpr double low = std::numeric_limits<qint32>::min();
    constexpr double high = std::numeric_limits<qint32>::max();
    const double value = platform::Val(text);
    // NaN fails every comparison, so a plain value < low would let it reach the cast; negated, the
    // test catches it.
    if (!(value >= low)) // also NaN
        return std::numeric_limits<qint32>::min();
    if (value > high)
        return std::numeric_limits<qint32>::max();
    // Clamping comes first because casting an out-of-range double is undefined; 2.5 gives 2, 3.5
    // gives 4.
    return static_cast<qint32>(platform::RoundHalfEven(value));
}

} // namespace model
