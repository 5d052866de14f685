/*
 * Gathers the differences of all character pairs into one value that is tested only after the
 * loop, which has no early exit.
 */
#include "platform/core/ConstantTime.h"

#include <algorithm>

namespace platform {

bool ConstantTimeEquals(const QString& a, const QString& b)
{
    const qsizetype length = std::max(a.size(), b.size());
    // Starting at 1 for unequal sizes keeps "a" apart from "a" plus a NUL, whose missing unit
    // reads as 0.
    unsigned difference = a.size() == b.size() ? 0u : 1u;
    for (qsizetype i = 0; i < length; ++i) {
        const unsigned x = i < a.size() ? a.at(i).unicode() : 0u;
        const unsigned y = i < b.size() ? b.at(i).unicode() : 0u;
        difference |= x ^ y;
    }
    return difference == 0;
}

} // namespace platform
