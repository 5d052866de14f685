/*
 * Checks the functions that turn a typed list of files into items, match items against entry
 * names, and decide which entry names may be extracted. Most tests run a table of rows through one
 * function and name the row that fails. Quoting and splitting are also run together, since a name
 * that is quoted into a list must come out of it unchanged.
 */
#include "ArchiveTestSupport.h"

#include "platform/archive/ZipNames.h"

#include <gtest/gtest.h>

using namespace platform::archive;

TEST(ZipNamesTest, ListsSplitOnBlanksAndKeepQuotedEntriesWhole)
{
    struct Row
    {
        // Printed when the row fails, as the loop shares one expectation among all rows.
        const char* what;
        QString list;
        QStringList entries;
    };
    const Row rows[] = {
        {"plain", QStringLiteral("a.txt img\\b.bmp"), {QStringLiteral("a.txt"), QStringLiteral("img\\b.bmp")}},
        {"blanks and comma quoted", QStringLiteral("\"Font\\Arial Nero.ttf\"  \"a,b.wav\" c"),
         {QStringLiteral("Font\\Arial Nero.ttf"), QStringLiteral("a,b.wav"), QStringLiteral("c")}},
        {"leading, trailing and repeated blanks", QStringLiteral("   x    y   "), {QStringLiteral("x"), QStringLiteral("y")}},
        {"empty quotes are no entry", QStringLiteral("\"\" z"), {QStringLiteral("z")}},
        {"unclosed quote runs to the end", QStringLiteral("a \"b c"), {QStringLiteral("a"), QStringLiteral("b c")}},
        {"empty", QString(), {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SplitList(row.list), row.entries) << row.what;
}

TEST(ZipNamesTest, QuotedEntriesComeBackFromTheList)
{
    const QStringList names = {QStringLiteral("doc.ovd"), QStringLiteral("img\\a b.bmp"), QStringLiteral("x,y.wav")};
    // A name with neither blank nor comma is returned as it is, without quotes.
    EXPECT_EQ(QuoteListEntry(names.at(0)), names.at(0));
    EXPECT_EQ(QuoteListEntry(names.at(1)), QStringLiteral("\"img\\a b.bmp\""));
    EXPECT_EQ(QuoteListEntry(names.at(2)), QStringLiteral("\"x,y.wav\""));
    QStringList quoted;
    for (const QString& name : names)
        quoted.append(QuoteListEntry(name));
    EXPECT_EQ(SplitList(quoted.join(QLatin1Char(' '))), names);
}

TEST(ZipNamesTest, ItemsMatchWholeNamesOrLastParts)
{
    struct Row
    {
        const char* name;
        const char* item;
        bool matches;
    };
    // Without a leading separator an item ignores case and takes wildcards, and one without a
    // folder part is compared with the last part of the name. The whole of it must match: "a.dl"
    // does not find "a.dll". A leading separator turns all this off, so "/a*b" finds just the name
    // with a real asterisk.
    const Row rows[] = {
        {"README", "*.*", true},          // "*.*" is every name, with or without a dot
        {"sub/deep/a.dll", "*.*", true},
        {"sub/a.dll", "*.dll", true},     // no folder part: the last part
        {"sub/a.dll", "A.DLL", true},     // case does not count
        {"sub/a.dll", "sub\\a.dll", true},// either separator
        {"sub/a.dll", "other/a.dll", false},
        {"sub/a.dll", "a.dl", false},
        {"ab.txt", "a?.txt", true},
        {"abc.txt", "a?.txt", false},
        {"img/", "img", true},            // a folder's final separator
        {"x/y/z.txt", "x/*/z.txt", true},
        {"x.txt", "", false},
        // From the top with a leading separator: that one entry, literally.
        {"index.html", "/index.html", true},
        {"Text/index.html", "/index.html", false},
        {"Text/index.html", "/Text/index.html", true},
        {"Text/Index.html", "/Text/index.html", false},
        {"a*b", "/a*b", true},
        {"axxb", "/a*b", false},
        {"img/", "\\img", true},
        {"x.txt", "/", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(MatchesItem(QString::fromUtf8(row.name), QString::fromUtf8(row.item)), row.matches)
            << row.name << " ~ " << row.item;
    }
    // The exact item of a name, quoted as any list entry, finds it alone.
    const QStringList names = {QStringLiteral("a b/index.html"), QStringLiteral("index.html"), QStringLiteral("x/a b/index.html")};
    // A bare index.html would match all three names by their last part. The neighbours x and y
    // show that the quotes hold: unquoted, "a b/index.html" would split in two. They also show
    // that the item x does not take what lies below the folder x.
    for (const QString& name : names) {
        const QStringList items = SplitList(QStringLiteral("x ") + ExactListEntry(name) + QStringLiteral(" y"));
        for (const QString& other : names)
            EXPECT_EQ(MatchesAnyItem(other, items), other == name) << name.toStdString() << " ~ " << other.toStdString();
    }
}

TEST(ZipNamesTest, OnlyRelativeNamesBelowTheTargetAreSafe)
{
    struct Row
    {
        QString name;
        bool safe;
    };
    // Names are judged part by part, with the backslash as a separator too. A ".." part is refused
    // even where the path would stay inside, as in "a/../b", while "..x" is an ordinary name. One
    // final separator marks a folder and is accepted; an empty part in the middle is not.
    const Row rows[] = {
        {QStringLiteral("a/b.txt"), true},
        {QStringLiteral("img/"), true},
        {QStringLiteral("testo è.txt"), true},
        {QStringLiteral("..x/y..z"), true},
        {QStringLiteral("../x"), false},
        {QStringLiteral("a/../../x"), false},
        {QStringLiteral("a/../b"), false},
        {QStringLiteral("/etc/x"), false},
        {QStringLiteral("\\x"), false},
        {QStringLiteral("C:\\x"), false},
        {QStringLiteral("C:x"), false},
        {QStringLiteral("a\\..\\..\\x"), false},
        {QStringLiteral("./a"), false},
        {QStringLiteral("a//b"), false},
        {QStringLiteral("a\nb"), false},
        {QString(), false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsSafeEntryName(row.name), row.safe) << row.name.toStdString();
}
