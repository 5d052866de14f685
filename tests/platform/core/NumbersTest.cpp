/*
 * Checks rounding, the conversions between numbers and text, and a whole-text comparison against
 * fixed inputs and expected results. The tests share no state and can run in any order.
 */
#include "platform/core/Numbers.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Numbers, RoundsHalvesToEven)
{
    // Exact halves go to the even neighbour: 0.5 gives 0 but 1.5 gives 2. The entries 2.4999 and
    // 2.5001 show that the rule applies to ties alone.
    const std::pair<double, qint64> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}};
    for (auto [in, out] : cases)
        EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(Numbers, StrHasALeadingBlankForNonNegativeNumbers)
{
    EXPECT_EQ(Str(120), QStringLiteral(" 120"));
    EXPECT_EQ(Str(0), QStringLiteral(" 0"));
    EXPECT_EQ(Str(-5), QStringLiteral("-5"));
    EXPECT_EQ(Str(1.5), QStringLiteral(" 1.5"));
    EXPECT_EQ(Str(0.25), QStringLiteral(" .25"));
    EXPECT_EQ(CStr(-0.25), QStringLiteral("-.25"));
}

TEST(Numbers, ValReadsTheLeadingNumber)
{
    // Blanks between digits are skipped, so "1 2 3" is 123. Four hexadecimal digits are read as a
    // signed 16-bit number, eight are not: &H8000 is -32768, &H00008000 is 32768.
    const std::pair<const char*, double> cases[] = {
        {"12abc", 12}, {"abc", 0}, {"", 0}, {" 1.5e2x", 150}, {"  -7", -7}, {"1 2 3", 123},
        {"&H00008000", 32768}, {"&HFFFF", -1}, {"&H8000", -32768}, {"&h1f", 31}, {"&O17", 15},
        {".5", 0.5}, {"10,20", 10}, {"+3", 3}, {"1e", 1}};
    for (auto [in, out] : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(in)), out) << in;
}

TEST(Numbers, HexIsUpperCaseWithoutPrefix)
{
    EXPECT_EQ(Hex(255), QStringLiteral("FF"));
    EXPECT_EQ(Hex(-1), QStringLiteral("FFFF"));
    EXPECT_EQ(Hex(0x8000), QStringLiteral("8000"));
}

#include "platform/core/ConstantTime.h"

TEST(ConstantTime, ComparesWholeTexts)
{
    EXPECT_TRUE(platform::ConstantTimeEquals(QStringLiteral("segreto"), QStringLiteral("segreto")));
    EXPECT_TRUE(platform::ConstantTimeEquals(QString(), QString()));
    EXPECT_FALSE(platform::ConstantTimeEquals(QStringLiteral("segreto"), QStringLiteral("segreta")));
    EXPECT_FALSE(platform::ConstantTimeEquals(QStringLiteral("seg"), QStringLiteral("segreto")));
    // A leading null character counts as text, so lengths 1 and 2 differ.
    EXPECT_FALSE(platform::ConstantTimeEquals(QStringLiteral("a"), QString(QChar(0)) + QStringLiteral("a")));
}
