#include "platform/core/Ansi.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Ansi, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(ToAnsi(FromAnsi(all)), all);
}

TEST(Ansi, MapsTheCodePageCharacters)
{
    EXPECT_EQ(FromAnsi(QByteArray("\x80\x92\xe8\xe0", 4)), QStringLiteral("€’èà"));
    EXPECT_EQ(ToAnsi(QStringLiteral("è gia presente €")), QByteArray("\xe8 gia presente \x80"));
    // The undefined bytes stay themselves.
    for (char b : {'\x81', '\x8d', '\x8f', '\x90', '\x9d'})
        EXPECT_EQ(ToAnsi(FromAnsi(QByteArray(1, b))), QByteArray(1, b));
}

TEST(Ansi, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(ToAnsi(QStringLiteral("a\u0411b")), QByteArray("a?b"));
    EXPECT_EQ(ToAnsi(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    EXPECT_EQ(AnsiLength(QString::fromUtf8("x\xF0\x9F\x98\x80y")), 3);
}
