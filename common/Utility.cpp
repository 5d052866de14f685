#include "common/Utility.h"

#include "common/InstallFolders.h"
#include "common/Notices.h"

#include "platform/core/Ansi.h"
#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>
#include <mutex>

// The error report and its log, tokens, lines, text conversions and counted
// strings. Path routines are in UtilityPaths.cpp, file routines in
// UtilityFiles.cpp.
namespace common::Utility {

namespace {

const QString kLogName = QStringLiteral("MxError.log");

QString& LogPathOverride()
{
    static QString path;
    return path;
}

// Whether a file could be appended to: an existing file must be writable,
// a new one needs a writable folder.
bool CanAppend(const QString& suitePath)
{
    const QString host = platform::HostPath(suitePath);
    if (host.isEmpty())
        return false;
    const QFileInfo info(host);
    if (info.exists())
        return info.isFile() && info.isWritable();
    return QFileInfo(info.absolutePath()).isWritable();
}

bool AppendLine(const QString& suitePath, const QByteArray& line)
{
    const QString host = platform::HostPath(suitePath);
    if (host.isEmpty())
        return false;
    QFile file(host);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return file.write(line) == line.size();
}

} // namespace

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

void SetErrorLogPath(const QString& suitePath)
{
    LogPathOverride() = suitePath;
}

QString ErrorLogPath()
{
    if (!LogPathOverride().isEmpty())
        return LogPathOverride();
    return common::ErrorLogPathFor(platform::ProgramFolder());
}

void ReportError(const QString& message, bool silent, const platform::Error* pending)
{
    if (!silent)
        ShowNotice(Notice::InternalError(message));
    LogError(message, pending);
}

void LogError(const QString& message, const platform::Error* pending)
{
    QString line = message;
    if (pending) {
        line += QStringLiteral(" (") + pending->description() + QStringLiteral(" in ") + pending->source() + QStringLiteral(")");
        // The system's or the engine's own words, never shown, are kept here.
        if (!pending->detail().isEmpty())
            line += QStringLiteral(" [") + pending->detail() + QLatin1Char(']');
    }
    const QByteArray bytes = platform::ToAnsi(line) + "\r\n";

    // The report never fails: a log that cannot be written loses the line.
    // The program's own log, once found and written, is written again at
    // once: a start writes many lines.
    static std::mutex knownMutex;
    static QString knownHost;
    const bool own = LogPathOverride().isEmpty();
    if (own) {
        const std::lock_guard lock(knownMutex);
        if (!knownHost.isEmpty()) {
            QFile file(knownHost);
            if (file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(bytes) == bytes.size())
                return;
            knownHost.clear();
        }
    }
    const QString path = ErrorLogPath();
    if (AppendLine(path, bytes)) {
        if (own) {
            const std::lock_guard lock(knownMutex);
            knownHost = platform::HostPath(path);
        }
        return;
    }
    if (!own)
        return;
    const QString fallback = SetBackslash(UserDataFolder(), false) + kLogName;
    if (fallback.compare(path, Qt::CaseInsensitive) != 0)
        AppendLine(fallback, bytes);
}

QString GetToken(const QString& data, int n, QChar separator)
{
    if (data.isEmpty())
        return QString();
    if (n < 1) {
        ReportError(QStringLiteral("Utility.GetToken: Indice non compreso nell'intervallo"), false);
        return QString();
    }
    qsizetype start = 0;
    for (int field = 1;; ++field) {
        if (start >= data.size())
            return QString(); // a final separator makes no empty last field
        qsizetype end = data.indexOf(separator, start);
        if (end < 0)
            end = data.size();
        if (field == n)
            return data.mid(start, end - start);
        start = end + 1;
    }
}

QString GetLine(QString& text, int n)
{
    if (text.isEmpty())
        return QString();
    const QString crlf = QStringLiteral("\r\n");
    while (text.endsWith(crlf))
        text.chop(2);
    qsizetype start = 0;
    for (int line = 1; start <= text.size(); ++line) {
        qsizetype end = text.indexOf(QLatin1Char('\r'), start);
        if (end < 0)
            end = text.size();
        if (line == n)
            return text.mid(start, end - start);
        if (end >= text.size())
            break;
        start = end + 1;
        if (start < text.size() && text.at(start) == QLatin1Char('\n'))
            ++start;
    }
    return QString();
}

QString ReplaceChars(QString& text, const QString& find, const QString& replacement)
{
    if (text.isEmpty())
        return QString();
    if (find.size() == 1 && !replacement.isEmpty())
        text.replace(find.at(0), replacement.at(0));
    return text;
}

QString ReplaceText(const QString& text, const QString& find, const QString& replacement)
{
    if (find.isEmpty())
        return text;
    // The search goes on after each inserted text, so a replacement that
    // contains the text it replaces cannot make the loop run for ever.
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(find, from);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + find.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QString TrimNulls(QString& text)
{
    text.replace(QChar(0), QLatin1Char(' '));
    return TrimBlanks(text);
}

QString PlainFileName(const QString& name)
{
    return name;
}

bool OnOffToBool(const QString& text)
{
    return text == QLatin1String("on");
}

QString BoolToOnOff(bool value)
{
    return value ? QStringLiteral("on") : QStringLiteral("off");
}

std::optional<qint64> RoundInRange(double value, qint64 low, qint64 high)
{
    // Compared as reals before any conversion: a huge number must never
    // reach a cast to an integer.
    if (!std::isfinite(value) || std::abs(value) >= 9.0e18 || value < double(low) - 0.5
        || value > double(high) + 0.5)
        return std::nullopt;
    const qint64 rounded = platform::RoundHalfEven(value);
    if (rounded < low || rounded > high)
        return std::nullopt;
    return rounded;
}

qint64 RoundChecked(double value, qint64 low, qint64 high, const QString& source)
{
    const auto rounded = RoundInRange(value, low, high);
    if (!rounded)
        throw platform::Error(platform::ErrorNumber::Overflow, QStringLiteral("Overflow"), source);
    return *rounded;
}

bool IntToBool(int value)
{
    return value == 1;
}

int BoolToInt(bool value)
{
    return value ? 1 : 0;
}

void WriteString(const QString& text, platform::BinaryWriter& file)
{
    file.WriteString(text);
}

QString ReadString(platform::BinaryReader& file)
{
    return file.ReadString();
}

} // namespace common::Utility

namespace common {

// Here rather than with the installation's folders: every program has the
// error log, and a program that reaches it must not bring in the settings
// and their dialogs.
QString UserDataFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = platform::SuitePath(data + QStringLiteral("/brevano"));
    platform::MakeFolderPath(folder);
    return folder;
}

QString ErrorLogPathFor(const QString& programFolder)
{
    const QString inProgramFolder = Utility::SetBackslash(programFolder, false) + Utility::kLogName;
    if (Utility::CanAppend(inProgramFolder))
        return inProgramFolder;
    // A program installed where its user cannot write logs in the user's
    // data folder.
    return Utility::SetBackslash(UserDataFolder(), false) + Utility::kLogName;
}

} // namespace common
