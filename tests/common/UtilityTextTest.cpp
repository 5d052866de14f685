/*
 * Checks the text and path routines of the Utility namespace and the reading and showing of print
 * margins. Where a result and a possible error message tell the whole story, calls are rows of a
 * table: each row holds a callable, the text it must return and the internal error it must show,
 * and one runner compares both. Routines that also change the caller's string are called directly,
 * because the argument has to be looked at after the call. The margin test stands outside the
 * fixture and changes the process-wide default locale, which it puts back when it ends.
 */
#include "CommonTestSupport.h"

#include "common/LocaleNumbers.h"

#include <QLocale>
#include <QScopeGuard>

#include <cmath>
#include <functional>

using namespace common;
using namespace common::Utility;

namespace {

// One call of a text or path routine: its result and the internal error it
// shows, if any.
struct Case
{
    // Goes into the trace of a failing row. Just the pointer is kept, so it must name a literal or
    // other text that outlives the table.
    const char* what;
    // Held as a callable so that the call happens inside RunTable, after the expected box has been
    // announced, and not while the table is being built.
    std::function<QString()> run;
    QString expected;
    // The bare message, before InternalError wraps it. Left empty, as in rows with three values,
    // it means that no message may appear.
    QString shown = QString();
};

class UtilityTextTest : public CommonTest
{
protected:
    // Runs the rows in order and goes on after a mismatch, since both comparisons are EXPECTs; the
    // trace names the row that failed.
    void RunTable(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Messages pile up over the rows of one test, so the count before the call marks where
            // this row's own messages begin.
            const auto before = m_prompts.Messages().size();
            // Has to precede the call, because the box comes up while the routine is still
            // running.
            if (!c.shown.isEmpty())
                ExpectBoxes(1);
            EXPECT_EQ(c.run(), c.expected);
            const QStringList shown = m_prompts.Messages().mid(before);
            // Compares the full list of new messages, so a second box or an unexpected one fails
            // the row just as a missing one does.
            EXPECT_EQ(shown, c.shown.isEmpty() ? QStringList() : QStringList{InternalError(c.shown)});
        }
    }
};

} // namespace

TEST_F(UtilityTextTest, Tokens)
{
    const QString badIndex = S("Utility.GetToken: Indice non compreso nell'intervallo");
    // Fields count from 1, and an index past the last gives empty text without a report. A
    // separator at the very end opens no further field: "a|b|" has two fields, while "a||c" has
    // three with an empty one in the middle. Empty data is settled before the index is looked at,
    // so index 0 stays silent there but is reported for "a|b".
    RunTable({
        {"second of three", [] { return GetToken(S("a|b|c"), 2); }, S("b")},
        {"beyond the last", [] { return GetToken(S("a|b|c"), 4); }, S("")},
        {"empty data", [] { return GetToken(S(""), 1); }, S("")},
        {"empty data, bad index, no report", [] { return GetToken(S(""), 0); }, S("")},
        {"separator alone", [] { return GetToken(S("|"), 1); }, S("")},
        {"final separator makes no field", [] { return GetToken(S("a|b|"), 3); }, S("")},
        {"final separator, last field", [] { return GetToken(S("a|b|"), 2); }, S("b")},
        {"empty middle field", [] { return GetToken(S("a||c"), 2); }, S("")},
        {"after an empty field", [] { return GetToken(S("a||c"), 3); }, S("c")},
        {"other separator", [] { return GetToken(S("x;y;z"), 3, QLatin1Char(';')); }, S("z")},
        {"backslash fields", [] { return GetToken(S("c:\\a\\"), 2, QLatin1Char('\\')); }, S("a")},
        {"index 0 is reported", [] { return GetToken(S("a|b"), 0); }, S(""), badIndex},
    });
}

TEST_F(UtilityTextTest, LinesDropFinalLineBreaksFromTheCallersText)
{
    // CR LF counts as one break and a lone CR as another, so "due\r\rtre" holds an empty line
    // between its two words. The two breaks at the end are there to be dropped.
    QString text = S("uno\r\ndue\r\rtre\r\n\r\n");
    EXPECT_EQ(GetLine(text, 1), S("uno"));
    EXPECT_EQ(text, S("uno\r\ndue\r\rtre"));
    EXPECT_EQ(GetLine(text, 2), S("due"));
    EXPECT_EQ(GetLine(text, 3), S(""));
    EXPECT_EQ(GetLine(text, 4), S("tre"));
    EXPECT_EQ(GetLine(text, 5), S(""));
    QString empty;
    EXPECT_EQ(GetLine(empty, 1), S(""));
}

TEST_F(UtilityTextTest, ReplacingAndConversions)
{
    // A replacement containing the text it replaces ends.
    EXPECT_EQ(ReplaceText(S("aab"), S("ab"), S("bbaa")), S("abbaa"));
    // The search must go on behind the inserted text. Looking again at the new dots would find a
    // match each time and never finish.
    EXPECT_EQ(ReplaceText(S("a.b.c"), S("."), S("..")), S("a..b..c"));
    EXPECT_EQ(ReplaceText(S("xyx"), S("x"), S("")), S("y"));
    // An empty search text matches nothing, so the text comes back unchanged.
    EXPECT_EQ(ReplaceText(S("abc"), S(""), S("z")), S("abc"));

    QString text = S("a/b/c");
    // One slash becomes one backslash, and the surplus x in the second set is not used. The result
    // is returned and also left in the caller's string.
    EXPECT_EQ(ReplaceChars(text, S("/"), S("\\x")), S("a\\b\\c"));
    EXPECT_EQ(text, S("a\\b\\c"));
    QString empty;
    EXPECT_EQ(ReplaceChars(empty, S("/"), S("\\")), S(""));

    // The two results differ on purpose: the returned text is trimmed at both ends, while in the
    // caller's string the nulls turn into blanks and its length of five stays.
    QString nulls = S(" ab") + QChar(0) + QChar(0);
    EXPECT_EQ(TrimNulls(nulls), S("ab"));
    EXPECT_EQ(nulls, S(" ab  "));

    EXPECT_TRUE(OnOffToBool(S("on")));
    // The word is compared exactly, so neither another case nor a leading blank counts as on.
    EXPECT_FALSE(OnOffToBool(S("On")));
    EXPECT_FALSE(OnOffToBool(S(" on")));
    EXPECT_EQ(BoolToOnOff(true), S("on"));
    EXPECT_EQ(BoolToOnOff(false), S("off"));
    EXPECT_TRUE(IntToBool(1));
    // Unlike the plain C++ conversion, where any nonzero number is true, -1 gives false here.
    EXPECT_FALSE(IntToBool(-1));
    EXPECT_EQ(BoolToInt(true), 1);
    EXPECT_EQ(BoolToInt(false), 0);
    EXPECT_EQ(PlainFileName(S("C:\\X\\a.bmp")), S("C:\\X\\a.bmp"));
}

TEST_F(UtilityTextTest, NamesAndExtensions)
{
    // An extension has one to three characters behind a dot in the last path part. So "x.html" has
    // none, and ChangeExtension appends to it instead of replacing. Removing an extension that is
    // not there leaves a final dot, "name." for "name". GetPath drops the last backslash and gives
    // "." for a bare name, but empty text for blanks. TempBitmapName moves the old extension into
    // the name, pic.jpg to pic~jpg.bmp, so files that differ in the extension alone get different
    // bitmaps.
    RunTable({
        {"strip: after the last backslash", [] { return StripPath(S("c:\\a\\b.txt")); }, S("b.txt")},
        {"strip: after the colon", [] { return StripPath(S("c:file.txt")); }, S("file.txt")},
        {"strip: bare name", [] { return StripPath(S("name")); }, S("name")},
        {"path: no folder", [] { return GetPath(S("file.txt")); }, S(".")},
        {"path: drive only", [] { return GetPath(S("c:\\file.txt")); }, S("c:")},
        {"path: trimmed", [] { return GetPath(S("  c:\\a \\b.txt ")); }, S("c:\\a")},
        {"path: blank", [] { return GetPath(S("   ")); }, S("")},
        {"ext: lower case", [] { return GetExtension(S("a.BMP")); }, S("bmp")},
        {"ext: four letters are none", [] { return GetExtension(S("x.html")); }, S("")},
        {"ext: dot in a folder", [] { return GetExtension(S("c:\\dir.old\\file")); }, S("")},
        {"ext: short name", [] { return GetExtension(S("abc")); }, S("")},
        {"ext: one letter", [] { return GetExtension(S("ab.c")); }, S("c")},
        {"ext: trimmed", [] { return GetExtension(S(" pic.jpg  ")); }, S("jpg")},
        {"change: replaced", [] { return ChangeExtension(S("FILE.BMP"), S("ovf")); }, S("FILE.ovf")},
        {"change: removed", [] { return ChangeExtension(S("a.bmp"), S("")); }, S("a")},
        {"change: none before", [] { return ChangeExtension(S("name"), S("")); }, S("name.")},
        {"change: long extension stays", [] { return ChangeExtension(S("x.html"), S("bmp")); }, S("x.html.bmp")},
        {"change: empty name", [] { return ChangeExtension(S(""), S("ovd")); }, S(""),
         S("Utility.ChangeExtension: nome di file non valido")},
        {"backslash added", [] { return SetBackslash(S(" c:\\a "), false); }, S("c:\\a\\")},
        {"backslash kept", [] { return SetBackslash(S("c:\\a\\"), false); }, S("c:\\a\\")},
        {"backslash removed", [] { return SetBackslash(S("c:\\a\\"), true); }, S("c:\\a")},
        {"backslash of empty", [] { return SetBackslash(S(""), false); }, S("")},
        {"last folder", [] { return GetLastFolderName(S("c:\\a\\b\\f.txt")); }, S("b")},
        {"last folder of a bare name", [] { return GetLastFolderName(S("f.txt")); }, S("")},
        {"main folder", [] { return GetMainFolder(S("C:\\Docs\\Proj\\a.bmp")); }, S("c:\\docs")},
        {"main folder of a root file", [] { return GetMainFolder(S("c:\\a.bmp")); }, S("")},
        {"temp bitmap", [] { return TempBitmapName(S("c:\\a\\pic.jpg")); }, S("c:\\a\\pic~jpg.bmp")},
        {"temp bitmap, no extension", [] { return TempBitmapName(S("c:\\a\\pic")); }, S("c:\\a\\pic~.bmp")},
        {"temp bitmap of blanks", [] { return TempBitmapName(S("  ")); }, S("")},
    });
}

TEST_F(UtilityTextTest, RelativeNames)
{
    // Messages are compared letter by letter, so the prefix has to stay as the routine writes it.
    const QString otherDrive = S("modUtility.GetRelFilepath: Nome del file con disco diverso");
    const QString base = S("C:\\Doc");
    // Each parent step cancels one folder: in c:\a\b\..\..\c the two steps remove b and a, leaving
    // c:\c, while climbing above the root gives empty text. Relative folders come back in lower
    // case without the file name: from C:\Doc to C:\Other is one step up and one down, "..\other".
    // MakeRelativeName puts the file name back with its own case, as in "A.bmp". Across drives the
    // full folder is returned and the message shown.
    RunTable({
        {"normalize: one level", [] { return NormalizePath(S("c:\\a\\b\\..\\c")); }, S("c:\\a\\c")},
        {"normalize: two levels", [] { return NormalizePath(S("c:\\a\\b\\..\\..\\c")); }, S("c:\\c")},
        {"normalize: above the root", [] { return NormalizePath(S("c:\\..\\x")); }, S("")},
        {"normalize: dots inside a name", [] { return NormalizePath(S("c:\\img\\a..b.bmp")); }, S("c:\\img\\a..b.bmp")},
        {"normalize: three dots", [] { return NormalizePath(S("c:\\a\\...\\b")); }, S("c:\\a\\...\\b")},
        {"normalize: final parent", [] { return NormalizePath(S("c:\\a\\b\\..")); }, S("c:\\a\\")},
        {"rel: below", [=] { return GetRelFilepath(base, S("C:\\Doc\\img\\a.bmp")); }, S("img")},
        {"rel: two below, lower case", [=] { return GetRelFilepath(base, S("C:\\DOC\\Img\\Small\\a.bmp")); }, S("img\\small")},
        {"rel: base itself", [=] { return GetRelFilepath(base, S("C:\\Doc\\a.bmp")); }, S("")},
        {"rel: base with backslash", [] { return GetRelFilepath(S("c:\\doc\\"), S("C:\\Doc\\a.bmp")); }, S("")},
        {"rel: sibling", [=] { return GetRelFilepath(base, S("C:\\Other\\a.bmp")); }, S("..\\other")},
        {"rel: sibling of a deeper base", [] { return GetRelFilepath(S("C:\\Doc\\Sub"), S("C:\\Doc\\Other\\x.bmp")); }, S("..\\other")},
        {"rel: root", [=] { return GetRelFilepath(base, S("C:\\a.bmp")); }, S("..")},
        {"rel: resolved first", [=] { return GetRelFilepath(base, S("C:\\Doc\\img\\..\\a.bmp")); }, S("")},
        {"rel: no folder", [=] { return GetRelFilepath(base, S("a.bmp")); }, S("")},
        {"rel: other drive", [=] { return GetRelFilepath(base, S("D:\\Pics\\a.bmp")); }, S("d:\\pics\\"), otherDrive},
        {"rel: network name", [=] { return GetRelFilepath(base, S("\\\\srv\\x\\a.bmp")); }, S("\\\\srv\\x\\"), otherDrive},
        {"name: below", [=] { return MakeRelativeName(base, S("C:\\Doc\\img\\a.bmp")); }, S("img\\a.bmp")},
        {"name: in the base", [=] { return MakeRelativeName(base, S("C:\\Doc\\A.bmp")); }, S("A.bmp")},
        {"name: above", [=] { return MakeRelativeName(base, S("C:\\a.bmp")); }, S("..\\a.bmp")},
        {"name: no name part", [=] { return MakeRelativeName(base, S("C:\\Doc\\img\\")); }, S("")},
        {"name: other drive", [=] { return MakeRelativeName(base, S("D:\\Pics\\a.bmp")); }, S("d:\\pics\\a.bmp"), otherDrive},
    });
}

TEST_F(UtilityTextTest, ShortenPathEndsAndKeepsTheLastFolder)
{
    const QString path = S("c:\\aaa\\bbb\\ccc\\file.txt");
    // The path has 23 characters. With limit 22, aaa gives way to "..", and the result is exactly
    // 22 long. With limit 15, bbb goes too, which leaves 18, still too long, but the last folder
    // and the file name are never given up. A limit of 1 therefore gives the same text, and a path
    // with a single folder is not touched.
    RunTable({
        {"fits", [=] { return ShortenPath(path, 100); }, path},
        {"one pass", [=] { return ShortenPath(path, 22); }, S("c:\\..\\bbb\\ccc\\file.txt")},
        {"down to the last folder", [=] { return ShortenPath(path, 15); }, S("c:\\..\\ccc\\file.txt")},
        {"never below the last folder", [=] { return ShortenPath(path, 1); }, S("c:\\..\\ccc\\file.txt")},
        {"one folder stays", [] { return ShortenPath(S("c:\\aaa\\file.txt"), 5); }, S("c:\\aaa\\file.txt")},
        {"as the system writes it", [] { return ShortenPath(S("/aaa/bbb/ccc/file.txt"), 15); }, S("/../ccc/file.txt")},
        {"no drive", [] { return ShortenPath(S("aaa\\bbb\\c.txt"), 5); }, S("aaa..\\bbb\\c.txt"),
         S("Utility.ShortenPath: il percorso non inizia con x:\\")},
    });
}

// Print margins show in the Italian form whatever the machine's locale, and
// what a margin box shows reads back as the same number in any locale.
TEST(LocaleNumbersTest, MarginsShowOneDecimalAtLeastAndReadBackInAnyLocale)
{
    // A default-built QLocale copies the current default. It is declared ahead of the guard that
    // refers to it, so it is still alive when the guard runs.
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                 QLocale(QLocale::Italian, QLocale::Italy)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        // At least one decimal and at most two are shown: 2.0 keeps its zero, and 1.234 is cut to
        // "1,23". The comma stays even where the default locale writes a point.
        const std::pair<double, const char*> shown[] = {{2.0, "2,0"}, {2.5, "2,5"}, {1.25, "1,25"}, {0.0, "0,0"},
                                                        {12.7, "12,7"}, {1.234, "1,23"}};
        for (const auto& [value, text] : shown) {
            EXPECT_EQ(MarginText(value), QLatin1String(text));
            // The text holds two decimals at most, so the value is rounded likewise: 1.234 times
            // 100 is 123.4, rounded 123, back to 1.23. The values are not negative, so -1 marks a
            // text that could not be read.
            EXPECT_NEAR(ParseLocaleNumber(QLatin1String(text)).value_or(-1), std::round(value * 100) / 100, 1e-9)
                << text;
        }
        // A typed point is a decimal sign too, even under the Italian locale, where it normally
        // groups thousands.
        for (const char* typed : {"2.5", " 2,5 ", "2,50"})
            EXPECT_DOUBLE_EQ(ParseMargin(QLatin1String(typed)).value_or(-1), 2.5) << typed;
        // Refused text gives no value at all, which keeps it apart from a margin of zero.
        for (const char* wrong : {"", "uno", "2,5cm", "1,000,5"})
            EXPECT_FALSE(ParseMargin(QLatin1String(wrong))) << wrong;
    }
}
