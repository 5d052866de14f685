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

// A text file from a desktop editor is UTF-8; the suite's own are in the code
// page, whose accented bytes never make whole UTF-8.
TEST(Ansi, TextFileBytesAreReadAsTheirWriterWroteThem)
{
    const struct
    {
        const char* bytes;
        const char* text; // UTF-8
    } cases[] = {
        {"perch\xC3\xA8 \xE2\x82\xAC", "perchè €"},            // UTF-8
        {"\xEF\xBB\xBF" "caff\xC3\xA8", "caffè"},               // UTF-8 with a byte-order mark
        {"perch\xE8 \x80", "perchè €"},                         // the code page
        {"\xC3", "Ã"},                                          // a cut sequence is no UTF-8
        {"solo ascii", "solo ascii"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromTextBytes(QByteArray(c.bytes)), QString::fromUtf8(c.text)) << c.bytes;
}
