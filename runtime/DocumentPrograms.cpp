#include "runtime/DocumentPrograms.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "platform/core/HostPaths.h"
#include "runtime/DocumentFiles.h"
#include "platform/core/IniFile.h"
#include "platform/core/UserPaths.h"
#include "platform/shell/Opener.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <algorithm>

namespace runtime::DocumentPrograms {

namespace {

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// A name that stands on its own: a drive, or the root of the drive.
bool IsAbsolute(const QString& name)
{
    return (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        || (!name.isEmpty() && IsSeparator(name.at(0)));
}

bool IsBare(const QString& name)
{
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return IsSeparator(c) || c == QLatin1Char(':'); });
}

// The host file with every link followed; "" when it is missing.
QString RealFile(const QString& host)
{
    const QFileInfo info(host);
    return info.isFile() ? info.canonicalFilePath() : QString();
}

bool InsideFolder(const QString& file, const QString& documentFolder)
{
    return DocumentFiles::Locate(file, documentFolder) == DocumentFiles::Place::Inside;
}

// The key of a document, a program and its arguments: the answer must not
// depend on how either path was spelt, and the INI file's keys take no "="
// nor every character a path may hold.
QString AnswerKey(const QString& documentFile, const QString& program, const QStringList& arguments)
{
    const QString document = platform::HostPath(platform::AbsoluteSuitePath(documentFile));
    const QString file = platform::HostPath(platform::AbsoluteSuitePath(program));
    QString key = document + QChar(0) + file;
    // A program without arguments keeps the key it always had.
    for (const QString& argument : arguments)
        key += QChar(0) + argument;
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool IsControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control
        || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
}

// A text as a line of the INI file or of the question: control characters
// written out.
QString OneLine(const QString& text)
{
    QString out;
    for (QChar c : text)
        out += IsControl(c) ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
    return out;
}

} // namespace

Found Find(const QString& documentFolder, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (IsAbsolute(trimmed)) {
        // Named as it stands: the user is asked about the name the document
        // gives, unless it resolves into the document's own folder.
        const QString file = platform::AbsoluteSuitePath(trimmed, documentFolder);
        const QString real = RealFile(platform::HostPath(file));
        if (real.isEmpty())
            return {Place::Missing, file};
        return {InsideFolder(file, documentFolder) ? Place::InFolder : Place::Outside, file};
    }
    const auto joined = platform::SafeJoin(documentFolder, trimmed);
    if (!joined) {
        if (trimmed.isEmpty())
            return {Place::Missing, common::Utility::SetBackslash(documentFolder, false)};
        return {Place::LeavesFolder, QString()};
    }
    const QString real = RealFile(platform::HostPath(*joined));
    if (!real.isEmpty()) {
        // A link in the folder runs the file it leads to: that file is named.
        if (InsideFolder(*joined, documentFolder))
            return {Place::InFolder, *joined};
        return {Place::Outside, platform::SuitePath(real)};
    }
    if (IsBare(trimmed)) {
        const QString onPath = platform::shell::FindProgram(trimmed);
        if (!onPath.isEmpty())
            return {Place::Outside, platform::SuitePath(onPath)};
    }
    return {Place::Missing, *joined};
}

QString ShownArguments(const QStringList& arguments)
{
    QStringList shown;
    for (const QString& argument : arguments) {
        const bool quoted = argument.isEmpty() || argument.contains(QLatin1Char(' '))
            || argument.contains(QLatin1Char('"')) || argument.contains(QLatin1Char('\t'));
        const QString line = OneLine(QString(argument).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
        shown << (quoted ? QLatin1Char('"') + line + QLatin1Char('"') : line);
    }
    return shown.join(QLatin1Char(' '));
}

bool MayStart(const QString& documentFile, const QString& program, const QStringList& arguments,
              const common::Asker& ask)
{
    const QString ini = common::App().variant().iniFile;
    const QString key = AnswerKey(documentFile, program, arguments);
    const QString section = QString::fromLatin1(kSection);
    const QString kept = common::Utility::GetToken(platform::GetProfileString(section, key, QString(), ini), 1);
    if (kept == QLatin1String("1"))
        return true;
    if (kept == QLatin1String("0"))
        return false;
    // The user reads both paths as the system writes them, and everything
    // the program would be given; Return answers No.
    const QString shown = ShownArguments(arguments);
    const common::Notice question{QStringLiteral("Il documento ") + OneLine(platform::ShownPath(documentFile))
                                      + QStringLiteral(" vuole avviare il programma ")
                                      + OneLine(platform::ShownPath(program))
                                      + (shown.isEmpty() ? QString() : QStringLiteral(" con gli argomenti ") + shown)
                                      + QStringLiteral(". Consentire?"),
                                  platform::MsgIcon::Question};
    const bool yes = ask(question, platform::MsgButtons::YesNoDefaultNo, QString()) == platform::MsgResult::Yes;
    // The value names the three for whoever reads the file; only its first
    // field is read back.
    const QString value = OneLine((yes ? QStringLiteral("1|") : QStringLiteral("0|")) + documentFile + QLatin1Char('|')
                                  + program + (shown.isEmpty() ? QString() : QLatin1Char('|') + shown));
    if (!platform::WriteProfileString(section, key, value, ini))
        common::Utility::LogError(QStringLiteral("DocumentPrograms.MayStart: impossibile scrivere la risposta in ")
                                      + ini);
    return yes;
}

} // namespace runtime::DocumentPrograms
