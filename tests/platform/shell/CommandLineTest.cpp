// Stored command lines split into a program and its arguments, by the rules
// they were written for, with no shell anywhere.
#include "platform/shell/CommandLine.h"

#include "tests/platform/richtext/TestPrint.h"

#include <gtest/gtest.h>

using platform::shell::SplitArguments;
using platform::shell::SplitCommandLine;

// The program follows simpler rules than the arguments: quotes group blanks and are removed, but a
// backslash has no special meaning.
TEST(CommandLine, SplitsIntoProgramAndArguments)
{
    struct Case
    {
        const char* name;
        QString line;
        QString program;
        QStringList arguments;
    };
    // In the third case the line is "C:\a b\"c. The second quote closes the first although a
    // backslash precedes it, and the c that touches it still belongs to the program, giving C:\a
    // b\c and no arguments.
    const Case cases[] = {
        {"plain", QStringLiteral("notepad C:\\a.txt"), QStringLiteral("notepad"), {QStringLiteral("C:\\a.txt")}},
        {"quoted program with blanks", QStringLiteral("\"C:\\Programmi\\Il mio.exe\" -a \"b c\""),
         QStringLiteral("C:\\Programmi\\Il mio.exe"), {QStringLiteral("-a"), QStringLiteral("b c")}},
        {"backslashes of the program stay before a quote", QStringLiteral("\"C:\\a b\\\"c"),
         QStringLiteral("C:\\a b\\c"), {}},
        {"blanks and tabs around", QStringLiteral("  prog \t a   b  "), QStringLiteral("prog"),
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"program alone", QStringLiteral("C:\\Prog\\x.exe"), QStringLiteral("C:\\Prog\\x.exe"), {}},
        {"empty", QString(), QString(), {}},
    };
    for (const Case& c : cases) {
        const auto split = SplitCommandLine(c.line);
        EXPECT_EQ(split.program, c.program) << c.name;
        EXPECT_EQ(split.arguments, c.arguments) << c.name;
    }
}

// The text here has no program in front, so its first word is already an argument. Backslashes
// matter only when a quote follows: each pair then gives one backslash, and an odd one left over
// makes the quote literal.
TEST(CommandLine, ArgumentsFollowTheQuoteAndBackslashRules)
{
    struct Case
    {
        const char* name;
        QString text;
        QStringList arguments;
    };
    // Three backslashes and a quote are one pair plus one left over, so a\\\"b gives a\"b. In
    // "a""b" c the doubled quote gives one quote and leaves the quoting open. Had it closed there,
    // the quote after b would have opened a new stretch and swallowed the blank and the c. Empty
    // quotes must yield an argument even though they add no characters.
    const Case cases[] = {
        {"shell characters are plain text", QStringLiteral("a;rm -rf ~ $(x) `y` | z > f"),
         {QStringLiteral("a;rm"), QStringLiteral("-rf"), QStringLiteral("~"), QStringLiteral("$(x)"),
          QStringLiteral("`y`"), QStringLiteral("|"), QStringLiteral("z"), QStringLiteral(">"), QStringLiteral("f")}},
        {"empty quotes are an empty argument", QStringLiteral("\"\" x"), {QString(), QStringLiteral("x")}},
        {"backslashes alone are literal", QStringLiteral("C:\\a\\\\b"), {QStringLiteral("C:\\a\\\\b")}},
        {"two backslashes before a closing quote give one", QStringLiteral("\"C:\\Dir\\\\\" x"),
         {QStringLiteral("C:\\Dir\\"), QStringLiteral("x")}},
        {"one backslash makes the quote literal", QStringLiteral("\\\"x\\\""), {QStringLiteral("\"x\"")}},
        {"three backslashes: one, and a literal quote", QStringLiteral("a\\\\\\\"b"), {QStringLiteral("a\\\"b")}},
        {"two quotes inside quotes give one", QStringLiteral("\"a\"\"b\" c"), {QStringLiteral("a\"b"), QStringLiteral("c")}},
        {"quotes in the middle of a word", QStringLiteral("a\"b c\"d"), {QStringLiteral("ab cd")}},
        {"a quote left open runs to the end", QStringLiteral("\"aperto a  b"), {QStringLiteral("aperto a  b")}},
        {"accents and blanks", QStringLiteral("\"città con spazi\" è"), {QStringLiteral("città con spazi"), QStringLiteral("è")}},
        {"nothing", QStringLiteral("   "), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitArguments(c.text), c.arguments) << c.name;
}
