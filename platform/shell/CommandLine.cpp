/*
 * Both splitters walk the text from left to right with a flag for being inside double quotes.
 * SplitCommandLine skips leading blanks, collects the program up to the first blank outside quotes
 * and passes the rest to SplitArguments, which also works on its own. A quote that is never closed
 * runs to the end of the text.
 */
#include "platform/shell/CommandLine.h"

namespace platform::shell {

namespace {

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

CommandLine SplitCommandLine(const QString& commandLine)
{
    CommandLine result;
    qsizetype i = 0;
    const qsizetype n = commandLine.size();
    while (i < n && IsBlank(commandLine.at(i)))
        ++i;
    bool quoted = false;
    for (; i < n; ++i) {
        const QChar c = commandLine.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (IsBlank(c) && !quoted)
            break;
        else
            result.program.append(c);
    }
    result.arguments = SplitArguments(commandLine.mid(i));
    return result;
}

QStringList SplitArguments(const QString& arguments)
{
    QStringList result;
    QString current;
    bool inWord = false; // an argument has begun, perhaps an empty quoted one
    bool quoted = false;
    const qsizetype n = arguments.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = arguments.at(i);
        if (c == QLatin1Char('\\')) {
            qsizetype backslashes = 0;
            // The whole run is counted first, because the character after it decides what it
            // means. Three backslashes and a quote give one backslash and a literal quote; two and
            // a quote give one backslash, and the quote then opens or closes a part.
            while (i < n && arguments.at(i) == QLatin1Char('\\')) {
                ++backslashes;
                ++i;
            }
            inWord = true;
            if (i < n && arguments.at(i) == QLatin1Char('"')) {
                current.append(QString(backslashes / 2, QLatin1Char('\\')));
                if (backslashes % 2 == 1) {
                    current.append(QLatin1Char('"'));
                    continue;
                }
                --i; // the quote is read as a delimiter next
                continue;
            }
            current.append(QString(backslashes, QLatin1Char('\\')));
            // The count stopped on the character after the run; without the step back the loop's
            // own increment would skip it.
            --i;
            continue;
        }
        if (c == QLatin1Char('"')) {
            inWord = true;
            // Inside quotes the pair gives one quote and the part stays open.
            if (quoted && i + 1 < n && arguments.at(i + 1) == QLatin1Char('"')) {
                current.append(QLatin1Char('"'));
                ++i;
            } else {
                quoted = !quoted;
            }
            continue;
        }
        if (IsBlank(c) && !quoted) {
            if (inWord)
                result.append(current);
            current.clear();
            inWord = false;
            continue;
        }
        current.append(c);
        inWord = true;
    }
    if (inWord)
        result.append(current);
    return result;
}

} // namespace platform::shell
