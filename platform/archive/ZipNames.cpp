/*
 * Parses blank-separated lists and decides which entry names their items select. SplitList yields
 * the items that MatchesItem tests; an item with a leading separator is compared literally, the
 * others go through WildcardMatch. ExactListEntry builds such a literal item from an entry's name.
 * IsSafeEntryName judges the raw text of a name, and EntryNameParts splits one without checking
 * it. Nothing here keeps state.
 */
#include "platform/archive/ZipNames.h"

namespace platform::archive {

namespace {

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Makes slashes the only separator and drops those at the end, so a folder's "docs/" compares
// equal to "docs". A name of separators alone becomes empty.
QString Normalized(const QString& name)
{
    QString text = name;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

bool WildcardMatch(QStringView text, QStringView pattern)
{
    // Iterative match with one backtracking point for the last "*".
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern.at(p) == QLatin1Char('*')) {
            // The star first stands for an empty run and grows by one character at each mismatch:
            // "*b" on "abcb" restarts at 1, 2 and 3 before it succeeds. A slash is a character
            // like the others here, so "*" also crosses folders.
            starP = p++;
            starT = t;
        } else if (p < pattern.size()
                   && (pattern.at(p) == QLatin1Char('?') || pattern.at(p).toCaseFolded() == text.at(t).toCaseFolded())) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace

QStringList SplitList(const QString& list)
{
    QStringList entries;
    qsizetype i = 0;
    const qsizetype n = list.size();
    while (i < n) {
        while (i < n && IsBlank(list.at(i)))
            ++i;
        if (i >= n)
            break;
        QString entry;
        if (list.at(i) == QLatin1Char('"')) {
            // Without a closing quote the entry runs to the end of the list. A quote counts only
            // at an entry's start, and text right after the closing one begins a new entry: "a b"c
            // gives a b and c.
            const qsizetype close = list.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? n : close;
            entry = list.mid(i + 1, end - i - 1);
            i = end + 1;
        } else {
            const qsizetype start = i;
            while (i < n && !IsBlank(list.at(i)))
                ++i;
            entry = list.mid(start, i - start);
        }
        if (!entry.isEmpty())
            entries.append(entry);
    }
    return entries;
}

QString QuoteListEntry(const QString& entry)
{
    if (entry.contains(QLatin1Char(' ')) || entry.contains(QLatin1Char(',')))
        return QLatin1Char('"') + entry + QLatin1Char('"');
    return entry;
}

namespace {

// A name from the archive's top: without the separators it begins with.
QString FromTop(const QString& name)
{
    qsizetype start = 0;
    while (start < name.size() && IsSeparator(name.at(start)))
        ++start;
    return Normalized(name.mid(start));
}

} // namespace

QString ExactListEntry(const QString& entryName)
{
    return QuoteListEntry(QLatin1Char('/') + FromTop(entryName));
}

bool MatchesItem(const QString& entryName, const QString& item)
{
    if (!item.isEmpty() && IsSeparator(item.at(0))) {
        const QString exact = FromTop(item);
        return !exact.isEmpty() && exact == FromTop(entryName);
    }
    const QString pattern = Normalized(item);
    if (pattern.isEmpty())
        return false;
    // Answered before the match, since "*.*" as a plain pattern would miss names without a dot.
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
        return true;
    const QString name = Normalized(entryName);
    if (pattern.contains(QLatin1Char('/')))
        return WildcardMatch(name, pattern);
    // Without a slash this is -1, so the match below starts at 0 and takes the whole name.
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    return WildcardMatch(QStringView(name).mid(slash + 1), pattern);
}

bool MatchesAnyItem(const QString& entryName, const QStringList& items)
{
    for (const QString& item : items) {
        if (MatchesItem(entryName, item))
            return true;
    }
    return false;
}

bool IsSafeEntryName(const QString& entryName)
{
    if (entryName.isEmpty() || IsSeparator(entryName.at(0)))
        return false;
    QString name = entryName;
    // Only one separator comes off, so "a//" still ends in an empty part and is refused below.
    if (IsSeparator(name.back()))
        name.chop(1);
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        // A colon names a drive ("C:\x") or a stream; control characters
        // have no place in a file name.
        if (c == QLatin1Char(':') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    qsizetype start = 0;
    // The loop runs one step past the last character: the end counts as a separator, so the last
    // part is checked too.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i == name.size() || IsSeparator(name.at(i))) {
            const QStringView part = QStringView(name).mid(start, i - start);
            if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
                return false;
            start = i + 1;
        }
    }
    return true;
}

QStringList EntryNameParts(const QString& entryName)
{
    return Normalized(entryName).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace platform::archive
