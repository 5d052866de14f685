#include "platform/imaging/MouseCodes.h"

#include <gtest/gtest.h>

using platform::imaging::KeyCode;

// Letters, digits and the named keys carry the old codes; punctuation carries
// none, so that "." is never read as Delete (46) nor "%" as Left (37).
TEST(InputCodes, KeysCarryTheOldCodesAndPunctuationNone)
{
    const struct
    {
        int key;
        int code;
    } cases[] = {
        {Qt::Key_A, 65},      {Qt::Key_7, 55},       {Qt::Key_F1, 112},    {Qt::Key_F12, 123},
        {Qt::Key_Escape, 27}, {Qt::Key_Space, 32},   {Qt::Key_Enter, 13},  {Qt::Key_Backtab, 9},
        {Qt::Key_Pause, 19},  {Qt::Key_Left, 37},    {Qt::Key_Delete, 46}, {Qt::Key_Period, 0},
        {Qt::Key_Percent, 0}, {Qt::Key_ParenLeft, 0}, {Qt::Key_Minus, 0},
    };
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier);
        EXPECT_EQ(KeyCode(event), c.code) << "key " << c.key;
    }
}
