#include "platform/core/Ansi.h"

#include <QByteArrayView>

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

// What the suite writes as a plain text it reads back the same: every
// character of the code page followed by every other, among them an
// accented capital before "…", whose two bytes make whole UTF-8.
TEST(FuzzFound, EveryCodePageCharacterFollowedByEveryOtherReadsBackAsSaved)
{
    int failures = 0;
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const QString text = FromAnsi(QByteArray{static_cast<char>(first), static_cast<char>(second)});
            const QByteArray bytes = ToTextBytes(text);
            if (FromTextBytes(bytes) != text && ++failures <= 10)
                ADD_FAILURE() << "bytes " << first << " " << second << " written as " << bytes.toHex(' ').constData();
            // Code-page bytes that make no UTF-8 stay the code page.
            if (!QByteArrayView(ToAnsi(text)).isValidUtf8() && bytes != ToAnsi(text) && ++failures <= 10)
                ADD_FAILURE() << "bytes " << first << " " << second << " not kept in the code page";
        }
    }
    EXPECT_EQ(failures, 0);

    // The suite's own files in the code page read as they were written, and
    // the texts of a desktop's editor as UTF-8.
    const struct
    {
        const char* bytes;
        const char* text; // UTF-8
    } cases[] = {
        {"PERCH\xC9\x85", "PERCHÉ…"},
        {"PERCH\xC9\x94 PI\xD9\xBB", "PERCHÉ” PIÙ»"},
        {"perch\xE9\x85\x94", "perché…”"},
        {"\xC8\x92", "È’"},
        {"Vai \xE2\x86\x92 avanti", "Vai → avanti"},
        {"\xD0\x94\xD0\xB0", "Да"},
        {"25 \xC2\xB0", "25 °"},
        {"citt\xC3\xA0 \xE2\x80\x94 s\xC3\xAC", "città — sì"},
        {"\xF0\x9F\x98\x80", "😀"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromTextBytes(QByteArray(c.bytes)), QString::fromUtf8(c.text)) << c.bytes;

    // A text of the code page is written there; one beyond it, or one whose
    // bytes would read as another text, in UTF-8 after a byte-order mark.
    EXPECT_EQ(ToTextBytes(QStringLiteral("PERCHÉ…")), QByteArray("PERCH\xC9\x85"));
    EXPECT_EQ(ToTextBytes(QStringLiteral("Ã¨")), QByteArray("\xEF\xBB\xBF\xC3\x83\xC2\xA8"));
    EXPECT_EQ(ToTextBytes(QStringLiteral("PERCHɅ")), QByteArray("\xEF\xBB\xBFPERCH\xC9\x85"));
    EXPECT_EQ(FromTextBytes(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx")), QStringLiteral("\uFEFFx"));
}

// A "Unicode" text of the older system's notepad is UTF-16 after its mark,
// either way round; it reads so, and is written back in the form it came in.
TEST(Ansi, AUtf16TextReadsAndWritesBackInItsOwnForm)
{
    const struct
    {
        const char* row;
        QByteArray bytes;
        TextBytesForm form;
    } cases[] = {
        {"little-endian", QByteArray("\xFF\xFE" "C\0i\0a\0o\0 \0\xE8\0\r\0\n\0", 18), TextBytesForm::Utf16LE},
        {"big-endian", QByteArray("\xFE\xFF" "\0C\0i\0a\0o\0 \0\xE8\0\r\0\n", 18), TextBytesForm::Utf16BE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        TextBytesForm form = TextBytesForm::Suite;
        EXPECT_EQ(FromTextBytes(c.bytes, &form), QStringLiteral("Ciao è\r\n"));
        EXPECT_EQ(form, c.form);
        EXPECT_EQ(ToTextBytes(QStringLiteral("Ciao è\r\n"), c.form), c.bytes);
    }
    // The suite's own forms say so.
    TextBytesForm form = TextBytesForm::Utf16LE;
    FromTextBytes(QByteArray("perch\xE8"), &form);
    EXPECT_EQ(form, TextBytesForm::Suite);
}
